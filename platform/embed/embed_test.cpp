// The game driven through its C interface as a host drives it: the same trace as the headless
// runtime for the same script and host, refused creations, a host without methods, rewarded
// events from many threads and after the end, the background, and a new screen waiting for its
// pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_test_support.h"
#include "engine/test_support.h"
#include "host/desktop_host_calls.h"
#include "host/simulated_host.h"
#include "platform/embed/embedded_game.h"
#include "platform/embed/table_host_calls.h"
#include "platform/embed/tidyhome.h"
#include "platform/headless/script.h"
#include "platform/headless/script_test_support.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// What the game told the host: trace lines stamped as the headless runtime stamps them, and logs.
struct Heard {
    std::vector<std::string> trace;
    std::vector<std::string> log;
    int count(const std::string& logLine) const {
        int n = 0;
        for (const auto& l : log) n += l == logLine;
        return n;
    }
    bool saw(const std::string& event) const {
        for (const auto& l : trace)
            if (l.size() > 6 && l.substr(l.find(' ') + 1) == event) return true;
        return false;
    }
};

void onTrace(void* user, double seconds, const char* event) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", seconds);
    static_cast<Heard*>(user)->trace.push_back(stamp + std::string(event));
}
void onLog(void* user, const char* tag, const char* text) {
    static_cast<Heard*>(user)->log.push_back(std::string(tag) + " " + text);
}

// A C host table over the simulated host, as a host written in C would plug its own.
struct TableHost {
    std::unique_ptr<simhost::SimulatedHost> sim;
    std::unique_ptr<DesktopHostCalls> calls;
    tidyhome_host_calls table{};
    bool hasMethods = true;

    TableHost() {
        table.user = this;
        table.find_static_method = [](void* u, const char* c, const char* n, const char* s,
                                      tidyhome_host_method* out) {
            auto* h = static_cast<TableHost*>(u);
            if (!h->hasMethods || !h->calls) return 0;
            auto m = h->calls->findStaticMethod(c, n, s);
            if (!m) return 0;
            *out = {m->classRef, m->methodId};
            return 1;
        };
        table.call_static_void = [](void* u, const tidyhome_host_method* m, const int32_t* args, size_t n) {
            static_cast<TableHost*>(u)->calls->callStaticVoid({m->class_ref, m->method_id}, {args, n});
        };
        table.call_static_text = [](void* u, const tidyhome_host_method* m) -> void* {
            return static_cast<TableHost*>(u)->calls->callStaticText({m->class_ref, m->method_id});
        };
        // The simulated host's texts are strings of its own; copyText frees them.
        table.text_utf8 = [](void*, void* text) -> const char* {
            return static_cast<std::string*>(text)->c_str();
        };
        table.release_text = [](void* u, void* text, const char*) {
            (void)static_cast<TableHost*>(u)->calls->copyText(text);
        };
        table.release_class = [](void* u, tidyhome_host_method* m) {
            HostMethod hm{m->class_ref, m->method_id};
            static_cast<TableHost*>(u)->calls->releaseClass(hm);
        };
    }
    // Bound to the game's clock, so made once the game exists, at time 0 as the start hook makes it.
    void start(const simhost::HostConfig& config) {
        sim = std::make_unique<simhost::SimulatedHost>(config);
        calls = std::make_unique<DesktopHostCalls>(*sim);
    }
};

class Embed : public ::testing::Test {
protected:
    Embed() {
        gametest::resetGlobals();
        tidyhome_config_init(&config_);
        config_.assets_dir = TIDYHOME_PACK_DIR;
        settings_ = dir_.file("settings");
        config_.settings_path = settings_.c_str();
        config_.use_seed = 1;
        config_.seed = 1;
        config_.user = &heard_;
        config_.trace = onTrace;
        config_.log = onLog;
        config_.host = &host_.table;
    }
    ~Embed() override {
        tidyhome_destroy(game_);
        gametest::resetGlobals();
    }
    tidyhome_game* create() {
        game_ = tidyhome_create(&config_);
        if (game_) host_.start(simhost::configFrom(platform::Options{}));
        return game_;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) tidyhome_step(game_, kFrame);
    }

    eng::test::TempDir dir_;
    std::string settings_;
    Heard heard_;
    TableHost host_;
    tidyhome_config config_{};
    tidyhome_game* game_ = nullptr;
};

