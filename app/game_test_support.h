// Test fixture for the game: an engine over stand-in assets of fixed sizes, the process-wide
// variables back at their start values, the simulated host installed, the game launched and on
// its level select.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/globals.h"
#include "engine/test_support.h"
#include "host/install.h"
#include "platform/options.h"
#include "platform/start_hook.h"
#include "screens/level/exit_popup.h"
#include "screens/scene_flow.h"

namespace gametest {

// Every picture and sound the shell's screens use, and those the loading and home screens build
// with (every launch and the home button reach them), with sizes chosen so that no two touch
// targets overlap.
inline std::vector<std::pair<std::string, eng::Size>> shellImages() {
    return {
        {"LSS_bg.png", {1024, 768}},
        {"Ad_Button_UI.png", {120, 120}},
        {"screen_more.png", {120, 120}},
        {"home.png", {120, 120}},
        {"living_room_level.png", {200, 280}},
        {"Fridge_level.png", {200, 280}},
        {"bathroom_level.png", {200, 280}},
        {"level_button.png", {100, 100}},
        {"Exit_PopUp_trans-bg.png", {1024, 768}},
        {"exit_popup_panel.png", {560, 400}},
        {"Exit_PopUp_YES.png", {180, 90}},
        {"Exit_PopUp_NO.png", {180, 90}},
        {"Exit_PopUp_MORE.png", {180, 90}},
        {"demobg.png", {1024, 768}},
        {"logoo.png", {420, 260}},
        {"Progress_Bar_01.png", {620, 76}},
        {"Progress_Bar_02.png", {592, 52}},
        {"Main_screen_bg.png", {1024, 768}},
        {"ms_character.png", {250, 420}},
        {"ms_character_eye_close.png", {250, 420}},
        {"play_button.png", {170, 170}},
        {"title.png", {656, 352}},
        {"title_dust.png", {600, 300}},
        {"_titlelettering.png", {700, 420}},
        {"water_title.png", {560, 240}},
        {"title_windex.png", {110, 160}},
        {"Brush_for_dirt.png", {170, 100}},
    };
}
inline const char* const kShellSounds[] = {
    "background4.mp3",   "button_press.mp3", "142.mp3",   "select_your_level.mp3",
    "Home_Cleaning.mp3", "woosh.mp3",        "spray.mp3", "nail_brush.mp3"};

inline void resetGlobals() {
    ResolutionSize = {};
    Device_Resosultion_Height = 0;
    LEVEL_NO = 0;
    open_check = 0;
    LockManage = 0;
    RateUsManage = false;
    Bathroom_Clean_var = 0;
    Wash_Basin_Clean_Var = 0;
    pennantRewardListener = nullptr;
}

inline simhost::HostConfig withBanner(int pixels) {
    simhost::HostConfig c;
    c.bannerHeight = pixels;
    return c;
}

// Two points within `tolerance` of each other on both axes: EXPECT_TRUE(near(a, b)).
inline ::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b, float tolerance = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// The leave-level popups laid over a level layer so far, the last one opened last.
inline std::vector<Exit_PopUp_Ad_View*> popupsOn(eng::Node* layer) {
    std::vector<Exit_PopUp_Ad_View*> out;
    if (layer)
        for (const auto& c : layer->children())
            if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c.get())) out.push_back(p);
    return out;
}

// Trace texts without the sounds' ids, which depend on everything played before.
inline std::vector<std::string> withoutIds(std::vector<std::string> texts) {
    for (std::string& t : texts)
        if (const size_t id = t.find(" id="); id != std::string::npos) t.erase(id, t.find(' ', id + 1) - id);
    return texts;
}

