// Sprites, labels, buttons and progress bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "engine/test_support.h"

namespace eng {
namespace {

using test::TestEngine;

// The two tub images differ in size, so a test can tell whether changing the image resizes the
// sprite. The button images share one size, and the tests below work out their touch points from
// it.
test::TestEngineOptions withImages() {
    test::TestEngineOptions o;
    o.images = {{"tub.png", {300, 200}},
                {"tub_wet.png", {150, 100}},
                {"btn.png", {100, 40}},
                {"btn_down.png", {100, 40}},
                {"bar.png", {400, 30}}};
    return o;
}

TEST(SpriteTest, SizedToItsImageAndKeepsItsBoxWhenTheImageChanges) {
    TestEngine t(withImages());
    auto s = Sprite::create("tub.png");
    EXPECT_EQ(s->getContentSize(), Size(300, 200));
    EXPECT_EQ(s->imageName(), "tub.png");
    s->setScale(0.5f, 2.0f);
    // The new image is 150 x 100, half the old one each way, so a sprite that took its size from
    // it would fail the next size check.
    s->setTexture("tub_wet.png");
    EXPECT_EQ(s->texture(), "tub_wet.png");
    EXPECT_EQ(s->getContentSize(), Size(300, 200));
    EXPECT_EQ(s->getScaleX(), 0.5f);
    EXPECT_EQ(s->getScaleY(), 2.0f);
    // A try block rather than EXPECT_THROW, because the message is checked too: it has to name the
    // missing image.
    try {
        Sprite::create("no_such_image.png");
        ADD_FAILURE() << "missing image accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_image.png"), std::string::npos);
    }
    // A failed change must leave the sprite as it was, still showing the image set before.
    EXPECT_THROW(s->setTexture("gone.png"), AssetError);
    EXPECT_EQ(s->texture(), "tub_wet.png");
}

// Gives sizes a test can work out by hand: 10 per byte of text and the font size as height, so
// "abc" at 20 measures 30 x 20. It also logs its calls, which shows when a label measures.
class FixedMeasure : public TextMeasurer {
public:
    Size measure(const std::string& text, const std::string& font, float size) override {
        calls.push_back(text + "|" + font);
        return {static_cast<float>(text.size()) * 10, size};
    }
    std::vector<std::string> calls;
};

TEST(LabelTest, EstimatedOrMeasuredSizeAndARevisionPerChange) {
    TestEngine t;
    auto l = Label::createWithTTF("Level 1", "arial.ttf", 40);
    // With no measurer given, the width is estimated from the length: 0.55 * 40 * 7 = 154 for
    // "Level 1". The height of 48 is 1.2 times the font size.
    EXPECT_NEAR(l->getContentSize().width, 0.55f * 40 * 7, 1e-3f);
    EXPECT_NEAR(l->getContentSize().height, 48, 1e-3f);
    const unsigned r0 = l->revision();
    l->setString("Level 1");
    EXPECT_EQ(l->revision(), r0) << "same text is no change";
    l->setString("10");
    l->setString("100");
    // Two changes in a row count as two, although nothing read the label between them.
    EXPECT_EQ(l->revision(), r0 + 2);
    EXPECT_NEAR(l->getContentSize().width, 0.55f * 40 * 3, 1e-3f);

    // Declared before the options and the engine that hold its address, so it is destroyed after
    // them.
    FixedMeasure m;
    test::TestEngineOptions o;
    o.text = &m;
    TestEngine measured(o);
    auto ml = Label::createWithTTF("abc", "arial.ttf", 20);
    EXPECT_EQ(ml->getContentSize(), Size(30, 20));
    ml->setString("abcdef");
    EXPECT_EQ(ml->getContentSize(), Size(60, 20));
    // One measurement at creation and one for the new text; asking for the content size adds none.
    EXPECT_EQ(m.calls, (std::vector<std::string>{"abc|arial.ttf", "abcdef|arial.ttf"}));
}

// --- buttons ------------------------------------------------------------------------------------

