// The between-levels screen: an interstitial, the logo, a bar that fills in ten steps, the rating
// prompt from the second launch on, and then the level that LEVEL_NO names.
#pragma once

#include <memory>

#include "app/design.h"
#include "engine/node.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

class LoadingScreen_Morvel : public Design_Layer {
public:
    static std::unique_ptr<LoadingScreen_Morvel> create();
    static std::unique_ptr<eng::Scene> scene();
    bool init();

    // Timed steps, run by the screen's own timers.
    void Progressbar_process(float dt);
    void rateusMethod(float dt);
    void Progressbarborder_Hide(float dt);
    void Progressbar_Hide(float dt);
    void Open_Level();

    eng::Sprite* background() const { return background_; }
    eng::Sprite* iconFrame() const { return iconFrame_; }
    eng::Sprite* logo() const { return logo_; }
    eng::Sprite* barFrame() const { return barFrame_; }
    eng::ProgressBar* bar() const { return bar_; }
    eng::Sprite* moreButton() const { return more_; }
    bool ratingAsked() const { return rateus_asked; }

private:
    bool onTouchBegan(eng::Vec2 p);

    eng::Sprite* background_ = nullptr;
    eng::Sprite* iconFrame_ = nullptr;
    eng::Sprite* logo_ = nullptr;
    eng::Sprite* barFrame_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
    eng::Sprite* more_ = nullptr;
    bool rateus_asked = false;  // the prompt is asked for at most once a visit
};
