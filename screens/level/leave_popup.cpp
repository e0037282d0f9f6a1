// The opening steps shared by all six level screens.
#include "screens/level/leave_popup.h"

#include "app/globals.h"
#include "engine/engine.h"
#include "screens/level/exit_popup.h"

void openLeavePopup(eng::Node* level) {
    eng::Engine& engine = eng::Engine::current();
    // NO brings back these and no others: a loop the level had paused stays paused.
    std::vector<unsigned> playing = engine.audio().playingEffects();
    engine.audio().pauseAllEffects();
    engine.audio().pauseBackgroundMusic();
    engine.pause();
    if (std::unique_ptr<Exit_PopUp_Ad_View> popup = Exit_PopUp_Ad_View::create()) {
        Exit_PopUp_Ad_View* p = level->add(std::move(popup), 1000);
        p->setGlobalZOrder(1000);
        p->Effects_To_Resume = std::move(playing);
    }
}

void levelBackKey(eng::Node* level) {
    if (open_check == 0) openLeavePopup(level);
}

void levelHomeButton(eng::Node* level) {
    eng::Engine::current().audio().playEffect("button_press.mp3");
    if (open_check == 0) openLeavePopup(level);
}

void enableLevelBackKey(eng::Node* level) {
    auto keys = std::make_unique<eng::KeyListener>();
    keys->onKeyReleased = [level](eng::KeyCode) { levelBackKey(level); };
    level->addKeyListener(std::move(keys));
}
