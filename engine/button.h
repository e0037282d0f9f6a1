// A push button from images: claims and swallows every touch that begins inside its box while it
// and its ancestors are visible, and reports began, moved, ended and cancelled with itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/sprite.h"

namespace eng {

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Button : public Sprite {
public:
    // An empty pressed image uses the normal one; the disabled image is not used by the game.
    static std::unique_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");
    Button(const std::string& normal, const std::string& pressed);

    using Callback = std::function<void(Button* sender, TouchEventType type)>;
    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }

    // While pressed the button shows the pressed image and, with press zoom on, grows by
    // zoomScale (0.1 by default; 0 turns the zoom off).
    void setPressedActionEnabled(bool on) { pressedAction_ = on; }
    void setZoomScale(float z) { zoomScale_ = z; }
    float zoomScale() const { return zoomScale_; }
    bool isPressed() const { return pressed_; }

private:
    std::string normal_, pressedImage_;
    Callback callback_;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    bool pressed_ = false;
    float baseScaleX_ = 1, baseScaleY_ = 1;
};

}  // namespace eng