// The centre of a node's box in its parent's coordinates (the layer's, for a screen's objects).
inline eng::Vec2 boxCentre(const eng::Node& n) {
    const eng::Rect b = n.getBoundingBox();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

class Game {
public:
    explicit Game(eng::Size frame = {1024, 768}, const simhost::HostConfig& host = {}, bool launch = true)
        : engine_(engineOptions(frame)) {
        for (const char* s : kShellSounds) engine_.addFile(s, "stand-in");
        resetGlobals();
        GameApplication::start(&host);
        host_ = simhost::installed();
        if (launch) {
            EXPECT_TRUE(platform::application()->launchFinished());
            // The shell's screens are tested from the level select (the screens before it have
            // tests of their own); a frame of no time puts it in place with the clock at 0.
            engine().replaceScene(levelSelectScene());
            engine().frame(0);
        }
    }
    ~Game() {
        platform::clearApplication();
        resetGlobals();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    eng::Engine& engine() { return engine_.engine(); }
    eng::test::TestEngine& test() { return engine_; }
    simhost::SimulatedHost& host() { return *host_; }
    eng::Application& app() { return *platform::application(); }

    // The running screen layer, the first child of the running scene.
    template <class L = eng::Node>
    L* screen() {
        eng::Scene* s = engine().runningScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<L*>(s->children().front().get());
    }
    std::string screenName() {
        eng::Node* n = screen();
        return n ? n->className() : "";
    }

    void frames(int n = 1) { engine_.stepFrames(n); }
    void seconds(double s) { engine_.stepSeconds(s); }
    void tap(eng::Vec2 canvas) { engine_.tap(canvas); }
    void down(eng::Vec2 canvas) { engine_.touchDown(canvas); }
    void backKey() {
        engine().keyReleased(eng::KeyCode::Back);
        frames();
    }
    // A touch on the centre of a node's box in canvas points.
    static eng::Vec2 centreOf(const eng::Node& n) {
        const eng::Vec2 local = boxCentre(n);
        return n.parent() ? n.parent()->convertToWorldSpace(local) : local;
    }
    // A point of the running screen layer (the coordinates its hit tests use) in canvas points.
    eng::Vec2 layerToCanvas(eng::Vec2 p) {
        eng::Node* layer = screen();
        return layer ? layer->convertToWorldSpace(p) : p;
    }

    // Trace texts (no time) from index `from` on.
    std::vector<std::string> traceFrom(size_t from) {
        const std::vector<std::string>& all = engine_.trace().texts();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    size_t traceSize() { return engine_.trace().lines.size(); }
    // Only the lines that start with one of the prefixes.
    std::vector<std::string> traceFrom(size_t from, std::initializer_list<const char*> prefixes) {
        std::vector<std::string> out;
        for (const std::string& t : traceFrom(from))
            for (const char* p : prefixes)
                if (t.rfind(p, 0) == 0) {
                    out.push_back(t);
                    break;
                }
        return out;
    }

private:
    static eng::test::TestEngineOptions engineOptions(eng::Size frame) {
        eng::test::TestEngineOptions e;
        e.frameSize = frame;
        e.designResolution = false;  // the game sets it up itself
        e.images = shellImages();
        return e;
    }

    eng::test::TestEngine engine_;
    simhost::SimulatedHost* host_ = nullptr;
};

// The generated asset pack in place of the stand-ins, for a game not yet launched: every file of
// it linked into the engine's asset folder, so that screens run over the real pictures, sounds
// and particle effects.
inline void usePack(Game& game) {
    namespace fs = std::filesystem;
    const fs::path pack = platform::assetsDir(platform::Options{});
    ASSERT_TRUE(fs::is_directory(pack)) << "no generated asset pack at " << pack << " (build asset_pack)";
    for (const fs::directory_entry& f : fs::directory_iterator(pack)) {
        const fs::path to = fs::path(game.test().assetDir()) / f.path().filename();
        fs::remove(to);
        fs::create_symlink(f.path(), to);
    }
}

// The generated pack's files for everything that has no stand-in, for a game whose path leads
// into a level screen that is built: the stand-ins keep their fixed sizes.
inline void addPackForTheRest(const std::string& assetDir) {
    namespace fs = std::filesystem;
    const fs::path pack = platform::assetsDir(platform::Options{});
    ASSERT_TRUE(fs::is_directory(pack)) << "no generated asset pack at " << pack << " (build asset_pack)";
    for (const fs::directory_entry& f : fs::directory_iterator(pack)) {
        const fs::path to = fs::path(assetDir) / f.path().filename();
        if (!fs::exists(to)) fs::create_symlink(f.path(), to);
    }
}

}  // namespace gametest
