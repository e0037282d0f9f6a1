// The application object: start-up, background and foreground, and the banner-fit check.
#pragma once

#include <memory>

#include "engine/application.h"
#include "engine/node.h"
#include "host/install.h"

class GameApplication : public eng::Application {
public:
    // `host`: the stand-in host a program or a test runs the game with, which goes with the
    // application; none on a mobile host.
    explicit GameApplication(std::unique_ptr<simhost::Installation> host = nullptr);
    ~GameApplication() override;

    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
    eng::SurfaceAttributes surfaceAttributes() override;

    // One banner-fit check on a level layer: restarts the music if it stopped and, while the
    // layer is unsqueezed, leaves the banner's height free at the top.
    static void GetBannerHeight(eng::Node* root);

    // The one place the game's process-wide slots are filled: a new application replaces the one
    // there (whose host goes with it), then the simulated host it owns is put in when a config is
    // given. platform::clearApplication empties them all again.
    static void start(const simhost::HostConfig* host);

private:
    std::unique_ptr<simhost::Installation> host_;
};
