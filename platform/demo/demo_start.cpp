// The start hook of the demo build: the demo application instead of the game.
#include "platform/demo/demo_app.h"
#include "platform/start_hook.h"

void tidyhome_start() {
    platform::setApplication(std::make_unique<platform::DemoApplication>());
}
