// The scene-graph node: ownership of children, transforms, and the actions, timers and listeners
// that live and die with it.
#include "engine/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include "engine/action.h"
#include "engine/engine.h"
#include "engine/float_text.h"
#include "engine/input.h"

namespace eng {

namespace {

// One counter for all nodes, whatever their parent or engine. Stamps are unique and growing, so
// they settle the order of siblings with equal z; the first one given out is 1.
std::atomic<uint64_t> gArrival{0};

uint64_t nextArrival() {
    return ++gArrival;
}

// A float interval as the decimal the caller wrote (0.6f -> 0.6), so that due times added up in
// double precision do not creep past the frame they belong to.
double exactSeconds(float f) {
    return shortestDecimal(f);
}

// Tolerance in seconds when a due time is compared with the game time. Without it a rounding error
// could put a timer just past its frame and delay it by a whole frame.
constexpr double kDueSlack = 1e-6;

}  // namespace

// One scheduled callback. The next due time is counted from the previous due time and not from the
// frame that ran it, so lateness does not add up.
struct Node::Timer {
    std::string name;
    TimerFn fn;
    double interval = 0;
    unsigned remaining = 0;  // runs left after the next one
    double due = 0;
    double lastDue = 0;  // the previous run's due time (or the time it was scheduled)
    uint64_t frame = 0;  // frame it was scheduled in; it never fires in that frame
    // Set instead of erasing while stepTimers walks the list; the sweep at its end frees the
    // timer.
    bool dead = false;
};

Node::Node() : engine_(Engine::hasCurrent() ? &Engine::current() : nullptr) {}

Node::~Node() {
    // Children go first, while this node is still whole.
    children_.clear();
    if (engine_) Engine::nodeDestroyed(engine_, this);
}

// --- tree -------------------------------------------------------------------------------------

Node* Node::addChild(std::unique_ptr<Node> child, int localZ) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = localZ;
    // A fresh stamp puts the newcomer after the siblings that share its z.
    raw->arrival_ = nextArrival();
    children_.push_back(std::move(child));
    sortDirty_ = true;
    return raw;
}

void Node::removeChild(Node* child) {
    // Only a direct child can be removed; null and nodes of another parent are ignored.
    if (!child || child->parent_ != this) return;
    // With an engine the child stays in the tree until the engine carries out the removal. Without
    // one, the pointer returned by detachChild is dropped and the child is destroyed right here.
    if (engine_) {
        engine_->deferRemoval(this, child);
    } else {
        detachChild(child);
    }
}

// Hands the child and its ownership to the caller, or null if it is not a child of this node. It
// is moved out of its slot first, so the erase destroys only an empty pointer.
std::unique_ptr<Node> Node::detachChild(Node* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<Node> owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            sortDirty_ = true;
            return owned;
        }
    }
    return nullptr;
}

