// The desktop part as linked into a program or a test, for useDesktopPart.
#pragma once

#include "platform/desktop_part.h"

namespace platform {

const DesktopPart& linkedDesktopPart();

}  // namespace platform
