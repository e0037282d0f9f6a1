// The fridge screen: its objects and their layout, the intro, and how touches and keys are routed.
#include "screens/fridge/fridge_view.h"

#include <cstdio>

#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/fridge/fridge_tables.h"
#include "screens/scene_flow.h"

using namespace fridge;

namespace {

// An image name from its format and index, applied literally: item 10 of "..._0%d_..." is "..._010_...".
std::string indexed(const char* format, size_t index) {
    char name[64];
    std::snprintf(name, sizeof name, format, int(index));
    return name;
}

}  // namespace

std::unique_ptr<Fridge_View> Fridge_View::create() {
    auto layer = std::make_unique<Fridge_View>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Fridge_View::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> fridgeScene() {
    return Fridge_View::createScene();
}

bool Fridge_View::Build_Layout() {
    spoiltState_.fill(kSpoiltWaiting);
    freshState_.fill(kFreshWaiting);
    doorState_ = kDoorClosed;
    sprayState_ = spongeState_ = kToolUnused;
    spoiltUnlocked_ = kSpoiltLocked;
    closeAllowed_ = kMayClose;

    buildObjects();
    startIntro();
    play("Help_to_clean_this_dirty_Fridge.mp3");
    return true;
}

eng::Sprite* Fridge_View::placeDesign(const std::string& image, eng::Vec2 design, float f, int z) {
    eng::Sprite* s = Design_Layer::place(image, at(design), z);
    s->setScale(f * sx, f * sy);
    return s;
}

eng::ParticleEffect* Fridge_View::placeEffect(const std::string& plist, eng::Vec2 where, float fx, float fy) {
    eng::ParticleEffect* e = add(eng::ParticleEffect::create(plist));
    e->setPosition(where);
    e->setScale(fx * sx, fy * sy);
    return e;
}

// In drawing order: each part's objects, most of them waiting off the canvas or hidden.
void Fridge_View::buildObjects() {
    background_ = placeDesign("Fridge_background.png", {512, 384});
    placeFridgeInside();
    placeBees();
    placeDoor();
    placeBins();
    placeStains();
    placeFreshFood();
    placeTools();
    placeGirl();
    Place_Home_Button({44.77f, 613.62f});
    nextButton_ = placeDesign("next_button.png", {977.24f, 613.62f}, 0.7f);
    // Out of reach until the level is done.
    nextButton_->setPosition(DesignSpace::at({977.24f, 613.62f, 1000}));
    nextButton_->runAction(eng::repeatForever(eng::seq(eng::scaleTo(0.5, 0.8f), eng::scaleTo(0.5, 0.7f))));
}

// The fridge's body, off to the right, and what is in it: the dirt, the snake, the spoilt food.
void Fridge_View::placeFridgeInside() {
    fridgeBody_ = placeDesign("Fridge_Base_Part.png", {1500, 201.30f});
    for (size_t i = 0; i < dirtSpots_.size(); ++i) {
        dirtSpots_[i] = placeDesign(indexed("Fridge_Dirt_Spot_%d.png", i + 1), kDirtPoints[i]);
        dirtSpots_[i]->setVisible(false);
    }
    snakeTail_ = placeDesign("Fridge_Snake_Tail_01.png", {681.72f, 104.46f}, 0);
    snakeTail_->setAnchorPoint({1, 0});
    snakeTail_->setVisible(false);
    snakeTail_->runAction(eng::repeatForever(
        eng::seq(eng::scaleTo(0.5, 0.6f), eng::delay(2), eng::scaleTo(0.5, 0), eng::delay(2))));
    for (size_t i = 0; i < spoiltItems_.size(); ++i) {
        spoiltItems_[i] = placeDesign(indexed("Fridge_Wormy_Item_0%d_Demo.png", i + 1),
                                      {kSpoiltBuiltAtX, kSpoiltItems[i].home.y});
        spoiltItems_[i]->setVisible(false);
    }
    milkSplash_ = placeEffect("milkDrops.plist", wide(792.54f, 266.19f), 0.8f, 0.6f);
    milkSplash_->setGlobalZOrder(3);
}

void Fridge_View::placeBees() {
    for (size_t i = 0; i < bees_.size(); ++i) {
        bees_[i] = placeDesign("Bee.png", kBees[i].point, 0.6f, 2);
        bees_[i]->setAnchorPoint(kBees[i].anchor);
        bees_[i]->setRotation(kBees[i].rotation);
        bees_[i]->setVisible(false);
    }
    for (size_t i = 0; i < differentBees_.size(); ++i) {
        differentBees_[i] = placeDesign("Bee_Different.png", kDifferentBees[i].point, 0.6f, 2);
        differentBees_[i]->setAnchorPoint(kDifferentBees[i].anchor);
        differentBees_[i]->setRotation(kDifferentBees[i].rotation);
        differentBees_[i]->setVisible(false);
    }
    // Their cycles run from the start, while they are still hidden; bee 2 and the first
    // different bee wait for the door.
    bees_[0]->runAction(
        eng::repeatForever(eng::seq(eng::rotateBy(1.6, 360), eng::rotateBy(1.6, 360), eng::delay(3))));
    bees_[2]->runAction(eng::repeatForever(eng::rotateBy(1, 360)));
    bees_[3]->runAction(eng::repeatForever(eng::seq(eng::rotateBy(1.6, 360), eng::delay(2))));
    bees_[4]->runAction(eng::repeatForever(
        eng::seq(eng::moveTo(1, at(921.33f, 114.44f)), eng::delay(2), eng::rotateBy(0.3, -70),
                 eng::moveTo(1, at(899.36f, 124.43f)), eng::delay(3), eng::rotateBy(0.3, -130),
                 eng::moveTo(1, at(899.36f, 82.50f)), eng::delay(2), eng::rotateBy(0.3, -160))));
    differentBees_[2]->runAction(eng::repeatForever(eng::rotateBy(1.2, -360)));
}

// The closed door and its handles, off to the right; the opening frames and the open door, hidden.
void Fridge_View::placeDoor() {
    closedDoor_ = placeDesign("Fridge_Close_Door.png", {1284.35f, 281.17f}, 1, 3);
    closedDoor_->setAnchorPoint({0, 0.5f});
    const eng::Vec2 framePoints[3] = {{717.66f, 278.17f}, {348.27f, 256.21f}, {369.24f, 261.20f}};
    for (size_t i = 0; i < doorFrames_.size(); ++i) {
        doorFrames_[i] = placeDesign(indexed("Fridge_Open_Door_0%d.png", i + 1), framePoints[i], 1, 3);
        doorFrames_[i]->setVisible(false);
    }
    openDoor_ = placeDesign("Fridge_Open_Door.png", {315.32f, 270.19f});
    openDoor_->setVisible(false);
    handle1_ = placeDesign("Fridge_Handle_01.png", {1601.83f, 279.17f}, 1, 3);
    handle2_ = placeDesign("Fridge_Handle_02.png", {1608.82f, 280.17f}, 1, 3);
    handle2_->setAnchorPoint({0.7f, 0.5f});
}

// The bins, off to the left, and the zone a spoilt item is thrown from.
void Fridge_View::placeBins() {
    brownBinBack_ = placeDesign("Fridge_Brown_Bin_01.png", {-200, 263.20f});
    brownBinFront_ = placeDesign("Fridge_Brown_Bin_02.png", {-200, 268.19f});
    greenBinBack_ = placeDesign("Fridge_Green_Bin_01.png", {-380.13f, 263.20f});
    greenBinFront_ = placeDesign("Fridge_Green_Bin_02.png", {-380.13f, 263.20f});
    throwZone_ = placeDesign("ironic-twist.png", {538.96f, 394.98f});
    throwZone_->setVisible(false);
}

// The foam each dirt spot turns into, and the arrows that show where to wipe.
void Fridge_View::placeStains() {
    for (size_t i = 0; i < sprayStains_.size(); ++i) {
        sprayStains_[i] = placeDesign(indexed("Spray_Stain_%d.png", i + 1), kDirtPoints[i]);
        sprayStains_[i]->setVisible(false);
    }
    for (size_t i = 0; i < wipeArrows_.size(); ++i) {
        wipeArrows_[i] = placeDesign("Arrow.png", kArrowPoints[i], 1, 1);
        wipeArrows_[i]->setRotation(-45);
        wipeArrows_[i]->setOpacity(0);
    }
}

// The fresh food and its silhouettes, off to the right; the bag they come in, off to the left.
void Fridge_View::placeFreshFood() {
    for (size_t i = 0; i < silhouettes_.size(); ++i) {
        silhouettes_[i] = placeDesign(indexed("Fridge_Item_Silhouette_%d.png", i + 1),
                                      {kFreshBuiltAtX, kFreshBuiltY[i]}, 1.1f, 1);
        silhouettes_[i]->setOpacity(0);
    }
    for (size_t i = 0; i < freshItems_.size(); ++i) {
        freshItems_[i] = placeDesign(indexed("Fridge_Good_Item_%d.png", i + 1),
                                     {kFreshBuiltAtX, kFreshBuiltY[i]}, 1.3f, 2);
        freshItems_[i]->setVisible(false);
    }
    craftBagBack_ = placeDesign("Fridge_Craft_Bag_1.png", kBagAway, 1, 1);
    craftBagFront_ = placeDesign("Fridge_Craft_Bag_2.png", kBagAway, 1, 3);
}

// The spray bottle and the sponge with their effects, waiting off to the left.
void Fridge_View::placeTools() {
    sprayMist_ = placeEffect("cleaningSpray.plist", wide(300, 512));
    sprayMist_->setRotation(25);
    sprayMist_->setVisible(false);
    sprayBottle_ = placeDesign("Fridge_Spray.png", kToolAway);
    sprayNozzle_ = placeDesign("CloseSelected.png", {-1000, 270.19f});
    sprayNozzle_->setScale(0.2f * sx, 1.5f * sy);
    sprayNozzle_->setRotation(25);
    sprayNozzle_->setVisible(false);
    soapBubbles_ = placeEffect("bubblesSoap.plist", wide(-300, 270.19f), 1.9f, 1.9f);
    soapBubbles_->setRotation(25);
    sponge_ = placeDesign("Fridge_Sponge.png", kToolAway, 0.8f);
    sponge_->setRotation(25);
    shineBurst_ = placeEffect("popUpShine.plist", wide(563.59f, 384.16f));
    shineBurst_->setGlobalZOrder(3);
    shineBurst_->setVisible(false);
}

// The hint hand, and the girl waiting off to the left.
void Fridge_View::placeGirl() {
    hintHand_ = placeDesign("Hand_2.png", {652.77f, 283.17f}, 1, 3);
    hintHand_->setOpacity(0);
    girlBody_ = placeDesign("character_body.png", {-500, 239.24f});
    girlEyesClosed_ = placeDesign("character_eye_close.png", {-462.06f, 239.24f});
    girlEyesClosed_->setVisible(false);
    girlHair_ = placeDesign("character_hair.png", {-459.07f, 239.24f});
    for (eng::Sprite* part : {girlBody_, girlEyesClosed_, girlHair_}) part->setGlobalZOrder(5);
}

void Fridge_View::startIntro() {
    const std::pair<eng::Sprite*, eng::Vec2> slides[] = {
        {fridgeBody_, {761.59f, 201.30f}},
        {closedDoor_, {546.94f, 285.16f}},
        {handle1_, {863.42f, 279.17f}},
        {handle2_, {901.36f, 278.17f}},
    };
    for (const auto& [part, to] : slides)
        part->runAction(eng::seq(eng::delay(1), eng::easeBackInOut(eng::moveTo(1, at(to)))));
    Run_Once("MovingEffect_Sound2", &Fridge_View::MovingEffect_Sound2, 1);

    // It taps beside the handle: the door opens by a touch.
    const eng::Vec2 beside = at(692.77f, 283.17f), rest = at(652.77f, 283.17f);
    hintHand_->runAction(eng::repeatForever(
        eng::seq(eng::delay(3), eng::fadeIn(0.5), eng::moveTo(0.2, beside), eng::moveTo(0.2, rest),
                 eng::moveTo(0.2, beside), eng::moveTo(0.2, rest), eng::fadeOut(0.5))));
}

void Fridge_View::MovingEffect_Sound2(float) {
    play("tool_back_to_place.mp3");
}

unsigned Fridge_View::play(const char* file) {
    return engine().audio().playEffect(file);
}

void Fridge_View::sendHintAway() {
    hintHand_->runAction(eng::seq(eng::fadeOut(0.2), eng::moveTo(0.2, at(2000, 2000))));
}

// Every check runs on every touch; one that fires does not stop the later ones.
void Fridge_View::Touch_Began(eng::Vec2 p) {
    nextButtonTest(p);
    Home_Button_Test(p);
    openDoorTest(p);
    pickSpoiltItems(p);
    pickSprayBottle(p);
    pickSponge(p);
    pickFreshItem(p);
    closeDoorTest(p);
}

void Fridge_View::Touch_Moved(eng::Vec2 p) {
    dismissHint();
    dragSpoiltItems(p);
    sprayWith(p);
    sprayingFinishedTest();
    wipeWith(p);
    dragFreshItems(p);
}

void Fridge_View::Touch_Ended(eng::Vec2) {
    dropSpoiltItems();
    allThrownTest();
    putSprayBottleBack();
    putSpongeBack();
    wipingFinishedTest();
    dropFreshItems();
    allPlacedTest();
}

void Fridge_View::nextButtonTest(eng::Vec2 p) {
    if (!nextButton_->getBoundingBox().containsPoint(p)) return;
    play("button_press.mp3");
    engine().replaceScene(betweenLevelsScene());
}
