// A script's dump: every node of the running scene as one trace line, depth first.
#pragma once

#include "engine/engine.h"

namespace platform {

void traceScene(eng::Engine& engine);

}  // namespace platform
