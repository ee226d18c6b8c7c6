#include "terminal.h"

#include <windows.h>

std::string terminal_locale() {
    return "";
}

utf8_terminal::utf8_terminal() {
    const UINT own = GetConsoleOutputCP();
    if (own == 0 || own == CP_UTF8)
        return; // no console (output to a file or a pipe), or UTF-8 already
    if (SetConsoleOutputCP(CP_UTF8))
        own_code_page_ = own;
}

utf8_terminal::~utf8_terminal() {
    if (own_code_page_ != 0)
        SetConsoleOutputCP(own_code_page_);
}
