// The cleaning rules every bathroom screen shares, played by touch on a small screen made of them:
// one scrubber flying in, two pieces of dirt with their hints, an item to put away, the star bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/globals.h"
#include "app/praise.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/bathroom/bathroom_test_support.h"
#include "screens/bathroom/cleaning_screen.h"
#include "screens/scene_flow.h"

namespace {

using bathtest::Bathroom_Game;
using bathtest::effectLine;
using bathtest::near;
using eng::Vec2;

// What the next probe's task is made of.
struct Probe_Setup {
    int step = 3, low = 5, done = 10;
    float increment = 0.5f;
    Resume_Point resume = Resume_Point::B;
    bool twoPieces = true;
};

class Wipe_Probe : public Cleaning_Screen {
public:
    using Setup = Probe_Setup;
    static inline Setup next;

    static std::unique_ptr<eng::Scene> scene() {
        auto layer = std::make_unique<Wipe_Probe>();
        if (!layer->init()) return eng::Scene::create();
        return sceneWith(std::move(layer));
    }

    eng::Sprite* tool = nullptr;
    eng::Sprite* dirt1 = nullptr;
    eng::Sprite* dirt2 = nullptr;
    eng::Sprite* hint1 = nullptr;
    eng::Sprite* hint2 = nullptr;
    eng::Sprite* item = nullptr;
    eng::Sprite* itemPlace = nullptr;
    eng::Sprite* placeHint = nullptr;
    int32_t Tool_State = kReady;
    int32_t Item_State = kReady;
    int ends = 0;
    using Cleaning_Screen::Progress;

private:
    bool Build_Layout() override {
        dirt1 = place("green_01.png", at(300, 500));
        dirt2 = place("green_02.png", at(700, 500));
        item = place("bottle.png", at(880, 150));
        itemPlace = place("bottle.png", at(880, 600));
        itemPlace->setVisible(false);
        tool = place("green_det_clean-.png", at(kToolAway.x, kToolAway.y), 10);
        Tool_In(tool, at(kToolHome.x, kToolHome.y));
        hint1 = Place_Hint(kHintArrow, at(300, 600), {.bob = {0, -20}, .visible = true});
        hint2 = Place_Hint(kHintArrow, at(700, 600), {.bob = {0, -20}, .pauseFirst = true});
        placeHint = Place_Hint(kHintHand, at(800, 600), {.bob = {10, 0}});
        Place_Progress_Bar();
        Bar_In();
        Place_Home_Button();
        Place_Back_Button();

        task.tool = tool;
        task.dirt =
            next.twoPieces ? std::vector<eng::Sprite*>{dirt1, dirt2} : std::vector<eng::Sprite*>{dirt1};
        task.hints = {hint1, hint2};
        task.step = next.step;
        task.low = next.low;
        task.done = next.done;
        task.increment = next.increment;
        task.resume = next.resume;
        Wiped_List = {dirt1, dirt2};
        Closing_Var = &Bathroom_Clean_var;
        return true;
    }
    void Touch_Began(Vec2 p) override {
        Home_Button_Test(p);
        Back_Button_Test(p);
        if (Pick_Up(p, tool, Tool_State)) {
            tool->stopAllActions();
            tool->setRotation(0);
            Start_Scrub_Sound(task.sound);
        }
        if (Pick_Up(p, item, Item_State)) Show_Hint(placeHint, 0);
    }
    void Touch_Moved(Vec2 p) override {
        if (Item_State == kHeld) {
            item->setPosition(p);
            if (Put_Away(item, itemPlace, placeHint, {"bubble_pop.mp3"}, Item_State)) Show_Hint(hint2, 0.3);
        }
        if (Tool_State == kHeld && Wipe(p, task) == Wipe_Result::Done) Task_End();
    }
    void Touch_Ended(Vec2) override {
        if (Item_State == kHeld) Return_Home(item, at(880, 150), Item_State);
        if (Tool_State == kHeld) Return_Scrub_Tool(tool, at(kToolHome.x, kToolHome.y), Tool_State);
    }
    void Task_End() {
        ++ends;
        unschedule("Sound_play");
        Pause_Scrub_Sound();
        dirt1->setOpacity(0);
        Tool_State = kDone;
        Tool_Out(tool);
        Bar_Out();
        Run_Once("Progress_Zero", &Cleaning_Screen::Progress_Zero, 1.2f);
        Run_Once("Full_Screen_particle_method", &Cleaning_Screen::Full_Screen_particle_method, 1.3f);
        Progress_Star_Partricle_Method();
    }

