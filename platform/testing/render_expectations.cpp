// The pixel checks every renderer of the draw list passes; see render_expectations.h.
#include "platform/testing/render_expectations.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/actions.h"
#include "engine/draw_list.h"
#include "engine/button.h"
#include "engine/grid.h"
#include "engine/label.h"
#include "engine/particle.h"
#include "engine/progress_bar.h"
#include "platform/gles2/image_decode.h"

namespace rendertest {

using eng::Vec2;
using eng::test::TestEngine;
using eng::test::TestEngineOptions;

// Builds small scenes from pictures made on the spot, has backend_ draw them and checks the
// pixels, so the same tests can serve different renderers. A test calls start() first, which
// replaces the engine and its scene, then writes images, adds nodes and takes a picture with
// shot(); where caching matters it keeps a canvas and draws frame by frame. Colours are 0xAARRGGBB
// words, written to image files as RGBA bytes. Nodes count y upwards on a 1024 x 768 canvas and
// pictures count rows downwards, so unstretched canvas y 100 is the lower edge of row 667.
void writeImage(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colour(x, y);
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
            p[3] = uint8_t(c >> 24);
        }
    }
    ASSERT_TRUE(gles2::writePng(path, w, h, rgba.data())) << path;
}

bool savePicture(const Picture& p, const std::string& path) {
    std::vector<uint8_t> rgba(p.px.size() * 4);
    for (size_t i = 0; i < p.px.size(); ++i) {
        const uint32_t c = p.px[i];
        rgba[i * 4] = uint8_t(c >> 16);
        rgba[i * 4 + 1] = uint8_t(c >> 8);
        rgba[i * 4 + 2] = uint8_t(c);
        // The saved picture is opaque whatever the top byte of the pixel holds.
        rgba[i * 4 + 3] = 255;
    }
    return gles2::writePng(path, p.w, p.h, rgba.data());
}

TestEngineOptions frame(float w, float h) {
    TestEngineOptions o;
    o.frameSize = {w, h};
    return o;
}

// Tests call this once per case to begin with an empty scene. The old engine is destroyed here, so
// node pointers from an earlier case must not be used afterwards.
void RendererTest::start(TestEngineOptions options) {
    t_ = std::make_unique<TestEngine>(std::move(options));
    scene_ = t_->runEmptyScene();
}

// The top byte of c is its alpha, so a colour given as plain 0xRRGGBB would make a fully clear
// picture.
void RendererTest::solid(const std::string& name, int w, int h, uint32_t c) {
    writeImage(file(name), w, h, [c](int, int) { return c; });
}

