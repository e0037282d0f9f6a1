// The base of the three bathroom screens, on the level layer: the back button, and the cleaning
// rules, hints, progress bar, praise burst and celebration they share. A screen lists its objects,
// its tasks' data and its own steps.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particle.h"
#include "engine/sprite.h"
#include "screens/bathroom/cleaning_hints.h"
#include "screens/bathroom/cleaning_progress.h"
#include "screens/bathroom/cleaning_rules.h"
#include "screens/level/level_layer.h"

class Cleaning_Screen : public Level_Layer {
public:
    // --- timed methods every screen shares, run by the screen's timers --------------------
    // The whoosh of a tool coming or going; the wash basin adds its spray steps.
    virtual void Tool_Come_Sound(float dt);
    // The scrub sound's pause tick.
    void Sound_play(float dt);
    // The praise burst on the dirt finished last, and a praise line.
    void Tool_end_particle_method(float dt);
    void Progress_Star_Partricle_Method();
    void Progress_Zero(float dt);
    // The closing celebration; sets the close-up's variable to 2.
    void Full_Screen_particle_method(float dt);

    // Read by tests and tools; only the screen changes them.
    eng::Sprite* backButton() const { return Back_Button; }
    const Star_Bar& progress() const { return Progress; }
    unsigned scrubSoundId() const { return Scrub_Sound_Id; }
    bool scrubSoundOn() const { return Scrub_Sound_On; }
    eng::ParticleEffect* praiseParticle() const { return Praise_Particle; }

protected:
    // --- building ---------------------------------------------------------------------------
    // A sprite at (W/2, H/2), the backgrounds' place.
    eng::Sprite* Place_Centre(const std::string& image, int z = 0);
    eng::Sprite* Place_Hint(const char* image, eng::Vec2 where, const Hint_Style& style);
    // At the bathroom screens' place for it.
    eng::Sprite* Place_Home_Button();
    eng::Sprite* Place_Back_Button();
    // The progress bar group, off screen to the left, empty.
    void Place_Progress_Bar();

    // --- touches ------------------------------------------------------------------------------
    // Back to a new bathroom scene; nothing is stored.
    void Back_Button_Test(eng::Vec2 p);

    // --- sound --------------------------------------------------------------------------------
    eng::Audio& Audio();
    unsigned Play(const char* file);
    // Pick-up of a scrub tool: the pause tick, and a new looping sound started paused.
    void Start_Scrub_Sound(const char* file);
    // If it is not believed to be playing, it is from now on.
    void Resume_Scrub_Sound();
    void Pause_Scrub_Sound();

    // --- carrying and cleaning ----------------------------------------------------------------
    // Touch began inside the object while it is ready: the pick-up sound and the held state.
    // The screen does the rest of its pick-up when this answers true.
    bool Pick_Up(eng::Vec2 p, eng::Node* object, int32_t& state, int32_t ready = kReady,
                 int32_t held = kHeld);
    // A close-up's tool picked up: it stops its wobble and stands straight.
    bool Pick_Up_Tool(eng::Vec2 p, eng::Node* tool, int32_t& state);
    // The same for a scrubber, whose task's scrub sound then starts.
    bool Pick_Up_Scrubber(eng::Vec2 p, const Wipe_Task& task, int32_t& state);
    // Released while held: the whoosh, ready again, home in 0.3 s.
    void Return_Home(eng::Node* object, eng::Vec2 home, int32_t& state, int32_t ready = kReady);
    // A scrub tool released while held: its sound paused first, then home.
    void Return_Scrub_Tool(eng::Node* tool, eng::Vec2 home, int32_t& state, int32_t ready = kReady);
    // The item touches its place: the sounds, its place hint ended, placed, a jump there with a full
    // turn. Answers whether it was put away now.
    bool Put_Away(eng::Node* item, eng::Node* place, eng::Node* placeHint,
                  std::initializer_list<const char*> sounds, int32_t& state, int32_t placed = kPlaced);
    // One move of a held scrub tool over the task's dirt.
    Wipe_Result Wipe(eng::Vec2 p, const Wipe_Task& task);

    // --- tool hand-over (close-ups) -----------------------------------------------------------
    // After 0.3 s, 1.0 s to `to` (layer units), by default the tools' waiting point.
    void Tool_Out(eng::Node* tool, eng::Vec2 to);
    void Tool_Out(eng::Node* tool);
    // After 1.3 s, 1.0 s to `home`; wobbling from now on.
    void Tool_In(eng::Node* tool, eng::Vec2 home);
    // A close-up's scrub task finished: every sound stopped and the pause tick with them.
    void Scrub_Task_Stopped();
    // The scrubber of a task that another follows: `nextHints` after 2.3 s, the scrubber out from
    // its home, `next` in, the bar out and back empty, a whoosh at 1.0 and 2.0 s, the star burst.
    void Hand_Over_Scrubber(eng::Node* done, eng::Node* next, std::initializer_list<eng::Node*> nextHints);

    // --- progress bar (close-ups) --------------------------------------------------------------
    void Bar_In(double delay = 1.3);
    void Bar_Out();
    void Add_Progress(float increment);

    // --- praise burst ---------------------------------------------------------------------------
    // Where the screen puts the burst before the wiped list is walked (its own marks).
    virtual void Praise_Burst_Places() {}
    // Moves the burst to each visible spot still at full opacity and marks it with 254.
    void Burst_At_Fresh_Spots(const std::vector<eng::Sprite*>& spots);

    unsigned Scrub_Sound_Id = 0;
    bool Scrub_Sound_On = false;
    eng::Sprite* Back_Button = nullptr;
    Star_Bar Progress;
    // Sprites the praise burst looks at, in order; set by the screen.
    std::vector<eng::Sprite*> Wiped_List;
    // The close-up's process-wide variable that its celebration sets to 2.
    int32_t* Closing_Var = nullptr;
    // Particle effects created last, kept only to be placed.
    eng::ParticleEffect* Praise_Particle = nullptr;
    eng::ParticleEffect* Star_Particle = nullptr;
    eng::ParticleEffect* Full_Screen_Particle = nullptr;

private:
    // A piece of a task of several is finished: sound paused, gone, its hint ended, its burst soon.
    void Dirt_Finished(eng::Sprite* dirt, eng::Node* hint);
};
