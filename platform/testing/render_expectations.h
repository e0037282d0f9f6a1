// What every renderer of the draw list must show, as pixel checks over small scenes. A test
// program links render_expectations.cpp and defines makeBackend() for the renderer under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/test_support.h"

namespace rendertest {

inline constexpr uint32_t kBlack = 0xff000000, kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff,
                          kWhite = 0xffffffff;

// A frame as 0xAARRGGBB pixels, top row first.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)] | 0xff000000; }
    int width() const { return w; }
    int height() const { return h; }
    // Pixels of exactly this colour inside [x0, x1) x [y0, y1), frame rows from the top.
    int count(uint32_t c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) == c;
        return n;
    }
};

class Backend {
public:
    virtual ~Backend() = default;
    // Labels are measured and drawn with the fonts of this folder from now on.
    virtual void useFonts(const eng::Assets& assets) = 0;
    virtual eng::TextMeasurer* measurer() = 0;  // null before useFonts
    // The running scene at its frame size, as a window would show it; false with a reason.
    virtual bool shot(eng::Engine& engine, Picture& out, std::string& error) = 0;
    // A renderer kept across frames, to see what it caches.
    class Kept {
    public:
        virtual ~Kept() = default;
        virtual void frame() = 0;
        virtual size_t cachedTexts() const = 0;
        virtual size_t cachedImages() const = 0;
        virtual Picture picture() const = 0;  // the last frame, 1024 x 768
        virtual eng::FrameRenderer& renderer() = 0;
    };
    virtual std::unique_ptr<Kept> keep(eng::Engine& engine) = 0;
};

// The renderer under test; each test program defines it.
std::unique_ptr<Backend> makeBackend();

// An RGBA PNG whose pixel (x, y), y counted from the top, is colour(x, y) as 0xAARRGGBB.
void writeImage(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour);
bool savePicture(const Picture& p, const std::string& path);

eng::test::TestEngineOptions frame(float w, float h);

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { backend_ = makeBackend(); }
    void start(eng::test::TestEngineOptions options = {});
    std::string file(const std::string& name) const { return t_->assetDir() + "/" + name; }
    void solid(const std::string& name, int w, int h, uint32_t c);
    // A PNG header with the size the engine reads, then nothing an image reader can use.
    void unreadable(const std::string& name);
    eng::Sprite* sprite(eng::Node* parent, const std::string& image, eng::Vec2 at, eng::Vec2 anchor = {0, 0});
    Picture shot();
    // Labels measured with the real font, which is copied in as the game's "arial.ttf".
    void withFont();

    // Measures with whatever fonts the test has set up by the time a label is made.
    struct LateMeasurer : eng::TextMeasurer {
        eng::TextMeasurer* inner = nullptr;
        eng::Size measure(const std::string& text, const std::string& font, float size) override {
            return inner ? inner->measure(text, font, size) : eng::Size{0, 0};
        }
    };
    eng::test::TestEngineOptions measured(eng::test::TestEngineOptions o = {}) {
        o.text = &measurer_;
        return o;
    }

    LateMeasurer measurer_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<eng::test::TestEngine> t_;
    eng::Scene* scene_ = nullptr;
    std::unique_ptr<eng::Assets> assets_;
};

}  // namespace rendertest
