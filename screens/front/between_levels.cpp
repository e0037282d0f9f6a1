// Building the between-levels screen and opening the next level.
#include "screens/front/between_levels.h"

#include "app/design.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "screens/front/front_parts.h"
#include "screens/scene_flow.h"

// Holds the player for 6.5 s between two levels. Building the layer sets the ads, lays out the
// sprites and starts four timers, and the timers drive the rest: the bar is full at 5 s, the
// rating prompt may come at 3 s, and at 6.5 s the bar goes and Open_Level picks the next screen by
// LEVEL_NO, a global counter that it moves on. A touch can open more apps but does not change the
// timing.
std::unique_ptr<LoadingScreen_Morvel> LoadingScreen_Morvel::create() {
    auto layer = std::make_unique<LoadingScreen_Morvel>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> LoadingScreen_Morvel::scene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> betweenLevelsScene() {
    return LoadingScreen_Morvel::scene();
}

bool LoadingScreen_Morvel::init() {
    Pennant::showInterstitialAds();
    Pennant::hideBannerAds();
    // Late rewarded-video events of the decoration screen must reach no screen.
    Pennant::removePennantRewardListener();

    readDesign();

    background_ = place("demobg.png", at(512, 384));
    // The third value shifts x by -90, so on a 1024 wide canvas the frame stands at 934, the x
    // that offerIconAd is given below.
    iconFrame_ = place("Ad_Button_UI.png", at({1024, 657.616f, -90}), 50);
    iconFrame_->runAction(pulse(1.1f, 1.0f));
    // Rate 0: below the canvas for the whole move, then at once in place.
    logo_ = place("logoo.png", at(512, -200));
    logo_->runAction(eng::easeOut(eng::moveTo(0.7, at(512, 470)), 0));
    barFrame_ = place("Progress_Bar_01.png", at(512, 210));

    bar_ = add(eng::ProgressBar::create("Progress_Bar_02.png"));
    bar_->setPosition(at(512, 210));
    bar_->setScale(sx, sy);
    bar_->setTypeBar();
    // Midpoint x 0 with a change rate of 1 in x and 0 in y makes the bar grow from its left edge
    // at full height.
    bar_->setMidpoint({0, 1});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);

    more_ = place("More_Button.png", at(920, 100));

    offerIconAd(iconFrame_, at(934, 667.616f));

    // No key listener: the back key does nothing here.
    auto touches = std::make_unique<eng::TouchListener>();
    touches->onBegan = [this](const eng::Touch& t) { return onTouchBegan(t.getLocation()); };
    addTouchListener(std::move(touches));

    schedule(
        "Progressbar_process", [this](float dt) { Progressbar_process(dt); }, 0.5f);
    schedule(
        "Progressbarborder_Hide", [this](float dt) { Progressbarborder_Hide(dt); }, 6.5f);
    schedule(
        "Progressbar_Hide", [this](float dt) { Progressbar_Hide(dt); }, 6.5f);
    scheduleOnce(
        "rateusMethod", [this](float dt) { rateusMethod(dt); }, 3.0f);
    return true;
}

void LoadingScreen_Morvel::Progressbar_process(float) {
    const float p = bar_->getPercentage();
    // 90 is still below 92 and becomes 100, so the tenth step fills the bar; 100 fails the test
    // and stays 100.
    bar_->setPercentage(p >= 0 && p < 92 ? p + 10 : 100);
}

void LoadingScreen_Morvel::rateusMethod(float) {
    if (RateUsManage && !rateus_asked) {
        rateus_asked = true;
        AdSponsor::RateGame();
    }
}

void LoadingScreen_Morvel::Progressbarborder_Hide(float) {
    barFrame_->setVisible(false);
}

void LoadingScreen_Morvel::Progressbar_Hide(float) {
    bar_->setVisible(false);
    Open_Level();
}

void LoadingScreen_Morvel::Open_Level() {
    Pennant::hideRectangleBanner();
    Pennant::showBannerAdsTop();
    Pennant::hideIconAd();
    const int32_t n = LEVEL_NO;
    // The counter moves before the level is built, so code run by the level already reads n + 1:
    // from 1, the fridge opens with LEVEL_NO at 2.
    LEVEL_NO = n + 1;
    switch (n) {
        case 0:
            engine().replaceScene(roomCleaningScene());
            break;
        case 1:
            engine().replaceScene(fridgeScene());
            break;
        case 2:
            engine().replaceScene(bathroomScene());
            break;
        // Other numbers, such as 3 or -1, leave this screen up although LEVEL_NO has moved.
        default:
            break;
    }
}

bool LoadingScreen_Morvel::onTouchBegan(eng::Vec2 p) {
    if (more_->getBoundingBox().containsPoint(p)) {
        engine().audio().playEffect("button_press.mp3");
        Pennant::showMoreApps();
    }
    return true;
}
