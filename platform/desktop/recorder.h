// Writes what the player does in the window as a script (docs/scripting.md) that the headless
// runtime replays frame for frame: each event at the time of the frame it is handed to.
#pragma once

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "platform/host_overlay.h"

namespace platform {

class Recorder {
public:
    Recorder(std::ostream& out, const eng::Engine& engine) : out_(out), engine_(engine) {}

    // A touch the game got, in view pixels of the current frame; written in canvas points.
    void touch(TouchPhase phase, eng::Vec2 viewPixel);
    void backKey();
    void background();
    void foreground();
    // What the person answered in the host's views, as a script's host command: "gate pass".
    void host(const std::string& command);
    // F9: the scene's nodes into the trace and a picture, after the coming frame.
    void mark();
    // The window closed: the replay ends there too.
    void quit();

    void header(const std::string& text) { out_ << text; }
    bool good() const { return bool(out_); }
    // The frame the next event is handed to: the one after those already run.
    uint64_t nextFrame() const { return engine_.frames() + 1; }

private:
    void line(const std::string& command) { line(command, nextFrame()); }
    void line(const std::string& command, uint64_t frame);

    std::ostream& out_;
    const eng::Engine& engine_;
};

}  // namespace platform
