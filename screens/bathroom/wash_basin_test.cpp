// The wash-basin close-up played by touch over the generated pack: the germs' order and the busy
// bottle, the two scrub tasks with their move counts, bar and sound, leaving early, the closing
// celebration and the popup that holds every timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/game_application.h"
#include "app/globals.h"
#include "app/level_property_test_support.h"
#include "app/script_test_support.h"
#include "bridge/pennant.h"
#include "engine/engine.h"
#include "host/install.h"
#include "screens/bathroom/bathroom_test_support.h"
#include "screens/bathroom/wash_basin_view.h"
#include "screens/scene_flow.h"

namespace {

using bathtest::Bathroom_Game;
using bathtest::boxOfSize;
using bathtest::fingerFor;
using bathtest::near;
using bathtest::sizeOf;
using eng::Rect;
using eng::Vec2;

// The node's box at scale k of its picture, rotation 0: the germs dance between 1.0 and 1.2.
Rect boxAtScale(const eng::Node& n, float k) {
    const eng::Size c = n.getContentSize();
    return boxOfSize(n.getPosition(),
                     {c.width * std::fabs(n.getScaleX()) * k, c.height * std::fabs(n.getScaleY()) * k});
}

constexpr int kGermOrder[4] = {4, 3, 1, 2};

struct Basin {
    Basin() {
        game.open(&washBasinScene);
        s = game.screen<Wash_Basin_View>();
    }
    // The bottle, at home and ready, dragged in one move onto germ n (touching no other germ when
    // `alone`); the finger is lifted again.
    void sprayAt(int n, bool alone = true) {
        std::vector<Rect> avoid;
        if (alone)
            for (int g = 1; g <= 4; ++g)
                if (g != n) avoid.push_back(boxAtScale(*s->germ(g), 1.25f));
        const auto spot = fingerFor(boxAtScale(*s->germ(n), 1.0f), sizeOf(*s->sprayBottle()), avoid);
        ASSERT_TRUE(spot) << "the bottle cannot touch germ " << n << " alone";
        game.drag(Bathroom_Game::centreOf(*s->sprayBottle()), *spot, 1);
        game.up(*spot);
    }
    // Germs 4, 3, 1, 2, each after the bottle is back; ends when the green scrubber has arrived.
    void sprayAll() {
        game.seconds(1.6);
        for (int n : kGermOrder) {
            sprayAt(n, false);
            game.seconds(1.2);
        }
        game.seconds(2.5);
    }
    // The scrubber picked up where it rests.
    void pickUp(eng::Sprite* tool) { game.down(Bathroom_Game::centreOf(*tool)); }
    // A finished stain's box grows a little when its burst marks it by turning it 1 degree: a
    // margin keeps the spot for stain 2 clear of stain 1 before and after.
    Vec2 greenSpot(int n) {
        std::vector<Rect> avoid;
        if (n == 2) {
            const Rect b1 = s->greenStain(1)->getBoundingBox();
            avoid.push_back({b1.minX() - 4, b1.minY() - 4, b1.size.width + 8, b1.size.height + 8});
        }
        const auto spot = fingerFor(s->greenStain(n)->getBoundingBox(), sizeOf(*s->greenScrubber()), avoid);
        EXPECT_TRUE(spot) << "the green scrubber cannot reach green stain " << n << " alone";
        return spot.value_or(Vec2{});
    }
    // The finger that puts the black hit sprite on the dust.
    Vec2 blackSpot() {
        const auto spot = fingerFor(s->blackDust()->getBoundingBox(), sizeOf(*s->blackHit()), {}, {50, -25});
        EXPECT_TRUE(spot) << "the black hit sprite cannot reach the dust";
        return spot.value_or(Vec2{});
    }
    void scrubGreens() {
        pickUp(s->greenScrubber());
        game.rub(greenSpot(1), 82);
        game.rub(greenSpot(2), 82);
        EXPECT_EQ(s->greenToolState(), kDone);
        game.up(greenSpot(2));
    }
    void scrubBlackUntilTheLastMove() {
        game.seconds(2.5);
        pickUp(s->blackScrubber());
        game.rub(blackSpot(), 81);
    }

