/*
 * Registers the log and decode subcommands on a CLI11 app and runs them once parsing is done. Each
 * subcommand keeps its parsed options in a struct held by a shared_ptr, and its callback captures
 * that pointer. Each callback writes its exit status through the caller's int pointer. decode
 * reads the named file, or standard input when no FILE is given, and passes every line through one
 * trace_decoder onto standard output. A folder, or a file that cannot be opened, gives status 2.
 */
#include "trace_command.h"

#include "command_line.h"
#include "companion_texts.h"
#include "debug_log.h"
#include "record_file.h"
#include "trace_decode.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace {
struct log_options {
    std::string file;
    int seconds = 0;
};

struct decode_options {
    std::string file, layout;
};

int run_decode(const decode_options& o) {
    std::ifstream file;
    // An empty FILE means standard input, so neither check applies to it.
    if (!o.file.empty()) {
        const bool folder = is_folder(o.file);
        if (!folder)
            file.open(o.file);
        if (folder || !file) {
            std::fprintf(stderr, "quenby decode: %s\n",
                         qtext(folder ? QT_IS_FOLDER : QT_CANNOT_READ, {o.file}).c_str());
            return 2;
        }
    }
    // Written out in large pieces, not through the C library's line by line:
    // a console that takes each character alone makes a long trace take
    // minutes.
    std::ios::sync_with_stdio(false);
    std::istream& in = o.file.empty() ? std::cin : file;
    const card_layout layout = o.layout == "classic" ? card_layout::classic : card_layout::tandor;
    // Without --layout the decoder gets nullptr and picks a layout per line from the program that
    // wrote it; the local layout above is used only when one was given.
    trace_decoder decoder(o.layout.empty() ? nullptr : &layout);
    decode_lines(in, std::cout, decoder);
    std::cout.flush();
    return 0;
}
} // namespace

void log_command(CLI::App& app, int* status) {
    // The options must outlive this function, because CLI11 fills them and runs the callback
    // later, after parsing.
    auto o = std::make_shared<log_options>();
    CLI::App* log = app.add_subcommand("log", qtext(QT_HELP_LOG));
    log->add_option("FILE", o->file, qtext(QT_HELP_LOG_FILE));
    log->add_option("--seconds", o->seconds, qtext(QT_HELP_SECONDS))
        ->check(whole_seconds())
        ->type_name("SECONDS");
    log->callback([o, status] {
        if (is_folder(o->file)) {
            std::fprintf(stderr, "quenby log: %s\n", qtext(QT_IS_FOLDER, {o->file}).c_str());
            *status = 2;
            return;
        }
        *status = record_debug_output(o->file, o->seconds);
    });
}

void decode_command(CLI::App& app, int* status) {
    auto o = std::make_shared<decode_options>();
    CLI::App* decode = app.add_subcommand("decode", qtext(QT_HELP_DECODE));
    decode->add_option("FILE", o->file, qtext(QT_HELP_DECODE_FILE));
    decode->add_option("--layout", o->layout, qtext(QT_HELP_LAYOUT))
        ->check(one_of([](const std::string& s) { return s == "tandor" || s == "classic"; },
                       QT_NOT_A_LAYOUT))
        ->type_name("tandor|classic");
    decode->callback([o, status] { *status = run_decode(*o); });
}
