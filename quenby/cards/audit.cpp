#include "audit.h"

#include "companion_texts.h"
#include "text_fields.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

const char k_audit_header[] = "time,uid,code,accesses,expiry,outcome,replaced";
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

bool audit_pending(audit_outcome o) {
    return o == audit_outcome::writing || o == audit_outcome::may_be_written;
}

namespace {
// The headers of the earlier forms: six fields, and five (each line a card
// written).
const char k_six_field_header[] = "time,uid,code,accesses,expiry,outcome";
const char k_five_field_header[] = "written,uid,code,accesses,expiry";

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

// An audit line: five fields (a card written) only under the five-field
// header; six or seven under any.
bool audit_entry_of(const std::vector<std::string>& f, bool five_fields, audit_entry* e) {
    const bool sized = f.size() == 6 || f.size() == 7 || (five_fields && f.size() == 5);
    if (!sized || !is_hex8(f[1]) || !is_hex8(f[2]) ||
        (f.size() == 7 && !f[6].empty() && !is_hex8(f[6])))
        return false;
    *e = {f[0],
          upper(f[1]),
          upper(f[2]),
          f[3],
          f[4],
          audit_outcome::written,
          f.size() == 7 ? upper(f[6]) : ""};
    return f.size() == 5 || outcome_of(f[5], &e->outcome);
}

// An outcome is of the card its write went to; the card's own line says
// whether that code is now free.
void fold(audit_read* audit, const audit_entry& e, int line, bool texts_known) {
    audit->codes[e.code] = {e.uid, e.outcome, line, e.accesses, e.expiry, texts_known};
    ++audit->lines;
}

// A line cut short while it was written: the card it names, if it names
// one, may hold its code. A line that names none was a write's first line
// (nothing was sent after it) or its outcome (its first line is whole
// above).
void cut_short(audit_read* audit, const std::vector<std::string>& f, int line, bool marked) {
    const bool named = f.size() >= 3 && is_hex8(f[1]) && is_hex8(f[2]);
    audit->cut.push_back({line, named});
    audit->last_cut = !marked;
    if (named)
        fold(audit, {f[0], upper(f[1]), upper(f[2]), "", "", audit_outcome::may_be_written, ""},
             line, false);
}
} // namespace

std::string audit_line(const audit_entry& e) {
    return e.time + "," + e.uid + "," + e.code + "," + e.accesses + "," + e.expiry + "," +
           audit_outcome_text(e.outcome) + "," + e.replaced;
}

bool read_audit(const line_source& next, audit_read* audit, std::string* error) {
    *audit = audit_read();
    bool five_fields = false;
    std::string text;
    bool ended = false;
    for (int number = 1; next(&text, &ended, error); ++number) {
        if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0)
            text.erase(0, 3);
        const std::string whole = trimmed(text);
        if (whole.empty())
            continue;
        if (number == 1 && ended &&
            (whole == k_audit_header || whole == k_six_field_header ||
             whole == k_five_field_header)) {
            five_fields = whole == k_five_field_header;
            continue;
        }
        const std::vector<std::string> f = fields_of(text);
        if (!ended || (f.size() > 1 && f.back() == "cut short")) {
            cut_short(audit, f, number, ended);
            continue;
        }
        audit_entry e;
        if (!audit_entry_of(f, five_fields, &e)) {
            *error = qtext(QT_NO_AUDIT_LINE, {std::to_string(number), k_audit_header});
            return false;
        }
        fold(audit, e, number, true);
    }
    return error->empty();
}

bool read_audit(std::istream& in, audit_read* audit, std::string* error) {
    error->clear();
    return read_audit(
        [&in](std::string* line, bool* ended, std::string*) {
            if (!std::getline(in, *line))
                return false;
            *ended = !in.eof();
            if (!line->empty() && line->back() == '\r')
                line->pop_back();
            return *ended || !line->empty();
        },
        audit, error);
}

std::size_t cards_of(const audit_codes& codes) {
    std::set<std::string> cards;
    for (const auto& [code, state] : codes)
        if (state.outcome != audit_outcome::not_written)
            cards.insert(state.uid);
    return cards.size();
}

bool audit_file::open(const std::string& path, record_file::use how, audit_read* audit,
                      std::string* why, bool* in_use) {
    if (!file_.open(path, how, true, why, in_use))
        return false;
    why->clear();
    return read_audit([this](std::string* line, bool* ended,
                             std::string* failed) { return file_.next_line(line, ended, failed); },
                      audit, why);
}
