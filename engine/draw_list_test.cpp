// The draw list: where each picture's corners land in the frame, how pictures batch, what is left
// out, and the grid's offscreen picture and perspective mesh.
#include "engine/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/grid.h"
#include "engine/label.h"
#include "engine/particle.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "engine/test_support.h"

namespace eng {
namespace {

// One engine with an empty running scene, plus a builder and a list that are reused by each build
// of the same rig, so repeated builds also run on warm buffers. The list points into the scene; as
// members are destroyed in reverse order, it goes before the engine.
struct Rig {
    explicit Rig(Size frame = {1024, 768}) : t(options(frame)) { scene = t.runEmptyScene(); }
    // Static because the constructor calls it to initialise t, before any other member exists.
    // Only the frame size varies, and it need not equal the canvas: a 2048 x 1536 frame shows the
    // 1024 x 768 canvas doubled.
    static test::TestEngineOptions options(Size frame) {
        test::TestEngineOptions o;
        o.frameSize = frame;
        o.images = {{"a.png", {100, 50}}, {"b.png", {100, 50}}, {"dot.png", {8, 8}}, {"bar.png", {200, 20}}};
        return o;
    }
    // With the default anchor, `at` is the picture's bottom-left corner on the y-up canvas: a.png
    // at (100, 100) covers x 100..200 and y 100..150.
    Sprite* sprite(Node* parent, const std::string& image, Vec2 at, Vec2 anchor = {0, 0}) {
        auto* s = parent->add(Sprite::create(image));
        s->setAnchorPoint(anchor);
        s->setPosition(at);
        return s;
    }
    // Returns the rig's own list, not a copy. The next call rewrites it, so a reference from an
    // earlier build then shows the new frame; copy the list to compare two builds.
    const DrawList& build() {
        builder.build(*scene, *t->view(), list);
        return list;
    }
    test::TestEngine t;
    Scene* scene = nullptr;
    DrawListBuilder builder;
    DrawList list;
};

// The frame-pixel box around a batch's vertices [first, first + count).
struct Box {
    float x0, y0, x1, y1;
};
// Starts inside out, so the first vertex sets all four sides; a count of 0 leaves it that way. The
// result is in the pixels of whatever the batch draws into, which for an offscreen picture is not
// the frame.
Box boxOf(const DrawList& l, size_t first, size_t count) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = first; i < first + count; ++i) {
        b.x0 = std::min(b.x0, l.vertices[i].x);
        b.y0 = std::min(b.y0, l.vertices[i].y);
        b.x1 = std::max(b.x1, l.vertices[i].x);
        b.y1 = std::max(b.y1, l.vertices[i].y);
    }
    return b;
}

// Scale, anchor, frame stretch and the y flip are checked together on one sprite. Scaling by 2
// widens the 100-point picture to 200, so around x 512 it spans 412..612, which the doubled frame
// turns into 824..1224.
TEST(DrawListTest, CornersLandOnTheStretchedFrameWithTheirTextureCorners) {
    Rig r({2048, 1536});
    auto* s = r.sprite(r.scene, "a.png", {512, 384}, {0.5f, 0.5f});
    s->setScale(2, 1);
    s->setColor({10, 20, 30});
    s->setOpacity(200);
    const DrawList& l = r.build();
    ASSERT_EQ(l.vertices.size(), 4u);
    // Canvas x 412..612 and y 359..409, doubled; frame rows count from the top.
    const Box b = boxOf(l, 0, 4);
    EXPECT_FLOAT_EQ(b.x0, 824);
    EXPECT_FLOAT_EQ(b.x1, 1224);
    EXPECT_FLOAT_EQ(b.y0, 1536 - 818);
    EXPECT_FLOAT_EQ(b.y1, 1536 - 718);
    // Comparing floats exactly works here because the box sides are copies of these same vertex
    // values.
    for (const DrawVertex& v : l.vertices) {
        // The picture's top-left (u 0, v 0) sits at the box's top-left.
        EXPECT_EQ(v.u, v.x == b.x0 ? 0.0f : 1.0f);
        EXPECT_EQ(v.v, v.y == b.y0 ? 0.0f : 1.0f);
        EXPECT_EQ(v.r, 10);
        EXPECT_EQ(v.g, 20);
        EXPECT_EQ(v.b, 30);
        EXPECT_EQ(v.a, 200);
    }
}

