// The bathtub's tasks after the draining: blue spray, green stains, tub dust and the filling.
#include "engine/actions.h"
#include "screens/bathroom/bathtub_view.h"

namespace {

// The two bursts that close the spray have a timer of their own: under the method's own name
// they would only retime the last spot's burst, which is still pending then.
constexpr const char* kSprayDoneBursts = "Tool_end_particle_method after the spray";

}  // namespace

void Bathroom_Cleaning::Spray_Move(eng::Vec2 p) {
    Blue_Bottle->setPosition(p);
    Blue_Hit->setPosition(p + eng::Vec2{-5 * sx, 62 * sy});
    const eng::Rect nozzle = Blue_Hit->getBoundingBox();
    // One new spot a move at most; a spot already shown takes no more cleaner.
    for (size_t i = 0; i < Liquid_Spot.size(); ++i) {
        eng::Sprite* spot = Liquid_Spot[i];
        if (spot->isVisible() || !spot->getBoundingBox().intersectsRect(nozzle)) continue;
        Play("spray.mp3");
        Add_Progress(16);
        spot->setVisible(true);
        Stop_Hint(Spot_Arrow[i]);
        spot->runAction(eng::scaleTo(0.2, mean()));
        Run_Once("Tool_end_particle_method", &Cleaning_Screen::Tool_end_particle_method, 0.4f);
        break;
    }
    for (const eng::Sprite* spot : Liquid_Spot)
        if (!spot->isVisible()) return;
    Spray_Task_End();
}

void Bathroom_Cleaning::Spray_Task_End() {
    Blue_Tool_State = kDone;
    Blue_Bottle->setPosition(at(kToolHome.x, kToolHome.y));
    Tool_Out(Blue_Bottle);
    for (eng::Sprite* spot : Liquid_Spot) spot->runAction(eng::fadeOut(3.0));
    Show_Hint(Upper_Green_Arrow, 2.3);
    Show_Hint(Lower_Green_Arrow, 2.3);
    Tool_In(Green_Scrubber, at(kToolHome.x, kToolHome.y));
    Bar_Out();
    Bar_In();
    Run_Every(kSprayDoneBursts, &Cleaning_Screen::Tool_end_particle_method, 1.0f, 1, 1.0f);
    Run_Once("Progress_Zero", &Cleaning_Screen::Progress_Zero, 1.2f);
    Progress_Star_Partricle_Method();
}

void Bathroom_Cleaning::Praise_Burst_Places() {
    if (Blue_Tool_State == kHeld) Burst_At_Fresh_Spots({Liquid_Spot.begin(), Liquid_Spot.end()});
}

void Bathroom_Cleaning::Green_Task_End() {
    Scrub_Task_Stopped();
    Green_Tool_State = kDone;
    Hand_Over_Scrubber(Green_Scrubber, Black_Scrubber, {Left_Dust_Arrow, Right_Dust_Arrow});
}

void Bathroom_Cleaning::Black_Task_End() {
    Scrub_Task_Stopped();
    Black_Tool_State = kDone;
    Show_Hint(Water_Tool_Arrow, 1.3);
    Black_Scrubber->setPosition(at(kToolHome.x, kToolHome.y));
    Tool_Out(Black_Scrubber);
    Bar_Out();  // for good
    Run_Once("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 1.0f);
    Run_Once("Progress_Zero", &Cleaning_Screen::Progress_Zero, 1.2f);
    Progress_Star_Partricle_Method();
}

void Bathroom_Cleaning::Fill() {
    Play("button_press.mp3");
    Play("water_fill.mp3");
    Black_Tool_State = kTubFilled;
    // Ended for good, so that a show still pending from the scrub cannot bring it back.
    Stop_Hint(Water_Tool_Arrow);
    Water_Tool->setTexture("water_change_tool_01.png");
    Water_Pipe->runAction(eng::seq(eng::show(), eng::delay(1.5), eng::hide()));
    Clean_Water->runAction(eng::together(eng::moveTo(1.5, Clean_Water->getPosition() + eng::Vec2{0, 40}),
                                         eng::scaleTo(1.5, 0.97f * sx, sy)));
    Run_Once("Full_Screen_particle_method", &Cleaning_Screen::Full_Screen_particle_method, 1.5f);
}
