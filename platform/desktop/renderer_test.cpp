// Pictures of small scenes drawn offscreen, checked pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/grid.h"
#include "engine/label.h"
#include "engine/particle.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "engine/test_support.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/offscreen.h"
#include "platform/desktop/sdl_renderer.h"

namespace {

using eng::Vec2;
using eng::test::TestEngine;
using eng::test::TestEngineOptions;

constexpr uint32_t kBlack = 0xff000000, kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff,
                   kWhite = 0xffffffff;

// An RGBA PNG whose pixel (x, y), y counted from the top, is colour(x, y) as 0xAARRGGBB.
void writeImage(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = colour(x, y);
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

TestEngineOptions frame(float w, float h) {
    TestEngineOptions o;
    o.frameSize = {w, h};
    return o;
}

struct Picture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    uint32_t at(int x, int y) const {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        return row[x] | 0xff000000;
    }
    int width() const { return surface->w; }
    int height() const { return surface->h; }
    // Pixels of exactly this colour inside [x0, x1) x [y0, y1), frame rows from the top.
    int count(uint32_t c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) == c;
        return n;
    }
};

class RendererTest : public ::testing::Test {
protected:
    void start(TestEngineOptions options = {}) {
        t_ = std::make_unique<TestEngine>(std::move(options));
        scene_ = t_->runEmptyScene();
    }
    std::string file(const std::string& name) const { return t_->assetDir() + "/" + name; }
    void solid(const std::string& name, int w, int h, uint32_t c) {
        writeImage(file(name), w, h, [c](int, int) { return c; });
    }
    eng::Sprite* sprite(eng::Node* parent, const std::string& image, Vec2 at, Vec2 anchor = {0, 0}) {
        auto* s = parent->add(eng::Sprite::create(image));
        s->setAnchorPoint(anchor);
        s->setPosition(at);
        return s;
    }
    Picture shot() {
        std::string error;
        Picture p;
        p.surface.reset(platform::renderOffscreen(t_->engine(), error));
        EXPECT_TRUE(p.surface) << error;
        return p;
    }

    std::unique_ptr<TestEngine> t_;
    eng::Scene* scene_ = nullptr;
};

