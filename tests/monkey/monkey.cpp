// The monkey's events and the after-check. Events come several to a frame or with frames between,
// at points drawn from the screen's own objects, anywhere on the canvas, off it or far off it.
#include "tests/monkey/monkey.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "app/game_test_support.h"
#include "screens/scene_flow.h"

namespace monkey {

namespace {

using gametest::Game;

// A scene this large means something is being made on every event and never taken away.
constexpr size_t kMostNodes = 20000;

struct Path {
    int levelNo;  // LEVEL_NO as the level select or the progression leaves it
    std::function<std::unique_ptr<eng::Scene>()> scene;  // none: the loading screen the launch runs
};

const std::map<std::string, Path>& paths() {
    static const std::map<std::string, Path> p = {
        {"Quillby_LoadingScreen", {0, nullptr}},
        {"HelloWorld", {0, homeScene}},
        {"Level_Screen", {0, levelSelectScene}},
        {"LoadingScreen_Morvel", {1, betweenLevelsScene}},
        {"Room_Cleaning_View", {1, roomCleaningScene}},
        {"Room_Decoration_View", {1, roomDecorationScene}},
        {"Fridge_View", {2, fridgeScene}},
        {"Full_Bathroom_Clean", {3, bathroomScene}},
        {"Wash_Basin_View", {3, washBasinScene}},
        {"Bathroom_Cleaning", {3, bathtubScene}},
    };
    return p;
}

bool isLevel(const std::string& name) {
    return name == "Room_Cleaning_View" || name == "Room_Decoration_View" || name == "Fridge_View" ||
           name == "Full_Bathroom_Clean" || name == "Wash_Basin_View" || name == "Bathroom_Cleaning";
}

size_t countNodes(const eng::Node& n) {
    size_t count = 1;
    for (const auto& c : n.children()) count += countNodes(*c);
    return count;
}

void visibleNodes(eng::Node& n, std::vector<eng::Node*>& out) {
    if (!n.isVisible()) return;
    out.push_back(&n);
    for (const auto& c : n.children()) visibleNodes(*c, out);
}

bool endsOnBackKey(const std::string& screen) {
    return screen == "Quillby_LoadingScreen" || screen == "HelloWorld";
}

class Monkey {
public:
    Monkey(Game& game, std::mt19937& rng, Outcome& out) : g_(game), rng_(rng), out_(out) {}

    void play(int events) {
        while (out_.events < events && !g_.engine().hasEnded()) {
            // Up to three events in one frame, or one, then a few frames, now and then many.
            const int burst = 1 + pick(3);
            for (int i = 0; i < burst && out_.events < events; ++i) event();
            const int r = pick(100);
            frames(r < 30 ? 0 : r < 90 ? 1 + pick(20) : 30 + pick(120));
        }
    }

    // Lets go of everything the monkey holds, so that the check starts from a quiet screen.
    void release() {
        if (down_) g_.engine().touchUp(0, g_.test().toView(last_));
        down_ = false;
        if (background_) g_.app().willEnterForeground();
        background_ = false;
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n && !g_.engine().hasEnded(); ++i) {
            g_.frames(1);
            ++out_.frames;
            if (out_.frames % 60 == 0) measure();
        }
    }

