// The fridge level, one screen: open the door, throw the spoilt food into the bins, spray and
// wipe the dirt, stock the fresh food in a fixed order, close the door.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particle.h"
#include "engine/sprite.h"
#include "screens/level/level_layer.h"

class Fridge_View : public Level_Layer {
public:
    static std::unique_ptr<Fridge_View> create();
    static std::unique_ptr<eng::Scene> createScene();

    // --- state codes ------------------------------------------------------------------------
    enum : int32_t { kDoorClosed = 1, kDoorOpened = 2 };  // doorState
    enum : int32_t { kSpoiltWaiting = 1, kSpoiltHeld = 2, kSpoiltInBin = 3, kSpoiltCleared = 4 };
    enum : int32_t { kSpoiltLocked = 0, kSpoiltMovable = 1 };  // spoiltUnlocked
    // sprayState and spongeState
    enum : int32_t { kToolUnused = 0, kToolPutBack = 1, kToolHeld = 2, kToolFinished = 4 };
    enum : int32_t {
        kFreshWaiting = 1,
        kFreshHeld = 2,
        kFreshPlaced = 3,
        kFreshAllPlaced = 4,
        kFreshDoorShut = 5
    };
    enum : int32_t { kMayClose = 1, kClosed = 2 };  // closeAllowed

    // --- timed steps, scheduled on the layer under their own names ---------------------------
    void MovingEffect_Sound2(float dt);
    void LetsGetridoffbaditems_Sound(float dt);
    void DustBin_Sound(float dt);
    void MovingEffect_Sound(float dt);
    void BrownBin_Shake(float dt);
    void GreenBin_Shake(float dt);
    void FridgeDirt_sound(float dt);
    void Letsputsomefreshstuff(float dt);
    void Gooditemspopupsound(float dt);
    void Youhavegorskills(float dt);
    void GoodJob(float dt);
    void View_Done(float dt);

    // --- objects, in creation order; read by tests and tools, changed only by the screen -----
    eng::Sprite* background = nullptr;
    eng::Sprite* fridgeBody = nullptr;
    std::array<eng::Sprite*, 18> dirtSpots{};
    eng::Sprite* snakeTail = nullptr;
    std::array<eng::Sprite*, 10> spoiltItems{};
    eng::ParticleEffect* milkSplash = nullptr;
    std::array<eng::Sprite*, 5> bees{};
    std::array<eng::Sprite*, 3> differentBees{};
    eng::Sprite* closedDoor = nullptr;
    std::array<eng::Sprite*, 3> doorFrames{};
    eng::Sprite* openDoor = nullptr;
    eng::Sprite* handle1 = nullptr;
    eng::Sprite* handle2 = nullptr;
    eng::Sprite* brownBinBack = nullptr;
    eng::Sprite* brownBinFront = nullptr;
    eng::Sprite* greenBinBack = nullptr;
    eng::Sprite* greenBinFront = nullptr;
    eng::Sprite* throwZone = nullptr;
    std::array<eng::Sprite*, 18> sprayStains{};
    std::array<eng::Sprite*, 18> wipeArrows{};
    std::array<eng::Sprite*, 10> silhouettes{};
    std::array<eng::Sprite*, 10> freshItems{};
    eng::Sprite* craftBagBack = nullptr;
    eng::Sprite* craftBagFront = nullptr;
    eng::ParticleEffect* sprayMist = nullptr;
    eng::Sprite* sprayBottle = nullptr;
    eng::Sprite* sprayNozzle = nullptr;
    eng::ParticleEffect* soapBubbles = nullptr;
    eng::Sprite* sponge = nullptr;
    eng::ParticleEffect* shineBurst = nullptr;
    eng::Sprite* hintHand = nullptr;
    eng::Sprite* girlBody = nullptr;
    eng::Sprite* girlEyesClosed = nullptr;
    eng::Sprite* girlHair = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::ParticleEffect* confetti = nullptr;  // made when the door closes at the end

    // --- state, indexed from 0 for item 1 --------------------------------------------------------
    std::array<int32_t, 10> spoiltState{};
    int32_t doorState = kDoorClosed;
    int32_t sprayState = kToolUnused;
    int32_t spongeState = kToolUnused;
    std::array<int32_t, 10> freshState{};
    int32_t spoiltUnlocked = kSpoiltLocked;
    int32_t closeAllowed = kMayClose;
    unsigned sprayLoopId = 0;

    // The window size and factors, open to the tests.
    using DesignSpace::H;
    using DesignSpace::sx;
    using DesignSpace::sy;
    using DesignSpace::W;

private:
    // --- building (fridge_view.cpp) -----------------------------------------------------------
    bool Build_Layout() override;
    void buildObjects();
    void placeFridgeInside();
    void placeBees();
    void placeDoor();
    void placeBins();
    void placeStains();
    void placeFreshFood();
    void placeTools();
    void placeGirl();
    void startIntro();
    using DesignSpace::at;
    eng::Vec2 at(eng::Vec2 p) const { return at(p.x, p.y); }
    // The other pair of factors, W/768 across and H/1024 up, that some effects and offsets use.
    eng::Vec2 wide(float x, float y) const { return {x * W / 768, y * H / 1024}; }
    // A sprite at a design point (Design_Layer::place takes engine units), stretched by f times the
    // design factors, added at local order z.
    eng::Sprite* placeDesign(const std::string& image, eng::Vec2 design, float f = 1, int z = 0);
    // A particle effect at a point already in layer units.
    eng::ParticleEffect* placeEffect(const std::string& plist, eng::Vec2 where, float fx = 1, float fy = 1);
    unsigned play(const char* file);
    // Off the touch that picked something up: the hand fades and goes.
    void sendHintAway();

    // --- touches, in the order they are tested ---------------------------------------------------
    void Touch_Began(eng::Vec2 p) override;
    void Touch_Moved(eng::Vec2 p) override;
    void Touch_Ended(eng::Vec2 p) override;
    void nextButtonTest(eng::Vec2 p);

    // door and spoilt food (fridge_spoilt.cpp)
    void openDoorTest(eng::Vec2 p);
    void startHintDemonstration();
    void pickSpoiltItems(eng::Vec2 p);
    void dismissHint();
    void dragSpoiltItems(eng::Vec2 p);
    void dropSpoiltItems();
    void allThrownTest();
    void shakeBin(eng::Sprite* back, eng::Sprite* front, const float (&angles)[4],
                  const double (&backSteps)[4]);

    // spray and sponge (fridge_spray.cpp)
    void pickSprayBottle(eng::Vec2 p);
    void pickSponge(eng::Vec2 p);
    void sprayWith(eng::Vec2 p);
    void sprayingFinishedTest();
    void wipeWith(eng::Vec2 p);
    void putSprayBottleBack();
    void putSpongeBack();
    void wipingFinishedTest();

    // fresh food and closing (fridge_fresh.cpp)
    void pickFreshItem(eng::Vec2 p);
    void closeDoorTest(eng::Vec2 p);
    void dragFreshItems(eng::Vec2 p);
    void dropFreshItems();
    void allPlacedTest();
};
