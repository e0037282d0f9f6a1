// The engine instance: the frame loop, scene switching, input delivery and the services.
#include "engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace eng {

Engine* Engine::current_ = nullptr;

namespace {

// Guards current_ against a post from another thread while the main thread swaps it.
std::mutex& currentMutex() {
    static std::mutex m;
    return m;
}

// Engines alive now, so that a node outliving its engine does not call into freed memory.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> live;
    return live;
}

bool isLive(Engine* e) {
    const auto& live = liveEngines();
    return std::find(live.begin(), live.end(), e) != live.end();
}

void collect(Node& node, bool visibleOnly, std::vector<Node*>& out) {
    if (visibleOnly && !node.isVisible()) return;
    const auto& kids = node.orderedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(*kids[i], visibleOnly, out);
    out.push_back(&node);
    for (; i < kids.size(); ++i) collect(*kids[i], visibleOnly, out);
}

// Every node of the tree, parents before children, in the order they were added.
void collectAll(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& c : node.children()) collectAll(*c, out);
}

}  // namespace

Engine::Engine(EngineDesc desc) : desc_(std::move(desc)), assets_(desc_.assetsDir) {
    rng_.seed(desc_.seed ? *desc_.seed : device_());
    audio_ = std::make_unique<Audio>(
        desc_.audio ? *desc_.audio : static_cast<AudioBackend&>(silent_),
        [this](const std::string& name) { return assets_.path(name); },
        [this](const std::string& line) { trace(line); });
    settings_ = std::make_unique<Settings>(
        desc_.settingsPath, [this](const std::string& line) { log("engine", line); },
        [this](const std::string& line) { trace(line); });
    liveEngines().push_back(this);
    std::lock_guard lock(currentMutex());
    current_ = this;
}

Engine::~Engine() {
    {
        // First, so that no other thread posts into a queue that is about to go; current_ stays
        // for the destructors of the nodes below.
        std::lock_guard lock(currentMutex());
        closed_ = true;
    }
    destroying_ = true;
    pendingScene_.reset();
    scene_.reset();
    retired_.clear();
    graveyard_.clear();
    removals_.clear();
    claimed_.clear();
    auto& live = liveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    std::lock_guard lock(currentMutex());
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::current() {
    if (!current_) throw std::logic_error("no engine has been created");
    return *current_;
}

bool Engine::hasCurrent() {
    return current_ != nullptr;
}

void Engine::makeCurrent() {
    std::lock_guard lock(currentMutex());
    current_ = this;
}

// --- view -------------------------------------------------------------------------------------

std::unique_ptr<View> Engine::createView(const std::string& name) const {
    return std::make_unique<View>(name, desc_.frameSize);
}

void Engine::setFrameSize(Size s) {
    desc_.frameSize = s;
    if (view_) view_->setFrameSize(s);
}

Size Engine::getWinSize() const {
    return view_ ? view_->windowSize() : desc_.frameSize;
}

// --- frame loop -------------------------------------------------------------------------------

void Engine::stopAnimation() {
    animating_ = false;
    trace("loop stop");
}

void Engine::startAnimation() {
    animating_ = true;
    trace("loop start");
}

void Engine::pause() {
    paused_ = true;
    trace("loop pause");
}

void Engine::resume() {
    paused_ = false;
    trace("loop resume");
}

std::string sceneName(const Scene& s) {
    return s.children().empty() ? s.className() : s.children().front()->className();
}

void Engine::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (scene_) {
        replaceScene(std::move(scene));
        return;
    }
    scene_ = std::move(scene);
    trace("scene " + sceneName(*scene_));
}

void Engine::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // A scene that was waiting and never ran is dropped with the next switch.
    if (pendingScene_) retired_.push_back(std::move(pendingScene_));
    pendingScene_ = std::move(scene);
}

void Engine::switchScene() {
    if (pendingScene_) {
        if (scene_) retired_.push_back(std::move(scene_));
        scene_ = std::move(pendingScene_);
        claimed_.clear();  // the listeners that held the touch are about to go
    }
    retired_.clear();
}

