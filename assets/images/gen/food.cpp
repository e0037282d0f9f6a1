// Food for the fridge: fresh items, their faint outlines on the shelves, and spoilt food with worms and
// mould.
#include <cmath>
#include <map>
#include <stdexcept>

#include "fridge_looks.h"
#include "parts.h"

namespace img {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Every food is drawn in a box of kUnit x kUnit units centred on the origin, y down.
constexpr double kUnit = 64;
// Outline width in box units. It is stroked under the scale set by placeUnit, so it grows with the
// picture: at a scale of 1.94 (a 128 pixel square at fill 0.97) it comes out about 6.2 pixels
// wide.
constexpr double kLine = 3.2;

// Stroke the current path as a tube of `width` with an ink rim.
void tube(cairo_t* cr, Color c, double width, double lw = kLine) {
    // The ink goes down first, wider by `lw` on either side, and the colour then covers its
    // middle. For a worm with width 7 and rim 1.8 the ink is 10.6 wide, leaving 1.8 visible along
    // each edge.
    cairo_set_line_width(cr, width + 2 * lw);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, kInk.a);
    // The path has to survive this stroke because the colour stroke below reuses it; the second
    // stroke then clears it for the next shape.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_stroke(cr);
}

// Draws a pointed leaf with its base at (x, y) and its tip `len` away. Angles are in degrees with
// y down, so 0 points right, -90 points straight up and positive values turn clockwise. It paints
// at once, so the current path must be empty when it is called.
void leaf(cairo_t* cr, double x, double y, double len, double angleDeg, Color c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angleDeg * kPi / 180);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.8, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.8, len * 0.3, len * 0.3, len * 0.35, 0, 0);
    cairo_close_path(cr);
    // Cairo keeps the path outside the saved state, so the rotated outline survives this restore
    // and is painted with the caller's transform. The midrib below uses the same trick.
    cairo_restore(cr);
    fillInk(cr, c, kLine * 0.8);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angleDeg * kPi / 180);
    cairo_move_to(cr, len * 0.15, 0);
    cairo_line_to(cr, len * 0.8, 0);
    cairo_restore(cr);
    strokeOnly(cr, darker(c, 0.3), 1.5);
}

// ---- Fresh food ------------------------------------------------------------------------------------------

const Color kRed{0.95, 0.25, 0.27, 1}, kLeaf{0.36, 0.78, 0.3, 1}, kStem{0.55, 0.33, 0.16, 1};

// Paints from back to front: body, stem, leaf, highlight. The outline starts and ends at the dip
// (0, -17), and the stem starts one unit lower so that its foot overlaps the body.
void apple(cairo_t* cr) {
    cairo_move_to(cr, 0, -17);
    cairo_curve_to(cr, 12, -29, 33, -22, 30, 2);
    cairo_curve_to(cr, 28, 22, 14, 31, 0, 26);
    cairo_curve_to(cr, -14, 31, -28, 22, -30, 2);
    cairo_curve_to(cr, -33, -22, -12, -29, 0, -17);
    cairo_close_path(cr);
    // The gradient's centre sits up and left of the middle, on the same side as the highlight,
    // which makes the light seem to come from the upper left.
    fillRadial(cr, -9, -6, 38, lighter(kRed, 0.25), darker(kRed, 0.12), kLine);
    cairo_move_to(cr, 0, -16);
    cairo_curve_to(cr, 0, -22, 2, -27, 5, -30);
    tube(cr, kStem, 2.5, 1.6);
    leaf(cr, 3, -24, 17, -25, kLeaf);
    shine(cr, -21, -9, 7, 16, 0.6);
}

void milk(cairo_t* cr) {
    cairo_move_to(cr, -8, -24);
    cairo_line_to(cr, 8, -24);
    cairo_curve_to(cr, 8, -14, 19, -12, 19, -2);
    cairo_line_to(cr, 19, 24);
    cairo_curve_to(cr, 19, 29, 15, 30, 11, 30);
    cairo_line_to(cr, -11, 30);
    cairo_curve_to(cr, -15, 30, -19, 29, -19, 24);
    cairo_line_to(cr, -19, -2);
    cairo_curve_to(cr, -19, -12, -8, -14, -8, -24);
    cairo_close_path(cr);
    fillVertical(cr, -24, kWhite, 30, Color{0.88, 0.93, 1, 1}, kLine);
    roundRect(cr, -17, 4, 34, 16, 3);
    fillInk(cr, pal::blue, kLine * 0.7);
    // A cow's patches on the label.
    ellipse(cr, -7, 12, 5, 3.5);
    fillOnly(cr, kWhite);
    ellipse(cr, 7, 10, 3.5, 2.5);
    fillOnly(cr, kWhite);
    // The cap comes after the bottle because it overlaps the neck: it spans y -31 to -23, while
    // the neck starts at -24.
    roundRect(cr, -10, -31, 20, 8, 3);
    fillInk(cr, pal::blue, kLine * 0.8);
    shine(cr, -15, -4, 5, 20, 0.7);
}

