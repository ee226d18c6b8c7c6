#pragma once
// All the process-wide state of the device link and the settings, in one
// record: the profile in force, the port number, the interface language, how
// many message boxes are open and whether a stop was asked. What belongs to a port is its device
// link's (device_link.h). The
// modules of link/ reach it here; a test puts a program back to its start in
// one step (link_reset).

#include <csignal>

struct program_profile;

struct link_state {
    const program_profile* profile = nullptr; // nullptr: the default profile
    int port = 0;                             // 0: no port chosen
    int language = 0;                         // 0 Italian, 1 English, 2 Spanish, 3 French
    int boxes_open = 0;                       // message boxes shown and not yet closed
    // A stop asked of a long job (Ctrl+C) while it is watched for
    // (system.h); set from a signal handler, so of the one type that allows.
    volatile std::sig_atomic_t stop_asked = 0;
    // Said on the console the moment a stop is asked (nullptr: nothing).
    const char* volatile stop_words = nullptr;
};

// The one record of the process.
link_state& link_record();

// Back to the start: every field as above.
void link_reset();
