// Push buttons: a sprite that claims and swallows touches beginning inside its box.
#include "engine/button.h"

#include "engine/input.h"

namespace eng {

// Builds a sprite whose touch listener runs the press: a touch beginning in the box sets the
// pressed look and is claimed, and its end or cancellation restores the look. The callback hears
// each step.
std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    (void)disabled;
    return std::make_unique<Button>(normal, pressed);
}

Button::Button(const std::string& normal, const std::string& pressed)
    : Sprite(normal), normal_(normal), pressedImage_(pressed.empty() ? normal : pressed) {
    auto l = std::make_unique<TouchListener>();
    l->swallow = true;
    l->onBegan = [this](const Touch& t) {
        if (!isVisibleInTree()) return false;
        // The bounding box is in the parent's space, so the touch is converted to that space
        // before the test.
        const Vec2 p = parent() ? parent()->convertToNodeSpace(t.location) : t.location;
        if (!getBoundingBox().containsPoint(p)) return false;
        pressed_ = true;
        if (pressedImage_ != texture()) setTexture(pressedImage_);
        if (pressedAction_ && zoomScale_ != 0) {
            // Kept so that release restores the exact scale: with zoom 0.1, a scale of 2 grows to
            // 2.2 and returns to 2.
            baseScaleX_ = getScaleX();
            baseScaleY_ = getScaleY();
            setScale(baseScaleX_ * (1 + zoomScale_), baseScaleY_ * (1 + zoomScale_));
        }
        if (callback_) callback_(this, TouchEventType::Began);
        return true;
    };
    l->onMoved = [this](const Touch&) {
        if (callback_) callback_(this, TouchEventType::Moved);
    };
    auto release = [this](TouchEventType type) {
        if (pressed_) {
            pressed_ = false;
            if (normal_ != texture()) setTexture(normal_);
            if (pressedAction_ && zoomScale_ != 0) setScale(baseScaleX_, baseScaleY_);
        }
        // Called last, so the callback finds isPressed() false and the normal image back. Ended is
        // reported wherever the touch lifts, even outside the box.
        if (callback_) callback_(this, type);
    };
    l->onEnded = [release](const Touch&) { release(TouchEventType::Ended); };
    l->onCancelled = [release](const Touch&) { release(TouchEventType::Canceled); };
    addTouchListener(std::move(l));
}

}  // namespace eng
