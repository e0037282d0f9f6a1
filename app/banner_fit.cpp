// The banner-fit check and the repeating action that runs it on a level layer.
#include "app/banner_fit.h"

#include "app/game_application.h"
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/actions.h"
#include "engine/engine.h"

void GameApplication::GetBannerHeight(eng::Node* root) {
    eng::Audio& audio = eng::Engine::current().audio();
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic("background4.mp3", true);

    if (root->getScaleY() != 1.0f) return;
    root->setAnchorPoint({0.5f, 0.0f});
    const float s = root->getScaleY();
    const int h = Pennant::getBannerHeight();
    // A report as tall as the screen (or no known screen) would flatten or flip the level, and a
    // negative one would stretch it past the top: treat them like "no banner yet" and look again
    // next second.
    if (h < 0 || Device_Resosultion_Height <= 0 || static_cast<float>(h) >= Device_Resosultion_Height) return;
    root->setScaleY(s - static_cast<float>(h) / Device_Resosultion_Height);
}

void viewScale(eng::Node* root) {
    GameApplication::GetBannerHeight(root);
    root->runAction(eng::repeatForever(
        eng::seq(eng::delay(1.0), eng::callFunc([root] { GameApplication::GetBannerHeight(root); }))));
}
