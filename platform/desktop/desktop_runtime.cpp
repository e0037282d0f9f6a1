// The window runtime's main loop.
#include "platform/desktop/desktop_runtime.h"

#include <cstdio>

namespace platform {

int runDesktop(const Options& options) {
    (void)options;
    std::fprintf(stderr, "no display: try tidyhome --headless --script FILE --trace FILE\n");
    return 1;
}

}  // namespace platform
