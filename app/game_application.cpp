// Start-up of the game on the engine, and what it does when sent away and brought back.
#include "app/game_application.h"

#include "app/globals.h"
#include "engine/engine.h"
#include "engine/view.h"
#include "platform/start_hook.h"
#include "screens/scene_flow.h"

GameApplication::GameApplication(std::unique_ptr<simhost::Installation> host) : host_(std::move(host)) {}

GameApplication::~GameApplication() = default;

void GameApplication::start(const simhost::HostConfig* host) {
    auto app = std::make_unique<GameApplication>();
    // The old host leaves its slots before the new one fills them.
    platform::clearApplication();
    if (host) app->host_ = std::make_unique<simhost::Installation>(*host);
    platform::setApplication(std::move(app));
}

bool GameApplication::launchFinished() {
    eng::Engine& engine = eng::Engine::current();
    if (!engine.view()) engine.setView(engine.createView("My Game"));

    // Read before the design resolution: afterwards the engine answers the canvas size.
    ResolutionSize = engine.getWinSize();
    Device_Resosultion_Height = ResolutionSize.height;

    engine.view()->setDesignResolution(1024, 768, eng::ResolutionPolicy::ExactFit);
    engine.setDisplayStats(false);
    engine.setAnimationInterval(1.0f / 60);

    eng::Audio& audio = engine.audio();
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(1.0f);

    std::unique_ptr<eng::Scene> first = loadingScene();
    audio.playBackgroundMusic("background4.mp3", true);
    engine.runWithScene(std::move(first));
    return true;
}

void GameApplication::enteredBackground() {
    eng::Engine::current().stopAnimation();
}

void GameApplication::willEnterForeground() {
    eng::Engine::current().startAnimation();
}

eng::SurfaceAttributes GameApplication::surfaceAttributes() {
    eng::SurfaceAttributes a;
    a.red = a.green = a.blue = a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.multisamplingCount = 0;
    return a;
}
