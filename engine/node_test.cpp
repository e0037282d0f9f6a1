// Nodes: transforms and bounding boxes, drawing order, class names, deferred removal and the
// life of actions on a node.
#include "engine/node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/test_support.h"

namespace eng {
namespace {

using test::ProbeAction;
using test::TestEngine;

void expectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    constexpr float kTol = 1e-3f;
    EXPECT_NEAR(r.minX(), x, kTol) << what;
    EXPECT_NEAR(r.minY(), y, kTol) << what;
    EXPECT_NEAR(r.size.width, w, kTol) << what;
    EXPECT_NEAR(r.size.height, h, kTol) << what;
}

void expectPoint(Vec2 p, float x, float y, const std::string& what = {}) {
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.y, y, 1e-3f) << what;
}

// --- bounding boxes -----------------------------------------------------------------------------

struct BoxCase {
    const char* name;
    Size size;
    Vec2 anchor, position, scale;
    float rotation;
    Rect expected;
};

TEST(NodeGeometry, BoundingBoxUnderAnchorScaleAndRotation) {
    const float h = 50 * std::sqrt(2.0f);  // half diagonal of a 100 x 100 square
    const BoxCase cases[] = {
        {"centred anchor", {100, 50}, {0.5f, 0.5f}, {200, 100}, {1, 1}, 0, {150, 75, 100, 50}},
        {"corner anchor, scaled", {100, 50}, {0, 0}, {10, 20}, {2, 3}, 0, {10, 20, 200, 150}},
        {"top-right anchor", {100, 50}, {1, 1}, {0, 0}, {1, 1}, 0, {-100, -50, 100, 50}},
        {"negative scale mirrors about the anchor", {100, 50}, {1, 1}, {0, 0}, {-1, 1}, 0, {0, -50, 100, 50}},
        {"quarter turn", {100, 50}, {0.5f, 0.5f}, {0, 0}, {1, 1}, 90, {-25, -50, 50, 100}},
        {"quarter turn about a corner", {100, 50}, {0, 0}, {0, 0}, {1, 1}, 90, {0, -100, 50, 100}},
        {"eighth turn", {100, 100}, {0.5f, 0.5f}, {0, 0}, {1, 1}, 45, {-h, -h, 2 * h, 2 * h}},
        {"scale then turn", {100, 50}, {0.5f, 0.5f}, {300, 300}, {2, 1}, 90, {275, 200, 50, 200}},
    };
    for (const auto& c : cases) {
        Node n;
        n.setContentSize(c.size);
        n.setAnchorPoint(c.anchor);
        n.setPosition(c.position);
        n.setScale(c.scale.x, c.scale.y);
        n.setRotation(c.rotation);
        const Rect r = n.getBoundingBox();
        expectRect(r, c.expected.minX(), c.expected.minY(), c.expected.size.width, c.expected.size.height,
                   c.name);
        // Neither flips nor visibility move the box.
        n.setFlippedX(true);
        n.setFlippedY(true);
        n.setVisible(false);
        EXPECT_EQ(n.getBoundingBox(), r) << c.name;
    }
}

TEST(NodeGeometry, PositiveRotationTurnsClockwise) {
    Node n;
    n.setContentSize({100, 10});
    n.setAnchorPoint({0, 0});
    n.setRotation(90);
    // The node's +x axis points down the screen after a clockwise quarter turn.
    expectPoint(n.convertToWorldSpace({100, 0}), 0, -100);
}

TEST(NodeGeometry, ChildStandsOnItsParentsPictureWhateverTheParentsTransform) {
    Node parent;
    parent.setContentSize({400, 300});
    parent.setPosition(512, 384);
    parent.setScale(2);
    auto* child = parent.add(std::make_unique<Node>());
    child->setContentSize({10, 10});
    child->setPosition(328, 176);
    // The parent's picture spans (112, 84) to (912, 684) on the canvas.
    expectPoint(child->convertToWorldSpace({5, 5}), 112 + 2 * 328, 84 + 2 * 176);
    // The child's own box stays in the parent's (unscaled) space.
    expectRect(child->getBoundingBox(), 323, 171, 10, 10, "child box");

    // Under a rotated parent the conversions stay each other's inverse.
    parent.setRotation(30);
    parent.setScale(1.5f, 0.5f);
    const Vec2 world{700, 200};
    const Vec2 local = child->convertToNodeSpace(world);
    expectPoint(child->convertToWorldSpace(local), world.x, world.y, "round trip");
}

