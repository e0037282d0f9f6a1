// Touch and key delivery: view to canvas to layer, front-most first, claiming, swallowing, paused
// listeners and one touch at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/test_support.h"

namespace eng {
namespace {

using test::TestEngine;

// --- the banner squeeze: view pixels to layer points ---------------------------------------------

TEST(InputSpaces, SqueezedLayerOnATallFrame) {
    test::TestEngineOptions o;
    o.frameSize = {2048, 1536};
    TestEngine t(o);
    Scene* scene = t.runEmptyScene();
    Layer* layer = scene->add(Layer::create());
    // The anchor is the pivot of the scale. On the bottom edge it keeps the layer's bottom in
    // place, so squeezing brings down only the top; the default centre would move both edges.
    layer->setAnchorPoint({0.5f, 0});
    // The banner takes 96 of the frame's 1536 pixels, a sixteenth, which leaves a scale of 0.9375.
    layer->setScaleY(1.0f - 96.0f / 1536.0f);
    ASSERT_FLOAT_EQ(layer->getScaleY(), 0.9375f);

    const View& view = *t->view();
    // The layer's top edge stands 96 pixels below the top of the frame, its bottom on the bottom.
    EXPECT_NEAR(view.canvasToView(layer->convertToWorldSpace({0, 768})).y, 96, 1e-3f);
    EXPECT_NEAR(view.canvasToView(layer->convertToWorldSpace({0, 0})).y, 1536, 1e-3f);

    struct Case {
        Vec2 view, layer;
    };
    // Two view pixels make one canvas unit here, and y is flipped. For the centre, view y 816 is
    // canvas (1536 - 816) / 2 = 360, and 360 / 0.9375 = 384 in the layer. In the banner, view y 48
    // is canvas 744 and layer 793.6, above the layer's height of 768.
    const Case cases[] = {
        {{0, 96}, {0, 768}},         // top-left corner of the squeezed level
        {{2048, 1536}, {1024, 0}},   // bottom-right corner
        {{1024, 816}, {512, 384}},   // centre of the level
        {{200, 48}, {100, 793.6f}},  // inside the banner: above the level's top
    };
    std::vector<Vec2> seen;
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&](const Touch& touch) {
        seen.push_back(layer->convertToNodeSpace(touch.getLocation()));
        return true;
    };
    layer->addTouchListener(std::move(l));
    // Each press is released before the next, as a listener ignores a new touch while one is down.
    // All of them wait in the engine until the single frame stepped below.
    for (const Case& c : cases) {
        t->touchDown(1, c.view);
        t->touchUp(1, c.view);
    }
    t.stepFrames(1);
    // This has to stop the test on a mismatch, because the loop below uses the index of seen to
    // read cases.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].x, cases[i].layer.x, 1e-2f) << "case " << i;
        EXPECT_NEAR(seen[i].y, cases[i].layer.y, 1e-2f) << "case " << i;
    }
}

TEST(InputSpaces, WithoutAViewTouchesUseTheFrame) {
    test::TestEngineOptions o;
    o.frameSize = {800, 600};
    o.designResolution = false;
    TestEngine t(o);
    Scene* scene = t.runEmptyScene();
    Touch got;
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&](const Touch& touch) {
        got = touch;
        return true;
    };
    scene->addTouchListener(std::move(l));
    t->touchDown(3, {100, 50});
    t.stepFrames(1);
    EXPECT_EQ(got.id, 3);
    // With no design resolution a frame pixel is a canvas unit, and only y is turned over: 600 -
    // 50 = 550.
    EXPECT_EQ(got.getLocation(), Vec2(100, 550));
    EXPECT_EQ(got.getLocationInView(), Vec2(100, 50));
    EXPECT_EQ(got.startLocation, Vec2(100, 550));
}

// --- listener rules -----------------------------------------------------------------------------

class ListenerTest : public testing::Test {
protected:
    // t_ is declared before scene_ and so is built first; swapping the two members would call
    // runEmptyScene on an engine that does not exist yet.
    ListenerTest() : scene_(t_.runEmptyScene()) {}

