#include "card_issue.h"

#include "block_write_checked.h"
#include "card_layout.h"
#include "card_writer_texts.h"
#include "clock_text.h"
#include "companion_texts.h"
#include "console_teller.h"
#include "profile_tandor.h"
#include "reader.h"
#include "reader_presence.h"
#include "system.h"
#include "texts_tandor.h"

#include <map>
#include <nlohmann/json.hpp>

namespace {
struct run {
    explicit run(const issue_job& j) : job(j), link(*j.link) {}
    const issue_job& job;
    device_link& link;
    card_reader reader{};
    audit_codes codes;                              // what the audit says of each code
    std::map<std::string, std::string> code_of_uid; // the cards that hold or may hold a code
    bool away_said = false;
    bool audit_lost = false; // the audit was deleted or moved away while the batch ran
    std::string stopping = qtext(QT_STOPPING_AFTER_CARD); // said at once when a write is stopped

    // A line for the technician; with --json, one JSON object a line.
    void say(const std::string& line) const { say_line(*job.out, job.json, line); }
    bool stop_asked() const { return job.stop_asked && job.stop_asked(); }
};

// The reader did not answer as it should: said once until it does again. A
// frame that did not go out means the adapter is gone: its port is closed,
// and tried again until it is back (reader_presence.h).
void reader_trouble(run& r, exchange e) {
    if (!r.away_said)
        r.say(qtext(QT_READER_SILENT));
    r.away_said = true;
    reader_check_gone(r.link, e);
}

// The reader answered: said when it had not.
void reader_answers(run& r) {
    if (r.away_said)
        r.say(qtext(QT_READER_BACK));
    r.away_said = false;
}

// How a wait ended.
enum class waited { there, given_up, stopped };

// Polls until the reader reports a card (card_wanted; its UID then in the
// reader), or no card or another card than `gone` (a card swapped between
// two polls was laid after the prompt too). `not_yet` is said once when the
// first answer is not that. Given up when it waited longer than the job
// allows (and said so), stopped when a stop was asked.
waited wait_for(run& r, bool card_wanted, const std::string& not_yet = "",
                const std::string& gone = "") {
    const std::int64_t start = sys_now_ms();
    bool first = true;
    for (;;) {
        int pause = LINK_RETRY_EVERY_MS;
        if (reader_ready(r.link)) {
            pause = READER_POLL_MS;
            int status = READER_STATUS_UNREADABLE;
            const exchange e = card_detect(r.link, &r.reader, &status);
            if (e == exchange::done &&
                (status == READER_CARD_PRESENT || status == READER_NO_CARD)) {
                reader_answers(r);
                const bool card = status == READER_CARD_PRESENT;
                if (card_wanted ? card : !card || (!gone.empty() && r.reader.uid != gone))
                    return waited::there;
                if (first && !not_yet.empty())
                    r.say(not_yet);
                first = false;
            } else {
                reader_trouble(r, e);
            }
        }
        if (r.stop_asked())
            return waited::stopped;
        if (r.job.give_up_ms > 0 && sys_now_ms() - start >= r.job.give_up_ms) {
            r.say(qtext(QT_WAIT_GIVEN_UP, {std::to_string(r.job.give_up_ms / 1000)}));
            return waited::given_up;
        }
        sys_sleep_ms(pause);
    }
}

std::string now_text() {
    return clock_stamp(sys_local_time());
}

// The audit line of what is known of the card on the reader and the row; the
// run's own record follows it. False with *why when the line is not on disk.
bool record(run& r, const batch_row& row, audit_outcome outcome, std::string* why,
            const std::string& replaced = "") {
    const std::string uid = r.reader.uid;
    r.codes[row.code] = {uid, outcome, 0, row.accesses, row.expiry, true};
    if (outcome == audit_outcome::not_written)
        r.code_of_uid.erase(uid);
    else
        r.code_of_uid[uid] = row.code;
    if (r.job.json)
        *r.job.out << nlohmann::json{{"card", uid},
                                     {"code", row.code},
                                     {"line", row.line},
                                     {"outcome", audit_outcome_text(outcome)}}
                          .dump()
                   << std::endl;
    if (!r.job.audit)
        return true;
    return r.job.audit(
        audit_line({now_text(), uid, row.code, row.accesses, row.expiry, outcome, replaced}), why);
}

// What the card laid holds, measured against the row's block.
enum class found {
    holds_row,   // the row's block already
    blank,       // nothing: written
    user,        // another User card: written only with --reissue
    refused,     // a Master or invalid card, or one of this batch: left as it is
    key_refused, // its key is not the factory key: no card these tools write
    unreadable,  // its block could not be read: lay it again
};

struct card_seen {
    found what = found::refused;
    std::string why;  // refused: the card writer's words
    std::string code; // user: the code it holds
    std::string held; // user: its accesses and expiry in words
};

card_seen look_at(run& r, const std::string& block) {
    card_seen seen;
    char held[READER_BLOCK_CHARS + 1];
    int status = READER_STATUS_UNREADABLE;
    const exchange e = block_read(r.link, &r.reader, CARD_ACCESS_BLOCK, held, &status);
    if (e != exchange::done || status != 0) {
        seen.what = e == exchange::done && status == READER_KEY_REFUSED ? found::key_refused
                                                                        : found::unreadable;
        return seen;
    }
    if (block == held) {
        seen.what = found::holds_row;
        return seen;
    }
    bool user = false, master = false;
    classify_block(held, &user, &master);
    user_form_texts texts;
    if (master || (user && !decode_user_block(held, &texts))) { // in the card writer's words
        seen.why =
            localized_in(k_tandor_profile, master ? int{TXT_MASTER_CARD} : int{TXT_INVALID_CARD});
        return seen;
    }
    seen.what = user ? found::user : found::blank;
    seen.code = user ? texts.card_code : "";
    seen.held = user ? user_card_words(held) : "";
    return seen;
}

enum class step { written, not_written, unknown, lifted, stop, stop_written };

// The write of the row onto the card on the reader: its first audit line
// before the frame goes, its outcome once the card is read back. A stop
// asked meanwhile waits for both.
step write_row(run& r, const batch_row& row, const std::string& block,
               const std::string& replaced) {
    const std::string uid = r.reader.uid;
    std::string why;
    if (!record(r, row, audit_outcome::writing, &why, replaced)) {
        r.say(qtext(QT_AUDIT_FAILED_NOT_WRITTEN, {why, uid}));
        return step::stop;
    }
    sys_stop_say(r.stopping.c_str());
    const checked_write w = block_write_checked(r.link, r.reader, CARD_ACCESS_BLOCK, block.c_str());
    const audit_outcome outcome = w.verdict == write_verdict::held ? audit_outcome::written
                                  : w.verdict == write_verdict::not_held
                                      ? audit_outcome::not_written
                                      : audit_outcome::may_be_written;
    const bool recorded = record(r, row, outcome, &why, replaced);
    sys_stop_say(nullptr);
    if (!recorded) {
        r.say(qtext(outcome == audit_outcome::written       ? QT_AUDIT_FAILED_HOLDS
                    : outcome == audit_outcome::not_written ? QT_AUDIT_FAILED_NOT_WRITTEN
                                                            : QT_AUDIT_FAILED_MAY_HOLD,
                    {why, uid, row.code}));
        return outcome == audit_outcome::written ? step::stop_written : step::stop;
    }
    if (w.said.what == result::device_error) // the reader did not answer as it should
        reader_trouble(r, exchange::done);
    if (outcome == audit_outcome::may_be_written)
        return w.lifted ? step::lifted : step::unknown;
    return outcome == audit_outcome::written ? step::written : step::not_written;
}

// A card that is not this row's to write: what it is, said; not written.
step left_as_it_is(run& r, const card_seen& seen) {
    const std::string uid = r.reader.uid;
    switch (seen.what) {
    case found::unreadable:
        r.say(qtext(QT_BLOCK_UNREADABLE, {uid}));
        break;
    case found::key_refused:
        r.say(qtext(QT_KEY_REFUSED, {uid}));
        break;
    case found::user:
        r.say(qtext(QT_HOLDS_USER_CODE, {uid, seen.code, seen.held}));
        break;
    default:
        r.say(seen.why.empty() ? qtext(QT_WRITTEN_ALREADY, {uid, r.code_of_uid[uid]})
                               : qtext(QT_CARD_REFUSED, {uid, seen.why}));
        break;
    }
    return step::not_written;
}

// The card laid for the row, judged, and written when it may be. *expected
// is the card that may hold the code (cleared once it is seen without it);
// *seen what the card was found to be.
step take_card(run& r, const batch_row& row, const std::string& block, std::string* expected,
               card_seen* seen) {
    const std::string uid = r.reader.uid;
    std::string why;
    if (!expected->empty() && uid != *expected) {
        r.say(qtext(QT_NOT_THAT_CARD, {uid, *expected, row.code}));
        return step::not_written;
    }
    if (expected->empty() && r.code_of_uid.count(uid))
        return left_as_it_is(r, *seen); // one of this batch: refused, no word of the reason
    *seen = look_at(r, block);
    if (seen->what == found::holds_row) {
        if (record(r, row, audit_outcome::written, &why))
            return step::written;
        r.say(qtext(QT_AUDIT_FAILED_HOLDS, {why, uid, row.code}));
        return step::stop_written;
    }
    if (seen->what == found::unreadable || seen->what == found::key_refused)
        return left_as_it_is(r, *seen);
    if (!expected->empty()) { // seen again: it does not hold the code
        r.say(qtext(QT_DOES_NOT_HOLD, {uid, row.code}));
        if (!record(r, row, audit_outcome::not_written, &why)) {
            r.say(qtext(QT_AUDIT_FAILED, {why}));
            return step::stop;
        }
        expected->clear();
    }
    const bool writable =
        seen->what == found::blank || (seen->what == found::user && r.job.reissue);
    if (!writable)
        return left_as_it_is(r, *seen);
    if (r.stop_asked()) // asked between the card laid and its write: nothing is sent
        return step::stop;
    if (seen->what == found::user)
        r.say(qtext(QT_REISSUING, {uid, seen->code, seen->held}));
    return write_row(r, row, block, seen->code);
}

// The audit deleted or moved away: no card more is asked for.
bool audit_lost(run& r) {
    r.audit_lost = r.audit_lost || (r.job.audit_gone && r.job.audit_gone());
    return r.audit_lost;
}

// How a row ended.
enum class row_end { written, stopped, stopped_written };

// One row: cards asked for until one holds it.
row_end issue_row(run& r, const batch_row& row, const std::string& position) {
    if (audit_lost(r))
        return row_end::stopped;
    const std::string block = row_block(row);
    const auto state = r.codes.find(row.code);
    std::string expected = // the card that may hold the code, until it is seen
        state != r.codes.end() && audit_pending(state->second.outcome) ? state->second.uid : "";
    // A batch that writes over User cards asks for either kind.
    r.say(!expected.empty() ? qtext(QT_LAY_AGAIN, {position, expected, row.code})
          : r.job.reissue   ? qtext(QT_LAY_CARD, {position, row.code})
                            : qtext(QT_LAY_BLANK_CARD, {position, row.code}));
    for (;;) {
        if (audit_lost(r))
            return row_end::stopped;
        if (wait_for(r, true) != waited::there)
            return row_end::stopped;
        const std::string uid = r.reader.uid;
        card_seen seen;
        const step done = take_card(r, row, block, &expected, &seen);
        if (done == step::stop || done == step::stop_written)
            return done == step::stop ? row_end::stopped : row_end::stopped_written;
        if (done == step::written) {
            r.say(qtext(QT_ROW_WRITTEN, {position, uid, row.code}));
            return row_end::written;
        }
        if (done == step::unknown || done == step::lifted) {
            expected = uid;
            r.say(qtext(done == step::lifted ? QT_LIFTED_BEFORE_CHECK : QT_MAY_BE_WRITTEN, {uid}));
        } else if (seen.what == found::blank && expected.empty()) {
            r.say(qtext(QT_NOT_WRITTEN, {uid}));
        }
        if (expected.empty() && seen.what != found::unreadable)
            r.say(qtext(r.job.reissue ? QT_LIFT_AND_LAY : QT_LIFT_AND_LAY_BLANK));
        if (wait_for(r, false, "", uid) != waited::there)
            return row_end::stopped;
    }
}
} // namespace

