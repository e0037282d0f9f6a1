// Carrying tools and items, putting items away, wiping dirt, and the scrub sound that goes with it.
#include "engine/actions.h"
#include "screens/bathroom/cleaning_screen.h"
#include "screens/carry_rule.h"

void Cleaning_Screen::Start_Scrub_Sound(const char* file) {
    Run_Every("Sound_play", &Cleaning_Screen::Sound_play, 1.68f);
    Scrub_Sound_Id = Audio().playEffect(file, true, 1.0f, 0.0f, 1.0f);
    Audio().pauseEffect(Scrub_Sound_Id);
    // The new sound starts paused, so the first rub must resume it even when the last tool was
    // let go while it was believed playing; otherwise rubbing stays silent until the next tick.
    Scrub_Sound_On = false;
}

void Cleaning_Screen::Resume_Scrub_Sound() {
    if (Scrub_Sound_On) return;
    Scrub_Sound_On = true;
    Audio().resumeEffect(Scrub_Sound_Id);
}

void Cleaning_Screen::Pause_Scrub_Sound() {
    Audio().pauseEffect(Scrub_Sound_Id);
}

void Cleaning_Screen::Sound_play(float) {
    if (Scrub_Sound_Id == 1) return;
    Scrub_Sound_On = false;
    Audio().pauseEffect(Scrub_Sound_Id);
}

void Cleaning_Screen::Tool_Come_Sound(float) {
    Play("woosh.mp3");
}

bool Cleaning_Screen::Pick_Up(eng::Vec2 p, eng::Node* object, int32_t& state, int32_t ready, int32_t held) {
    if (state != ready || !object->getBoundingBox().containsPoint(p)) return false;
    Play("pick_up_general_item.mp3");
    state = held;
    Carry_Pick_Up(object);
    return true;
}

bool Cleaning_Screen::Pick_Up_Tool(eng::Vec2 p, eng::Node* tool, int32_t& state) {
    if (!Pick_Up(p, tool, state)) return false;
    tool->stopAllActions();
    tool->setRotation(0);
    return true;
}

bool Cleaning_Screen::Pick_Up_Scrubber(eng::Vec2 p, const Wipe_Task& task, int32_t& state) {
    if (!Pick_Up_Tool(p, task.tool, state)) return false;
    Start_Scrub_Sound(task.sound);
    return true;
}

void Cleaning_Screen::Return_Home(eng::Node* object, eng::Vec2 home, int32_t& state, int32_t ready) {
    Play("woosh.mp3");
    state = ready;
    Carry_Send(object, eng::easeBackInOut(eng::moveTo(0.3, home)));
}

void Cleaning_Screen::Return_Scrub_Tool(eng::Node* tool, eng::Vec2 home, int32_t& state, int32_t ready) {
    Pause_Scrub_Sound();
    Return_Home(tool, home, state, ready);
}

bool Cleaning_Screen::Put_Away(eng::Node* item, eng::Node* place, eng::Node* placeHint,
                               std::initializer_list<const char*> sounds, int32_t& state, int32_t placed) {
    if (!item->getBoundingBox().intersectsRect(place->getBoundingBox())) return false;
    for (const char* s : sounds) Play(s);
    Stop_Hint(placeHint);
    state = placed;
    Carry_Send(item, eng::together(eng::jumpTo(0.3, place->getPosition(), 50, 1), eng::rotateBy(0.3, 360)));
    return true;
}

Wipe_Result Cleaning_Screen::Wipe(eng::Vec2 p, const Wipe_Task& task) {
    task.tool->setPosition(p);
    if (task.hit) task.hit->setPosition(p + task.hitOffset);
    const eng::Rect area = (task.hit ? task.hit : task.tool)->getBoundingBox();

    // The first piece touched that is not finished yet; a finished one only when no other is
    // touched, so that its mark cannot shadow the dirt beside it.
    size_t i = task.dirt.size();
    for (size_t k = 0; k < task.dirt.size(); ++k) {
        if (!task.dirt[k]->getBoundingBox().intersectsRect(area)) continue;
        if (i == task.dirt.size()) i = k;
        if (task.dirt[k]->getOpacity() != 0) {
            i = k;
            break;
        }
    }
    if (i == task.dirt.size()) {
        Scrub_Sound_On = false;
        return Wipe_Result::Going;
    }
    if (task.resume == Resume_Point::A) Resume_Scrub_Sound();

    eng::Sprite* dirt = task.dirt[i];
    bool finished = false;
    if (task.workable(dirt)) {
        const bool down = task.rub(dirt);
        Add_Progress(task.increment);
        if (task.resume == Resume_Point::B) Resume_Scrub_Sound();
        if (down) {
            finished = true;
            // A single piece is the whole task: the screen's own end finishes it.
            if (task.dirt.size() > 1) Dirt_Finished(dirt, i < task.hints.size() ? task.hints[i] : nullptr);
        }
    }
    if (task.resume == Resume_Point::C) Resume_Scrub_Sound();

    if (task.dirt.size() == 1) return finished ? Wipe_Result::Done : Wipe_Result::Going;
    for (const eng::Sprite* d : task.dirt)
        if (d->getOpacity() != 0) return Wipe_Result::Going;
    return Wipe_Result::Done;
}

void Cleaning_Screen::Dirt_Finished(eng::Sprite* dirt, eng::Node* hint) {
    Pause_Scrub_Sound();
    dirt->setOpacity(0);
    if (hint) Stop_Hint(hint);
    Run_Once("Tool_end_particle_method", &Cleaning_Screen::Tool_end_particle_method, 0.01f);
}