// Makes a real PNG and cuts it to 40 bytes. The 8-byte signature and the 25-byte header chunk
// survive, so the file still looks like a PNG with a size, but its pixel data is gone. Needs
// start() first, for t_.
void RendererTest::unreadable(const std::string& name) {
    solid(name, 8, 8, kRed);
    std::string bytes;
    {
        // The block closes the file before addFile() gives the same name its shortened contents.
        std::ifstream in(file(name), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(40);
    t_->addFile(name, bytes);
}

// The anchor is the point of the sprite, in fractions of its box, that lands on `at` in the
// parent's space. Where tests leave the anchor out, their expected pixels put the bottom-left
// corner there.
eng::Sprite* RendererTest::sprite(eng::Node* parent, const std::string& image, Vec2 at, Vec2 anchor) {
    auto* s = parent->add(eng::Sprite::create(image));
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    return s;
}

// Uses EXPECT_TRUE because gtest's ASSERT macros return from a void function and this one returns
// a value. After a failure the test goes on with p as the backend left it.
Picture RendererTest::shot() {
    std::string error;
    Picture p;
    EXPECT_TRUE(backend_->shot(t_->engine(), p, error)) << error;
    return p;
}

// Call it after start(), whose engine supplies the asset directory, and before making labels,
// whose sizes depend on the measurer. The Assets object is a member so that it lives on after this
// call.
void RendererTest::withFont() {
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                               file("arial.ttf"), std::filesystem::copy_options::overwrite_existing);
    assets_ = std::make_unique<eng::Assets>(t_->assetDir());
    backend_->useFonts(*assets_);
    measurer_.inner = backend_->measurer();
}

// Each frame size stretches the canvas by its own factors: 1920 x 1080 gives kx 1.875 and ky
// 1.40625. The box stands 50 high on canvas y 300, so its top is 768 - 350 = 418 before
// stretching.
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
        // Rounding inward gives the pixels that lie wholly in the box, and the ox and oy values
        // below round outward. At 1920 x 1080 the top edge is 418 * 1.40625 = 587.8125, so y0 is
        // 588 and oy0 is 587; row 587 may be red or not.
        const int x0 = int(std::ceil(left)), x1 = int(std::floor(right));
        const int y0 = int(std::ceil(top)), y1 = int(std::floor(bottom));
        const int ox0 = int(std::floor(left)), ox1 = int(std::ceil(right));
        const int oy0 = int(std::floor(top)), oy1 = int(std::ceil(bottom));
        EXPECT_EQ(p.count(kRed, x0, y0, x1, y1), (x1 - x0) * (y1 - y0));
        // Equal counts mean that all the red of the frame lies within the outward-rounded box.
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
    // Flips act before the turn. In the last case the flip puts red on the left, and a clockwise
    // quarter turn carries left to the top, hence {0, 1}.
    const Case cases[] = {
        {"none", 0, false, false, {1, 0}},
        {"rotate 90 points down", 90, false, false, {0, -1}},
        {"rotate -90 points up", -90, false, false, {0, 1}},
        {"rotate 180", 180, false, false, {-1, 0}},
        {"flip x", 0, true, false, {-1, 0}},
        {"flip y keeps left-right", 0, false, true, {1, 0}},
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
        // The sign of y is turned because rows count downwards: tip {0, -1} gives ty = 400 and oy
        // = 368. Sixteen pixels out is the middle of a 32-pixel half, well away from the colour
        // border and the picture's edge.
        const int ox = 512 - int(16 * c.tip.x), oy = 384 + int(16 * c.tip.y);
        EXPECT_EQ(p.at(tx, ty), kRed);
        EXPECT_EQ(p.at(ox, oy), kGreen);
    }
}

// Draws the same picture flipped at x 100 and as it is at x 200, so the two columns must show
// opposite colours at the same rows. The written image counts y from its top, which makes the
// unflipped one blue above.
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
    // The same 400 over the whole frame shows that no part of the child is drawn elsewhere.
    EXPECT_EQ(p.count(kRed, 0, 0, 1024, 768), 400);
    EXPECT_EQ(p.at(600, 400), kBlue);
}

TEST_F(RendererTest, SqueezedLayerLeavesTheTopStripEmpty) {
    start(frame(2048, 1536));
    solid("full.png", 1024, 768, kWhite);
    auto* layer = scene_->add(eng::Layer::create());
    layer->setAnchorPoint({0.5f, 0});
    // The anchor at y 0 holds the bottom edge in place, so the white picture reaches up to 768 *
    // 0.9375 = 720. The 48 canvas units left above are 96 rows in a frame stretched twofold.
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
    // With the midpoint at the left edge and change along x alone, the bar grows rightwards and
    // keeps its full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    const Picture p = shot();
    EXPECT_EQ(p.count(kRed, 100, 648, 130, 668), 30 * 20);
    EXPECT_EQ(p.count(kRed, 0, 0, 1024, 768), 30 * 20);
    // Green would appear if the whole image were squeezed into the shown part instead of being cut
    // at 30 %.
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
        // The sprites have different parents, so the layers, which are siblings, get the same z
        // values to settle the order between the two branches.
        a->setLocalZOrder(c.redZ);
        b->setLocalZOrder(c.greenZ);
        red->setGlobalZOrder(c.redGlobal);
        green->setGlobalZOrder(c.greenGlobal);
        // The sprites' centre: canvas y 100 + 25 = 125 is row 768 - 125 = 643.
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
    // Moves the z 0 child 30 to the right, to x 130..180. At x 140 it overlaps the parent, which
    // spans 100..150, while at x 110 there is just the parent with the z -1 child behind it.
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
    // The 10 x 10 child shows all its 100 pixels although its parent has opacity 0. The child of
    // the hidden sprite, checked next, shows none.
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
    // Red at opacity 128 gives 255 * 128 / 255 = 128, and the blue behind keeps 255 - 128 = 127.
    // The tolerance of 3 leaves room for how a renderer rounds.
    EXPECT_NEAR(int((c >> 16) & 0xff), 128, 3);
    EXPECT_NEAR(int(c & 0xff), 127, 3);
}