    // A node with one listener that logs every call as "<name> <event>".
    Node* listening(Node& parent, const std::string& name, int z = 0, bool claims = true,
                    bool swallow = false) {
        auto n = std::make_unique<Node>();
        n->setName(name);
        auto l = std::make_unique<TouchListener>();
        l->swallow = swallow;
        // The lambdas copy name, because the reference parameter is gone by the time a touch
        // arrives.
        l->onBegan = [this, name, claims](const Touch&) {
            log_.push_back(name + " began");
            return claims;
        };
        l->onMoved = [this, name](const Touch&) { log_.push_back(name + " moved"); };
        l->onEnded = [this, name](const Touch&) { log_.push_back(name + " ended"); };
        l->onCancelled = [this, name](const Touch&) { log_.push_back(name + " cancelled"); };
        TouchListener* raw = n->addTouchListener(std::move(l));
        EXPECT_EQ(raw->owner(), n.get());
        return parent.addChild(std::move(n), z);
    }

    // Returns the log and leaves it empty, so each expectation sees only the events since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(log_, {}); }

    TestEngine t_;
    Scene* scene_;
    std::vector<std::string> log_;
};

TEST_F(ListenerTest, FrontMostFirstOverTheWholeSceneHiddenNodesIncluded) {
    Node* back = listening(*scene_, "back", 0);
    listening(*back, "back-child", 1);
    listening(*back, "under-back", -1);
    Node* front = listening(*scene_, "front", 5);
    front->setVisible(false);  // still asked: hidden nodes keep their listeners
    // The global order outranks the whole tree order: this node has the lowest local z and still
    // hears the touch first.
    listening(*scene_, "global", -10)->setGlobalZOrder(2);
    // Everyone claims and nobody swallows, so all five hear both events. A child with positive z
    // is asked before its parent, one with negative z after it.
    t_.tap({1, 1});
    EXPECT_EQ(take(),
              (std::vector<std::string>{"global began", "front began", "back-child began", "back began",
                                        "under-back began", "global ended", "front ended", "back-child ended",
                                        "back ended", "under-back ended"}));
}

TEST_F(ListenerTest, OnlyClaimersHearTheRestAndASwallowingClaimStopsTheWalk) {
    listening(*scene_, "behind", 0);
    listening(*scene_, "swallower", 1, true, true);
    listening(*scene_, "declines", 2, false);
    listening(*scene_, "watcher", 3);
    // The walk runs from z 3 down to 0. The one that declines is asked once and hears nothing
    // more; the swallower's claim ends the walk, so the node at z 0 is not even asked.
    t_.touchDown({1, 1});
    t_.touchMove({2, 2});
    t_.touchUp({3, 3});
    EXPECT_EQ(take(),
              (std::vector<std::string>{"watcher began", "declines began", "swallower began", "watcher moved",
                                        "swallower moved", "watcher ended", "swallower ended"}));
    // A swallowing listener that declines lets the touch go on.
    Node* s = scene_->children()[1].get();
    // Only the answer changes; the swallow flag stays set, which shows that swallowing takes
    // effect with a claim and not by the flag alone.
    s->touchListeners().front()->onBegan = [this](const Touch&) {
        log_.push_back("swallower declines");
        return false;
    };
    t_.tap({1, 1});
    EXPECT_EQ(take(), (std::vector<std::string>{"watcher began", "declines began", "swallower declines",
                                                "behind began", "watcher ended", "behind ended"}));
}

TEST_F(ListenerTest, PausedListenersAreSkippedButNotTheirChildren) {
    Node* parent = listening(*scene_, "parent");
    listening(*parent, "child", 1);
    parent->pauseListeners();
    // The parent's pause does not reach the child, which is still asked although its parent is
    // passed over.
    t_.tap({1, 1});
    EXPECT_EQ(take(), (std::vector<std::string>{"child began", "child ended"}));
    parent->resumeListeners();
    t_.tap({1, 1});
    EXPECT_EQ(take(),
              (std::vector<std::string>{"child began", "parent began", "child ended", "parent ended"}));
}