// The headless runtime's frame loop, over the C interface: events of frame k handed over before
// it, quit after it.
TEST_F(Embed, LivingRoomScriptGivesTheHeadlessTraceLineForLine) {
    const std::string stem = std::string(TIDYHOME_SOURCE_DIR) + "/screens/livingroom/scripts/living_room";
    std::ifstream file(stem + ".script");
    std::string error;
    const auto script = platform::parseScript(file, error);
    ASSERT_TRUE(script) << error;
    ASSERT_NE(create(), nullptr);

    using Kind = platform::ScriptCommand::Kind;
    size_t next = 0;
    bool quit = false;
    uint64_t k = 0;
    while (!quit) {
        ++k;
        for (; next < script->size() && platform::frameAt((*script)[next].time) <= k; ++next) {
            const platform::ScriptCommand& c = (*script)[next];
            const eng::Vec2 v = platform::canvasToViewPixels({c.x, c.y}, eng::Engine::current());
            switch (c.kind) {
                case Kind::Down:
                    tidyhome_touch_down(game_, v.x, v.y);
                    break;
                case Kind::Move:
                    tidyhome_touch_move(game_, v.x, v.y);
                    break;
                case Kind::Up:
                    tidyhome_touch_up(game_, v.x, v.y);
                    break;
                case Kind::KeyBack:
                    tidyhome_back(game_);
                    break;
                case Kind::Quit:
                    quit = true;
                    break;
                default:
                    FAIL() << "no such command in this script, line " << c.line;
            }
        }
        ASSERT_EQ(tidyhome_step(game_, kFrame), 1);
    }
    char end[32];
    std::snprintf(end, sizeof end, "%.3f end", static_cast<double>(k) / 60.0);
    heard_.trace.push_back(end);

    std::string got;
    for (const auto& l : heard_.trace) got += l + "\n";
    EXPECT_EQ(got, platform::test::readFile(stem + ".trace"));
    EXPECT_EQ(host_.calls->openClassRefs(), 0);
}

TEST_F(Embed, CreationIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        int width, height;
        const char* assets;
        bool whileAnotherRuns;
        const char* reason;
    };
    const Case cases[] = {
        {"a second game", 1024, 768, TIDYHOME_PACK_DIR, true, "a game already exists"},
        {"an empty frame", 0, 768, TIDYHOME_PACK_DIR, false, "the frame must be at least 1 x 1 pixels"},
        {"a negative frame", 1024, -1, TIDYHOME_PACK_DIR, false, "the frame must be"},
        {"no asset pack", 1024, 768, "/nonexistent/pack", false, "cannot create the game: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tidyhome_config other = config_;
        if (c.whileAnotherRuns) {
            ASSERT_NE(create(), nullptr);
        }
        other.frame_width = c.width;
        other.frame_height = c.height;
        other.assets_dir = c.assets;
        heard_.log.clear();
        EXPECT_EQ(tidyhome_create(&other), nullptr);
        ASSERT_FALSE(heard_.log.empty());
        EXPECT_NE(heard_.log.back().find(c.reason), std::string::npos) << heard_.log.back();
        tidyhome_destroy(game_);
        game_ = nullptr;
    }
    // Nothing was left behind: a game starts again.
    EXPECT_NE(create(), nullptr);
}

TEST_F(Embed, AHostWithoutTheMethodsIsNamedOnceAndTheGameGoesOn) {
    host_.hasMethods = false;
    ASSERT_NE(create(), nullptr);
    // With no interstitial ever ready the count runs slowly, a step every 0.6 s.
    steps(60 * 75);
    EXPECT_TRUE(heard_.saw("scene HelloWorld"));
    EXPECT_EQ(heard_.count("bridge the host has no method com/sdk/pennant/Pennant.isLoadinterstitialAd "
                           "()Ljava/lang/String;; going on without it"),
              1);
    EXPECT_FALSE(heard_.saw("host isLoadinterstitialAd ()Ljava/lang/String;"));
}