void Node::sortIfNeeded() const {
    if (!sortDirty_ && sorted_.size() == children_.size()) return;
    sorted_.clear();
    for (const auto& c : children_) sorted_.push_back(c.get());
    // Arrival stamps differ, so no two siblings compare equal and the unstable sort gives a fixed
    // order. Children with (z, arrival) of (0, 7), (0, 8) and (-1, 9) come out as 9, 7, 8.
    std::sort(sorted_.begin(), sorted_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    sortDirty_ = false;
}

const std::vector<Node*>& Node::orderedChildren() const {
    sortIfNeeded();
    return sorted_;
}

// Returns a copy, which a caller can walk while children are added or reordered.
std::vector<Node*> Node::sortedChildren() const {
    return orderedChildren();
}

// Looks at direct children only, in the order they were added; the first of several equal names
// wins.
Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

std::string Node::className() const {
    // Node has virtual methods, so typeid gives the type of the actual object and not Node. If
    // demangling fails, the raw name is used; the buffer comes from malloc and must go back
    // through free.
    const char* raw = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : raw;
    std::free(demangled);
    // The search for the last separator starts at the first angle bracket, so template arguments
    // keep theirs: eng::Box<eng::Sprite> becomes Box<eng::Sprite>.
    const size_t tmpl = name.find('<');
    const size_t sep = name.rfind("::", tmpl);
    if (sep != std::string::npos) name.erase(0, sep + 2);
    return name;
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // Renewed even when z stays the same, so setting the same z again moves the node in front of
    // its equals.
    arrival_ = nextArrival();
    if (parent_) parent_->sortDirty_ = true;
}

// --- geometry ---------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 p = position_;
    // Adding the anchor offset cancels the shift by -ap below, so an unscaled, unrotated box has
    // its bottom-left corner at the position. The anchor is still the pivot: a 1024 x 768 layer at
    // (0, 0), anchored at its centre and scaled by 0.5, has that corner at (256, 192).
    if (ignoreAnchorForPosition_) p += ap;
    return Affine::translate(p.x, p.y) * Affine::rotate(rotation_) * Affine::scale(scaleX_, scaleY_) *
           Affine::translate(-ap.x, -ap.y);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the nearest parent's transform applies first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- actions ----------------------------------------------------------------------------------

uint64_t Node::currentFrame() const {
    return engine_ ? engine_->frames() : 0;
}

bool Node::startedThisFrame(uint64_t f) const {
    return engine_ && engine_->inFrame_ && f == engine_->frames();
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // The action is stored before it starts and is started through the raw pointer: start may add
    // further actions, which can move the slots but not the action itself.
    actions_.push_back({std::move(action), currentFrame(), false});
    raw->start(this);
    return raw;
}

void Node::stopAllActions() {
    // Counted even when nothing is running, since composite actions look only at whether the
    // number changed.
    ++actionStops_;
    if (steppingActions_) {
        // The running step still uses its action: mark now, sweep after the step loop.
        for (auto& s : actions_) s.done = true;
        actionsStopped_ = !actions_.empty();
        return;
    }
    actions_.clear();
}

void Node::stopActionsIf(const std::function<bool(const Action&)>& which) {
    // Unlike stopAllActions this does not count as a stop: composites that go on must not end.
    for (auto& s : actions_) {
        if (s.done || !which(*s.action)) continue;
        s.done = true;
        actionsStopped_ = true;
    }
    // During a step the slots are only marked, and stepActions sweeps them when its loop ends.
    if (!steppingActions_ && actionsStopped_) {
        std::erase_if(actions_, [](const ActionSlot& s) { return s.done; });
        actionsStopped_ = false;
    }
}

void Node::stopMoves() {
    stopActionsIf([](const Action& a) { return a.movesTarget(); });
}

void Node::stopActionsByTag(int tag) {
    stopActionsIf([tag](const Action& a) { return a.tag() == tag; });
}

size_t Node::numberOfRunningActions() const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const ActionSlot& s) { return !s.done; }));
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    steppingActions_ = true;
    // Indexing, not iterators: a callback may start more actions on this node.
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Actions added by a callback are reached by this same loop, but their start frame holds
        // them back until the next one.
        if (actions_[i].done || startedThisFrame(actions_[i].startFrame)) continue;
        Action* a = actions_[i].action.get();
        const StepResult r = a->step(dt);
        if (!r.running) {
            // The slot is looked up again by index, because the step may have grown the vector and
            // moved it.
            actions_[i].done = true;
            actionsStopped_ = true;
        }
    }
    steppingActions_ = false;
    if (actionsStopped_) {
        std::erase_if(actions_, [](const ActionSlot& s) { return s.done; });
        actionsStopped_ = false;
    }
}

// --- timers -----------------------------------------------------------------------------------

