/*
 * Builds the program's command line on CLI11. The help's frame words are translated, --lang is
 * accepted anywhere on the line, each command setup adds its own subcommands, and finish_help then
 * walks the whole tree. The validators accept with an empty string and refuse with a translated
 * message. On a parse failure, usage_error rewrites CLI11's English error into the companion's
 * words by matching the shape of its text, falls back to the text unchanged, and returns status 2.
 */
#include "command_line.h"

#include "companion_language.h"
#include "companion_texts.h"
#include "program_info.h"
#include "text_fields.h"

#include <algorithm>
#include <cstdio>

CLI::Validator whole_seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Held in milliseconds as an int: at most SECONDS_MOST.
            const bool digits = !text.empty() && text.size() <= 9 &&
                                text.find_first_not_of("0123456789") == std::string::npos;
            const long long n = digits ? std::stoll(text) : 0;
            return n >= 1 && n <= SECONDS_MOST ? "" : qtext(QT_WHOLE_SECONDS, {quoted_part(text)});
        },
        "");
}

// taken alone decides acceptance; a refusal quotes the text exactly as typed.
CLI::Validator one_of(std::function<bool(const std::string&)> taken, companion_text refusal) {
    return CLI::Validator(
        [taken, refusal](std::string& text) { return taken(text) ? "" : qtext(refusal, {text}); },
        "");
}

namespace {
// The words of the help's frame in the companion's language, for the
// commands made after it (they take their parent's).
void frame_help(CLI::App& app) {
    // Both "SUBCOMMAND" and "SUBCOMMANDS" map to the same translated word.
    auto format = std::make_shared<CLI::Formatter>();
    const struct {
        const char* key;
        companion_text text;
    } labels[] = {{"Usage", QT_LABEL_USAGE},
                  {"OPTIONS", QT_LABEL_OPTIONS_WORD},
                  {"SUBCOMMAND", QT_LABEL_COMMAND_WORD},
                  {"SUBCOMMANDS", QT_LABEL_COMMAND_WORD},
                  {"Positionals", QT_LABEL_POSITIONALS},
                  {"REQUIRED", QT_LABEL_REQUIRED},
                  {"Needs", QT_LABEL_NEEDS},
                  {"Excludes", QT_LABEL_EXCLUDES}};
    for (const auto& l : labels)
        format->label(l.key, qtext(l.text));
    app.formatter(format);
    app.group(qtext(QT_LABEL_COMMANDS));
    app.option_defaults()->group(qtext(QT_LABEL_OPTIONS));
    app.set_help_flag("-h,--help", qtext(QT_HELP_HELP));
}

// Each command's help flag in the group of its options (a command makes its
// own before it takes its parent's group), and positional arguments shown by
// their names alone ("PORT", not "PORT TEXT").
void finish_help(CLI::App& app) {
    if (CLI::Option* help = app.get_help_ptr())
        help->group(qtext(QT_LABEL_OPTIONS));
    for (CLI::Option* o : app.get_options([](CLI::Option* o) { return o->get_positional(); }))
        o->type_name("");
    // The filter accepts every subcommand, so the recursion reaches every level of the tree.
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        finish_help(*sub);
}

// The command the parser reached deepest.
const CLI::App* deepest(const CLI::App& app) {
    // At each level it follows the first parsed subcommand and stops when none is parsed; for
    // "quenby cards" alone it stops at cards.
    const CLI::App* at = &app;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const CLI::App* sub : at->get_subcommands({}))
            if (sub->parsed()) {
                at = sub;
                deeper = true;
                break;
            }
    }
    return at;
}

