/*
 * Text helpers for the files a technician edits: trimming and case changes, splitting a stream
 * into numbered non-blank lines, splitting a CSV line into unquoted cells, and quoting a typed
 * value briefly for a message.
 */
#include "text_fields.h"

#include <cctype>
#include <cstdio>

std::string trimmed(const std::string& s) {
    // The length runs from the first kept character to the last one: for "  ab \r", first is 2 and
    // the last kept is 3, so the length is 2.
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string lower(std::string s) {
    // The cast to unsigned char keeps bytes above 0x7F, such as UTF-8 parts, out of the negative
    // range that tolower does not accept.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<text_line> lines_of(std::istream& in) {
    std::vector<text_line> lines;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        // Only the first line can carry the UTF-8 byte order mark; n still counts blank lines, so
        // the numbers match the file.
        if (++n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        // ended is false only when getline reached end of file without a newline, which marks a
        // last line cut short.
        if (!trimmed(line).empty())
            lines.push_back({n, line, !in.eof()});
    }
    return lines;
}

namespace {
std::string cell(const std::string& s) {
    std::string t = trimmed(s);
    // Only one pair of outer quotes is dropped, and only after trimming; quotes inside are kept,
    // and a separator inside quotes still splits.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"')
        t = t.substr(1, t.size() - 2);
    return t;
}
} // namespace

std::vector<std::string> fields_of(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1)
        fields.push_back(cell(line.substr(start, at - start)));
    // The text after the last separator is always a cell, so an empty line gives one empty cell
    // and "a," gives two.
    fields.push_back(cell(line.substr(start)));
    return fields;
}

std::string quoted_part(const std::string& value) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto b = static_cast<unsigned char>(value[i]);
        // Only lead bytes are counted, so QUOTED_MOST counts characters rather than bytes, and the
        // cut always comes before a lead byte, never inside a character.
        const bool continues = (b & 0xC0) == 0x80; // inside a UTF-8 character
        if (!continues && ++characters > QUOTED_MOST)
            return out + "...";
        // Control bytes and DEL become \xHH, four characters each, though each counts as one
        // character toward the limit.
        if (b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += value[i];
        }
    }
    return out;
}
