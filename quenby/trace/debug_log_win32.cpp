// The listener's side of OutputDebugString: the shared buffer and its two
// events, which every program of the session writes its debug lines through
// while a listener holds them.
#include "debug_log.h"

#include "companion_texts.h"
#include "system.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {
// Holds the channel's named objects; the destructor unmaps the view first, then closes each handle
// that was made, so a failure partway through open is released when the channel goes out of scope.
struct debug_channel {
    HANDLE mutex = nullptr, buffer_ready = nullptr, data_ready = nullptr, mapping = nullptr;
    const char* view = nullptr;
    ~debug_channel() {
        if (view)
            UnmapViewOfFile(view);
        for (HANDLE h : {mapping, data_ready, buffer_ready, mutex})
            if (h)
                CloseHandle(h);
    }
    // False with *error when another listener holds the channel or it could
    // not be made.
    bool open(std::string* error) {
        mutex = CreateMutexW(nullptr, FALSE, L"DBWinMutex");
        buffer_ready = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY");
        // A DBWIN_BUFFER_READY event that already exists means another listener holds the channel;
        // the check comes right after the create, before another call can change GetLastError.
        if (buffer_ready && GetLastError() == ERROR_ALREADY_EXISTS) {
            *error = qtext(QT_LOG_BUSY);
            return false;
        }
        data_ready = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
        // The 4096-byte buffer holds a DWORD process id, then the text; the listener maps it for
        // reading only.
        mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                     L"DBWIN_BUFFER");
        if (mapping)
            view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 4096));
        // A missing mutex, event or view fails the whole channel, and the destructor releases what
        // was made.
        if (!mutex || !buffer_ready || !data_ready || !view) {
            *error =
                qtext(QT_LOG_CHANNEL, {qtext(QT_SYSTEM_ERROR, {std::to_string(GetLastError())})});
            return false;
        }
        return true;
    }
    // The next string (process id, then text), or false after wait_ms.
    bool next(std::string* text, DWORD wait_ms) {
        // data_ready is an auto-reset event, so each wait takes one string; the timeout lets the
        // caller check for Ctrl+C and the time limit.
        if (WaitForSingleObject(data_ready, wait_ms) != WAIT_OBJECT_0)
            return false;
        // strnlen bounds the text to the rest of the buffer, so a string without its terminator
        // stops after 4092 bytes.
        const char* s = view + sizeof(DWORD);
        *text = std::string(s, strnlen(s, 4096 - sizeof(DWORD)));
        return true;
    }
};

HANDLE open_record(const std::string& path, std::string* error) {
    // An empty path records to standard output, which the caller never closes.
    if (path.empty())
        return GetStdHandle(STD_OUTPUT_HANDLE);
    const int size = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    // The size counts the terminating null; a failed conversion (0) still leaves one null
    // character to pass on.
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], size);
    // FILE_APPEND_DATA puts each write at the end of an existing record, and OPEN_ALWAYS makes the
    // file when it is missing.
    HANDLE f = CreateFileW(wide.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        *error = qtext(QT_CANNOT_WRITE_WHY,
                       {path, qtext(QT_SYSTEM_ERROR, {std::to_string(GetLastError())})});
    return f;
}
} // namespace

int record_debug_output(const std::string& path, int seconds) {
    debug_channel channel;
    std::string error;
    // The record is opened only after the channel, so a busy channel is reported without creating
    // a file.
    HANDLE out = channel.open(&error) ? open_record(path, &error) : INVALID_HANDLE_VALUE;
    if (out == INVALID_HANDLE_VALUE || !error.empty()) {
        std::fprintf(stderr, "quenby log: %s\n", error.c_str());
        return 1;
    }
    // Ctrl+C is watched only from here, after every early return, and unwatched before the record
    // is closed.
    sys_watch_stop();
    std::fprintf(
        stderr, "quenby log: %s\n",
        (path.empty() ? qtext(QT_LOG_RECORDING) : qtext(QT_LOG_RECORDING_INTO, {path})).c_str());
    const DWORD start = GetTickCount();
    // Signalling buffer_ready tells the writers the buffer is free; without it no program would
    // write its first string.
    SetEvent(channel.buffer_ready);
    int status = 0;
    while (!sys_stop_asked() &&
           (seconds <= 0 || GetTickCount() - start < static_cast<DWORD>(seconds) * 1000)) {
        std::string text;
        if (!channel.next(&text, 200))
            continue;
        const std::string lines = stamped_lines(sys_local_time(), text);
        SetEvent(channel.buffer_ready); // the next string may come while this one is written
        DWORD written = 0;
        if (!WriteFile(out, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr) ||
            written != lines.size()) {
            std::fprintf(stderr, "quenby log: %s\n", qtext(QT_LOG_NOT_WRITTEN).c_str());
            status = 1;
            break;
        }
        // Each string is flushed to disk at once, so a record that is cut off keeps every line
        // written before.
        if (!path.empty())
            FlushFileBuffers(out);
    }
    sys_unwatch_stop();
    if (!path.empty())
        CloseHandle(out);
    return status;
}