std::string user_card_words(const char* block) {
    user_form_texts t{};
    (void)decode_user_block(block, &t);
    const std::string accesses =
        t.accesses[0] ? qtext(QT_ACCESSES_COUNT, {t.accesses}) : qtext(QT_NO_ACCESS_LIMIT);
    return accesses + ", " + (t.expiry[0] ? qtext(QT_EXPIRES, {t.expiry}) : qtext(QT_NO_EXPIRY));
}

int issue_cards(const issue_job& job) {
    run r(job);
    r.codes = job.earlier;
    for (const auto& [code, s] : r.codes)
        if (s.outcome != audit_outcome::not_written)
            r.code_of_uid[s.uid] = code;
    if (!job.audit)
        r.say(qtext(QT_NO_AUDIT));
    const batch_plan plan = plan_of(job.rows, job.earlier);
    for (const std::string& line : plan.earlier)
        r.say(line);
    const std::size_t total = job.rows.size();
    std::size_t written = plan.done;
    if (written > 0)
        r.say(qtext(QT_DONE_ALREADY_COUNT, {std::to_string(written), std::to_string(total)}));
    bool go_on = wait_for(r, false, qtext(QT_CARD_LIES)) == waited::there;
    for (const std::size_t i : plan.order) {
        if (!go_on)
            break;
        const batch_row& row = job.rows[i];
        const std::string position =
            qtext(QT_POSITION, {std::to_string(i + 1), std::to_string(total)});
        const row_end end = issue_row(r, row, position);
        go_on = end == row_end::written;
        written += end == row_end::stopped ? 0 : 1;
        if (go_on && written < total)
            go_on = wait_for(r, false, qtext(QT_LIFT_CARD), r.reader.uid) == waited::there;
    }
    if (r.audit_lost)
        r.say(qtext(QT_AUDIT_GONE, {job.audit_path}));
    const bool all = written == total;
    if (all && go_on)
        wait_for(r, false, qtext(QT_LIFT_LAST_CARD));
    r.say(qtext(all ? QT_BATCH_DONE : QT_BATCH_STOPPED,
                {std::to_string(written), std::to_string(total)}));
    return all ? 0 : 1;
}
