// Laying out the simulated host's banners and panels, and its touch filter.
#include "host/overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace simhost {

namespace {

// A standard 300 x 250 medium rectangle, measured in canvas points.
constexpr float kRectW = 300, kRectH = 250;

Box centred(eng::Vec2 c, float w, float h) {
    return {c.x - w / 2, c.y - h / 2, w, h};
}

// The close button in a panel's top-right corner.
Box closeOf(const Box& panel, float side) {
    // The gap to the panel's edges is a quarter of the button: a side of 64 leaves 16, so the
    // button starts 80 left of the right edge.
    const float m = side * 0.25f;
    return {panel.x + panel.w - side - m, panel.y + m, side, side};
}

platform::OverlayBox fill(const Box& b, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, std::string caption = {},
                          float captionPixels = 0) {
    platform::OverlayBox o;
    o.x = b.x;
    o.y = b.y;
    o.w = b.w;
    o.h = b.h;
    o.r = r;
    o.g = g;
    o.b = bl;
    o.a = a;
    o.caption = std::move(caption);
    o.captionPixels = captionPixels;
    return o;
}

}  // namespace

// Positions 0 to 8 number a 3 x 3 grid row by row from the top left, with centres at 1/6, 3/6 and
// 5/6 of the frame. Position 5 is column 2, row 1: x = 5/6 of the width, y = half the height.
// Anything out of range goes to the middle cell.
eng::Vec2 rectangleCentre(int32_t position, eng::Size frame) {
    if (position < 0 || position > 8) position = 4;
    return {frame.width * (1 + 2 * (position % 3)) / 6.0f, frame.height * (1 + 2 * (position / 3)) / 6.0f};
}

// Depends on nothing but its arguments, so drawing and touch handling agree on where things are.
// Modals are pushed from back to front; takeTouch relies on the last one being on top.
OverlayLayout layoutFor(const HostState& s, eng::Size frame) {
    OverlayLayout l;
    // The canvas is taken as 1024 x 768, so a 2048 x 1536 frame gives 2 for both factors.
    const float k = frame.height / 768.0f;  // canvas point to pixels, vertically
    const float kx = frame.width / 1024.0f;
    // The banner's height, like the icon's rectangle below, is already in frame pixels and isn't
    // scaled.
    if (s.bannerShown && s.bannerHeight > 0) l.banner = Box{0, 0, frame.width, float(s.bannerHeight)};
    if (s.rectangleShown)
        l.rectangle = centred(rectangleCentre(s.rectanglePosition, frame), kRectW * kx, kRectH * k);
    if (s.iconShown)
        l.icon = Box{float(s.iconRect[0]), float(s.iconRect[1]), float(s.iconRect[2]), float(s.iconRect[3])};

    // Sized from the height alone, so the close button stays square when the frame is stretched.
    const float button = 64 * k;
    if (s.moreAppsShown) {
        const Box panel{frame.width * 0.08f, frame.height * 0.08f, frame.width * 0.84f, frame.height * 0.84f};
        l.modals.push_back({OverlayLayout::Modal::MoreApps, panel, closeOf(panel, button)});
    }
    if (s.ratingShown) {
        const Box panel =
            centred({frame.width / 2, frame.height / 2}, frame.width * 0.5f, frame.height * 0.4f);
        l.modals.push_back({OverlayLayout::Modal::Rating, panel, closeOf(panel, button)});
    }
    // Above the pages it guards, below the ads the game may show while it is up.
    if (s.gate != Gated::None) {
        const Box panel =
            centred({frame.width / 2, frame.height / 2}, frame.width * 0.6f, frame.height * 0.5f);
        l.modals.push_back({OverlayLayout::Modal::Gate, panel, closeOf(panel, button)});
        // Centred 68% down the panel and 22% of it high, so it spans 57% to 79%, below the
        // caption.
        l.gateButton = centred({frame.width / 2, panel.y + panel.h * 0.68f}, panel.w * 0.6f, panel.h * 0.22f);
    }
    if (s.interstitialShown) {
        const Box panel{0, 0, frame.width, frame.height};
        l.modals.push_back({OverlayLayout::Modal::Interstitial, panel, closeOf(panel, button)});
    }
    // Pushed last and without a close box: it covers the other panels and can't be dismissed by
    // touch.
    if (s.rewardPlaying)
        l.modals.push_back(
            {OverlayLayout::Modal::Rewarded, Box{0, 0, frame.width, frame.height}, std::nullopt});
    return l;
}

