// The bathroom scene, the level's hub: on the first visit the child puts three things away, mops
// the puddle and wipes the mirror; then the bathtub and the wash basin lead into their close-ups.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "screens/bathroom/cleaning_screen.h"

class Full_Bathroom_Clean : public Cleaning_Screen {
public:
    static std::unique_ptr<Full_Bathroom_Clean> create();
    static std::unique_ptr<eng::Scene> createScene();

    // Item_Step: an item is ready at an even step and held at the odd one after it.
    enum : int32_t {
        kBrushReady = 0,
        kBrushHeld = 1,
        kToothpasteReady = 2,
        kToothpasteHeld = 3,
        kBottleReady = 4,
        kBottleHeld = 5,
        kAllPutAway = 6,
    };
    // Water_Tool_State.
    enum : int32_t { kWaterReady = 2, kWaterHeld = 3, kWaterDone = 4 };
    // Mirror_Tool_State uses the usual kReady, kHeld, kDone.

    // Both close-ups open 1.2 s after the mirror is clean.
    void View_Cmplt(float dt);

    // Read by tests and tools; only the screen changes them. Task objects are null in hub mode.
    int32_t itemStep() const { return Item_Step; }
    int32_t waterToolState() const { return Water_Tool_State; }
    int32_t mirrorToolState() const { return Mirror_Tool_State; }
    eng::Sprite* bathtub() const { return Bathtub; }
    eng::Sprite* washBasin() const { return Wash_Basin; }
    eng::Sprite* mirror() const { return Mirror; }
    eng::Sprite* mirrorDust() const { return Mirror_Dust; }
    eng::Sprite* waterPuddle() const { return Water_Puddle; }
    eng::Sprite* waterTool() const { return Water_Tool; }
    eng::Sprite* mirrorTool() const { return Mirror_Tool; }
    eng::Sprite* mirrorHint() const { return Mirror_Hint; }
    eng::Sprite* waterHint() const { return Water_Hint; }
    eng::Sprite* bathtubHint() const { return Bathtub_Hint; }
    eng::Sprite* washBasinHint() const { return Wash_Basin_Hint; }
    // 0 brush, 1 toothpaste, 2 bottle.
    eng::Sprite* floorItem(int i) const { return Items[static_cast<size_t>(i)].floor; }
    eng::Sprite* shelfItem(int i) const { return Items[static_cast<size_t>(i)].place; }
    eng::Sprite* floorHint(int i) const { return Items[static_cast<size_t>(i)].floorHint; }
    eng::Sprite* placeHint(int i) const { return Items[static_cast<size_t>(i)].placeHint; }

private:
    // One thing on the floor and the place it goes to; ready at Item_Step 2·i.
    struct Room_Item {
        eng::Sprite* floor = nullptr;
        eng::Vec2 home{};
        float pickUpRotation = 0;
        eng::Sprite* floorHint = nullptr;
        eng::Sprite* placeHint = nullptr;
        eng::Sprite* place = nullptr;  // the shelf sprite, hidden until the item lands
        const char* sound = nullptr;
    };

    bool Build_Layout() override;
    // Room tasks run while either variable is still 0, judged by their current values.
    static bool Task_Mode();

    void Touch_Began(eng::Vec2 p) override;
    void Touch_Moved(eng::Vec2 p) override;
    void Touch_Ended(eng::Vec2 p) override;

    void Close_Up_Test(eng::Vec2 p, eng::Sprite* target, eng::Sprite* hint,
                       std::unique_ptr<eng::Scene> (*scene)());
    void Item_Pick_Up(eng::Vec2 p, size_t i);
    void Item_Move(eng::Vec2 p);
    void Item_Put_Away(size_t i);
    void Item_Release(size_t i);
    void Water_Pick_Up(eng::Vec2 p);
    void Water_Task_End();
    void Mirror_Pick_Up(eng::Vec2 p);
    void Mirror_Task_End();

    eng::Sprite* Background = nullptr;
    eng::Sprite* Toothpaste_Stand = nullptr;
    eng::Sprite* Bathtub = nullptr;
    eng::Sprite* Curtain = nullptr;
    eng::Sprite* Water_Puddle = nullptr;
    eng::Sprite* Mirror = nullptr;
    eng::Sprite* Mirror_Dust = nullptr;
    eng::Sprite* Wash_Basin = nullptr;
    eng::Sprite* Water_Tool = nullptr;
    eng::Sprite* Mirror_Tool = nullptr;
    eng::Sprite* Mirror_Hint = nullptr;
    eng::Sprite* Water_Hint = nullptr;
    eng::Sprite* Bathtub_Hint = nullptr;
    eng::Sprite* Wash_Basin_Hint = nullptr;
    std::array<Room_Item, 3> Items{};

    Wipe_Task Water_Task;
    Wipe_Task Mirror_Task;

    int32_t Item_Step = kBrushReady;
    int32_t Water_Tool_State = 0;  // kWaterReady once the room is built
    int32_t Mirror_Tool_State = kReady;
};
