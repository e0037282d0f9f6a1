// The native start hook and the one application object it creates, as the host starts the game.
#pragma once

#include <memory>

#include "engine/application.h"

// Creates the application object (platform::setApplication). The game, or the demo until the
// game exists, defines it; the runtimes call it once the engine exists.
void tidyhome_start();

namespace platform {

// The application object tidyhome_start created, or null.
eng::Application* application();
void setApplication(std::unique_ptr<eng::Application> app);
// Destroys it; the runtimes do this before their engine goes.
void clearApplication();

}  // namespace platform
