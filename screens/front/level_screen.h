// The level select: three pulsing level tiles, home, more apps and the icon advertisement.
#pragma once

#include <memory>

#include "app/design.h"
#include "engine/node.h"
#include "engine/sprite.h"

// A layer that keeps pointers to the sprites placed by init, so that the touch handler can test
// their boxes and the tests can read their layout through the accessors.
class Level_Screen : public Design_Layer {
public:
    static std::unique_ptr<Level_Screen> create();
    static std::unique_ptr<eng::Scene> createScene();
    bool init();

    eng::Sprite* background() const { return background_; }
    eng::Sprite* iconFrame() const { return iconFrame_; }
    eng::Sprite* moreButton() const { return more_; }
    eng::Sprite* homeButton() const { return home_; }
    eng::Sprite* livingRoomTile() const { return livingRoom_; }
    eng::Sprite* fridgeTile() const { return fridge_; }
    eng::Sprite* bathroomTile() const { return bathroom_; }

private:
    bool onTouchBegan(eng::Vec2 p);

    // Plain pointers that do not own their sprites. They are null until init has run, and
    // onTouchBegan dereferences them unchecked, so init must fill them before touches arrive.
    eng::Sprite* background_ = nullptr;
    eng::Sprite* iconFrame_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Sprite* home_ = nullptr;
    eng::Sprite* livingRoom_ = nullptr;
    eng::Sprite* fridge_ = nullptr;
    eng::Sprite* bathroom_ = nullptr;
};
