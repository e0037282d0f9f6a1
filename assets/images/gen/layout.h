// An image placed on the canvas (position, anchor, scale, rotation, flips) and its bounding box, as the
// engine computes it: canvas points, origin bottom-left, y up, rotation clockwise.
#pragma once

#include <string>
#include <vector>

namespace img {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
    bool intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Placed {
    std::string image;
    bool hasPosition = false;
    double x = 0, y = 0;
    double ax = 0.5, ay = 0.5;
    double sx = 1, sy = 1;
    double rot = 0;
    double offx = 0, offy = 0;  // from the finger, for tools that follow it
    bool flipX = false, flipY = false;
    bool hidden = false;
    int z = 0;
    double opacity = 1;
    std::string parent;  // placed in the content space of the last earlier object with this image
};

// Reads "IMAGE [at X Y] [anchor AX AY] [scale S | scale SX SY] [rot R] [offset DX DY] [flipx] [flipy]
// [hidden] [z N] [opacity A] [in PARENT]" from words[i], stopping at ";" or the end; i is left after it.
// Throws std::invalid_argument on a word it does not know.
Placed readPlaced(const std::vector<std::string>& words, size_t& i);

// The box of a w x h picture placed like p (position p.x + p.offx, p.y + p.offy).
Box boxOf(const Placed& p, double w, double h);

std::string describe(const Placed& p);
std::string describe(const Box& b);

}  // namespace img
