// Lets a screen start once the renderer has read the pictures its tree holds: a runtime asks
// before each frame and runs none while the answer is yes, so no game time passes and the last
// frame stays up. The window, the embedded game and the window bench wait through it.
#pragma once

#include "engine/engine.h"

namespace platform {

struct PreloadDesc {
    double stepSeconds = 1.0 / 60;  // the reading (or waiting for readers) one wait may do
    int maxWaits = 30;              // then the screen starts with what is read
};

class PreloadGate {
public:
    explicit PreloadGate(PreloadDesc desc = {}) : desc_(desc) {}

    // `next`: the scene about to start (the pending one, or the first); null: none to wait for.
    bool waiting(const eng::Scene* next, eng::FrameRenderer& renderer) {
        if (!next) {
            scene_ = nullptr;
            return false;
        }
        if (next != scene_) {
            scene_ = next;
            waits_ = 0;
            renderer.prefetch(*next);
        }
        if (renderer.prefetchStep(desc_.stepSeconds)) return false;
        return ++waits_ <= desc_.maxWaits;
    }

private:
    PreloadDesc desc_;
    const eng::Scene* scene_ = nullptr;
    int waits_ = 0;
};

}  // namespace platform
