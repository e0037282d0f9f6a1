// The bathroom screens' skeleton: building order, the home and back buttons, and touch routing.
#include "screens/bathroom/cleaning_screen.h"

#include "app/banner_fit.h"
#include "app/design.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "screens/front/leave_popup.h"
#include "screens/scene_flow.h"

bool Cleaning_Screen::init() {
    viewScale(this);
    readDesign();
    enableLevelBackKey(this);

    if (!Build_Layout()) return false;

    // The began handler claims every touch so that the screen sees its moves and its end.
    auto touches = std::make_unique<eng::TouchListener>();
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

eng::Sprite* Cleaning_Screen::Place_Centre(const std::string& image, int z) {
    return place(image, {W / 2, H / 2}, z);
}

eng::Sprite* Cleaning_Screen::Place_Hint(const char* image, eng::Vec2 where, const Hint_Style& style) {
    eng::Sprite* hint = place(image, where, style.z);
    hint->setRotation(style.rotation);
    hint->setFlippedX(style.flipX);
    hint->setFlippedY(style.flipY);
    hint->setVisible(style.visible);
    hint->runAction(Hint_Bob(where, style.bob, style.pauseFirst));
    return hint;
}

eng::Sprite* Cleaning_Screen::Place_Home_Button() {
    Home_Button = place("level_button.png", at(46.77f, 699.48f));
    Home_Button->setScale(0.7f * sx, 0.7f * sy);
    return Home_Button;
}

eng::Sprite* Cleaning_Screen::Place_Back_Button() {
    Back_Button = place("next_button.png", at(44.77f, 599.65f));
    Back_Button->setFlippedX(true);
    Back_Button->setScale(0.7f * sx, 0.7f * sy);
    return Back_Button;
}

void Cleaning_Screen::Home_Button_Test(eng::Vec2 p) {
    if (Home_Button && Home_Button->getBoundingBox().containsPoint(p)) levelHomeButton(this);
}

void Cleaning_Screen::Back_Button_Test(eng::Vec2 p) {
    if (!Back_Button || !Back_Button->getBoundingBox().containsPoint(p)) return;
    Play("button_press.mp3");
    engine().replaceScene(bathroomScene());
}

eng::Audio& Cleaning_Screen::Audio() {
    return engine().audio();
}

unsigned Cleaning_Screen::Play(const char* file) {
    return Audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
