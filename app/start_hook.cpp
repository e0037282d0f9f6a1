// The native start hook: the host calls it once the engine exists, before launching.
#include "platform/start_hook.h"

#include <memory>

#include "app/game_application.h"
#include "engine/engine.h"
#include "host/install.h"

void tidyhome_start() {
    eng::Engine::current().log("main", "tidyhome_start: creating the application");
    // A desktop or headless program has no host application behind it: it gets the stand-in.
    if (const platform::Options* options = platform::programOptions())
        simhost::install(simhost::configFrom(*options));
    platform::setApplication(std::make_unique<GameApplication>());
}