void Engine::frame(double dt) {
    time_ += dt;
    ++frameCount_;
    if (!animating_) return;
    inFrame_ = true;

    const bool wasPending = pendingScene_ != nullptr;
    switchScene();
    if (wasPending && scene_) trace("scene " + sceneName(*scene_));

    {
        std::unique_lock lock(queueMutex_);
        std::swap(mainQueue_, running_);
    }
    for (auto& fn : running_) fn();
    running_.clear();

    // Game time moves before the handlers run, so that what they schedule counts from this frame.
    const bool advancing = !paused_;
    if (advancing) gameTime_ += dt;

    {
        std::unique_lock lock(queueMutex_);
        std::swap(input_, delivering_);
    }
    deliverInput();

    if (advancing && !paused_ && scene_) advance(dt);

    if (renderer_ && scene_) {
        if (view_) {
            renderer_->render(*scene_, *view_);
        } else {
            const View frameView("frame", desc_.frameSize);
            renderer_->render(*scene_, frameView);
        }
    }
    applyRemovals();
    inFrame_ = false;
}

void Engine::advance(double dt) {
    walk_.clear();
    collectAll(*scene_, walk_);
    const float fdt = static_cast<float>(dt);
    // Nodes removed by a callback stay alive until the end of the frame, so the walk stays valid.
    for (Node* n : walk_) {
        n->stepActions(fdt);
        n->update(fdt);
    }
    for (Node* n : walk_) n->stepTimers(gameTime_);
    walk_.clear();
}

void Engine::deferRemoval(Node* parent, Node* child) {
    for (const auto& r : removals_)
        if (r.second == child) return;
    removals_.emplace_back(parent, child);
}

void Engine::applyRemovals() {
    if (removals_.empty()) return;
    // Detach everything first: a parent may be in the list as well as its child.
    for (const auto& [parent, child] : removals_) {
        if (auto owned = parent->detachChild(child)) graveyard_.push_back(std::move(owned));
    }
    removals_.clear();
    graveyard_.clear();
}

void Engine::nodeDestroyed(Engine* engine, Node* node) {
    if (!isLive(engine) || engine->destroying_) return;
    auto& rm = engine->removals_;
    if (!rm.empty()) {
        std::erase_if(rm, [node](const auto& r) { return r.first == node || r.second == node; });
    }
    if (!node->touchListeners().empty() && !engine->claimed_.empty()) {
        std::erase_if(engine->claimed_, [node](TouchListener* l) { return l->owner() == node; });
    }
}

// --- input ------------------------------------------------------------------------------------

void Engine::touchDown(int id, Vec2 p) {
    std::unique_lock lock(queueMutex_);
    input_.push_back({InputEvent::Down, id, p, KeyCode::Other});
}
void Engine::touchMove(int id, Vec2 p) {
    std::unique_lock lock(queueMutex_);
    input_.push_back({InputEvent::Move, id, p, KeyCode::Other});
}
void Engine::touchUp(int id, Vec2 p) {
    std::unique_lock lock(queueMutex_);
    input_.push_back({InputEvent::Up, id, p, KeyCode::Other});
}
void Engine::touchCancel(int id, Vec2 p) {
    std::unique_lock lock(queueMutex_);
    input_.push_back({InputEvent::Cancel, id, p, KeyCode::Other});
}
void Engine::keyReleased(KeyCode key) {
    std::unique_lock lock(queueMutex_);
    input_.push_back({InputEvent::Key, 0, {}, key});
}

// Once a scene change is asked for, the scene that asked hears nothing more: what is left waits
// for the next frame and goes to the new scene, as if it had come one frame later.
void Engine::deliverInput() {
    size_t i = 0;
    for (; i < delivering_.size() && !pendingScene_; ++i) deliver(delivering_[i]);
    if (i < delivering_.size()) {
        std::unique_lock lock(queueMutex_);
        input_.insert(input_.begin(), delivering_.begin() + std::ptrdiff_t(i), delivering_.end());
    }
    delivering_.clear();
}

void Engine::deliver(const InputEvent& e) {
    if (e.kind == InputEvent::Key) {
        deliverKey(e.key);
    } else {
        deliverTouch(e);
    }
}

