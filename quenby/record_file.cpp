#include "record_file.h"

#include "companion_texts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {
std::string why_refused() {
    return errno ? std::strerror(errno) : qtext(QT_FILE_REFUSED);
}
} // namespace

bool is_folder(const std::string& path) {
    std::error_code failure;
    return std::filesystem::is_directory(path, failure);
}

record_file::~record_file() {
    if (file_)
        std::fclose(file_);
}

bool record_file::open(const std::string& path, use how, bool hold, std::string* why,
                       bool* in_use) {
    if (in_use)
        *in_use = false;
    if (is_folder(path)) {
        *why = qtext(QT_NO_FILE);
        return false;
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), how == use::append ? "a+" : "r");
    if (!file_) {
        *why = why_refused();
        return false;
    }
    path_ = path;
    bool held_elsewhere = false;
    if (hold && !file_hold(file_, &held_elsewhere)) {
        if (in_use)
            *in_use = held_elsewhere;
        *why = held_elsewhere ? qtext(QT_HELD_ELSEWHERE) : why_refused();
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    regular_ = file_is_regular(file_);
    std::rewind(file_);
    return true;
}

bool record_file::next_line(std::string* line, bool* ended, std::string* why) {
    line->clear();
    *ended = false;
    if (!regular_)
        return false;
    for (int c; line->size() < RECORD_LINE_MOST && (c = std::fgetc(file_)) != EOF;) {
        empty_ = false;
        last_ = static_cast<char>(c);
        if (c == '\n') {
            *ended = true;
            break;
        }
        *line += static_cast<char>(c);
    }
    if (std::ferror(file_)) {
        *why = qtext(QT_NOT_TO_ITS_END);
        return false;
    }
    if (line->size() >= RECORD_LINE_MOST)
        *ended = true; // a piece of a line no record has
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return *ended || !line->empty();
}

bool record_file::start(const char* header, const char* cut_mark, std::string* why) {
    // Read to its end first (the last byte and whether there is any).
    std::string rest;
    bool ended = false;
    while (next_line(&rest, &ended, why)) {
    }
    if (std::ferror(file_))
        return false;
    std::fseek(file_, 0, SEEK_END); // between reading and writing
    // A last line without its line end gets one, marked as cut short when
    // it is: either way the next line starts a line of its own.
    if (last_ != '\n' && !append(cut_mark, why))
        return false;
    return !empty_ || append(header, why);
}

bool record_file::append(const std::string& line, std::string* why) {
    errno = 0;
    const std::string whole = line + "\n"; // a text file: "\r\n" on Windows
    if (std::fwrite(whole.data(), 1, whole.size(), file_) != whole.size() ||
        std::fflush(file_) != 0 || !file_synced(file_)) {
        *why = why_refused();
        return false;
    }
    empty_ = false;
    last_ = '\n';
    return true;
}

bool record_file::still_at_path() const {
    return file_ && file_still_at(file_, path_);
}
