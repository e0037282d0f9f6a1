// Helpers for engine and runtime tests: tiny real PNG files in a temporary asset folder, an engine
// on it with a recording trace, and stepping the frame loop at 1/60 s.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/engine.h"

namespace eng::test {

inline constexpr double kFrame = 1.0 / 60.0;

// A stand-in action for engine tests: counts its starts and steps, runs for `duration` seconds
// and calls onStep after each step (where a test stops actions, removes nodes, switches scenes).
class ProbeAction : public Action {
public:
    explicit ProbeAction(double duration = 1.0, std::function<void(ProbeAction&)> onStep = {})
        : duration_(duration), onStep_(std::move(onStep)) {}
    void start(Node* target) override {
        Action::start(target);
        ++starts;
        elapsed = 0;
    }
    StepResult step(double dt) override {
        ++steps;
        elapsed += dt;
        if (onStep_) onStep_(*this);
        if (elapsed + kTimeEpsilon < duration_) return {true, 0.0};
        return {false, elapsed - duration_ > 0 ? elapsed - duration_ : 0.0};
    }
    double duration() const override { return duration_; }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<ProbeAction>(duration_, onStep_);
    }

    int starts = 0;
    int steps = 0;
    double elapsed = 0;

private:
    double duration_;
    std::function<void(ProbeAction&)> onStep_;
};

// Every trace event as "%.3f text".
class RecordingTrace : public TraceSink {
public:
    void event(double time, std::string_view text) override;
    std::vector<std::string> lines;
    // Events without their time stamps, in order.
    const std::vector<std::string>& texts() const { return texts_; }
    bool contains(std::string_view line) const;  // exact "%.3f text" or bare text
    void clear() {
        lines.clear();
        texts_.clear();
    }

private:
    std::vector<std::string> texts_;
};

// A decodable 8-bit RGBA PNG of one colour.
std::vector<uint8_t> encodePng(int width, int height, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255,
                               uint8_t a = 255);
void writePng(const std::string& path, int width, int height, uint8_t r = 255, uint8_t g = 255,
              uint8_t b = 255, uint8_t a = 255);

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct TestEngineOptions {
    Size frameSize{1024, 768};
    // Install a view over the frame with the 1024 x 768 exact-fit design resolution, as the game does.
    bool designResolution = true;
    uint32_t seed = 1;
    // Images written before the engine starts: name and pixel size.
    std::vector<std::pair<std::string, Size>> images;
    AudioBackend* audio = nullptr;
    TextMeasurer* text = nullptr;
    std::string settingsPath;  // empty: in memory
};

// An engine over a temporary asset folder; it is the current engine while the object lives.
class TestEngine {
public:
    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();

    Engine& engine() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    RecordingTrace& trace() { return trace_; }
    const std::string& assetDir() const { return assets_.path(); }
    // Log lines as "TAG TEXT" (they also reach the trace).
    const std::vector<std::string>& logLines() const { return log_; }

    // Writes an image (or any file) into the asset folder; usable after the engine exists.
    void addImage(const std::string& name, float width, float height);
    void addFile(const std::string& name, const std::string& content);

    // Runs a fresh scene holding nothing and returns it (it becomes the running scene at once).
    Scene* runEmptyScene();
    void stepFrames(int n = 1);
    void stepSeconds(double seconds);

    // Touches given in canvas points, converted to view pixels with the engine's view; each call
    // queues the event and runs one frame so that it is delivered.
    void touchDown(Vec2 canvas, int id = 1);
    void touchMove(Vec2 canvas, int id = 1);
    void touchUp(Vec2 canvas, int id = 1);
    void tap(Vec2 canvas, int id = 1);
    Vec2 toView(Vec2 canvas) const;

private:
    TempDir assets_;
    RecordingTrace trace_;
    std::vector<std::string> log_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace eng::test
