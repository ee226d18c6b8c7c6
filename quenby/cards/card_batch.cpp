/*
 * Reads a batch CSV into rows, checks each row with the card form's own encoder, and measures rows
 * against what an audit says of each code. read_batch takes its separator from the header and
 * refuses rows with control characters, form refusals or a code already seen, yet keeps every
 * three-cell row in *rows even when it is refused. row_block gives the encoded block that
 * rows_against_audit compares. plan_of orders the rows still left, pending ones first, and words
 * every pending code of the audit.
 */
#include "card_batch.h"

#include "card_layout.h"
#include "card_writer_texts.h"
#include "companion_texts.h"
#include "profile_tandor.h"
#include "texts_tandor.h"

#include "text_fields.h"

#include <cstdio>
#include <map>
#include <set>

namespace {
// A control character in a cell (a NUL, a tab, an escape) would reach the
// card as something else than the audit records: the row is refused.
std::string control_in(const std::vector<std::string>& fields) {
    // names[i] labels the field at position i, so only the first three cells are checked.
    static const char* const names[] = {"code", "accesses", "expiry"};
    for (std::size_t i = 0; i < fields.size() && i < 3; ++i)
        for (const char c : fields[i]) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b == 0x7F) {
                char hex[8];
                // Two upper-case hex digits, e.g. a tab gives "09".
                std::snprintf(hex, sizeof hex, "%02X", b);
                return qtext(QT_CONTROL_CHARACTER, {hex, names[i]});
            }
        }
    return "";
}

// One row's texts checked as the card form checks them. A code of fewer
// than 8 digits most often lost its leading zeros in a spreadsheet.
std::string row_refusal(const batch_row& row) {
    // One character more than the block for the terminator encode_user_block writes.
    char block[CARD_BLOCK_CHARS + 1];
    const outcome refused =
        encode_user_block(row.code.c_str(), row.expiry.c_str(), row.accesses.c_str(), block);
    if (refused.done())
        return "";
    // The card writer's own words, whatever program is in force; a refusal
    // stays one even without them.
    std::string text = localized_in(k_tandor_profile, refused.text);
    if (text.empty())
        text = qtext(QT_FORM_REFUSED);
    const bool hex = row.code.find_first_not_of("0123456789ABCDEF") == std::string::npos;
    // Example: code "1234" is hex and 4 long, so when refused as a bad code the text suggests
    // "00001234", four zeros put before it.
    if (hex && row.code.size() < 8 && refused.text == TXT_BAD_CARD_CODE)
        text += qtext(QT_LEADING_ZEROS, {std::string(8 - row.code.size(), '0') + row.code});
    return text;
}
// The cells past the third, each quoted as it stands (a spreadsheet's
// trailing ";;" gives empty ones).
std::string extra_cells(const std::vector<std::string>& fields) {
    std::string cells;
    for (std::size_t i = 3; i < fields.size(); ++i)
        cells += (i > 3 ? ", \"" : "\"") + quoted_part(fields[i]) + "\"";
    return cells;
}
} // namespace

