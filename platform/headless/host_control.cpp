// Keeps the simulated host that script commands are handed to.
#include "platform/headless/host_control.h"

namespace platform {

namespace {
std::unique_ptr<HostControl>& slot() {
    static std::unique_ptr<HostControl> host = std::make_unique<HostControl>();
    return host;
}
}  // namespace

HostControl& hostControl() {
    return *slot();
}
void setHostControl(std::unique_ptr<HostControl> host) {
    slot() = host ? std::move(host) : std::make_unique<HostControl>();
}

}  // namespace platform
