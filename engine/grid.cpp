// The grid node's vertex offsets and the wave that moves them.
#include "engine/grid.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace eng {

std::unique_ptr<GridNode> GridNode::create() {
    return std::make_unique<GridNode>();
}

GridNode::GridNode() {
    // Placed like a layer: the grid covers the canvas from the node's bottom-left corner.
    setIgnoreAnchorForPosition(true);
    setContentSize({1024, 768});
}

void GridNode::setGrid(int w, int h) {
    if (w <= 0 || h <= 0) w = h = 0;
    w_ = w;
    h_ = h;
    z_.assign(w > 0 ? size_t(w + 1) * size_t(h + 1) : 0, 0.0f);
}

namespace {

class Waves3D : public IntervalAction {
public:
    Waves3D(double d, int w, int h, int waves, float amplitude)
        : IntervalAction(d), w_(w), h_(h), waves_(waves), amplitude_(amplitude) {}

    void start(Node* target) override {
        grid_ = dynamic_cast<GridNode*>(target);
        if (!grid_) throw std::logic_error("waves3D runs on a GridNode");
        IntervalAction::start(target);
        // A repeat restarts on the grid it already set up; keeping the offsets avoids one flat frame.
        if (grid_->gridWidth() != w_ || grid_->gridHeight() != h_) grid_->setGrid(w_, h_);
    }

    void update(double t) override {
        if (!grid_->gridActive()) return;
        const Size size = grid_->getContentSize();
        const double phase = 2.0 * std::numbers::pi * waves_ * t;
        std::vector<float>& z = grid_->vertexZ();
        const int w = grid_->gridWidth(), h = grid_->gridHeight();
        for (int j = 0; j <= h; ++j) {
            const double y = double(j) * size.height / h;
            for (int i = 0; i <= w; ++i) {
                const double x = double(i) * size.width / w;
                z[size_t(j) * size_t(w + 1) + size_t(i)] =
                    float(amplitude_ * std::sin(phase + 0.01 * (x + y)));
            }
        }
    }

    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Waves3D>(duration_, w_, h_, waves_, amplitude_);
    }

private:
    int w_, h_, waves_;
    float amplitude_;
    GridNode* grid_ = nullptr;
};

}  // namespace

IntervalPtr waves3D(double duration, int gridW, int gridH, int waves, float amplitude) {
    return std::make_unique<Waves3D>(duration, gridW, gridH, waves, amplitude);
}

}  // namespace eng
