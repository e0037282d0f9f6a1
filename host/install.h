// Puts the simulated host in place for the desktop and headless programs and the tests: the
// bridge's host calls, the window's overlay and the script's "host" commands all reach it.
#pragma once

#include <memory>

#include "host/desktop_host_calls.h"
#include "host/overlay.h"
#include "host/simulated_host.h"

namespace simhost {

// The one owner of the simulated host and of the three slots it fills (platform::hostControl,
// hostCalls, platform::hostOverlay): all three are filled when it is made and emptied when it
// goes, so nothing ever sees some of them. One at a time; it needs the engine to exist and must
// go before the engine does (the application that owns it does).
class Installation {
public:
    explicit Installation(const HostConfig& config);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    SimulatedHost& host() { return host_; }

private:
    SimulatedHost host_;
    DesktopHostCalls calls_;
    Overlay overlay_;
};

// The host of the installation in place, or null.
SimulatedHost* installed();

}  // namespace simhost