    Bathroom_Game game;
    Wash_Basin_View* s = nullptr;
};

TEST(WashBasin, StartsWithTheBottleFlyingInAndOnlyTheFirstHint) {
    Basin b;
    Wash_Basin_View* s = b.s;
    EXPECT_TRUE(s->germHint(4)->isVisible());
    for (eng::Sprite* h : {s->germHint(1), s->germHint(2), s->germHint(3), s->upperGreenArrow(),
                           s->lowerGreenArrow(), s->blackDustArrow()})
        EXPECT_FALSE(h->isVisible());
    EXPECT_TRUE(s->sprayBottle()->isFlippedX());
    EXPECT_TRUE(b.game.offCanvas(*s->sprayBottle()));
    EXPECT_TRUE(b.game.offCanvas(*s->progress().back));

    const size_t m = b.game.mark();
    b.game.seconds(1.5);
    EXPECT_TRUE(near(s->sprayBottle()->getPosition(), Wash_Basin_View::kSprayHome));
    EXPECT_EQ(b.game.since(m, {"effect play"}).size(), 1u);
    EXPECT_EQ(b.game.since(m, {"effect play woosh.mp3"}).size(), 1u);
    // The scrubbers wait out of sight, and a touch where they would be picks nothing up.
    b.game.tap({488.04f, 20});
    for (eng::Sprite* tool : {s->greenScrubber(), s->blackScrubber()}) EXPECT_TRUE(b.game.offCanvas(*tool));
    EXPECT_EQ(s->greenToolState(), kReady);
}

TEST(WashBasin, GermsGoOnlyInTheOrder4312AndTheBusyBottleComesHomeByItself) {
    Basin b;
    Wash_Basin_View* s = b.s;
    b.game.seconds(1.6);
    const Vec2 home = Wash_Basin_View::kSprayHome;
    int turn = 0;
    for (int n : kGermOrder) {
        // Over every other germ still there: nothing.
        for (int wrong = 1; wrong <= 4; ++wrong) {
            if (wrong == n || s->germ(wrong)->getScaleX() == 0) continue;
            const size_t m = b.game.mark();
            b.sprayAt(wrong);
            EXPECT_EQ(s->sprayStep(), 2 * turn) << "germ " << wrong << " on germ " << n << "'s turn";
            EXPECT_EQ(b.game.since(m, {"effect play spray.mp3"}).size(), 0u);
            b.game.seconds(0.3);
            EXPECT_TRUE(near(s->sprayBottle()->getPosition(), home));
        }
        // Its own germ: the bottle stands at its spray point and cannot be moved or let go.
        EXPECT_TRUE(s->germHint(n)->isVisible()) << n;
        b.game.down(Bathroom_Game::centreOf(*s->sprayBottle()));
        b.game.move(s->germ(n)->getPosition());
        EXPECT_EQ(s->sprayStep(), 2 * turn + 1);
        EXPECT_EQ(s->sprayToolState(), Wash_Basin_View::kBusy);
        EXPECT_FALSE(s->germHint(n)->isVisible());
        const Vec2 sprayPoint = s->sprayBottle()->getPosition();
        b.game.move({900, 300});
        EXPECT_TRUE(near(s->sprayBottle()->getPosition(), sprayPoint));
        size_t m = b.game.mark();
        b.game.up({900, 300});
        EXPECT_EQ(b.game.since(m, {"effect play"}).size(), 0u);
        b.game.seconds(0.1);
        EXPECT_EQ(b.game.since(m, {"effect play spray.mp3"}).size(), 1u);
        // Home by itself 1.0 s after the spray began; the germ hopped and shrank away.
        b.game.seconds(1.0);
        EXPECT_EQ(s->germ(n)->getScaleX(), 0);
        ++turn;
        if (turn < 4) {
            EXPECT_TRUE(near(s->sprayBottle()->getPosition(), home));
            EXPECT_EQ(s->sprayToolState(), kReady);
            EXPECT_EQ(s->sprayStep(), 2 * turn);
            EXPECT_TRUE(s->germHint(kGermOrder[turn])->isVisible());
        }
    }
    // Germ 2 gone: the bottle leaves, the final burst is in the middle of the basin, the green
    // scrubber and the bar come.
    EXPECT_EQ(s->sprayStep(), 9);
    ASSERT_NE(s->praiseParticle(), nullptr);
    EXPECT_TRUE(near(s->praiseParticle()->getPosition(), {550.94f, 563.70f}));
    EXPECT_FALSE(s->upperGreenArrow()->isVisible());
    b.game.seconds(2.1);
    EXPECT_TRUE(s->upperGreenArrow()->isVisible());
    EXPECT_TRUE(s->lowerGreenArrow()->isVisible());
    EXPECT_TRUE(near(s->greenScrubber()->getPosition(), kToolHome));
    EXPECT_TRUE(near(s->progress().back->getPosition(), {63.74f, 188.32f}));
    EXPECT_TRUE(b.game.offCanvas(*s->sprayBottle()));
    EXPECT_TRUE(b.game.offCanvas(*s->blackScrubber()));
}

TEST(WashBasin, AHintDueAfterASprayStaysAwayWhenItsGermIsSprayedFirst) {
    Basin b;
    Wash_Basin_View* s = b.s;
    b.game.seconds(1.6);
    b.sprayAt(4, false);
    // Ready again 0.8 s after the spraying move, while the bottle still flies home; germ 3 sprayed
    // before its hint's show, due 1.1 s after that move, comes.
    b.game.frames(47);
    ASSERT_EQ(s->sprayToolState(), kReady);
    b.game.down(Bathroom_Game::centreOf(*s->sprayBottle()));
    b.game.move(s->germ(3)->getPosition());
    ASSERT_EQ(s->sprayStep(), 3);
    b.game.up(s->germ(3)->getPosition());
    b.game.seconds(1.2);
    EXPECT_FALSE(s->germHint(3)->isVisible());
    EXPECT_TRUE(s->germHint(1)->isVisible());
}

TEST(WashBasin, ScrubbingTakes82MovesAPieceFillsTheBarAndPausesAndResumesTheSound) {
    Basin b;
    Wash_Basin_View* s = b.s;
    b.sprayAll();
    size_t m = b.game.mark();
    b.pickUp(s->greenScrubber());
    const unsigned green = s->scrubSoundId();
    EXPECT_EQ(b.game.since(m, {"effect"}),
              (std::vector<std::string>{
                  "effect play pick_up_general_item.mp3 id=" + std::to_string(green - 1) + " once",
                  "effect play rubbing_soap.mp3 id=" + std::to_string(green) + " loop",
                  "effect pause " + std::to_string(green)}));
    m = b.game.mark();
    b.game.rub(b.greenSpot(1), 81);
    EXPECT_EQ(s->greenStain(1)->getOpacity(), 12);
    EXPECT_EQ(b.game.since(m, {"effect pause", "effect resume"}),
              (std::vector<std::string>{"effect resume " + std::to_string(green)}));
    b.game.rub(b.greenSpot(1), 1);
    EXPECT_EQ(s->greenStain(1)->getOpacity(), 0);
    EXPECT_FALSE(s->lowerGreenArrow()->isVisible());
    EXPECT_TRUE(s->upperGreenArrow()->isVisible());
    // Resting, the tick (every 1.68 s from the pick-up: frames 101, 202, 303) pauses it; rubbing
    // the other stain resumes it, and the move after a tick too.
    b.game.seconds(1.7);
    m = b.game.mark();
    b.game.rub(b.greenSpot(2), 81);
    const std::string pause = "effect pause " + std::to_string(green),
                      resume = "effect resume " + std::to_string(green);
    EXPECT_EQ(b.game.since(m, {"effect pause", "effect resume"}),
              (std::vector<std::string>{resume, pause, resume}));
    EXPECT_EQ(s->greenStain(2)->getOpacity(), 12);
    m = b.game.mark();
    b.game.rub(b.greenSpot(2), 1);
    EXPECT_EQ(s->greenToolState(), kDone);
    EXPECT_NEAR(s->progress().bar->getPercentage(), 164 * 0.5104165f, 1e-3);  // about 83.7
    EXPECT_EQ(b.game.since(m, {"effect stop", "effect pause"}),
              (std::vector<std::string>{"effect pause " + std::to_string(green), "effect stop-all",
                                        "effect pause " + std::to_string(green)}));
    EXPECT_FALSE(s->progress().star->isVisible());
    b.game.up(b.greenSpot(2));
    // The green scrubber leaves, the bar comes back empty, the black scrubber comes with its arrow.
    b.game.seconds(2.3);
    EXPECT_EQ(s->progress().bar->getPercentage(), 0);
    EXPECT_TRUE(s->progress().star->isVisible());
    EXPECT_TRUE(s->blackDustArrow()->isVisible());
    EXPECT_TRUE(b.game.offCanvas(*s->greenScrubber()));
    EXPECT_TRUE(near(s->blackScrubber()->getPosition(), kToolHome));
    EXPECT_EQ(b.game.since(m, {"effect play woosh.mp3"}).size(), 2u);

    m = b.game.mark();
    b.pickUp(s->blackScrubber());
    const unsigned black = s->scrubSoundId();
    EXPECT_EQ(b.game.since(m, {"effect play nail_brush.mp3"}),
              (std::vector<std::string>{"effect play nail_brush.mp3 id=" + std::to_string(black) + " loop"}));
    b.game.rub(b.blackSpot(), 81);
    EXPECT_EQ(s->blackDust()->getOpacity(), 12);
    b.game.rub(b.blackSpot(), 1);
    EXPECT_EQ(s->blackDust()->getOpacity(), 0);
    EXPECT_EQ(s->blackToolState(), kDone);
    EXPECT_FALSE(s->blackDustArrow()->isVisible());
    EXPECT_NEAR(s->progress().bar->getPercentage(), 82 * 1.020833f, 1e-3);  // about 83.7
}

TEST(WashBasin, AScrubberLetGoFliesHomeAndTheStainKeepsWhatIsLeft) {
    Basin b;
    Wash_Basin_View* s = b.s;
    b.sprayAll();
    b.pickUp(s->greenScrubber());
    const unsigned id = s->scrubSoundId();
    b.game.rub(b.greenSpot(1), 20);
    const size_t m = b.game.mark();
    b.game.up(b.greenSpot(1));
    EXPECT_EQ(b.game.since(m, {"effect"}),
              (std::vector<std::string>{"effect pause " + std::to_string(id),
                                        "effect play woosh.mp3 id=" + std::to_string(id + 1) + " once"}));
    b.game.seconds(0.3);
    EXPECT_TRUE(near(s->greenScrubber()->getPosition(), kToolHome));
    EXPECT_EQ(s->greenStain(1)->getOpacity(), 255 - 60);
    EXPECT_NEAR(s->progress().bar->getPercentage(), 20 * 0.5104165f, 1e-4);
    b.game.seconds(3);
    EXPECT_EQ(s->greenStain(1)->getOpacity(), 255 - 60);
    // Picked up again, it goes on from there.
    b.pickUp(s->greenScrubber());
    b.game.rub(b.greenSpot(1), 62);
    EXPECT_EQ(s->greenStain(1)->getOpacity(), 0);
}

TEST(WashBasin, TheBackButtonLeavesEarlyAndTheNextVisitStartsWithTheGerms) {
    Basin b;
    b.sprayAll();
    b.pickUp(b.s->greenScrubber());
    b.game.rub(b.greenSpot(1), 30);
    b.game.up(b.greenSpot(1));
    const size_t m = b.game.mark();
    b.game.tap(Bathroom_Game::centreOf(*b.s->backButton()));
    EXPECT_EQ(b.game.since(m, {"effect play button_press.mp3"}).size(), 1u);
    EXPECT_EQ(b.game.since(m, {"scene "}), (std::vector<std::string>{"scene Full_Bathroom_Clean"}));
    EXPECT_EQ(Wash_Basin_Clean_Var, 1);

    b.game.open(&washBasinScene);
    auto* again = b.game.screen<Wash_Basin_View>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->sprayStep(), 0);
    EXPECT_TRUE(again->germHint(4)->isVisible());
    EXPECT_EQ(again->greenStain(1)->getOpacity(), 255);
}

