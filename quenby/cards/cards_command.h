#pragma once
// `quenby cards issue PORT FILE.csv`, `quenby cards check FILE.csv`: card
// batches (cards_job.h).

namespace CLI {
class App;
}

// The command on `app` (command_line.h); its callback leaves the exit status
// in *status (cards_job.h), 2 when PORT names no port.
void cards_command(CLI::App& app, int* status);
