/*
 * Puts the keyboard on a form's first control unless one of its controls holds it.
 */
#include "card_focus.h"

#include "form.h"

void focus_card_form(const int* controls, std::size_t count) {
    const int focused = form_focused();
    for (std::size_t i = 0; i < count; ++i)
        if (controls[i] == focused)
            return;
    if (count > 0)
        form_focus(controls[0]);
}
