// The living room's drawing routines: the designs the decoration screen swaps (also used by the cleaning
// screen's backdrop layers, which show the room's starting designs) and the registration of both screens.
#pragma once

#include "canvas_map.h"
#include "looks.h"

namespace img {

// Each design draws at the canvas points where its item stands, through the picture's map.
// The wall from y 69 to the top (designs 1-6); the floor band from y -4 to 166 with its skirting board
// (1-5); the rug around (506, 66.5) in 560 x 120 (1-5); the sofa around (438, 225) in 380 x 200, every
// design with one outline (1-5); the curtains framing the window at the right edge (1-5); the big picture
// frame around (515, 460) in 200 x 150 (1-5).
void wallDesign(cairo_t* cr, const CanvasMap& m, int design);
void floorDesign(cairo_t* cr, const CanvasMap& m, int design);
void carpetDesign(cairo_t* cr, const CanvasMap& m, int design);
void sofaDesign(cairo_t* cr, const CanvasMap& m, int design);
void curtainDesign(cairo_t* cr, const CanvasMap& m, int design);
void frameDesign(cairo_t* cr, const CanvasMap& m, int design);

// The window at the right edge that the curtains frame and the window dust covers (canvas points).
struct RoomWindow {
    static constexpr double x0 = 922, x1 = 1044, y0 = 358, y1 = 668;
    static constexpr double glassX0 = 935, glassY0 = 374, glassY1 = 654;
};

// Small shapes both screens use: a heart path of half-width about s centred at (x, y); a five-petal flower
// (outlined when lw > 0).
void heart(cairo_t* cr, double x, double y, double s);
void flower(cairo_t* cr, double x, double y, double r, Color petal, Color middle, double lw);

// The decoration screen's looks: the designs as items, the category buttons, badges and the video offer.
void addDecorLooks(Looks& looks);

}  // namespace img
