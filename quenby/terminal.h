#pragma once
// What the companion's terminal is on each system.

#include <string>

// The environment's locale for messages on Linux (LC_ALL, LC_MESSAGES or
// LANG); "" on Windows, where the programs' stored language speaks instead.
std::string terminal_locale();

// The messages are UTF-8 ("Opération", "Código"): while it lives, a Windows
// console is told so, and it is given its own code page back at the end.
// Nothing to do on Linux.
class utf8_terminal {
  public:
    utf8_terminal();
    utf8_terminal(const utf8_terminal&) = delete;
    utf8_terminal& operator=(const utf8_terminal&) = delete;
    ~utf8_terminal();

  private:
    unsigned own_code_page_ = 0; // 0: nothing to give back
};
