// Filling and emptying the slots the simulated host is reached through, together.
#include "host/install.h"

#include <cassert>

#include "bridge/host_calls.h"
#include "platform/headless/host_control.h"
#include "platform/host_overlay.h"

namespace simhost {

namespace {
Installation* current = nullptr;
}  // namespace

// host_ is the first member, so it exists before calls_ and overlay_ take references to it.
Installation::Installation(const HostConfig& config) : host_(config), calls_(host_), overlay_(host_) {
    assert(!current && "one simulated host at a time");
    current = this;
    setHostCalls(&calls_);
    platform::setHostOverlay(&overlay_);
    platform::setHostControl(&host_);
}

// Empties the slots in the reverse order of filling. The members are destroyed after this body, so
// no slot is left pointing at a dead object.
Installation::~Installation() {
    platform::setHostControl(nullptr);
    platform::setHostOverlay(nullptr);
    setHostCalls(nullptr);
    current = nullptr;
}

SimulatedHost* installed() {
    return current ? &current->host() : nullptr;
}

}  // namespace simhost
