// Building the studio loading screen and its count.
#include "screens/front/loading_screen.h"

#include <cstdio>

#include "app/design.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "screens/scene_flow.h"

// Runs the loading screen as a chain of timed steps. init lays out the screen and starts the
// logo's flip, whose last action starts two named timers: progress_done raises the count and
// AdLoad asks the host for an interstitial. Once one is ready, AdLoad ends itself and restarts the
// count at a faster pace. At 100 progress_done stops both timers and moves on to the home screen.
std::unique_ptr<Quillby_LoadingScreen> Quillby_LoadingScreen::create() {
    auto layer = std::make_unique<Quillby_LoadingScreen>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Quillby_LoadingScreen::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> loadingScene() {
    return Quillby_LoadingScreen::createScene();
}

bool Quillby_LoadingScreen::init() {
    readDesign();

    background_ = place("demobg.png", at(512, 384));
    logo_ = place("logoo.png", at({512, 600, 0, -60}));
    barFrame_ = place("Progress_Bar_01.png", at(-512, 346));
    barFrame_->runAction(eng::easeBackInOut(eng::moveTo(0.5, at(512, 200))));

    bar_ = add(eng::ProgressBar::create("Progress_Bar_02.png"));
    bar_->setPosition(at(512, 200));
    bar_->setTypeBar();
    bar_->setMidpoint({0, 0.5f});
    bar_->setBarChangeRate({1, 0});
    // Midpoint x 0 with a change rate of 1 across and 0 up makes the bar grow rightwards from its
    // left edge at full height.
    bar_->setPercentage(0);

    // Invisible until the count's first step gives it a number.
    label_ = add(eng::Label::createWithTTF("0", "arial.ttf", 40));
    label_->setPosition(at({512, 300, 0, -30}));
    label_->setTextColor({255, 255, 255});
    label_->setScale(0);

    // The flip: a pause, a still half second, narrow to a line, widen again; then the count.
    logo_->runAction(eng::seq(eng::delay(1.0), eng::scaleTo(0.5, sx, sy), eng::scaleTo(0.5, 0, sy),
                              eng::scaleTo(0.5, sx, sy),
                              eng::callFunc([this] { progressbar_fill_start(); })));

    auto keys = std::make_unique<eng::KeyListener>();
    keys->onKeyReleased = [this](eng::KeyCode) { engine().end(); };
    addKeyListener(std::move(keys));
    return true;
}

// Called when the flip ends, 1.0 + 3 * 0.5 = 2.5 s in, so the first step comes at 3.1 s and the
// first check at 3.5 s.
void Quillby_LoadingScreen::progressbar_fill_start() {
    schedule(
        "progress_done", [this](float dt) { progress_done(dt); }, 0.6f);
    schedule(
        "AdLoad", [this](float dt) { AdLoad(dt); }, 1.0f);
}

void Quillby_LoadingScreen::AdLoad(float) {
    if (!Pennant::isInterstitalADLoaded()) return;
    unschedule("AdLoad");
    // The slow timer has to go before the fast one takes over its name. count_ is kept: an
    // interstitial found at 10.5 s leaves the count at 13, and the other 87 steps take 4.35 s.
    unschedule("progress_done");
    schedule(
        "progress_done", [this](float dt) { progress_done(dt); }, 0.05f);
}

void Quillby_LoadingScreen::progress_done(float) {
    ++count_;
    bar_->setPercentage(static_cast<float>(count_));
    label_->setScale(sx, sy);
    char text[32];
    std::snprintf(text, sizeof text, "%d %%", count_);
    label_->setString(text);
    if (count_ < 100) return;

    // The new scene takes over a frame later, so both timers stop here to keep the count from
    // passing 100 and the finish from running twice.
    unschedule("AdLoad");
    unschedule("progress_done");
    label_->setVisible(false);
    AdSponsor::AppOpenMethod();
    eng::Settings& settings = engine().settings();
    // A missing flag reads as false, so the first completed load just stores it. Later launches
    // find it and set RateUsManage.
    if (settings.getBool("FirstTimeRateUs", false)) {
        RateUsManage = true;
    } else {
        settings.setBool("FirstTimeRateUs", true);
    }
    engine().replaceScene(homeScene());
}
