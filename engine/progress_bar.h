// A bar-type progress bar: shows the part of its image that the percentage, midpoint and
// bar-change rate select.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

class ProgressBar : public Node {
public:
    static std::unique_ptr<ProgressBar> create(const std::string& image);
    explicit ProgressBar(const std::string& image);

    // Bar type is the only type; kept so that screens state it as they build the bar.
    void setTypeBar() {}
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    // Kept in [0, 100].
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }

    // The visible part as fractions of the image, origin bottom-left.
    Rect visibleFraction() const;
    const std::string& image() const { return image_; }
    std::string_view imageName() const override { return image_; }

private:
    std::string image_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

}  // namespace eng
