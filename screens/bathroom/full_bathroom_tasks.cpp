// The bathroom scene's room tasks, one after the other: the brush, the toothpaste and the bottle
// put away, the puddle mopped, the mirror wiped.
#include "engine/actions.h"
#include "screens/bathroom/full_bathroom_clean.h"

namespace {

// Runs the room tasks as a chain in which the end of one step brings in the next. Item_Step alone
// says which item may be lifted or is in the hand, so the items go in the order of Items. Putting
// the last one away flies in the water tool, and Water_Task_End flies in the mirror tool.
// Mirror_Task_End closes the chain by scheduling View_Cmplt.
constexpr eng::Vec2 kWaterHome{258.42f, 242.23f};
constexpr eng::Vec2 kMirrorHome{264.41f, 82.50f};
// Same x as the home and the opposite y, so the tool leaves along a vertical line.
constexpr eng::Vec2 kMirrorAway{264.41f, -82.50f};

}  // namespace

void Full_Bathroom_Clean::Item_Pick_Up(eng::Vec2 p, size_t i) {
    Room_Item& item = Items[i];
    // Two steps per item: even is waiting, odd is carried. Item 1 waits at 2 and is carried at 3,
    // and putting it away gives 4, where item 2 waits.
    const int32_t ready = static_cast<int32_t>(2 * i);
    if (!Pick_Up(p, item.floor, Item_Step, ready, ready + 1)) return;
    Hide_Hint(item.floorHint);
    Show_Hint(item.placeHint, 0);
    item.floor->setRotation(item.pickUpRotation);
}

void Full_Bathroom_Clean::Item_Move(eng::Vec2 p) {
    for (size_t i = 0; i < Items.size(); ++i) {
        // At most one item matches. On an even step nothing is carried, so the move has no effect.
        if (Item_Step != static_cast<int32_t>(2 * i + 1)) continue;
        Items[i].floor->setPosition(p);
        Item_Put_Away(i);
        return;
    }
}

void Full_Bathroom_Clean::Item_Put_Away(size_t i) {
    Room_Item& item = Items[i];
    if (!Put_Away(item.floor, item.place, item.placeHint, {item.sound}, Item_Step, Item_Step + 1)) return;
    // The one on the shelf takes the carried one's place once it has landed.
    item.place->runAction(eng::seq(eng::delay(0.3), eng::show()));
    item.floor->runAction(eng::seq(eng::delay(0.3), eng::hide()));
    if (i + 1 < Items.size()) {
        Show_Hint(Items[i + 1].floorHint, 0.3);
        return;
    }
    // 0.3 s of delay plus 1.0 s of flight: the hint appears as the tool arrives.
    Show_Hint(Water_Hint, 1.3);
    Water_Tool->runAction(
        eng::seq(eng::delay(0.3), eng::easeBackInOut(eng::moveTo(1.0, at(kWaterHome.x, kWaterHome.y)))));
    Run_Once("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 0.8f);
}

void Full_Bathroom_Clean::Item_Release(size_t i) {
    Room_Item& item = Items[i];
    const int32_t ready = static_cast<int32_t>(2 * i);
    Return_Home(item.floor, item.home, Item_Step, ready);
    // Picked up again within 0.3 s, the pick-up calls both off.
    Show_Hint(item.floorHint, 0.3);
    Hide_Hint(item.placeHint, 0.3);
}

void Full_Bathroom_Clean::Water_Pick_Up(eng::Vec2 p) {
    if (!Pick_Up(p, Water_Tool, Water_Tool_State, kWaterReady, kWaterHeld)) return;
    Play("To_clean_Water.mp3");
    Start_Scrub_Sound(Water_Task.sound);
}

void Full_Bathroom_Clean::Water_Task_End() {
    unschedule("Sound_play");
    Pause_Scrub_Sound();
    Water_Tool_State = kWaterDone;
    Stop_Hint(Water_Hint);
    Water_Puddle->setOpacity(0);
    // Back to its home first, wherever the last rub left it, because the exit target on the next
    // line is measured from the current position.
    Water_Tool->setPosition(at(kWaterHome.x, kWaterHome.y));
    Tool_Out(Water_Tool, Water_Tool->getPosition() - eng::Vec2{600, 0});
    Mirror_Tool->runAction(
        eng::seq(eng::delay(1.3), eng::easeBackInOut(eng::moveTo(1.0, at(kMirrorHome.x, kMirrorHome.y)))));
    // Matches the mirror tool's arrival: 1.3 s of delay plus 1.0 s of flight.
    Show_Hint(Mirror_Hint, 2.3);
    Run_Every("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 1.0f, 1, 0.8f);
    Run_Once("Tool_end_particle_method", &Cleaning_Screen::Tool_end_particle_method, 0.01f);
}

void Full_Bathroom_Clean::Mirror_Pick_Up(eng::Vec2 p) {
    if (!Pick_Up(p, Mirror_Tool, Mirror_Tool_State)) return;
    Play("Remove_Mirror_Dust.mp3");
    Start_Scrub_Sound(Mirror_Task.sound);
}

void Full_Bathroom_Clean::Mirror_Task_End() {
    unschedule("Sound_play");
    Pause_Scrub_Sound();
    Mirror_Tool_State = kDone;
    Mirror_Dust->setOpacity(0);
    Stop_Hint(Mirror_Hint);
    Mirror_Tool->setPosition(at(kMirrorHome.x, kMirrorHome.y));
    Tool_Out(Mirror_Tool, at(kMirrorAway.x, kMirrorAway.y));
    Run_Once("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 0.8f);
    Run_Once("Tool_end_particle_method", &Cleaning_Screen::Tool_end_particle_method, 0.01f);
    Run_Once("View_Cmplt", &Full_Bathroom_Clean::View_Cmplt, 1.2f);
}
