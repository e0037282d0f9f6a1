// Building the home screen, its demonstration and what its touches and keys do.
#include "screens/front/home_screen.h"

#include "app/design.h"
#include "bridge/pennant.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "screens/front/front_parts.h"
#include "screens/scene_flow.h"

// Plays a scripted cleaning scene and then brings in the play button. Building the layer places
// the sprites, starts their entrances and schedules Spray_Method at 2 s; that step starts the
// water, bottle, brush and dust actions and schedules Brush_Sound and move_object to match them.
// The steps share demo_phase and the dust's opacity and rotation, so changing one duration means
// checking the others. The second run of move_object, at 8.2 s, ends the scene, while more apps
// and the keys work from the start.
std::unique_ptr<HelloWorld> HelloWorld::create() {
    auto layer = std::make_unique<HelloWorld>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> HelloWorld::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> homeScene() {
    return HelloWorld::createScene();
}

// Order 3 puts the particles above the title at 2 and below the brush at 5.
eng::ParticleEffect* HelloWorld::effect(const char* plist, eng::Vec2 where) {
    eng::ParticleEffect* p = add(eng::ParticleEffect::create(plist), 3);
    p->setPosition(where);
    p->setScale(sx, sy);
    return p;
}

bool HelloWorld::init() {
    readDesign();
    const eng::Vec2 standing = at(880.40f, 317.11f);

    background_ = place("Main_screen_bg.png", {W / 2, H / 2});
    iconFrame_ = place("Ad_Button_UI.png", at(90, 657.616f), 50);
    iconFrame_->runAction(pulse(1.1f, 1.0f));
    more_ = place("screen_more.png", at(70.00f, 67.00f));
    more_->setScale(0.7f * sx, 0.7f * sy);
    // The 0.7 is just the starting size: the pulse goes on to 0.9 and 1.0 and does not come back
    // to it.
    more_->runAction(pulse(0.9f * mean(), 1.0f * mean()));

    character_ = place("ms_character.png", at(1200, 317.11f));
    character_->runAction(eng::easeBackOut(eng::moveTo(1.0, standing)));
    eyes_ = place("ms_character_eye_close.png", at(1200, 317.11f));
    eyes_->setVisible(false);
    // The eyes set off one second after the character and join it at 2.0 s.
    eyes_->runAction(eng::seq(eng::delay(1.0), eng::easeBackOut(eng::moveTo(1.0, standing))));
    // One cycle lasts 2 s, showing the closed eyes from 0.5 to 1.0, then from 2.5 to 3.0. The
    // first blink falls while they still wait at x 1200.
    eyes_->runAction(eng::repeatForever(
        eng::seq(eng::delay(0.5), eng::show(), eng::delay(0.5), eng::hide(), eng::delay(1.0))));

    play_ = place("play_button.png", at(-609, 316.11f));

    // The title carries the factors; its dust and lettering stand in its own coordinates.
    title_ = place("title.png", at(518, 540), 2);
    titleDust_ = title_->add(eng::Sprite::create("title_dust.png"), 0);
    titleDust_->setPosition(328.30f, 176.34f);
    // 2 - 3 = -1, and a negative order draws the lettering behind its own parent, while the dust
    // at 0 lies over it.
    lettering_ = title_->add(eng::Sprite::create("_titlelettering.png"), title_->getLocalZOrder() - 3);
    lettering_->setPosition(467.08f, 216.28f);

    water_ = place("water_title.png", at(480.05f, 527.76f), 3);
    water_->setOpacity(0);
    bottle_ = place("title_windex.png", at(474.06f, -100), 3);
    bottle_->setRotation(20);
    bottle_->runAction(eng::seq(eng::delay(1.0), eng::easeBackOut(eng::moveTo(1.0, at(618.83f, 435.91f)))));
    brush_ = place("Brush_for_dirt.png", at(474.06f, -106.46f), 5);
    brush_->setRotation(20);

    offerIconAd(iconFrame_, at(90, 667.616f));

    engine().audio().playEffect("Home_Cleaning.mp3");

    auto keys = std::make_unique<eng::KeyListener>();
    keys->onKeyReleased = [this](eng::KeyCode) { engine().end(); };
    addKeyListener(std::move(keys));
    auto touches = std::make_unique<eng::TouchListener>();
    touches->onBegan = [this](const eng::Touch& t) { return onTouchBegan(t.getLocation()); };
    addTouchListener(std::move(touches));

    scheduleOnce(
        "Tool_Come_Sound", [this](float dt) { Tool_Come_Sound(dt); }, 1.5f);
    scheduleOnce(
        "Spray_Method", [this](float dt) { Spray_Method(dt); }, 2.0f);
    return true;
}

void HelloWorld::Tool_Come_Sound(float) {
    engine().audio().playEffect("woosh.mp3");
}

void HelloWorld::Spray_Method(float) {
    engine().audio().playEffect("spray.mp3");
    // The first run of move_object finds this 2 and so knows itself from the second.
    demo_phase = 2;

    spray_ = effect("spray.plist", at(608.84f, 514.79f));
    spray_->setRotation(180);

    // Counted from 2.0 s, the water fades in from 2.2 to 2.7; the separate fade-out below runs
    // from 3.0 to 5.5, so the two do not fight over the opacity.
    water_->runAction(eng::seq(eng::delay(0.2), eng::fadeTo(0.5, 255)));
    bottle_->runAction(eng::seq(eng::delay(0.7), eng::jumpTo(0.5, at(314.33f, 603.64f), 50, 1)));
    // In from below, then two strokes across the title and back.
    const float y = 458.877106f * sy + 40;
    // The brush is in at 4.2 s and its strokes end at 5.2, 6.2, 7.2 and 8.2, the last as
    // move_object runs again.
    brush_->runAction(eng::seq(eng::delay(1.2), eng::easeBackOut(eng::moveTo(1.0, {512 * sx, y})),
                               eng::moveTo(1.0, {314 * sx, y}), eng::moveTo(1.0, {631 * sx, y}),
                               eng::moveTo(1.0, {314 * sx, y}), eng::moveTo(1.0, {631 * sx, y})));
    // Starts at 4.2 s, when the brush arrives, and ends at 7.7.
    titleDust_->runAction(eng::seq(eng::delay(2.2), eng::fadeOut(3.5)));
    water_->runAction(eng::seq(eng::delay(1.0), eng::fadeOut(2.5)));

    // One repeat after a first delay of 0.8 gives two runs, at 2.8 and 8.2 s.
    schedule(
        "move_object", [this](float dt) { move_object(dt); }, 5.4f, 1, 0.8f);
    scheduleOnce(
        "Tool_Come_Sound", [this](float dt) { Tool_Come_Sound(dt); }, 1.7f);
    // Two repeats give three runs, at 4.2, 5.85 and 7.5 s.
    schedule(
        "Brush_Sound", [this](float dt) { Brush_Sound(dt); }, 1.65f, 2, 2.2f);
}

void HelloWorld::Brush_Sound(float) {
    engine().audio().playEffect("nail_brush.mp3");
    // The dust's rotation marks how many puffs it has given off.
    if (titleDust_->getOpacity() <= 199 && titleDust_->getRotation() == 0) {
        // The dust's opacity is near 255, 135 and 15 at the three runs, so the first puff comes
        // with the second sound and the other with the third.
        titleDust_->setRotation(1);
        firstPuff_ = effect("dust_new.plist", at(605.85f, 517.78f));
    }
    // Tested after the block above has set the marker, so an opacity already at 99 or less on the
    // first puff would give both in one run.
    if (titleDust_->getOpacity() <= 99 && titleDust_->getRotation() == 1) {
        titleDust_->setRotation(2);
        secondPuff_ = effect("dust_new.plist", at(405.18f, 525.77f));
    }
}

void HelloWorld::move_object(float) {
    if (demo_phase == 2) {
        // The bottle has sprayed: it passes behind the title.
        demo_phase = 3;
        bottle_->setLocalZOrder(1);
        return;
    }
    engine().audio().stopAllEffects();
    // Order 1 is below the title's 2, so the brush is put away behind it.
    brush_->setLocalZOrder(1);
    brush_->setRotation(0);
    brush_->runAction(eng::jumpTo(0.3, at(532.97f, 611.63f), 50, 1));
    play_->runAction(eng::seq(eng::delay(0.5), eng::easeBackOut(eng::moveTo(1.0, at(444.11f, 160.37f)))));
    // Runs beside the move and starts at once, so the button is already pulsing when it sets off
    // at 8.7 s.
    play_->runAction(pulse(1.1f * mean(), 1.0f * mean()));
    scheduleOnce(
        "Tool_Come_Sound", [this](float dt) { Tool_Come_Sound(dt); }, 1.0f);
}

bool HelloWorld::onTouchBegan(eng::Vec2 p) {
    eng::Audio& audio = engine().audio();
    if (play_->getBoundingBox().containsPoint(p)) {
        audio.playEffect("button_press.mp3");
        engine().replaceScene(levelSelectScene());
    }
    // Still reached after a press on play, so this screen must outlive the replaceScene call
    // above.
    if (more_->getBoundingBox().containsPoint(p)) {
        audio.playEffect("button_press.mp3");
        Pennant::showMoreApps();
    }
    return true;
}
