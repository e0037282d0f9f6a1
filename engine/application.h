// The application object the runtimes drive: launch, background and foreground notifications.
#pragma once

namespace eng {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    virtual ~Application();
    // Set up the first scene; true when launching succeeded.
    virtual bool launchFinished() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
    // Asked before the drawing surface exists.
    virtual SurfaceAttributes surfaceAttributes() { return {}; }
};

}  // namespace eng
