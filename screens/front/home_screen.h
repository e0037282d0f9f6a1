// The home screen: a short scripted scene in which the dusty title is sprayed and brushed clean,
// then the play button that opens the level select, more apps and the icon advertisement.
#pragma once

#include <cstdint>
#include <memory>

#include "app/design.h"
#include "engine/node.h"
#include "engine/particle.h"
#include "engine/sprite.h"

class HelloWorld : public Design_Layer {
public:
    static std::unique_ptr<HelloWorld> create();
    static std::unique_ptr<eng::Scene> createScene();
    bool init();

    // Timed steps of the demonstration, run by the screen's own timers.
    void Tool_Come_Sound(float dt);
    void Spray_Method(float dt);
    void Brush_Sound(float dt);
    void move_object(float dt);

    eng::Sprite* background() const { return background_; }
    eng::Sprite* iconFrame() const { return iconFrame_; }
    eng::Sprite* moreButton() const { return more_; }
    eng::Sprite* character() const { return character_; }
    eng::Sprite* closedEyes() const { return eyes_; }
    eng::Sprite* playButton() const { return play_; }
    eng::Sprite* title() const { return title_; }
    eng::Sprite* titleDust() const { return titleDust_; }
    eng::Sprite* titleLettering() const { return lettering_; }
    eng::Sprite* water() const { return water_; }
    eng::Sprite* sprayBottle() const { return bottle_; }
    eng::Sprite* brush() const { return brush_; }
    eng::ParticleEffect* spray() const { return spray_; }
    eng::ParticleEffect* firstPuff() const { return firstPuff_; }
    eng::ParticleEffect* secondPuff() const { return secondPuff_; }
    int32_t demoPhase() const { return demo_phase; }

private:
    bool onTouchBegan(eng::Vec2 p);
    eng::ParticleEffect* effect(const char* plist, eng::Vec2 where);

    eng::Sprite* background_ = nullptr;
    eng::Sprite* iconFrame_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Sprite* character_ = nullptr;
    eng::Sprite* eyes_ = nullptr;
    eng::Sprite* play_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* titleDust_ = nullptr;
    eng::Sprite* lettering_ = nullptr;
    eng::Sprite* water_ = nullptr;
    eng::Sprite* bottle_ = nullptr;
    eng::Sprite* brush_ = nullptr;
    eng::ParticleEffect* spray_ = nullptr;
    eng::ParticleEffect* firstPuff_ = nullptr;
    eng::ParticleEffect* secondPuff_ = nullptr;
    // 0 before the spray, 2 while spraying, 3 once the bottle has passed behind the title.
    int32_t demo_phase = 0;
};