void Engine::deliverTouch(const InputEvent& e) {
    const Vec2 canvas =
        view_ ? view_->viewToCanvas(e.view) : Vec2{e.view.x, desc_.frameSize.height - e.view.y};
    if (e.kind == InputEvent::Down) {
        if (activeTouch_) return;  // one touch at a time
        activeTouch_ = e.id;
        touchStart_ = canvas;
        claimed_.clear();
    } else if (!activeTouch_ || *activeTouch_ != e.id) {
        return;
    }
    Touch touch;
    touch.id = e.id;
    touch.location = canvas;
    touch.locationInView = e.view;
    touch.startLocation = touchStart_;

    if (e.kind == InputEvent::Down) {
        if (!scene_) return;
        walk_.clear();
        drawingOrder(*scene_, false, walk_);
        // Front-most first. Nodes a handler removes live until the end of the frame.
        for (size_t i = walk_.size(); i-- > 0;) {
            Node* n = walk_[i];
            bool swallowed = false;
            for (size_t k = 0; k < n->touchListeners().size(); ++k) {
                if (n->listenersPaused()) break;
                TouchListener* l = n->touchListeners()[k].get();
                if (!l->onBegan || !l->onBegan(touch)) continue;
                claimed_.push_back(l);
                if (l->swallow) {
                    swallowed = true;
                    break;
                }
            }
            if (swallowed) break;
        }
        walk_.clear();
        return;
    }

    // A handler may drop claimed listeners (scene change, node destroyed): index, re-check size.
    for (size_t k = 0; k < claimed_.size(); ++k) {
        TouchListener* l = claimed_[k];
        if (l->owner() && l->owner()->listenersPaused()) continue;
        switch (e.kind) {
            case InputEvent::Move:
                if (l->onMoved) l->onMoved(touch);
                break;
            case InputEvent::Up:
                if (l->onEnded) l->onEnded(touch);
                break;
            case InputEvent::Cancel:
                if (l->onCancelled) l->onCancelled(touch);
                break;
            default:
                break;
        }
    }
    if (e.kind == InputEvent::Up || e.kind == InputEvent::Cancel) {
        activeTouch_.reset();
        claimed_.clear();
    }
}

void Engine::deliverKey(KeyCode key) {
    if (!scene_) return;
    walk_.clear();
    drawingOrder(*scene_, false, walk_);
    for (size_t i = walk_.size(); i-- > 0;) {
        Node* n = walk_[i];
        for (size_t k = 0; k < n->keyListeners().size(); ++k) {
            if (n->listenersPaused()) break;
            KeyListener* l = n->keyListeners()[k].get();
            if (l->onKeyReleased) l->onKeyReleased(key);
        }
    }
    walk_.clear();
}

void Engine::runOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::unique_lock lock(queueMutex_);
    mainQueue_.push_back(std::move(fn));
}

bool Engine::postToCurrent(std::function<void()> fn) {
    std::lock_guard lock(currentMutex());
    if (!current_ || current_->closed_) return false;
    current_->runOnMainThread(std::move(fn));
    return true;
}

// --- drawing order ----------------------------------------------------------------------------

void Engine::drawingOrder(Node& root, bool visibleOnly, std::vector<Node*>& out) {
    out.clear();
    collect(root, visibleOnly, out);
    bool mixed = false;
    for (const Node* n : out) {
        if (n->getGlobalZOrder() != out.front()->getGlobalZOrder()) {
            mixed = true;
            break;
        }
    }
    if (!mixed) return;
    // Stable by tree position without the allocation std::stable_sort makes.
    thread_local std::vector<std::pair<float, uint32_t>> keyed;
    keyed.clear();
    for (uint32_t i = 0; i < out.size(); ++i) keyed.emplace_back(out[i]->getGlobalZOrder(), i);
    std::sort(keyed.begin(), keyed.end());
    thread_local std::vector<Node*> tmp;
    tmp.assign(out.begin(), out.end());
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = tmp[keyed[i].second];
}

std::vector<Node*> Engine::drawingOrder(Node& root, bool visibleOnly) {
    std::vector<Node*> out;
    drawingOrder(root, visibleOnly, out);
    return out;
}

// --- services ---------------------------------------------------------------------------------

uint32_t Engine::random32() {
    return static_cast<uint32_t>(rng_());
}

void Engine::log(const std::string& tag, const std::string& text) {
    if (desc_.log) {
        desc_.log(tag, text);
    } else {
        std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
    }
    trace("log " + tag + " " + text);
}

void Engine::trace(const std::string& text) {
    if (desc_.trace) desc_.trace->event(time_, text);
}

}  // namespace eng