TEST(WashBasin, TheCelebrationMarksTheBasinClean1_3sAfterTheLastMove) {
    Basin b;
    b.sprayAll();
    b.scrubGreens();
    b.scrubBlackUntilTheLastMove();
    b.game.rub(b.blackSpot(), 1);
    const size_t m = b.game.mark();
    b.game.frames(77);
    EXPECT_EQ(Wash_Basin_Clean_Var, 1);
    EXPECT_EQ(b.game.since(m, {"effect play great_job_02.mp3"}).size(), 0u);
    b.game.frames(1);
    EXPECT_EQ(Wash_Basin_Clean_Var, 2);
    EXPECT_EQ(b.game.since(m, {"effect play great_job_02.mp3"}).size(), 1u);
    EXPECT_TRUE(b.game.offCanvas(*b.s->blackScrubber()));
    EXPECT_TRUE(b.game.offCanvas(*b.s->progress().back));
    // Nothing is left to react to but the two buttons.
    const size_t after = b.game.mark();
    for (Vec2 home : {Wash_Basin_View::kSprayHome, kToolHome}) b.game.tap(home);
    b.game.seconds(5);
    EXPECT_EQ(b.game.since(after, {"effect play"}), std::vector<std::string>{});
}

TEST(WashBasin, ThePopupHoldsEveryTimerOfTheCloseUpUntilNo) {
    Basin b;
    b.sprayAll();
    b.scrubGreens();
    b.scrubBlackUntilTheLastMove();
    b.game.rub(b.blackSpot(), 1);
    const double finished = b.game.engine().gameTime();
    b.game.up(b.blackSpot());
    b.game.backKey();
    ASSERT_NE(b.game.popup(), nullptr);
    const size_t m = b.game.mark();
    const Vec2 scrubber = b.s->blackScrubber()->getPosition();
    b.game.seconds(5);
    EXPECT_EQ(Wash_Basin_Clean_Var, 1);
    EXPECT_EQ(b.game.since(m, {"effect play"}).size(), 0u);
    EXPECT_TRUE(near(b.s->blackScrubber()->getPosition(), scrubber));
    // A second back key opens nothing more.
    b.game.backKey();
    EXPECT_EQ(b.game.popups().size(), 1u);

    b.game.tapCanvas(b.game.popupPoint(*b.game.popup()->no()));
    while (Wash_Basin_Clean_Var != 2 && b.game.engine().gameTime() < finished + 5) b.game.frames();
    EXPECT_NEAR(b.game.engine().gameTime() - finished, 1.3, 1.0 / 60 + 1e-6);
    EXPECT_EQ(b.game.since(m, {"effect play great_job_02.mp3"}).size(), 1u);
}

