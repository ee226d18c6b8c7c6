#include "text_fields.h"

#include <cctype>

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string lower(std::string s) {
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
        if (++n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        if (!trimmed(line).empty())
            lines.push_back({n, line, !in.eof()});
    }
    return lines;
}

namespace {
std::string cell(const std::string& s) {
    std::string t = trimmed(s);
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
    fields.push_back(cell(line.substr(start)));
    return fields;
}
