#pragma once
// The companion's command line: the frame every command shares (its help and
// the errors of a line that does not parse, in the companion's language,
// which is chosen before the line is parsed: companion_language.h), the
// validators of the values a technician types, and the commands put on it
// from one table (main.cpp), each group from its own folder.

#include "companion_texts.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

// One command group: puts its command on `app` with its options, each job
// with a callback that runs it and leaves its exit status in *status.
using command_setup = void (*)(CLI::App& app, int* status);

// The frame, --lang (into *lang), --version, then each command of `commands`
// in turn, in the companion's language.
void define_command_line(CLI::App& app, std::string* lang,
                         const std::vector<command_setup>& commands, int* status);

// A number of seconds as a technician gives one: a whole number from 1 to
// SECONDS_MOST, the most that milliseconds held in an int take.
enum { SECONDS_MOST = 2147483 };
CLI::Validator whole_seconds();

// One of a few words, said as the companion says it when it is none.
CLI::Validator one_of(std::function<bool(const std::string&)> taken, companion_text refusal);

// A command line that does not parse: its error in words on standard error,
// exit status 2. A command that names no job names the jobs it has.
int usage_error(const CLI::App& app, const CLI::ParseError& e);
