// Test programs that take shots link the desktop part in rather than loading the module.
#include "platform/desktop/desktop_part.h"

namespace {

const bool kLinked = (platform::useDesktopPart(&platform::linkedDesktopPart()), true);

}  // namespace
