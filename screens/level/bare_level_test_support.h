// Test fixture: a level screen with nothing but what every level has (the banner fit, the home
// button and the back key, both opening the leave-level popup), for the shell's tests.
#pragma once

#include <memory>

#include "engine/node.h"
#include "screens/level/level_layer.h"
#include "screens/scene_flow.h"

class Bare_Level : public Level_Layer {
public:
    static std::unique_ptr<eng::Scene> createScene() {
        auto layer = std::make_unique<Bare_Level>();
        layer->init();
        return sceneWith(std::move(layer));
    }

private:
    bool Build_Layout() override {
        Place_Home_Button({46.77f, 699.48f});
        return true;
    }
    void Touch_Began(eng::Vec2 p) override { Home_Button_Test(p); }
};
