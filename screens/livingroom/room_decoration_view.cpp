// Building the decoration screen, its buttons and back key, and changing an item to its next design.
#include "screens/livingroom/room_decoration_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/design.h"
#include "app/praise.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/livingroom/decoration_categories.h"
#include "screens/scene_flow.h"

// Builds the room and changes one item at a time to its next design. A touch on a category button
// enters Change_Category, which advances the choice, starts the overlay's animation and sets two
// timers of half a second. These finish the change: texture_change gives the item its new picture,
// and particle_complete fires the burst and lets the buttons answer again. Both find their item
// through swapCategory, which must not change before they run; swapBusy ensures this by blocking
// further category touches. A separate repeating check brings in the next button.
std::unique_ptr<Room_Decoration_View> Room_Decoration_View::create() {
    auto layer = std::make_unique<Room_Decoration_View>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Room_Decoration_View::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> roomDecorationScene() {
    return Room_Decoration_View::createScene();
}

namespace {

// Categories count from 1 and the table from 0, so k must be 1 to 6.
const Category_Row& Row(int32_t k) {
    return kCategories[k - 1];
}

// Fills the number into the category's file name pattern: wall and 6 give wall_06.png.
std::string Design_Image(int32_t k, int32_t n) {
    char name[64];
    std::snprintf(name, sizeof name, Row(k).designs, n);
    return name;
}

std::string Button_Image(int32_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "Button_%d.png", k);
    return name;
}

constexpr Design_Point kHomeButtonPlace{977.24f, 44.56f};
constexpr Design_Point kNextButtonWaiting{977.24f, 44.56f, 1000, 0};
// Beside the home button, once every item has been changed.
constexpr Design_Point kNextButtonPlace{977.24f, 44.56f, -90, 0};

}  // namespace

eng::Sprite* Room_Decoration_View::Place_Centre(const char* image) {
    return place(image, {W / 2, H / 2});
}

// The item is placed before its overlay, so at equal z-order the overlay covers it. Scale 0 hides
// an overlay until its first change.
void Room_Decoration_View::Place_Item(int32_t k) {
    const Category_Row& row = Row(k);
    itemSprites[k] = place(row.itemImage, at(row.itemAt));
    eng::Sprite* overlay = place(row.overlayImage, at(row.overlayAt), row.overlayZ);
    if (!row.overlayShown) overlay->setScale(0);
    itemOverlays[k] = overlay;
}

bool Room_Decoration_View::Build_Layout() {
    // Drawn in this order: each item and its overlay among the room's layers.
    Place_Item(kWall);
    Place_Centre("Cd.png");
    Place_Item(kFloor);
    for (const char* image : {"living_room_bg_01.png", "cd_02.png", "tree.png", "kabat.png"})
        Place_Centre(image);
    Place_Item(kSofa);
    Place_Centre("window.png");
    Place_Item(kCurtain);
    Place_Centre("Door.png");
    Place_Item(kCarpet);
    Place_Item(kFrame);
    for (int32_t k = 1; k <= 6; ++k) {
        eng::Sprite* b = place(Button_Image(k), at({kButtonsOutX, Row(k).buttonY}), 10);
        b->setScale(0.9f * sx, 0.9f * sy);
        categoryButtons[k] = b;
    }
    Place_Badges();
    Place_Home_Button(kHomeButtonPlace);
    nextButton = place("next_button.png", at(kNextButtonWaiting));
    nextButton->setScale(0.7f * sx, 0.7f * sy);
    Place_Video_Popup();

    for (int32_t k = 1; k <= 6; ++k)
        categoryButtons[k]->runAction(
            eng::seq(eng::delay(0.3),
                     eng::easeBackInOut(eng::moveTo(Row(k).slideTime, at({kButtonsInX, Row(k).buttonY})))));
    Slide_Badges_In();
    nextButton->runAction(eng::repeatForever(eng::seq(eng::scaleTo(0.5, 0.8f), eng::scaleTo(0.5, 0.7f))));
    // Five repeats after the first call make six whooshes, from 1.0 s to 1.75 s.
    Run_Every("Woosh_Method", &Room_Decoration_View::Woosh_Method, 0.15f, 5, 1.0f);
    engine().audio().playEffect("Let_s_start_to_room_decoration.mp3");

    auto burst = eng::ParticleEffect::create("puzzleExplosion.plist");
    burst->setScale(sx, sy);
    swapBurst = add(std::move(burst));
    swapBurst->setVisible(false);

    Run_Every("NextButton_Come", &Room_Decoration_View::NextButton_Come, 0.1f);
    return true;
}