TEST_F(RendererTest, UnreadableImageIsAnErrorNamingTheFile) {
    start();
    unreadable("broken.png");
    sprite(scene_, "broken.png", {0, 0});
    Picture p;
    std::string error;
    // Asks the backend directly, since the shot() helper would report the expected error as a
    // failed test.
    EXPECT_FALSE(backend_->shot(t_->engine(), p, error));
    EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
}

TEST_F(RendererTest, LabelShowsItsTextInsideItsMeasuredBoxInItsColour) {
    // The order matters: the engine comes first, then the font, then the label, whose size is read
    // below.
    start(measured());
    withFont();
    auto* label = scene_->add(eng::Label::createWithTTF("Hello 42", "arial.ttf", 40));
    label->setPosition(512, 384);
    label->setTextColor({255, 0, 0});
    const eng::Size size = label->getContentSize();
    // The real font's width, not the estimate of 0.55 of the size per character.
    EXPECT_GT(size.width, 100);
    // The estimate would be 0.55 * 40 * 8 = 176 for these eight characters; getting exactly that
    // would mean the font was not used.
    EXPECT_NE(size.width, 0.55f * 40 * 8);
    EXPECT_NEAR(size.height, 46, 4);
    const Picture p = shot();
    // The label is centred on its position, so the box reaches half its size to either side, and
    // the + 1 takes in a pixel cut by the far edge. Canvas y 384 is the middle of 768, so here
    // rows need no turning over.
    const int x0 = int(512 - size.width / 2), x1 = int(512 + size.width / 2) + 1;
    const int y0 = int(384 - size.height / 2), y1 = int(384 + size.height / 2) + 1;
    int inside = 0, outside = 0, notRed = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const uint32_t c = p.at(x, y);
            if (c == kBlack) continue;
            (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside)++;
            // Smoothed letter edges are darker reds, so the test is for green and blue bits, not
            // for equality with kRed.
            notRed += (c & 0xffff) != 0;
        }
    }
    // A floor on the lit pixels, without which a label that drew nothing would pass the two checks
    // below.
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notRed, 0);
}

// A screen's pictures go with it, those the next screen shows too stay, and a picture let go is
// read again, whole, when its screen comes back.
TEST_F(RendererTest, PicturesOfAnEndedScreenAreReleasedAndReadAgainOnItsReturn) {
    start();
    solid("shared.png", 50, 50, kBlue);
    solid("first.png", 50, 50, kRed);
    solid("second.png", 50, 50, kGreen);
    // The canvas is kept over several frames, so its cache can be followed from one screen to the
    // next.
    auto canvas = backend_->keep(t_->engine());
    // Sets up a screen with the shared picture and one of its own. The engine step between
    // replaceScene() and the drawing lets the new scene take over; without it the frame could
    // still be that of the old one.
    const auto screen = [&](const char* own) {
        auto next = eng::Scene::create();
        sprite(next.get(), "shared.png", {0, 0});
        sprite(next.get(), own, {100, 0});
        t_->engine().replaceScene(std::move(next));
        t_->stepFrames(1);
        canvas->frame();
    };
    screen("first.png");
    EXPECT_EQ(canvas->cachedImages(), 2u);
    screen("second.png");
    EXPECT_EQ(canvas->cachedImages(), 2u) << "first.png is let go, shared.png kept";
    // Row 740 is canvas y 28, inside the 50-high pictures; x 120 falls in the screen's own picture
    // and x 20 in the shared one.
    EXPECT_EQ(canvas->picture().at(120, 740), kGreen);
    screen("first.png");
    EXPECT_EQ(canvas->cachedImages(), 2u);
    const Picture p = canvas->picture();
    EXPECT_EQ(p.at(120, 740), kRed);
    EXPECT_EQ(p.at(20, 740), kBlue);
}

