// The leave-level popup: YES back to the level select, NO back to the level, MORE other apps,
// over a touch catcher that keeps every touch from the level while it is up.
#pragma once

#include <memory>
#include <vector>

#include "app/design.h"
#include "engine/button.h"
#include "engine/node.h"

class Exit_PopUp_Ad_View : public Design_Layer {
public:
    static std::unique_ptr<Exit_PopUp_Ad_View> create();
    bool init();

    void touchEvent(eng::Button* sender, eng::TouchEventType type);
    void Yes_touchEvent(eng::Button* sender, eng::TouchEventType type);
    void No_touchEvent(eng::Button* sender, eng::TouchEventType type);
    void More_touchEvent(eng::Button* sender, eng::TouchEventType type);

    eng::Button* catcher() const { return catcher_; }
    eng::Button* panel() const { return panel_; }
    eng::Button* yes() const { return yes_; }
    eng::Button* no() const { return no_; }
    eng::Button* more() const { return more_; }

    // The effects that were playing when it opened, which NO resumes.
    std::vector<unsigned> Effects_To_Resume;

private:
    eng::Button* addButton(const char* image, eng::Vec2 where);

    eng::Button* catcher_ = nullptr;
    eng::Button* panel_ = nullptr;
    eng::Button* yes_ = nullptr;
    eng::Button* no_ = nullptr;
    eng::Button* more_ = nullptr;
};
