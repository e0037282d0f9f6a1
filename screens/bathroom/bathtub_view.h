// The bathtub close-up: bottles to the shelf, drain, spray, scrub, fill, and the celebration.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/grid.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/bathroom/cleaning_screen.h"

// Progress is not kept in one variable: each bottle, the drain and each tool has its own state,
// and a step checks the state of the step before it. The sprite pointers are null until
// Build_Layout has run, so the accessors are of use only after create() has succeeded.
class Bathroom_Cleaning : public Cleaning_Screen {
public:
    // Returns null when init() fails.
    static std::unique_ptr<Bathroom_Cleaning> create();
    static std::unique_ptr<eng::Scene> createScene();

    // Drain_State.
    enum : int32_t { kDirtyWater = 0, kDrained = 1 };
    // Black_Tool_State after the black scrub: the tub filled with clean water.
    enum : int32_t { kTubFilled = 3 };

    // Read by tests and tools; only the screen changes them. Numbers count from 1.
    eng::Sprite* waterTool() const { return Water_Tool; }
    eng::Sprite* waterToolArrow() const { return Water_Tool_Arrow; }
    // n runs from 1 to 3 and is not checked: 1 reads Bottles[0], while 0 or 4 would read outside
    // the array. The same holds for the other bottle accessors.
    eng::Sprite* bottle(int n) const { return Bottles[n - 1].bottle; }
    eng::Sprite* shelfPlace(int n) const { return Bottles[n - 1].place; }
    eng::Sprite* placeHint(int n) const { return Bottles[n - 1].placeHint; }
    eng::Sprite* bottleHint(int n) const { return Bottles[n - 1].hint; }
    // Any n other than 1 gives the second stain; tubDust works the same way.
    eng::Sprite* greenStain(int n) const { return n == 1 ? Green_Stain_1 : Green_Stain_2; }
    eng::Sprite* upperGreenArrow() const { return Upper_Green_Arrow; }
    eng::Sprite* lowerGreenArrow() const { return Lower_Green_Arrow; }
    eng::Sprite* cleanWater() const { return Clean_Water; }
    eng::Sprite* dirtyWater() const { return Dirty_Water; }
    eng::GridNode* cleanWaterGrid() const { return Clean_Water_Grid; }
    eng::GridNode* dirtyWaterGrid() const { return Dirty_Water_Grid; }
    eng::Sprite* waterPipe() const { return Water_Pipe; }
    eng::Sprite* tubTop() const { return Tub_Top; }
    eng::Sprite* tubDust(int n) const { return n == 1 ? Tub_Dust_1 : Tub_Dust_2; }
    eng::Sprite* leftDustArrow() const { return Left_Dust_Arrow; }
    eng::Sprite* rightDustArrow() const { return Right_Dust_Arrow; }
    // n runs from 1 to 5, unchecked, and the same n gives the matching arrow in spotArrow.
    eng::Sprite* liquidSpot(int n) const { return Liquid_Spot[n - 1]; }
    eng::Sprite* spotArrow(int n) const { return Spot_Arrow[n - 1]; }
    eng::Sprite* blueBottle() const { return Blue_Bottle; }
    eng::Sprite* blueHit() const { return Blue_Hit; }
    eng::Sprite* greenScrubber() const { return Green_Scrubber; }
    eng::Sprite* blackScrubber() const { return Black_Scrubber; }
    eng::Sprite* blackHit() const { return Black_Hit; }
    // Follows the pointer set by Link_Bottles, so it must not be called before the layout is
    // built.
    int32_t bottleState(int n) const { return *Bottles[n - 1].state; }
    int32_t drainState() const { return Drain_State; }
    int32_t blueToolState() const { return Blue_Tool_State; }
    int32_t greenToolState() const { return Green_Tool_State; }
    int32_t blackToolState() const { return Black_Tool_State; }

private:
    // One bottle's way from the floor to the shelf.
    struct Bottle_Turn {
        // The sprite that follows the finger.
        eng::Sprite* bottle = nullptr;
        eng::Sprite* place = nullptr;      // its spot on the shelf, never shown
        eng::Sprite* placeHint = nullptr;  // shown while it is carried
        eng::Sprite* hint = nullptr;       // on the floor
        // Floor position, already converted by at(), to which a dropped bottle returns.
        eng::Vec2 home;
        // Points at the Bottle_n_State member of the same screen, so a change through either is
        // seen by both.
        int32_t* state = nullptr;
        const int32_t* before = nullptr;  // the bottle that has to be on the shelf first
        const char* praise = nullptr;     // played with the pop when it lands
        // Shown once this bottle is placed: the next bottle's floor hint or, after the third, the
        // water tool's arrow.
        eng::Sprite* nextHint = nullptr;
    };

