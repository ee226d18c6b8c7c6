#pragma once
// The companion's small text helpers, once: the files a technician edits (a
// profile, a batch, an audit) are read line by line, cell by cell.

#include <istream>
#include <string>
#include <vector>

// Without blanks, tabs and carriage returns at either end.
std::string trimmed(const std::string& s);

// In lower or upper case (ASCII letters only).
std::string lower(std::string s);
std::string upper(std::string s);

struct text_line {
    int number = 0; // from 1
    std::string text;
    bool ended = true; // its line end came (the last line of a file cut short has none)
};

// The lines of a text file, without a spreadsheet's byte order mark; empty
// lines are passed over.
std::vector<text_line> lines_of(std::istream& in);

// The cells of one CSV line split at `separator`, each trimmed and without
// the quotes a spreadsheet puts around it.
std::vector<std::string> fields_of(const std::string& line, char separator = ',');

// A value a technician typed, as a message quotes it: at most QUOTED_MOST
// characters (then "..."), a control byte as \xHH, so that a refusal of a
// 100 MB line is one short line.
enum { QUOTED_MOST = 40 };
std::string quoted_part(const std::string& value);