    void measure() {
        if (eng::Scene* s = g_.engine().runningScene()) out_.mostNodes = std::max(out_.mostNodes, countNodes(*s));
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

    eng::Vec2 point() {
        const int r = pick(100);
        if (r < 45) {  // on one of the screen's objects, where its buttons and tools are
            std::vector<eng::Node*> nodes;
            if (eng::Scene* s = g_.engine().runningScene()) visibleNodes(*s, nodes);
            if (!nodes.empty()) {
                // A finger reaches only the screen: objects parked outside it are left alone.
                const eng::Vec2 at = Game::centreOf(*nodes[static_cast<size_t>(pick(int(nodes.size())))]);
                if (at.x >= 0 && at.x <= 1024 && at.y >= 0 && at.y <= 768) return at;
            }
        }
        if (r < 85) return {between(0, 1024), between(0, 768)};
        if (r < 95) return {between(-600, 1624), between(-600, 1368)};
        static const float kHuge[] = {1e6f, -1e6f, 1e9f, -1e9f, 3e38f, -3e38f};
        return {kHuge[pick(6)], kHuge[pick(6)]};
    }

    void touch(void (eng::Engine::*what)(int, eng::Vec2), eng::Vec2 at) {
        last_ = at;
        (g_.engine().*what)(0, g_.test().toView(at));
        ++out_.events;
    }

    void event() {
        eng::Engine& e = g_.engine();
        if (dragLeft_ > 0) {  // a long drag goes on, a step a frame
            --dragLeft_;
            touch(&eng::Engine::touchMove, last_ + dragStep_);
            if (dragLeft_ == 0) {
                touch(&eng::Engine::touchUp, last_);
                down_ = false;
            }
            return;
        }
        const int r = pick(100);
        if (r < 30) {
            if (!down_) {
                touch(&eng::Engine::touchDown, point());
                down_ = true;
            } else if (pick(10) < 7) {
                touch(&eng::Engine::touchMove, point());
            } else {
                touch(&eng::Engine::touchUp, pick(2) ? last_ : point());
                down_ = false;
            }
        } else if (r < 40) {  // a quick tap: down and up in one frame
            const eng::Vec2 at = point();
            touch(&eng::Engine::touchDown, at);
            touch(&eng::Engine::touchUp, at);
            down_ = false;
        } else if (r < 47) {  // a long drag from an object or anywhere
            if (!down_) touch(&eng::Engine::touchDown, point());
            down_ = true;
            dragLeft_ = 20 + pick(100);
            dragStep_ = {between(-15, 15), between(-15, 15)};
        } else if (r < 49) {
            if (down_) touch(&eng::Engine::touchCancel, last_);
            down_ = false;
        } else if (r < 57) {
            // There it ends the game: seldom, so that the screen gets played.
            if (endsOnBackKey(g_.screenName()) && pick(10) != 0) return;
                e.keyReleased(eng::KeyCode::Back);
            ++out_.events;
        } else if (r < 62) {
            background_ ? g_.app().willEnterForeground() : g_.app().enteredBackground();
            background_ = !background_;
            ++out_.events;
        } else if (r < 70) {
            static const int kHeights[] = {0, 0, 48, 90, 96, 150};
            g_.host().setBannerHeight(pick(4) ? kHeights[pick(6)] : pick(300));
            ++out_.events;
        } else if (r < 76) {
            g_.host().setInterstitialReady(pick(2));
            ++out_.events;
        } else if (r < 82) {
            g_.host().setIconAd(pick(2));
            ++out_.events;
        } else {
            static const platform::RewardEvent kRewards[] = {
                platform::RewardEvent::Loaded, platform::RewardEvent::Failed, platform::RewardEvent::Earned};
            g_.host().reward(kRewards[pick(3)]);
            ++out_.events;
        }
    }

    Game& g_;
    std::mt19937& rng_;
    Outcome& out_;
    bool down_ = false, background_ = false;
    eng::Vec2 last_{512, 384};
    int dragLeft_ = 0;
    eng::Vec2 dragStep_;
};

// The screen the monkey left answers as its kind of screen must: a level opens the leave-level
// popup on the back key and its NO brings the level back; the level select goes home; the
// loading and home screens end the game; the between-levels screen ignores the key; and timers
// run on every one of them.
void check(Game& g, Monkey& m, Outcome& out) {
    auto fail = [&](const std::string& why) { out.failures.push_back(g.screenName() + ": " + why); };
    m.release();
    m.frames(180);  // flights, fades and scene changes under way come to their end
    eng::Engine& e = g.engine();
    if (e.hasEnded()) {
        // A back key the monkey sent last, on a screen where it ends the game: answered.
        if (!endsOnBackKey(g.screenName())) fail("the game ended by itself");
        return;
    }
    const std::string name = g.screenName();
    if (name.empty()) return fail("no screen runs");

    auto tapNo = [&](Exit_PopUp_Ad_View* popup) {
        g.tap(Game::centreOf(*popup->no()));
        m.frames(1);
    };
    if (isLevel(name)) {
        std::vector<Exit_PopUp_Ad_View*> popups = gametest::popupsOn(g.screen());
        if (open_check != 0 && !popups.empty()) tapNo(popups.back());
        if (open_check != 0) return fail("a leave-level popup is up and its NO does not close it");
        if (e.isPaused()) return fail("the game loop is paused with no popup up");
        const size_t before = gametest::popupsOn(g.screen()).size();
        g.backKey();
        popups = gametest::popupsOn(g.screen());
        if (popups.size() != before + 1 || open_check != 1 || !e.isPaused())
            return fail("the back key opens no leave-level popup");
        tapNo(popups.back());
        if (open_check != 0 || e.isPaused()) return fail("the popup's NO does not bring the level back");
    } else if (name == "Level_Screen") {
        g.backKey();
        m.frames(2);
        if (g.screenName() != "HelloWorld") return fail("the back key does not go to the home screen");
    } else if (name == "LoadingScreen_Morvel") {
        g.backKey();
        m.frames(2);
        if (g.screenName() != name || e.hasEnded()) return fail("the back key is not ignored");
    } else if (!endsOnBackKey(name)) {
        return fail("an unknown screen");
    }

    // Timers run on the screen now up.
    if (eng::Node* layer = g.screen()) {
        bool fired = false;
        layer->scheduleOnce("monkey_probe", [&](float) { fired = true; }, 0.25f);
        m.frames(30);
        if (!fired)
            fail(std::string("a timer on the screen does not run (loop ") + (e.isPaused() ? "paused" : "running") +
                 (e.isAnimating() ? "" : ", frame loop stopped") + ", now on " + g.screenName() + ")");
    }
    if (endsOnBackKey(name)) {
        g.backKey();
        if (!e.hasEnded()) fail("the back key does not end the game");
    }
}

}  // namespace

const std::vector<std::string>& screens() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, path] : paths()) n.push_back(name);
        return n;
    }();
    return names;
}

