// quenby: the technicians' companion to the three programs, on the command
// line. Its shell: the language, the command line and its one table of
// commands; each command group lives in a folder of its own.
#include "cards_command.h"
#include "command_line.h"
#include "companion_language.h"
#include "language.h"
#include "ports_command.h"
#include "settings.h"
#include "station_command.h"
#include "terminal.h"
#include "trace_command.h"

// The commands, in the order the help lists them.
const command_setup k_commands[] = {ports_command, log_command, decode_command, station_command,
                                    cards_command};

int main(int argc, char** argv) {
    // The language first: the help and the errors of the line are in it.
    const early_words early = read_early(argc, argv);
    std::vector<int> stored;
    for (const char* key : settings_keys_of_command(early.command))
        stored.push_back(settings_stored_language(key));
    lang_set(companion_language({early.lang, agreed_language(stored), terminal_locale()}));
    const utf8_terminal terminal;
    CLI::App app;
    std::string lang; // read early, above
    int status = 0;
    define_command_line(app, &lang, {std::begin(k_commands), std::end(k_commands)}, &status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with their own status 0.
        return e.get_exit_code() == 0 ? app.exit(e) : usage_error(app, e);
    }
    return status;
}
