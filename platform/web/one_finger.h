// Which of the page's touches reach the game: the first finger down until it lifts (the mouse is
// one finger more), seen first by the host's pictures over the game; and the finger still down
// when the page is hidden, whose lifting never comes.
#pragma once

#include <optional>

#include "engine/geometry.h"
#include "platform/host_overlay.h"

namespace web {

class OneFinger {
public:
    // True when the game gets this touch; the host's overlay (may be null) takes it first.
    bool accept(platform::TouchPhase phase, int id, eng::Vec2 p, platform::HostOverlay* overlay,
                eng::Size frame) {
        using platform::TouchPhase;
        if (phase == TouchPhase::Down) {
            if (down_) return false;
            down_ = true;
            finger_ = id;
        } else if (!down_ || finger_ != id) {
            return false;
        }
        last_ = p;
        const bool taken = overlay && overlay->takeTouch(phase, p, frame);
        if (phase == TouchPhase::Up || phase == TouchPhase::Cancel) down_ = false;
        return !taken;
    }
    // The finger down, if any, and where it was last.
    std::optional<int> finger() const { return down_ ? std::optional<int>(finger_) : std::nullopt; }
    eng::Vec2 last() const { return last_; }

private:
    bool down_ = false;
    int finger_ = 0;
    eng::Vec2 last_;
};

}  // namespace web
