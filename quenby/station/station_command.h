#pragma once
// `quenby station read | write | diff PORT FILE`, `quenby station check
// FILE`: station profiles (station_jobs.h).

namespace CLI {
class App;
}

// The command on `app` (command_line.h); its callback leaves the exit status
// in *status (station_jobs.h), 2 when PORT names no port.
void station_command(CLI::App& app, int* status);
