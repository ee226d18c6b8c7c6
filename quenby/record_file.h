#pragma once
// A record the companion appends to, a line at a time, each line on the disk
// before the next step is taken: a batch's audit, the record of station
// writes. Its header comes first in a new file; a last line cut short (the
// power lost, the disk full, a kill while it was written) is ended, with a
// mark, before the next line. A record held by one process (a batch's
// audit) is refused to another for as long as it is held: the operating
// system holds the lock, on a network share too.

#include <cstdio>
#include <string>

class record_file {
  public:
    record_file() = default;
    record_file(const record_file&) = delete;
    record_file& operator=(const record_file&) = delete;
    ~record_file();

    // How a record is opened: to be appended to (made when it is not there),
    // or only read (it must be there).
    enum class use { append, read };
    // Opens `path`; with `hold`, the record is this process's alone until it
    // is closed (*in_use when another holds it). False with *why: a folder,
    // a file that cannot be opened, one that is not there to be read.
    bool open(const std::string& path, use how, bool hold, std::string* why, bool* in_use);

    // Reads the next line from the start of the file (without its line end);
    // *ended when its line end came. A line longer than RECORD_LINE_MOST is
    // given in pieces of that length (no record has one). A device (no
    // regular file) has nothing to read. False at the end, or with *why when
    // the file could not be read to its end.
    bool next_line(std::string* line, bool* ended, std::string* why);

    // Once read: a last line without its line end is ended, with `cut_mark`
    // after it ("" for a line that is whole); an empty file gets `header`.
    bool start(const char* header, const char* cut_mark, std::string* why);

    // One line, written, flushed and synced; false with *why.
    bool append(const std::string& line, std::string* why);

    // True while the file is still the one opened at its path (not deleted,
    // renamed away or replaced).
    bool still_at_path() const;

  private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool regular_ = true; // a file, not a device
    char last_ = '\n';    // the last byte read: none counts as a line ended
    bool empty_ = true;
};

// The system's part (record_file_posix.cpp, record_file_win32.cpp): the
// file's contents on the disk, not only in the system's cache; the file held
// for this process alone (false, with *in_use when another holds it); and
// whether `path` still names the open file.
bool file_synced(std::FILE* file);
bool file_hold(std::FILE* file, bool* in_use);
bool file_still_at(std::FILE* file, const std::string& path);
bool file_is_regular(std::FILE* file);

enum { RECORD_LINE_MOST = 64 * 1024 };

// Whether `path` names a folder (a file is wanted there).
bool is_folder(const std::string& path);
