#pragma once
// Seams to the rest of the operating system that the portable core needs:
// waiting, a monotonic clock, the modal message box, and a stop asked from
// the keyboard.

#include <cstdint>

void sys_sleep_ms(int ms);

// Milliseconds from an arbitrary start; never goes backwards.
std::int64_t sys_now_ms();

// Modal message box, OK button only, no owner window. Texts are UTF-8.
void sys_message_box(const char* caption, const char* text);

struct local_time {
    int year, month, day, hour, minute, second;
};

// The local date and time now.
local_time sys_local_time();

// One line for a debug-output viewer (OutputDebugStringA on Windows): it
// goes nowhere, at no cost, when nobody listens.
void sys_debug_output(const char* line);

// A stop asked of a long job of the companion: Ctrl+C (and, on POSIX,
// SIGTERM). From sys_watch_stop() on it no longer ends the process but is
// kept for sys_stop_asked() (the link's record holds it: link_state.h);
// sys_unwatch_stop() gives it its usual meaning back.
void sys_watch_stop();
bool sys_stop_asked();
void sys_unwatch_stop();

// What is said on standard error the moment a stop is asked while watched
// ("stopping after the write in progress"), for a job that cannot stop at
// once; nullptr for nothing. The text must outlive the watch.
void sys_stop_say(const char* at_once);
