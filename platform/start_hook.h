// The native start hook and the one application object it creates, as the host starts the game.
#pragma once

#include <memory>

#include "engine/application.h"
#include "platform/options.h"

// Creates the application object (platform::setApplication). The game defines it (and the demo
// program its own); the runtimes call it once the engine exists.
void tidyhome_start();

namespace platform {

// The application object tidyhome_start created, or null.
eng::Application* application();
void setApplication(std::unique_ptr<eng::Application> app);
// Destroys it; the runtimes do this before their engine goes.
void clearApplication();

// The command line the desktop or headless program was started with, for the game's stand-in
// host; null where no program parsed one (a mobile host, most tests).
const Options* programOptions();
void setProgramOptions(const Options& options);

}  // namespace platform
