// A small demo application in place of the game, for the runtimes' own checks: one scene of the
// engine's node types.
#pragma once

#include "engine/application.h"

namespace platform {

class DemoApplication : public eng::Application {
public:
    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
};

}  // namespace platform
