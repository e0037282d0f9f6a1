// The embedded game drawn into the host's current GL context through the GLES2 renderer, made at
// the first draw (when the host has a context current); a library built without it draws nothing.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace platform {

class GlDrawing {
public:
    GlDrawing();
    ~GlDrawing();
    GlDrawing(const GlDrawing&) = delete;
    GlDrawing& operator=(const GlDrawing&) = delete;

    // Whether this library has a renderer at all.
    static bool available();
    // A renderer that cannot be made (no context current) is named in the log once and not tried
    // again; a picture that cannot be read is named each time and the frame left as it is.
    void draw(eng::Engine& engine);
    // The renderer once made (null before the first draw, or without GLES2).
    eng::FrameRenderer* renderer();
    // The renderer's GL objects go (in the context current now); the next draw makes them again.
    void drop();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    bool failed_ = false;
};

}  // namespace platform