void Node::schedule(std::string name, TimerFn fn, float interval, unsigned repeat, float delay) {
    const double every = exactSeconds(interval);
    for (auto& t : timers_) {
        // The new callback, repeat count and delay are dropped, and the pending due time stands: a
        // timer due at 3.0 whose interval goes from 1 to 0.5 runs at 3.0 and then at 3.5. A dead
        // timer does not count, so a callback in its last run can schedule its own name again.
        if (!t->dead && t->name == name) {
            t->interval = every;
            return;
        }
    }
    const double now = engine_ ? engine_->gameTime() : 0.0;
    auto t = std::make_unique<Timer>();
    t->name = std::move(name);
    t->fn = std::move(fn);
    t->interval = every;
    t->remaining = repeat;
    // Without a delay the first run comes after one full interval. At time 10 with interval 2 that
    // is 12; with a delay of 0.5 the runs fall at 10.5 and 12.5.
    t->due = now + (delay > 0 ? exactSeconds(delay) : every);
    t->lastDue = now;
    t->frame = currentFrame();
    timers_.push_back(std::move(t));
}

void Node::scheduleOnce(std::string name, TimerFn fn, float delay) {
    schedule(std::move(name), std::move(fn), 0.0f, 0, delay);
}

void Node::unschedule(const std::string& name) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if ((*it)->dead || (*it)->name != name) continue;
        // Erasing here would shift the indexes of the running loop and could destroy the callback
        // that is making this call.
        if (steppingTimers_) {
            (*it)->dead = true;
            timersDead_ = true;
        } else {
            timers_.erase(it);
        }
        return;
    }
}

void Node::unscheduleAll() {
    if (steppingTimers_) {
        for (auto& t : timers_) t->dead = true;
        timersDead_ = !timers_.empty();
        return;
    }
    timers_.clear();
}

bool Node::isScheduled(const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->dead && t->name == name; });
}

void Node::stepTimers(double now) {
    if (timers_.empty()) return;
    steppingTimers_ = true;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();  // stays put when a callback schedules more
        // The conditions are tested before every run, so a callback that unschedules its own timer
        // also ends the catching up. With interval 0.5, due 1.0 and now 2.1, it runs for 1.0, 1.5
        // and 2.0 and is left due at 2.5.
        while (!t->dead && !startedThisFrame(t->frame) && t->due <= now + kDueSlack) {
            const double elapsed = t->due - t->lastDue;
            t->lastDue = t->due;
            if (t->remaining == 0) {
                // Marked before the callback runs, so inside its last run isScheduled already
                // answers false for this timer.
                t->dead = true;
                timersDead_ = true;
            } else {
                // The value for endless repetition is not counted down, so it cannot run out.
                if (t->remaining != kRepeatForever) --t->remaining;
                t->due += t->interval;
            }
            t->fn(static_cast<float>(elapsed));
            // An every-frame timer runs once a frame; longer ones catch up from their due time.
            if (t->interval <= 0) break;
        }
    }
    steppingTimers_ = false;
    if (timersDead_) {
        std::erase_if(timers_, [](const auto& t) { return t->dead; });
        timersDead_ = false;
    }
}

// --- listeners --------------------------------------------------------------------------------

TouchListener* Node::addTouchListener(std::unique_ptr<TouchListener> l) {
    if (!l) return nullptr;
    // The listener belongs to this node from here on; the returned pointer stays valid as the list
    // grows, because the list holds pointers.
    l->owner_ = this;
    touchListeners_.push_back(std::move(l));
    return touchListeners_.back().get();
}

KeyListener* Node::addKeyListener(std::unique_ptr<KeyListener> l) {
    if (!l) return nullptr;
    l->owner_ = this;
    keyListeners_.push_back(std::move(l));
    return keyListeners_.back().get();
}

void Node::pauseListeners() {
    listenersPaused_ = true;
}
void Node::resumeListeners() {
    listenersPaused_ = false;
}

// --- layers and scenes ------------------------------------------------------------------------

Layer::Layer() {
    contentSize_ = kCanvasSize;
    // The position then means the bottom-left corner, while the anchor stays at the centre as the
    // pivot for scale and rotation.
    setIgnoreAnchorForPosition(true);
}

std::unique_ptr<Layer> Layer::create() {
    return std::make_unique<Layer>();
}

Scene::Scene() {
    contentSize_ = kCanvasSize;
    setIgnoreAnchorForPosition(true);
}

std::unique_ptr<Scene> Scene::create() {
    return std::make_unique<Scene>();
}

}  // namespace eng
