// The desktop part's table, handed to the program by the module's entry point or linked in.
#include "platform/desktop/desktop_part.h"

#include "platform/desktop/desktop_runtime.h"
#include "platform/desktop/offscreen.h"

namespace platform {

const DesktopPart& linkedDesktopPart() {
    static const DesktopPart part{runDesktop, renderShot};
    return part;
}

}  // namespace platform

extern "C" __attribute__((visibility("default"))) const platform::DesktopPart* tidyhome_desktop_part() {
    return &platform::linkedDesktopPart();
}
