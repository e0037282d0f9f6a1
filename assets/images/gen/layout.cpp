// Placing images on the canvas and computing their bounding boxes.
#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tokens.h"

namespace img {

namespace {

// Turns a list of words into a placement and works out the box that the placed picture covers.
// readPlaced walks the words with one shared index, which numberAt moves on by one for each number
// it reads, so i stays at the next unread word. A missing number ends in std::invalid_argument.
// boxOf takes the filled Placed with the picture's size, and the describe functions write either
// result as text with two decimals.
double numberAt(const std::vector<std::string>& words, size_t& i, const std::string& what) {
    if (i >= words.size() || words[i] == ";") throw std::invalid_argument(what + " needs a number");
    return toNumber(words[i++]);
}

bool isNumber(const std::string& w) {
    try {
        toNumber(w);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

Placed readPlaced(const std::vector<std::string>& words, size_t& i) {
    if (i >= words.size() || words[i] == ";") throw std::invalid_argument("an image name is missing");
    Placed p;
    p.image = words[i++];
    while (i < words.size() && words[i] != ";") {
        const std::string key = words[i++];
        if (key == "at") {
            p.x = numberAt(words, i, key);
            p.y = numberAt(words, i, key);
            p.hasPosition = true;
        } else if (key == "anchor") {
            p.ax = numberAt(words, i, key);
            p.ay = numberAt(words, i, key);
        } else if (key == "scale") {
            p.sx = p.sy = numberAt(words, i, key);
            // The second number is optional, so the next word is tested before it is consumed:
            // "scale 2 rot 30" keeps sy at 2, while "scale 2 3" sets it to 3.
            if (i < words.size() && isNumber(words[i])) p.sy = numberAt(words, i, key);
        } else if (key == "rot") {
            p.rot = numberAt(words, i, key);
        } else if (key == "offset") {
            p.offx = numberAt(words, i, key);
            p.offy = numberAt(words, i, key);
        } else if (key == "z") {
            // The cast drops the fraction, so 2.9 becomes 2.
            p.z = static_cast<int>(numberAt(words, i, key));
        } else if (key == "opacity") {
            p.opacity = numberAt(words, i, key);
        } else if (key == "flipx") {
            p.flipX = true;
        } else if (key == "flipy") {
            p.flipY = true;
        } else if (key == "hidden") {
            p.hidden = true;
        } else if (key == "in") {
            if (i >= words.size()) throw std::invalid_argument("in needs an image name");
            p.parent = words[i++];
        } else {
            throw std::invalid_argument("unknown word '" + key + "' after " + p.image);
        }
    }
    if (i < words.size()) ++i;  // the ";"
    return p;
}

// Measures each corner from the anchor, scales it, then rotates it, so the scale acts along the
// picture's own axes. With rot 90, a 100 x 50 picture centred on the origin gives x -25..25 and y
// -50..50.
Box boxOf(const Placed& p, double w, double h) {
    const double kPi = 3.14159265358979323846;
    double a = p.rot * kPi / 180, c = std::cos(a), s = std::sin(a);
    double px = p.x + p.offx, py = p.y + p.offy;
    // The box starts inside out, so the first corner sets all four sides.
    Box b{1e30, 1e30, -1e30, -1e30};
    for (int k = 0; k < 4; ++k) {
        double lx = ((k & 1) ? w : 0) - p.ax * w, ly = ((k & 2) ? h : 0) - p.ay * h;
        lx *= p.sx;
        ly *= p.sy;
        // Clockwise on screen with y up.
        double x = px + lx * c + ly * s, y = py - lx * s + ly * c;
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

// Position appears only when it was given, and the other parts only when they differ from their
// defaults.
std::string describe(const Placed& p) {
    std::string s = "\"" + p.image + "\"";
    if (p.hasPosition) s += " at (" + fmt(p.x) + ", " + fmt(p.y) + ")";
    if (p.offx != 0 || p.offy != 0) s += " offset (" + fmt(p.offx) + ", " + fmt(p.offy) + ")";
    if (p.ax != 0.5 || p.ay != 0.5) s += " anchor (" + fmt(p.ax) + ", " + fmt(p.ay) + ")";
    if (p.sx != 1 || p.sy != 1) s += " scale (" + fmt(p.sx) + ", " + fmt(p.sy) + ")";
    if (p.rot != 0) s += " rot " + fmt(p.rot);
    return s;
}

std::string describe(const Box& b) {
    return "x " + fmt(b.x0) + ".." + fmt(b.x1) + ", y " + fmt(b.y0) + ".." + fmt(b.y1);
}

}  // namespace img
