// The browser's touch filter: several fingers, the mouse, the host's pictures and a hidden page.
#include "platform/web/one_finger.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::TouchPhase;
constexpr TouchPhase D = TouchPhase::Down, M = TouchPhase::Move, U = TouchPhase::Up, C = TouchPhase::Cancel;
constexpr int kMouse = -2;

struct Touch {
    TouchPhase phase;
    int id;
    bool reaches;  // the game gets it
};

TEST(OneFinger, OnlyTheFirstFingerDownReachesTheGameUntilItLifts) {
    struct Case {
        const char* name;
        std::vector<Touch> touches;
    };
    const Case cases[] = {
        {"a second finger is ignored while the first is down",
         {{D, 1, true}, {D, 2, false}, {M, 2, false}, {M, 1, true}, {U, 2, false}, {U, 1, true}}},
        {"the second finger lifted later leaves the next touch free",
         {{D, 1, true}, {D, 2, false}, {U, 1, true}, {M, 2, false}, {U, 2, false}, {D, 2, true}}},
        {"moves and lifts of no finger down are ignored", {{M, 1, false}, {U, 1, false}, {C, 1, false}}},
        {"the mouse is one finger more",
         {{D, kMouse, true}, {D, 1, false}, {U, 1, false}, {U, kMouse, true}}},
        {"a cancelled finger frees the touch", {{D, 1, true}, {C, 1, true}, {M, 1, false}, {D, 3, true}}},
        {"a repeated down of the same finger is not a new touch",
         {{D, 1, true}, {D, 1, false}, {U, 1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web::OneFinger f;
        for (size_t i = 0; i < c.touches.size(); ++i) {
            const Touch& t = c.touches[i];
            EXPECT_EQ(f.accept(t.phase, t.id, {float(i), 0}, nullptr, {1024, 768}), t.reaches)
                << "touch " << i;
        }
    }
}

// Takes every touch that starts in the left half, and what follows it, as the host's pictures do.
struct LeftHalfOverlay : platform::HostOverlay {
    bool holding = false;
    std::vector<platform::OverlayBox> boxes(eng::Size) override { return {}; }
    bool takeTouch(TouchPhase phase, eng::Vec2 p, eng::Size frame) override {
        if (phase == D) holding = p.x < frame.width / 2;
        const bool held = holding;
        if (phase == U || phase == C) holding = false;
        return held;
    }
};

TEST(OneFinger, TheHostsPicturesTakeTheirTouchesAndTheFingerIsStillFollowed) {
    LeftHalfOverlay overlay;
    web::OneFinger f;
    EXPECT_FALSE(f.accept(D, 1, {100, 100}, &overlay, {1024, 768}));
    // Another finger on the game's half while the host holds the first: still not the finger.
    EXPECT_FALSE(f.accept(D, 2, {900, 100}, &overlay, {1024, 768}));
    EXPECT_FALSE(f.accept(M, 1, {900, 100}, &overlay, {1024, 768}));
    EXPECT_FALSE(f.accept(U, 1, {900, 100}, &overlay, {1024, 768}));
    EXPECT_FALSE(f.finger());
    EXPECT_TRUE(f.accept(D, 2, {900, 100}, &overlay, {1024, 768}));
    EXPECT_TRUE(f.accept(U, 2, {900, 100}, &overlay, {1024, 768}));
}

TEST(OneFinger, AFingerDownWhenThePageHidesIsKnownWithWhereItWas) {
    web::OneFinger f;
    f.accept(D, 7, {10, 20}, nullptr, {1024, 768});
    f.accept(M, 7, {30, 40}, nullptr, {1024, 768});
    ASSERT_TRUE(f.finger());
    EXPECT_EQ(*f.finger(), 7);
    EXPECT_FLOAT_EQ(f.last().x, 30);
    EXPECT_FLOAT_EQ(f.last().y, 40);
    // The runtime cancels it; the lift that comes after the page is back is ignored.
    EXPECT_TRUE(f.accept(C, 7, f.last(), nullptr, {1024, 768}));
    EXPECT_FALSE(f.finger());
    EXPECT_FALSE(f.accept(U, 7, {30, 40}, nullptr, {1024, 768}));
}

}  // namespace