void cheese(cairo_t* cr) {
    const Color y{1.0, 0.84, 0.25, 1};
    // Front face and the slanted top of a wedge.
    cairo_move_to(cr, -30, 2);
    cairo_line_to(cr, 28, -12);
    cairo_line_to(cr, 28, 24);
    cairo_line_to(cr, -30, 24);
    cairo_close_path(cr);
    fillVertical(cr, -12, y, 24, darker(y, 0.08), kLine);
    cairo_move_to(cr, -30, 2);
    cairo_line_to(cr, 10, -26);
    cairo_line_to(cr, 30, -22);
    cairo_line_to(cr, 28, -12);
    cairo_close_path(cr);
    fillInk(cr, lighter(y, 0.35), kLine);
    // A thin sliver down the right side gives the wedge its thickness. It shares the edge from
    // (28, -12) to (28, 24) with the front face, so moving one means moving the other.
    cairo_move_to(cr, 28, -12);
    cairo_line_to(cr, 30, -22);
    cairo_line_to(cr, 31, 22);
    cairo_line_to(cr, 28, 24);
    cairo_close_path(cr);
    fillInk(cr, pal::orange, kLine * 0.7);
    // Each row is x, y and radius on the front face. The face's upper edge slopes, so check a new
    // hole against it: at x = 18 the edge is near y = -9.6, and the hole there reaches up to about
    // -4.6.
    const double holes[5][3] = {{-14, 14, 5}, {2, 6, 4}, {14, 16, 5.5}, {18, -2, 3}, {-4, 18, 2.5}};
    for (const auto& h : holes) {
        ellipse(cr, h[0], h[1], h[2], h[2] * 0.85);
        fillInk(cr, darker(y, 0.2), 1.5, darker(y, 0.35));
    }
}

void carrot(cairo_t* cr) {
    const Color o{1.0, 0.55, 0.15, 1};
    cairo_save(cr);
    // The carrot is drawn upright and tilted as a whole by half a radian, about 29 degrees
    // anticlockwise. This swings the tip from (1, 34) to about (17, 29), back inside the box's
    // limit of 32.
    cairo_rotate(cr, -0.5);
    // Three leaves fan out at -118, -90 and -62 degrees. They are painted before the root so that
    // its top edge hides their bases.
    for (int k = -1; k <= 1; ++k) leaf(cr, k * 4, -18, 15, -90 + k * 28, kLeaf);
    cairo_move_to(cr, -11, -16);
    cairo_curve_to(cr, -11, 4, -4, 22, 1, 34);
    cairo_curve_to(cr, 5, 22, 11, 4, 11, -16);
    cairo_curve_to(cr, 6, -20, -6, -20, -11, -16);
    cairo_close_path(cr);
    fillVertical(cr, -18, lighter(o, 0.2), 34, darker(o, 0.1), kLine);
    for (int i = 0; i < 4; ++i) {
        // `half` shrinks as the marks go down, following the taper, and the sides alternate. The
        // first mark runs from x = -8 to -3 at y = -8; the last starts at x = 2.6 at y = 19.
        double yy = -8 + i * 9, half = 8 - i * 1.8;
        cairo_move_to(cr, (i % 2 ? 1 : -1) * half, yy);
        cairo_line_to(cr, (i % 2 ? 1 : -1) * (half - 5), yy + 1);
        strokeOnly(cr, darker(o, 0.35), 1.8);
    }
    shine(cr, -8, -12, 4, 16, 0.5);
    cairo_restore(cr);
}

void eggs(cairo_t* cr) {
    const Color shell{1.0, 0.93, 0.82, 1};
    for (int i = -1; i <= 1; ++i) {
        // The middle egg is raised by 4 units. The eggs are painted before the carton, whose front
        // then overlaps their lower edges.
        ellipse(cr, i * 18, -6 - (i == 0 ? 4 : 0), 9.5, 13);
        fillRadial(cr, i * 18 - 3, -12, 16, kWhite, shell, kLine);
        shine(cr, i * 18 - 5, -14, 3, 7, 0.8);
    }
    // The carton's front with its cups.
    cairo_move_to(cr, -31, 2);
    // Three equal dips make the carton's upper edge: 3 x 20.7 = 62.1 takes it from x = -31 to
    // 31.1. Each dip bottoms out at y = 8, close to where the outer eggs end (-6 + 13 = 7), so
    // those eggs seem to rest in their cups.
    for (int i = 0; i < 3; ++i) {
        double x0 = -31 + i * 20.7;
        cairo_curve_to(cr, x0 + 4, 10, x0 + 16, 10, x0 + 20.7, 2);
    }
    cairo_line_to(cr, 28, 26);
    cairo_line_to(cr, -28, 26);
    cairo_close_path(cr);
    fillVertical(cr, 2, Color{0.72, 0.84, 1, 1}, 26, Color{0.55, 0.7, 0.95, 1}, kLine);
    cairo_move_to(cr, -20, 18);
    cairo_line_to(cr, 20, 18);
    strokeOnly(cr, Color{1, 1, 1, 0.6}, 2);
}

void juice(cairo_t* cr) {
    const Color o{1.0, 0.62, 0.15, 1};
    // The roof and cap are painted first, and the body's rounded top then covers the lower edge of
    // the roof at y = -12.
    cairo_move_to(cr, -17, -12);
    cairo_line_to(cr, 0, -24);
    cairo_line_to(cr, 17, -12);
    cairo_close_path(cr);
    fillInk(cr, lighter(o, 0.4), kLine);
    roundRect(cr, -4, -31, 8, 8, 2);
    fillInk(cr, kWhite, kLine * 0.7);
    roundRect(cr, -17, -12, 34, 43, 3);
    fillVertical(cr, -12, lighter(o, 0.15), 31, darker(o, 0.08), kLine);
    // An orange slice on the front.
    cairo_arc(cr, 0, 10, 10, 0, 2 * kPi);
    fillInk(cr, pal::sun, kLine * 0.7);
    // Six spokes, 60 degrees apart, gather in one path and are stroked together. Stroking them one
    // by one would build up the translucent white where they meet in the centre.
    for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3;
        cairo_move_to(cr, 0, 10);
        cairo_line_to(cr, 8 * std::cos(a), 10 + 8 * std::sin(a));
    }
    strokeOnly(cr, Color{1, 1, 1, 0.9}, 1.5);
    leaf(cr, 6, -1, 9, -40, kLeaf);
    shine(cr, -14, -8, 4, 30, 0.5);
}

