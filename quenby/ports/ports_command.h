#pragma once
// `quenby ports [PORT...] [--probe [--use]] [--json]`: the serial ports of
// this machine, and with --probe what answers on each.

namespace CLI {
class App;
}

// The command on `app` (command_line.h); its callback leaves the exit status
// in *status: 0, 1 when a port named is not there or --use stored nothing,
// 2 when a name is no port.
void ports_command(CLI::App& app, int* status);
