// The engine instance: view, frame loop, the running scene, input delivery and the services
// (audio, settings, assets, random numbers, log, trace). A runtime owns one and feeds it time and
// events; nothing here knows about windows or sound devices.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "engine/view.h"

namespace eng {

// Text measuring for labels; the desktop runtime installs one that uses the real font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const std::string& text, const std::string& font, float size) = 0;
};

// Draws a frame; the desktop runtime's renderer. The engine calls it at the end of each frame.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void render(Scene& scene, const View& view) = 0;
    // Reading pictures ahead, for a runtime that lets a scene asked for start once its pictures
    // are read: prefetch starts on those a scene holds; prefetchStep does some of that work on
    // this thread (about `seconds` of it) and says whether all is done. A renderer that reads
    // pictures only as it draws them is always done.
    virtual void prefetch(const Node& scene) { (void)scene; }
    virtual bool prefetchStep(double seconds) {
        (void)seconds;
        return true;
    }
};

// A scene as the trace names it: the class of its first child (the screen's layer), else its own.
std::string sceneName(const Scene& s);

struct EngineDesc {
    std::string assetsDir = "assets";
    std::string settingsPath;       // empty: in memory only
    std::optional<uint32_t> seed;   // none: random numbers from the system
    Size frameSize{1024, 768};      // drawable size in pixels, for the view the game creates
    AudioBackend* audio = nullptr;  // none: silent
    TraceSink* trace = nullptr;     // none: no trace
    TextMeasurer* text = nullptr;   // none: an estimate from the font size
    // The system log; by default standard error.
    std::function<void(const std::string& tag, const std::string& text)> log;
};

class Engine {
public:
    explicit Engine(EngineDesc desc = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that nodes created now belong to: the last one constructed or made current.
    static Engine& current();
    static bool hasCurrent();
    void makeCurrent();

    // --- view -------------------------------------------------------------------------------
    View* view() { return view_.get(); }
    const View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> v) { view_ = std::move(v); }
    // A view named `name` over the runtime's frame (desc.frameSize).
    std::unique_ptr<View> createView(const std::string& name) const;
    Size frameSize() const { return desc_.frameSize; }
    void setFrameSize(Size s);
    // Frame size before a design resolution is set, canvas size after.
    Size getWinSize() const;

    // --- frame loop -------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    void stopAnimation();  // the app in the background: nothing runs or draws
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void pause();  // no action or timer advances anywhere; input and drawing go on
    void resume();
    bool isPaused() const { return paused_; }
    void runWithScene(std::unique_ptr<Scene> scene);
    // Takes effect at the start of the next frame; the old scene is destroyed then and hears no
    // input in between (events still to come in this frame go to the new scene).
    void replaceScene(std::unique_ptr<Scene> scene);
    bool sceneChangePending() const { return pendingScene_ != nullptr; }
    // The scene the next frame starts, while a change is pending: a renderer may prepare for it.
    Scene* pendingScene() const { return pendingScene_.get(); }
    Scene* runningScene() { return scene_.get(); }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // One frame of dt seconds: pending scene, main-thread queue, input, actions and particles,
    // timers, drawing. Does nothing but keep time while the loop is stopped.
    void frame(double dt);
    // Seconds since launch: every frame's dt added up, also while stopped or paused.
    double time() const { return time_; }
    // Seconds the game loop has run unpaused; timers count this.
    double gameTime() const { return gameTime_; }
    uint64_t frames() const { return frameCount_; }

    // --- input, from the runtime, in view pixels; delivered at the start of the next frame --
    void touchDown(int id, Vec2 viewPoint);
    void touchMove(int id, Vec2 viewPoint);
    void touchUp(int id, Vec2 viewPoint);
    void touchCancel(int id, Vec2 viewPoint);
    void keyReleased(KeyCode key);

    // Thread-safe: fn runs on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> fn);
    // Thread-safe, also while the engine is being created or destroyed on the main thread: hands
    // fn to the current engine as runOnMainThread does; false (fn dropped) when there is none.
    static bool postToCurrent(std::function<void()> fn);

    // --- services ---------------------------------------------------------------------------
    Audio& audio() { return *audio_; }
    Settings& settings() { return *settings_; }
    Assets& assets() { return assets_; }
    uint32_t random32();
    void log(const std::string& tag, const std::string& text);
    // One trace event at the current time; nothing without a trace sink.
    void trace(const std::string& text);
    bool tracing() const { return desc_.trace != nullptr; }
    TextMeasurer* textMeasurer() const { return desc_.text; }
    void setRenderer(FrameRenderer* r) { renderer_ = r; }
    FrameRenderer* renderer() const { return renderer_; }

    // Nodes in drawing order, back to front (global z, then tree order). Hidden subtrees are
    // left out when visibleOnly.
    static std::vector<Node*> drawingOrder(Node& root, bool visibleOnly);
    // The same into a buffer the caller keeps, so that a renderer need not allocate per frame.
    static void drawingOrder(Node& root, bool visibleOnly, std::vector<Node*>& out);

private:
    friend class Node;
    static Engine* current_;
    // Called by nodes: removal at the end of the frame, and forgetting a node that is destroyed.
    void deferRemoval(Node* parent, Node* child);
    static void nodeDestroyed(Engine* engine, Node* node);
    void applyRemovals();
    void switchScene();

    struct InputEvent {
        enum Kind { Down, Move, Up, Cancel, Key } kind;
        int id;
        Vec2 view;
        KeyCode key;
    };
    void deliverInput();
    void deliver(const InputEvent& e);
    void deliverTouch(const InputEvent& e);
    void deliverKey(KeyCode key);
    void advance(double dt);

    EngineDesc desc_;
    std::unique_ptr<View> view_;
    SilentAudio silent_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Settings> settings_;
    Assets assets_;
    std::mt19937 rng_;
    std::random_device device_;

    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    double time_ = 0;
    double gameTime_ = 0;
    uint64_t frameCount_ = 0;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> pendingScene_;
    std::vector<std::unique_ptr<Scene>> retired_;
    FrameRenderer* renderer_ = nullptr;

    std::vector<InputEvent> input_;
    std::vector<InputEvent> delivering_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> mainQueue_;
    std::vector<std::function<void()>> running_;

    std::vector<std::pair<Node*, Node*>> removals_;  // (parent, child)
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<Node*> walk_;  // reused by every tree walk of a frame
    bool destroying_ = false;
    bool closed_ = false;  // no more posts from other threads; guarded by the current-engine lock
    bool inFrame_ = false;

    // The touch being tracked and the listeners that claimed it.
    std::optional<int> activeTouch_;
    Vec2 touchStart_;
    std::vector<TouchListener*> claimed_;
};

}  // namespace eng