// Position and size are those of the unflipped picture; only u and v trade ends. The left side
// therefore reads u 1 and the top row v 1.
TEST(DrawListTest, FlipsSwapTextureCoordinatesNotTheBox) {
    Rig r;
    auto* s = r.sprite(r.scene, "a.png", {100, 100});
    s->setFlippedX(true);
    s->setFlippedY(true);
    const DrawList& l = r.build();
    const Box b = boxOf(l, 0, 4);
    EXPECT_FLOAT_EQ(b.x0, 100);
    EXPECT_FLOAT_EQ(b.x1, 200);
    for (const DrawVertex& v : l.vertices) {
        EXPECT_EQ(v.u, v.x == b.x0 ? 1.0f : 0.0f);
        EXPECT_EQ(v.v, v.y == b.y0 ? 1.0f : 0.0f);
    }
}

// Drawing order limits the batching: the last two a.png sprites cannot join the first two, since
// b.png lies between them and has to be painted in its place. Five quads thus give runs of 2, 1
// and 2.
TEST(DrawListTest, RunsOfOneTextureAndBlendAreOneBatch) {
    Rig r;
    r.sprite(r.scene, "a.png", {0, 0});
    r.sprite(r.scene, "a.png", {10, 0});
    r.sprite(r.scene, "b.png", {20, 0});
    r.sprite(r.scene, "a.png", {30, 0});
    r.sprite(r.scene, "a.png", {40, 0});
    const DrawList& l = r.build();
    ASSERT_EQ(l.batches.size(), 3u);
    EXPECT_EQ(l.batches[0].texture.name, "a.png");
    // A quad is 4 vertices and 6 indices, so two quads make 12 indices. Three quads come before
    // the last batch, which puts its first vertex at 12.
    EXPECT_EQ(l.batches[0].indexCount, 12u);
    EXPECT_EQ(l.batches[1].texture.name, "b.png");
    EXPECT_EQ(l.batches[2].indexCount, 12u);
    EXPECT_EQ(l.quads, 5u);
    // Indices count from their batch's first vertex.
    EXPECT_EQ(l.batches[2].firstVertex, 12u);
    // Two quads use 0 to 7 within their batch; numbering over the whole list would end at 19.
    EXPECT_EQ(*std::max_element(l.indices.begin() + l.batches[2].firstIndex, l.indices.end()), 7u);
}

