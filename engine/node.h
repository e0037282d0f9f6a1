// The scene-graph node: transform, drawing order, children it owns, and the actions, timers and
// listeners that live and die with it. Layer and Scene are nodes sized to the canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Action;
class Engine;
class TouchListener;
class KeyListener;

// The design canvas every layer and scene is sized to.
inline constexpr Size kCanvasSize{1024, 768};

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---------------------------------------------------------------------------------
    // The parent owns its children. Returns the child for the caller's non-owning pointer.
    Node* addChild(std::unique_ptr<Node> child, int localZ = 0);
    template <class T>
    T* add(std::unique_ptr<T> child, int localZ = 0) {
        T* raw = child.get();
        addChild(std::unique_ptr<Node>(std::move(child)), localZ);
        return raw;
    }
    // Detaches and destroys the child at the end of the current frame (safe from inside its own
    // callbacks). The game itself parks finished objects instead of removing them.
    void removeChild(Node* child);
    Node* parent() const { return parent_; }
    // Children in the order they were added (not drawing order).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Children sorted for drawing: ascending local z, ties by arrival.
    std::vector<Node*> sortedChildren() const;
    // The same order without a copy; valid until the children or their z-orders change.
    const std::vector<Node*>& orderedChildren() const;
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;

    // Demangled class name without namespace, for traces and dumps ("Level_Screen", "Sprite").
    std::string className() const;
    // Image file shown by this node, or empty.
    virtual std::string_view imageName() const { return {}; }

    // --- properties ---------------------------------------------------------------------------
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }

    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }

    // Degrees, positive clockwise on screen.
    float getRotation() const { return rotation_; }
    void setRotation(float deg) { rotation_ = deg; }

    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // 0..255; does not cascade to children.
    int getOpacity() const { return opacity_; }
    void setOpacity(int o) { opacity_ = o < 0 ? 0 : (o > 255 ? 255 : o); }

    Color3B getColor() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    // Mirror the picture inside its box; the box itself does not change.
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    int getLocalZOrder() const { return localZ_; }
    // Also moves the node after its siblings of the same z.
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }

    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& getName() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Layers and scenes keep their position at their bottom-left corner whatever their anchor.
    bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchorForPosition_ = v; }

    // --- geometry -----------------------------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;  // world = canvas
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;
    // Visible on screen: it and every ancestor visible.
    bool isVisibleInTree() const;

    // --- actions ------------------------------------------------------------------------------
    // Starts the action now (it takes its start values now); its first step is in the next frame.
    Action* runAction(std::unique_ptr<Action> action);
    // Ends every action of this node where it is (safe from inside one of its callbacks).
    void stopAllActions();
    // Ends, where they are, the actions that move this node (the rest go on).
    void stopMoves();
    // Ends, where they are, the actions carrying this tag.
    void stopActionsByTag(int tag);
    size_t numberOfRunningActions() const;
    // Counts the calls of stopAllActions. A composite action compares it before and after running
    // a part (a callback may stop everything) and ends at once when it changed.
    uint64_t actionStops() const { return actionStops_; }

    // --- timers -------------------------------------------------------------------------------
    using TimerFn = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Runs fn every `interval` seconds after a first `delay`; `repeat` extra runs (k means k + 1
    // runs), kRepeatForever for no end. Scheduling a name already scheduled on this node keeps
    // the pending timer and only changes its interval.
    void schedule(std::string name, TimerFn fn, float interval, unsigned repeat = kRepeatForever,
                  float delay = 0.0f);
    void scheduleOnce(std::string name, TimerFn fn, float delay);
    void unschedule(const std::string& name);
    void unscheduleAll();
    bool isScheduled(const std::string& name) const;

    // --- listeners ----------------------------------------------------------------------------
    TouchListener* addTouchListener(std::unique_ptr<TouchListener> l);
    KeyListener* addKeyListener(std::unique_ptr<KeyListener> l);
    // Pauses this node's own listeners, not its children's.
    void pauseListeners();
    void resumeListeners();
    bool listenersPaused() const { return listenersPaused_; }
    const std::vector<std::unique_ptr<TouchListener>>& touchListeners() const { return touchListeners_; }
    const std::vector<std::unique_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // --- per-frame hooks, called by the engine --------------------------------------------
    // Advances this node's actions by dt (not its children's).
    void stepActions(float dt);
    // Runs this node's due timers; now is the engine's game time.
    void stepTimers(double now);
    // Per-frame simulation for node types that need one (particles); paused with the game loop.
    virtual void update(float dt) { (void)dt; }
    bool hasActions() const { return !actions_.empty(); }
    bool hasTimers() const { return !timers_.empty(); }

    // Engine this node belongs to (the one current when it was created).
    Engine& engine() const { return *engine_; }
    bool hasEngine() const { return engine_ != nullptr; }

protected:
    Size contentSize_;

private:
    friend class Engine;
    struct Timer;
    struct ActionSlot {
        std::unique_ptr<Action> action;
        uint64_t startFrame = 0;  // not stepped in the frame it started
        bool done = false;
    };
    void sortIfNeeded() const;
    void stopActionsIf(const std::function<bool(const Action&)>& which);
    std::unique_ptr<Node> detachChild(Node* child);
    uint64_t currentFrame() const;
    // Whether something stamped with frame f began in the frame now running (stepping from
    // outside the frame loop, as a test may, steps everything).
    bool startedThisFrame(uint64_t f) const;

    Engine* engine_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    int opacity_ = 255;
    Color3B color_;
    bool flipX_ = false, flipY_ = false;
    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = -1;
    std::string name_;
    bool ignoreAnchorForPosition_ = false;

    mutable std::vector<Node*> sorted_;
    mutable bool sortDirty_ = false;

    std::vector<ActionSlot> actions_;
    bool steppingActions_ = false;
    uint64_t actionStops_ = 0;
    bool actionsStopped_ = false;  // some slot is marked done and waits for the sweep
    std::vector<std::unique_ptr<Timer>> timers_;
    bool steppingTimers_ = false;
    bool timersDead_ = false;
    std::vector<std::unique_ptr<TouchListener>> touchListeners_;
    std::vector<std::unique_ptr<KeyListener>> keyListeners_;
    bool listenersPaused_ = false;
};

// A node sized to the canvas, anchored at its centre, placed by its bottom-left corner.
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create();
};

// The root of what runs. Exactly one runs at a time (Engine::runningScene).
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create();
};

}  // namespace eng
