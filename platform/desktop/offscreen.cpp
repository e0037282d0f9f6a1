// Offscreen pictures of the running scene.
#include "platform/desktop/offscreen.h"

namespace platform {

bool renderShot(eng::Engine& engine, const std::string& pngFile, std::string& error) {
    (void)engine;
    error = "cannot write " + pngFile + ": pictures are not available yet";
    return false;
}

}  // namespace platform
