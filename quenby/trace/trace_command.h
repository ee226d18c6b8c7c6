#pragma once
// `quenby log [FILE] [--seconds N]`: the programs' trace recorded; `quenby
// decode [FILE] [--layout tandor|classic]`: a trace in words.

namespace CLI {
class App;
}

// Each command on `app` (command_line.h); its callback leaves the exit
// status in *status.
void log_command(CLI::App& app, int* status);
void decode_command(CLI::App& app, int* status);
