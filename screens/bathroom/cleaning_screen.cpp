// The bathroom screens' own parts of their skeleton: backgrounds, hints, the home and back buttons.
#include "screens/bathroom/cleaning_screen.h"

#include "engine/engine.h"
#include "screens/scene_flow.h"

eng::Sprite* Cleaning_Screen::Place_Centre(const std::string& image, int z) {
    return place(image, {W / 2, H / 2}, z);
}

eng::Sprite* Cleaning_Screen::Place_Hint(const char* image, eng::Vec2 where, const Hint_Style& style) {
    eng::Sprite* hint = place(image, where, style.z);
    hint->setRotation(style.rotation);
    hint->setFlippedX(style.flipX);
    hint->setFlippedY(style.flipY);
    hint->setVisible(style.visible);
    // The bob runs even while the hint is hidden, so its phase counts from building, not from
    // showing. It moves to absolute points around `where`, so a position set later is overridden.
    hint->runAction(Hint_Bob(where, style.bob, style.pauseFirst));
    return hint;
}

eng::Sprite* Cleaning_Screen::Place_Home_Button() {
    // The base must be named: this method hides the base's one of the same name.
    return Level_Layer::Place_Home_Button({46.77f, 699.48f});
}

eng::Sprite* Cleaning_Screen::Place_Back_Button() {
    Back_Button = place("next_button.png", at(44.77f, 599.65f));
    Back_Button->setFlippedX(true);
    Back_Button->setScale(0.7f * sx, 0.7f * sy);
    return Back_Button;
}

void Cleaning_Screen::Back_Button_Test(eng::Vec2 p) {
    // Touches before Place_Back_Button, or on a screen without the button, do nothing.
    if (!Back_Button || !Back_Button->getBoundingBox().containsPoint(p)) return;
    Play("button_press.mp3");
    engine().replaceScene(bathroomScene());
}

eng::Audio& Cleaning_Screen::Audio() {
    return engine().audio();
}

// Plays once, without looping; Start_Scrub_Sound calls playEffect itself because it needs a loop.
unsigned Cleaning_Screen::Play(const char* file) {
    return Audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
