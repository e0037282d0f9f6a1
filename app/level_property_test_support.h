// Seeded property tests of the levels: a level's own finishing steps with a child's odd moves
// thrown in between them (a grab dropped anywhere, on the canvas or off it, and grabbed again a
// few frames later; taps at random points; the leave-level popup opened and closed), after which
// the remaining steps must still finish the level. Each case plays a batch of seeds; `make soak`
// asks for many more through TIDYHOME_PROPERTY_SEEDS, and TIDYHOME_PROPERTY_SEED replays one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/game_test_support.h"
#include "engine/engine.h"

namespace gametest {

// The sanitizers run these tests some thirty times slower: under them a table plays only its
// first cases, and a level only its first batch of seeds, so that CI stays short.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizers = true;
#else
inline constexpr bool kUnderSanitizers = false;
#endif

// Seeds per case: 10 in `make test` (2 under the sanitizers), or what TIDYHOME_PROPERTY_SEEDS
// asks for.
inline unsigned propertySeedsPerCase() {
    if (const char* n = std::getenv("TIDYHOME_PROPERTY_SEEDS")) {
        const long v = std::strtol(n, nullptr, 10);
        if (v > 0) return static_cast<unsigned>(v);
    }
    return kUnderSanitizers ? 2 : 10;
}

// The cases of one level: batch b plays seeds b * n + 1 .. (b + 1) * n.
inline constexpr int kPropertyBatches = 5;

// The race of a child's second grab: the object carried to `first` and let go, grabbed again
// `gap` frames later where it is then (on its way home) and let go at `second`. Points in canvas
// units; the second grab is skipped if the object has left the canvas.
inline void dropGrabDrop(Game& game, eng::Node* object, eng::Vec2 first, int gap, eng::Vec2 second) {
    auto where = [object] { return object->parent()->convertToWorldSpace(boxCentre(*object)); };
    const eng::Vec2 at = where();
    game.test().touchDown(at, 0);
    game.test().touchMove(first, 0);
    game.test().touchUp(first, 0);
    game.frames(gap);
    const eng::Vec2 again = where();
    if (again.x < 0 || again.x > 1024 || again.y < 0 || again.y > 768) return;
    game.test().touchDown(again, 0);
    game.test().touchMove(second, 0);
    game.test().touchUp(second, 0);
}

// The race played with the first drop far up right and the second off the canvas; a second later
// the object must rest at `home` (its parent's coordinates).
inline void expectRestsAtHomeAfterTheRace(Game& game, eng::Node* object, int gap, eng::Vec2 home) {
    dropGrabDrop(game, object, {1000, 740}, gap, {-120, 900});
    game.seconds(1.5);
    EXPECT_TRUE(near(object->getPosition(), home, 0.5f));
}

// What the odd moves may touch on the running level.
struct Level_Surface {
    eng::Node* layer = nullptr;
    // The objects the finger may carry now (those off the canvas are left alone).
    std::function<std::vector<eng::Node*>()> draggables;
    // Objects a stray touch must miss, since they leave the screen (home, back, next, the hub's
    // close-up entries) or open an offer that would hold the steps up.
    std::function<std::vector<eng::Node*>()> keepOff;
};

class Odd_Moves {
public:
    Odd_Moves(Game& game, uint32_t seed) : game_(game), rng_(seed) {}

