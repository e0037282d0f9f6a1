// Bar-type progress bars: which part of the image the percentage uncovers.
#include "engine/progress_bar.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

std::unique_ptr<ProgressBar> ProgressBar::create(const std::string& image) {
    return std::make_unique<ProgressBar>(image);
}

ProgressBar::ProgressBar(const std::string& image) : image_(image) {
    if (!image.empty()) {
        if (!hasEngine()) throw AssetError("no engine to load " + image);
        contentSize_ = engine().assets().imageSize(image);
    }
}

void ProgressBar::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressBar::visibleFraction() const {
    const float a = percentage_ / 100.0f;
    // Per axis: an extent centred on the midpoint, pushed back inside the image.
    auto axis = [a](float mid, float rate, float& start, float& extent) {
        const float m = std::clamp(mid, 0.0f, 1.0f);
        const float r = std::clamp(rate, 0.0f, 1.0f);
        extent = std::clamp((1 - r) + r * a, 0.0f, 1.0f);
        start = std::clamp(m - extent / 2, 0.0f, 1.0f - extent);
    };
    Rect f;
    axis(midpoint_.x, rate_.x, f.origin.x, f.size.width);
    axis(midpoint_.y, rate_.y, f.origin.y, f.size.height);
    return f;
}

}  // namespace eng