    Wipe_Task task;
};

// A probe whose scrubber has arrived, picked up and resting at its home.
struct Probe {
    explicit Probe(Wipe_Probe::Setup setup = {}) {
        Wipe_Probe::next = setup;
        game.open(&Wipe_Probe::scene);
        s = game.screen<Wipe_Probe>();
        game.frames(150 - 1);  // 2.5 s after building, counting the frame that started the scene
    }
    void pickUp() { game.down(Bathroom_Game::centreOf(*s->tool)); }
    Bathroom_Game game;
    Wipe_Probe* s = nullptr;
};

struct Count_Case {
    int step, low, done;
    int moves;        // moves over the dirt until it is finished
    int lastOpacity;  // before the finishing move
};

TEST(CleaningRules, MovesNeededFollowTheStepAndThresholds) {
    // Close-ups 3 / 10, bathtub green 5 / 10, the bathroom's puddle 3 / 21 / 19.
    for (const Count_Case c :
         {Count_Case{3, 5, 10, 82, 12}, Count_Case{5, 5, 10, 49, 15}, Count_Case{3, 21, 19, 79, 21}}) {
        for (bool two : {false, true}) {
            Probe p({.step = c.step, .low = c.low, .done = c.done, .increment = 0.5f, .twoPieces = two});
            p.pickUp();
            const Vec2 over = Bathroom_Game::centreOf(*p.s->dirt1);
            p.game.rub(over, c.moves - 1);
            EXPECT_EQ(p.s->dirt1->getOpacity(), c.lastOpacity) << c.step << " " << two;
            EXPECT_NEAR(p.s->Progress.bar->getPercentage(), 0.5f * (c.moves - 1), 1e-3);
            p.game.rub(over, 1);
            EXPECT_EQ(p.s->dirt1->getOpacity(), 0);
            EXPECT_EQ(p.s->ends, two ? 0 : 1);
            // A finished piece is not rubbed again.
            p.game.rub(over, 5);
            EXPECT_NEAR(p.s->Progress.bar->getPercentage(), 0.5f * c.moves, 1e-3);
            // Of two pieces, the first one's hint ends with it and the task goes on.
            EXPECT_EQ(p.s->hint1->isVisible(), !two);
            EXPECT_EQ(p.s->hint1->numberOfRunningActions(), two ? 0u : 1u);
        }
    }
}

TEST(CleaningRules, ResumePointsDecideWhenTheScrubSoundComesBack) {
    struct Case {
        Resume_Point point;
        bool finishThenResume;  // the finishing move pauses, then resumes after the wipe
        bool onFinishedDirt;    // a move over finished dirt resumes
    };
    for (const Case& c : {Case{Resume_Point::A, false, true}, Case{Resume_Point::B, false, false},
                          Case{Resume_Point::C, true, true}}) {
        // Three moves finish a piece: 255, 170, 85, 0.
        Probe p({.step = 85, .resume = c.point});
        p.pickUp();
        const unsigned id = p.s->scrubSoundId();
        const Vec2 over = Bathroom_Game::centreOf(*p.s->dirt1);
        size_t m = p.game.mark();
        p.game.rub(over, 2);
        EXPECT_EQ(p.game.since(m, {"effect"}), (std::vector<std::string>{effectLine("resume", id)}));
        // Off the dirt the sound is no longer believed to play; the next move over it resumes.
        p.game.move({512, 300});
        EXPECT_FALSE(p.s->scrubSoundOn());
        m = p.game.mark();
        p.game.rub(over, 1);
        const std::vector<std::string> finishing =
            c.finishThenResume ? std::vector<std::string>{effectLine("pause", id), effectLine("resume", id)}
                               : std::vector<std::string>{effectLine("resume", id), effectLine("pause", id)};
        EXPECT_EQ(p.game.since(m, {"effect pause", "effect resume"}), finishing);
        p.game.move({512, 300});
        m = p.game.mark();
        p.game.rub(over, 1);
        EXPECT_EQ(p.game.since(m, {"effect resume"}).size(), c.onFinishedDirt ? 1u : 0u);
    }
}

TEST(CleaningRules, ScrubSoundPausesOnItsTickAndAtRelease) {
    Probe p;
    const Vec2 over = Bathroom_Game::centreOf(*p.s->dirt1);
    size_t m = p.game.mark();
    p.pickUp();
    const unsigned id = p.s->scrubSoundId();
    EXPECT_EQ(
        p.game.since(m, {"effect"}),
        (std::vector<std::string>{
            "effect play pick_up_general_item.mp3 id=" + std::to_string(id - 1) + " once",
            "effect play rubbing_soap.mp3 id=" + std::to_string(id) + " loop", effectLine("pause", id)}));
    m = p.game.mark();
    p.game.rub(over, 10);
    EXPECT_EQ(p.game.since(m, {"effect"}), (std::vector<std::string>{effectLine("resume", id)}));
    // Rubbing stops: the tick 1.68 s after the pick-up (frame 101) pauses it; rubbing again resumes it.
    p.game.frames(101 - 10 - 1);
    EXPECT_EQ(p.game.since(m, {"effect"}).size(), 1u);
    p.game.frames(1);
    EXPECT_EQ(p.game.since(m, {"effect"}),
              (std::vector<std::string>{effectLine("resume", id), effectLine("pause", id)}));
    p.game.rub(over, 3);
    EXPECT_EQ(p.game.since(m, {"effect"}).back(), effectLine("resume", id));

    // Let go: paused before the whoosh, home in 0.3 s, the half-wiped dirt keeps its opacity.
    const int left = p.s->dirt1->getOpacity();
    EXPECT_EQ(left, 255 - 13 * 3);
    m = p.game.mark();
    p.game.up(over);
    EXPECT_EQ(p.game.since(m, {"effect"}),
              (std::vector<std::string>{effectLine("pause", id),
                                        "effect play woosh.mp3 id=" + std::to_string(id + 1) + " once"}));
    p.game.seconds(0.3);
    EXPECT_TRUE(near(p.s->tool->getPosition(), (Vec2{kToolHome.x, kToolHome.y})));
    EXPECT_EQ(p.s->dirt1->getOpacity(), left);
    EXPECT_EQ(p.s->Tool_State, kReady);

    // Every pick-up starts a new looping sound; the old one is not stopped.
    m = p.game.mark();
    p.pickUp();
    EXPECT_EQ(p.s->scrubSoundId(), id + 3);
    EXPECT_EQ(p.game.since(m, {"effect stop"}).size(), 0u);
}

TEST(CleaningRules, PraiseBurstMarksEachFinishedPieceOnce) {
    Probe p({.step = 85});
    p.pickUp();
    const size_t m = p.game.mark();
    p.game.rub(Bathroom_Game::centreOf(*p.s->dirt1), 3);
    EXPECT_EQ(p.s->dirt1->getRotation(), 0);  // the burst comes 0.01 s later
    p.game.frames();
    ASSERT_NE(p.s->praiseParticle(), nullptr);
    EXPECT_TRUE(near(p.s->praiseParticle()->getPosition(), p.s->dirt1->getPosition()));
    EXPECT_EQ(p.s->dirt1->getRotation(), 1);
    const auto praise = p.game.since(m, {"effect play"});
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_TRUE(std::any_of(std::begin(kPraiseLines), std::end(kPraiseLines), [&](const char* l) {
        return praise[0].rfind(std::string("effect play ") + l + " id=", 0) == 0;
    })) << praise[0];

    // The second piece's burst is at the second piece; the first keeps its mark.
    p.game.rub(Bathroom_Game::centreOf(*p.s->dirt2), 3);
    p.game.frames();
    EXPECT_TRUE(near(p.s->praiseParticle()->getPosition(), p.s->dirt2->getPosition()));
    EXPECT_EQ(p.s->dirt1->getRotation(), 1);
    EXPECT_EQ(p.s->ends, 1);
}

TEST(CleaningRules, ToolsBarAndCelebrationKeepTheirTimes) {
    Wipe_Probe::next = {.step = 255};
    Bathroom_Game game;
    game.open(&Wipe_Probe::scene);
    auto* s = game.screen<Wipe_Probe>();
    const Vec2 home{kToolHome.x, kToolHome.y};
    const Vec2 barHome{63.74f, 188.32f};
    // Tool in and bar in: 1.3 s still, 1.0 s on the way; the tool wobbles all the while.
    game.frames(78 - 1);  // counting the frame that started the scene
    EXPECT_TRUE(near(s->tool->getPosition(), (Vec2{kToolAway.x, kToolAway.y})));
    EXPECT_TRUE(near(s->Progress.back->getPosition(), (Vec2{-200, 302.14f})));
    game.frames(60);
    EXPECT_TRUE(near(s->tool->getPosition(), home));
    EXPECT_TRUE(near(s->Progress.back->getPosition(), barHome));
    EXPECT_NE(s->tool->getRotation(), 0);

    // One move finishes each piece. Then: star burst now, bar emptied at 1.2 s, tool and bar
    // away and the celebration at 1.3 s.
    game.down(Bathroom_Game::centreOf(*s->tool));
    game.rub(Bathroom_Game::centreOf(*s->dirt1), 1);
    game.rub(Bathroom_Game::centreOf(*s->dirt2), 1);
    const size_t m = game.mark();
    EXPECT_EQ(s->ends, 1);
    EXPECT_FALSE(s->Progress.star->isVisible());
    EXPECT_NEAR(s->Progress.bar->getPercentage(), 1.0f, 1e-4);
    game.frames(71);
    EXPECT_NEAR(s->Progress.bar->getPercentage(), 1.0f, 1e-4);
    game.frames(1);
    EXPECT_EQ(s->Progress.bar->getPercentage(), 0);
    EXPECT_TRUE(s->Progress.star->isVisible());
    game.frames(5);
    EXPECT_EQ(Bathroom_Clean_var, 1);
    EXPECT_EQ(game.since(m, {"effect play great_job_02.mp3"}).size(), 0u);
    game.frames(1);
    EXPECT_EQ(Bathroom_Clean_var, 2);
    EXPECT_EQ(game.since(m, {"effect play great_job_02.mp3"}).size(), 1u);
    EXPECT_TRUE(near(s->tool->getPosition(), (Vec2{kToolAway.x, kToolAway.y})));
    EXPECT_TRUE(near(s->Progress.back->getPosition(), (barHome - Vec2{300, 0})));
}

TEST(CleaningRules, HintsBobAndPutAwayJumpsWithAFullTurn) {
    Probe p;  // 2.5 s after building: two and a half bobs
    const Vec2 h1{300, 600}, h2{700, 600};
    EXPECT_TRUE(near(p.s->hint1->getPosition(), (h1 + Vec2{0, -20})));
    EXPECT_TRUE(near(p.s->hint2->getPosition(), h2));  // pause-first
    p.game.seconds(0.5);
    EXPECT_TRUE(near(p.s->hint1->getPosition(), h1));
    EXPECT_TRUE(near(p.s->hint2->getPosition(), (h2 + Vec2{0, -20})));
    EXPECT_FALSE(p.s->hint2->isVisible());

    // Dropped short: home in 0.3 s with a whoosh.
    const Vec2 floor = p.s->item->getPosition();
    p.game.drag(floor, {880, 300}, 5);
    EXPECT_TRUE(p.s->placeHint->isVisible());
    size_t m = p.game.mark();
    p.game.up({880, 300});
    EXPECT_EQ(p.game.since(m, {"effect play"}).size(), 1u);
    EXPECT_EQ(p.game.since(m, {"effect play woosh.mp3"}).size(), 1u);
    p.game.seconds(0.3);
    EXPECT_TRUE(near(p.s->item->getPosition(), floor));

    // Onto its place: its hint ends, a jump there with a full turn, the next hint 0.3 s later.
    m = p.game.mark();
    p.game.drag(floor, p.s->itemPlace->getPosition() - Vec2{0, 60}, 10);
    EXPECT_EQ(p.s->Item_State, kPlaced);
    EXPECT_FALSE(p.s->placeHint->isVisible());
    EXPECT_EQ(p.s->placeHint->numberOfRunningActions(), 0u);
    EXPECT_EQ(p.game.since(m, {"effect play bubble_pop.mp3"}).size(), 1u);
    p.game.move({100, 100});  // placed: the finger no longer carries it
    p.game.frames(7);
    EXPECT_GT(p.s->item->getRotation(), 90);
    EXPECT_FALSE(p.s->hint2->isVisible());
    p.game.frames(10);
    EXPECT_TRUE(near(p.s->item->getPosition(), p.s->itemPlace->getPosition()));
    EXPECT_NEAR(p.s->item->getRotation(), 360, 1e-3);
    EXPECT_TRUE(p.s->hint2->isVisible());
}

}  // namespace
