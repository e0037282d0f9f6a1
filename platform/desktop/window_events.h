// Turns SDL's window, mouse, finger and key events into what the engine and the application hear.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

#include "engine/engine.h"
#include "platform/desktop/recorder.h"
#include "platform/host_overlay.h"

namespace platform {

struct WindowHooks {
    std::function<void()> background;  // minimised or hidden
    std::function<void()> foreground;  // shown again
    std::function<void()> resized;     // the drawable size may have changed
    std::function<void()> quit;
    std::function<void()> toggleFullscreen;  // F11
    std::function<void()> shot;              // F12
};

class WindowEvents {
public:
    WindowEvents(eng::Engine& engine, WindowHooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

    // The window in screen points and its drawable in pixels; they differ on a HiDPI screen.
    void setSizes(int windowW, int windowH, int pixelW, int pixelH);
    void handle(const SDL_Event& e);
    bool inBackground() const { return background_; }
    // From now on, what the game is handed is also written to `recorder` (null: nothing is),
    // F9 marks a moment in it, and there is one touch at a time, mouse or finger, as a script has.
    void setRecorder(Recorder* recorder) { recorder_ = recorder; }

    // Touch ids handed to the engine.
    static constexpr int kMouse = 0;
    static constexpr int kFinger = 1;

private:
    eng::Vec2 fromWindow(float x, float y) const;
    eng::Vec2 fromFinger(float x, float y) const;
    void window(const SDL_WindowEvent& w);
    void toBackground();
    void toForeground();
    void cancelTouch();
    bool hostTakes(TouchPhase phase, eng::Vec2 pixel) const;
    void toGame(TouchPhase phase, int id, eng::Vec2 pixel);
    bool touching() const { return mouseDown_ || finger_.has_value(); }

    eng::Engine& engine_;
    WindowHooks hooks_;
    Recorder* recorder_ = nullptr;
    float kx_ = 1, ky_ = 1;  // window points to pixels
    float pixelW_ = 1024, pixelH_ = 768;
    bool background_ = false;
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;
    eng::Vec2 last_;
};

}  // namespace platform
