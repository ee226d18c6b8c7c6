// The port a job names, for the commands of the executable: the system's
// kind of port name is the executable's (port_list_posix, port_list_win32).
#include "port_list.h"

#include <cstdio>

bool port_named(const char* command, const std::string& text, listed_port* port) {
    std::string error;
    if (port_from_text(text, ports_are_com_numbers(), port, &error))
        return true;
    std::fprintf(stderr, "quenby %s: %s\n", command, error.c_str());
    return false;
}