class ButtonTest : public testing::Test {
protected:
    ButtonTest() : t_(withImages()), scene_(t_.runEmptyScene()) {
        // A claiming listener behind everything shows where the button lets a touch through.
        auto l = std::make_unique<TouchListener>();
        l->onBegan = [this](const Touch&) {
            ++behind_;
            return true;
        };
        scene_->addTouchListener(std::move(l));
        holder_ = scene_->add(std::make_unique<Node>());
        holder_->setContentSize({400, 400});
        holder_->setAnchorPoint({0, 0});
        holder_->setPosition(100, 100);
        // With this scale the button's box covers canvas y 100 + 2 * 30 = 160 to 100 + 2 * 70 =
        // 240, so (200, 200) is its centre.
        holder_->setScale(2);
        button_ = holder_->add(Button::create("btn.png", "btn_down.png"));
        button_->setPosition(50, 50);  // in the holder: box (0, 30)-(100, 70); on the canvas x 100..300
        // The image is noted during the callback, so a test can tell whether the button changed it
        // before or after telling its listener.
        button_->addTouchEventListener([this](Button* sender, TouchEventType type) {
            EXPECT_EQ(sender, button_);
            events_.push_back(type);
            images_.push_back(sender->texture());
        });
    }

    // Must stay ahead of scene_, whose initialiser calls it.
    TestEngine t_;
    Scene* scene_;
    Node* holder_ = nullptr;
    Button* button_ = nullptr;
    int behind_ = 0;
    std::vector<TouchEventType> events_;
    std::vector<std::string> images_;
};

// A tap the button claims gives it two events, Began and Ended, and never reaches the listener
// behind. Any other tap reaches that listener once and gives the button none.
TEST_F(ButtonTest, ClaimsAndSwallowsTouchesInsideItsBoxOnlyWhileVisible) {
    struct Case {
        const char* name;
        Vec2 at;
        bool hideButton, hideParent, claimed;
        bool collapseParent = false;
    };
    // Points are on the canvas. (110, 170) is ((110 - 100) / 2, (170 - 100) / 2) = (5, 35) in the
    // holder, inside the box; (310, 170) is x = 105 there, just past its right edge. (300, 240) is
    // the box's corner, which counts as inside.
    const Case cases[] = {
        {"inside, in the parent's space", {110, 170}, false, false, true},
        {"on the box edge", {300, 240}, false, false, true},
        {"outside", {310, 170}, false, false, false},
        {"inside but hidden", {110, 170}, true, false, false},
        {"inside but parent hidden", {110, 170}, false, true, false},
        // A collapsed parent has no inverse; the point must not land in its unscaled space.
        {"parent scaled to nothing", {50, 50}, false, false, false, true},
    };
    for (const Case& c : cases) {
        // Visibility and scale are set anew for each case, so none inherits what the one before it
        // hid or collapsed.
        button_->setVisible(!c.hideButton);
        holder_->setVisible(!c.hideParent);
        holder_->setScale(c.collapseParent ? 0 : 2);
        behind_ = 0;
        events_.clear();
        t_.tap(c.at);
        EXPECT_EQ(behind_, c.claimed ? 0 : 1) << c.name;
        EXPECT_EQ(events_.size(), c.claimed ? 2u : 0u) << c.name;
    }
}

TEST_F(ButtonTest, ReportsEveryPhaseAndShowsThePressedImageWhilePressed) {
    t_.touchDown({200, 200});
    EXPECT_TRUE(button_->isPressed());
    EXPECT_EQ(button_->texture(), "btn_down.png");
    // Far outside the box: a button that claimed the press keeps getting that touch until it ends.
    t_.touchMove({500, 600});
    t_.touchUp({500, 600});
    EXPECT_FALSE(button_->isPressed());
    EXPECT_EQ(button_->texture(), "btn.png");
    t_.touchDown({200, 200});
    // Cancelling goes straight to the engine, which takes view pixels, so the canvas point is
    // converted first.
    t_->touchCancel(1, t_.toView({200, 200}));
    t_.stepFrames(1);
    EXPECT_EQ(events_, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved,
                                                    TouchEventType::Ended, TouchEventType::Began,
                                                    TouchEventType::Canceled}));
    // Ended and Canceled already see the normal image, so the button restores it before it calls
    // the listener.
    EXPECT_EQ(images_, (std::vector<std::string>{"btn_down.png", "btn_down.png", "btn.png", "btn_down.png",
                                                 "btn.png"}));
    EXPECT_EQ(button_->getContentSize(), Size(100, 40));
}

