// Waiting, the clock, the debug output and Ctrl+C on Win32.
#include "system.h"

#include "link_state.h"

#include <string>
#include <windows.h>

void sys_sleep_ms(int ms) {
    Sleep(static_cast<DWORD>(ms));
}

std::int64_t sys_now_ms() {
    // The performance counter: GetTickCount moves in steps of up to 16 ms.
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<std::int64_t>(now.QuadPart / frequency * 1000 +
                                     now.QuadPart % frequency * 1000 / frequency);
}

void sys_debug_output(const char* line) {
    OutputDebugStringA(line);
}

local_time sys_local_time() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

namespace {
// Run on a thread of its own when Ctrl+C (or Ctrl+Break, or the console
// closing) comes: noted, and the process goes on.
BOOL WINAPI on_console_event(DWORD) {
    link_state& state = link_record();
    state.stop_asked = 1;
    if (const char* words = state.stop_words) {
        const std::string line = std::string(words) + "\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
                  &written, nullptr);
    }
    return TRUE;
}
} // namespace

void sys_watch_stop() {
    link_record().stop_asked = 0;
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool sys_stop_asked() {
    return link_record().stop_asked != 0;
}

void sys_unwatch_stop() {
    SetConsoleCtrlHandler(on_console_event, FALSE);
    link_record().stop_words = nullptr;
}

void sys_stop_say(const char* at_once) {
    link_record().stop_words = at_once;
}