void broccoli(cairo_t* cr) {
    const Color g{0.3, 0.68, 0.3, 1};
    cairo_move_to(cr, -8, 2);
    cairo_curve_to(cr, -6, 14, -10, 24, -12, 30);
    cairo_line_to(cr, 12, 30);
    cairo_curve_to(cr, 10, 24, 6, 14, 8, 2);
    cairo_close_path(cr);
    fillInk(cr, Color{0.62, 0.86, 0.45, 1}, kLine);
    // Each row is x, y and radius. Order decides the overlap, as a later floret covers the earlier
    // ones; the two small outer ones come last and lie in front.
    const double florets[7][3] = {{-18, -6, 11}, {18, -6, 11},  {-10, -18, 12}, {10, -18, 12},
                                  {0, -8, 12},   {-22, -18, 8}, {22, -18, 8}};
    for (const auto& f : florets) {
        cairo_arc(cr, f[0], f[1], f[2], 0, 2 * kPi);
        fillRadial(cr, f[0] - 3, f[1] - 3, f[2] * 1.4, lighter(g, 0.25), darker(g, 0.1), kLine);
    }
    // The glints need a second pass after all the florets are down, or a neighbouring floret could
    // paint over them. Each sits up and left of its centre by 0.3 of the radius.
    for (const auto& f : florets) {
        cairo_arc(cr, f[0] - f[2] * 0.3, f[1] - f[2] * 0.3, f[2] * 0.22, 0, 2 * kPi);
        fillOnly(cr, Color{1, 1, 1, 0.35});
    }
}

void strawberry(cairo_t* cr) {
    cairo_move_to(cr, 0, -16);
    cairo_curve_to(cr, 16, -24, 32, -14, 26, 4);
    cairo_curve_to(cr, 20, 18, 8, 30, 0, 31);
    cairo_curve_to(cr, -8, 30, -20, 18, -26, 4);
    cairo_curve_to(cr, -32, -14, -16, -24, 0, -16);
    cairo_close_path(cr);
    fillRadial(cr, -8, -6, 40, Color{1, 0.42, 0.42, 1}, Color{0.88, 0.14, 0.22, 1}, kLine);
    // A fixed seed keeps the seed pattern the same in every strawberry, including the copy drawn
    // for its outline.
    Rng rng(31);
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(-18, 18), y = rng.range(-8, 20);
        // Drops seeds that would fall outside the tapering fruit. The allowed |x| shrinks from 20
        // at y = -8 to 7.4 at y = 20, so a point at (12, 20) is skipped. Fewer than 14 seeds may
        // therefore appear.
        if (std::abs(x) > 20 - (y + 8) * 0.45) continue;
        ellipse(cr, x, y, 1.4, 2.2);
        fillOnly(cr, Color{1, 0.93, 0.5, 1});
    }
    // The leaves run from 200 to 340 degrees in steps of 35, with the middle one at 270, which is
    // straight up.
    for (int k = 0; k < 5; ++k) leaf(cr, 0, -18, 14, 200 + k * 35, kLeaf);
    shine(cr, -18, -8, 5, 12, 0.55);
}

void yoghurt(cairo_t* cr) {
    const Color p{1.0, 0.6, 0.75, 1};
    cairo_move_to(cr, -22, -12);
    cairo_line_to(cr, 22, -12);
    cairo_line_to(cr, 16, 29);
    cairo_line_to(cr, -16, 29);
    cairo_close_path(cr);
    fillVertical(cr, -12, kWhite, 29, Color{0.95, 0.92, 1, 1}, kLine);
    cairo_move_to(cr, -20, 0);
    cairo_line_to(cr, 20, 0);
    cairo_line_to(cr, 18, 16);
    cairo_line_to(cr, -18, 16);
    cairo_close_path(cr);
    fillInk(cr, p, kLine * 0.7);
    cairo_arc(cr, 0, 8, 5, 0, 2 * kPi);
    fillInk(cr, kRed, 1.5);
    // The rim is an ellipse centred on the cup's straight top edge and painted after it, which
    // hides that edge and gives the cup depth. The spoon follows so that its foot lies on top of
    // the rim.
    ellipse(cr, 0, -12, 24, 6);
    fillInk(cr, Color{0.85, 0.88, 0.95, 1}, kLine);
    // A spoon standing in it.
    cairo_move_to(cr, 8, -14);
    cairo_line_to(cr, 18, -30);
    tube(cr, pal::chrome, 3, 1.6);
}

