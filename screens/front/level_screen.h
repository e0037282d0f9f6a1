// The level select: three pulsing level tiles, home, more apps and the icon advertisement.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"

class Level_Screen : public eng::Layer {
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
    eng::Sprite* place(const char* image, eng::Vec2 at, int z = 0);

    float W = 0, H = 0, sx = 1, sy = 1;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* iconFrame_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Sprite* home_ = nullptr;
    eng::Sprite* livingRoom_ = nullptr;
    eng::Sprite* fridge_ = nullptr;
    eng::Sprite* bathroom_ = nullptr;
};
