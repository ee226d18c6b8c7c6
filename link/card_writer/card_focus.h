#pragma once
// The keyboard on a card writer's window: the order the Tab key takes
// through each card form, and the focus given to a form when it appears.

#include <cstddef>

// When a card's form appears, the keyboard goes to its first control
// (controls[0]), unless the technician is at one of its controls already.
void focus_card_form(const int* controls, std::size_t count);
