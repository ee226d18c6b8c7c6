/*
 * Outside Windows nothing is stored: every call reports no_registry.
 */
#include "use_port.h"

port_stored use_found_port(probe_found, int) {
    return port_stored::no_registry;
}
