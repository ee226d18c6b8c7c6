#include "record_file.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

bool file_synced(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

bool file_hold(std::FILE* file, bool* in_use) {
    // flock: held by the open file, whatever else the process opens and
    // closes; on a network share the system keeps it as a byte-range lock.
    if (flock(fileno(file), LOCK_EX | LOCK_NB) == 0)
        return true;
    *in_use = errno == EWOULDBLOCK;
    return false;
}

bool file_still_at(std::FILE* file, const std::string& path) {
    struct stat open_file {};
    struct stat named {};
    return fstat(fileno(file), &open_file) == 0 && stat(path.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

bool file_is_regular(std::FILE* file) {
    struct stat s {};
    return fstat(fileno(file), &s) == 0 && S_ISREG(s.st_mode);
}