std::vector<platform::OverlayBox> Overlay::boxes(eng::Size frame) {
    // Must come before the state is copied: a hold that is now long enough answers the gate, and
    // the boxes should show the result.
    checkHold();
    const HostState s = host_.state();
    const OverlayLayout l = layoutFor(s, frame);
    const float k = frame.height / 768.0f;
    std::vector<platform::OverlayBox> out;
    if (l.banner)
        out.push_back(fill(*l.banner, 250, 196, 40, 255,
                           "Banner ad (simulated host), " + std::to_string(s.bannerHeight) + " px",
                           std::min(l.banner->h * 0.55f, 28 * k)));
    if (l.rectangle) out.push_back(fill(*l.rectangle, 60, 120, 215, 240, "Rectangle ad", 26 * k));
    if (l.icon)
        out.push_back(fill(*l.icon, 215, 60, 150, 255, "Icon ad", std::min(l.icon->h * 0.25f, 22 * k)));
    for (const OverlayLayout::Modal& m : l.modals) {
        switch (m.kind) {
            case OverlayLayout::Modal::MoreApps:
                out.push_back(
                    fill(m.panel, 30, 110, 70, 245, "More apps by the studio (simulated host)", 34 * k));
                break;
            case OverlayLayout::Modal::Rating:
                out.push_back(fill(m.panel, 245, 245, 245, 250, "", 0));
                out.push_back(fill({m.panel.x, m.panel.y + m.panel.h * 0.35f, m.panel.w, 40 * k}, 40, 40, 40,
                                   255, "Enjoying the game? Rate it in the store", 28 * k));
                break;
            case OverlayLayout::Modal::Gate: {
                out.push_back(fill(m.panel, 250, 240, 215, 250, "", 0));
                out.push_back(fill({m.panel.x, m.panel.y + m.panel.h * 0.2f, m.panel.w, 40 * k}, 60, 50, 40, 255,
                                   "For grown-ups: hold the button for 3 seconds", 28 * k));
                // Has a value here, since layoutFor sets it along with the gate's modal.
                const Box b = *l.gateButton;
                out.push_back(fill(b, 70, 90, 160, 255));
                if (holdSince_) {
                    // The green part grows with the hold: half of kGateHoldSeconds fills half the
                    // button.
                    const double held = std::clamp((host_.now() - *holdSince_) / kGateHoldSeconds, 0.0, 1.0);
                    out.push_back(fill({b.x, b.y, float(b.w * held), b.h}, 60, 170, 90, 255));
                }
                // A fully transparent box that carries just the caption, added after the progress
                // fill so the word stays readable over it.
                out.push_back(fill(b, 0, 0, 0, 0, "Hold", b.h * 0.5f));
                break;
            }
            case OverlayLayout::Modal::Interstitial:
                out.push_back(fill(m.panel, 18, 18, 28, 245, "Interstitial ad (simulated host)", 44 * k));
                break;
            case OverlayLayout::Modal::Rewarded: {
                // Rounded up, so the count shows 1 until the end. The small subtraction keeps a
                // rounding error from adding a second: 5.0000001 shows 5, not 6.
                const int left = static_cast<int>(std::ceil(s.rewardSecondsLeft - 1e-6));
                out.push_back(fill(m.panel, 60, 20, 80, 245,
                                   "Rewarded video (simulated host): " + std::to_string(left) + " s",
                                   44 * k));
                break;
            }
        }
        if (m.close) out.push_back(fill(*m.close, 200, 40, 40, 255, "X", m.close->h * 0.6f));
    }
    return out;
}