// A picture the next screen holds but does not show yet (a hidden sprite, one coming later) is
// that screen's too: kept, not read again when it shows.
TEST_F(RendererTest, PicturesTheNextScreenHoldsHiddenAreKept) {
    start();
    solid("kept.png", 50, 50, kBlue);
    solid("gone.png", 50, 50, kRed);
    auto canvas = backend_->keep(t_->engine());
    sprite(scene_, "kept.png", {0, 0});
    sprite(scene_, "gone.png", {100, 0});
    canvas->frame();
    ASSERT_EQ(canvas->cachedImages(), 2u);
    auto next = eng::Scene::create();
    // Hidden before the scene starts, so this screen holds the picture without having drawn it
    // once.
    sprite(next.get(), "kept.png", {0, 0})->setVisible(false);
    t_->engine().replaceScene(std::move(next));
    t_->stepFrames(1);
    canvas->frame();
    EXPECT_EQ(canvas->cachedImages(), 1u) << "gone.png is let go, the hidden kept.png stays";
    // Black where kept.png stands: the picture still cached is held by the scene, not drawn.
    EXPECT_EQ(canvas->picture().at(20, 740), kBlack);
}

// Pictures read ahead for a scene about to start, shown, hidden and unreadable: its frames are the
// same as without, only what shows becomes a texture, and the unreadable one is still named when
// it shows.
TEST_F(RendererTest, PicturesReadAheadDrawAsReadOnes) {
    start();
    solid("red.png", 40, 40, kRed);
    solid("blue.png", 40, 40, kBlue);
    unreadable("broken.png");
    auto canvas = backend_->keep(t_->engine());
    auto next = eng::Scene::create();
    sprite(next.get(), "red.png", {0, 0});
    eng::Sprite* blue = sprite(next.get(), "blue.png", {100, 0});
    blue->setVisible(false);
    eng::Sprite* broken = sprite(next.get(), "broken.png", {200, 0});
    // Hidden like the blue one, so its failed read must not disturb the first frame; the error is
    // due once the sprite is shown.
    broken->setVisible(false);
    t_->engine().replaceScene(std::move(next));
    // next was moved from above, so the scene is reached through pendingScene(). That has to
    // happen before stepFrames(), which makes the scene the running one.
    canvas->renderer().prefetch(*t_->engine().pendingScene());
    // The limit on steps ends the loop even if prefetchStep() keeps returning false, so the test
    // goes on to its checks instead of hanging.
    int steps = 0;
    while (!canvas->renderer().prefetchStep(0) && steps < 100000) ++steps;
    t_->stepFrames(1);
    canvas->frame();
    EXPECT_EQ(canvas->cachedImages(), 1u);
    EXPECT_EQ(canvas->picture().at(20, 740), kRed);
    EXPECT_EQ(canvas->picture().at(120, 740), kBlack);
    // The pointer still serves because the scene, now running, owns the sprite. This frame turns
    // the picture read ahead into something drawn.
    blue->setVisible(true);
    canvas->frame();
    EXPECT_EQ(canvas->picture().at(120, 740), kBlue);
    broken->setVisible(true);
    try {
        canvas->frame();
        // Reached when frame() did not throw; without this line a silently skipped picture would
        // pass.
        ADD_FAILURE() << "an unreadable picture is drawn without a word";
    } catch (const eng::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
    }
}

// While a screen runs, a picture it swapped out goes once it has not shown for a while, and is
// read again when it comes back; pictures an animation flips between stay.
TEST_F(RendererTest, PicturesAScreenSwappedOutGoAfterAWhile) {
    start();
    solid("red.png", 50, 50, kRed);
    solid("blue.png", 50, 50, kBlue);
    solid("green.png", 50, 50, kGreen);
    auto canvas = backend_->keep(t_->engine());
    eng::Sprite* s = sprite(scene_, "red.png", {0, 0});
    canvas->frame();
    s->setTexture("blue.png");
    canvas->frame();
    EXPECT_EQ(canvas->cachedImages(), 2u) << "red.png was shown a moment ago";
    // Twice the idle limit goes well past it, so the check does not hang on the exact frame in
    // which the picture is released.
    for (uint64_t i = 0; i < 2 * eng::PictureLifetime::kIdleFrames; ++i) canvas->frame();
    EXPECT_EQ(canvas->cachedImages(), 1u) << "red.png, long unshown and no longer held, is let go";
    s->setTexture("red.png");
    canvas->frame();
    EXPECT_EQ(canvas->picture().at(20, 740), kRed);
    for (int i = 0; i < 400; ++i) {
        // Swaps the picture at i = 0 to green, at 18 to red, at 36 to green again. Red and green
        // are thus out of sight for 18 frames at a time, while blue.png is not shown during the
        // whole loop.
        if (i % 18 == 0) s->setTexture(i % 36 == 0 ? "green.png" : "red.png");
        canvas->frame();
    }
    EXPECT_EQ(canvas->cachedImages(), 2u) << "the two pictures flipped between stay, blue.png went";
}