TEST_F(Embed, RewardEventsFromManyThreadsRunOnTheMainThreadAndNotAfterTheEnd) {
    ASSERT_NE(create(), nullptr);
    std::vector<std::thread> sdk;
    for (int i = 0; i < 8; ++i)
        sdk.emplace_back([i] { i % 2 ? tidyhome_reward_failed() : tidyhome_reward_loaded(); });
    for (auto& t : sdk) t.join();
    EXPECT_EQ(LockManage, 0) << "changed off the main thread";
    steps(1);
    EXPECT_EQ(LockManage, 1) << "a failed load after a loaded one keeps it";

    tidyhome_destroy(game_);
    game_ = nullptr;
    gametest::resetGlobals();
    tidyhome_reward_loaded();
    tidyhome_reward_earned();
    ASSERT_NE(create(), nullptr);
    steps(2);
    EXPECT_EQ(LockManage, 0) << "an event after the end reached the next game";
}

TEST_F(Embed, InTheBackgroundNothingRunsUntilResumed) {
    ASSERT_NE(create(), nullptr);
    steps(60);
    tidyhome_pause(game_);
    steps(60 * 20);
    EXPECT_TRUE(heard_.saw("loop stop"));
    EXPECT_FALSE(heard_.saw("host isLoadinterstitialAd ()Ljava/lang/String;"));
    tidyhome_resume(game_);
    steps(60 * 4);
    EXPECT_TRUE(heard_.saw("loop start"));
    EXPECT_TRUE(heard_.saw("host isLoadinterstitialAd ()Ljava/lang/String;"));
    EXPECT_EQ(tidyhome_step(nullptr, kFrame), 0);
}

// A renderer that reads pictures ahead, taking `busy` steps for each screen.
struct SlowReader : eng::FrameRenderer {
    int busy = 0, left = 0;
    std::vector<std::string> drawn, fetched;
    void render(eng::Scene& scene, const eng::View&) override { drawn.push_back(eng::sceneName(scene)); }
    void prefetch(const eng::Node& scene) override {
        fetched.push_back(eng::sceneName(static_cast<const eng::Scene&>(scene)));
        left = busy;
    }
    bool prefetchStep(double) override { return left < 0 || --left < 0; }
};

// The screen asked for starts once the renderer has read its pictures: meanwhile no game time
// passes and the last screen is still the one drawn; a back key handed over then waits for the new
// screen's first frame. A reader that never finishes holds it back half a second of steps at most.
TEST_F(Embed, AScreenAskedForWaitsForItsPicturesAndNoLonger) {
    for (const int busy : {5, 1000}) {
        SCOPED_TRACE("busy " + std::to_string(busy));
        gametest::resetGlobals();
        SlowReader reader;
        reader.busy = busy;
        platform::EmbedConfig config;
        config.assetsDir = TIDYHOME_PACK_DIR;
        config.seed = 1;
        config.renderer = &reader;
        platform::TableHostCalls calls(host_.table);
        config.host = &calls;
        std::vector<std::string> trace;
        config.trace = [&trace](double, std::string_view e) { trace.emplace_back(e); };
        std::string error;
        auto game = platform::EmbeddedGame::create(std::move(config), error);
        ASSERT_NE(game, nullptr) << error;
        host_.start(simhost::configFrom(platform::Options{}));
        const auto running = [&game] { return eng::sceneName(*game->engine().runningScene()); };
        const std::string first = running();
        while (!game->engine().sceneChangePending()) {
            ASSERT_TRUE(game->step(kFrame));
            game->draw();
            ASSERT_LT(game->time(), 30.0) << "the first screen never moves on";
        }
        const double asked = game->time();
        int held = 0;
        for (; held < 100 && running() == first; ++held) {
            if (held == 2) game->back();
            ASSERT_TRUE(game->step(kFrame) || game->ended());
            if (running() == first) {
                EXPECT_EQ(game->time(), asked);
                game->draw();
                EXPECT_EQ(reader.drawn.back(), first);
            }
        }
        EXPECT_EQ(held, std::min(busy, 30) + 1);
        EXPECT_NEAR(game->time(), asked + kFrame, 1e-9) << "the wait is no game time";
        ASSERT_EQ(reader.fetched.size(), 1u);
        EXPECT_EQ(reader.fetched[0], running());
        // Home hears it in its first frame, and a back key there ends the game.
        EXPECT_EQ(trace.back(), "scene " + running());
        EXPECT_TRUE(game->ended());
        game.reset();
    }
    gametest::resetGlobals();
}

}  // namespace
