// The native start hook: the host calls it once the engine exists, before launching.
#include "platform/start_hook.h"

#include <optional>

#include "app/game_application.h"
#include "engine/engine.h"

void tidyhome_start() {
    eng::Engine::current().log("main", "tidyhome_start: creating the application");
    // A desktop or headless program has no host application behind it: it gets the stand-in.
    std::optional<simhost::HostConfig> host;
    if (const platform::Options* options = platform::programOptions()) host = simhost::configFrom(*options);
    GameApplication::start(host ? &*host : nullptr);
}
