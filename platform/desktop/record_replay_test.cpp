// A recording made from synthetic window events replays headless to the same trace: touches the
// host took stay out, a gate answered in the window is answered in the replay, a background and
// foreground pair, the back key, a touch the window lost, and the settings the run started with.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/audio.h"
#include "engine/engine.h"
#include "host/overlay.h"
#include "platform/desktop/recorder.h"
#include "platform/desktop/sdl_events_test_support.h"
#include "platform/desktop/window_events.h"
#include "platform/recording.h"
#include "platform/start_hook.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The trace as the headless runtime stamps it: the launch at 0, then the frame that runs or that
// the events are handed to.
struct TraceLines : eng::TraceSink {
    const eng::Engine* engine = nullptr;
    bool launched = false, inFrame = false;
    std::string text;
    void event(double, std::string_view line) override {
        const uint64_t frame = !launched ? 0 : inFrame ? engine->frames() : engine->frames() + 1;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.3f ", double(frame) / 60.0);
        text += stamp;
        text += line;
        text += '\n';
    }
};

using test::button;
using test::key;
using test::motion;
using test::window;

// The game in a "window" of synthetic events, recorded.
class Session {
public:
    Session(const Options& options, std::ostream& recording) : options_(options) {
        setProgramOptions(options);
        eng::EngineDesc desc;
        desc.assetsDir = options.assets;
        desc.settingsPath = options.settings;
        desc.seed = options.seed;
        desc.frameSize = {1024, 768};
        desc.audio = &silent_;
        desc.trace = &trace_;
        engine_ = std::make_unique<eng::Engine>(std::move(desc));
        trace_.engine = engine_.get();
        tidyhome_start();
        app_ = application();
        WindowHooks hooks;
        hooks.background = [this] { app_->enteredBackground(); };
        hooks.foreground = [this] { app_->willEnterForeground(); };
        hooks.quit = [this] { quit_ = true; };
        events_ = std::make_unique<WindowEvents>(*engine_, std::move(hooks));
        events_->setSizes(1024, 768, 1024, 768);
        recorder_ = std::make_unique<Recorder>(recording, *engine_);
        recorder_->header(recordingHeader(options, *options.seed, 1024, 768, engine_->settings().values()));
        events_->setRecorder(recorder_.get());
        hostOverlay()->answered = [this](const std::string& c) { recorder_->host(c); };
        app_->surfaceAttributes();
        EXPECT_TRUE(app_->launchFinished());
        trace_.launched = true;
    }
    ~Session() {
        clearApplication();
        engine_.reset();
    }