void watermelon(cairo_t* cr) {
    cairo_move_to(cr, -31, -8);
    // With y down, going from pi to 0 in the negative direction passes through the bottom, so this
    // traces the lower half of the circle. The plain cairo_arc would give the upper half.
    cairo_arc_negative(cr, 0, -8, 31, kPi, 0);
    cairo_close_path(cr);
    fillInk(cr, Color{0.2, 0.62, 0.28, 1}, kLine);
    cairo_move_to(cr, -26, -8);
    cairo_arc_negative(cr, 0, -8, 26, kPi, 0);
    cairo_close_path(cr);
    fillOnly(cr, Color{0.85, 1, 0.7, 1});
    cairo_move_to(cr, -23, -8);
    cairo_arc_negative(cr, 0, -8, 23, kPi, 0);
    cairo_close_path(cr);
    // A line width of 0 leaves the flesh without an outline, so it meets the pale rind softly.
    fillRadial(cr, 0, -8, 24, Color{1, 0.45, 0.5, 1}, Color{0.95, 0.25, 0.32, 1}, 0);
    const double seeds[6][2] = {{-12, 0}, {0, 4}, {12, 0}, {-6, 10}, {6, 10}, {0, -3}};
    for (const auto& s : seeds) {
        ellipse(cr, s[0], s[1], 1.8, 3);
        fillOnly(cr, kInk);
    }
    // The inner half-discs start on the same flat edge and paint over the inside half of its
    // outline, so the edge is inked again at the end.
    cairo_move_to(cr, -31, -8);
    cairo_line_to(cr, 31, -8);
    strokeOnly(cr, kInk, kLine);
}

using FoodFn = void (*)(cairo_t*);

// Maps the `food` parameter of an entry to its drawing function. The table is built on the first
// call and shared by freshLook and silhouetteLook. A function listed here must stay within the
// unit box and leave no path behind.
const std::map<std::string, FoodFn>& freshFoods() {
    static const std::map<std::string, FoodFn> foods = {{"apple", apple},       {"milk", milk},
                                                        {"cheese", cheese},     {"carrot", carrot},
                                                        {"eggs", eggs},         {"juice", juice},
                                                        {"broccoli", broccoli}, {"strawberry", strawberry},
                                                        {"yoghurt", yoghurt},   {"watermelon", watermelon}};
    return foods;
}

// ---- Spoilt food -----------------------------------------------------------------------------------------

const Color kMould{0.55, 0.72, 0.35, 1}, kWorm{1.0, 0.6, 0.68, 1}, kStink{0.5, 0.7, 0.25, 1};

// Builds a patch from six overlapping discs and five dark specks. Discs sit up to 0.5 r from the
// centre with radii up to 0.6 r, so a patch reaches at most 1.1 r: 8.8 units for r = 8. It takes
// 28 numbers from `rng`, so changing the loops alters whatever is drawn from it afterwards.
void mould(cairo_t* cr, double cx, double cy, double r, Rng& rng) {
    for (int i = 0; i < 6; ++i) {
        double a = rng.range(0, 2 * kPi), d = rng.range(0, r * 0.5);
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * rng.range(0.35, 0.6), 0, 2 * kPi);
        fillOnly(cr, alpha(i % 2 ? kMould : lighter(kMould, 0.3), 0.9));
    }
    for (int i = 0; i < 5; ++i) {
        double a = rng.range(0, 2 * kPi), d = rng.range(0, r * 0.7);
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * 0.12, 0, 2 * kPi);
        fillOnly(cr, Color{0.32, 0.5, 0.25, 0.8});
    }
}

// A worm leaving its hole at (x, y) in the direction `deg` (0 = right, clockwise on the picture).
void worm(cairo_t* cr, double x, double y, double deg, double len) {
    // The hole goes down first so that the body, which starts at its centre, appears to come out
    // of it.
    cairo_arc(cr, x, y, 4, 0, 2 * kPi);
    fillOnly(cr, Color{0.3, 0.15, 0.1, 0.9});
    // (c, s) is the unit vector along the worm and (-s, c) the one across it. The two control
    // points are pushed 6 units to opposite sides, which bends the body into an S. For 20 units at
    // -35 degrees from (12, 4), the head lands near (28.4, -7.5).
    double a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    double ex = x + c * len, ey = y + s * len;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + c * len * 0.4 - s * 6, y + s * len * 0.4 + c * 6, x + c * len * 0.7 + s * 6,
                   y + s * len * 0.7 - c * 6, ex, ey);
    tube(cr, kWorm, 7, 1.8);
    for (int k = 1; k < 4; ++k) {
        // Dividing by 4.5 puts the rings at about 0.22, 0.44 and 0.67 of the length, clear of most
        // of the head. They lie on the straight line from hole to head, not on the curve.
        double t = k / 4.5;
        double px = x + c * len * t, py = y + s * len * t;
        cairo_move_to(cr, px - s * 3, py + c * 3);
        cairo_line_to(cr, px + s * 3, py - c * 3);
        strokeOnly(cr, darker(kWorm, 0.25), 1.2);
    }
    cairo_arc(cr, ex, ey, 6, 0, 2 * kPi);
    fillInk(cr, kWorm, 1.8);
    // The eyes and mouth are offset along the picture's axes and not along the worm, so the face
    // stays upright whichever way the worm points.
    for (int k = -1; k <= 1; k += 2) {
        cairo_arc(cr, ex + k * 2.4, ey - 1.5, 1.6, 0, 2 * kPi);
        fillOnly(cr, kInk);
    }
    cairo_arc(cr, ex, ey + 1, 2.4, 0.15 * kPi, 0.85 * kPi);
    strokeOnly(cr, kInk, 1.1);
}

