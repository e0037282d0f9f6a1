// The application object: start-up, background and foreground, and the banner-fit check.
#pragma once

#include "engine/application.h"
#include "engine/node.h"

class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
    eng::SurfaceAttributes surfaceAttributes() override;

    // One banner-fit check on a level layer: restarts the music if it stopped and, while the
    // layer is unsqueezed, leaves the banner's height free at the top.
    static void GetBannerHeight(eng::Node* root);
};
