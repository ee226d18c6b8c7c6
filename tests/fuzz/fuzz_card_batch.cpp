// Any text as a batch of cards and as an audit file. A row is accepted only
// when the block it writes decodes back to that row; an audit that is read
// is written out and read back to the same entries.
#include "audit.h"
#include "card_batch.h"
#include "card_layout.h"
#include "language.h"
#include "profile.h"
#include "profile_tandor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
void check_batch(const std::string& text) {
    std::istringstream in(text);
    std::vector<batch_row> rows;
    std::vector<batch_error> errors;
    if (!read_batch(in, &rows, &errors))
        return;
    for (const batch_row& row : rows) {
        const std::string block = row_block(row);
        user_form_texts back{};
        if (block.size() != CARD_BLOCK_CHARS || !decode_user_block(block.c_str(), &back) ||
            row.code != back.card_code || row.expiry != back.expiry)
            __builtin_trap();
        if (row.accesses.empty() != (back.accesses[0] == '\0') ||
            (!row.accesses.empty() && std::atol(row.accesses.c_str()) != std::atol(back.accesses)))
            __builtin_trap();
    }
}

// An audit that is read says of each code what writing out its codes
// says again; a cut line is never read as a whole one.
void check_audit(const std::string& text) {
    std::istringstream in(text);
    audit_read audit;
    std::string error;
    if (!read_audit(in, &audit, &error))
        return;
    if (!text.empty() && text.back() != '\n' && text.back() != '\r' && audit.cut.empty() &&
        audit.lines > 0 && text.find_last_not_of(" \t") == text.size() - 1)
        __builtin_trap(); // the last line had no line end and was taken as whole
    std::string written = std::string(k_audit_header) + "\n";
    for (const auto& [code, s] : audit.codes)
        written += audit_line({"t", s.uid, code, s.accesses, s.expiry, s.outcome, ""}) + "\n";
    std::istringstream again(written);
    audit_read back;
    if (!read_audit(again, &back, &error) || back.codes.size() != audit.codes.size())
        __builtin_trap();
    for (const auto& [code, s] : audit.codes) {
        const code_state& b = back.codes.at(code);
        if (b.uid != s.uid || b.outcome != s.outcome || b.accesses != s.accesses ||
            b.expiry != s.expiry)
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    profile_set(&k_tandor_profile);
    lang_set(LANGUAGE_ENGLISH);
    const std::string text(reinterpret_cast<const char*>(data), size);
    check_batch(text);
    check_audit(text);
    return 0;
}