// The parser's own words, in the companion's where it has them.
std::string error_words(const CLI::App& app, const CLI::ParseError& e) {
    const std::string text = e.what();
    const std::string is_required = " is required", requires = " requires ",
                      one_required = ": 1 required ", missing = " missing";
    // A missing subcommand is reported as the list of subcommands under the deepest command
    // reached, prefixed with that command's name unless it is the top-level app.
    if (dynamic_cast<const CLI::RequiredError*>(&e) &&
        text.find("subcommand") != std::string::npos) {
        const CLI::App* at = deepest(app);
        std::string jobs;
        for (const CLI::App* sub : at->get_subcommands({}))
            jobs += (jobs.empty() ? "" : ", ") + sub->get_name();
        const std::string wanted = qtext(QT_COMMAND_WANTED, {jobs});
        return at == &app ? wanted : at->get_name() + ": " + wanted;
    }
    // The start of the suffix, clamped at 0: "PORT is required" gives required_at 4 and the name
    // "PORT"; text that is only the suffix, or shorter, fails the > 0 test.
    const std::size_t required_at = text.size() - std::min(text.size(), is_required.size());
    if (dynamic_cast<const CLI::RequiredError*>(&e) && required_at > 0 &&
        text.compare(required_at, is_required.size(), is_required) == 0)
        return qtext(QT_REQUIRED, {text.substr(0, required_at)});
    // For extras, what follows the last ": " is taken as the unexpected arguments.
    const std::size_t colon = text.rfind(": ");
    if (dynamic_cast<const CLI::ExtrasError*>(&e) && colon != std::string::npos)
        return qtext(QT_NOT_EXPECTED, {text.substr(colon + 2)});
    // Text shaped "NAME: 1 required TYPE missing" is split into NAME and TYPE; the size test keeps
    // the computed TYPE length from going negative.
    const std::size_t one_at = text.find(one_required);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && one_at != std::string::npos &&
        text.size() > one_at + one_required.size() + missing.size())
        return qtext(QT_VALUE_WANTED,
                     {text.substr(0, one_at),
                      text.substr(one_at + one_required.size(),
                                  text.size() - missing.size() - one_at - one_required.size())});
    // The text before " requires " and the text after it are passed as the two names.
    const std::size_t requires_at = text.find(requires);
    if (dynamic_cast<const CLI::RequiresError*>(&e) && requires_at != std::string::npos)
        return qtext(QT_NEEDS,
                     {text.substr(0, requires_at), text.substr(requires_at + requires.size())});
    const std::string excludes = " excludes ";
    const std::size_t excludes_at = text.find(excludes);
    if (dynamic_cast<const CLI::ExcludesError*>(&e) && excludes_at != std::string::npos)
        return qtext(QT_EXCLUDES,
                     {text.substr(0, excludes_at), text.substr(excludes_at + excludes.size())});
    // Any other error passes through in CLI11's own words.
    return text;
}
} // namespace

void define_command_line(CLI::App& app, std::string* lang,
                         const std::vector<command_setup>& commands, int* status) {
    app.description(qtext(QT_HELP_ABOUT));
    app.name("quenby");
    frame_help(app);
    app.set_version_flag("--version", std::string("quenby ") + QUENBY_VERSION_TEXT,
                         qtext(QT_HELP_VERSION));
    // Anywhere on the line: "quenby station read ... --lang fr" too.
    app.fallthrough();
    app.add_option("--lang", *lang, qtext(QT_HELP_LANG))
        ->check(one_of([](const std::string& s) { return language_of_code(s) >= 0; },
                       QT_NOT_A_LANGUAGE))
        ->type_name("it|en|es|fr");
    // A bare "quenby" is refused; exactly one command must be named.
    app.require_subcommand(1);
    for (const command_setup setup : commands)
        setup(app, status);
    // Runs after every setup so that each subcommand already exists when the tree is walked.
    finish_help(app);
    app.footer(qtext(QT_HELP_FOOTER));
}

// Always 2, the same status the jobs use for refused input.
int usage_error(const CLI::App& app, const CLI::ParseError& e) {
    std::fprintf(stderr, "quenby: %s\n%s\n", error_words(app, e).c_str(),
                 qtext(QT_HELP_HINT).c_str());
    return 2;
}
