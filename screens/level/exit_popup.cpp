// Building the leave-level popup and what its buttons do.
#include "screens/level/exit_popup.h"

#include "app/design.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "screens/scene_flow.h"

std::unique_ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() {
    auto popup = std::make_unique<Exit_PopUp_Ad_View>();
    if (!popup->init()) return nullptr;
    return popup;
}

eng::Button* Exit_PopUp_Ad_View::addButton(const char* image, eng::Vec2 where) {
    eng::Button* b = add(eng::Button::create(image, image), 0);
    b->setPosition(where);
    b->setGlobalZOrder(1001);
    return b;
}

bool Exit_PopUp_Ad_View::init() {
    Pennant::hideIconAd();
    Pennant::hideBannerAds();
    Pennant::showRectangleBanner(4);

    readDesign();
    open_check = 1;

    using namespace std::placeholders;
    catcher_ = addButton("Exit_PopUp_trans-bg.png", at(512, 384));
    catcher_->addTouchEventListener(std::bind(&Exit_PopUp_Ad_View::touchEvent, this, _1, _2));
    panel_ = addButton("exit_popup_panel.png", at({512, 223.000122f, 0, -150}));
    constexpr float x = 755.999023f, dx = 150;
    yes_ = addButton("Exit_PopUp_YES.png", at({x, 600, dx}));
    yes_->addTouchEventListener(std::bind(&Exit_PopUp_Ad_View::Yes_touchEvent, this, _1, _2));
    no_ = addButton("Exit_PopUp_NO.png", at({x, 450, dx}));
    no_->addTouchEventListener(std::bind(&Exit_PopUp_Ad_View::No_touchEvent, this, _1, _2));
    more_ = addButton("Exit_PopUp_MORE.png", at({x, 300, dx}));
    more_->addTouchEventListener(std::bind(&Exit_PopUp_Ad_View::More_touchEvent, this, _1, _2));

    // The catcher covers the canvas only; a touch beyond it (a parked button of the level, say)
    // must not reach the level either, or it could change the scene under the paused loop.
    auto beyond = std::make_unique<eng::TouchListener>();
    beyond->swallow = true;
    beyond->onBegan = [](const eng::Touch&) { return true; };
    addTouchListener(std::move(beyond));
    return true;
}

// Only keeps the touches from the level.
void Exit_PopUp_Ad_View::touchEvent(eng::Button*, eng::TouchEventType) {}

void Exit_PopUp_Ad_View::Yes_touchEvent(eng::Button*, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Began) return;
    open_check = 0;
    Pennant::hideRectangleBanner();
    Pennant::showInterstitialAds();
    Pennant::hideBannerAds();
    eng::Engine& engine = eng::Engine::current();
    eng::Audio& audio = engine.audio();
    audio.stopAllEffects();
    audio.playEffect("142.mp3");
    engine.resume();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    engine.replaceScene(levelSelectScene());
}

void Exit_PopUp_Ad_View::No_touchEvent(eng::Button*, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Began) return;
    open_check = 0;
    Pennant::hideRectangleBanner();
    Pennant::showBannerAdsTop();
    eng::Engine& engine = eng::Engine::current();
    eng::Audio& audio = engine.audio();
    audio.resumeEffects(Effects_To_Resume);
    audio.resumeBackgroundMusic();
    audio.playEffect("142.mp3");
    engine.resume();
    // Parked far off the canvas, where nothing can reach it again; so it goes at the end of the
    // frame rather than stay in the level, which would walk every parked popup on every frame.
    for (eng::Button* b : {catcher_, yes_, no_, more_, panel_}) b->setPosition(10000, 10000);
    if (parent()) parent()->removeChild(this);
}

void Exit_PopUp_Ad_View::More_touchEvent(eng::Button*, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Began) return;
    Pennant::showMoreApps();
    eng::Engine::current().audio().playEffect("142.mp3");
}
