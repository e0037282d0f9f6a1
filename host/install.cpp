// Owning the simulated host and the bridge calls that reach it.
#include "host/install.h"

#include <memory>

#include "host/desktop_host_calls.h"
#include "host/overlay.h"
#include "platform/headless/host_control.h"

namespace simhost {

namespace {

// The runtime's host-control slot owns the host; this only points at it.
SimulatedHost* current = nullptr;
std::unique_ptr<DesktopHostCalls> calls;
std::unique_ptr<Overlay> overlay;

}  // namespace

SimulatedHost& install(const HostConfig& config) {
    uninstall();
    auto host = std::make_unique<SimulatedHost>(config);
    current = host.get();
    calls = std::make_unique<DesktopHostCalls>(*current);
    setHostCalls(calls.get());
    overlay = std::make_unique<Overlay>(*current);
    platform::setHostOverlay(overlay.get());
    platform::setHostControl(std::move(host));
    return *current;
}

SimulatedHost* installed() {
    return current;
}

void uninstall() {
    if (hostCalls() == calls.get()) setHostCalls(nullptr);
    calls.reset();
    if (platform::hostOverlay() == overlay.get()) platform::setHostOverlay(nullptr);
    overlay.reset();
    if (current) platform::setHostControl(nullptr);
    current = nullptr;
}

}  // namespace simhost