TEST_F(RendererTest, TextTextureIsMadeOncePerChangeOfText) {
    start(measured());
    withFont();
    auto* label = scene_->add(eng::Label::createWithTTF("0 %", "arial.ttf", 30));
    label->setPosition(200, 200);
    auto canvas = backend_->keep(t_->engine());
    // Five frames with the same text must share one texture.
    for (int i = 0; i < 5; ++i) canvas->frame();
    EXPECT_EQ(canvas->cachedTexts(), 1u);
    label->setString("10 %");
    canvas->frame();
    // Two for the moment: the texture of "0 %" is still cached beside that of "10 %".
    EXPECT_EQ(canvas->cachedTexts(), 2u);
    // Moving, turning or colouring the label reuses its texture.
    label->setPosition(300, 300);
    label->setRotation(10);
    label->setTextColor({0, 255, 0});
    canvas->frame();
    EXPECT_EQ(canvas->cachedTexts(), 2u);
    // The texture of the old text is let go once it has not been drawn for a while.
    for (int i = 0; i < 200; ++i) canvas->frame();
    // The frames above drew just "10 %", so its texture is the one that remains.
    EXPECT_EQ(canvas->cachedTexts(), 1u);
}

// Describes a single particle with no speed, 20 across at the start and end of its life and the
// same orange, 1, 0.5, 0, at both. Its size and colour therefore do not depend on its age when the
// picture is taken. src and dst are written as the numbers of the blend factors.
std::string particlePlist(int src, int dst) {
    return "<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><real>1</real><key>duration</key><real>-1</real>"
           "<key>particleLifespan</key><real>0.5</real><key>speed</key><real>0</real>"
           "<key>startParticleSize</key><real>20</real><key>finishParticleSize</key><real>20</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
           "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
           "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.5</real>"
           "<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>"
           "<key>blendFuncSource</key><real>" +
           std::to_string(src) + "</real><key>blendFuncDestination</key><real>" + std::to_string(dst) +
           "</real><key>textureFileName</key><string>dot.png</string></dict></plist>";
}