// Draws a wavy line rising `h` units from (x, y). It is a single path, stroked once at the end, so
// the translucent green has no darker joints.
void stink(cairo_t* cr, double x, double y, double h) {
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 3; ++k) {
        // Each pass covers a third of the height, first bulging right and then left, and ends back
        // at `x`, where the next pass begins. With h = 18 the passes end 6, 12 and 18 units above
        // the start.
        double y0 = y - k * h / 3;
        cairo_curve_to(cr, x + 5, y0 - h / 12, x + 5, y0 - h / 6, x, y0 - h / 6);
        cairo_curve_to(cr, x - 5, y0 - h / 4, x - 5, y0 - h / 3.2, x, y0 - h / 3);
    }
    strokeOnly(cr, alpha(kStink, 0.85), 2.4);
}

// (x, y) is the centre of the body. The wings are painted first so that the body covers their
// inner ends.
void fly(cairo_t* cr, double x, double y) {
    ellipse(cr, x - 3.5, y - 4, 4, 3);
    fillInk(cr, Color{0.85, 0.95, 1, 0.9}, 1);
    ellipse(cr, x + 3.5, y - 4, 4, 3);
    fillInk(cr, Color{0.85, 0.95, 1, 0.9}, 1);
    ellipse(cr, x, y, 3.5, 3);
    fillOnly(cr, kInk);
    cairo_arc(cr, x - 1.5, y - 0.8, 0.9, 0, 2 * kPi);
    fillOnly(cr, pal::red);
}

void badMilk(cairo_t* cr, Rng& rng) {
    const Color c{0.72, 0.8, 0.86, 1};
    cairo_move_to(cr, -18, -12);
    cairo_line_to(cr, 0, -25);
    cairo_line_to(cr, 18, -12);
    cairo_close_path(cr);
    fillInk(cr, lighter(c, 0.3), kLine);
    // A bulging, sagging body.
    cairo_move_to(cr, -18, -12);
    cairo_line_to(cr, 18, -12);
    cairo_curve_to(cr, 24, 4, 22, 22, 18, 30);
    cairo_line_to(cr, -18, 30);
    cairo_curve_to(cr, -23, 20, -24, 2, -18, -12);
    cairo_close_path(cr);
    fillVertical(cr, -12, c, 30, darker(c, 0.15), kLine);
    roundRect(cr, -13, 2, 26, 14, 3);
    fillInk(cr, Color{0.55, 0.65, 0.8, 1}, kLine * 0.6);
    mould(cr, -8, 22, 8, rng);
    cairo_move_to(cr, 14, 8);
    cairo_curve_to(cr, 16, 16, 20, 20, 22, 30);
    strokeOnly(cr, Color{0.85, 0.88, 0.7, 1}, 4);
    // A droopy sour face.
    cairo_arc(cr, -5, -4, 1.8, 0, 2 * kPi);
    // Since a current point exists, cairo joins this arc to the first eye with a line. A fill
    // shows nothing of it, as the line encloses no area; stroking this path would draw a bar
    // between the eyes.
    cairo_arc(cr, 5, -4, 1.8, 0, 2 * kPi);
    fillOnly(cr, kInk);
    // From 1.2 pi to 1.8 pi the arc runs over the top of its circle, which turns the mouth into a
    // frown. The worm's smile uses angles below the centre instead.
    cairo_arc(cr, 0, 4, 4, 1.2 * kPi, 1.8 * kPi);
    strokeOnly(cr, kInk, 1.6);
    stink(cr, 24, -16, 18);
    fly(cr, -24, -22);
}

void rottenApple(cairo_t* cr, Rng& rng) {
    // The weight of 0.55 takes the fresh red slightly more than halfway to brown, and the
    // gradient's shades derive from this mix.
    const Color c = mix(kRed, Color{0.55, 0.36, 0.2, 1}, 0.55);
    cairo_move_to(cr, 0, -15);
    cairo_curve_to(cr, 12, -27, 31, -20, 28, 2);
    cairo_curve_to(cr, 26, 20, 13, 29, 0, 24);
    cairo_curve_to(cr, -13, 29, -26, 20, -28, 2);
    cairo_curve_to(cr, -31, -20, -12, -27, 0, -15);
    cairo_close_path(cr);
    fillRadial(cr, -8, -5, 36, lighter(c, 0.15), darker(c, 0.15), kLine);
    // The bruises are the random part of this apple; the stem, worm and fly keep fixed places.
    // They are painted right after the body so that the worm and its hole stay on top.
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, rng.range(-18, 10), rng.range(-8, 16), rng.range(3, 6), rng.range(2.5, 4.5));
        fillOnly(cr, Color{0.35, 0.2, 0.1, 0.6});
    }
    cairo_move_to(cr, 0, -14);
    cairo_curve_to(cr, -1, -20, 1, -25, -3, -28);
    tube(cr, kStem, 2.4, 1.5);
    worm(cr, 12, 4, -35, 20);
    fly(cr, -22, -22);
}

void badCheese(cairo_t* cr, Rng& rng) {
    const Color y{0.86, 0.8, 0.35, 1};
    cairo_move_to(cr, -30, 4);
    cairo_line_to(cr, 28, -10);
    cairo_line_to(cr, 28, 24);
    cairo_line_to(cr, -30, 24);
    cairo_close_path(cr);
    fillVertical(cr, -10, y, 24, darker(y, 0.1), kLine);
    cairo_move_to(cr, -30, 4);
    cairo_line_to(cr, 10, -24);
    cairo_line_to(cr, 30, -20);
    cairo_line_to(cr, 28, -10);
    cairo_close_path(cr);
    fillInk(cr, lighter(y, 0.25), kLine);
    // Two patches lie on the front face and the last on the slanted top. Sharing one generator
    // gives each its own shape, and reordering the calls would change them.
    mould(cr, -14, 14, 9, rng);
    mould(cr, 14, 8, 7, rng);
    mould(cr, 12, -16, 6, rng);
    worm(cr, -6, 14, -110, 18);
    stink(cr, -26, -8, 16);
}

