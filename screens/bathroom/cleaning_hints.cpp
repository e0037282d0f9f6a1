// Hints' bob, the waiting tools' wobble and the close-ups' tool hand-over.
#include "screens/bathroom/cleaning_hints.h"

#include "screens/bathroom/cleaning_screen.h"

// Both orders loop in 1 s and differ only in phase. A hint starts at `from`, so moving there first
// gives the still half second; with equal start times, one hint of each kind bob in opposite
// phase.
eng::ActionPtr Hint_Bob(eng::Vec2 from, eng::Vec2 offset, bool pauseFirst) {
    if (pauseFirst)
        return eng::repeatForever(eng::seq(eng::moveTo(0.5, from), eng::moveTo(0.5, from + offset)));
    return eng::repeatForever(eng::seq(eng::moveTo(0.5, from + offset), eng::moveTo(0.5, from)));
}

eng::ActionPtr Tool_Wobble() {
    // The first turn covers 5 degrees, later ones 10. It never ends, so a pick-up has to stop it
    // and set the rotation back to 0.
    return eng::repeatForever(eng::seq(eng::rotateTo(0.5, -5), eng::rotateTo(0.5, 5)));
}

void Cleaning_Screen::Tool_Out(eng::Node* tool, eng::Vec2 to) {
    tool->runAction(eng::seq(eng::delay(0.3), eng::easeBackInOut(eng::moveTo(1.0, to))));
}

void Cleaning_Screen::Tool_Out(eng::Node* tool) {
    Tool_Out(tool, at(kToolAway.x, kToolAway.y));
}

void Cleaning_Screen::Tool_In(eng::Node* tool, eng::Vec2 home) {
    // The 1.3 s wait is Tool_Out's 0.3 + 1.0, so the next tool sets off as the last one arrives.
    tool->runAction(eng::seq(eng::delay(1.3), eng::easeBackInOut(eng::moveTo(1.0, home))));
    tool->runAction(Tool_Wobble());
}

void Cleaning_Screen::Scrub_Task_Stopped() {
    unschedule("Sound_play");
    Audio().stopAllEffects();
    Pause_Scrub_Sound();
}

void Cleaning_Screen::Hand_Over_Scrubber(eng::Node* done, eng::Node* next,
                                         std::initializer_list<eng::Node*> nextHints) {
    // 2.3 s is when `next` gets home: 1.3 s wait plus 1.0 s flight.
    for (eng::Node* hint : nextHints) Show_Hint(hint, 2.3);
    done->setPosition(at(kToolHome.x, kToolHome.y));
    Tool_Out(done);
    Tool_In(next, at(kToolHome.x, kToolHome.y));
    // Bar_Out ends at 1.3 s, just when Bar_In's default delay runs out, so the two moves don't
    // overlap.
    Bar_Out();
    Bar_In();
    Run_Every("Tool_Come_Sound", &Cleaning_Screen::Tool_Come_Sound, 1.0f, 1, 1.0f);
    Run_Once("Progress_Zero", &Cleaning_Screen::Progress_Zero, 1.2f);
    Progress_Star_Partricle_Method();
}
