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

    // --- objects, in creation order, and the state; read by tests and tools ------------------
    eng::Sprite* background() const { return background_; }
    eng::Sprite* fridgeBody() const { return fridgeBody_; }
    const std::array<eng::Sprite*, 18>& dirtSpots() const { return dirtSpots_; }
    eng::Sprite* snakeTail() const { return snakeTail_; }
    const std::array<eng::Sprite*, 10>& spoiltItems() const { return spoiltItems_; }
    eng::ParticleEffect* milkSplash() const { return milkSplash_; }
    const std::array<eng::Sprite*, 5>& bees() const { return bees_; }
    const std::array<eng::Sprite*, 3>& differentBees() const { return differentBees_; }
    eng::Sprite* closedDoor() const { return closedDoor_; }
    const std::array<eng::Sprite*, 3>& doorFrames() const { return doorFrames_; }
    eng::Sprite* openDoor() const { return openDoor_; }
    eng::Sprite* handle1() const { return handle1_; }
    eng::Sprite* handle2() const { return handle2_; }
    eng::Sprite* brownBinBack() const { return brownBinBack_; }
    eng::Sprite* brownBinFront() const { return brownBinFront_; }
    eng::Sprite* greenBinBack() const { return greenBinBack_; }
    eng::Sprite* greenBinFront() const { return greenBinFront_; }
    eng::Sprite* throwZone() const { return throwZone_; }
    const std::array<eng::Sprite*, 18>& sprayStains() const { return sprayStains_; }
    const std::array<eng::Sprite*, 18>& wipeArrows() const { return wipeArrows_; }
    const std::array<eng::Sprite*, 10>& silhouettes() const { return silhouettes_; }
    const std::array<eng::Sprite*, 10>& freshItems() const { return freshItems_; }
    eng::Sprite* craftBagBack() const { return craftBagBack_; }
    eng::Sprite* craftBagFront() const { return craftBagFront_; }
    eng::ParticleEffect* sprayMist() const { return sprayMist_; }
    eng::Sprite* sprayBottle() const { return sprayBottle_; }
    eng::Sprite* sprayNozzle() const { return sprayNozzle_; }
    eng::ParticleEffect* soapBubbles() const { return soapBubbles_; }
    eng::Sprite* sponge() const { return sponge_; }
    eng::ParticleEffect* shineBurst() const { return shineBurst_; }
    eng::Sprite* hintHand() const { return hintHand_; }
    eng::Sprite* girlBody() const { return girlBody_; }
    eng::Sprite* girlEyesClosed() const { return girlEyesClosed_; }
    eng::Sprite* girlHair() const { return girlHair_; }
    eng::Sprite* nextButton() const { return nextButton_; }
    eng::ParticleEffect* confetti() const { return confetti_; }
    const std::array<int32_t, 10>& spoiltState() const { return spoiltState_; }
    int32_t doorState() const { return doorState_; }
    int32_t sprayState() const { return sprayState_; }
    int32_t spongeState() const { return spongeState_; }
    const std::array<int32_t, 10>& freshState() const { return freshState_; }
    int32_t spoiltUnlocked() const { return spoiltUnlocked_; }
    int32_t closeAllowed() const { return closeAllowed_; }
    unsigned sprayLoopId() const { return sprayLoopId_; }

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

    // --- objects, in creation order ---------------------------------------------------------
    eng::Sprite* background_ = nullptr;
    eng::Sprite* fridgeBody_ = nullptr;
    std::array<eng::Sprite*, 18> dirtSpots_{};
    eng::Sprite* snakeTail_ = nullptr;
    std::array<eng::Sprite*, 10> spoiltItems_{};
    eng::ParticleEffect* milkSplash_ = nullptr;
    std::array<eng::Sprite*, 5> bees_{};
    std::array<eng::Sprite*, 3> differentBees_{};
    eng::Sprite* closedDoor_ = nullptr;
    std::array<eng::Sprite*, 3> doorFrames_{};
    eng::Sprite* openDoor_ = nullptr;
    eng::Sprite* handle1_ = nullptr;
    eng::Sprite* handle2_ = nullptr;
    eng::Sprite* brownBinBack_ = nullptr;
    eng::Sprite* brownBinFront_ = nullptr;
    eng::Sprite* greenBinBack_ = nullptr;
    eng::Sprite* greenBinFront_ = nullptr;
    eng::Sprite* throwZone_ = nullptr;
    std::array<eng::Sprite*, 18> sprayStains_{};
    std::array<eng::Sprite*, 18> wipeArrows_{};
    std::array<eng::Sprite*, 10> silhouettes_{};
    std::array<eng::Sprite*, 10> freshItems_{};
    eng::Sprite* craftBagBack_ = nullptr;
    eng::Sprite* craftBagFront_ = nullptr;
    eng::ParticleEffect* sprayMist_ = nullptr;
    eng::Sprite* sprayBottle_ = nullptr;
    eng::Sprite* sprayNozzle_ = nullptr;
    eng::ParticleEffect* soapBubbles_ = nullptr;
    eng::Sprite* sponge_ = nullptr;
    eng::ParticleEffect* shineBurst_ = nullptr;
    eng::Sprite* hintHand_ = nullptr;
    eng::Sprite* girlBody_ = nullptr;
    eng::Sprite* girlEyesClosed_ = nullptr;
    eng::Sprite* girlHair_ = nullptr;
    eng::Sprite* nextButton_ = nullptr;
    eng::ParticleEffect* confetti_ = nullptr;  // made when the door closes at the end

    // --- state, indexed from 0 for item 1 --------------------------------------------------
    std::array<int32_t, 10> spoiltState_{};
    int32_t doorState_ = kDoorClosed;
    int32_t sprayState_ = kToolUnused;
    int32_t spongeState_ = kToolUnused;
    std::array<int32_t, 10> freshState_{};
    int32_t spoiltUnlocked_ = kSpoiltLocked;
    int32_t closeAllowed_ = kMayClose;
    unsigned sprayLoopId_ = 0;
};