void blackBanana(cairo_t* cr, Rng& rng) {
    const Color c{0.8, 0.66, 0.25, 1};
    cairo_move_to(cr, -30, -14);
    cairo_curve_to(cr, -26, 12, 12, 20, 31, 0);
    cairo_curve_to(cr, 30, 18, 22, 28, 4, 28);
    cairo_curve_to(cr, -18, 28, -34, 10, -30, -14);
    cairo_close_path(cr);
    fillVertical(cr, -14, c, 28, darker(c, 0.3), kLine);
    cairo_move_to(cr, -26, -6);
    cairo_curve_to(cr, -20, 14, 10, 22, 28, 6);
    strokeOnly(cr, darker(c, 0.35), 2);
    for (int i = 0; i < 8; ++i) {
        // `t` runs from 0 to 1 along the fruit, and the sine drops the middle spots by up to 12
        // units so that the row follows the banana's bend: y is 6 at both ends and near 18 in the
        // middle, before the jitter.
        double t = i / 7.0;
        double x = -24 + t * 48, y = 6 + std::sin(t * kPi) * 12;
        ellipse(cr, x + rng.range(-3, 3), y + rng.range(-3, 3), rng.range(2.5, 5), rng.range(2, 3.5));
        fillOnly(cr, Color{0.22, 0.14, 0.08, 0.85});
    }
    roundRect(cr, -35, -22, 8, 11, 2);
    fillInk(cr, Color{0.3, 0.22, 0.12, 1}, kLine * 0.7);
    roundRect(cr, 28, -3, 6, 7, 2);
    fillInk(cr, Color{0.3, 0.22, 0.12, 1}, kLine * 0.7);
    stink(cr, -6, -6, 20);
    stink(cr, 8, -8, 16);
}

void mouldyYoghurt(cairo_t* cr, Rng& rng) {
    const Color p{0.8, 0.65, 0.72, 1};
    cairo_move_to(cr, -22, -8);
    cairo_line_to(cr, 22, -8);
    cairo_line_to(cr, 16, 30);
    cairo_line_to(cr, -16, 30);
    cairo_close_path(cr);
    fillVertical(cr, -8, Color{0.92, 0.9, 0.88, 1}, 30, Color{0.8, 0.78, 0.76, 1}, kLine);
    cairo_move_to(cr, -20, 4);
    cairo_line_to(cr, 20, 4);
    cairo_line_to(cr, 18, 18);
    cairo_line_to(cr, -18, 18);
    cairo_close_path(cr);
    fillInk(cr, p, kLine * 0.6);
    // Fuzzy mould spilling over the rim, and the lid peeled back.
    Rng fuzz(rng.next());
    // The fuzz has its own generator, seeded with one number from `rng`. Changing the count of
    // puffs here therefore leaves the mould patch below as it was.
    for (int i = 0; i < 9; ++i) {
        double x = -20 + i * 5, yy = -10 - fuzz.range(0, 8);
        cairo_arc(cr, x, yy, fuzz.range(5, 8), 0, 2 * kPi);
        fillInk(cr, i % 2 ? kMould : lighter(kMould, 0.25), 1.6);
    }
    mould(cr, 12, 4, 6, rng);
    cairo_move_to(cr, 18, -12);
    cairo_curve_to(cr, 26, -22, 34, -20, 32, -10);
    cairo_line_to(cr, 22, -8);
    cairo_close_path(cr);
    fillInk(cr, pal::chrome, kLine * 0.7);
    fly(cr, -22, -26);
    fly(cr, 2, -28);
}

void mouldyBread(cairo_t* cr, Rng& rng) {
    const Color crust{0.75, 0.5, 0.25, 1}, crumb{0.95, 0.85, 0.62, 1};
    // Builds the outline of a slice without painting it; `inset` moves the sides, top and bottom
    // inwards. Called with 0 and then 5, it takes the left side from x = -22 to -17, and the crust
    // remains visible as a band around the crumb.
    auto slice = [&](double inset) {
        cairo_move_to(cr, -22 + inset, 28 - inset);
        cairo_line_to(cr, -22 + inset, -6);
        cairo_curve_to(cr, -32 + inset, -8, -32 + inset, -28 + inset, -14, -28 + inset);
        cairo_line_to(cr, 14, -28 + inset);
        cairo_curve_to(cr, 32 - inset, -28 + inset, 32 - inset, -8, 22 - inset, -6);
        cairo_line_to(cr, 22 - inset, 28 - inset);
        cairo_close_path(cr);
    };
    slice(0);
    fillInk(cr, crust, kLine);
    slice(5);
    fillOnly(cr, crumb);
    mould(cr, -8, -10, 9, rng);
    mould(cr, 8, 12, 8, rng);
    mould(cr, -10, 16, 5, rng);
    stink(cr, 26, -16, 18);
}

