#pragma once
// `quenby cards issue`: the rows of a batch of User cards, a CSV file
//
//   code,accesses,expiry
//   00001234,15,05/03/2027 14
//
// (the texts the card form takes, each may be empty; a spreadsheet's
// "code;accesses;expiry" too).

#include "audit.h"

#include <istream>
#include <string>
#include <vector>

struct batch_row {
    int line = 0;
    std::string code; // 8 hex digits in upper case, "00000000" when the row gives none
    std::string accesses, expiry;
};

struct batch_error {
    int line = 0;
    std::string text;
};

// Reads a batch: the header line, then one row a card, checked by the card
// form's checks (their messages in the current language); a card code on two
// rows is refused. True when every row passes, else every refusal by line.
bool read_batch(std::istream& in, std::vector<batch_row>* rows, std::vector<batch_error>* errors);

// The User card block of a row: 32 hex digits.
std::string row_block(const batch_row& row);

// Rows whose code the audit holds (written, or that may be written) with
// other accesses or expiry: the CSV corrected after a batch. Each refused
// with its line and what the audit holds.
std::vector<batch_error> rows_against_audit(const std::vector<batch_row>& rows,
                                            const audit_codes& audit);

// What a batch will do with what its audit holds: the rows done already,
// those left, the order they are asked for in (first those whose card must
// be seen again), and what is said of the cards that may hold a code.
struct batch_plan {
    std::size_t done = 0, left = 0;
    std::vector<std::size_t> order; // the rows left, as indexes into the batch
    std::vector<std::string> earlier;
};
batch_plan plan_of(const std::vector<batch_row>& rows, const audit_codes& audit);
