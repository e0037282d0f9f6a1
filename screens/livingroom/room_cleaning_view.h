// The living room's cleaning screen: vacuum the floor dust, sweep the cobwebs, scrub the wall stains,
// wipe the window, then straighten three crooked frames; its next button opens the decoration.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particle.h"
#include "engine/sprite.h"
#include "screens/level/level_layer.h"
#include "screens/livingroom/room_layout.h"

class Room_Cleaning_View : public Level_Layer {
public:
    static std::unique_ptr<Room_Cleaning_View> create();
    static std::unique_ptr<eng::Scene> createScene();

    // State of each drag task (floor, cobwebs, wall, window).
    enum : int32_t {
        kToolWaiting = 0,  // the tool rests at its home and can be picked up
        kToolHeld = 1,
        kTaskFinished = 2,   // the last dirt is gone; the tools are being exchanged
        kHintsHandedOn = 3,  // the next task's hints are shown
    };

    // --- timed steps, run by the screen's timers ---------------------------------------------------
    // Hand-over to the next task: its hints, and the whoosh of the tool coming up.
    void Tool_Sound_Method(float dt);
    // The window-rub sound's pause tick.
    void Sound_play(float dt);
    // A burst on the dirt cleared last, and a praise line.
    void Tool_end_particle_method();
    // The final stars once every frame hangs straight.
    void Full_Screen_particle_method(float dt);

    // Read by tests and tools; only the screen changes them.
    const Numbered<6>& frames() const { return pictureFrames; }
    const Numbered<2>& dust() const { return floorDust; }
    const Numbered<3>& webs() const { return cobwebs; }
    const Numbered<2>& cracks() const { return wallCracks; }
    eng::Sprite* windowDirt() const { return windowDust; }
    eng::Sprite* floorCleaner() const { return floorTool; }
    eng::Sprite* floorCleanerTip() const { return floorToolTip; }
    eng::Sprite* broom() const { return cobwebTool; }
    eng::Sprite* broomTip() const { return cobwebToolTip; }
    eng::Sprite* wallCleaner() const { return wallTool; }
    eng::Sprite* windowCleaner() const { return windowTool; }
    const Numbered<2>& floorHands() const { return floorHints; }
    const Numbered<3>& cobwebHands() const { return cobwebHints; }
    const Numbered<2>& crackHands() const { return crackHints; }
    eng::Sprite* windowHand() const { return windowHint; }
    const Numbered<3>& frameHands() const { return frameHints; }
    eng::Sprite* next() const { return nextButton; }
    int32_t floorTaskState() const { return floorState; }
    int32_t cobwebTaskState() const { return cobwebState; }
    int32_t wallTaskState() const { return wallState; }
    int32_t windowTaskState() const { return windowState; }
    bool windowRubOn() const { return windowRubbing; }
    unsigned vacuumSound() const { return vacuumSoundId; }
    unsigned broomSound() const { return broomSoundId; }
    unsigned wallRubSound() const { return wallRubSoundId; }
    unsigned windowRubSound() const { return windowRubSoundId; }
    eng::ParticleEffect* lastBurst() const { return burst; }
    eng::ParticleEffect* finalStars() const { return stars; }

private:
    // Where the tools wait below the canvas, rise to and rest between strokes.
    static constexpr Design_Point kFloorAway{475.06f, -176.34f};
    static constexpr Design_Point kFloorHome{475.06f, 176.34f};
    static constexpr Design_Point kCobwebAway{484.05f, -176.34f};
    static constexpr Design_Point kCobwebHome{484.05f, 21.60f};
    static constexpr Design_Point kWallStart{475.06f, -176.34f};
    static constexpr Design_Point kWallRise{475.06f, 38};
    static constexpr Design_Point kWallHome{475.05f, 38};
    static constexpr Design_Point kWallAway{475.05f, -176.34f};
    static constexpr Design_Point kWindowStart{475.06f, -176.34f};
    static constexpr Design_Point kWindowHome{475.05f, 35, 0, 30};
    static constexpr Design_Point kWindowAway{475.05f, -176.34f};

    // --- building --------------------------------------------------------------------------------
    // Numbered images of one format, parked off the canvas until they are given their places.
    template <size_t N>
    void Place_Group(Numbered<N>& group, const char* format);
    template <class Row>
    eng::Sprite* Place_Hint(const Row& row);
    template <class Row>
    void Bob_Hint(eng::Sprite* hint, const Row& row);
    bool Build_Layout() override;
    void Place_Objects();
    void Start_Animations();

    // --- touches, in the layer's coordinates -------------------------------------------------
    void Touch_Began(eng::Vec2 p) override;
    void Touch_Moved(eng::Vec2 p) override;
    void Touch_Ended(eng::Vec2 p) override;
    void Next_Button_Test(eng::Vec2 p);

    // --- the tasks ---------------------------------------------------------------------------
    void Task_Pick_Ups(eng::Vec2 p);
    // The pick-up sound and voice, the held state, and the task's looping sound started paused.
    void Pick_Up(eng::Sprite* tool, const char* voice, const char* loop, int32_t& state, unsigned& soundId);
    void Floor_Move(eng::Vec2 p);
    void Cobweb_Move(eng::Vec2 p);
    void Wall_Move(eng::Vec2 p);
    void Window_Move(eng::Vec2 p);
    // A piece of dirt of a task of several is gone: its sound paused, its hint hidden, its burst.
    void Dirt_Cleared(eng::Sprite* dirt, eng::Sprite* hint, unsigned soundId);
    void Floor_Done();
    void Cobweb_Done();
    void Wall_Done();
    void Window_Done();
    // Dropped before the task is done: home in 0.3 s.
    void Drop(int32_t& state, unsigned soundId, eng::Sprite* tool, eng::Vec2 home);
    void Frame_Task(eng::Vec2 p);
    void Run_Tool_Sound_Method(float delay);

    Numbered<6> pictureFrames;
    Numbered<2> floorDust;
    Numbered<3> cobwebs;
    Numbered<2> wallCracks;
    eng::Sprite* windowDust = nullptr;
    eng::Sprite* floorTool = nullptr;
    eng::Sprite* floorToolTip = nullptr;
    eng::Sprite* cobwebTool = nullptr;
    eng::Sprite* cobwebToolTip = nullptr;
    eng::Sprite* wallTool = nullptr;
    eng::Sprite* windowTool = nullptr;
    Numbered<2> floorHints;
    Numbered<3> cobwebHints;
    Numbered<2> crackHints;
    eng::Sprite* windowHint = nullptr;
    Numbered<3> frameHints;
    eng::Sprite* nextButton = nullptr;

    int32_t floorState = kToolWaiting;
    int32_t cobwebState = kToolWaiting;
    int32_t wallState = kToolWaiting;
    int32_t windowState = kToolWaiting;
    unsigned vacuumSoundId = 0;
    unsigned broomSoundId = 0;
    unsigned wallRubSoundId = 0;
    unsigned windowRubSoundId = 0;
    bool windowRubbing = false;

    // Created last, kept only to be placed and read.
    eng::ParticleEffect* burst = nullptr;
    eng::ParticleEffect* stars = nullptr;
};