void rottenTomato(cairo_t* cr, Rng& rng) {
    const Color c{0.9, 0.3, 0.22, 1};
    // A squashed tomato in a little splat.
    blob(cr, 0, 16, 31, 10, rng, 0.2, 8);
    // The splat is painted before the fruit so that it shows beneath it. Its outline has already
    // drawn on `rng`, so changing the lobes can also move the spots below.
    fillOnly(cr, Color{0.6, 0.2, 0.15, 0.6});
    cairo_move_to(cr, -28, 12);
    cairo_curve_to(cr, -32, -10, -12, -16, 0, -14);
    cairo_curve_to(cr, 14, -16, 32, -8, 28, 12);
    cairo_curve_to(cr, 22, 22, -22, 22, -28, 12);
    cairo_close_path(cr);
    fillRadial(cr, -8, -4, 34, lighter(c, 0.15), darker(c, 0.2), kLine);
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, rng.range(-18, 16), rng.range(-6, 10), rng.range(3, 5), rng.range(2, 3.5));
        fillOnly(cr, Color{0.3, 0.15, 0.08, 0.6});
    }
    // Five leaves spread from 180 to 360 degrees in steps of 45, covering the upper half circle
    // around the stalk.
    for (int k = 0; k < 5; ++k) leaf(cr, 0, -14, 11, 180 + k * 45, Color{0.42, 0.62, 0.25, 1});
    fly(cr, -18, -26);
    fly(cr, 16, -24);
    stink(cr, 24, -10, 14);
}

void fishBones(cairo_t* cr, Rng& rng) {
    (void)rng;
    const Color bone{0.92, 0.9, 0.82, 1};
    // Head.
    cairo_move_to(cr, -30, 0);
    cairo_curve_to(cr, -28, -14, -16, -16, -12, -12);
    cairo_line_to(cr, -12, 12);
    cairo_curve_to(cr, -16, 16, -28, 14, -30, 0);
    cairo_close_path(cr);
    fillInk(cr, Color{0.7, 0.76, 0.8, 1}, kLine);
    // Two separate strokes in one path form the crossed-out eye; the second move_to keeps them
    // from being joined.
    cairo_move_to(cr, -22, -3);
    cairo_line_to(cr, -18, 1);
    cairo_move_to(cr, -18, -3);
    cairo_line_to(cr, -22, 1);
    strokeOnly(cr, kInk, 1.8);
    // Spine, ribs and the tail.
    cairo_move_to(cr, -12, 0);
    cairo_line_to(cr, 20, 0);
    tube(cr, bone, 3, 1.5);
    for (int i = 0; i < 4; ++i) {
        // Ribs stand 7 units apart, from x = -6 to 15, and lose a unit at each end per step: the
        // first spans y -12 to 12, the last -9 to 9. They cross over the spine, which is painted
        // before them.
        double x = -6 + i * 7;
        cairo_move_to(cr, x, -12 + i);
        cairo_curve_to(cr, x + 3, -6, x + 3, 6, x, 12 - i);
        tube(cr, bone, 2.2, 1.3);
    }
    // The tail starts at x = 18 while the spine runs to 20, so the tail covers the spine's end.
    cairo_move_to(cr, 18, 0);
    cairo_line_to(cr, 31, -12);
    cairo_line_to(cr, 28, 0);
    cairo_line_to(cr, 31, 12);
    cairo_close_path(cr);
    fillInk(cr, bone, kLine * 0.8);
    stink(cr, -16, -16, 16);
    stink(cr, 8, -16, 16);
    fly(cr, 22, -24);
}

void rottenCabbage(cairo_t* cr, Rng& rng) {
    const Color c{0.55, 0.62, 0.3, 1};
    cairo_arc(cr, 0, 4, 26, 0, 2 * kPi);
    fillRadial(cr, -6, -2, 34, lighter(c, 0.2), darker(c, 0.2), kLine);
    // Wilted outer leaves.
    for (int s = -1; s <= 1; s += 2) {
        // `s` is -1 or 1 and multiplies every x, so one set of coordinates gives both leaves as
        // mirror images.
        cairo_move_to(cr, s * 8, 28);
        cairo_curve_to(cr, s * 34, 26, s * 36, 6, s * 26, -8);
        cairo_curve_to(cr, s * 22, 8, s * 18, 20, s * 8, 28);
        cairo_close_path(cr);
        fillInk(cr, darker(c, 0.1), kLine * 0.8);
    }
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, k * 8, 26);
        cairo_curve_to(cr, k * 12, 10, k * 10, -6, k * 4, -18);
        strokeOnly(cr, lighter(c, 0.4), 2);
    }
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, rng.range(-16, 16), rng.range(-14, 14), rng.range(3, 5), rng.range(2, 4));
        fillOnly(cr, Color{0.4, 0.3, 0.12, 0.6});
    }
    worm(cr, 10, -6, -60, 18);
    stink(cr, -18, -16, 16);
}

void oldTin(cairo_t* cr, Rng& rng) {
    const Color metal{0.7, 0.74, 0.78, 1};
    // A dented can with its lid bent up.
    cairo_move_to(cr, -22, -14);
    cairo_line_to(cr, 22, -14);
    cairo_line_to(cr, 22, 8);
    cairo_line_to(cr, 18, 14);
    cairo_line_to(cr, 22, 20);
    cairo_line_to(cr, 22, 28);
    cairo_line_to(cr, -22, 28);
    cairo_close_path(cr);
    fillVertical(cr, -14, lighter(metal, 0.2), 28, darker(metal, 0.1), kLine);
    cairo_rectangle(cr, -22, -2, 44, 16);
    fillInk(cr, Color{0.3, 0.55, 0.85, 1}, kLine * 0.6);
    // A little fish on the label.
    ellipse(cr, -2, 6, 8, 4);
    fillOnly(cr, pal::sun);
    cairo_move_to(cr, 5, 6);
    cairo_line_to(cr, 11, 2);
    cairo_line_to(cr, 11, 10);
    cairo_close_path(cr);
    fillOnly(cr, pal::sun);
    // The dark opening covers the straight top edge of the can. Lid and worm follow it, since both
    // must appear in front: the worm's hole at (10, -15) lies inside this ellipse.
    ellipse(cr, 0, -14, 22, 6);
    fillInk(cr, darker(metal, 0.2), kLine);
    cairo_move_to(cr, -18, -16);
    cairo_curve_to(cr, -24, -30, -4, -36, 6, -28);
    cairo_line_to(cr, 0, -16);
    cairo_close_path(cr);
    fillInk(cr, lighter(metal, 0.3), kLine * 0.8);
    worm(cr, 10, -15, -40, 16);
    stink(cr, -26, -6, 18);
    (void)rng;
}