// The game launched as usual, then straight into the close-up as the bathroom scene opens it.
class Basin_After_Launch : public GameApplication {
public:
    using GameApplication::GameApplication;
    bool launchFinished() override {
        GameApplication::launchFinished();
        Wash_Basin_Clean_Var = Bathroom_Clean_var = 1;
        Pennant::showBannerAdsTop();
        eng::Engine::current().replaceScene(washBasinScene());
        return true;
    }
};

// scripts/wash_basin.script through the headless runtime, checked against wash_basin.trace.
TEST(WashBasinScript, PlaysTheCloseUpThroughWithThePopupOnTheWay) {
    eng::test::TempDir dir;
    platform::Options options = gametest::scriptOptions(dir);
    options.assets = TIDYHOME_PACK_DIR;
    platform::test::Script_Hooks hooks;
    hooks.before = [&options](platform::HeadlessRuntime& runtime) {
        runtime.setStart([&options]() -> std::unique_ptr<eng::Application> {
            return std::make_unique<Basin_After_Launch>(
                std::make_unique<simhost::Installation>(simhost::configFrom(options)));
        });
    };
    hooks.after = [] { EXPECT_EQ(Wash_Basin_Clean_Var, 2); };
    gametest::checkGameScript(options, "screens/bathroom/scripts/wash_basin", hooks);
}

}  // namespace

