#pragma once
// `quenby cards issue PORT FILE.csv [--audit AUDIT.csv | --no-audit]
// [--resume] [--reissue]`: the batch and its audit checked whole, then issued
// card by card on the reader of PORT. The audit is kept beside the batch
// (cards.csv: cards.audit.csv) unless another is named or none is wanted,
// and held by this batch alone while it runs.
//
// Exit status: 0 every row done; 1 the batch stopped (or the reader's port
// did not open); 2 the batch or the audit refused, nothing written.

#include "port_list.h"

#include <string>

struct cards_options {
    std::string batch;     // the CSV file
    std::string audit;     // "" for the one beside the batch
    bool no_audit = false; // keep none
    bool resume = false;
    bool reissue = false; // write over User cards
    int wait_seconds = 0; // waiting for a card this long stops the batch; 0: never
    bool json = false;    // the progress as one JSON object a line
};

// The audit a batch keeps: the one named, else the batch's name with
// ".audit.csv" for its extension ("" with no_audit).
std::string audit_path_of(const cards_options& options);

int cards_issue_job(const listed_port& port, const cards_options& options);

// `quenby cards check FILE.csv [--audit AUDIT.csv] [--resume]`: every check
// of cards issue that comes before the reader's port, with its messages, and
// what a resume would do; nothing opened or written. 0 when the batch would
// start, else 2.
int cards_check_job(const cards_options& options);