using SpoiltFn = void (*)(cairo_t*, Rng&);

// The counterpart of freshFoods for functions that also take a generator. Some keys, such as
// "milk", occur in both tables with different drawings. A function that needs no random numbers
// still takes the parameter to fit the shared pointer type.
const std::map<std::string, SpoiltFn>& spoiltFoods() {
    static const std::map<std::string, SpoiltFn> foods = {
        {"milk", badMilk},          {"apple", rottenApple}, {"cheese", badCheese},    {"banana", blackBanana},
        {"yoghurt", mouldyYoghurt}, {"bread", mouldyBread}, {"tomato", rottenTomato}, {"fish", fishBones},
        {"cabbage", rottenCabbage}, {"tin", oldTin}};
    return foods;
}

// Looks up the entry's food in the given table and returns its drawing function. The table decides
// which names are valid: "banana" is found among the spoilt foods but throws std::invalid_argument
// for a fresh look.
template <typename Fn>
Fn foodOf(const std::map<std::string, Fn>& table, const Entry& e) {
    std::string name = e.params.text("food");
    auto it = table.find(name);
    if (it == table.end()) throw std::invalid_argument("unknown food '" + name + "'");
    return it->second;
}

// Draws a food of the unit box into a w x h picture, shrunk by `fill`.
void placeUnit(cairo_t* cr, double w, double h, double fill) {
    // The smaller side sets the scale, so the food keeps its proportions. For 128 x 96 at 0.97 it
    // is 96 / 64 x 0.97 = 1.455. The transform stays on the context, so callers wrap this in
    // cairo_save and cairo_restore.
    double k = std::min(w, h) / kUnit * fill;
    // Moving to the centre has to come before scaling; the other way round, the offset itself
    // would be multiplied by `k`.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, k, k);
}

// The lookup comes before anything touches the context, so an unknown food leaves the picture
// unchanged. The fill of 0.97 makes room for outlines: an edge at 31 units plus half a line
// reaches 32.6, which shrinks to 31.6, inside the limit of 32.
void freshLook(Pic& pic, const Entry& e) {
    FoodFn fn = foodOf(freshFoods(), e);
    cairo_save(pic.cr());
    placeUnit(pic.cr(), e.w, e.h, 0.97);
    fn(pic.cr());
    cairo_restore(pic.cr());
}

// The item's shape as a pale shadow with a soft rim, where the item will sit.
void silhouetteLook(Pic& pic, const Entry& e) {
    FoodFn fn = foodOf(freshFoods(), e);
    // The food is drawn in full colour on a scratch picture of the entry's size, but just its
    // opacity matters, as it serves as a mask below. The smaller fill of 0.9 leaves space for the
    // rim.
    Pic shape(e.w, e.h);
    cairo_save(shape.cr());
    placeUnit(shape.cr(), e.w, e.h, 0.9);
    fn(shape.cr());
    cairo_restore(shape.cr());
    cairo_t* cr = pic.cr();
    // The stamps overlap heavily, so they are gathered at full strength in a group and faded once
    // as a whole. Painting each at 0.6 directly would leave darker patches wherever they overlap.
    cairo_push_group(cr);
    const int n = 16;
    // Sixteen copies, shifted by 2.6 units in directions 22.5 degrees apart, together form the
    // shape grown by about 2.6 on every side.
    for (int k = 0; k < n; ++k) {
        double a = 2 * kPi * k / n;
        cairo_set_source_rgba(cr, 0.3, 0.36, 0.55, 1);
        cairo_mask_surface(cr, shape.surface(), 2.6 * std::cos(a), 2.6 * std::sin(a));
    }
    // The pale copy goes unshifted on top and covers the middle, so the darker colour remains as a
    // rim.
    cairo_set_source_rgba(cr, 0.78, 0.84, 0.95, 1);
    cairo_mask_surface(cr, shape.surface(), 0, 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
}

void spoiltLook(Pic& pic, const Entry& e) {
    SpoiltFn fn = foodOf(spoiltFoods(), e);
    // The seed comes from the entry's name and not the food's, so two entries with the same food
    // can get different mould and spots. Renaming an entry changes its picture.
    Rng rng = Rng::forName(e.name);
    cairo_save(pic.cr());
    placeUnit(pic.cr(), e.w, e.h, 1.0);
    fn(pic.cr(), rng);
    cairo_restore(pic.cr());
}

}  // namespace

// Registers the three looks under the names that entries refer to. The first two share one table,
// so a food added to freshFoods gains its shelf outline without further work.
void addFoodLooks(Looks& looks) {
    looks.add("fresh_food", freshLook);
    looks.add("food_outline", silhouetteLook);
    looks.add("spoilt_food", spoiltLook);
}

}  // namespace img