TEST_F(RendererTest, ParticlesAreTintedAndBlendAsTheirFileSays) {
    struct Case {
        const char* name;
        int src, dst;
        uint32_t centre;  // over blue
    };
    // The white dot takes the tint 255, 128, 0. Covering the blue leaves just that, 0xffff8000,
    // while adding keeps the blue's 255 as well, 0xffff80ff. The tint's alpha is 1, so a source
    // factor of source alpha weighs the same as one.
    const Case cases[] = {
        {"source alpha, one minus source alpha: covers", 770, 771, 0xffff8000},
        {"source alpha, one: adds", 770, 1, 0xffff80ff},
        {"one, one: adds", 1, 1, 0xffff80ff},
        {"one, one minus source alpha: covers", 1, 771, 0xffff8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        solid("dot.png", 8, 8, kWhite);
        solid("blue.png", 200, 200, kBlue);
        sprite(scene_, "blue.png", {400, 300});
        t_->addFile("fx.plist", particlePlist(c.src, c.dst));
        auto* fx = scene_->add(eng::ParticleEffect::create("fx.plist"));
        fx->setPosition(500, 400);
        t_->stepFrames(40);
        // Stops the case here if there is no particle, as the next line takes the first.
        ASSERT_EQ(fx->particles().size(), 1u);
        const eng::Particle& p = fx->particles()[0];
        // Follows the particle to where it is instead of assuming the effect's own position: start
        // + pos in the effect's space becomes a canvas point, whose y is then turned into a row.
        const Vec2 at = fx->convertToWorldSpace(p.start + p.pos);
        const Picture pic = shot();
        const uint32_t got = pic.at(int(at.x), 768 - int(at.y));
        EXPECT_NEAR(int((got >> 16) & 0xff), int((c.centre >> 16) & 0xff), 2);
        // Half of 255 is 127.5, so rounding alone can give 127 or 128; the tolerance of 2 accepts
        // both.
        EXPECT_NEAR(int((got >> 8) & 0xff), int((c.centre >> 8) & 0xff), 2);
        EXPECT_NEAR(int(got & 0xff), int(c.centre & 0xff), 2);
        // 20 points across: nothing of it 12 points from its centre.
        EXPECT_EQ(pic.at(int(at.x) + 12, 768 - int(at.y)), kBlue);
    }
}

TEST_F(RendererTest, EmbeddedParticleTextureIsDrawn) {
    start();
    std::filesystem::copy_file(std::string(TIDYHOME_TEST_DATA) + "/sparkle.plist", file("sparkle.plist"));
    // No picture file is written for this effect, so what it draws has to come from the texture
    // inside the plist.
    auto* fx = scene_->add(eng::ParticleEffect::create("sparkle.plist"));
    fx->setPosition(512, 300);
    t_->stepFrames(10);
    ASSERT_GT(fx->particles().size(), 0u);
    const Picture p = shot();
    // Takes the black pixels from the total to count the lit ones. Where the sparks fly is left
    // open; more than 50 lit pixels is enough.
    EXPECT_GT(1024 * 768 - p.count(kBlack, 0, 0, 1024, 768), 50);
}

TEST_F(RendererTest, GridShowsItsChildrenFlatUntilTheWaveMovesThem) {
    start();
    writeImage(file("checks.png"), 400, 300,
               [](int x, int y) { return ((x / 50 + y / 50) % 2) ? kRed : kWhite; });
    auto* grid = scene_->add(eng::GridNode::create());
    sprite(grid, "checks.png", {312, 234});
    // Taken before the grid is set, as the picture both later ones are compared with.
    const Picture plain = shot();
    grid->setGrid(15, 10);  // flat: every vertex at depth 0
    const Picture flat = shot();
    int differ = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) differ += plain.at(x, y) != flat.at(x, y);
    // The limit is 786432 / 1000, or 786 pixels: room for picking neighbouring texels along the
    // borders of the squares, but not for a shifted picture.
    EXPECT_LT(differ, 1024 * 768 / 1000) << "a flat grid looks like no grid";

    // Uses the same 15 x 10 division as the flat grid, so what changes between the pictures is the
    // movement of its vertices.
    grid->runAction(eng::waves3D(3.0, 15, 10, 2, 40));
    t_->stepFrames(20);
    const Picture wave = shot();
    differ = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) differ += plain.at(x, y) != wave.at(x, y);
    EXPECT_GT(differ, 2000) << "the wave moves the picture";
    // Still the same picture, rippled: about as much red as before.
    const int red = plain.count(kRed, 0, 0, 1024, 768);
    // The checks hold 24 red squares of 50 x 50, 60000 pixels in all, so the wave may add or take
    // away up to 15000. A picture lost or torn apart would go beyond that.
    EXPECT_NEAR(wave.count(kRed, 0, 0, 1024, 768), red, red / 4);
}

