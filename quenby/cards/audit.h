#pragma once
// The audit of a batch of cards: the file in which every write is recorded,
// the attempt before the write is sent, its outcome after it. Its format,
// its reading line by line into what it says of each code, and its file,
// held by one batch at a time.
//
//   time,uid,code,accesses,expiry,outcome,replaced
//   2026-12-08 10:11:12,0A1B2C3D,00001234,15,05/03/2027 14,writing,
//   2026-12-08 10:11:13,0A1B2C3D,00001234,15,05/03/2027 14,written,
//
// (`replaced`: the User code a card held when --reissue wrote over it.)

#include "record_file.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

// What an audit line says of a card and a row's code.
enum class audit_outcome {
    writing,        // the write is about to be sent: the card may hold the code from here on
    written,        // the card was read back holding the row
    not_written,    // the card was read back without it: the code is free again
    may_be_written, // nobody knows: the card must be seen again
};

// "writing", "written", "not written", "may be written": as the audit holds it.
const char* audit_outcome_text(audit_outcome o);

// True for an outcome after which the card may hold the code until it is
// seen again (writing, may be written).
bool audit_pending(audit_outcome o);

struct audit_entry {
    std::string time; // "2026-12-08 10:11:12", local time
    std::string uid, code, accesses, expiry;
    audit_outcome outcome = audit_outcome::written;
    std::string replaced; // the User code the card held before (--reissue), "" for none
};

// "time,uid,code,accesses,expiry,outcome,replaced". Audits of the earlier
// forms are read too: "time,uid,code,accesses,expiry,outcome", and
// "written,uid,code,accesses,expiry" (each line a card written, five fields
// only under that header).
extern const char k_audit_header[];

// One line of the audit file (without its line end).
std::string audit_line(const audit_entry& entry);

// What closes a line that was cut short (the batch cut off while it was
// written: a power loss, a full disk, a kill) when the file is next appended
// to: ",cut short".
extern const char k_cut_mark[];

struct cut_line {
    int line = 0;
    bool named = false; // it names its card and code: that card may hold the code
};

// What the audit says of a code, its lines taken in order: the card that
// holds it (written), may hold it (writing, may be written), or none (not
// written); the row's texts as that line recorded them ("" when the line was
// cut before them).
struct code_state {
    std::string uid;
    audit_outcome outcome = audit_outcome::not_written;
    int line = 0;
    std::string accesses, expiry;
    bool texts_known = true; // false for a line cut short
};
using audit_codes = std::map<std::string, code_state>;

struct audit_read {
    audit_codes codes;         // each code as its last line leaves it
    std::vector<cut_line> cut; // lines cut short: the last one, or any marked so
    bool last_cut = false;     // the file's last line is cut and not marked yet
    std::size_t lines = 0;     // the lines that name a card and a code
    bool empty() const { return lines == 0 && cut.empty(); }
};

// One line at a time: false at the end; *ended when its line end came.
using line_source = std::function<bool(std::string* line, bool* ended, std::string* why)>;

// Reads an audit line by line, each line folded into what it says of its
// code as it comes. False with *error naming the line that is not one. A
// last line without its line end is cut short, never taken as whole.
bool read_audit(const line_source& next, audit_read* audit, std::string* error);
bool read_audit(std::istream& in, audit_read* audit, std::string* error);

// The cards the audit says hold or may hold a code.
std::size_t cards_of(const audit_codes& codes);

// The audit file of a batch, held by it alone while it runs.
class audit_file {
  public:
    // Opens the audit at `path`, held by this batch alone (*in_use when
    // another batch holds it), and reads it: to append to (made when it is
    // not there), or only to read (a dry run: it must be there). Nothing is
    // written yet. False with *why.
    bool open(const std::string& path, record_file::use how, audit_read* audit, std::string* why,
              bool* in_use);
    // Before the first line of a batch: its last cut line marked, its header
    // written when it is new.
    bool begin(bool last_cut, std::string* why) {
        return file_.start(k_audit_header, last_cut ? k_cut_mark : "", why);
    }
    bool append(const std::string& line, std::string* why) { return file_.append(line, why); }
    // Still the file the batch opened (not deleted or renamed away).
    bool still_there() const { return file_.still_at_path(); }

  private:
    record_file file_;
};