// --- seeded odd moves between the steps ---------------------------------------------------------

namespace {

void playBasin(uint32_t seed) {
    Basin b;
    Wash_Basin_View* s = b.s;
    gametest::Level_Surface level;
    level.layer = s;
    level.draggables = [s] {
        return std::vector<eng::Node*>{s->sprayBottle(), s->greenScrubber(), s->blackScrubber()};
    };
    level.keepOff = [s] { return std::vector<eng::Node*>{s->homeButton(), s->backButton()}; };
    // A step the odd moves have already done (a germ sprayed by a stray drop, a task finished) is
    // left out: its tool has gone.
    std::vector<std::function<void()>> steps = {[&] { b.game.seconds(1.6); }};
    for (int k = 0; k < 4; ++k)
        steps.push_back([&b, k] {
            if (b.s->sprayStep() <= 2 * k) b.sprayAt(kGermOrder[k], false);
            b.game.seconds(1.2);
        });
    steps.push_back([&] { b.game.seconds(2.5); });
    steps.push_back([&] {
        if (s->greenToolState() != kDone) b.scrubGreens();
    });
    steps.push_back([&] {
        b.game.seconds(2.5);
        if (s->blackToolState() == kDone) return;
        b.pickUp(s->blackScrubber());
        b.game.rub(b.blackSpot(), 82);
        b.game.up(b.blackSpot());
        b.game.seconds(1.4);
    });
    gametest::playWithOddMoves(seed, b.game.game(), level, steps, [] { return Wash_Basin_Clean_Var == 2; });
}

LEVEL_PROPERTY_TEST(WashBasinProperty, playBasin);

}  // namespace

