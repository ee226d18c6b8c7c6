#pragma once
// A record the companion appends to, a line at a time, each line on the disk
// before the next step is taken: a batch's audit, the record of station
// writes. Its header comes first in a new file; a last line cut short (the
// power lost while it was written) is ended before the next line.

#include <cstdio>
#include <string>

class record_file {
  public:
    record_file() = default;
    record_file(const record_file&) = delete;
    record_file& operator=(const record_file&) = delete;
    ~record_file();

    // Opens `path` to append to: the header first when it is new or empty;
    // a last line without its line end is ended first, with `cut_mark` after
    // it ("" for a line that is whole). False with *why.
    bool open(const std::string& path, const char* header, const char* cut_mark, std::string* why);

    // One line, written, flushed and synced; false with *why.
    bool append(const std::string& line, std::string* why);

  private:
    std::FILE* file_ = nullptr;
};

// The file's contents on the disk, not only in the system's cache (one for
// each system: record_file_posix.cpp, record_file_win32.cpp).
bool file_synced(std::FILE* file);
