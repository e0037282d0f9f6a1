// Creating, launching, stepping and ending the game a host drives.
#include "platform/embed/embedded_game.h"

#include <exception>

#include "engine/application.h"
#include "platform/headless/scene_trace.h"
#include "platform/start_hook.h"

namespace platform {

namespace {

// The engine, the application slot and the bridge's host are process-wide: one game at a time.
EmbeddedGame* live = nullptr;

}  // namespace

class EmbeddedGame::Trace : public eng::TraceSink {
public:
    explicit Trace(std::function<void(double, std::string_view)> out) : out_(std::move(out)) {}
    void event(double time, std::string_view text) override { out_(time, text); }

private:
    std::function<void(double, std::string_view)> out_;
};

std::unique_ptr<EmbeddedGame> EmbeddedGame::create(EmbedConfig config, std::string& error) {
    if (live) {
        error = "a game already exists; destroy it first";
        return nullptr;
    }
    if (!(config.frame.width > 0 && config.frame.height > 0)) {
        error = "the frame must be at least 1 x 1 pixels";
        return nullptr;
    }
    std::unique_ptr<EmbeddedGame> game(new EmbeddedGame(std::move(config)));
    if (!game->launch(error)) return nullptr;
    return game;
}

EmbeddedGame::EmbeddedGame(EmbedConfig config) : config_(std::move(config)) {
    live = this;
    if (config_.trace) trace_ = std::make_unique<Trace>(config_.trace);
    eng::EngineDesc desc;
    desc.assetsDir = config_.assetsDir;
    desc.settingsPath = config_.settingsPath;
    desc.seed = config_.seed;
    desc.frameSize = config_.frame;
    desc.trace = trace_.get();
    desc.log = config_.log;
    desc.audio = config_.audio;
    desc.text = config_.text;
    engine_ = std::make_unique<eng::Engine>(std::move(desc));
    setHostCalls(config_.host);
}

EmbeddedGame::~EmbeddedGame() {
    // The application goes before the engine its scenes belong to; the host is told nothing more.
    clearApplication();
    gl_.drop();  // it reads the engine's assets
    engine_.reset();
    if (hostCalls() == config_.host) setHostCalls(nullptr);
    live = nullptr;
}

bool EmbeddedGame::launch(std::string& error) {
    try {
        tidyhome_start();
        eng::Application* app = application();
        if (!app) {
            error = "the start hook made no application";
            return false;
        }
        (void)app->surfaceAttributes();
        if (!app->launchFinished()) {
            error = "the application failed to launch";
            return false;
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool EmbeddedGame::step(double seconds) {
    if (ended()) return false;
    // A host clock that hiccups must not run time backwards.
    if (!(seconds >= 0)) seconds = 0;
    try {
        // A screen asked for starts once the renderer has read its pictures, a few a step: until
        // then the steps pass no game time and the last screen stays drawn.
        eng::FrameRenderer* r = config_.renderer ? config_.renderer : gl_.renderer();
        if (r && preload_.waiting(engine_->pendingScene(), *r)) return true;
        engine_->frame(seconds);
    } catch (const std::exception& e) {
        // A missing asset: nothing sensible can follow, and no exception may reach the host.
        engine_->log("tidyhome", std::string("the game stopped: ") + e.what());
        faulted_ = true;
    }
    return !ended();
}

void EmbeddedGame::draw() {
    if (!config_.renderer) {
        gl_.draw(*engine_);
        return;
    }
    eng::Scene* scene = engine_->runningScene();
    if (!scene || !engine_->isAnimating()) return;
    const eng::View frameView("frame", engine_->frameSize());
    config_.renderer->render(*scene, engine_->view() ? *engine_->view() : frameView);
}

void EmbeddedGame::dump() {
    traceScene(*engine_);
}

void EmbeddedGame::resize(eng::Size frame) {
    if (frame.width > 0 && frame.height > 0) engine_->setFrameSize(frame);
}

void EmbeddedGame::pause() {
    if (eng::Application* app = application()) app->enteredBackground();
}

void EmbeddedGame::resume() {
    if (eng::Application* app = application()) app->willEnterForeground();
}

}  // namespace platform