TEST(DrawListTest, HiddenTransparentAndOffCanvasPicturesAreLeftOut) {
    struct Case {
        const char* name;
        Vec2 at;
        float scale;
        float rotation;
        bool drawn;
    };
    // Sharing only an edge with the canvas counts as outside: at x -100 the 100-point picture ends
    // exactly at 0 and is dropped, at -99 it is kept. Rotation is clockwise, so a quarter turn
    // leaves the 50-point height reaching right from the anchor: from -30 to 20, which is drawn,
    // or from -60 to -10, which is not.
    const Case cases[] = {
        {"inside", {100, 100}, 1, 0, true},
        {"left of the canvas", {-300, 100}, 1, 0, false},
        {"touching the left edge from outside", {-100, 100}, 1, 0, false},
        {"one point inside on the left", {-99, 100}, 1, 0, true},
        {"above the canvas", {100, 768}, 1, 0, false},
        {"below the canvas", {100, -50}, 1, 0, false},
        {"right of the canvas", {1024, 100}, 1, 0, false},
        {"turned so that it reaches in", {-30, 100}, 1, 90, true},
        {"turned so that it stays out", {-60, 100}, 1, 90, false},
        {"scaled to nothing", {100, 100}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        auto* s = r.sprite(r.scene, "a.png", c.at);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        const DrawList& l = r.build();
        // A picture is counted either as placed or as culled, and one scaled to nothing counts as
        // culled.
        EXPECT_EQ(l.quads, c.drawn ? 1u : 0u);
        EXPECT_EQ(l.culled, c.drawn ? 0u : 1u);
        EXPECT_EQ(l.batches.size(), c.drawn ? 1u : 0u);
    }

    // Pictures skipped for being hidden or fully transparent are not part of the culled count,
    // which stays 0 here.
    Rig r;
    auto* transparent = r.sprite(r.scene, "a.png", {0, 0});
    transparent->setOpacity(0);
    r.sprite(transparent, "b.png", {0, 0});  // opacity does not pass down
    auto* hidden = r.sprite(r.scene, "a.png", {0, 0});
    hidden->setVisible(false);
    r.sprite(hidden, "b.png", {0, 0});  // visibility does
    const DrawList& l = r.build();
    ASSERT_EQ(l.batches.size(), 1u);
    EXPECT_EQ(l.batches[0].texture.name, "b.png");
    EXPECT_EQ(l.quads, 1u);
    EXPECT_EQ(l.culled, 0u);
}

TEST(DrawListTest, ProgressBarShowsTheSelectedPartOfItsImage) {
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        Box box;  // frame pixels of a 200 x 20 bar at (100, 100), anchor (0, 0)
        float u0, u1, v0, v1;
    };
    // The midpoint is the side the bar grows from, and the rate picks the axis that shrinks. 30
    // percent of 200 from the left is x 100..160 with u 0..0.3; 25 percent from the right is x
    // 250..300 with u 0.75..1. A midpoint of -1 acts like 0, so the half-full vertical bar keeps
    // its bottom 10 points: canvas y 100..110, frame rows 658..668, v 0.5..1.
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 30, {100, 648, 160, 668}, 0, 0.3f, 0, 1},
        {{1, 0.5f}, {1, 0}, 25, {250, 648, 300, 668}, 0.75f, 1, 0, 1},
        {{-1, -1}, {0, 1}, 50, {100, 658, 300, 668}, 0, 1, 0.5f, 1},
    };
    for (const Case& c : cases) {
        Rig r;
        auto* bar = r.scene->add(ProgressBar::create("bar.png"));
        bar->setAnchorPoint({0, 0});
        bar->setPosition(100, 100);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const DrawList& l = r.build();
        ASSERT_EQ(l.vertices.size(), 4u);
        const Box b = boxOf(l, 0, 4);
        EXPECT_NEAR(b.x0, c.box.x0, 1e-3);
        EXPECT_NEAR(b.x1, c.box.x1, 1e-3);
        EXPECT_NEAR(b.y0, c.box.y0, 1e-3);
        EXPECT_NEAR(b.y1, c.box.y1, 1e-3);
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (const DrawVertex& v : l.vertices) {
            u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
        }
        EXPECT_NEAR(u0, c.u0, 1e-6);
        EXPECT_NEAR(u1, c.u1, 1e-6);
        EXPECT_NEAR(v0, c.v0, 1e-6);
        EXPECT_NEAR(v1, c.v1, 1e-6);
    }
    Rig r;
    auto* empty = r.scene->add(ProgressBar::create("bar.png"));
    empty->setBarChangeRate({1, 0});
    empty->setPercentage(0);
    EXPECT_TRUE(r.build().batches.empty()) << "an empty bar draws nothing";
}

// Two labels never share a batch, even with the same font and size, because a text texture is
// identified by its node.
TEST(DrawListTest, LabelIsOneQuadNamingItselfForItsText) {
    Rig r;
    auto* a = r.scene->add(Label::createWithTTF("12 %", "arial.ttf", 20));
    a->setPosition(200, 200);
    auto* b = r.scene->add(Label::createWithTTF("34 %", "arial.ttf", 20));
    b->setPosition(400, 200);
    r.scene->add(Label::createWithTTF("", "arial.ttf", 20));
    const DrawList& l = r.build();
    // Each label's text is its own texture; an empty one draws nothing.
    ASSERT_EQ(l.batches.size(), 2u);
    EXPECT_EQ(l.batches[0].texture.kind, TextureKind::Text);
    EXPECT_EQ(l.batches[0].texture.node, a);
    EXPECT_EQ(l.batches[1].texture.node, b);
    // The first four vertices belong to label a. Its content size can be compared with pixels
    // directly because this rig's frame has the canvas's size.
    const Box box = boxOf(l, 0, 4);
    EXPECT_NEAR(box.x1 - box.x0, a->getContentSize().width, 1e-3);
    EXPECT_NEAR(box.y1 - box.y0, a->getContentSize().height, 1e-3);
}

