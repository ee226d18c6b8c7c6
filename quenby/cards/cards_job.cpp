/*
 * Turns the parsed cards options into a run. The batch CSV is read and checked, then the audit is
 * located, opened and matched against the rows. Only when both pass does `issue` open the reader
 * and hand an issue_job to issue_cards, while `check` just prints the result and, with --resume,
 * the plan. Both share load_batch and load_audit, so `check` refuses exactly what `issue` would,
 * with the same stderr messages and status 2.
 */
#include "cards_job.h"

#include "audit.h"
#include "card_issue.h"
#include "companion_link.h"
#include "companion_texts.h"
#include "console_teller.h"
#include "language.h"
#include "port.h"
#include "profile.h"
#include "profile_tandor.h"
#include "record_file.h"
#include "system.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {
// A line of the batch's progress: as it is, or with --json as {"said": ...}.
void progress(const cards_options& o, const std::string& line) {
    say_line(std::cout, o.json, line);
}

void refuse(const std::string& text) {
    std::fprintf(stderr, "quenby cards: %s\n", text.c_str());
}

// A folder is refused before any open is tried, so it gets its own message; each parse error is
// printed as path:line before the overall refusal.
bool load_batch(const std::string& path, std::vector<batch_row>* rows) {
    if (is_folder(path)) {
        refuse(qtext(QT_IS_FOLDER, {path}));
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        refuse(qtext(QT_CANNOT_READ, {path}));
        return false;
    }
    std::vector<batch_error> errors;
    if (read_batch(file, rows, &errors))
        return true;
    for (const batch_error& e : errors)
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), e.line, e.text.c_str());
    refuse(qtext(QT_BATCH_REFUSED));
    return false;
}

// The audit opened and read, and checked against the batch: a resume needs
// one that holds a batch, a new batch one that holds none, and no row may
// differ from what the audit holds of its code. False (having said why) when
// it cannot be used.
bool load_audit(const cards_options& o, const std::string& path, const std::vector<batch_row>& rows,
                record_file::use how, audit_file* file, audit_read* audit) {
    // An empty path means --no-audit, which is accepted unless a resume was asked, since a resume
    // has nothing to read.
    if (path.empty()) {
        if (o.resume)
            refuse(qtext(QT_RESUME_NEEDS_AUDIT));
        return !o.resume;
    }
    std::error_code failure;
    // The error_code form does not throw; a failed check counts as the audit not being there.
    const bool there = std::filesystem::exists(path, failure);
    if (o.resume && !there) {
        refuse(qtext(QT_NOTHING_TO_RESUME, {path}));
        return false;
    }
    std::string why;
    bool in_use = false;
    // With read (check), a missing audit is not opened and stays empty, so a new batch passes;
    // with append (issue), the audit is opened whether or not it exists yet.
    if ((there || how == record_file::use::append) &&
        !file->open(path, how, audit, &why, &in_use)) {
        refuse(in_use ? qtext(QT_AUDIT_IN_USE, {path}) : path + ": " + why);
        return false;
    }
    if (o.resume && audit->empty()) {
        refuse(qtext(QT_NOTHING_TO_RESUME, {path}));
        return false;
    }
    // A new batch may not use an audit that already records cards; a count of 1 picks the singular
    // message.
    if (!audit->empty() && !o.resume) {
        const std::size_t cards = cards_of(audit->codes);
        refuse(
            qtext(cards == 1 ? QT_AUDIT_HOLDS_ONE : QT_AUDIT_HOLDS, {path, std::to_string(cards)}));
        return false;
    }
    // Every difference between a row and what the audit holds of its code is listed before
    // refusing, not just the first.
    const std::vector<batch_error> differ = rows_against_audit(rows, audit->codes);
    for (const batch_error& e : differ)
        std::fprintf(stderr, "%s:%d: %s\n", o.batch.c_str(), e.line, e.text.c_str());
    if (!differ.empty()) {
        refuse(qtext(QT_BATCH_REFUSED));
        return false;
    }
    // begin is reached only when appending and only after every check above has passed; it is
    // given the audit's last_cut.
    if (how == record_file::use::append && !file->begin(audit->last_cut, &why)) {
        refuse(qtext(QT_CANNOT_WRITE_WHY, {path, why}));
        return false;
    }
    for (const cut_line& cut : audit->cut)
        progress(
            o, qtext(cut.named ? QT_CUT_NAMED : QT_CUT_UNNAMED, {path, std::to_string(cut.line)}));
    return true;
}
} // namespace

