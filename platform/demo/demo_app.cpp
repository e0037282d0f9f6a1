// The demo application: the canvas, the frame interval, the music and the first scene.
#include "platform/demo/demo_app.h"

#include "engine/engine.h"
#include "platform/demo/demo_scene.h"

namespace platform {

bool DemoApplication::launchFinished() {
    eng::Engine& e = eng::Engine::current();
    auto view = e.createView("tidyhome demo");
    // The scene places its nodes in these units: the background at 512, 384 sits in the middle of
    // a 1024 x 768 canvas, so a new size means moving every node.
    view->setDesignResolution(1024, 768, eng::ResolutionPolicy::ExactFit);
    // The view is moved away here, so its resolution has to be set before this.
    e.setView(std::move(view));
    e.setAnimationInterval(1.0 / 60.0);
    e.audio().setBackgroundMusicVolume(0.5f);
    e.audio().setEffectsVolume(1.0f);
    e.audio().playBackgroundMusic("background4.mp3", true);
    e.runWithScene(DemoScreen::createScene());
    return true;
}

void DemoApplication::enteredBackground() {
    eng::Engine& e = eng::Engine::current();
    e.stopAnimation();
    e.audio().pauseBackgroundMusic();
}

// Undoes enteredBackground step for step; a pause added there needs its counterpart here.
void DemoApplication::willEnterForeground() {
    eng::Engine& e = eng::Engine::current();
    e.startAnimation();
    e.audio().resumeBackgroundMusic();
}

}  // namespace platform
