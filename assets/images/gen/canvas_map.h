// Drawing a picture's furniture at canvas points: maps design points (y up) to the picture's pixels.
#pragma once

#include "manifest.h"

namespace img {

// A picture of e.w x e.h placed at (px, py) with anchor (ax, ay), as the screen places it.
struct CanvasMap {
    double left = 0, top = 0;  // the canvas point of the picture's top-left corner

    static CanvasMap of(const Entry& e, double px, double py, double ax = 0.5, double ay = 0.5) {
        return CanvasMap{px - ax * e.w, py + (1 - ay) * e.h};
    }
    // A full-canvas picture at the middle of the canvas.
    static CanvasMap full() { return CanvasMap{0, 768}; }

    double x(double cx) const { return cx - left; }
    double y(double cy) const { return top - cy; }
};

}  // namespace img
