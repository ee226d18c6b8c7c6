// Waiting, the clock, the debug output and Ctrl+C on POSIX systems, for the
// console companion: its debug lines go to standard error when QUENBY_TRACE
// is set.
#include "system.h"

#include "link_state.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <time.h>
#include <unistd.h>

void sys_sleep_ms(int ms) {
    if (ms <= 0)
        return;
    timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

std::int64_t sys_now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

local_time sys_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void sys_debug_output(const char* line) {
    static const bool wanted = std::getenv("QUENBY_TRACE") != nullptr;
    if (wanted)
        std::fprintf(stderr, "%s", line);
}

namespace {
extern "C" void on_stop_signal(int) {
    link_state& state = link_record();
    state.stop_asked = 1;
    // Only what a signal handler may call: write(2), its length counted here.
    if (const char* words = state.stop_words) {
        std::size_t n = 0;
        while (words[n])
            ++n;
        (void)!::write(2, words, n);
        (void)!::write(2, "\n", 1);
    }
}
} // namespace

void sys_watch_stop() {
    link_record().stop_asked = 0;
    std::signal(SIGINT, on_stop_signal);
    std::signal(SIGTERM, on_stop_signal);
}

bool sys_stop_asked() {
    return link_record().stop_asked != 0;
}

void sys_unwatch_stop() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    link_record().stop_words = nullptr;
}

void sys_stop_say(const char* at_once) {
    link_record().stop_words = at_once;
}
