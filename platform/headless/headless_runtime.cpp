// The headless runtime's clock, script playback, dumps and the trace file.
#include "platform/headless/headless_runtime.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/assets.h"
#include "engine/settings.h"
#include "engine/view.h"
#include "platform/desktop_part.h"
#include "platform/frame_stats.h"
#include "platform/headless/scene_trace.h"
#include "platform/start_hook.h"


namespace platform {

using Kind = ScriptCommand::Kind;

// Scripts give points on a canvas whose y runs up, while touches arrive in view pixels with y
// down. In a 1920x1080 window, canvas (100, 700) becomes (187.5, 95.625).
eng::Vec2 canvasToViewPixels(eng::Vec2 canvas, const eng::Engine& engine) {
    if (const eng::View* v = engine.view(); v && v->hasDesignResolution()) return v->canvasToView(canvas);
    // Before the application has set its design resolution, the canvas it is going to set.
    eng::View canvasView("script", engine.frameSize());
    // This view lives for this call alone, so converting a point early leaves the engine's own
    // view as it was.
    canvasView.setDesignResolution(1024, 768, eng::ResolutionPolicy::ExactFit);
    return canvasView.canvasToView(canvas);
}

// Stamps every line with the runtime's frame count rather than a sum of float steps, so that a
// line of frame k always reads k/60.
class HeadlessRuntime::TraceWriter : public eng::TraceSink {
public:
    // Holds a reference to the runtime's counter, not a copy, so a line is stamped with the frame
    // at the moment it is written. The counter has to outlive the writer.
    TraceWriter(std::ostream& out, const uint64_t& frame) : out_(out), frame_(frame) {}
    void event(double, std::string_view text) override {
        char stamp[32];
        // Even the largest 64-bit count gives 18 digits before the point, so the stamp needs at
        // most 23 characters and a null. Nothing is cut, and n can serve as the length to write.
        const int n = std::snprintf(stamp, sizeof stamp, "%.3f ", static_cast<double>(frame_) / 60.0);
        out_.write(stamp, n);
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        out_.put('\n');
    }

private:
    std::ostream& out_;
    const uint64_t& frame_;
};

// For --stats: builds each frame's draw list as a renderer would, and keeps the figures.
class HeadlessRuntime::StatsDrawer : public eng::FrameRenderer {
public:
    // Leaves the frame's list in list_, where run() picks it up once engine_->frame() has
    // returned.
    void render(eng::Scene& scene, const eng::View& view) override { builder_.build(scene, view, list_); }
    eng::DrawListBuilder builder_;
    eng::DrawList list_;
    FrameStats stats_;
};

// The engine gets raw pointers to the writer, the silent audio and the stats drawer, all owned by
// this object. Without a trace stream writer_ stays null and so does desc.trace.
HeadlessRuntime::HeadlessRuntime(const Options& options, std::ostream* trace, std::ostream& errors)
    : options_(options), errors_(errors) {
    if (trace) writer_ = std::make_unique<TraceWriter>(*trace, frame_);
    eng::EngineDesc desc;
    desc.assetsDir = assetsDir(options_);
    desc.settingsPath = options_.settings.empty() ? eng::Settings::defaultPath() : options_.settings;
    desc.seed = options_.seed;
    desc.frameSize = {static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)};
    desc.audio = &silent_;
    desc.trace = writer_.get();
    engine_ = std::make_unique<eng::Engine>(std::move(desc));
    if (options_.stats) {
        stats_ = std::make_unique<StatsDrawer>();
        engine_->setRenderer(stats_.get());
    }
}

HeadlessRuntime::~HeadlessRuntime() {
    // The application goes before the engine its scenes belong to.
    ownApp_.reset();
    // Without a start function the application is not held by ownApp_, so the reset above did
    // nothing and it has to be dropped through clearApplication().
    if (!start_) clearApplication();
    // The engine is reset by hand because stats_ is declared after it: member order alone would
    // destroy the renderer while the engine still pointed to it.
    engine_.reset();
}

// Null until run() has called the start hook, and null afterwards if the hook made nothing. run()
// checks for that once, and hand() relies on the check.
eng::Application* HeadlessRuntime::app() {
    return start_ ? ownApp_.get() : application();
}

