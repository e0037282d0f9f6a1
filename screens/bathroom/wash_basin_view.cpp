// The wash-basin close-up: its objects, the germ spraying, the two scrub tasks and their endings.
#include "screens/bathroom/wash_basin_view.h"

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/scene_flow.h"

namespace {

// Spray_Step: even values name the germ whose turn it is, odd ones the germ being sprayed.
enum : int32_t { kLastSpray = 7, kAllGermsGone = 8, kFinalBurstShown = 9 };

}  // namespace

// Returns null when init fails; the half-built view is then destroyed by its unique_ptr.
std::unique_ptr<Wash_Basin_View> Wash_Basin_View::create() {
    auto layer = std::make_unique<Wash_Basin_View>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Wash_Basin_View::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> washBasinScene() {
    return Wash_Basin_View::createScene();
}

// Creates the sprites before the tables that point at them: Germ_Turns and both Wipe_Tasks store
// plain pointers, so anything they name has to be placed above them. Germ and Germ_Hint are
// indexed from 0, one less than the germ's number.
bool Wash_Basin_View::Build_Layout() {
    Background = Place_Centre("wash_basin_bg.png");
    Basin = Place_Centre("wash_basin.png");
    Black_Dust = place("black_dust.png", at(438.12f, 642.57f));
    Green_Stain_1 = place("green_01.png", at(537.96f, 498.81f));
    Green_Stain_2 = place("green_02.png", at(552.93f, 573.69f));
    Germ[0] = place("jums_01.png", at(661.75f, 605.64f));
    Germ[1] = place("jums_02.png", at(461.08f, 606.63f));
    Germ[2] = place("jums_03.png", at(575.90f, 524.77f));
    Germ[3] = place("jums_04.png", at(349.27f, 527.76f));
    Germ_Dance(Germ[0], true);
    Germ_Dance(Germ[1], false);
    Germ_Dance(Germ[2], true);
    Germ_Dance(Germ[3], false);

    // Starts below the bottom edge at y = -200 and rises straight up, since home and away share x
    // = 518.99. It arrives 1.5 s in, after a 0.5 s delay and a 1 s move.
    Spray_Bottle = place("windex_01.png", at(kSprayAway.x, kSprayAway.y));
    Spray_Bottle->setFlippedX(true);
    Spray_Bottle->runAction(
        eng::seq(eng::delay(0.5), eng::easeBackInOut(eng::moveTo(1.0, at(kSprayHome.x, kSprayHome.y)))));
    Spray_Bottle->runAction(Tool_Wobble());
    // Spray_Step is still 0 when this fires, so the override does no more than its base class part
    // and the first germ's turn is untouched.
    Run_Once("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 1.0f);

    Green_Scrubber = place("green_det_clean-.png", at(kToolAway.x, kToolAway.y), 10);
    Black_Scrubber = place("black_det_clean.png", at(kToolAway.x, kToolAway.y), 10);
    // Never seen: a hidden sprite, stretched to four times its width, that Black_Task takes as its
    // hit sprite in addition to the scrubber.
    Black_Hit = place("CloseNormal.png", at(kToolAway.x, kToolAway.y), 10);
    Black_Hit->setScale(4 * sx, sy);
    Black_Hit->setVisible(false);
    Place_Progress_Bar();

    Upper_Green_Arrow = Place_Hint(kHintArrow, at(536.96f, 656.55f), {.bob = {0, -20}, .z = 10});
    Lower_Green_Arrow =
        Place_Hint(kHintArrow, at(508.01f, 400.99f), {.flipY = true, .bob = {0, -20}, .z = 10});
    Black_Dust_Arrow = Place_Hint(kHintArrow, at(357.26f, 694.49f), {.rotation = -45, .bob = {0, -20}});
    Germ_Hint[0] = Place_Hint(kHintHand, at(643.78f, 676.52f), {.rotation = 90, .bob = {0, -20}, .z = 10});
    Germ_Hint[1] = Place_Hint(kHintHand, at(439.12f, 677.52f), {.rotation = 90, .bob = {0, -20}, .z = 10});
    Germ_Hint[2] = Place_Hint(kHintHand, at(593.87f, 460.87f), {.rotation = -90, .bob = {0, 20}, .z = 10});
    // The one hint set visible from the start, because Germ[3] is sprayed first; each later hint
    // is shown by the spraying of the germ before it.
    Germ_Hint[3] = Place_Hint(kHintHand, at(363.25f, 458.88f),
                              {.rotation = -90, .bob = {0, 20}, .visible = true, .z = 10});
    Place_Home_Button();
    Place_Back_Button();

    // The germs in the order they are sprayed: 4, 3, 1, 2.
    Germ_Turns = {{
        {Germ[3], Germ_Hint[3], at(219.48f, 478.84f), at({248.43f, 542.74f, 5}), 0, Germ_Hint[2]},
        {Germ[2], Germ_Hint[2], at(457.09f, 455.88f), at({502.02f, 519.77f, -10}), 0, Germ_Hint[0]},
        {Germ[0], Germ_Hint[0], at(559.92f, 536.75f), at(593.87f, 599.64f), 0, Germ_Hint[1]},
        {Germ[1], Germ_Hint[1], at(345.27f, 624.60f), at({410.17f, 652.56f, 3}), 40, nullptr},
    }};

    Green_Task.tool = Green_Scrubber;
    Green_Task.dirt = {Green_Stain_1, Green_Stain_2};
    Green_Task.hints = {Lower_Green_Arrow, Upper_Green_Arrow};
    Green_Task.step = 3;
    Green_Task.low = 5;
    Green_Task.done = 10;
    // Half of Black_Task's 1.020833: two stains share the work here, against a single dust sprite
    // there.
    Green_Task.increment = 0.5104165f;
    Green_Task.resume = Resume_Point::B;
    Green_Task.sound = "rubbing_soap.mp3";

    Black_Task.tool = Black_Scrubber;
    Black_Task.hit = Black_Hit;
    Black_Task.hitOffset = {50 * sx, -25 * sy};
    Black_Task.dirt = {Black_Dust};
    Black_Task.hints = {Black_Dust_Arrow};
    Black_Task.step = 3;
    Black_Task.low = 5;
    Black_Task.done = 10;
    Black_Task.increment = 1.020833f;
    Black_Task.resume = Resume_Point::B;
    Black_Task.sound = "nail_brush.mp3";

    Wiped_List = {Green_Stain_1, Green_Stain_2, Black_Dust};
    Closing_Var = &Wash_Basin_Clean_Var;
    return true;
}

// Germs 1 and 3 wait half a second inside each round, so the four do not dance in step.
void Wash_Basin_View::Germ_Dance(eng::Sprite* germ, bool late) {
    // The wait sits inside the repeated sequence, so a late germ's round lasts 1.5 s and the
    // others' 1 s. Both actions use the same wait, which keeps one germ's tilt and pulse together.
    const double wait = late ? 0.5 : 0.0;
    germ->runAction(
        eng::repeatForever(eng::seq(eng::delay(wait), eng::rotateTo(0.5, -10), eng::rotateTo(0.5, 10))));
    germ->runAction(eng::repeatForever(
        eng::seq(eng::delay(wait), eng::scaleTo(0.5, 1.2f * mean()), eng::scaleTo(0.5, mean()))));
}

// Nothing returns early: one touch is offered to both buttons and then to all three tools.
void Wash_Basin_View::Touch_Began(eng::Vec2 p) {
    Home_Button_Test(p);
    Back_Button_Test(p);
    if (Pick_Up_Tool(p, Spray_Bottle, Spray_Tool_State)) Play("Geams_Kill.mp3");
    Pick_Up_Scrubber(p, Green_Task, Green_Tool_State);
    Pick_Up_Scrubber(p, Black_Task, Black_Tool_State);
}

// A tool acts only while its state is kHeld. Spray_Move and the two end methods change that state,
// so later moves of the same drag no longer reach a tool whose work has begun or ended.
void Wash_Basin_View::Touch_Moved(eng::Vec2 p) {
    if (Spray_Tool_State == kHeld) Spray_Move(p);
    if (Green_Tool_State == kHeld && Wipe(p, Green_Task) == Wipe_Result::Done) Green_Task_End();
    if (Black_Tool_State == kHeld && Wipe(p, Black_Task) == Wipe_Result::Done) Black_Task_End();
}

void Wash_Basin_View::Touch_Ended(eng::Vec2) {
    if (Spray_Tool_State == kHeld) {
        // Moves are additive, so one left running would shift the place where the return ends.
        // During a spray the state is kBusy, and lifting the finger leaves the bottle to
        // Spray_Method.
        Spray_Bottle->stopAllActions();
        Return_Home(Spray_Bottle, at(kSprayHome.x, kSprayHome.y), Spray_Tool_State);
    }
    if (Green_Tool_State == kHeld)
        Return_Scrub_Tool(Green_Scrubber, at(kToolHome.x, kToolHome.y), Green_Tool_State);
    if (Black_Tool_State == kHeld)
        Return_Scrub_Tool(Black_Scrubber, at(kToolHome.x, kToolHome.y), Black_Tool_State);
}

void Wash_Basin_View::Spray_Move(eng::Vec2 p) {
    Spray_Bottle->setPosition(p);
    for (size_t i = 0; i < Germ_Turns.size(); ++i) {
        const Germ_Turn& turn = Germ_Turns[i];
        // Turn i waits for step 2 * i, so at step 2 only Germ_Turns[1], germ 3, can be hit. A hit
        // makes the step odd, which no later turn in this loop matches: one call starts at most
        // one spray.
        if (Spray_Step != static_cast<int32_t>(2 * i)) continue;
        if (!Spray_Bottle->getBoundingBox().intersectsRect(turn.germ->getBoundingBox())) continue;
        // Takes the bottle from the finger, so that further moves cannot drag it off the spray
        // point.
        Spray_Tool_State = kBusy;
        Spray_Step = static_cast<int32_t>(2 * i + 1);
        // Ended for good, so that a show still pending from the last spray cannot bring it back.
        Stop_Hint(turn.hint);
        Spray_Bottle->setPosition(turn.sprayPoint);
        Spray_Bottle->setRotation(turn.rotation);
        Run_Once("Spray_Method", &Wash_Basin_View::Spray_Method, 0.1f);
    }
}

void Wash_Basin_View::Spray_Method(float) {
    // Keeps the index below within the four turns: step 5 gives (5 - 1) / 2 = 2, while step 9,
    // though odd, would give 4.
    if (Spray_Step % 2 == 0 || Spray_Step > kLastSpray) return;
    const Germ_Turn& turn = Germ_Turns[static_cast<size_t>((Spray_Step - 1) / 2)];
    Play("spray.mp3");
    Spray_Bottle->runAction(eng::animate({"windex_01.png", "windex_02.png"}, 0.3));

    auto spray = eng::ParticleEffect::create("spray.plist");
    spray->setPosition(at(kSprayAway.x, kSprayAway.y));
    spray->setScale(sx, sy);
    // The effect is handed over to add; Spray_Particle points only at the latest one.
    Spray_Particle = add(std::move(spray));
    Spray_Particle->setPosition(turn.particleAt);
    Spray_Particle->setRotation(turn.rotation);
    Spray_Bottle->setRotation(turn.rotation);

    // The germ hops twice and shrinks away.
    turn.germ->stopAllActions();
    // The dance has to be stopped first, or its endless scaling would work against the shrinking.
    // The germ is gone after 0.9 s.
    turn.germ->runAction(
        eng::seq(eng::delay(0.2), eng::together(eng::jumpBy(0.6, {0, 0}, 40, 2), eng::scaleTo(0.7, 0))));
    // Null for the last germ, which has no successor to point at.
    if (turn.nextHint) Show_Hint(turn.nextHint, 1.0);
    Spray_Particle->runAction(eng::seq(eng::show(), eng::delay(0.7), eng::hide()));
    // The trip home runs from 0.7 s to 1 s, and Tool_Come_Sound fires as it starts, so the bottle
    // becomes kReady while still on its way.
    Spray_Bottle->runAction(eng::seq(eng::delay(0.7), eng::moveTo(0.3, at(kSprayHome.x, kSprayHome.y))));
    Run_Once("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 0.7f);
}

// Also reached through the Cleaning_Screen member pointer given to Run_Once, since the method is
// virtual. An odd step up to 5 moves on to the next germ, for example 1 to 2; step 7 brings in the
// green scrubber; at other steps only the base class part runs.
void Wash_Basin_View::Tool_Come_Sound(float dt) {
    Cleaning_Screen::Tool_Come_Sound(dt);
    if (Spray_Step == 1 || Spray_Step == 3 || Spray_Step == 5) {
        // Back home; it has to be picked up again for the next germ.
        Spray_Tool_State = kReady;
        ++Spray_Step;
    } else if (Spray_Step == kLastSpray) {
        Spray_Tool_State = kBusy;
        // Has to leave step 7 here: Black_Task_End schedules this method again, and that call
        // would otherwise repeat the whole hand-over.
        Spray_Step = kAllGermsGone;
        Spray_Bottle->setRotation(0);
        Tool_Out(Spray_Bottle, at(kSprayAway.x, kSprayAway.y));
        Show_Hint(Upper_Green_Arrow, 2.3);
        Show_Hint(Lower_Green_Arrow, 2.3);
        Tool_In(Green_Scrubber, at(kToolHome.x, kToolHome.y));
        Bar_Out();
        Bar_In();
        Run_Once("Tool_end_particle_method", &Cleaning_Screen::Tool_end_particle_method, 0.3f);
    }
}

// Acts once, on the first call after the last germ is gone; moving the step to 9 makes later calls
// do nothing. Praise_Particle must already exist by then.
void Wash_Basin_View::Praise_Burst_Places() {
    if (Spray_Step != kAllGermsGone) return;
    Spray_Step = kFinalBurstShown;
    Praise_Particle->setPosition(at(550.94f, 563.70f));  // the middle of the basin
}

void Wash_Basin_View::Green_Task_End() {
    Scrub_Task_Stopped();
    // Ends the wiping: Touch_Moved no longer calls Wipe for this tool, so the hand-over cannot
    // start twice.
    Green_Tool_State = kDone;
    Hand_Over_Scrubber(Green_Scrubber, Black_Scrubber, {Black_Dust_Arrow});
}

void Wash_Basin_View::Black_Task_End() {
    Scrub_Task_Stopped();
    Stop_Hint(Black_Dust_Arrow);
    // Clears whatever dust the wiping left faintly visible.
    Black_Dust->setOpacity(0);
    Pause_Scrub_Sound();
    Black_Tool_State = kDone;
    // The finger may have left the scrubber anywhere, so it is put at its home point before it
    // goes out.
    Black_Scrubber->setPosition(at(kToolHome.x, kToolHome.y));
    Tool_Out(Black_Scrubber);
    Bar_Out();  // for good
    Run_Once("Tool_end_particle_method", &Cleaning_Screen::Tool_end_particle_method, 0.01f);
    // Spray_Step is past 7 by now, so this adds no germ turn. The closing calls are spaced at
    // 0.01, 1, 1.2 and 1.3 s, with the progress reset 0.1 s ahead of the full-screen particles.
    Run_Once("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 1.0f);
    Run_Once("Progress_Zero", &Cleaning_Screen::Progress_Zero, 1.2f);
    Run_Once("Full_Screen_particle_method", &Cleaning_Screen::Full_Screen_particle_method, 1.3f);
    Progress_Star_Partricle_Method();
}