    // --- layout, bottles and draining (bathtub_view.cpp) ----------------------------------
    // The layout table, in drawing order, then the tasks' data.
    bool Build_Layout() override;
    void Place_Bottles();
    void Place_Green_Stains();
    void Place_Water();
    void Place_Tub_Dust();
    void Place_Liquid_Spots();
    void Place_Scrubbers();
    // Needs every bottle hint and the water tool's arrow to exist already, as it copies their
    // pointers.
    void Link_Bottles();
    void Set_Wipe_Tasks();
    // Returns an empty grid already added to the layer; the caller adds the sprite that is to
    // ripple.
    eng::GridNode* Wave_Grid(double duration, int waves, float amplitude);

    void Touch_Began(eng::Vec2 p) override;
    void Touch_Moved(eng::Vec2 p) override;
    void Touch_Ended(eng::Vec2 p) override;

    // One touch area with two uses, chosen by state: draining after the bottles, filling after the
    // black scrub.
    void Water_Tool_Test(eng::Vec2 p);
    void Bottle_Pick_Up(eng::Vec2 p, Bottle_Turn& b);
    void Bottle_Move(eng::Vec2 p, Bottle_Turn& b);
    void Bottle_Release(Bottle_Turn& b);
    void Drain();

    // --- spraying, scrubbing and filling (bathtub_tasks.cpp) --------------------------------
    void Spray_Move(eng::Vec2 p);
    void Spray_Task_End();
    void Green_Task_End();
    void Black_Task_End();
    void Fill();
    void Praise_Burst_Places() override;

    eng::Sprite* Background = nullptr;
    // The sprites are held by raw pointer and this class never deletes them.
    eng::Sprite* Water_Tool = nullptr;
    eng::Sprite* Water_Tool_Arrow = nullptr;
    // Array order is also the order in which the bottles must be put away.
    std::array<Bottle_Turn, 3> Bottles{};
    eng::Sprite* Tub_Back = nullptr;
    eng::Sprite* Green_Stain_1 = nullptr;
    eng::Sprite* Green_Stain_2 = nullptr;
    eng::Sprite* Upper_Green_Arrow = nullptr;
    eng::Sprite* Lower_Green_Arrow = nullptr;
    eng::Sprite* Clean_Water = nullptr;
    eng::Sprite* Dirty_Water = nullptr;
    eng::GridNode* Clean_Water_Grid = nullptr;
    eng::GridNode* Dirty_Water_Grid = nullptr;
    eng::Sprite* Water_Pipe = nullptr;
    eng::Sprite* Tub_Top = nullptr;
    eng::Sprite* Tub_Dust_1 = nullptr;
    eng::Sprite* Tub_Dust_2 = nullptr;
    eng::Sprite* Left_Dust_Arrow = nullptr;
    eng::Sprite* Right_Dust_Arrow = nullptr;
    // Shares its indexes with Spot_Arrow, so a spot and its arrow must be changed together.
    std::array<eng::Sprite*, 5> Liquid_Spot{};
    eng::Sprite* Blue_Bottle = nullptr;
    eng::Sprite* Blue_Hit = nullptr;
    std::array<eng::Sprite*, 5> Spot_Arrow{};
    eng::Sprite* Green_Scrubber = nullptr;
    eng::Sprite* Black_Scrubber = nullptr;
    eng::Sprite* Black_Hit = nullptr;

    // Both tasks are filled by Set_Wipe_Tasks and hold copies of the sprite pointers below and
    // above, so replacing a sprite later would leave them with the old one.
    Wipe_Task Green_Task;
    Wipe_Task Black_Task;

    // The touch handlers reach these through Bottles[i].state, while Water_Tool_Test reads the
    // third directly.
    int32_t Bottle_1_State = kReady;
    int32_t Bottle_2_State = kReady;
    int32_t Bottle_3_State = kReady;
    // Drain() moves this to kDrained, which closes the draining branch of Water_Tool_Test.
    int32_t Drain_State = kDirtyWater;
    int32_t Blue_Tool_State = kReady;
    int32_t Green_Tool_State = kReady;
    // Goes one step further than the other tools, to kTubFilled. That value differs from kDone, so
    // Water_Tool_Test does not fill a tub that is already full.
    int32_t Black_Tool_State = kReady;
};
