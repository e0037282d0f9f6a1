// Drawings used by more than one screen group: buttons, the pointing hand, spray bottles, the girl.
#pragma once

#include "draw.h"

namespace img {

// Palette of the pack.
namespace pal {
const Color sky{0.50, 0.83, 1.00, 1};
const Color sun{1.00, 0.85, 0.29, 1};
const Color grass{0.54, 0.83, 0.35, 1};
const Color pink{1.00, 0.56, 0.69, 1};
const Color purple{0.66, 0.55, 1.00, 1};
const Color orange{1.00, 0.65, 0.25, 1};
const Color teal{0.24, 0.78, 0.75, 1};
const Color red{1.00, 0.35, 0.35, 1};
const Color cream{1.00, 0.95, 0.84, 1};
const Color wood{0.85, 0.58, 0.29, 1};
const Color skin{1.00, 0.84, 0.70, 1};
const Color blue{0.30, 0.62, 1.00, 1};
const Color green{0.33, 0.78, 0.36, 1};
const Color grime{0.45, 0.36, 0.25, 1};
const Color dust{0.52, 0.48, 0.44, 1};
const Color chrome{0.80, 0.86, 0.92, 1};
}  // namespace pal

enum class Icon { None, Play, House, Arrow, Grid, Check, Cross };

// A glossy round button filling a circle of radius r at (cx, cy), with a white icon.
void roundButton(cairo_t* cr, double cx, double cy, double r, Color base, Icon icon);
// A glossy pill button with a word.
void pillButton(cairo_t* cr, double x, double y, double w, double h, Color base, const std::string& word,
                Icon icon = Icon::None);
void iconShape(cairo_t* cr, Icon icon, double cx, double cy, double size, Color fill);

// A white-gloved hand pointing along +x in a len x thick frame at the origin: the finger tip at (len, 0.4
// thick). Draw after translating/rotating to where the frame goes.
void handPointer(cairo_t* cr, double len, double thick);

// A trigger spray bottle in a w x h frame whose nozzle tip is at (tx, ty) and points left; squeezed pulls
// the trigger and puffs mist in front of the nozzle.
void sprayBottle(cairo_t* cr, double w, double h, double tx, double ty, Color liquid, Color head,
                 bool squeezed);

// The girl who helps: parts to draw, in a frame of w x h (she stands on the bottom edge).
enum class GirlPart { Whole, BodyNoHair, Hair, ClosedEyes };
void girl(cairo_t* cr, double w, double h, GirlPart part, Color dress);

// Soap bubbles: a translucent ring with a shine.
void bubble(cairo_t* cr, double cx, double cy, double r, double a = 0.8);

}  // namespace img
