/*
 * Linux reads the locale from the environment and needs no UTF-8 console guard.
 */
#include "terminal.h"

#include "companion_language.h"

#include <cstdlib>

std::string terminal_locale() {
    return messages_locale_of([](const char* name) { return std::getenv(name); });
}

utf8_terminal::utf8_terminal() = default;

utf8_terminal::~utf8_terminal() = default;
