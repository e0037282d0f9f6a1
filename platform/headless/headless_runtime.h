// The headless runtime: the application on a virtual clock of exactly 1/60 s per frame, driven by
// a script and writing a trace, with no window and no sound device.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "platform/headless/host_control.h"
#include "platform/headless/script.h"
#include "platform/options.h"

namespace platform {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// A script's canvas point as the host would report the touch: view pixels of the engine's view.
eng::Vec2 canvasToViewPixels(eng::Vec2 canvas, const eng::Engine& engine);

class HeadlessRuntime {
public:
    // Trace lines go to `trace` (none: no trace); messages about a failed run to `errors`.
    HeadlessRuntime(const Options& options, std::ostream* trace, std::ostream& errors);
    ~HeadlessRuntime();
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

    // Replaces the start hook (tests bring their own application).
    void setStart(std::function<std::unique_ptr<eng::Application>()> start) { start_ = std::move(start); }
    // Replaces the host that "host" commands go to (default: platform::hostControl()).
    void setHost(HostControl* host) { host_ = host; }

    // Launches and plays the script; the process's exit code (0, or 1 when the run failed).
    int run(const std::vector<ScriptCommand>& script);

    eng::Engine& engine() { return *engine_; }
    // Frames run so far; the clock reads frame() / 60 seconds.
    uint64_t frame() const { return frame_; }

private:
    class TraceWriter;
    class StatsDrawer;
    void hand(const ScriptCommand& c);             // events, before the frame they belong to
    bool act(const ScriptCommand& c, bool& stop);  // dump, shot, quit, after it
    eng::Application* app();

    Options options_;
    std::ostream& errors_;
    std::unique_ptr<TraceWriter> writer_;
    eng::SilentAudio silent_;
    std::unique_ptr<eng::Engine> engine_;
    std::function<std::unique_ptr<eng::Application>()> start_;
    std::unique_ptr<eng::Application> ownApp_;
    HostControl* host_ = nullptr;
    uint64_t frame_ = 0;
    std::unique_ptr<StatsDrawer> stats_;
};

// The whole headless program: reads the script, opens the trace, runs; the exit code (2 for a
// script or a file that cannot be read).
int runHeadless(const Options& options);

}  // namespace platform