bool read_batch(std::istream& in, std::vector<batch_row>* rows, std::vector<batch_error>* errors) {
    rows->clear();
    errors->clear();
    const std::vector<text_line> lines = lines_of(in);
    // A spreadsheet set to a European locale separates its cells with ';'.
    const char separator = !lines.empty() && lines[0].text.find(';') != std::string::npos &&
                                   lines[0].text.find(',') == std::string::npos
                               ? ';'
                               : ',';
    const std::string wanted = separator == ';' ? "code;accesses;expiry" : "code,accesses,expiry";
    // Upper-cased first, so "Code,Accesses,Expiry" passes too.
    if (lines.empty() || fields_of(upper(lines[0].text), separator) !=
                             std::vector<std::string>{"CODE", "ACCESSES", "EXPIRY"}) {
        errors->push_back({lines.empty() ? 0 : lines[0].number, qtext(QT_HEADER_WANTED)});
        return false;
    }
    std::map<std::string, int> codes; // code -> the line it is on
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int line = lines[i].number;
        const std::vector<std::string> f = fields_of(lines[i].text, separator);
        if (f.size() != 3) {
            errors->push_back(
                {line, f.size() < 3 ? qtext(QT_FIELDS_WANTED, {wanted, std::to_string(f.size())})
                                    : qtext(QT_EXTRA_FIELDS,
                                            {wanted, std::to_string(f.size()), extra_cells(f)})});
            continue;
        }
        // An empty code becomes "00000000"; the code is upper-cased so "ab" and "AB" count as one
        // code.
        const batch_row row{line, f[0].empty() ? "00000000" : upper(f[0]), f[1], f[2]};
        // Only the first check that fails is reported, and only codes of rows that pass go into
        // codes, so a repeat names the first passing line.
        if (const std::string control = control_in(f); !control.empty())
            errors->push_back({line, control});
        else if (const std::string refusal = row_refusal(row); !refusal.empty())
            errors->push_back({line, refusal});
        else if (const auto first = codes.find(row.code); first != codes.end())
            errors->push_back(
                {line, qtext(QT_CODE_TWICE, {row.code, std::to_string(first->second)})});
        else
            codes[row.code] = line;
        rows->push_back(row);
    }
    // A file with nothing but its header is refused at the header's line.
    if (rows->empty() && errors->empty())
        errors->push_back({lines[0].number, qtext(QT_ONLY_HEADER)});
    return errors->empty();
}

std::string row_block(const batch_row& row) {
    // Zeroed so that the result is "" when encoding writes nothing.
    char block[CARD_BLOCK_CHARS + 1] = {};
    (void)encode_user_block(row.code.c_str(), row.expiry.c_str(), row.accesses.c_str(), block);
    return block;
}

std::vector<batch_error> rows_against_audit(const std::vector<batch_row>& rows,
                                            const audit_codes& audit) {
    std::vector<batch_error> differ;
    for (const batch_row& row : rows) {
        const auto s = audit.find(row.code);
        // Free codes, and those from cut lines whose texts are unknown, have nothing to compare.
        if (s == audit.end() || s->second.outcome == audit_outcome::not_written ||
            !s->second.texts_known)
            continue;
        const batch_row held{row.line, row.code, s->second.accesses, s->second.expiry};
        // The encoded blocks are compared, not the texts, so texts written differently that encode
        // alike are not flagged.
        if (row_block(held) != row_block(row))
            differ.push_back(
                {row.line, qtext(QT_ROW_DIFFERS, {row.code, std::to_string(s->second.line),
                                                  s->second.accesses, s->second.expiry})});
    }
    return differ;
}

batch_plan plan_of(const std::vector<batch_row>& rows, const audit_codes& audit) {
    batch_plan plan;
    std::vector<std::size_t> then;
    std::set<std::string> in_batch;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        in_batch.insert(rows[i].code);
        const auto s = audit.find(rows[i].code);
        // A code the audit never names counts as free.
        const audit_outcome o = s == audit.end() ? audit_outcome::not_written : s->second.outcome;
        if (o == audit_outcome::written)
            ++plan.done;
        else
            (audit_pending(o) ? plan.order : then).push_back(i);
    }
    plan.left = rows.size() - plan.done;
    plan.order.insert(plan.order.end(), then.begin(), then.end());
    // Every pending code of the audit is worded, including those not in this batch; a line of 0 is
    // worded without a line number.
    for (const auto& [code, s] : audit)
        if (audit_pending(s.outcome))
            plan.earlier.push_back(qtext(
                in_batch.count(code) ? QT_EARLIER_FIRST : QT_EARLIER_ASIDE,
                {s.line ? qtext(QT_AUDIT_AT_LINE, {std::to_string(s.line)}) : qtext(QT_AUDIT_WORD),
                 s.uid, code}));
    return plan;
}
