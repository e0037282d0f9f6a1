// The exact-fit view: canvas points stretched independently onto the frame's pixels.
#include "engine/view.h"

namespace eng {

void View::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    (void)policy;  // exact fit is the only policy
    design_ = {width, height};
    hasDesign_ = width > 0 && height > 0;
}

float View::scaleX() const {
    return hasDesign_ ? frame_.width / design_.width : 1.0f;
}
float View::scaleY() const {
    return hasDesign_ ? frame_.height / design_.height : 1.0f;
}

Vec2 View::viewToCanvas(Vec2 v) const {
    const float kx = scaleX(), ky = scaleY();
    const float h = windowSize().height;
    return {kx != 0 ? v.x / kx : 0.0f, h - (ky != 0 ? v.y / ky : 0.0f)};
}

Vec2 View::canvasToView(Vec2 c) const {
    const float h = windowSize().height;
    return {c.x * scaleX(), (h - c.y) * scaleY()};
}

}  // namespace eng