TEST(NodeGeometry, LayerKeepsItsCornerWhenItsAnchorMovesAndSqueezesAboutIt) {
    Layer layer;
    EXPECT_EQ(layer.getContentSize(), kCanvasSize);
    layer.setAnchorPoint({0.5f, 0});
    expectRect(layer.getBoundingBox(), 0, 0, 1024, 768, "anchor alone does not move a layer");
    layer.setScaleY(0.9375f);
    expectRect(layer.getBoundingBox(), 0, 0, 1024, 720, "squeezed towards the bottom");
    expectPoint(layer.convertToNodeSpace({512, 720}), 512, 768, "top edge");
    // The same squeeze on a sprite-like node moves it: only layers ignore the anchor for position.
    Node plain;
    plain.setContentSize(kCanvasSize);
    plain.setAnchorPoint({0.5f, 0});
    expectRect(plain.getBoundingBox(), -512, 0, 1024, 768, "plain node is placed by its anchor");
}

TEST(NodeGeometry, VisibleInTreeNeedsEveryAncestor) {
    Node root;
    auto* mid = root.add(std::make_unique<Node>());
    auto* leaf = mid->add(std::make_unique<Node>());
    EXPECT_TRUE(leaf->isVisibleInTree());
    mid->setVisible(false);
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleInTree());
}

// --- drawing order ------------------------------------------------------------------------------

std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* n : nodes) out.push_back(n->getName());
    return out;
}

Node* named(Node& parent, const std::string& name, int z = 0) {
    auto n = std::make_unique<Node>();
    n->setName(name);
    return parent.addChild(std::move(n), z);
}

TEST(DrawingOrder, LocalZArrivalNegativeZAndGlobalZ) {
    Scene root;
    root.setName("root");
    Node* a = named(root, "a", 1);
    named(root, "b", -1);
    Node* c = named(root, "c", 0);
    named(*a, "a-back", -5);
    named(*a, "a-front", 2);
    named(*c, "c1");
    Node* c2 = named(*c, "c2");
    EXPECT_EQ(names(Engine::drawingOrder(root, false)),
              (std::vector<std::string>{"b", "root", "c", "c1", "c2", "a-back", "a", "a-front"}));

    // Same z: setLocalZOrder moves c1 after its sibling.
    c->children().front()->setLocalZOrder(0);
    EXPECT_EQ(names(c->sortedChildren()), (std::vector<std::string>{"c2", "c1"}));

    // Global z lifts a node above everything of lower global z, keeping tree order among equals.
    c2->setGlobalZOrder(1);
    a->setGlobalZOrder(1);
    EXPECT_EQ(names(Engine::drawingOrder(root, false)),
              (std::vector<std::string>{"b", "root", "c", "c1", "a-back", "a-front", "c2", "a"}));

    // Hidden subtrees are left out only when asked.
    a->setVisible(false);
    EXPECT_EQ(names(Engine::drawingOrder(root, true)),
              (std::vector<std::string>{"b", "root", "c", "c1", "c2"}));
    EXPECT_EQ(Engine::drawingOrder(root, false).size(), 8u);
}

// --- class names --------------------------------------------------------------------------------

}  // namespace
}  // namespace eng

namespace game {
class Level_Screen : public eng::Layer {};
}  // namespace game