// The hold is cleared first, so it can't answer a second time. The listener is told after the host
// has acted, and just when a gate was really open.
void Overlay::answerGate(bool passed) {
    holdSince_.reset();
    if (host_.state().gate == Gated::None) return;  // a script answered it meanwhile
    host_.answerGate(passed);
    if (answered) answered(passed ? "gate pass" : "gate fail");
}

// Runs on drawing as well as on touches, so the gate passes while the finger is still down. The
// tolerance allows for frame times that add up to slightly less than the full hold.
void Overlay::checkHold() {
    if (holdSince_ && host_.now() - *holdSince_ >= kGateHoldSeconds - 1e-6) answerGate(true);
}

// Letting go of the button early fails the gate: a child's tap closes it and nothing opens.
void Overlay::gateTouch(platform::TouchPhase phase, eng::Vec2 p, const OverlayLayout& l) {
    using platform::TouchPhase;
    // A finger lifted after the full time, but before the next drawing, still passes: this clears
    // holdSince_, so the release below doesn't fail the gate.
    checkHold();
    if (phase == TouchPhase::Down && l.gateButton && l.gateButton->contains(p)) holdSince_ = host_.now();
    if ((phase == TouchPhase::Up || phase == TouchPhase::Cancel) && holdSince_) answerGate(false);
}

// Returns true when the touch belongs to the overlay and the game must not see it. The press
// decides that for the whole gesture, and holding_ remembers it until the finger lifts or the
// touch is cancelled.
bool Overlay::takeTouch(platform::TouchPhase phase, eng::Vec2 p, eng::Size frame) {
    using platform::TouchPhase;
    const OverlayLayout l = layoutFor(host_.state(), frame);
    const bool onGate = !l.modals.empty() && l.modals.back().kind == OverlayLayout::Modal::Gate;
    if (phase != TouchPhase::Down) {
        // Read before it is cleared, so the final release is still reported as taken.
        const bool held = holding_;
        // A running hold gets its release even if another panel now covers the gate or a script
        // has answered it; otherwise holdSince_ would stay set.
        if (held && (onGate || holdSince_)) gateTouch(phase, p, l);
        if (phase == TouchPhase::Up || phase == TouchPhase::Cancel) holding_ = false;
        return held;
    }
    if (!l.modals.empty()) {
        const OverlayLayout::Modal& top = l.modals.back();
        // Presses beside the button are taken too but start no hold. A press on the close box goes
        // on to the switch below, where it fails the gate.
        if (top.kind == OverlayLayout::Modal::Gate && !(top.close && top.close->contains(p))) {
            gateTouch(phase, p, l);
            holding_ = true;
            return true;
        }
        if (top.close && top.close->contains(p)) {
            switch (top.kind) {
                case OverlayLayout::Modal::MoreApps:
                    host_.closeMoreApps();
                    break;
                case OverlayLayout::Modal::Rating:
                    host_.closeRating();
                    break;
                case OverlayLayout::Modal::Gate:
                    answerGate(false);
                    break;
                case OverlayLayout::Modal::Interstitial:
                    host_.closeInterstitial();
                    break;
                case OverlayLayout::Modal::Rewarded:
                    break;
            }
        }
        // Taken wherever it lands, even outside the panel, so an open modal blocks the whole game.
        holding_ = true;
        return true;
    }
    // Ads don't react to a press; they just keep it from the game underneath. One that isn't shown
    // is empty and skipped.
    for (const auto& b : {l.banner, l.rectangle, l.icon})
        if (b && b->contains(p)) {
            holding_ = true;
            return true;
        }
    return false;
}

}  // namespace simhost