void Room_Decoration_View::Touch_Began(eng::Vec2 p) {
    eng::Audio& audio = engine().audio();
    // No flag guards this button: its waiting place off the canvas is what keeps it from being
    // pressed early.
    if (nextButton->getBoundingBox().containsPoint(p)) {
        audio.playEffect("button_press.mp3");
        engine().replaceScene(betweenLevelsScene());
    }
    Home_Button_Test(p);
    // Only the category buttons wait for a running change; the home button and the badges are
    // tested regardless.
    if (swapBusy == kIdle)
        for (int32_t k = 1; k <= 6; ++k)
            if (categoryButtons[k]->getBoundingBox().containsPoint(p)) Change_Category(k);
    Badge_Test(p);
}

void Room_Decoration_View::Change_Category(int32_t k) {
    const Category_Row& row = Row(k);
    eng::Sprite* item = itemSprites[k];
    eng::Sprite* overlay = itemOverlays[k];
    eng::Sprite* button = categoryButtons[k];
    const float m = mean();

    if (row.lock != kNoLock) Lock_Step(row.lock);
    // Nothing of the screen's own answers touches or keys until the curtain has changed.
    if (k == kCurtain) pauseListeners();
    // Counted at the press, so the next button may come before the change has finished.
    Choice_Index(k) += 1;
    choiceCount += 1;
    swapBusy = kSwapping;
    swapCategory = k;
    button->runAction(eng::seq(eng::scaleTo(0.2, 0.8f * m), eng::scaleTo(0.2, 0.9f * m)));
    if (choiceCount % 3 == 0)
        Sound_Method();
    else
        engine().audio().playEffect("Change_Sound.mp3");
    // Wraps to 1 and not to 0, which stands for never changed and would hold back the next button.
    // The wall's seventh change goes from 6 to 7 and then to 1.
    if (Choice_Index(k) > row.designCount) Choice_Index(k) = 1;

    // A flying overlay was left at the item by its last change, so it has to be put back at the
    // button.
    overlayStart = row.growsInPlace ? overlay->getPosition() : button->getPosition();
    overlay->setPosition(overlayStart);
    Run_Once("particle_complete", &Room_Decoration_View::particle_complete, 0.5f);
    if (row.growsInPlace)
        overlay->runAction(eng::scaleTo(0.5, m));
    else
        item->runAction(eng::scaleTo(0.5, m));
    overlay->setTexture(Design_Image(k, Choice_Index(k)));
    if (row.growsInPlace)
        overlay->runAction(eng::scaleTo(0.5, m));
    else
        overlay->runAction(eng::together(eng::scaleTo(0.5, m), eng::moveTo(0.5, item->getPosition())));
    // Runs beside the growth and hides the overlay just after the item has taken the same picture.
    overlay->runAction(eng::seq(eng::delay(0.5), eng::scaleTo(0.01, 0)));
    Run_Once("texture_change", &Room_Decoration_View::texture_change, 0.5f);
}

// --- timed steps ---------------------------------------------------------------------------

void Room_Decoration_View::Woosh_Method(float) {
    engine().audio().playEffect("woosh.mp3");
}

// Runs every 0.1 s and keeps setting the same place once all six choices are at least 1, so
// repeating it does no harm.
void Room_Decoration_View::NextButton_Come(float) {
    if (std::all_of(choiceIndex.begin(), choiceIndex.end(), [](int32_t c) { return c >= 1; }))
        nextButton->setPosition(at(kNextButtonPlace));
}

// Only the picture changes: the item keeps its size and scale.
void Room_Decoration_View::texture_change(float) {
    // Runs after every change, though only the curtain pauses the listeners; without it the screen
    // would stay deaf after a curtain change.
    resumeListeners();
    itemSprites[swapCategory]->setTexture(Design_Image(swapCategory, Choice_Index(swapCategory)));
}

void Room_Decoration_View::particle_complete(float) {
    swapBusy = kIdle;
    swapBurst->setVisible(true);
    // Restarts the one burst that all changes share, so it plays afresh each time.
    swapBurst->resetSystem();
    swapBurst->setPosition(at(Row(swapCategory).burstAt));
}

void Room_Decoration_View::Sound_Method() {
    auto stars = eng::ParticleEffect::create("star.plist");
    stars->setPosition({W / 2, H / 2});
    stars->setScale(sx, sy);
    stars->setDuration(0.3f);
    praiseStars = add(std::move(stars));
    engine().audio().playEffect(Praise_Line(engine().random32()));
}
