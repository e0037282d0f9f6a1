// The desktop's input as the engine hears it: the mouse and the first finger as the one touch in
// frame pixels, back keys, and minimising as going to the background.
#include "platform/desktop/window_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/test_support.h"
#include "platform/desktop/sdl_events_test_support.h"

namespace {

using eng::Vec2;

struct Rig {
    Rig() {
        scene = t.runEmptyScene();
        auto l = std::make_unique<eng::TouchListener>();
        l->onBegan = [this](const eng::Touch& touch) {
            log.push_back("began " + at(touch));
            return true;
        };
        l->onMoved = [this](const eng::Touch& touch) { log.push_back("moved " + at(touch)); };
        l->onEnded = [this](const eng::Touch& touch) { log.push_back("ended " + at(touch)); };
        l->onCancelled = [this](const eng::Touch& touch) { log.push_back("cancelled " + at(touch)); };
        scene->addTouchListener(std::move(l));
        auto k = std::make_unique<eng::KeyListener>();
        k->onKeyReleased = [this](eng::KeyCode key) {
            log.push_back(key == eng::KeyCode::Back ? "key back" : "key other");
        };
        scene->addKeyListener(std::move(k));

        platform::WindowHooks hooks;
        hooks.background = [this] { log.push_back("background"); };
        hooks.foreground = [this] { log.push_back("foreground"); };
        hooks.shot = [this] { log.push_back("shot"); };
        hooks.toggleFullscreen = [this] { log.push_back("fullscreen"); };
        hooks.quit = [this] { log.push_back("quit"); };
        events = std::make_unique<platform::WindowEvents>(t.engine(), hooks);
    }
    // Canvas point of a touch, whole numbers.
    static std::string at(const eng::Touch& touch) {
        return std::to_string(int(std::lround(touch.location.x))) + "," +
               std::to_string(int(std::lround(touch.location.y)));
    }
    void send(const SDL_Event& e) { events->handle(e); }
    void frame() { t.stepFrames(1); }

    eng::test::TestEngine t;
    eng::Scene* scene = nullptr;
    std::unique_ptr<platform::WindowEvents> events;
    std::vector<std::string> log;
};

using platform::test::button;
using platform::test::finger;
using platform::test::key;
using platform::test::motion;
using platform::test::window;

using Log = std::vector<std::string>;

TEST(WindowEventsTest, LeftButtonIsTheFingerInFramePixelsOfAHiDpiWindow) {
    Rig r;
    // A window of 512 x 384 points drawn at 1024 x 768 pixels.
    r.events->setSizes(512, 384, 1024, 768);
    r.send(motion(10, 10));  // no button held: not a touch
    r.send(button(SDL_MOUSEBUTTONDOWN, 100, 100));
    r.frame();
    r.send(motion(150, 120));
    r.send(button(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));  // other buttons do nothing
    r.frame();
    r.send(button(SDL_MOUSEBUTTONUP, 200, 300));
    r.frame();
    r.send(motion(210, 310));
    r.frame();
    // Window point (100, 100) is frame pixel (200, 200), canvas (200, 568).
    EXPECT_EQ(r.log, (Log{"began 200,568", "moved 300,528", "ended 400,168"}));
}

TEST(WindowEventsTest, FirstFingerOnlyAndNoMouseMadeUpFromIt) {
    Rig r;
    r.events->setSizes(512, 384, 1024, 768);
    r.send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    r.send(button(SDL_MOUSEBUTTONDOWN, 128, 192, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    r.frame();
    r.send(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is ignored
    r.send(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    r.send(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    r.frame();
    r.send(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    r.send(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    r.frame();
    // Fingers come as fractions of the window: (0.25, 0.5) is pixel (256, 384).
    EXPECT_EQ(r.log, (Log{"began 256,384", "moved 512,384", "ended 512,576"}));
}

TEST(WindowEventsTest, BackKeysAreReleasesOfBackAndTheRuntimeKeepsItsOwn) {
    Rig r;
    r.send(key(SDL_KEYDOWN, SDLK_ESCAPE));  // presses say nothing
    r.send(key(SDL_KEYUP, SDLK_ESCAPE));
    r.send(key(SDL_KEYUP, SDLK_BACKSPACE));
    r.send(key(SDL_KEYUP, SDLK_AC_BACK));
    r.send(key(SDL_KEYUP, SDLK_a));
    r.send(key(SDL_KEYDOWN, SDLK_F12));
    r.send(key(SDL_KEYDOWN, SDLK_F12, true));  // held: one picture
    r.send(key(SDL_KEYUP, SDLK_F12));
    r.send(key(SDL_KEYDOWN, SDLK_F11));
    r.send(key(SDL_KEYUP, SDLK_F11));
    r.frame();
    EXPECT_EQ(r.log, (Log{"shot", "fullscreen", "key back", "key back", "key back", "key other"}));
}

TEST(WindowEventsTest, MinimisingGoesToTheBackgroundOnceAndRestoringComesBack) {
    Rig r;
    r.send(window(SDL_WINDOWEVENT_SHOWN));  // shown at start: already in front
    r.send(button(SDL_MOUSEBUTTONDOWN, 512, 384));
    r.frame();
    r.send(window(SDL_WINDOWEVENT_MINIMIZED));
    r.send(window(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(r.events->inBackground());
    r.send(window(SDL_WINDOWEVENT_RESTORED));
    r.send(window(SDL_WINDOWEVENT_SHOWN));
    r.frame();
    // The held touch is cancelled when the window goes: its release would never come.
    r.send(button(SDL_MOUSEBUTTONUP, 512, 384));
    r.frame();
    EXPECT_EQ(r.log, (Log{"began 512,384", "background", "foreground", "cancelled 512,384"}));
}

TEST(WindowEventsTest, LosingTheFocusCancelsAHeldTouch) {
    Rig r;
    r.send(button(SDL_MOUSEBUTTONDOWN, 100, 668));
    r.frame();
    r.send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    r.frame();
    r.send(button(SDL_MOUSEBUTTONDOWN, 200, 668));
    r.frame();
    EXPECT_EQ(r.log, (Log{"began 100,100", "cancelled 100,100", "began 200,100"}));
}

}  // namespace
