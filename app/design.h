// Design factors: how a screen turns design points on the 1024 x 768 canvas into engine
// coordinates, the screen layer that keeps them, and where a touch lands in a (possibly squeezed)
// level layer.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/sprite.h"

// A design point (x, y) with an offset in engine units added after scaling: it stands at
// (x·sx + dx, y·sy + dy). Every level writes its points this way.
struct Design_Point {
    float x = 0, y = 0;
    float dx = 0, dy = 0;
};

struct DesignSpace {
    float W = 1024, H = 768;  // window size read when the screen was built
    float sx = 1, sy = 1;

    // Reads the engine's window size now.
    static DesignSpace read();

    eng::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
    eng::Vec2 at(Design_Point p) const { return {p.x * sx + p.dx, p.y * sy + p.dy}; }
    // The factor a uniform pulse is measured against.
    float mean() const { return (sx + sy) / 2; }
};

// A screen layer laid out in design points: it reads W, H, sx and sy once while it is built and
// places its sprites by them.
class Design_Layer : public eng::Layer, protected DesignSpace {
protected:
    // The window size and factors, from now on; the first step of building.
    void readDesign() { static_cast<DesignSpace&>(*this) = DesignSpace::read(); }
    // A sprite at `where` (engine units), stretched by the factors, added at z.
    eng::Sprite* place(const std::string& image, eng::Vec2 where, int z = 0);

    // --- timers that run a method of the screen S, usually under the method's own name ----------
    template <class S>
    void Run_Once(const char* name, void (S::*method)(float), float delay) {
        scheduleOnce(
            name, [this, method](float dt) { (static_cast<S*>(this)->*method)(dt); }, delay);
    }
    // `repeat` extra runs after the first, which comes after `delay`.
    template <class S>
    void Run_Every(const char* name, void (S::*method)(float), float interval,
                   unsigned repeat = kRepeatForever, float delay = 0) {
        schedule(
            name, [this, method](float dt) { (static_cast<S*>(this)->*method)(dt); }, interval, repeat,
            delay);
    }
};

// The touch in the level layer's own coordinates, which undoes the banner squeeze.
inline eng::Vec2 touchInLayer(const eng::Node& layer, const eng::Touch& touch) {
    return layer.convertToNodeSpace(touch.getLocation());
}
