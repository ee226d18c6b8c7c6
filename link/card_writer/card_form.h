#pragma once
// A card writer's form as its commands and ticks see it: the texts of its
// fields, and the keyboard given to a form when it appears.

#include <cstddef>
#include <string>

// The text of a card form's field as a write takes it: at most 255
// characters.
std::string card_field_text(int control);

// When a card's form appears, the keyboard goes to its first control
// (controls[0]), unless the technician is at one of its controls already.
void focus_card_form(const int* controls, std::size_t count);
