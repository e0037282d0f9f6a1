// The layer every level screen is built on: the banner fit, the design factors, the back key and
// the home button opening the leave-level popup, and one touch listener handing the screen each
// touch in the layer's own coordinates. A level lists its objects and its steps, nothing more.
#pragma once

#include "app/design.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

class Level_Layer : public Design_Layer {
public:
    // Banner fit, design factors and back key; then the screen's layout; then the touches.
    bool init();

    // Read by tests and tools; only the screen changes it.
    eng::Sprite* homeButton() const { return Home_Button; }

protected:
    // The screen's objects in the order of its table, and anything it starts before touches come.
    virtual bool Build_Layout() = 0;

    // --- touches, in layer coordinates (the banner squeeze undone) ---------------------------
    // Every touch is claimed, so that the screen sees its moves and its end.
    virtual void Touch_Began(eng::Vec2 p) = 0;
    virtual void Touch_Moved(eng::Vec2 p) {}
    virtual void Touch_Ended(eng::Vec2 p) {}

    // "level_button.png" at design point `where`, at 0.7 of the factors.
    eng::Sprite* Place_Home_Button(Design_Point where);
    // The click, then the popup unless one is open; the rest of the began handler still runs.
    void Home_Button_Test(eng::Vec2 p);

    eng::Sprite* Home_Button = nullptr;
};