    // Up to two odd moves, then time for returns and hand-overs to end.
    void between(const Level_Surface& level) {
        const int n = pick(0, 2);
        for (int i = 0; i < n; ++i) {
            switch (pick(0, 3)) {
                case 0:
                case 1:
                    grabTwice(level);
                    break;
                case 2:
                    strayTap(level);
                    break;
                default:
                    popupBothWays(level);
                    break;
            }
        }
        game_.seconds(1.5);
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Anywhere, also a little off the canvas, where a finger sliding off the screen ends.
    eng::Vec2 anywhere() {
        std::uniform_real_distribution<float> x(-150, 1174), y(-150, 918);
        return {x(rng_), y(rng_)};
    }
    eng::Vec2 onCanvas() {
        std::uniform_real_distribution<float> x(1, 1023), y(1, 767);
        return {x(rng_), y(rng_)};
    }
    static bool inside(eng::Vec2 c) { return c.x >= 0 && c.x <= 1024 && c.y >= 0 && c.y <= 768; }
    bool keptOff(const Level_Surface& level, eng::Vec2 canvas) {
        if (!level.keepOff) return false;
        for (eng::Node* n : level.keepOff()) {
            const eng::Rect b = n->getBoundingBox();
            const eng::Vec2 lo = n->parent()->convertToWorldSpace(b.origin);
            const eng::Vec2 hi = n->parent()->convertToWorldSpace({b.maxX(), b.maxY()});
            if (canvas.x >= lo.x - 2 && canvas.x <= hi.x + 2 && canvas.y >= lo.y - 2 && canvas.y <= hi.y + 2)
                return true;
        }
        return false;
    }
    // Where the finger would take the object now, if it can be touched there.
    bool grabPoint(const Level_Surface& level, eng::Node* n, eng::Vec2& out) {
        out = n->parent()->convertToWorldSpace(boxCentre(*n));
        return inside(out) && !keptOff(level, out);
    }

    void grabTwice(const Level_Surface& level) {
        std::vector<eng::Node*> all = level.draggables ? level.draggables() : std::vector<eng::Node*>{};
        if (all.empty()) return strayTap(level);
        eng::Node* object = all[size_t(pick(0, int(all.size()) - 1))];
        // Each grab where the object is then, unless that is a button that leaves the screen (on
        // its way home the object may pass over one).
        for (int grab = 0; grab < 2; ++grab) {
            eng::Vec2 at;
            if (!grabPoint(level, object, at)) return;
            game_.test().touchDown(at, 0);
            const eng::Vec2 drop = anywhere();
            game_.test().touchMove(drop, 0);
            game_.test().touchUp(drop, 0);
            if (grab == 0) game_.frames(pick(0, 10));
        }
    }

    void strayTap(const Level_Surface& level) {
        const eng::Vec2 at = onCanvas();
        if (keptOff(level, at)) return;
        game_.test().touchDown(at, 0);
        game_.test().touchUp(at, 0);
    }

    void popupBothWays(const Level_Surface& level) {
        game_.backKey();
        const std::vector<Exit_PopUp_Ad_View*> up = popupsOn(level.layer);
        if (up.empty()) return;
        game_.seconds(0.2);
        const eng::Vec2 no = Game::centreOf(*up.back()->no());
        game_.test().touchDown(no, 0);
        game_.test().touchUp(no, 0);
    }

    Game& game_;
    std::mt19937 rng_;
};

// Plays `steps` with odd moves before each; `finished` says whether the level reached its end.
// Stops at the first seed that fails and names it.
inline void playWithOddMoves(uint32_t seed, Game& game, const Level_Surface& level,
                             const std::vector<std::function<void()>>& steps,
                             const std::function<bool()>& finished) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Odd_Moves odd(game, seed);
    for (const auto& step : steps) {
        odd.between(level);
        ASSERT_EQ(game.screen(), level.layer) << "the odd moves left the level, seed " << seed;
        ASSERT_EQ(open_check, 0) << "the odd moves left the popup open, seed " << seed;
        step();
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(finished()) << "the level did not finish with seed " << seed;
    EXPECT_EQ(open_check, 0) << "seed " << seed;
    EXPECT_FALSE(game.engine().isPaused()) << "seed " << seed;
}

// Readable case names for a table of objects crossed with frame gaps: "sponge_after2frames".
struct Carry_Case_Name {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(std::get<0>(info.param).name) + "_after" + std::to_string(std::get<1>(info.param)) +
               "frames";
    }
};

// One seed batch of a level: seeds batch * n + 1 .. (batch + 1) * n, stopping at the first failure.
// TIDYHOME_PROPERTY_SEED=N plays that seed alone, in the first batch.
inline void playSeedBatch(int batch, void (*play)(uint32_t seed)) {
    if (const char* one = std::getenv("TIDYHOME_PROPERTY_SEED")) {
        if (batch > 0) GTEST_SKIP() << "one seed only";
        return play(uint32_t(std::strtoul(one, nullptr, 10)));
    }
    if (kUnderSanitizers && batch > 0) GTEST_SKIP() << "the first batch only, under the sanitizers";
    const unsigned n = propertySeedsPerCase();
    for (unsigned i = 1; i <= n && !::testing::Test::HasFailure(); ++i) play(uint32_t(batch) * n + i);
}

}  // namespace gametest

// The property test of one level: SUITE's cases play the seed batches through PLAY(seed).
#define LEVEL_PROPERTY_TEST(SUITE, PLAY)                                                                \
    class SUITE : public ::testing::TestWithParam<int> {};                                              \
    TEST_P(SUITE, FinishesWhateverOddMovesComeBetweenItsSteps) { gametest::playSeedBatch(GetParam(), PLAY); } \
    INSTANTIATE_TEST_SUITE_P(Seeds, SUITE, ::testing::Range(0, gametest::kPropertyBatches))