// Start and finish values are equal and the speed is 0, so a particle looks the same at whatever
// age a test samples it. Ten particles at most, each living ten seconds, gives one new particle a
// second.
std::string plist(int src, int dst, const std::string& texture = "dot.png") {
    std::ostringstream s;
    s << "<plist version=\"1.0\"><dict>"
      << "<key>maxParticles</key><real>10</real><key>duration</key><real>-1</real>"
      << "<key>particleLifespan</key><real>10</real><key>speed</key><real>0</real>"
      << "<key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>16</real>"
      << "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
      << "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
      << "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.5</real>"
      << "<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>"
      << "<key>rotationStart</key><real>45</real><key>rotationEnd</key><real>45</real>"
      << "<key>blendFuncSource</key><real>" << src << "</real>"
      << "<key>blendFuncDestination</key><real>" << dst << "</real>"
      << "<key>textureFileName</key><string>" << texture << "</string></dict></plist>";
    return s.str();
}

TEST(DrawListTest, ParticlesAreTurnedColouredQuadsWithTheirFilesBlend) {
    Rig r;
    r.t.addFile("glow.plist", plist(770, 1));
    r.t->makeCurrent();
    auto* fx = r.scene->add(ParticleEffect::create("glow.plist"));
    fx->setPosition(300, 300);
    r.t.stepSeconds(2.5);  // one particle a second
    const size_t n = fx->particles().size();
    ASSERT_GT(n, 0u);
    // Uses the same image as the particles, so the blend function is the only thing that can
    // separate the two batches.
    r.sprite(r.scene, "dot.png", {0, 0});
    const DrawList& l = r.build();
    ASSERT_EQ(l.batches.size(), 2u) << "the sprite after the particles is a batch of its own";
    const DrawBatch& b = l.batches[0];
    EXPECT_EQ(b.texture.kind, TextureKind::Image);
    EXPECT_EQ(b.texture.name, "dot.png");
    EXPECT_EQ(b.blend, (BlendFunc{770, 1}));
    EXPECT_EQ(b.vertexCount, 4 * n);
    EXPECT_EQ(l.batches[1].blend, BlendFunc{});
    // A 16-point square turned by 45 degrees about its centre: a diamond 16 * sqrt 2 across.
    const Particle& p = fx->particles()[0];
    // A particle's place is the sum of start and pos in the effect's own space; it is converted to
    // the canvas first, and y is then flipped for the frame.
    const Vec2 c = fx->convertToWorldSpace(p.start + p.pos);
    const Box box = boxOf(l, 0, 4);
    EXPECT_NEAR(box.x1 - box.x0, 16 * std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR((box.x0 + box.x1) / 2, c.x, 1e-3);
    EXPECT_NEAR((box.y0 + box.y1) / 2, 768 - c.y, 1e-3);
    EXPECT_EQ(l.vertices[0].r, 255);
    // Green 0.5 becomes 127.5 of 255 and is rounded up.
    EXPECT_EQ(l.vertices[0].g, 128);
    EXPECT_EQ(l.vertices[0].b, 0);
}

// Depth scales a point's distance from the canvas centre by eye distance / (eye distance - z), so
// z 0 changes nothing and the centre stays put at any depth tried.
TEST(DrawListTest, ProjectionKeepsTheCanvasAtDepthZeroAndEnlargesTowardsTheEye) {
    const Size canvas{1024, 768};
    for (Vec2 p : {Vec2{0, 0}, Vec2{1024, 768}, Vec2{100, 700}}) {
        const Vec2 q = DrawListBuilder::project(p, 0, canvas);
        EXPECT_NEAR(q.x, p.x, 1e-3);
        EXPECT_NEAR(q.y, p.y, 1e-3);
    }
    const Vec2 centre = DrawListBuilder::project({512, 384}, 100, canvas);
    EXPECT_NEAR(centre.x, 512, 1e-3);
    EXPECT_NEAR(centre.y, 384, 1e-3);
    // The eye stands 768 / (2 tan 30) = 665.1 points away: a corner 100 points nearer moves out
    // by 665.1 / 565.1.
    const Vec2 corner = DrawListBuilder::project({0, 0}, 100, canvas);
    // About 1.177, which carries the corner (0, 0) out to roughly (-90.6, -68). At z -100 the
    // factor is about 0.869 and the same corner moves in to x 67.
    const float k = 665.108f / 565.108f;
    EXPECT_NEAR(corner.x, 512 - 512 * k, 0.05);
    EXPECT_NEAR(corner.y, 384 - 384 * k, 0.05);
    EXPECT_GT(DrawListBuilder::project({0, 0}, -100, canvas).x, 0) << "farther away looks smaller";
}

// Follows one grid through its states: no effect, flat, waving, then waving with nothing visible
// inside. An offscreen picture is expected only in the third.
TEST(DrawListTest, GridDrawsItsChildrenOffscreenOnlyWhileWavingThenAsAMesh) {
    Rig r;
    r.sprite(r.scene, "b.png", {0, 0});
    auto* grid = r.scene->add(GridNode::create());
    Sprite* child = r.sprite(grid, "a.png", {100, 100});
    r.sprite(r.scene, "b.png", {500, 0});

    // Before an effect runs, and while its grid lies flat, the child is drawn straight onto the frame.
    for (bool flat : {false, true}) {
        if (flat) grid->setGrid(15, 10);
        const DrawList& l = r.build();
        EXPECT_TRUE(l.targets.empty()) << flat;
        EXPECT_EQ(l.batches.size(), 3u) << flat;
    }

    grid->runAction(waves3D(2.0, 15, 10, 2, 40));
    r.t.stepFrames(1);
    const DrawList& l = r.build();
    // Only the tiles the child touches: columns 1-2 and row 1 of 1024/15 x 76.8 tiles, in whole pixels.
    ASSERT_EQ(l.targets.size(), 1u);
    const DrawTarget& area = l.targets[0];
    // Columns 1-2 span x 68.27..204.8 and row 1 spans frame rows 614.4..691.2. Rounding outwards
    // to whole pixels gives 68..205 and 614..692, hence 137 x 78.
    EXPECT_EQ(std::tie(area.x, area.y, area.width, area.height), std::tuple(68, 614, 137, 78));
    ASSERT_EQ(l.batches.size(), 4u);
    // The child into the offscreen picture first, in its pixels; then the frame in drawing order.
    EXPECT_EQ(l.batches[0].target, 0);
    EXPECT_EQ(l.batches[0].texture.name, "a.png");
    const Box inside = boxOf(l, l.batches[0].firstVertex, l.batches[0].vertexCount);
    // On the frame the child covers x 100..200 and rows 618..668; taking off the area's corner
    // (68, 614) leaves these numbers.
    EXPECT_EQ(std::tie(inside.x0, inside.y0, inside.x1, inside.y1), std::tuple(32.f, 4.f, 132.f, 54.f));
    EXPECT_EQ(l.batches[1].target, -1);
    EXPECT_EQ(l.batches[1].texture.name, "b.png");
    const DrawBatch& mesh = l.batches[2];
    EXPECT_EQ(mesh.target, -1);
    EXPECT_EQ(mesh.texture.kind, TextureKind::Target);
    EXPECT_EQ(mesh.texture.target, 0);
    EXPECT_EQ(mesh.blend, BlendFunc::premultiplied());
    // The mesh carries the vertices of the whole 15 x 10 grid, but has triangles only for the two
    // tiles the child touches.
    EXPECT_EQ(mesh.vertexCount, 16u * 11u);
    EXPECT_EQ(mesh.indexCount, 2u * 6u);
    EXPECT_EQ(l.batches[3].texture.name, "b.png");

    // Each mesh vertex samples the picture where it would stand flat and is seen moved by its z.
    const std::vector<float>& z = grid->vertexZ();
    size_t moved = 0;
    for (int j = 0; j <= 10; ++j) {
        for (int i = 0; i <= 15; ++i) {
            // Vertices run row by row from the canvas bottom, 16 to a row, in the same order as
            // vertexZ. Those outside the area get texture coordinates beyond 0..1, such as u -0.5
            // at i 0, but no triangle uses them.
            const DrawVertex& v = l.vertices[mesh.firstVertex + uint32_t(j * 16 + i)];
            const Vec2 flat{i * 1024.0f / 15, j * 768.0f / 10};
            EXPECT_NEAR(v.u, (flat.x - 68) / 137, 1e-5);
            EXPECT_NEAR(v.v, (768 - flat.y - 614) / 78, 1e-5);
            const Vec2 seen = DrawListBuilder::project(flat, z[size_t(j * 16 + i)], {1024, 768});
            EXPECT_NEAR(v.x, seen.x, 1e-3);
            EXPECT_NEAR(v.y, 768 - seen.y, 1e-3);
            // Counts visible sideways movement, since a mesh left flat with every z at 0 would
            // pass all the checks above.
            moved += std::abs(v.x - flat.x) > 0.5f;
        }
    }
    EXPECT_GT(moved, 0u);

    // With nothing to show it draws nothing, and needs no offscreen picture.
    child->setVisible(false);
    // This build overwrites the list that l refers to, so area and mesh must not be used from here
    // on. The two b.png sprites stay in two batches even though the grid between them draws
    // nothing.
    const DrawList& empty = r.build();
    EXPECT_TRUE(empty.targets.empty());
    EXPECT_EQ(empty.batches.size(), 2u);
    child->setVisible(true);
    child->setOpacity(0);
    EXPECT_TRUE(r.build().targets.empty());
}

// Expected order: a.png into the inner picture, the inner mesh into the outer picture, b.png after
// it there, and last the outer mesh onto the frame. Any other order would sample a picture before
// it is complete.
TEST(DrawListTest, NestedGridsAreDrawnInsideOut) {
    Rig r;
    auto* outer = r.scene->add(GridNode::create());
    auto* inner = outer->add(GridNode::create());
    r.sprite(inner, "a.png", {100, 100});
    r.sprite(outer, "b.png", {300, 100});
    for (GridNode* g : {outer, inner}) {
        g->setGrid(4, 3);
        // Has to follow setGrid, which sets up the vertices being filled. A z other than 0 is what
        // stops the grid from counting as flat.
        std::fill(g->vertexZ().begin(), g->vertexZ().end(), 5.0f);
    }
    const DrawList& l = r.build();
    ASSERT_EQ(l.targets.size(), 2u);
    ASSERT_EQ(l.batches.size(), 4u);
    // Taken from the batch rather than assumed to be 0, so the test holds whichever index each
    // grid gets.
    const int innerTarget = l.batches[0].target;
    EXPECT_EQ(l.batches[0].texture.name, "a.png");
    // The inner mesh lands in the outer picture, which the frame then shows.
    EXPECT_EQ(l.batches[1].texture.kind, TextureKind::Target);
    EXPECT_EQ(l.batches[1].texture.target, innerTarget);
    EXPECT_EQ(l.batches[2].texture.name, "b.png");
    EXPECT_EQ(l.batches[1].target, l.batches[2].target);
    EXPECT_EQ(l.batches[3].target, -1);
    EXPECT_EQ(l.batches[3].texture.target, l.batches[1].target);
    // Each picture spans the 256-point tiles its content touches: the inner one tile, the outer two.
    const DrawTarget& in = l.targets[size_t(innerTarget)];
    // b.png at x 300..400 reaches into the second 256-point column, which makes the outer picture
    // 512 wide. Both grids use only the bottom row, canvas y 0..256, which is frame rows 512..768.
    const DrawTarget& out = l.targets[size_t(l.batches[1].target)];
    EXPECT_EQ(std::tie(in.x, in.y, in.width, in.height), std::tuple(0, 512, 256, 256));
    EXPECT_EQ(std::tie(out.x, out.y, out.width, out.height), std::tuple(0, 512, 512, 256));
}

TEST(DrawListTest, SteadySceneRebuildsToTheSameList) {
    Rig r;
    // Alternating images keep neighbours from merging, so the 20 sprites make 20 batches, and a
    // different angle for each gives every quad its own corners.
    for (int i = 0; i < 20; ++i)
        r.sprite(r.scene, i % 2 ? "a.png" : "b.png", {float(i * 30), 100})->setRotation(float(i));
    // A copy on purpose: with a reference, the second build would overwrite it and the list would
    // be compared with itself.
    const DrawList first = r.build();
    const DrawList& again = r.build();
    ASSERT_EQ(again.vertices.size(), first.vertices.size());
    for (size_t i = 0; i < first.vertices.size(); ++i) {
        EXPECT_EQ(again.vertices[i].x, first.vertices[i].x);
        EXPECT_EQ(again.vertices[i].y, first.vertices[i].y);
    }
    EXPECT_EQ(again.batches.size(), 20u);
}

}  // namespace
}  // namespace eng
