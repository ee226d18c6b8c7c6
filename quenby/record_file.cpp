#include "record_file.h"

#include "companion_texts.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {
std::string reason() {
    return errno ? std::strerror(errno) : qtext(QT_FILE_REFUSED);
}
} // namespace

record_file::~record_file() {
    if (file_)
        std::fclose(file_);
}

bool record_file::open(const std::string& path, const char* header, const char* cut_mark,
                       std::string* why) {
    char last = '\n'; // of what the file holds: none counts as a line ended
    bool empty = true;
    {
        std::ifstream before(path, std::ios::binary | std::ios::ate);
        if (before && before.tellg() > 0) {
            empty = false;
            before.seekg(-1, std::ios::end);
            before.get(last);
        }
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        *why = reason();
        return false;
    }
    // A last line without its line end gets one, marked as cut short when
    // it is: either way the next line starts a line of its own.
    if (last != '\n' && !append(cut_mark, why))
        return false;
    return !empty || append(header, why);
}

bool record_file::append(const std::string& line, std::string* why) {
    errno = 0;
    const std::string whole = line + "\n"; // a text file: "\r\n" on Windows
    if (std::fwrite(whole.data(), 1, whole.size(), file_) != whole.size() ||
        std::fflush(file_) != 0 || !file_synced(file_)) {
        *why = reason();
        return false;
    }
    return true;
}
