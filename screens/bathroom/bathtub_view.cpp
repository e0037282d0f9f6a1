// The bathtub close-up: its objects, the touch tests in their order, the bottles and the draining.
#include "screens/bathroom/bathtub_view.h"

#include <string>

#include "app/globals.h"
#include "engine/actions.h"
#include "screens/scene_flow.h"

namespace {

// The number is not padded, so the leading zero belongs to the prefix: "bottle_0" with 1 gives
// "bottle_01.png", while a 10 would give "bottle_010.png".
std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n) + ".png";
}

}  // namespace

std::unique_ptr<Bathroom_Cleaning> Bathroom_Cleaning::create() {
    auto layer = std::make_unique<Bathroom_Cleaning>();
    // A layer whose init() fails is destroyed here by its unique_ptr, and the caller gets null.
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Bathroom_Cleaning::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> bathtubScene() {
    return Bathroom_Cleaning::createScene();
}

bool Bathroom_Cleaning::Build_Layout() {
    Background = Place_Centre("Bathroom_bg.png");
    Water_Tool = place("water_change_tool_01.png", at(135.62f, 456.88f), 12);
    Water_Tool_Arrow =
        Place_Hint(kHintArrow, at(55.75f, 458.88f), {.rotation = -90, .bob = {20, 0}, .z = 12});
    Place_Bottles();
    Place_Green_Stains();
    Place_Water();
    Water_Pipe = place("water_pipe.png", at(239.45f, 484.83f));
    Water_Pipe->setVisible(false);
    Tub_Top = Place_Centre("tab_top.png");
    // The lower stain sits on the rim, in front of it.
    Green_Stain_2->setLocalZOrder(Tub_Top->getLocalZOrder() + 1);

    Place_Tub_Dust();
    Place_Liquid_Spots();
    Place_Scrubbers();
    Place_Progress_Bar();
    Place_Home_Button();
    Place_Back_Button();

    // These two calls come after all the placing because they copy sprite pointers into the
    // bottles and tasks. Run earlier, they would store the null defaults, and the hints and tools
    // would have nothing to act on.
    Link_Bottles();
    Set_Wipe_Tasks();
    Wiped_List = {Green_Stain_1, Green_Stain_2, Tub_Dust_1, Tub_Dust_2};
    Closing_Var = &Bathroom_Clean_var;
    return true;
}

// On the floor, each with its hint; their places on the shelf, hidden, with theirs.
void Bathroom_Cleaning::Place_Bottles() {
    // Every bottle is two sprites of the same picture: the one that is carried, lying tilted on
    // the floor, and an upright one marking its place on the shelf.
    const eng::Vec2 floor[3] = {at(74.72f, 180.34f), at(371.23f, 79.50f), at(850.44f, 73.51f)};
    const float tilt[3] = {90, -70, 30};
    for (int i = 0; i < 3; ++i) {
        Bottles[i].bottle = place(numbered("bottle_0", i + 1), floor[i], 10);
        Bottles[i].bottle->setRotation(tilt[i]);
        // Kept because the sprite's own position is lost as soon as it is dragged; Bottle_Release
        // sends the bottle back here.
        Bottles[i].home = floor[i];
    }
    const float shelfX[3] = {495.03f, 615.83f, 721.66f};
    for (int i = 0; i < 3; ++i) {
        Bottles[i].place = place(numbered("bottle_0", i + 1), at(shelfX[i], 648.57f));
        Bottles[i].place->setVisible(false);
    }
    Bottles[0].placeHint = Place_Hint(kHintHand, at(407.17f, 633.59f), {.bob = {10, 0}, .z = 10});
    Bottles[1].placeHint = Place_Hint(kHintHand, at(529.97f, 635.59f), {.bob = {10, 0}, .z = 10});
    // This hand stands to the right of its shelf place (815.50 against 721.66), so it is mirrored
    // and bobs by -10. The other two stand to the left of theirs and bob by +10.
    Bottles[2].placeHint =
        Place_Hint(kHintHand, at(815.50f, 629.60f), {.flipX = true, .bob = {-10, 0}, .z = 10});
    // Only the first bottle's hint starts visible. The others appear in turn through nextHint when
    // the bottle before them is put away.
    Bottles[0].hint = Place_Hint(kHintHand, at(62.74f, 296.14f),
                                 {.rotation = 90, .bob = {0, -20}, .visible = true, .z = 10});
    Bottles[1].hint = Place_Hint(kHintHand, at(276.39f, 69.52f), {.bob = {20, 0}, .z = 10});
    Bottles[2].hint = Place_Hint(kHintHand, at(750.61f, 60.53f), {.bob = {20, 0}, .z = 10});
}

// The tub's back, with the green stains and their arrows on it.
void Bathroom_Cleaning::Place_Green_Stains() {
    // The back is placed before the stains so that they are drawn on top of it.
    Tub_Back = Place_Centre("tab_back.png");
    Green_Stain_1 = place("green_det_01.png", at(533.97f, 445.90f));
    Green_Stain_2 = place("green_det_02.png", at(543.95f, 361.04f));
    Upper_Green_Arrow = Place_Hint(kHintArrow, at(373.23f, 543.74f), {.bob = {0, -20}, .z = 10});
    Lower_Green_Arrow =
        Place_Hint(kHintArrow, at(400.19f, 250.24f), {.flipY = true, .bob = {0, -20}, .z = 10});
}

void Bathroom_Cleaning::Place_Water() {
    // The clean water waits flat under the rim until the tub is filled.
    Clean_Water_Grid = Wave_Grid(30, 10, 20);
    // The sprite is added to the grid, not to the layer, because the ripple runs on the grid and
    // affects what it holds.
    Clean_Water = Clean_Water_Grid->add(eng::Sprite::create("water.png"));
    Clean_Water->setPosition(at({547.94f, 386.00f, 0, -40}));
    Clean_Water->setScale(0, 0);
    // Rougher than the clean water: 20 waves over a duration of 20 is one per unit, against 10
    // over 30, one every three, and the amplitude is 30 instead of 20.
    Dirty_Water_Grid = Wave_Grid(20, 20, 30);
    Dirty_Water = Dirty_Water_Grid->add(eng::Sprite::create("dirty_water.png"));
    Dirty_Water->setPosition(at(544.95f, 399.97f));
    Dirty_Water->setScale(sx, sy);
}

void Bathroom_Cleaning::Place_Tub_Dust() {
    Tub_Dust_1 = place("tab_dust_01.png", at(251.43f, 190.32f));
    Tub_Dust_2 = place("tab_dust_02.png", at(780.56f, 183.33f));
    Left_Dust_Arrow = Place_Hint(kHintArrow, at(253.43f, 297.14f), {.bob = {0, -20}});
    Right_Dust_Arrow =
        Place_Hint(kHintArrow, at({781.56f, 297.14f, 0, -20}), {.bob = {0, -20}, .pauseFirst = true});
}

// The spots the blue liquid is sprayed on, hidden until then, and the bottle that sprays them.
void Bathroom_Cleaning::Place_Liquid_Spots() {
    const eng::Vec2 spots[5] = {at(271.40f, 485.83f), at(508.01f, 441.91f), at(330.30f, 348.06f),
                                at(689.71f, 335.08f), at(811.51f, 450.89f)};
    for (int i = 0; i < 5; ++i) {
        Liquid_Spot[i] = place(numbered("liquid_0", i + 1), spots[i], 10);
        Liquid_Spot[i]->setVisible(false);
    }
    // Parked at kToolAway until Drain() slides it to kToolHome.
    Blue_Bottle = place("blue_liquid.png", at(kToolAway.x, kToolAway.y), 15);
    Blue_Hit = place("CloseNormal.png", at(kToolAway.x, kToolAway.y), 15);
    Blue_Hit->setVisible(false);
    Spot_Arrow[0] = Place_Hint(kHintArrow, at(274.39f, 559.71f), {.bob = {0, -20}, .z = 10});
    Spot_Arrow[1] = Place_Hint(kHintArrow, at(512.00f, 520.78f), {.bob = {0, -20}, .z = 10});
    // Arrows 2 and 3 sit below their spots (261.20 against 348.06 for the first), so they are
    // flipped to point up and bob the other way. Each arrow has the index of its spot.
    Spot_Arrow[2] = Place_Hint(kHintArrow, at(318.32f, 261.20f), {.flipY = true, .bob = {0, 20}, .z = 10});
    Spot_Arrow[3] = Place_Hint(kHintArrow, at(683.72f, 260.20f), {.flipY = true, .bob = {0, 20}, .z = 10});
    Spot_Arrow[4] = Place_Hint(kHintArrow, at(813.51f, 528.76f), {.bob = {0, -20}, .z = 10});
}

void Bathroom_Cleaning::Place_Scrubbers() {
    Green_Scrubber = place("green_det_clean-.png", at(kToolAway.x, kToolAway.y), 15);
    Black_Scrubber = place("black_det_clean.png", at(kToolAway.x, kToolAway.y), 15);
    Black_Hit = place("CloseNormal.png", at(kToolAway.x, kToolAway.y), 10);
    // Four times the normal width, so the hidden hit sprite covers a wide strip. Set_Wipe_Tasks
    // gives it to the black task with an offset from the scrubber.
    Black_Hit->setScale(4 * sx, sy);
    Black_Hit->setVisible(false);
}

// Each bottle's state, the one put away before it, its praise and the hint shown after it.
void Bathroom_Cleaning::Link_Bottles() {
    // These point at members of this same object, so the links hold only while the layer stays
    // where it was built. Bottles[0].before is left null, which lets the first bottle be taken at
    // once.
    Bottles[0].state = &Bottle_1_State;
    Bottles[1].state = &Bottle_2_State;
    Bottles[2].state = &Bottle_3_State;
    Bottles[1].before = &Bottle_1_State;
    Bottles[2].before = &Bottle_2_State;
    Bottles[0].praise = "well_done_02.mp3";
    Bottles[1].praise = "perfect_01.mp3";
    Bottles[2].praise = "Excellent.mp3";
    Bottles[0].nextHint = Bottles[1].hint;
    Bottles[1].nextHint = Bottles[2].hint;
    // The last bottle leads on to the water tool, the next thing to touch.
    Bottles[2].nextHint = Water_Tool_Arrow;
}

void Bathroom_Cleaning::Set_Wipe_Tasks() {
    Green_Task.tool = Green_Scrubber;
    // Dirt and hints are listed in matching order: the upper stain with the upper arrow, the lower
    // with the lower. The black task pairs left and right in the same way.
    Green_Task.dirt = {Green_Stain_1, Green_Stain_2};
    Green_Task.hints = {Upper_Green_Arrow, Lower_Green_Arrow};
    Green_Task.step = 5;
    Green_Task.low = 5;
    Green_Task.done = 10;
    Green_Task.increment = 1.0f;
    Green_Task.resume = Resume_Point::C;
    Green_Task.sound = "rubbing_soap.mp3";

    Black_Task.tool = Black_Scrubber;
    Black_Task.hit = Black_Hit;
    Black_Task.hitOffset = {50 * sx, -25 * sy};
    Black_Task.dirt = {Tub_Dust_1, Tub_Dust_2};
    Black_Task.hints = {Left_Dust_Arrow, Right_Dust_Arrow};
    Black_Task.step = 3;
    Black_Task.low = 5;
    Black_Task.done = 10;
    Black_Task.increment = 0.5104165f;
    Black_Task.resume = Resume_Point::C;
    Black_Task.sound = "nail_brush.mp3";
}

// A grid of 15 x 10 tiles on the layer at z 0, rippling for ever whatever it holds.
eng::GridNode* Bathroom_Cleaning::Wave_Grid(double duration, int waves, float amplitude) {
    eng::GridNode* grid = add(eng::GridNode::create());
    grid->runAction(eng::repeatForever(eng::waves3D(duration, 15, 10, waves, amplitude)));
    return grid;
}

void Bathroom_Cleaning::Touch_Began(eng::Vec2 p) {
    // No test ends the chain, so every one sees the touch and decides from its own sprite and
    // state whether to react.
    Home_Button_Test(p);
    Back_Button_Test(p);
    Water_Tool_Test(p);
    for (Bottle_Turn& b : Bottles) Bottle_Pick_Up(p, b);
    Pick_Up_Tool(p, Blue_Bottle, Blue_Tool_State);
    Pick_Up_Scrubber(p, Green_Task, Green_Tool_State);
    Pick_Up_Scrubber(p, Black_Task, Black_Tool_State);
}

void Bathroom_Cleaning::Touch_Moved(eng::Vec2 p) {
    for (Bottle_Turn& b : Bottles)
        if (*b.state == kHeld) Bottle_Move(p, b);
    if (Blue_Tool_State == kHeld) Spray_Move(p);
    // Wipe runs only while the scrubber is held, and the end of the task follows in the same move
    // that reports Done.
    if (Green_Tool_State == kHeld && Wipe(p, Green_Task) == Wipe_Result::Done) Green_Task_End();
    if (Black_Tool_State == kHeld && Wipe(p, Black_Task) == Wipe_Result::Done) Black_Task_End();
}

void Bathroom_Cleaning::Touch_Ended(eng::Vec2) {
    for (Bottle_Turn& b : Bottles)
        if (*b.state == kHeld) Bottle_Release(b);
    // The three tools share one resting place, whereas each bottle goes back to its own home.
    if (Blue_Tool_State == kHeld) Return_Home(Blue_Bottle, at(kToolHome.x, kToolHome.y), Blue_Tool_State);
    if (Green_Tool_State == kHeld)
        Return_Scrub_Tool(Green_Scrubber, at(kToolHome.x, kToolHome.y), Green_Tool_State);
    if (Black_Tool_State == kHeld)
        Return_Scrub_Tool(Black_Scrubber, at(kToolHome.x, kToolHome.y), Black_Tool_State);
}

void Bathroom_Cleaning::Water_Tool_Test(eng::Vec2 p) {
    if (!Water_Tool->getBoundingBox().containsPoint(p)) return;
    // Testing the third bottle is enough: it cannot be picked up before the second is placed, nor
    // the second before the first. Drain() changes Drain_State, so later touches skip this branch.
    if (Drain_State == kDirtyWater && Bottle_3_State == kPlaced) Drain();
    // The same tool also fills the tub, but not until the black scrub is done.
    if (Black_Tool_State == kDone) Fill();
}

void Bathroom_Cleaning::Bottle_Pick_Up(eng::Vec2 p, Bottle_Turn& b) {
    // Bottles go in order: with the first still on the floor, touching the second or third does
    // nothing.
    if (b.before && *b.before != kPlaced) return;
    if (!Pick_Up(p, b.bottle, *b.state)) return;
    // Turned upright to match the picture on the shelf; the first bottle, for one, goes from 90 to
    // 0.
    b.bottle->setRotation(0);
    Hide_Hint(b.hint);
    Show_Hint(b.placeHint, 0);
}

void Bathroom_Cleaning::Bottle_Move(eng::Vec2 p, Bottle_Turn& b) {
    // Moved first, so that Put_Away judges the bottle at the current touch point and not at the
    // previous one.
    b.bottle->setPosition(p);
    if (!Put_Away(b.bottle, b.place, b.placeHint, {b.praise, "bubble_pop.mp3"}, *b.state)) return;
    // Stopped, not just hidden, since a placed bottle no longer needs its floor hint.
    // Bottle_Pick_Up only hides it because Bottle_Release may show it again.
    Stop_Hint(b.hint);
    Show_Hint(b.nextHint, 0.3);
}

void Bathroom_Cleaning::Bottle_Release(Bottle_Turn& b) {
    Return_Home(b.bottle, b.home, *b.state);
    // Undoes the swap made in Bottle_Pick_Up: the shelf hint goes and the floor hint returns.
    Hide_Hint(b.placeHint);
    Show_Hint(b.hint, 0.3);
}

void Bathroom_Cleaning::Drain() {
    Play("button_press.mp3");
    Play("Water_Pumping.mp3");
    // Set before the animations start, so a second touch while the water sinks cannot drain again.
    Drain_State = kDrained;
    // It comes back once the tub is scrubbed.
    Hide_Hint(Water_Tool_Arrow);
    Water_Tool->setTexture("water_change_tool_02.png");
    // Sinking by 40 and shrinking to nothing share the same 1.5 seconds, so the water vanishes as
    // it reaches the bottom.
    Dirty_Water->runAction(
        eng::together(eng::moveTo(1.5, Dirty_Water->getPosition() - eng::Vec2{0, 40}), eng::scaleTo(1.5, 0)));
    Blue_Bottle->runAction(
        eng::seq(eng::delay(1.5), eng::easeBackInOut(eng::moveTo(1.0, at(kToolHome.x, kToolHome.y)))));
    Blue_Bottle->runAction(Tool_Wobble());
    // 2.5 is the bottle's wait of 1.5 plus its slide of 1.0, so the arrows match its arrival.
    for (eng::Sprite* arrow : Spot_Arrow) Show_Hint(arrow, 2.5);
    Bar_In(1.5);
    Run_Once("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 2.0f);
}
