/*
 * Windows versions of the record file's system calls. Each one works from a std::FILE, reaching
 * its C runtime descriptor through _fileno and, where a Win32 call is needed, the system handle
 * through os_handle_of. No state is kept between calls.
 */
#include "record_file.h"

#include <io.h> // _commit, _get_osfhandle: the C runtime's
#include <windows.h>

bool file_synced(std::FILE* file) {
    // _commit asks the system to put the descriptor's written data on disk, and it is true only
    // when that returns 0. Data still in the std::FILE's own buffer is not part of this.
    return _commit(_fileno(file)) == 0;
}

namespace {
HANDLE os_handle_of(std::FILE* file) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}
} // namespace

bool file_hold(std::FILE* file, bool* in_use) {
    // The whole file, and what is appended to it, for this handle alone; the
    // lock goes with the handle.
    OVERLAPPED from_start = {};
    // The zeroed OVERLAPPED sets offset 0, and MAXDWORD in both length halves covers every byte
    // the file can reach, appended ones included. FAIL_IMMEDIATELY makes a lock held elsewhere
    // fail at once instead of waiting.
    if (LockFileEx(os_handle_of(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                   MAXDWORD, MAXDWORD, &from_start))
        return true;
    // *in_use is written only on failure: true when another holder or the file's sharing blocks
    // the lock, false for any other error.
    const DWORD error = GetLastError();
    *in_use = error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION;
    return false;
}

bool file_still_at(std::FILE* file, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION open_file = {}, named = {};
    if (!GetFileInformationByHandle(os_handle_of(file), &open_file))
        return false;
    // Access 0 asks for no read or write rights; the handle only fetches the file's identity and
    // is closed again below.
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // The volume serial and both halves of the file index together identify one file, so a path
    // that now names a replaced file gives false.
    const bool same = GetFileInformationByHandle(h, &named) &&
                      named.dwVolumeSerialNumber == open_file.dwVolumeSerialNumber &&
                      named.nFileIndexHigh == open_file.nFileIndexHigh &&
                      named.nFileIndexLow == open_file.nFileIndexLow;
    CloseHandle(h);
    return same;
}

bool file_is_regular(std::FILE* file) {
    // Only files on a disk pass; pipes, consoles and character devices give false.
    return GetFileType(os_handle_of(file)) == FILE_TYPE_DISK;
}
