// The studio loading screen: the logo's flip and a count from 1 to 100 that speeds up once the
// host has an interstitial ready, then the home screen.
#pragma once

#include <cstdint>
#include <memory>

#include "app/design.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

class Quillby_LoadingScreen : public Design_Layer {
public:
    static std::unique_ptr<Quillby_LoadingScreen> create();
    static std::unique_ptr<eng::Scene> createScene();
    bool init();

    // Timed steps, run by the screen's own timers.
    void progressbar_fill_start();
    void AdLoad(float dt);
    void progress_done(float dt);

    eng::Sprite* background() const { return background_; }
    eng::Sprite* logo() const { return logo_; }
    eng::Sprite* barFrame() const { return barFrame_; }
    eng::ProgressBar* bar() const { return bar_; }
    eng::Label* label() const { return label_; }
    int32_t count() const { return count_; }

private:
    eng::Sprite* background_ = nullptr;
    eng::Sprite* logo_ = nullptr;
    eng::Sprite* barFrame_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
    eng::Label* label_ = nullptr;
    int32_t count_ = 0;  // the percentage reached
};
