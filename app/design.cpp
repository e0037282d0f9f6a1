// Reading the design factors from the engine's window size, and placing sprites by them.
#include "app/design.h"

#include "engine/engine.h"

DesignSpace DesignSpace::read() {
    DesignSpace d;
    const eng::Size win = eng::Engine::current().getWinSize();
    d.W = win.width;
    d.H = win.height;
    d.sx = d.W * 0.0009765625f;
    d.sy = d.H / 768.0f;
    return d;
}

eng::Sprite* Design_Layer::place(const std::string& image, eng::Vec2 where, int z) {
    eng::Sprite* s = add(eng::Sprite::create(image), z);
    s->setPosition(where);
    s->setScale(sx, sy);
    return s;
}
