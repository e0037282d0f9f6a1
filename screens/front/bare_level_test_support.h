// Test fixture: a level screen with nothing but what every level has (the banner fit, the home
// button and the back key, both opening the leave-level popup), for the shell's tests.
#pragma once

#include <memory>

#include "app/banner_fit.h"
#include "app/design.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/front/leave_popup.h"
#include "screens/scene_flow.h"

class Bare_Level : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene() {
        auto layer = std::make_unique<Bare_Level>();
        layer->init();
        return sceneWith(std::move(layer));
    }

    void init() {
        viewScale(this);
        const DesignSpace d = DesignSpace::read();
        home_ = add(eng::Sprite::create("level_button.png"));
        home_->setPosition(d.at(46.77f, 699.48f));
        home_->setScale(0.7f * d.sx, 0.7f * d.sy);

        enableLevelBackKey(this);
        auto touches = std::make_unique<eng::TouchListener>();
        touches->onBegan = [this](const eng::Touch& t) {
            if (home_->getBoundingBox().containsPoint(touchInLayer(*this, t))) levelHomeButton(this);
            return true;
        };
        addTouchListener(std::move(touches));
    }
    eng::Sprite* homeButton() const { return home_; }

private:
    eng::Sprite* home_ = nullptr;
};
