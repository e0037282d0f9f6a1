// A node that draws its children through a grid of tiles, and the three-dimensional wave that
// moves the grid's vertices along the viewing axis.
#pragma once

#include <memory>
#include <vector>

#include "engine/actions.h"
#include "engine/node.h"

namespace eng {

class GridNode : public Node {
public:
    static std::unique_ptr<GridNode> create();
    GridNode();

    // Grid of w x h tiles over the canvas; vertex z offsets, (w + 1) * (h + 1), row-major from
    // the bottom-left. All zero when no effect has run.
    void setGrid(int w, int h);
    int gridWidth() const { return w_; }
    int gridHeight() const { return h_; }
    std::vector<float>& vertexZ() { return z_; }
    const std::vector<float>& vertexZ() const { return z_; }
    bool gridActive() const { return w_ > 0; }

private:
    int w_ = 0, h_ = 0;
    std::vector<float> z_;
};

// z = amplitude * sin(2 * pi * waves * p + 0.01 * (x + y)), p the progress over the duration;
// runs on a GridNode (and sets up its grid).
IntervalPtr waves3D(double duration, int gridW, int gridH, int waves, float amplitude);

}  // namespace eng
