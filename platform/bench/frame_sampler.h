// Which frames of a screen the window bench keeps to draw again: spread evenly over the whole
// screen however long it runs, and never more than a bound.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bench {

template <class Frame>
class FrameSampler {
public:
    // At least two, so that halving always leaves one.
    explicit FrameSampler(size_t bound) : bound_(std::max<size_t>(2, bound)) {}

    // Whether the frame at this index (frames of the screen counted from 0) is one to keep; asked
    // first, so frames that are not kept cost nothing to record.
    bool wants(uint64_t index) const { return index % step_ == 0; }

    // Keeps every step-th frame; past the bound the step doubles and every other kept frame goes.
    void keep(uint64_t index, Frame frame) {
        kept_.emplace_back(index, std::move(frame));
        if (kept_.size() <= bound_) return;
        step_ *= 2;
        std::erase_if(kept_, [this](const auto& k) { return k.first % step_ != 0; });
    }

    const std::vector<std::pair<uint64_t, Frame>>& kept() const { return kept_; }
    uint64_t step() const { return step_; }

private:
    size_t bound_;
    uint64_t step_ = 1;
    std::vector<std::pair<uint64_t, Frame>> kept_;
};

}  // namespace bench