TEST_F(ListenerTest, SecondFingerIgnoredWhileTheFirstIsDown) {
    listening(*scene_, "n");
    t_.touchDown({1, 1}, 1);
    // The whole gesture of finger 2 goes unheard, its move and its release included, and the
    // release does not end the touch of finger 1.
    t_.touchDown({5, 5}, 2);
    t_.touchMove({6, 6}, 2);
    t_.touchUp({6, 6}, 2);
    t_.touchMove({2, 2}, 1);
    t_.touchUp({2, 2}, 1);
    // Once finger 1 is up, the id refused before can start a touch. Calls through the arrow go
    // straight to the engine and need a stepped frame to be delivered.
    t_->touchDown(2, {0, 0});
    t_->touchCancel(2, {0, 0});
    t_.stepFrames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"n began", "n moved", "n ended", "n began", "n cancelled"}));
}

TEST_F(ListenerTest, TouchCarriesItsStartAndIsDeliveredAtTheNextFrame) {
    std::vector<Touch> touches;
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&](const Touch& tt) {
        touches.push_back(tt);
        return true;
    };
    l->onMoved = [&](const Touch& tt) { touches.push_back(tt); };
    scene_->addTouchListener(std::move(l));
    // The engine takes view pixels, so the canvas point is converted first. The fixture's own
    // touchMove below takes canvas points and also steps the frame, which is why its event is
    // there at once.
    t_->touchDown(1, t_.toView({100, 200}));
    EXPECT_TRUE(touches.empty());
    t_.stepFrames(1);
    t_.touchMove({300, 400});
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].getLocation(), Vec2(300, 400));
    EXPECT_EQ(touches[1].startLocation, Vec2(100, 200));
    // The start point stays that of the press, while the view location follows the move: 768 - 400
    // = 368.
    EXPECT_EQ(touches[1].getLocationInView(), Vec2(300, 368));
}

TEST_F(ListenerTest, ClaimerRemovedMidTouchIsForgotten) {
    Node* n = listening(*scene_, "doomed");
    listening(*scene_, "stays", -1);
    t_.touchDown({1, 1});
    // Removal waits for the end of the frame, so the claimed touch still has this node among its
    // claimers when the node goes. The later move and release must reach only the other claimer.
    scene_->removeChild(n);
    t_.stepFrames(1);  // destroyed at the end of this frame
    t_.touchMove({2, 2});
    t_.touchUp({2, 2});
    EXPECT_EQ(take(),
              (std::vector<std::string>{"doomed began", "stays began", "stays moved", "stays ended"}));
}

TEST_F(ListenerTest, KeysReachEveryKeyListenerFrontMostFirst) {
    std::vector<std::string> got;
    auto keyed = [&](Node& parent, const std::string& name, int z) {
        auto n = std::make_unique<Node>();
        auto k = std::make_unique<KeyListener>();
        // got is captured by reference and outlives the callbacks' use, while name is copied
        // because it is a parameter of the helper.
        k->onKeyReleased = [&got, name](KeyCode c) {
            got.push_back(name + (c == KeyCode::Back ? " back" : " other"));
        };
        n->addKeyListener(std::move(k));
        return parent.addChild(std::move(n), z);
    };
    keyed(*scene_, "low", 0);
    Node* paused = keyed(*scene_, "paused", 1);
    keyed(*scene_, "high", 2);
    paused->pauseListeners();
    // Both keys wait for the next frame and are delivered in order; the first goes round all
    // listeners before the second starts. Key callbacks return nothing, so no listener can hold a
    // key back.
    t_->keyReleased(KeyCode::Back);
    t_->keyReleased(KeyCode::Other);
    t_.stepFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"high back", "low back", "high other", "low other"}));
}

}  // namespace
}  // namespace eng