// The pack stores pictures trimmed to their visible rectangle with a clear pixel round it; drawn,
// they must look as the whole pictures do, however they are placed.
TEST_F(RendererTest, TrimmedPicturesDrawAsTheWholeOnes) {
    start();
    // A soft-edged shape in a 200 x 120 picture, visible in [41, 151) x [21, 91).
    const auto shape = [](int x, int y) -> uint32_t {
        if (x < 41 || x >= 151 || y < 21 || y >= 91) return 0;
        // The distance to the nearest side of the visible part. Alpha then runs 60, 105, 150, 195
        // over the four outermost pixels and is 255 further in, so a cut or shift of the trimmed
        // picture shows in its border.
        const int edge = std::min({x - 41, 150 - x, y - 21, 90 - y});
        const uint32_t a = edge >= 4 ? 255u : uint32_t(60 + edge * 45);
        return a << 24 | uint32_t(x * 255 / 200) << 16 | uint32_t(y * 2) << 8 | 0x40u;
    };
    writeImage(file("whole.png"), 200, 120, shape);
    // The visible part is 110 x 70; a clear pixel on each side makes 112 x 72, starting at 40, 20
    // in the whole picture. The shape is asked with that offset added, so both files hold the same
    // pixels.
    writeImage(file("kept.png"), 112, 72, [&](int x, int y) { return shape(x + 40, y + 20); });
    writeImage(file("clear.png"), 1, 1, [](int, int) { return 0u; });
    solid("ground.png", 1024, 768, 0xff204060u);
    // A line gives the name, the full size, the place of the cut in it and the size of the cut.
    // The zero cut for clear.png says that nothing of its 200 x 120 is visible.
    t_->addFile("trim.txt", "kept.png 200 120 40 20 112 72\nclear.png 200 120 0 0 0 0\n");
    // Covers the whole frame with one opaque colour for the soft edges to blend with, and for the
    // last check to count.
    sprite(scene_, "ground.png", {0, 0});

    struct Case {
        const char* what;
        Vec2 at, anchor, scale;
        float rotation;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {"as it is", {100, 100}, {0, 0}, {1, 1}, 0, false, false},
        {"doubled", {300, 200}, {0.5f, 0.5f}, {2, 2}, 0, false, false},
        {"flipped both ways", {600, 300}, {0.5f, 0.5f}, {1, 1}, 0, true, true},
        {"quarter turn", {500, 500}, {0.5f, 0.5f}, {1, 1}, 90, false, false},
        {"turned and shrunk", {700, 400}, {0.3f, 0.6f}, {0.7f, 0.9f}, 30, true, false},
    };
    for (const Case& c : cases) {
        Picture seen[2];
        for (int trimmed = 0; trimmed < 2; ++trimmed) {
            eng::Sprite* s = sprite(scene_, trimmed ? "kept.png" : "whole.png", c.at, c.anchor);
            // The trimmed sprite must report the full size too, since anchor, turning and flipping
            // are reckoned from that box.
            EXPECT_EQ(s->getContentSize(), eng::Size(200, 120)) << c.what;
            s->setScale(c.scale.x, c.scale.y);
            s->setRotation(c.rotation);
            s->setFlippedX(c.flipX);
            s->setFlippedY(c.flipY);
            seen[trimmed] = shot();
            // Hidden after its picture is taken, so that the other version and the later cases are
            // drawn over the bare ground.
            s->setVisible(false);
        }
        // Rounding may differ by a unit, or by a pixel where a turned picture's texels are picked
        // (nearest texel in the software renderer); a picture moved or cut differs by much more.
        const auto close = [](uint32_t p, uint32_t q) {
            // Compares blue, green and red, a byte at a time, and leaves the alpha byte out.
            for (int k = 0; k < 24; k += 8)
                if (std::abs(int((p >> k) & 255) - int((q >> k) & 255)) > 2) return false;
            return true;
        };
        const Picture &whole = seen[0], &kept = seen[1];
        int off = 0;
        // Leaves out the outermost pixels, so the look at neighbours below stays inside the
        // picture.
        for (int y = 1; y + 1 < whole.h; ++y)
            for (int x = 1; x + 1 < whole.w; ++x) {
                bool near = close(whole.at(x, y), kept.at(x, y));
                // For a turned case a match with a neighbouring pixel will do. Unturned cases skip
                // this loop and have to match in place.
                for (int dy = -1; dy <= 1 && !near && c.rotation != 0; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = close(whole.at(x, y), kept.at(x + dx, y + dy));
                off += !near;
            }
        // Out of more than 780000 pixels compared, up to 40 may still lack a match.
        EXPECT_LE(off, 40) << c.what;
    }

    // A picture with nothing to show draws nothing and keeps its box.
    eng::Sprite* clear = sprite(scene_, "clear.png", {0, 0});
    clear->setScale(3);
    EXPECT_EQ(clear->getContentSize(), eng::Size(200, 120));
    // The ground's colour in all pixels shows that clear.png drew nothing, even at three times its
    // size.
    EXPECT_EQ(shot().count(0xff204060u, 0, 0, 1024, 768), 1024 * 768);
}

// Every kind of node in one picture, written beside the tests for a look.
TEST_F(RendererTest, GalleryOfEveryNodeType) {
    start(measured());
    withFont();
    // The channels stay within a byte over the whole frame: red reaches 40 + 767 / 6 = 167 and
    // green 60 + 1023 / 8 = 187, so neither spills into the channel above it.
    writeImage(file("backdrop.png"), 1024, 768, [](int x, int y) {
        return 0xff000000u | uint32_t(40 + y / 6) << 16 | uint32_t(60 + x / 8) << 8 | 140u;
    });
    arrowRight(file("arrow.png"));
    writeImage(file("bar.png"), 300, 30,
               [](int x, int) { return 0xff000000u | uint32_t(255 - x * 200 / 300) << 16 | 0xc000u; });
    writeImage(file("button.png"), 160, 60, [](int x, int y) {
        return (x < 4 || y < 4 || x >= 156 || y >= 56) ? 0xff202060u : 0xfff0c040u;
    });
    writeImage(file("dot.png"), 16, 16, [](int x, int y) {
        const int dx = x - 8, dy = y - 8;
        // A round dot, opaque in the middle. At 8 pixels out, 255 - 64 * 4 is -1, which max()
        // holds at 0; cast as it is, it would come out opaque.
        const int a = std::max(0, 255 - (dx * dx + dy * dy) * 4);
        return uint32_t(a) << 24 | 0xffffffu;
    });
    writeImage(file("checks.png"), 320, 240,
               [](int x, int y) { return ((x / 40 + y / 40) % 2) ? 0xff3080ffu : kWhite; });

    sprite(scene_, "backdrop.png", {512, 384}, {0.5f, 0.5f});
    auto* title = scene_->add(eng::Label::createWithTTF("Every node type", "arial.ttf", 44));
    title->setPosition(512, 720);
    for (int i = 0; i < 4; ++i) {
        auto* a = sprite(scene_, "arrow.png", {90.0f + 90 * i, 600}, {0.5f, 0.5f});
        a->setRotation(90.0f * i);
    }
    auto* flipped = sprite(scene_, "arrow.png", {450, 600}, {0.5f, 0.5f});
    flipped->setFlippedX(true);
    auto* squeezed = sprite(scene_, "arrow.png", {540, 600}, {0.5f, 0.5f});
    squeezed->setScale(1.5f, 0.5f);
    auto* bar = scene_->add(eng::ProgressBar::create("bar.png"));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(60);
    bar->setPosition(240, 480);
    auto* button = scene_->add(eng::Button::create("button.png"));
    button->setPosition(800, 600);
    auto* caption = button->add(eng::Label::createWithTTF("PLAY", "arial.ttf", 30));
    // Children are placed from the button's bottom-left corner, so 80, 30 is the middle of the 160
    // x 60 picture.
    caption->setPosition(80, 30);
    caption->setTextColor({30, 30, 90});
    auto* half = sprite(scene_, "button.png", {800, 480}, {0.5f, 0.5f});
    half->setOpacity(120);
    auto* grid = scene_->add(eng::GridNode::create());
    sprite(grid, "checks.png", {600, 60});
    grid->runAction(eng::waves3D(4.0, 15, 10, 2, 40));
    t_->addFile("fx.plist", particlePlist(770, 1));
    std::filesystem::copy_file(std::string(TIDYHOME_TEST_DATA) + "/sparkle.plist", file("sparkle.plist"));
    auto* fx = scene_->add(eng::ParticleEffect::create("sparkle.plist"));
    fx->setPosition(200, 250);
    fx->setDuration(-1);
    // Gives the wave and the particles time to move before the picture is taken.
    t_->stepFrames(25);

    const Picture p = shot();
    const std::string out = std::string(TIDYHOME_TEST_OUT) + "/gallery.png";
    ASSERT_TRUE(savePicture(p, out));
    std::printf("gallery: %s\n", out.c_str());
    // Row 168 is canvas y 600. The first arrow has its centre at x 90 and the second at x 180, so
    // each check looks 16 pixels from a centre into the red half.
    EXPECT_EQ(p.at(90 + 16, 168), kRed);   // unturned arrow points right
    EXPECT_EQ(p.at(180, 168 + 16), kRed);  // a quarter turn points down
}

}  // namespace rendertest
