// The steps every level screen is built with, and its touch routing.
#include "screens/level/level_layer.h"

#include <memory>

#include "app/banner_fit.h"
#include "engine/input.h"
#include "screens/level/leave_popup.h"

bool Level_Layer::init() {
    viewScale(this);
    readDesign();
    enableLevelBackKey(this);

    // Layout needs the factors from readDesign, since at(), sx and sy place and scale its objects;
    // a false result ends init before the touch listener exists.
    if (!Build_Layout()) return false;

    auto touches = std::make_unique<eng::TouchListener>();
    // Touches claimed here still go on to other listeners.
    touches->swallow = false;
    touches->onBegan = [this](const eng::Touch& t) {
        Touch_Began(touchInLayer(*this, t));
        return true;
    };
    touches->onMoved = [this](const eng::Touch& t) { Touch_Moved(touchInLayer(*this, t)); };
    touches->onEnded = [this](const eng::Touch& t) { Touch_Ended(touchInLayer(*this, t)); };
    addTouchListener(std::move(touches));
    return true;
}

eng::Sprite* Level_Layer::Place_Home_Button(Design_Point where) {
    Home_Button = place("level_button.png", at(where));
    Home_Button->setScale(0.7f * sx, 0.7f * sy);
    return Home_Button;
}

void Level_Layer::Home_Button_Test(eng::Vec2 p) {
    // The box is in layer coordinates, as p must be, and shrinks with the button's 0.7 scale; a
    // level that placed no home button skips the test.
    if (Home_Button && Home_Button->getBoundingBox().containsPoint(p)) levelHomeButton(this);
}
