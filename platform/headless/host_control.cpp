// Keeps the host that script commands are handed to.
#include "platform/headless/host_control.h"

namespace platform {

namespace {
HostControl*& slot() {
    static HostControl* host = nullptr;
    return host;
}
}  // namespace

HostControl& hostControl() {
    static HostControl none;
    return slot() ? *slot() : none;
}
void setHostControl(HostControl* host) {
    slot() = host;
}

}  // namespace platform
