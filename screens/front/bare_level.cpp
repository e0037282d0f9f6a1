// Building the bare level screen.
#include "screens/front/bare_level.h"

#include "app/banner_fit.h"
#include "app/design.h"
#include "engine/input.h"
#include "screens/front/leave_popup.h"

// Fits the layer, reads the design factors, places the home sprite with them, and after that adds
// the input that uses the sprite.
bool Bare_Level::init() {
    viewScale(this);
    const DesignSpace d = DesignSpace::read();
    W = d.W;
    H = d.H;
    sx = d.sx;
    sy = d.sy;

    home_ = add(eng::Sprite::create("level_button.png"));
    home_->setPosition(d.at(46.77f, 699.48f));
    home_->setScale(0.7f * sx, 0.7f * sy);

    enableLevelBackKey(this);
    auto touches = std::make_unique<eng::TouchListener>();
    touches->onBegan = [this](const eng::Touch& t) {
        // The touch is converted to the layer's own coordinates first, because the sprite's box is
        // measured there.
        if (home_->getBoundingBox().containsPoint(touchInLayer(*this, t))) levelHomeButton(this);
        return true;
    };
    addTouchListener(std::move(touches));
    return true;
}
