// Puts the simulated host in place for the desktop and headless programs: the bridge's calls
// and the script's "host" commands both reach it.
#pragma once

#include "host/simulated_host.h"

namespace simhost {

// Replaces any simulated host installed before; needs the engine to exist.
SimulatedHost& install(const HostConfig& config);
// The installed host, or null.
SimulatedHost* installed();
// Takes the host away from the bridge and the script commands again.
void uninstall();

}  // namespace simhost
