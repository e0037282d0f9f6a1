// The bathroom scene's objects, what the level's two variables make of them, and the way into the
// close-ups.
#include "screens/bathroom/full_bathroom_clean.h"

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/scene_flow.h"

// Builds the bathroom from the level's two variables and routes touches to whatever may be used at
// that moment. While either variable is 0, the floor items, the puddle and the mirror dust exist,
// and the touch handlers pass each point on to the pick-up, move and release methods; Item_Step
// and the two tool states say what is held. View_Cmplt ends that phase by setting both variables
// to 1 and showing the two hints, and a visible hint is what lets a touch open a close-up. The
// layout has to be built before the first touch, since the handlers use its sprites without a null
// test.
std::unique_ptr<Full_Bathroom_Clean> Full_Bathroom_Clean::create() {
    auto layer = std::make_unique<Full_Bathroom_Clean>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Full_Bathroom_Clean::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> bathroomScene() {
    return Full_Bathroom_Clean::createScene();
}

// One variable past 0 is not enough to end the tasks: with 1 and 0 they still run.
bool Full_Bathroom_Clean::Task_Mode() {
    return Wash_Basin_Clean_Var == 0 || Bathroom_Clean_var == 0;
}

bool Full_Bathroom_Clean::Build_Layout() {
    const int32_t WB = Wash_Basin_Clean_Var;
    const int32_t BC = Bathroom_Clean_var;
    const bool tasks = Task_Mode();
    // The shelf sprites are created in both modes and only hidden here, so Items[i].place is a
    // valid landing target during the tasks and an ordinary decoration in hub mode.
    const bool shelf = WB == 1 || WB == 2 || BC == 1 || BC == 2;
    const Hint_Style down{.rotation = 90, .bob = {0, 20}};
    const Hint_Style downPauseFirst{.rotation = 90, .bob = {0, 20}, .pauseFirst = true};
    const Hint_Style up{.rotation = -90, .bob = {0, 20}};

    Background = Place_Centre("bathroom_clean_bg.png");
    eng::Sprite* standBrush = place("brush_floor.png", at(477.06f, 614.62f));
    standBrush->setRotation(75);
    standBrush->setVisible(shelf);
    eng::Sprite* standToothpaste = place("toothpast_floor.png", at(510.00f, 613.62f));
    standToothpaste->setScale(0.9f * sx, 0.9f * sy);
    standToothpaste->setRotation(120);
    standToothpaste->setVisible(shelf);
    Toothpaste_Stand = place("tooth_past_stand.png", at(492.03f, 590.66f));
    eng::Sprite* shelfBottle = place("bottle.png", at(65.74f, 528.76f));
    shelfBottle->setVisible(shelf);

    Items[0] = {.place = standBrush, .sound = "Sound 18 at frame 0.mp3"};
    Items[1] = {.place = standToothpaste, .sound = "Sound 18 at frame 0.mp3"};
    Items[2] = {.place = shelfBottle, .sound = "Sound 10 at frame 0.mp3"};
    if (tasks) {
        // Only the brush hint starts visible, because the brush is the one item that can be picked
        // up at Item_Step 0.
        Hint_Style first = down;
        first.visible = true;
        Items[0].floorHint = Place_Hint(kHintHand, at(427.14f, 297.14f), first);
        Items[1].floorHint = Place_Hint(kHintHand, at(221.48f, 221.27f), down);
        Items[2].floorHint = Place_Hint(kHintHand, at(111.66f, 290.15f), down);
        Items[0].placeHint = Place_Hint(kHintHand, at(460.09f, 679.51f), down);
        Items[1].placeHint = Place_Hint(kHintHand, at(493.03f, 676.52f), downPauseFirst);
        Items[2].placeHint = Place_Hint(kHintHand, at(58.75f, 575.68f), downPauseFirst);
        const eng::Vec2 homes[3] = {at(414.16f, 240.24f), at(236.45f, 155.38f), at(119.65f, 226.26f)};
        const char* images[3] = {"brush_floor.png", "toothpast_floor.png", "bottle.png"};
        // The angle an item takes when it is picked up, and keeps if it is dropped and flies back.
        const float pickUpRotations[3] = {75, 90, 0};
        for (size_t i = 0; i < Items.size(); ++i) {
            Items[i].home = homes[i];
            Items[i].floor = place(images[i], homes[i], 10);
            Items[i].pickUpRotation = pickUpRotations[i];
        }
        // The bottle lies on its side until touched; its pick-up rotation of 0 then stands it
        // upright.
        Items[2].floor->setRotation(-90);
    }

    Bathtub = place(BC == 2 ? "clean_tub.png" : "dirty_tub.png", at(856.43f, 367.03f));
    Curtain = Place_Centre("curtine_bg.png");
    if (tasks) Water_Puddle = place("water_in_floor.png", at(808.51f, 206.29f));
    Mirror = place("mirror_clean.png", at(358.25f, 632.59f));
    // The dust lies at the mirror's own position, so fading it out uncovers the clean picture
    // beneath.
    if (tasks) Mirror_Dust = place("mirror_dust.png", at(358.25f, 632.59f));
    Wash_Basin = place(WB == 2 ? "wash_basin_clean.png" : "wash_basin_dirty.png", at(358.25f, 415.95f));
    // Both wait out of sight until their turn.
    Water_Tool = place("water_clean_tool.png", at(-258.42f, 242.23f));
    // Both tools start at their resting place with one coordinate negated: x -258.42 for 258.42, y
    // -82.50 for 82.50. Touch_Ended holds the resting places, so the two must be changed together.
    Mirror_Tool = place("mirror_wash_use_tool.png", at(264.41f, -82.50f));
    Mirror_Hint = Place_Hint(kHintHand, at(238.45f, 660.55f), {.bob = {20, 0}});
    Water_Hint = Place_Hint(kHintHand, at(843.46f, 119.44f), up);
    Bathtub_Hint = Place_Hint(kHintHand, at(851.44f, 295.15f), up);
    Wash_Basin_Hint = Place_Hint(kHintHand, at(361.25f, 402.97f), up);
    Place_Home_Button();

    Water_Tool_State = kWaterReady;
    // Silent only when both close-ups are finished: 2 and 1 still plays the line, 2 and 2 does
    // not.
    if (WB < 2 || BC < 2) Play("Help_To_Clean_this_Dirty_bathrrom.mp3");
    // Exactly 1 means open but not yet cleaned, so at 2 the hint stays hidden and Close_Up_Test
    // ignores the target.
    Bathtub_Hint->setVisible(BC == 1);
    Wash_Basin_Hint->setVisible(WB == 1);

    Water_Task.tool = Water_Tool;
    // In hub mode the puddle and the dust are null here. The tasks stay idle then, because
    // Touch_Began returns before either tool can be picked up.
    Water_Task.dirt = {Water_Puddle};
    Water_Task.hints = {Water_Hint};
    Water_Task.step = 3;
    Water_Task.low = 21;
    // Opacity falls from 255 by 3 a move: 78 moves leave 21, and the 79th would leave 18, past
    // this mark, which finishes the puddle.
    Water_Task.done = 19;
    Water_Task.resume = Resume_Point::A;
    Water_Task.sound = "rubbing_soap.mp3";

    Mirror_Task.tool = Mirror_Tool;
    Mirror_Task.dirt = {Mirror_Dust};
    Mirror_Task.hints = {Mirror_Hint};
    Mirror_Task.step = 3;
    Mirror_Task.low = 5;
    // Here 81 moves leave 12 and the 82nd would leave 9, past 10, so the mirror takes three moves
    // more than the puddle.
    Mirror_Task.done = 10;
    Mirror_Task.resume = Resume_Point::B;
    Mirror_Task.sound = "rubbing_soap.mp3";

    // Filled only with tasks, which keeps null sprites out of the list.
    if (tasks) Wiped_List = {Mirror_Dust, Water_Puddle};
    return true;
}

void Full_Bathroom_Clean::Touch_Began(eng::Vec2 p) {
    Home_Button_Test(p);
    // Tested ahead of the task check, since the close-ups are opened in hub mode, where the
    // handler returns early.
    Close_Up_Test(p, Bathtub, Bathtub_Hint, &bathtubScene);
    Close_Up_Test(p, Wash_Basin, Wash_Basin_Hint, &washBasinScene);
    if (!Task_Mode()) return;
    for (size_t i = 0; i < Items.size(); ++i) Item_Pick_Up(p, i);
    Water_Pick_Up(p);
    Mirror_Pick_Up(p);
}

void Full_Bathroom_Clean::Touch_Moved(eng::Vec2 p) {
    Item_Move(p);
    if (Water_Tool_State == kWaterHeld) {
        Water_Tool->setLocalZOrder(10);  // above the floor items
        if (Wipe(p, Water_Task) == Wipe_Result::Done) Water_Task_End();
    }
    if (Mirror_Tool_State == kHeld && Wipe(p, Mirror_Task) == Wipe_Result::Done) Mirror_Task_End();
}

void Full_Bathroom_Clean::Touch_Ended(eng::Vec2) {
    // Only an odd Item_Step means an item is in the hand. One that has already landed has moved
    // the step on to an even number, so lifting the finger does not send it back.
    for (size_t i = 0; i < Items.size(); ++i)
        if (Item_Step == static_cast<int32_t>(2 * i + 1)) Item_Release(i);
    if (Water_Tool_State == kWaterHeld)
        Return_Scrub_Tool(Water_Tool, at(258.42f, 242.23f), Water_Tool_State, kWaterReady);
    if (Mirror_Tool_State == kHeld) Return_Scrub_Tool(Mirror_Tool, at(264.41f, 82.50f), Mirror_Tool_State);
}

// The hint says the close-up is open; hiding it keeps a second touch during the change from
// opening it again.
void Full_Bathroom_Clean::Close_Up_Test(eng::Vec2 p, eng::Sprite* target, eng::Sprite* hint,
                                        std::unique_ptr<eng::Scene> (*scene)()) {
    if (!hint->isVisible() || !target->getBoundingBox().containsPoint(p)) return;
    Play("button_press.mp3");
    hint->setVisible(false);
    engine().replaceScene(scene());
}

// Once the variables are 1, Task_Mode is false from the next touch on, so the room turns into the
// hub without being rebuilt.
void Full_Bathroom_Clean::View_Cmplt(float) {
    Wash_Basin_Clean_Var = 1;
    Bathroom_Clean_var = 1;
    Bathtub_Hint->runAction(eng::show());
    Wash_Basin_Hint->runAction(eng::show());
}
