#include "card_batch.h"

#include "card_layout.h"
#include "card_writer_texts.h"
#include "companion_texts.h"
#include "profile_tandor.h"
#include "texts_tandor.h"

#include "text_fields.h"

#include <cstdio>
#include <map>

namespace {
// A control character in a cell (a NUL, a tab, an escape) would reach the
// card as something else than the audit records: the row is refused.
std::string control_in(const std::vector<std::string>& fields) {
    static const char* const names[] = {"code", "accesses", "expiry"};
    for (std::size_t i = 0; i < fields.size() && i < 3; ++i)
        for (const char c : fields[i]) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%02X", b);
                return qtext(QT_CONTROL_CHARACTER, {hex, names[i]});
            }
        }
    return "";
}

// One row's texts checked as the card form checks them. A code of fewer
// than 8 digits most often lost its leading zeros in a spreadsheet.
std::string row_refusal(const batch_row& row) {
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
    if (hex && row.code.size() < 8 && refused.text == TXT_BAD_CARD_CODE)
        text += qtext(QT_LEADING_ZEROS, {std::string(8 - row.code.size(), '0') + row.code});
    return text;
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
            errors->push_back({line, qtext(QT_FIELDS_WANTED, {wanted, std::to_string(f.size())})});
            continue;
        }
        const batch_row row{line, f[0].empty() ? "00000000" : upper(f[0]), f[1], f[2]};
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
    if (rows->empty() && errors->empty())
        errors->push_back({lines[0].number, qtext(QT_ONLY_HEADER)});
    return errors->empty();
}

std::string row_block(const batch_row& row) {
    char block[CARD_BLOCK_CHARS + 1] = {};
    (void)encode_user_block(row.code.c_str(), row.expiry.c_str(), row.accesses.c_str(), block);
    return block;
}
