// Design factors: how a screen turns design points on the 1024 x 768 canvas into engine
// coordinates, and where a touch lands in a (possibly squeezed) level layer.
#pragma once

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"

struct DesignSpace {
    float W = 1024, H = 768;  // window size read when the screen was built
    float sx = 1, sy = 1;

    // Reads the engine's window size now.
    static DesignSpace read();

    eng::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
    // The factor a uniform pulse is measured against.
    float mean() const { return (sx + sy) / 2; }
};

// The touch in the level layer's own coordinates, which undoes the banner squeeze.
inline eng::Vec2 touchInLayer(const eng::Node& layer, const eng::Touch& touch) {
    return layer.convertToNodeSpace(touch.getLocation());
}