namespace {

struct Basin_Carry_Case {
    const char* name;
    int reach;  // 0: the bottle home, 1: the germs sprayed, 2: the greens scrubbed
    std::function<eng::Node*(Wash_Basin_View&)> object;
    Vec2 home;
};

const Basin_Carry_Case kBasinCarry[] = {
    {"sprayBottle", 0, [](Wash_Basin_View& s) { return s.sprayBottle(); }, Wash_Basin_View::kSprayHome},
    {"greenScrubber", 1, [](Wash_Basin_View& s) { return s.greenScrubber(); }, kToolHome},
    {"blackScrubber", 2, [](Wash_Basin_View& s) { return s.blackScrubber(); }, kToolHome},
};

class WashBasinCarry : public ::testing::TestWithParam<std::tuple<Basin_Carry_Case, int>> {};

TEST_P(WashBasinCarry, DroppedGrabbedOnItsWayBackAndDroppedAgainItRestsAtHome) {
    const auto& [c, gap] = GetParam();
    if (gametest::kUnderSanitizers && gap != 1) GTEST_SKIP() << "one gap only, under the sanitizers";
    Basin b;
    b.game.seconds(1.6);
    if (c.reach >= 1) b.sprayAll();
    if (c.reach >= 2) {
        b.scrubGreens();
        b.game.seconds(2.5);
    }
    eng::Node* object = c.object(*b.s);
    gametest::expectRestsAtHomeAfterTheRace(b.game.game(), object, gap, c.home);
}

INSTANTIATE_TEST_SUITE_P(Objects, WashBasinCarry,
                         ::testing::Combine(::testing::ValuesIn(kBasinCarry), ::testing::Values(1, 2, 10)),
                         gametest::Carry_Case_Name());

}  // namespace