TEST_F(ButtonTest, PressZoomOnlyWhenEnabled) {
    struct Case {
        bool enabled;
        float zoom, pressedScale;
    };
    // The zoom multiplies the button's own scale: 1.5 * (1 + 0.1) = 1.65, where adding it would
    // give 1.6. A zoom of 0 leaves the scale alone even when enabled.
    for (const Case& c : {Case{false, 0.1f, 1.5f}, Case{true, 0.1f, 1.65f}, Case{true, 0.0f, 1.5f}}) {
        button_->setScale(1.5f);
        button_->setPressedActionEnabled(c.enabled);
        button_->setZoomScale(c.zoom);
        t_.touchDown({200, 200});
        EXPECT_FLOAT_EQ(button_->getScaleX(), c.pressedScale);
        EXPECT_FLOAT_EQ(button_->getScaleY(), c.pressedScale);
        t_.touchUp({200, 200});
        // Release must bring back the scale set before the press, not 1.
        EXPECT_FLOAT_EQ(button_->getScaleX(), 1.5f);
    }
}

TEST_F(ButtonTest, EmptyPressedImageUsesTheNormalOne) {
    auto* plain = scene_->add(Button::create("btn.png"));
    // Well away from the fixture's button, which ends at x = 300, so the touch can only press this
    // one.
    plain->setPosition(800, 700);
    t_.touchDown({800, 700});
    EXPECT_TRUE(plain->isPressed());
    EXPECT_EQ(plain->texture(), "btn.png");
}

// --- progress bars ------------------------------------------------------------------------------

TEST(ProgressBarTest, VisiblePartFollowsMidpointRateAndPercentage) {
    TestEngine t(withImages());
    auto bar = ProgressBar::create("bar.png");
    bar->setTypeBar();
    EXPECT_EQ(bar->getContentSize(), Size(400, 30));
    struct Case {
        const char* name;
        Vec2 mid, rate;
        float pct;
        Rect expected;
    };
    // On each axis the visible length is 1 - rate + rate * percentage, centred on the midpoint and
    // then shifted to stay within 0 to 1. Off-centre example: 0.6 long around 0.8 would span 0.5
    // to 1.1, so it moves to 0.4 to 1. With rate 0 an axis stays full whatever the percentage.
    const Case cases[] = {
        {"fills from the left", {0, 0.5f}, {1, 0}, 30, {0, 0, 0.3f, 1}},
        {"fills from the bottom (midpoint clamped)", {-1, -1}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"fills from the right", {1, 0.5f}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {"grows from the centre", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
        {"off-centre, pushed back inside", {0.8f, 0.5f}, {1, 0}, 60, {0.4f, 0, 0.6f, 1}},
        {"half rate keeps half the bar", {0, 0}, {0.5f, 0}, 0, {0, 0, 0.5f, 1}},
        {"empty", {0, 0.5f}, {1, 0}, 0, {0, 0, 0, 1}},
        {"percentage above 100 is kept at 100", {0, 0.5f}, {1, 0}, 250, {0, 0, 1, 1}},
        {"negative percentage is kept at 0", {0, 0.5f}, {1, 1}, -5, {0, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        // One bar serves all cases, so midpoint, rate and percentage are each set every time.
        bar->setMidpoint(c.mid);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.pct);
        const Rect f = bar->visibleFraction();
        EXPECT_NEAR(f.minX(), c.expected.minX(), 1e-5f) << c.name;
        EXPECT_NEAR(f.minY(), c.expected.minY(), 1e-5f) << c.name;
        EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-5f) << c.name;
        EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-5f) << c.name;
    }
    // The limit applies to the value read back as well, not just to the visible part.
    bar->setPercentage(250);
    EXPECT_EQ(bar->getPercentage(), 100);
}

}  // namespace
}  // namespace eng
