/*
 * Builds the `station` command on a CLI11 app: read, write and diff each take PORT and FILE, write
 * adds --record, diff adds --json, and check takes FILE alone. Every subcommand binds into one
 * shared station_options, which each callback keeps alive through its captured shared_ptr, because
 * CLI11 runs the callbacks after parsing, once station_command has returned. Each callback stores
 * its job's exit status in *status. The jobs on a port first look the port up, and 2 is stored
 * when no port is found.
 */
#include "station_command.h"

#include "command_line.h"
#include "companion_texts.h"
#include "port_list.h"
#include "station_jobs.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace {
struct station_options {
    std::string port, file, record;
    bool json = false;
};

// A job on the station of the port named; 2 when it names none.
template <typename Job> int on_port(const station_options& o, Job job) {
    listed_port port;
    // The job runs only when port_named finds the port, and the job's own return value becomes the
    // status.
    return port_named("station", o.port, &port) ? job(port) : 2;
}

// Both positionals are required, so CLI11 refuses the subcommand before its callback can run when
// either is missing. The subcommand is returned so each caller can add its own options and
// callback.
CLI::App* job_on_port(CLI::App* station, const char* name, companion_text about,
                      station_options& o) {
    CLI::App* sub = station->add_subcommand(name, qtext(about));
    sub->add_option("PORT", o.port, qtext(QT_HELP_STATION_PORT))->required();
    sub->add_option("FILE", o.file, qtext(QT_HELP_PROFILE))->required();
    return sub;
}
} // namespace

void station_command(CLI::App& app, int* status) {
    auto o = std::make_shared<station_options>();
    CLI::App* station = app.add_subcommand("station", qtext(QT_HELP_STATION));
    // Exactly one of read, write, diff or check must follow `station`.
    station->require_subcommand(1);
    job_on_port(station, "read", QT_HELP_STATION_READ, *o)->callback([o, status] {
        *status = on_port(*o, [&](const listed_port& p) { return station_read_job(p, o->file); });
    });
    CLI::App* write = job_on_port(station, "write", QT_HELP_STATION_WRITE, *o);
    // Left empty when --record is not given, which station_write_job takes as no record.
    write->add_option("--record", o->record, qtext(QT_HELP_RECORD))->type_name("FILE");
    write->callback([o, status] {
        *status = on_port(
            *o, [&](const listed_port& p) { return station_write_job(p, o->file, o->record); });
    });
    CLI::App* diff = job_on_port(station, "diff", QT_HELP_STATION_DIFF, *o);
    diff->add_flag("--json", o->json, qtext(QT_HELP_DIFF_JSON));
    diff->callback([o, status] {
        *status = on_port(
            *o, [&](const listed_port& p) { return station_diff_job(p, o->file, o->json); });
    });
    CLI::App* check = station->add_subcommand("check", qtext(QT_HELP_STATION_CHECK));
    check->add_option("FILE", o->file, qtext(QT_HELP_PROFILE))->required();
    check->callback([o, status] { *status = station_check_job(o->file); });
}
