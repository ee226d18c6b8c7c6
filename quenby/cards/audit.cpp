#include "audit.h"

#include "companion_texts.h"
#include "text_fields.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

const char k_audit_header[] = "time,uid,code,accesses,expiry,outcome";
const char k_cut_mark[] = ",cut short";

const char* audit_outcome_text(audit_outcome o) {
    switch (o) {
    case audit_outcome::writing:
        return "writing";
    case audit_outcome::written:
        return "written";
    case audit_outcome::not_written:
        return "not written";
    case audit_outcome::may_be_written:
        return "may be written";
    }
    return "";
}

namespace {
const char k_old_audit_header[] = "written,uid,code,accesses,expiry";

bool is_hex8(const std::string& s) {
    return s.size() == 8 && s.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

bool outcome_of(const std::string& text, audit_outcome* o) {
    for (const audit_outcome each : {audit_outcome::writing, audit_outcome::written,
                                     audit_outcome::not_written, audit_outcome::may_be_written})
        if (text == audit_outcome_text(each)) {
            *o = each;
            return true;
        }
    return false;
}

// An audit line: the earlier form's five fields (a card written) or six.
bool audit_entry_of(const std::vector<std::string>& f, audit_entry* e) {
    if ((f.size() != 5 && f.size() != 6) || !is_hex8(f[1]) || !is_hex8(f[2]))
        return false;
    *e = {f[0], upper(f[1]), upper(f[2]), f[3], f[4], audit_outcome::written, 0};
    return f.size() == 5 || outcome_of(f[5], &e->outcome);
}
} // namespace

std::string audit_line(const audit_entry& e) {
    return e.time + "," + e.uid + "," + e.code + "," + e.accesses + "," + e.expiry + "," +
           audit_outcome_text(e.outcome);
}

bool read_audit(std::istream& in, audit_read* audit, std::string* error) {
    *audit = audit_read();
    const std::vector<text_line> lines = lines_of(in);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string whole = trimmed(lines[i].text);
        if (i == 0 && (whole == k_audit_header || whole == k_old_audit_header))
            continue;
        const std::vector<std::string> f = fields_of(lines[i].text);
        audit_entry e;
        const bool last = i + 1 == lines.size();
        const bool marked = f.size() > 1 && f.back() == "cut short";
        if (marked || (last && !lines[i].ended && !audit_entry_of(f, &e))) {
            // Cut short while it was written: the card it names, if it names
            // one, may hold its code. A line that names none was a write's
            // first line (nothing was sent after it) or its outcome (its
            // first line is whole above).
            const bool named = f.size() >= 3 && is_hex8(f[1]) && is_hex8(f[2]);
            audit->cut.push_back({lines[i].number, named});
            audit->last_cut = !marked;
            if (named)
                audit->entries.push_back({f[0], upper(f[1]), upper(f[2]), "", "",
                                          audit_outcome::may_be_written, lines[i].number});
            continue;
        }
        if (!audit_entry_of(f, &e)) {
            *error = qtext(QT_NO_AUDIT_LINE, {std::to_string(lines[i].number), k_audit_header});
            return false;
        }
        e.line = lines[i].number;
        audit->entries.push_back(e);
    }
    return true;
}

std::map<std::string, code_state> codes_of(const std::vector<audit_entry>& entries) {
    std::map<std::string, code_state> codes;
    for (const audit_entry& e : entries) {
        code_state& c = codes[e.code];
        // An outcome is of the card its write went to; the card's own line
        // says whether that code is now free.
        c = {e.uid, e.outcome, e.line};
    }
    return codes;
}

std::size_t cards_of(const std::vector<audit_entry>& entries) {
    std::set<std::string> cards;
    for (const auto& [code, state] : codes_of(entries))
        if (state.outcome != audit_outcome::not_written)
            cards.insert(state.uid);
    return cards.size();
}

bool read_audit_file(const std::string& path, audit_read* audit, std::string* error) {
    *audit = audit_read();
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(path, failure);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    if (failure) {
        *error = qtext(QT_FILE_UNREADABLE, {failure.message()});
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        *error = qtext(QT_NO_FILE);
        return false;
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error =
            qtext(QT_FILE_UNREADABLE, {errno ? std::strerror(errno) : qtext(QT_HELD_OR_REFUSED)});
        return false;
    }
    if (!read_audit(file, audit, error))
        return false;
    if (file.bad()) {
        *error = qtext(QT_NOT_TO_ITS_END);
        return false;
    }
    return true;
}
