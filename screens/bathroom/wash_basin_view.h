// The wash-basin close-up: spray four germs away in a fixed order, scrub two green stains, scrub
// the black dust, then the celebration that marks the basin clean.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/node.h"
#include "engine/geometry.h"
#include "engine/particle.h"
#include "engine/sprite.h"
#include "screens/bathroom/cleaning_screen.h"

class Wash_Basin_View : public Cleaning_Screen {
public:
    static std::unique_ptr<Wash_Basin_View> create();
    static std::unique_ptr<eng::Scene> createScene();

    // Spray_Tool_State: 2 while a germ is being sprayed, and when all are gone.
    enum : int32_t { kBusy = 2 };
    // Design points: the spray bottle at home and out of the way (the scrubbers': kToolHome).
    static constexpr eng::Vec2 kSprayHome{518.99f, 91.48f};
    static constexpr eng::Vec2 kSprayAway{518.99f, -200};

    // Read by tests and tools; only the screen changes them.
    eng::Sprite* blackDust() const { return Black_Dust; }
    eng::Sprite* greenStain(int n) const { return n == 1 ? Green_Stain_1 : Green_Stain_2; }
    eng::Sprite* germ(int n) const { return Germ[n - 1]; }
    eng::Sprite* germHint(int n) const { return Germ_Hint[n - 1]; }
    eng::Sprite* sprayBottle() const { return Spray_Bottle; }
    eng::Sprite* greenScrubber() const { return Green_Scrubber; }
    eng::Sprite* blackScrubber() const { return Black_Scrubber; }
    eng::Sprite* blackHit() const { return Black_Hit; }
    eng::Sprite* upperGreenArrow() const { return Upper_Green_Arrow; }
    eng::Sprite* lowerGreenArrow() const { return Lower_Green_Arrow; }
    eng::Sprite* blackDustArrow() const { return Black_Dust_Arrow; }
    int32_t sprayStep() const { return Spray_Step; }
    int32_t sprayToolState() const { return Spray_Tool_State; }
    int32_t greenToolState() const { return Green_Tool_State; }
    int32_t blackToolState() const { return Black_Tool_State; }

private:
    // One germ's turn with the spray bottle, in the order they are sprayed.
    struct Germ_Turn {
        eng::Sprite* germ;
        eng::Sprite* hint;
        eng::Vec2 sprayPoint;  // where the bottle stands while it sprays
        eng::Vec2 particleAt;
        float rotation;  // of the bottle and the spray
        eng::Sprite* nextHint;
    };

    bool Build_Layout() override;
    void Germ_Dance(eng::Sprite* germ, bool late);

    void Touch_Began(eng::Vec2 p) override;
    void Touch_Moved(eng::Vec2 p) override;
    void Touch_Ended(eng::Vec2 p) override;

    void Spray_Move(eng::Vec2 p);
    void Spray_Method(float dt);
    void Tool_Come_Sound(float dt) override;
    void Praise_Burst_Places() override;
    void Green_Task_End();
    void Black_Task_End();

    eng::Sprite* Background = nullptr;
    eng::Sprite* Basin = nullptr;
    eng::Sprite* Black_Dust = nullptr;
    eng::Sprite* Green_Stain_1 = nullptr;
    eng::Sprite* Green_Stain_2 = nullptr;
    std::array<eng::Sprite*, 4> Germ{};
    eng::Sprite* Spray_Bottle = nullptr;
    eng::Sprite* Green_Scrubber = nullptr;
    eng::Sprite* Black_Scrubber = nullptr;
    eng::Sprite* Black_Hit = nullptr;
    eng::Sprite* Upper_Green_Arrow = nullptr;
    eng::Sprite* Lower_Green_Arrow = nullptr;
    eng::Sprite* Black_Dust_Arrow = nullptr;
    std::array<eng::Sprite*, 4> Germ_Hint{};
    eng::ParticleEffect* Spray_Particle = nullptr;

    std::array<Germ_Turn, 4> Germ_Turns{};
    Wipe_Task Green_Task;
    Wipe_Task Black_Task;

    int32_t Spray_Tool_State = kReady;
    int32_t Spray_Step = 0;
    int32_t Green_Tool_State = kReady;
    int32_t Black_Tool_State = kReady;
};