Outcome run(const std::string& screen, uint32_t seed, int events) {
    Outcome out;
    const auto path = paths().find(screen);
    if (path == paths().end()) {
        out.failures.push_back("no path to " + screen);
        return out;
    }
    std::mt19937 rng(seed);
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over every trace text
    // A back key on the loading or home screen ends the game, as it must: the monkey then starts
    // it again on the same path and plays the events left.
    for (bool last = false; !last;) {
        Game g({1024, 768}, {}, false);
        gametest::usePack(g);
        if (!g.app().launchFinished()) {
            out.failures.push_back("the game does not launch");
            return out;
        }
        LEVEL_NO = path->second.levelNo;
        if (path->second.scene) g.engine().replaceScene(path->second.scene());
        g.frames(1);
        if (g.screenName() != screen)
            out.failures.push_back("the path opens " + g.screenName() + ", not " + screen);

        Monkey m(g, rng, out);
        m.play(events);
        if (!g.engine().hasEnded()) {
            check(g, m, out);
            last = true;
        } else if (!endsOnBackKey(g.screenName())) {
            out.failures.push_back(g.screenName() + ": the game ended by itself");
            last = true;
        } else {
            last = out.events >= events;
            out.restarts += !last;
        }

        // To look at a failed seed: TIDYHOME_MONKEY_TRACE=1 monkey --screen NAME --first-seed S --seeds 1
        if (std::getenv("TIDYHOME_MONKEY_TRACE"))
            for (const std::string& l : g.test().trace().lines) std::fprintf(stderr, "%s\n", l.c_str());
        out.traceLines += g.test().trace().texts().size();
        for (const std::string& t : g.test().trace().texts()) {
            for (unsigned char c : t) hash = (hash ^ c) * 1099511628211ull;
            hash = (hash ^ '\n') * 1099511628211ull;
        }
    }
    out.traceHash = hash;
    if (out.mostNodes > kMostNodes)
        out.failures.push_back("the scene grew to " + std::to_string(out.mostNodes) + " nodes");
    return out;
}

}  // namespace monkey