// replace_extension swaps only the last extension: "cards.csv" gives "cards.audit.csv", and
// "b.v1.csv" gives "b.v1.audit.csv".
std::string audit_path_of(const cards_options& o) {
    if (o.no_audit)
        return "";
    if (!o.audit.empty())
        return o.audit;
    std::filesystem::path beside(o.batch);
    beside.replace_extension(".audit.csv");
    return beside.string();
}

int cards_check_job(const cards_options& o) {
    std::vector<batch_row> rows;
    audit_file file;
    audit_read earlier;
    // check opens the audit with read only, so nothing is written to it.
    if (!load_batch(o.batch, &rows) ||
        !load_audit(o, audit_path_of(o), rows, record_file::use::read, &file, &earlier))
        return 2;
    std::printf("%s\n", qtext(rows.size() == 1 ? QT_BATCH_PASSES_ONE : QT_BATCH_PASSES,
                              {o.batch, std::to_string(rows.size())})
                            .c_str());
    if (o.resume) {
        // plan_of counts the rows the audit already shows done against those left; its earlier
        // lines are then printed one per line.
        const batch_plan plan = plan_of(rows, earlier.codes);
        std::printf("%s\n",
                    qtext(QT_RESUME_PLAN, {std::to_string(plan.done), std::to_string(rows.size()),
                                           std::to_string(plan.left)})
                        .c_str());
        for (const std::string& line : plan.earlier)
            std::printf("%s\n", line.c_str());
    }
    return 0;
}

int cards_issue_job(const listed_port& port, const cards_options& o) {
    std::vector<batch_row> rows;
    const std::string path = audit_path_of(o);
    audit_file audit;
    audit_read earlier;
    if (!load_batch(o.batch, &rows) ||
        !load_audit(o, path, rows, record_file::use::append, &audit, &earlier))
        return 2;
    // Quiet: the batch says everything in its own words. The reader settles
    // around the open: the technician is told what the wait is.
    progress(o, qtext(QT_OPENING_READER, {port.name}));
    device_link reader(companion_profile(k_tandor_profile, true));
    const serial_open_outcome opened = link_open_device(reader, port.device.c_str());
    if (opened.result != SERIAL_OPENED) {
        refuse(port.name + ": " + port_open_words(opened.result, lang_get()));
        return 1;
    }
    progress(o, qtext(rows.size() == 1 ? QT_BATCH_START_ONE : QT_BATCH_START,
                      {port.name, std::to_string(rows.size()), o.batch}));
    issue_job job;
    job.rows = rows;
    job.earlier = earlier.codes;
    if (!path.empty()) {
        // Both lambdas capture the local audit_file by reference, so they are only valid until
        // this function returns, which covers the whole of issue_cards.
        job.audit = [&audit](const std::string& line, std::string* why) {
            return audit.append(line, why);
        };
        job.audit_path = path;
        job.audit_gone = [&audit] { return !audit.still_there(); };
    }
    job.out = &std::cout;
    job.json = o.json;
    job.link = &reader;
    job.reissue = o.reissue;
    // whole_seconds caps wait_seconds at SECONDS_MOST so the product stays within int; when --wait
    // is not given it stays 0, meaning never give up.
    job.give_up_ms = o.wait_seconds * 1000;
    // Ctrl+C is watched only for the span of issue_cards; the link is closed whatever status comes
    // back, and that status is returned.
    sys_watch_stop();
    job.stop_asked = sys_stop_asked;
    const int status = issue_cards(job);
    sys_unwatch_stop();
    (void)link_close(reader);
    return status;
}