namespace {

// Splits a script into what happens before a frame and what looks at its result. A kind not listed
// here counts as an event and goes to hand(), so a new command of the second sort must be added
// here and in act().
bool isEvent(Kind k) {
    return k != Kind::Dump && k != Kind::Shot && k != Kind::Quit;
}

}  // namespace

void HeadlessRuntime::hand(const ScriptCommand& c) {
    eng::Engine& e = *engine_;
    // Converted for all kinds, though just the four touch kinds use the result. It is worked out
    // per command because the application may set its view between two of them.
    const eng::Vec2 view = canvasToViewPixels({c.x, c.y}, e);
    // Looked up for each command, so a host installed while the application launches is found. One
    // given to setHost() wins.
    HostControl& host = host_ ? *host_ : hostControl();
    switch (c.kind) {
        case Kind::Down:
            e.touchDown(0, view);
            break;
        case Kind::Move:
            e.touchMove(0, view);
            break;
        case Kind::Up:
            e.touchUp(0, view);
            break;
        case Kind::Cancel:
            e.touchCancel(0, view);
            break;
        case Kind::KeyBack:
            e.keyReleased(eng::KeyCode::Back);
            break;
        case Kind::Background:
            app()->enteredBackground();
            break;
        case Kind::Foreground:
            app()->willEnterForeground();
            break;
        case Kind::HostBannerHeight:
            host.setBannerHeight(c.number);
            break;
        case Kind::HostInterstitialReady:
            host.setInterstitialReady(c.flag);
            break;
        case Kind::HostIconAd:
            host.setIconAd(c.flag);
            break;
        case Kind::HostReward:
            // The script reader lets through just "loaded", "failed" and "earned", so the last
            // branch means "earned".
            host.reward(c.text == "loaded"   ? RewardEvent::Loaded
                        : c.text == "failed" ? RewardEvent::Failed
                                             : RewardEvent::Earned);
            break;
        case Kind::HostGate:
            host.answerGate(c.flag);
            break;
        case Kind::Dump:
        case Kind::Shot:
        case Kind::Quit:
            break;
    }
}

// Returning false makes run() give up with exit code 1; setting stop ends the run normally, with
// its closing trace line.
bool HeadlessRuntime::act(const ScriptCommand& c, bool& stop) {
    switch (c.kind) {
        case Kind::Dump:
            traceScene(*engine_);
            return true;
        case Kind::Shot: {
            std::string error;
            // Both desktopPart() and renderShot() are given the same error string, so one message
            // below serves for a missing desktop part and for a shot that failed.
            const DesktopPart* desktop = desktopPart(error);
            if (desktop && desktop->renderShot(*engine_, c.text, error)) return true;
            errors_ << "tidyhome: script:" << c.line << ": shot " << c.text << ": " << error << "\n";
            return false;
        }
        case Kind::Quit:
            stop = true;
            return true;
        default:
            return true;
    }
}