namespace eng {
namespace {

TEST(NodeNames, ClassNameIsDemangledWithoutNamespace) {
    EXPECT_EQ(Node().className(), "Node");
    EXPECT_EQ(Scene().className(), "Scene");
    game::Level_Screen screen;
    const Node& asNode = screen;
    EXPECT_EQ(asNode.className(), "Level_Screen");
}

// --- removal ------------------------------------------------------------------------------------

struct Tracked : Node {
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};

TEST(NodeRemoval, RemovalWaitsForTheEndOfTheFrameAndSurvivesNestedRemovals) {
    TestEngine t;
    Scene* scene = t.runEmptyScene();
    int deaths = 0;
    auto* parent = scene->add(std::make_unique<Tracked>(&deaths));
    auto* child = parent->add(std::make_unique<Tracked>(&deaths));
    bool childAliveInCallback = false;
    // The child removes itself and its parent from inside its own action; both must stay usable
    // for the rest of the frame.
    child->runAction(std::make_unique<ProbeAction>(1.0, [&](ProbeAction& a) {
        Node* self = a.target();
        self->parent()->removeChild(self);
        scene->removeChild(parent);
        self->setPosition(5, 5);
        childAliveInCallback = deaths == 0;
    }));
    parent->scheduleOnce(
        "late", [&](float) { parent->setVisible(false); }, 0.0f);
    t.stepFrames(1);
    EXPECT_TRUE(childAliveInCallback);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(scene->children().empty());
}

// --- actions on nodes ---------------------------------------------------------------------------

TEST(NodeActions, StartNowFirstStepNextFrameRemovedWhenDone) {
    TestEngine t;
    Scene* scene = t.runEmptyScene();
    Node* n = scene->add(std::make_unique<Node>());
    auto* a = static_cast<ProbeAction*>(n->runAction(std::make_unique<ProbeAction>(0.5)));
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->target(), n);
    EXPECT_EQ(a->steps, 0);
    t.stepFrames(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    t.stepFrames(1);  // 30 frames of 1/60 s end a 0.5 s action
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_FALSE(n->hasActions());
}

TEST(NodeActions, ActionStartedInsideAFrameWaitsForTheNext) {
    TestEngine t;
    Scene* scene = t.runEmptyScene();
    Node* n = scene->add(std::make_unique<Node>());
    ProbeAction* late = nullptr;
    n->runAction(std::make_unique<ProbeAction>(1.0, [&](ProbeAction&) {
        if (!late) late = static_cast<ProbeAction*>(n->runAction(std::make_unique<ProbeAction>(1.0)));
    }));
    t.stepFrames(1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->steps, 0);
    t.stepFrames(1);
    EXPECT_EQ(late->steps, 1);
}

TEST(NodeActions, StopAllFromItsOwnActionAndFromAnotherNode) {
    TestEngine t;
    Scene* scene = t.runEmptyScene();
    Node* a = scene->add(std::make_unique<Node>());
    Node* b = scene->add(std::make_unique<Node>());
    b->runAction(std::make_unique<ProbeAction>(5.0));
    b->runAction(std::make_unique<ProbeAction>(5.0));
    ProbeAction* replacement = nullptr;
    int firstSteps = 0;
    a->runAction(std::make_unique<ProbeAction>(5.0, [&](ProbeAction&) { ++firstSteps; }));
    a->runAction(std::make_unique<ProbeAction>(5.0, [&](ProbeAction&) {
        a->stopAllActions();
        b->stopAllActions();
        replacement = static_cast<ProbeAction*>(a->runAction(std::make_unique<ProbeAction>(0.1)));
    }));
    int afterSteps = 0;  // counted outside: the stopped action itself is gone after the frame
    a->runAction(std::make_unique<ProbeAction>(5.0, [&](ProbeAction&) { ++afterSteps; }));
    const uint64_t stops = a->actionStops();
    t.stepFrames(1);
    EXPECT_EQ(firstSteps, 1);  // stepped before the stop in the same frame
    EXPECT_EQ(afterSteps, 0) << "a stopped action must not step";
    EXPECT_EQ(a->actionStops(), stops + 1);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(a->numberOfRunningActions(), 1u) << "the action started by the callback survives";
    t.stepFrames(6);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

TEST(NodeActions, SteppingOutsideTheFrameLoopStepsEverything) {
    // Action tests drive a node by hand; that must not be mistaken for the frame it started in.
    TestEngine t;
    Node n;
    auto* a = static_cast<ProbeAction*>(n.runAction(std::make_unique<ProbeAction>(1.0)));
    n.stepActions(1.0f / 60);
    EXPECT_EQ(a->steps, 1);
}

}  // namespace
}  // namespace eng