TEST_F(RendererTest, SpriteCoversExactlyItsBoxAtEveryStretch) {
    struct Case {
        float frameW, frameH;
    };
    for (Case c : {Case{1024, 768}, Case{2048, 1536}, Case{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        start(frame(c.frameW, c.frameH));
        solid("box.png", 100, 50, kRed);
        sprite(scene_, "box.png", {200, 300});
        const Picture p = shot();
        ASSERT_EQ(p.width(), int(c.frameW));
        // The box in frame pixels; a stretch that puts an edge inside a pixel may take that pixel
        // or leave it, nothing further.
        const double kx = c.frameW / 1024, ky = c.frameH / 768;
        const double left = 200 * kx, right = 300 * kx, top = 418 * ky, bottom = 468 * ky;
        const int x0 = int(std::ceil(left)), x1 = int(std::floor(right));
        const int y0 = int(std::ceil(top)), y1 = int(std::floor(bottom));
        const int ox0 = int(std::floor(left)), ox1 = int(std::ceil(right));
        const int oy0 = int(std::floor(top)), oy1 = int(std::ceil(bottom));
        EXPECT_EQ(p.count(kRed, x0, y0, x1, y1), (x1 - x0) * (y1 - y0));
        EXPECT_EQ(p.count(kRed, 0, 0, p.width(), p.height()), p.count(kRed, ox0, oy0, ox1, oy1))
            << "red outside the box";
    }
}

// Marks the picture's right half red and the rest green: an arrow pointing right.
void arrowRight(const std::string& path) {
    writeImage(path, 64, 64, [](int x, int) { return x >= 32 ? kRed : kGreen; });
}

TEST_F(RendererTest, RotationTurnsClockwiseAndFlipsMirror) {
    struct Case {
        const char* name;
        float rotation;
        bool flipX, flipY;
        Vec2 tip;  // where the red half ends up, relative to the centre, canvas directions
    };
    const Case cases[] = {
        {"none", 0, false, false, {1, 0}},   {"rotate 90 points down", 90, false, false, {0, -1}},
        {"rotate -90 points up", -90, false, false, {0, 1}}, {"rotate 180", 180, false, false, {-1, 0}},
        {"flip x", 0, true, false, {-1, 0}}, {"flip y keeps left-right", 0, false, true, {1, 0}},
        {"flip x then rotate 90", 90, true, false, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        arrowRight(file("arrow.png"));
        auto* s = sprite(scene_, "arrow.png", {512, 384}, {0.5f, 0.5f});
        s->setRotation(c.rotation);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        const Picture p = shot();
        // Frame pixel 16 points from the centre towards the tip, and the opposite side.
        const int tx = 512 + int(16 * c.tip.x), ty = 384 - int(16 * c.tip.y);
        const int ox = 512 - int(16 * c.tip.x), oy = 384 + int(16 * c.tip.y);
        EXPECT_EQ(p.at(tx, ty), kRed);
        EXPECT_EQ(p.at(ox, oy), kGreen);
    }
}

TEST_F(RendererTest, FlipYMirrorsTopAndBottom) {
    start();
    writeImage(file("top.png"), 40, 40, [](int, int y) { return y < 20 ? kBlue : kWhite; });
    sprite(scene_, "top.png", {100, 100})->setFlippedY(true);
    sprite(scene_, "top.png", {200, 100});
    const Picture p = shot();
    // Canvas y 100..140 is rows 628..668; the flipped one has blue at the bottom.
    EXPECT_EQ(p.at(120, 630), kWhite);
    EXPECT_EQ(p.at(120, 665), kBlue);
    EXPECT_EQ(p.at(220, 630), kBlue);
    EXPECT_EQ(p.at(220, 665), kWhite);
}

TEST_F(RendererTest, ChildFollowsItsParentsTransform) {
    start();
    solid("parent.png", 100, 100, kBlue);
    solid("child.png", 10, 10, kRed);
    auto* parent = sprite(scene_, "parent.png", {512, 384}, {0.5f, 0.5f});
    parent->setScale(2);
    parent->setRotation(90);
    // The parent's bottom-left corner, which the clockwise quarter turn carries to the top-left.
    sprite(parent, "child.png", {0, 0});
    const Picture p = shot();
    // The parent covers canvas x 412..612, y 284..484; the child is 20 x 20 in its top-left corner.
    EXPECT_EQ(p.count(kRed, 412, 284, 432, 304), 400);
    EXPECT_EQ(p.count(kRed, 0, 0, 1024, 768), 400);
    EXPECT_EQ(p.at(600, 400), kBlue);
}

TEST_F(RendererTest, SqueezedLayerLeavesTheTopStripEmpty) {
    start(frame(2048, 1536));
    solid("full.png", 1024, 768, kWhite);
    auto* layer = scene_->add(eng::Layer::create());
    layer->setAnchorPoint({0.5f, 0});
    layer->setScaleY(0.9375f);
    sprite(layer, "full.png", {512, 384}, {0.5f, 0.5f});
    const Picture p = shot();
    EXPECT_EQ(p.count(kWhite, 0, 0, 2048, 96), 0);
    EXPECT_EQ(p.count(kWhite, 0, 96, 2048, 1536), 2048 * (1536 - 96));
}

TEST_F(RendererTest, ProgressBarShowsTheLeftPartOfItsImage) {
    start();
    // Columns 0..29 red, the rest green: at 30 % from the left only red may show.
    writeImage(file("bar.png"), 100, 20, [](int x, int) { return x < 30 ? kRed : kGreen; });
    auto* bar = scene_->add(eng::ProgressBar::create("bar.png"));
    bar->setTypeBar();
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    const Picture p = shot();
    EXPECT_EQ(p.count(kRed, 100, 648, 130, 668), 30 * 20);
    EXPECT_EQ(p.count(kRed, 0, 0, 1024, 768), 30 * 20);
    EXPECT_EQ(p.count(kGreen, 0, 0, 1024, 768), 0);
}

TEST_F(RendererTest, LocalAndGlobalZOrderDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int redZ, greenZ;
        float redGlobal, greenGlobal;
        uint32_t top;
    };
    // Red is added first, green second, both over the same box.
    const Case cases[] = {
        {"arrival order", 0, 0, 0, 0, kGreen},
        {"higher local z", 1, 0, 0, 0, kRed},
        {"global z beats local z", 1, 0, 0, 1, kGreen},
        {"negative global z goes behind", 0, 0, 0, -1, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        solid("red.png", 50, 50, kRed);
        solid("green.png", 50, 50, kGreen);
        // In different layers so that global z has a tree to override.
        auto* a = scene_->add(eng::Layer::create());
        auto* b = scene_->add(eng::Layer::create());
        auto* red = sprite(a, "red.png", {100, 100});
        auto* green = sprite(b, "green.png", {100, 100});
        red->setLocalZOrder(c.redZ);
        green->setLocalZOrder(c.greenZ);
        a->setLocalZOrder(c.redZ);
        b->setLocalZOrder(c.greenZ);
        red->setGlobalZOrder(c.redGlobal);
        green->setGlobalZOrder(c.greenGlobal);
        EXPECT_EQ(shot().at(125, 643), c.top);
    }
}

TEST_F(RendererTest, ChildWithNegativeZIsDrawnBehindItsParent) {
    start();
    solid("red.png", 50, 50, kRed);
    solid("green.png", 50, 50, kGreen);
    auto* parent = sprite(scene_, "red.png", {100, 100});
    parent->add(eng::Sprite::create("green.png"), -1)->setAnchorPoint({0, 0});
    parent->add(eng::Sprite::create("green.png"), 0)->setAnchorPoint({0, 0});
    parent->children()[1]->setPosition(30, 0);
    const Picture p = shot();
    EXPECT_EQ(p.at(110, 660), kRed);    // the negative-z child is covered
    EXPECT_EQ(p.at(140, 660), kGreen);  // the other is on top
}

TEST_F(RendererTest, InvisibleAndTransparentNodesDrawNothing) {
    start();
    solid("red.png", 50, 50, kRed);
    solid("green.png", 10, 10, kGreen);
    auto* transparent = sprite(scene_, "red.png", {100, 100});
    transparent->setOpacity(0);
    // Opacity does not pass to children; visibility does.
    sprite(transparent, "green.png", {0, 0});
    auto* hidden = sprite(scene_, "red.png", {300, 100});
    hidden->setVisible(false);
    sprite(hidden, "green.png", {0, 0});
    const Picture p = shot();
    EXPECT_EQ(p.count(kRed, 0, 0, 1024, 768), 0);
    EXPECT_EQ(p.count(kGreen, 100, 658, 110, 668), 100);
    EXPECT_EQ(p.count(kGreen, 300, 658, 310, 668), 0);
}

TEST_F(RendererTest, HalfOpacityBlendsOverWhatIsBehind) {
    start();
    solid("red.png", 50, 50, kRed);
    solid("blue.png", 50, 50, kBlue);
    sprite(scene_, "blue.png", {100, 100});
    sprite(scene_, "red.png", {100, 100})->setOpacity(128);
    const uint32_t c = shot().at(125, 643);
    EXPECT_NEAR(int((c >> 16) & 0xff), 128, 3);
    EXPECT_NEAR(int(c & 0xff), 127, 3);
}

TEST_F(RendererTest, UnreadableImageIsAnErrorNamingTheFile) {
    start();
    solid("good.png", 8, 8, kRed);
    // A PNG header with the size the engine reads, then nothing an image reader can use.
    std::string bytes;
    {
        std::ifstream in(file("good.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(40);
    t_->addFile("broken.png", bytes);
    sprite(scene_, "broken.png", {0, 0});
    std::string error;
    EXPECT_FALSE(platform::renderShot(t_->engine(), file("out.png"), error));
    EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file("out.png")));
}

TEST_F(RendererTest, ShotWritesAPngOfTheFrameSize) {
    start(frame(640, 480));
    solid("red.png", 10, 10, kRed);
    sprite(scene_, "red.png", {0, 0});
    std::string error;
    ASSERT_TRUE(platform::renderShot(t_->engine(), file("out.png"), error)) << error;
    SDL_Surface* s = IMG_Load(file("out.png").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 480);
    SDL_FreeSurface(s);
}

}  // namespace
