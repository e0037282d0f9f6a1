// The demo scene: three room pictures that jump when touched and follow a dragging finger, a
// title, a filling progress bar, a button that starts the scene again, and sparkles.
#pragma once

#include <memory>
#include <vector>

#include "engine/button.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/particle.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

namespace platform {

class DemoScreen : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
    static std::unique_ptr<DemoScreen> create();

    // The room pictures, back to front.
    const std::vector<eng::Sprite*>& rooms() const { return rooms_; }
    eng::ProgressBar* progress() const { return progress_; }
    eng::Button* restartButton() const { return restart_; }

private:
    void build();
    bool touchBegan(const eng::Touch& t);
    void touchMoved(const eng::Touch& t);
    void touchEnded(const eng::Touch& t);
    void fillStep(float dt);

    eng::Sprite* background_ = nullptr;
    std::vector<eng::Sprite*> rooms_;
    eng::Label* title_ = nullptr;
    eng::ProgressBar* progress_ = nullptr;
    eng::Button* restart_ = nullptr;
    eng::ParticleEffect* sparkles_ = nullptr;
    eng::Sprite* held_ = nullptr;
    eng::Vec2 lastTouch_;
};

}  // namespace platform
