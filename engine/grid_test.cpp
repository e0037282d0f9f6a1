// The grid node and the three-dimensional wave over its vertices.
#include "engine/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/test_support.h"

namespace eng {
namespace {

// The expected height of vertex (i, j). A grid of w by h cells is stretched over the 1024 x 768
// canvas, so on a 15 x 10 grid vertex (15, 10) lies at (1024, 768). The position only shifts the
// phase. With a whole number of waves, p = 1 gives the same heights as p = 0, not a flat grid.
double wave(double p, int waves, double amplitude, int i, int j, int w, int h) {
    const double x = i * 1024.0 / w, y = j * 768.0 / h;
    return amplitude * std::sin(2 * std::numbers::pi * waves * p + 0.01 * (x + y));
}

// Heights lie row by row, and a row has one vertex more than it has cells: on a 15-cell-wide grid,
// vertex (1, 9) is at index 9 * 16 + 1 = 145.
float zAt(const GridNode& g, int i, int j) {
    return g.vertexZ()[size_t(j) * size_t(g.gridWidth() + 1) + size_t(i)];
}

TEST(GridTest, GridNodeCoversTheCanvasLikeALayer) {
    test::TestEngine t;
    Scene* scene = t.runEmptyScene();
    GridNode* g = scene->add(GridNode::create());
    EXPECT_EQ(g->getContentSize(), Size(1024, 768));
    EXPECT_TRUE(g->ignoresAnchorForPosition());
    EXPECT_FALSE(g->gridActive());
    EXPECT_TRUE(g->vertexZ().empty());
    g->setGrid(15, 10);
    EXPECT_TRUE(g->gridActive());
    EXPECT_EQ(g->vertexZ(), std::vector<float>(16 * 11, 0.0f));
}

TEST(GridTest, WaveFollowsProgressAndVertexPosition) {
    test::TestEngine t;
    Scene* scene = t.runEmptyScene();
    GridNode* g = scene->add(GridNode::create());
    g->runAction(waves3D(2.0, 15, 10, 3, 20));
    // The grid is set up when the wave starts; its first step is in the next frame.
    ASSERT_EQ(g->gridWidth(), 15);
    ASSERT_EQ(g->gridHeight(), 10);
    EXPECT_EQ(g->vertexZ(), std::vector<float>(16 * 11, 0.0f));
    const std::pair<int, int> vertices[] = {{0, 0}, {15, 10}, {7, 3}, {1, 9}, {15, 0}};
    int done = 0;
    for (int frame : {1, 30, 77, 119, 120}) {
        // The listed frames count from the start, while stepFrames takes a number of further
        // frames, hence the difference.
        t.stepFrames(frame - done);
        done = frame;
        // Two seconds at 60 frames a second make 120 frames, so the last case checks p = 1
        // exactly.
        const double p = frame / 120.0;
        for (auto [i, j] : vertices)
            EXPECT_NEAR(zAt(*g, i, j), wave(p, 3, 20, i, j, 15, 10), 1e-3)
                << "frame " << frame << " vertex " << i << "," << j;
    }
    EXPECT_EQ(g->numberOfRunningActions(), 0u);
}

TEST(GridTest, WaveRepeatedForeverKeepsRunning) {
    test::TestEngine t;
    Scene* scene = t.runEmptyScene();
    GridNode* g = scene->add(GridNode::create());
    g->runAction(repeatForever(waves3D(0.5, 4, 3, 2, 10)));
    int done = 0;
    // Inside the first run, just after a restart and a hundred runs on.
    for (int frame : {25, 301, 3010, 3017}) {
        t.stepFrames(frame - done);
        done = frame;
        // One run lasts 30 frames: frame 301 is 1 frame into the eleventh run, so p = 1/30.
        const double p = std::fmod(frame / 60.0, 0.5) / 0.5;
        for (auto [i, j] : {std::pair{0, 0}, std::pair{4, 3}, std::pair{2, 1}})
            EXPECT_NEAR(zAt(*g, i, j), wave(p, 2, 10, i, j, 4, 3), 1e-3) << "frame " << frame;
        EXPECT_EQ(g->numberOfRunningActions(), 1u);
        EXPECT_EQ(g->vertexZ().size(), 5u * 4u);
    }
}

}  // namespace
}  // namespace eng
