// A level screen with nothing but what every level has: the banner fit, the home button and
// the back key, both opening the leave-level popup. Stands in for levels not built yet.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/scene_flow.h"

class Bare_Level : public eng::Layer {
public:
    template <class L = Bare_Level>
    static std::unique_ptr<L> create() {
        auto layer = std::make_unique<L>();
        if (!layer->init()) return nullptr;
        return layer;
    }
    template <class L = Bare_Level>
    static std::unique_ptr<eng::Scene> createScene() {
        return sceneWith(create<L>());
    }

    bool init();
    eng::Sprite* homeButton() const { return home_; }

private:
    float W = 0, H = 0, sx = 1, sy = 1;
    eng::Sprite* home_ = nullptr;
};
