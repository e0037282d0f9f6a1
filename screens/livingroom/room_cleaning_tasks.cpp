// The living room's cleaning tasks: picking up and rubbing with the four tools in turn, the tools'
// hand-over, the clearing bursts and praise, and straightening the frames.
#include <initializer_list>

#include "app/praise.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/carry_rule.h"
#include "screens/hint_rule.h"
#include "screens/livingroom/room_cleaning_view.h"
#include "screens/wipe_rule.h"

namespace {

// What sets one tool's task apart from the others. Opacity starts at 255 and drops by the rule's
// step with each move that touches the dirt. With step 3, 81 moves leave 12 and the 82nd leaves 9,
// which counts as cleared. With step 5, 48 moves leave 15 and the 49th leaves exactly 10, which
// also counts.
struct Drag_Task {
    const char* voice;  // said when the tool is picked up
    const char* loop;   // the tool's sound, started paused
    Wipe_Rule rule;     // worked from 5 left, cleared at 10
};
constexpr Drag_Task kFloorTask{"Remove_Floor_dust.mp3", "vacuumCleaner.mp3", {.step = 3}};
constexpr Drag_Task kCobwebTask{"Remove_sprider_web.mp3", "broom-sweep-1.wav", {.step = 5}};
constexpr Drag_Task kWallTask{"Remove_Wall_dust.mp3", "rubbing_soap.mp3", {.step = 3}};
constexpr Drag_Task kWindowTask{"Remove_window_dust.mp3", "rubbing_soap.mp3", {.step = 3}};

// A cleared floor patch leaves the window altogether (screen points, not scaled).
constexpr eng::Vec2 kFloorPatchGone{20000, 2000};

// Compares the two boxes as they are, with no conversion between parents, and looks at neither
// opacity nor visibility. Hidden tips and dirt that has already faded therefore still touch.
bool Touches(const eng::Node* a, const eng::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// Only an opacity of exactly 0 counts. Dirt_Cleared sets that value, so a task cannot end on dirt
// that is merely faint.
bool All_Clear(std::initializer_list<const eng::Sprite*> dirt) {
    for (const eng::Sprite* d : dirt)
        if (d->getOpacity() != 0) return false;
    return true;
}

// Waits, then glides to `to` with the back-in-out ease in 1.0 s.
eng::ActionPtr Glide_After(double wait, eng::Vec2 to) {
    // The wait comes before the 1.0 s glide, so a wait of 0.5 arrives at 1.5 s and a wait of 1.5
    // arrives at 2.5 s.
    return eng::seq(eng::delay(wait), eng::easeBackInOut(eng::moveTo(1.0, to)));
}

}  // namespace

// --- touch began -------------------------------------------------------------------------------

void Room_Cleaning_View::Task_Pick_Ups(eng::Vec2 p) {
    // Nothing here asks whether the task before is finished: a tool is taken as soon as it is
    // waiting and the finger is in its box, even while it is still rising.
    if (floorState == kToolWaiting && floorTool->getBoundingBox().containsPoint(p))
        Pick_Up(floorTool, kFloorTask.voice, kFloorTask.loop, floorState, vacuumSoundId);
    if (cobwebState == kToolWaiting && cobwebTool->getBoundingBox().containsPoint(p))
        Pick_Up(cobwebTool, kCobwebTask.voice, kCobwebTask.loop, cobwebState, broomSoundId);
    if (wallState == kToolWaiting && wallTool->getBoundingBox().containsPoint(p))
        Pick_Up(wallTool, kWallTask.voice, kWallTask.loop, wallState, wallRubSoundId);
    if (windowState == kToolWaiting && windowTool->getBoundingBox().containsPoint(p)) {
        Pick_Up(windowTool, kWindowTask.voice, kWindowTask.loop, windowState, windowRubSoundId);
        // Held, it stops pulsing.
        windowTool->stopAllActions();
        // The pulse can be cut off at any size on its way, so the held size is set afresh instead
        // of keeping the size of that moment.
        windowTool->setScale(2 * sx, 2 * sy);
        Run_Every("Sound_play", &Room_Cleaning_View::Sound_play, 1.68f);
    }
    // This state is reached only through Window_Done and the timed step after it, so the frames
    // ignore touches until then.
    if (windowState == kHintsHandedOn) Frame_Task(p);
}

// State and sound id come in by reference, so this one body serves all four tools and writes
// straight into the members of the one picked up. The loop is started and paused at once: the move
// handlers then only need to resume it when the tool meets dirt.
void Room_Cleaning_View::Pick_Up(eng::Sprite* tool, const char* voice, const char* loop, int32_t& state,
                                 unsigned& soundId) {
    // Its rise or return ends; a rocking goes on.
    Carry_Pick_Up(tool);
    eng::Audio& audio = engine().audio();
    audio.playEffect("pick_up_general_item.mp3");
    audio.playEffect(voice);
    state = kToolHeld;
    soundId = audio.playEffect(loop, true);
    audio.pauseEffect(soundId);
}

// --- touch moved -------------------------------------------------------------------------------

void Room_Cleaning_View::Touch_Moved(eng::Vec2 p) {
    // A handler that finishes its task changes only its own state, so the checks below it see the
    // same values as before the move.
    if (floorState == kToolHeld) Floor_Move(p);
    if (cobwebState == kToolHeld) Cobweb_Move(p);
    if (wallState == kToolHeld) Wall_Move(p);
    if (windowState == kToolHeld) Window_Move(p);
}

// The hidden tip, not the tool's picture, is what meets the dust. It hangs 20 left of the finger
// and 140 below it, so the finger has to be held above a patch to clean it.
void Room_Cleaning_View::Floor_Move(eng::Vec2 p) {
    floorTool->setPosition(p);
    floorToolTip->setPosition(p + eng::Vec2{-20 * sx, -140 * sy});
    eng::Audio& audio = engine().audio();

    // Patch 2 first; a cleared patch has left the window and is never touched again.
    eng::Sprite* patch = nullptr;
    // Picked together with the patch, so that clearing patch 2 hides hint 2 and leaves hint 1
    // showing.
    eng::Sprite* hint = nullptr;
    for (int n : {2, 1})
        if (!patch && Touches(floorToolTip, floorDust[n])) {
            patch = floorDust[n];
            hint = floorHints[n];
        }
    // Every move off the dust asks for the pause again; five such moves give five pause calls.
    if (!patch) {
        audio.pauseEffect(vacuumSoundId);
    } else if (kFloorTask.rule.workable(patch)) {
        audio.resumeEffect(vacuumSoundId);
        if (kFloorTask.rule.rub(patch)) {
            patch->setPosition(kFloorPatchGone);
            Dirt_Cleared(patch, hint, vacuumSoundId);
        }
    }
    // Checked on every move, but Floor_Done takes the state out of kToolHeld, so this handler does
    // not run again and the task ends once.
    if (All_Clear({floorDust[1], floorDust[2]})) Floor_Done();
}

// The broom's tip sits 50 left of the finger and 120 above it, the other way up from the vacuum's.
void Room_Cleaning_View::Cobweb_Move(eng::Vec2 p) {
    cobwebTool->setPosition(p);
    cobwebToolTip->setPosition({p.x - 50 * sx, p.y + 120 * sy});
    eng::Audio& audio = engine().audio();

    // The first cobweb the tip touches, cleared or not: cleared ones stay where they were.
    int touched = 0;
    // The lowest number wins. With the tip over cobwebs 1 and 2 only 1 is considered, even after
    // it has been cleared, so 2 starts to fade once the tip is off 1.
    for (int n = 1; n <= cobwebs.size() && touched == 0; ++n)
        if (Touches(cobwebToolTip, cobwebs[n])) touched = n;
    if (touched == 0) {
        audio.pauseEffect(broomSoundId);
    } else {
        eng::Sprite* web = cobwebs[touched];
        // Cobweb 1 keeps the broom sounding even once it is gone.
        if (touched == 1) audio.resumeEffect(broomSoundId);
        // A cleared cobweb fails this test. Over 2 or 3 the broom then stays silent, as
        // Dirt_Cleared left it.
        if (kCobwebTask.rule.workable(web)) {
            if (touched != 1) audio.resumeEffect(broomSoundId);
            if (kCobwebTask.rule.rub(web)) Dirt_Cleared(web, cobwebHints[touched], broomSoundId);
        }
    }
    if (All_Clear({cobwebs[1], cobwebs[2], cobwebs[3]})) Cobweb_Done();
}

// This tool has no tip node: its whole box does the rubbing.
void Room_Cleaning_View::Wall_Move(eng::Vec2 p) {
    wallTool->setPosition(p);
    eng::Audio& audio = engine().audio();

    int touched = 0;
    for (int n = 1; n <= wallCracks.size() && touched == 0; ++n)
        if (Touches(wallTool, wallCracks[n])) touched = n;
    // Over a crack that is already cleared neither branch runs, so the sound keeps the paused
    // state it got from Dirt_Cleared.
    if (touched == 0) {
        audio.pauseEffect(wallRubSoundId);
    } else if (eng::Sprite* crack = wallCracks[touched]; kWallTask.rule.workable(crack)) {
        audio.resumeEffect(wallRubSoundId);
        if (kWallTask.rule.rub(crack)) Dirt_Cleared(crack, crackHints[touched], wallRubSoundId);
    }
    if (All_Clear({wallCracks[1], wallCracks[2]})) Wall_Done();
}

// Unlike the other three, the sound is resumed once per contact and not on every move. If the tick
// pauses it in the middle of a contact, it stays quiet until the tool has left the dust and come
// back.
void Room_Cleaning_View::Window_Move(eng::Vec2 p) {
    windowTool->setPosition(p);
    if (!Touches(windowTool, windowDust)) {
        // Not paused here: the pause tick does that.
        windowRubbing = false;
        return;
    }
    if (!kWindowTask.rule.workable(windowDust)) return;
    // The result is kept until the sound has been dealt with, so that on the last move the stop in
    // Window_Done comes after any resume.
    const bool cleared = kWindowTask.rule.rub(windowDust);
    if (!windowRubbing) {
        windowRubbing = true;
        engine().audio().resumeEffect(windowRubSoundId);
    }
    if (cleared) Window_Done();
}

// The opacity must be 0 before the burst is made, because Tool_end_particle_method finds the new
// piece by it. A floor patch has already been moved away by then, so its burst goes with it.
void Room_Cleaning_View::Dirt_Cleared(eng::Sprite* dirt, eng::Sprite* hint, unsigned soundId) {
    engine().audio().pauseEffect(soundId);
    Hide_Hint(hint);
    dirt->setOpacity(0);
    Tool_end_particle_method();
}

// --- the tools change over ---------------------------------------------------------------------

void Room_Cleaning_View::Floor_Done() {
    eng::Audio& audio = engine().audio();
    audio.stopAllEffects();
    audio.pauseEffect(vacuumSoundId);
    floorState = kTaskFinished;
    // The tool is still under the finger here, so it jumps home first and leaves from there. It is
    // gone at 1.5 s, when the broom starts to rise; the timed step shows the cobweb hints at 2.0 s
    // and the broom is home at 2.5 s.
    floorTool->setPosition(at(kFloorHome));
    floorTool->runAction(Glide_After(0.5, at(kFloorAway)));
    cobwebTool->runAction(Glide_After(1.5, at(kCobwebHome)));
    Run_Tool_Sound_Method(2.0f);
}

// The same change-over as after the floor, but only the broom's loop is paused, so the praise for
// the last cobweb plays on.
void Room_Cleaning_View::Cobweb_Done() {
    engine().audio().pauseEffect(broomSoundId);
    cobwebState = kTaskFinished;
    cobwebTool->setPosition(at(kCobwebHome));
    cobwebTool->runAction(Glide_After(0.5, at(kCobwebAway)));
    // The rise ends at kWallRise, while drops and the end of the task use kWallHome. They are
    // separate constants, so moving the tool's resting place means changing both.
    wallTool->runAction(Glide_After(1.5, at(kWallRise)));
    Run_Tool_Sound_Method(2.0f);
}

void Room_Cleaning_View::Wall_Done() {
    engine().audio().pauseEffect(wallRubSoundId);
    wallState = kTaskFinished;
    wallTool->setPosition(at(kWallHome));
    wallTool->runAction(Glide_After(0.5, at(kWallAway)));
    windowTool->runAction(Glide_After(1.5, at(kWindowHome)));
    Run_Tool_Sound_Method(2.0f);
}

void Room_Cleaning_View::Window_Done() {
    // Stops the pause tick, which has no work left once the task is over.
    unschedule("Sound_play");
    eng::Audio& audio = engine().audio();
    audio.stopAllEffects();
    audio.pauseEffect(windowRubSoundId);
    windowHint->setVisible(false);
    windowDust->setOpacity(0);
    windowState = kTaskFinished;
    windowTool->setPosition(at(kWindowHome));
    windowTool->runAction(Glide_After(0.5, at(kWindowAway)));
    // Comes after the stop of all effects, so the praise it plays is not cut off, and after the
    // dust's opacity is 0, so the burst finds its place.
    Tool_end_particle_method();
    // No further tool has to rise, so the first frame hint comes sooner than the 2.0 s of the
    // other tasks.
    Run_Tool_Sound_Method(1.3f);
}

// --- touch ended -------------------------------------------------------------------------------

void Room_Cleaning_View::Touch_Ended(eng::Vec2) {
    // A task that ended under the finger is no longer held, so lifting the finger does not send
    // its departing tool home again.
    if (floorState == kToolHeld) Drop(floorState, vacuumSoundId, floorTool, at(kFloorHome));
    if (cobwebState == kToolHeld) Drop(cobwebState, broomSoundId, cobwebTool, at(kCobwebHome));
    if (wallState == kToolHeld) Drop(wallState, wallRubSoundId, wallTool, at(kWallHome));
    // The window tool stays at its held size and its pause tick keeps running. Its sound is paused,
    // so the next stroke is a new contact that must resume it.
    if (windowState == kToolHeld) {
        Drop(windowState, windowRubSoundId, windowTool, at(kWindowHome));
        windowRubbing = false;
    }
}

// The tool counts as waiting at once, so it can be caught again during its 0.3 s glide. The dirt
// keeps the opacity it has reached.
void Room_Cleaning_View::Drop(int32_t& state, unsigned soundId, eng::Sprite* tool, eng::Vec2 home) {
    engine().audio().pauseEffect(soundId);
    state = kToolWaiting;
    Carry_Send(tool, eng::easeBackInOut(eng::moveTo(0.3, home)));
    Run_Tool_Sound_Method(0.1f);
}

// --- timed steps ---------------------------------------------------------------------------

void Room_Cleaning_View::Run_Tool_Sound_Method(float delay) {
    Run_Once("Tool_Sound_Method", &Room_Cleaning_View::Tool_Sound_Method, delay);
}

// One step serves all the tasks. Each finished state is moved on to kHintsHandedOn as its hints
// are shown, so a second call does nothing for it. After a plain drop it usually finds no finished
// task at all.
void Room_Cleaning_View::Tool_Sound_Method(float) {
    eng::Audio& audio = engine().audio();
    auto showAll = [](std::initializer_list<eng::Sprite*> hints) {
        for (eng::Sprite* h : hints) h->runAction(eng::show());
    };
    if (floorState == kTaskFinished) {
        audio.playEffect("woosh.mp3");
        floorState = kHintsHandedOn;
        showAll({cobwebHints[1], cobwebHints[2], cobwebHints[3]});
    }
    if (cobwebState == kTaskFinished) {
        audio.playEffect("woosh.mp3");
        cobwebState = kHintsHandedOn;
        showAll({crackHints[1], crackHints[2]});
    }
    if (wallState == kTaskFinished) {
        audio.playEffect("woosh.mp3");
        wallState = kHintsHandedOn;
        showAll({windowHint});
    }
    if (windowState == kTaskFinished) {
        windowState = kHintsHandedOn;
        showAll({frameHints[1]});
    }
}

// Runs every 1.68 s whether or not the tool is on the dust, and goes on after a drop until
// Window_Done unschedules it.
void Room_Cleaning_View::Sound_play(float) {
    if (windowRubSoundId != 1) engine().audio().pauseEffect(windowRubSoundId);
}

// Callers do not say which dirt was cleared: it is the piece with opacity 0 and rotation still 0.
// If crack 2 is cleared first and crack 1 later, the mark on crack 2 keeps the second burst from
// being moved back onto it.
void Room_Cleaning_View::Tool_end_particle_method() {
    auto effect = eng::ParticleEffect::create("puzzleExplosion.plist");
    effect->setScale(sx, sy);
    burst = add(std::move(effect));

    // A turn of 1 degree marks dirt whose burst has been shown; the dirt is invisible by then.
    for (eng::Sprite* dirt : {floorDust[1], floorDust[2], cobwebs[1], cobwebs[2], cobwebs[3], wallCracks[1],
                              wallCracks[2], windowDust}) {
        if (dirt->getOpacity() == 0 && dirt->getRotation() == 0) {
            dirt->setRotation(1);
            burst->setPosition(dirt->getPosition());
        }
    }
    engine().audio().playEffect(Praise_Line(engine().random32()));
}

// --- the frames --------------------------------------------------------------------------------

// One frame a touch, in the order 1, 4, 3.
void Room_Cleaning_View::Frame_Task(eng::Vec2 p) {
    // The rotations are the only record of progress. Frame 4 needs frame 1 at 0 and frame 3 needs
    // frame 4 at 0, and a straight frame fails its own test. Frame 3 leans the other way, hence
    // its test for a positive angle.
    eng::Audio& audio = engine().audio();
    eng::Sprite* frame1 = pictureFrames[1];
    eng::Sprite* frame3 = pictureFrames[3];
    eng::Sprite* frame4 = pictureFrames[4];
    if (frame1->getBoundingBox().containsPoint(p) && frame1->getRotation() < 0) {
        audio.playEffect("Sound4atframe0.mp3");
        // Hints are numbered by turn, not by frame: hint 2 belongs to frame 4 and hint 3 to frame
        // 3.
        frameHints[1]->runAction(eng::hide());
        frameHints[2]->runAction(eng::show());
        frame1->setRotation(0);
    } else if (frame4->getBoundingBox().containsPoint(p) && frame4->getRotation() < 0 &&
               frame1->getRotation() == 0) {
        audio.playEffect("Sound4atframe0.mp3");
        frameHints[2]->runAction(eng::hide());
        frameHints[3]->runAction(eng::show());
        frame4->setRotation(0);
    } else if (frame3->getBoundingBox().containsPoint(p) && frame3->getRotation() > 0 &&
               frame4->getRotation() == 0) {
        audio.playEffect("Sound4atframe0.mp3");
        frameHints[3]->runAction(eng::hide());
        frame3->setRotation(0);
        // Until now the button has stood outside the screen; moving it here is what makes it
        // reachable.
        nextButton->setPosition(at({977.24f, 44.56f}));
        Run_Once("Full_Screen_particle_method", &Room_Cleaning_View::Full_Screen_particle_method, 0.2f);
    }
}

void Room_Cleaning_View::Full_Screen_particle_method(float) {
    stopAllActions();
    engine().audio().playEffect("great_job_02.mp3");
    auto effect = eng::ParticleEffect::create("star.plist");
    effect->setPosition({W / 2, H / 2});
    effect->setScale(sx, sy);
    stars = add(std::move(effect));
}