// Frame 0 is the launch, with no engine step. From frame 1 on, a round hands over the events that
// are due, steps the engine once, then does the dumps and shots. So "at 0 dump" acts in frame 0,
// but "at 0 down" waits for frame 1.
int HeadlessRuntime::run(const std::vector<ScriptCommand>& script) {
    // Whole frames only: the last frame at or before --until, or one second after the last command.
    uint64_t endFrame = script.empty() ? 60 : frameAt(script.back().time) + 60;
    // The 1e-6 saves a frame when the product lands a hair below a whole number. 0.25 s gives
    // frame 15, and so does 0.26 s (15.6).
    if (options_.until) endFrame = static_cast<uint64_t>(std::floor(*options_.until * 60.0 + 1e-6));

    // Two cursors walk the same list, one before the engine step and one after it, each passing
    // over the other's commands. They never go back, so the script must be in order of time, as
    // parseScript() ensures.
    size_t handed = 0, acted = 0;
    try {
        frame_ = 0;
        if (start_) {
            ownApp_ = start_();
        } else {
            tidyhome_start();
        }
        eng::Application* a = app();
        if (!a) {
            errors_ << "tidyhome: the start hook made no application\n";
            return 1;
        }
        (void)a->surfaceAttributes();
        if (!a->launchFinished()) {
            errors_ << "tidyhome: the application failed to launch\n";
            return 1;
        }

        for (uint64_t k = 0;; ++k) {
            if (k > 0) {
                // Moved on before the events are handed over, so whatever they trace carries frame
                // k, although the engine itself has run k - 1 frames.
                frame_ = k;
                for (; handed < script.size() && frameAt(script[handed].time) <= k; ++handed)
                    if (isEvent(script[handed].kind)) hand(script[handed]);
                // Real time, for the statistics alone; the game's clock advances by kFrameSeconds
                // however long the step takes.
                const auto t0 = std::chrono::steady_clock::now();
                engine_->frame(kFrameSeconds);
                if (stats_) {
                    const double work =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                    stats_->stats_.frame(screenName(*engine_), work, stats_->list_,
                                         textureBytesInUse(stats_->list_, engine_->assets()));
                }
            }
            bool stop = false;
            // A quit ends the loop at once, so a dump written after it for the same time is not
            // made.
            for (; !stop && acted < script.size() && frameAt(script[acted].time) <= k; ++acted)
                if (!isEvent(script[acted].kind) && !act(script[acted], stop)) return 1;
            // Tested after the dumps and shots, so those due in the last frame are still made.
            if (stop || engine_->hasEnded() || k >= endFrame) break;
        }
        // The early returns and the exceptions skip this line, so a trace without it belongs to a
        // run that failed.
        engine_->trace("end");
        if (stats_) stats_->stats_.print(errors_, engine_->frameSize());
    } catch (const eng::AssetError& e) {
        errors_ << "tidyhome: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        errors_ << "tidyhome: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Returns 1 for missing or bad assets and 2 for an unusable script or trace path. The trace is
// opened last because opening empties the file: a mistake found earlier leaves an old trace
// untouched.
int runHeadless(const Options& options) {
    if (const std::string dir = assetsDir(options); !std::filesystem::is_directory(dir)) {
        std::cerr << "tidyhome: no asset folder at " << dir << " (give --assets DIR, or build the pack)\n";
        return 1;
    }
    std::vector<ScriptCommand> script;
    if (!options.script.empty()) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (options.script != "-") {
            std::error_code ec;
            const auto st = std::filesystem::status(options.script, ec);
            std::string why = ec ? ec.message() : "";
            // On some systems a folder opens like a file and fails only when read, so it is ruled
            // out by name first.
            if (why.empty() && std::filesystem::is_directory(st)) why = "it is a folder";
            if (why.empty()) {
                file.open(options.script, std::ios::binary);
                if (!file) why = std::strerror(errno);
            }
            if (!why.empty()) {
                std::cerr << "tidyhome: cannot read the script " << options.script << ": " << why << "\n";
                return 2;
            }
            in = &file;
        }
        std::string error;
        auto parsed = parseScript(*in, error);
        if (!parsed) {
            std::cerr << error << "\n";
            return 2;
        }
        script = std::move(*parsed);
    }
    try {
        eng::Assets(assetsDir(options)).verifyPack();
    } catch (const eng::AssetError& e) {
        std::cerr << "tidyhome: " << e.what() << "\n";
        return 1;
    }

    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.trace == "-") {
        trace = &std::cout;
    } else if (!options.trace.empty()) {
        traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            std::cerr << "tidyhome: cannot write the trace " << options.trace << "\n";
            return 2;
        }
        trace = &traceFile;
    }

    int code;
    {
        // The inner block destroys the runtime before the flush below, so lines traced while the
        // application and engine shut down are covered by the check too.
        HeadlessRuntime runtime(options, trace, std::cerr);
        code = runtime.run(script);
    }
    if (trace) {
        // Buffered text may meet a full disk only now. A trace that could not be written turns
        // even a successful run into exit code 1.
        trace->flush();
        if (!*trace) {
            std::cerr << "tidyhome: cannot write the trace " << options.trace << "\n";
            return 1;
        }
    }
    return code;
}

}  // namespace platform
