// Building the level select and what its touches and back key do.
#include "screens/front/level_screen.h"

#include "app/design.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "screens/front/front_parts.h"
#include "screens/scene_flow.h"

// Builds the level select and turns its touches into scene changes. The factories run init, which
// places the sprites, starts their pulses, offers the icon advertisement and registers the key and
// touch listeners. After that a released key or the home button leads to the home screen, more
// apps leaves this screen up, and a tile stores its number in LEVEL_NO before opening its level.
std::unique_ptr<Level_Screen> Level_Screen::create() {
    auto layer = std::make_unique<Level_Screen>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Level_Screen::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> levelSelectScene() {
    return Level_Screen::createScene();
}

bool Level_Screen::init() {
    readDesign();

    eng::Engine& engine = eng::Engine::current();
    eng::Audio& audio = engine.audio();
    // Music that is already playing is left alone, so arriving here does not start the track over.
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic("background4.mp3", true);

    auto keys = std::make_unique<eng::KeyListener>();
    keys->onKeyReleased = [](eng::KeyCode) { eng::Engine::current().replaceScene(homeScene()); };
    addKeyListener(std::move(keys));

    background_ = place("LSS_bg.png", {W / 2, H / 2});
    // The third number is an offset: 1024 - 90 puts the frame at x 934 on a 1024 by 768 screen,
    // the x where the advertisement is offered below.
    iconFrame_ = place("Ad_Button_UI.png", at({1024, 657.616f, -90}), 50);
    iconFrame_->runAction(pulse(1.1f, 1.0f));
    more_ = place("screen_more.png", at(152.00f, 586.67f));
    more_->setScale(0.7f * sx, 0.7f * sy);
    // The pulse brings its own scales, so 0.7 is just the starting size and half a second later
    // the button is at 0.9. Home has no pulse and keeps 0.7.
    more_->runAction(pulse(0.9f * mean(), 1.0f * mean()));
    home_ = place("home.png", at(50.76f, 586.67f));
    home_->setScale(0.7f * sx, 0.7f * sy);
    livingRoom_ = place("living_room_level.png", at(395.19f, 276.18f));
    livingRoom_->runAction(pulse(0.95f, 1.0f));
    fridge_ = place("Fridge_level.png", at(630.81f, 279.17f));
    fridge_->runAction(pulse(0.95f, 1.0f));
    bathroom_ = place("bathroom_level.png", at(866.42f, 287.16f));
    bathroom_->runAction(pulse(0.95f, 1.0f));

    offerIconAd(iconFrame_, at(934, 667.616f));

    audio.playEffect("select_your_level.mp3");

    auto touches = std::make_unique<eng::TouchListener>();
    touches->onBegan = [this](const eng::Touch& t) { return onTouchBegan(t.getLocation()); };
    addTouchListener(std::move(touches));
    return true;
}

bool Level_Screen::onTouchBegan(eng::Vec2 p) {
    eng::Engine& engine = eng::Engine::current();
    eng::Audio& audio = engine.audio();
    if (more_->getBoundingBox().containsPoint(p)) {
        audio.playEffect("button_press.mp3");
        Pennant::showMoreApps();
    }
    if (home_->getBoundingBox().containsPoint(p)) {
        audio.playEffect("button_press.mp3");
        engine.replaceScene(homeScene());
    }
    // The stored number names the level that comes after the chosen one.
    auto openLevel = [&](int32_t next, std::unique_ptr<eng::Scene> (*scene)()) {
        // Stored before scene() runs, so the code that builds the level already finds the new
        // number.
        LEVEL_NO = next;
        audio.playEffect("button_press.mp3");
        Pennant::showInterstitialAds();
        Pennant::showBannerAdsTop();
        Pennant::hideIconAd();
        engine.replaceScene(scene());
    };
    if (livingRoom_->getBoundingBox().containsPoint(p)) openLevel(1, roomCleaningScene);
    if (fridge_->getBoundingBox().containsPoint(p)) openLevel(2, fridgeScene);
    if (bathroom_->getBoundingBox().containsPoint(p)) openLevel(3, bathroomScene);
    return true;
}
