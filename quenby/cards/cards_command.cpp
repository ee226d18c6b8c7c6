/*
 * Registers `cards` on the parser with two subcommands, `issue` and `check`. Both bind their
 * arguments into one shared issue_options: only `issue` uses its port, and both hand on its
 * cards_options. Once parsing succeeds, the chosen subcommand's callback runs the job and writes
 * its exit status through the status pointer.
 */
#include "cards_command.h"

#include "cards_job.h"
#include "command_line.h"
#include "companion_texts.h"
#include "port_list.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {
struct issue_options {
    std::string port;
    cards_options cards;
};
} // namespace

void cards_command(CLI::App& app, int* status) {
    // Shared ownership keeps the options alive for the callbacks, which run after this function
    // has returned.
    auto o = std::make_shared<issue_options>();
    CLI::App* cards = app.add_subcommand("cards", qtext(QT_HELP_CARDS));
    cards->require_subcommand(1);
    CLI::App* issue = cards->add_subcommand("issue", qtext(QT_HELP_CARDS_ISSUE));
    issue->add_option("PORT", o->port, qtext(QT_HELP_READER_PORT))->required();
    issue->add_option("FILE", o->cards.batch, qtext(QT_HELP_BATCH))->required();
    CLI::Option* audit =
        issue->add_option("--audit", o->cards.audit, qtext(QT_HELP_AUDIT))->type_name("FILE");
    // --no-audit cannot be given with --audit, and --resume cannot be given with --no-audit,
    // because a resume reads the audit.
    CLI::Option* none =
        issue->add_flag("--no-audit", o->cards.no_audit, qtext(QT_HELP_NO_AUDIT))->excludes(audit);
    issue->add_flag("--resume", o->cards.resume, qtext(QT_HELP_RESUME))->excludes(none);
    issue->add_flag("--reissue", o->cards.reissue, qtext(QT_HELP_REISSUE));
    issue->add_flag("--json", o->cards.json, qtext(QT_HELP_BATCH_JSON));
    issue->add_option("--wait", o->cards.wait_seconds, qtext(QT_HELP_WAIT))
        ->check(whole_seconds())
        ->type_name("SECONDS");
    // The port name is looked up only when the callback runs; a name matching no port gives status
    // 2 and no job runs.
    issue->callback([o, status] {
        listed_port port;
        *status = port_named("cards", o->port, &port) ? cards_issue_job(port, o->cards) : 2;
    });
    CLI::App* check = cards->add_subcommand("check", qtext(QT_HELP_CARDS_CHECK));
    check->add_option("FILE", o->cards.batch, qtext(QT_HELP_BATCH))->required();
    CLI::Option* checked_audit =
        check->add_option("--audit", o->cards.audit, qtext(QT_HELP_CHECK_AUDIT))->type_name("FILE");
    CLI::Option* no_audit =
        check->add_flag("--no-audit", o->cards.no_audit, qtext(QT_HELP_NO_AUDIT))
            ->excludes(checked_audit);
    check->add_flag("--resume", o->cards.resume, qtext(QT_HELP_CHECK_RESUME))->excludes(no_audit);
    check->callback([o, status] { *status = cards_check_job(o->cards); });
}