    void send(const SDL_Event& e) { events_->handle(e); }
    // One frame of the window's loop, as the desktop runtime runs it while recording.
    void frame() {
        if (quit_) return;
        trace_.inFrame = true;
        engine_->frame(1.0 / 60.0);
        trace_.inFrame = false;
    }
    void framesUntil(const std::function<bool()>& done, int most = 3000) {
        for (int i = 0; i < most && !done(); ++i) frame();
        ASSERT_TRUE(done());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void tap(eng::Vec2 canvas) {
        const eng::Vec2 p = engine_->view()->canvasToView(canvas);
        send(button(SDL_MOUSEBUTTONDOWN, int(p.x), int(p.y)));
        frame();
        send(button(SDL_MOUSEBUTTONUP, int(p.x), int(p.y)));
        frame();
    }
    bool traced(const std::string& what) const { return trace_.text.find(what) != std::string::npos; }
    void close() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        send(e);
        if (quit_) recorder_->quit();
    }
    const std::string& trace() const { return trace_.text; }
    simhost::HostState host() const {
        return static_cast<simhost::Overlay*>(hostOverlay())->hostState();
    }

private:
    Options options_;
    eng::SilentAudio silent_;
    TraceLines trace_;
    std::unique_ptr<eng::Engine> engine_;
    eng::Application* app_ = nullptr;
    std::unique_ptr<WindowEvents> events_;
    std::unique_ptr<Recorder> recorder_;
    bool quit_ = false;
};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RecordReplay, TheReplayTracesWhatTheWindowDid) {
    const fs::path dir = fs::path(TIDYHOME_TEST_OUT) / "record_replay";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A second launch: the recorded settings, not the replaying machine's, decide what follows.
    std::ofstream(dir / "settings") << "FirstTimeRateUs=true\n";

    Options o;
    o.seed = 1234;
    o.assets = TIDYHOME_PACK_DIR;
    o.settings = (dir / "settings").string();
    o.interstitialReadyAfter = 0.5;
    std::ostringstream recording;
    std::string recorded;
    {
        Session s(o, recording);
        // The loading screen ignores touches, but they are the player's.
        s.frames(20);
        s.tap({300, 300});
        s.send(window(SDL_WINDOWEVENT_MINIMIZED));
        s.frames(30);
        s.send(window(SDL_WINDOWEVENT_RESTORED));
        s.framesUntil([&] { return s.traced("scene HelloWorld"); });
        s.frames(30);

        // "More apps": the gate comes up, takes every touch, and is held open for three seconds.
        s.tap({70, 67});
        ASSERT_TRUE(s.traced("host moreApps ()V"));
        ASSERT_EQ(s.host().gate, simhost::Gated::MoreApps);
        const simhost::OverlayLayout l = simhost::layoutFor(s.host(), {1024, 768});
        const int gx = int(l.gateButton->x + l.gateButton->w / 2), gy = int(l.gateButton->y + l.gateButton->h / 2);
        s.send(button(SDL_MOUSEBUTTONDOWN, gx, gy));
        s.frames(100);
        s.send(motion(gx + 20, gy));
        s.frames(100);
        s.send(button(SDL_MOUSEBUTTONUP, gx + 20, gy));
        s.frame();
        ASSERT_TRUE(s.host().moreAppsShown);
        const simhost::OverlayLayout shown = simhost::layoutFor(s.host(), {1024, 768});
        const simhost::Box x = *shown.modals.back().close;
        s.send(button(SDL_MOUSEBUTTONDOWN, int(x.x + 2), int(x.y + 2)));
        s.send(button(SDL_MOUSEBUTTONUP, int(x.x + 2), int(x.y + 2)));
        s.frame();

        // Into the level select when the play button has come, and back home with the back key.
        s.frames(600);  // the play button has come
        s.tap({444.11f, 160.37f});
        s.frames(5);
        ASSERT_TRUE(s.traced("scene Level_Screen"));
        s.frames(30);
        s.send(key(SDL_KEYUP, SDLK_ESCAPE));
        s.framesUntil([&] { return s.trace().rfind("scene HelloWorld") > s.trace().find("scene Level_Screen"); });
        // F9: the tester marks this moment.
        s.send(key(SDL_KEYDOWN, SDLK_F9));
        s.send(key(SDL_KEYUP, SDLK_F9));
        s.frame();

        // A touch the window loses, in the middle of a drag, and a touch as the window closes.
        s.send(button(SDL_MOUSEBUTTONDOWN, 500, 400));
        s.frame();
        s.send(motion(520, 410));
        s.frame();
        s.send(window(SDL_WINDOWEVENT_FOCUS_LOST));
        s.frames(10);
        s.send(button(SDL_MOUSEBUTTONDOWN, 600, 400));
        s.frames(5);
        s.close();
        recorded = s.trace();
    }

    const std::string script = recording.str();
    for (const char* line : {"#! tidyhome --seed 1234 --window 1024x768 --interstitial-ready-after 0.5",
                             "#! settings FirstTimeRateUs=true", " background\n", " foreground\n", " host gate pass\n",
                             " key back\n", " cancel ", " quit\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << " not in\n" << script;
    // The touches on the gate were the host's: after the tap on "more apps" comes the answer.
    const size_t up = script.find(" up 70 67\n");
    ASSERT_NE(up, std::string::npos) << script;
    const size_t next = script.find('\n', up) + 1;
    EXPECT_EQ(script.substr(script.find(' ', script.find(' ', next) + 1) + 1, 15), "host gate pass\n");
    std::ofstream(dir / "play.script") << script;

    // The replay, as a tester's report is replayed: no options but the script and where the trace goes.
    const fs::path replay = dir / "replay.trace";
    const std::string command = "cd " + dir.string() + " && " + TIDYHOME_PROGRAM + " --headless --script " +
                                (dir / "play.script").string() + " --trace " + replay.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string replayed = read(replay);
    ASSERT_TRUE(replayed.ends_with(" end\n"));
    replayed.erase(replayed.rfind('\n', replayed.size() - 2) + 1);
    // The mark's dump is the replay's own; the rest is line for line what the window did.
    std::string nodes, others;
    for (std::istringstream lines(replayed); std::getline(lines, replayed);)
        (replayed.find(" node ") != std::string::npos ? nodes : others) += replayed + "\n";
    EXPECT_EQ(others, recorded);
    EXPECT_NE(nodes.find(" node 1 HelloWorld "), std::string::npos);
    bool shot = false;
    for (const auto& f : fs::directory_iterator(dir)) shot |= f.path().filename().string().starts_with("mark-");
    EXPECT_TRUE(shot);
    // The player's settings file is as the recorded run left it, the replay's own is gone.
    EXPECT_EQ(read(dir / "settings"), "FirstTimeRateUs=true\n");
}

}  // namespace
}  // namespace platform
