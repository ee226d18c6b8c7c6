/*
 * Reads card form fields for a write, and focuses a newly shown form's first control.
 */
#include "card_form.h"

#include "form.h"

void focus_card_form(const int* controls, std::size_t count) {
    const int focused = form_focused();
    for (std::size_t i = 0; i < count; ++i)
        if (controls[i] == focused)
            return;
    if (count > 0)
        form_focus(controls[0]);
}

std::string card_field_text(int control) {
    // A text shorter than 255 comes back whole.
    return form_text(control).substr(0, 255);
}
