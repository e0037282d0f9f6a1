// The game inside a host program: one engine on the host's clock, launched through the start hook
// as the headless and desktop runtimes launch it, fed the host's frames, touches and keys.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/host_calls.h"
#include "engine/engine.h"
#include "platform/embed/gl_drawing.h"
#include "platform/preload_gate.h"

namespace platform {

struct EmbedConfig {
    eng::Size frame{1024, 768};  // pixels
    std::string assetsDir = "assets";
    std::string settingsPath;  // empty: in memory only
    std::optional<uint32_t> seed;
    HostCalls* host = nullptr;  // none: every host call fails; not owned
    // Empty: the engine's default (standard error).
    std::function<void(const std::string& tag, const std::string& text)> log;
    // Empty: no trace.
    std::function<void(double seconds, std::string_view event)> trace;
    // Draws a frame on draw(); none: the library's own GLES2 renderer (GlDrawing). Not owned.
    eng::FrameRenderer* renderer = nullptr;
    // Makes the sound; none: silent. Not owned.
    eng::AudioBackend* audio = nullptr;
    // Measures labels with the font the renderer sets them in; none: an estimate. Not owned.
    eng::TextMeasurer* text = nullptr;
};

class EmbeddedGame {
public:
    // Null when a game already exists, the frame is empty or the launch fails; `error` says why.
    static std::unique_ptr<EmbeddedGame> create(EmbedConfig config, std::string& error);
    ~EmbeddedGame();
    EmbeddedGame(const EmbeddedGame&) = delete;
    EmbeddedGame& operator=(const EmbeddedGame&) = delete;

    // False once the game has ended (itself, or on a fault that the log names).
    bool step(double seconds);
    // Through the host's renderer, or into the host's current GL context (see GlDrawing).
    void draw();
    void resize(eng::Size frame);
    void pause();   // to the background
    void resume();  // back to the foreground
    void touchDown(eng::Vec2 view) { engine_->touchDown(0, view); }
    void touchMove(eng::Vec2 view) { engine_->touchMove(0, view); }
    void touchUp(eng::Vec2 view) { engine_->touchUp(0, view); }
    void touchCancel(eng::Vec2 view) { engine_->touchCancel(0, view); }
    void back() { engine_->keyReleased(eng::KeyCode::Back); }
    // Every node of the running scene into the trace (a script's dump).
    void dump();
    double time() const { return engine_->time(); }
    bool ended() const { return faulted_ || engine_->hasEnded(); }
    eng::Engine& engine() { return *engine_; }

private:
    class Trace;
    explicit EmbeddedGame(EmbedConfig config);
    bool launch(std::string& error);

    EmbedConfig config_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<eng::Engine> engine_;
    GlDrawing gl_;
    PreloadGate preload_{{.stepSeconds = 0.008, .maxWaits = 30}};
    bool faulted_ = false;
};

}  // namespace platform
