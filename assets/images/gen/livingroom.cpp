// Drawings of the living-room cleaning screen: the ten backdrop layers (each draws only its own part of the
// room, at the canvas points where it stands), the small picture frames, the dirt and the three tools.
#include <cmath>
#include <stdexcept>

#include "parts.h"
#include "room_looks.h"

namespace img {

namespace {

// Draws the pieces of a living-room scene with cairo: backdrop layers, small framed pictures, dirt
// and cleaning tools. addLivingroomLooks registers one drawing function per look name, and each
// gets a Pic to draw on and an Entry with its size, name and parameters. Backdrop layers place
// their shapes in canvas points through a CanvasMap, while the other looks work in the picture's
// own coordinates with y down. Shapes are painted back to front, so the order of the calls decides
// what hides what. Most of the irregular shapes take their numbers from an Rng made from the
// entry's name, so an extra draw in the middle shifts the ones after it.
constexpr double kPi = 3.14159265358979323846;
// Outline width for the main bodies; smaller parts pass thinner widths of their own.
constexpr double kLine = 4.5;

// The key is looked up only after has() confirms it, so an absent parameter gives the fallback and
// never reaches hex().
Color colorParam(const Entry& e, const std::string& key, Color fallback) {
    return e.params.has(key) ? hex(e.params.text(key)) : fallback;
}

// Turns the current path into an outlined pipe by stroking it twice, wide in ink and then narrower
// in colour. With width 10 and lw 3 the ink is 16 wide, which leaves 3 showing on each side. The
// caller must have built the path already, and it is gone afterwards.
void tube(cairo_t* cr, Color c, double width, double lw = 3) {
    cairo_set_line_width(cr, width + 2 * lw);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, kInk.a);
    // The path has to survive this stroke, because the coloured one below follows the same line.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_stroke(cr);
}

// ---- Backdrop layers
// ---------------------------------------------------------------------------------------

// The ceiling's moulding and a pendant lamp.
void ceiling(cairo_t* cr, const CanvasMap& m) {
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    // The rectangle starts at the top of the picture, so Y(724) serves both as its height and as
    // the lower edge of the ceiling.
    cairo_rectangle(cr, 0, 0, 1024, Y(724));
    fillVertical(cr, 0, Color{1, 1, 1, 1}, Y(724), Color{0.96, 0.94, 0.9, 1}, 0);
    cairo_move_to(cr, 0, Y(724));
    cairo_line_to(cr, 1024, Y(724));
    strokeOnly(cr, kInk, 3.5);
    cairo_rectangle(cr, 0, Y(740), 1024, 6);
    fillOnly(cr, Color{0.88, 0.84, 0.78, 1});
    // With y down, an arc from 0 to pi runs through the bottom, so these are half discs hanging
    // below the line at 724. They stand 28 apart from x 10 to 1018.
    for (double x = 10; x < 1024; x += 28) {
        cairo_arc(cr, x, Y(716), 5, 0, kPi);
        fillOnly(cr, Color{0.95, 0.92, 0.86, 1});
    }
    // The cord stops at 690. The shade's curve peaks at 688, a quarter of the way from its control
    // points at 700 back to its rim at 652, so cord and outline meet.
    cairo_move_to(cr, X(330), Y(724));
    cairo_line_to(cr, X(330), Y(690));
    strokeOnly(cr, kInk, 3);
    // The glow fades to zero alpha at its rim and is painted before the shade, which covers its
    // upper part.
    cairo_arc(cr, X(330), Y(648), 40, 0, 2 * kPi);
    fillRadial(cr, X(330), Y(648), 40, Color{1, 0.97, 0.7, 0.7}, Color{1, 0.97, 0.7, 0}, 0);
    cairo_move_to(cr, X(292), Y(652));
    cairo_curve_to(cr, X(292), Y(700), X(368), Y(700), X(368), Y(652));
    cairo_close_path(cr);
    fillInk(cr, pal::teal, kLine);
    // Lower half of a disc, so the bulb shows only beneath the shade.
    cairo_arc(cr, X(330), Y(650), 9, 0, kPi);
    fillInk(cr, Color{1, 0.95, 0.6, 1}, 2.5);
    shine(cr, X(304), Y(684), 14, 5, 0.6);
}

// A little side table with a lamp, right of the sofa.
void sideTable(cairo_t* cr, const CanvasMap& m) {
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    // roundRect takes the top edge and a height, so heights here are written as top minus bottom:
    // 244 - 140 makes the legs end at 140. They come first so that the table top, from 258 down to
    // 242, hides their upper ends.
    for (double lx : {642.0, 684.0}) {
        roundRect(cr, X(lx), Y(244), 10, 244 - 140, 4);
        fillInk(cr, darker(pal::wood, 0.15), 3);
    }
    roundRect(cr, X(632), Y(258), 68, 16, 5);
    fillInk(cr, pal::wood, 3.5);
    roundRect(cr, X(640), Y(236), 52, 22, 4);
    fillInk(cr, lighter(pal::wood, 0.15), 3);
    cairo_arc(cr, X(666), Y(225), 3, 0, 2 * kPi);
    fillOnly(cr, kInk);
    roundRect(cr, X(652), Y(272), 28, 14, 6);
    fillInk(cr, pal::purple, 3);
    // The stem reaches 304, two points above the shade's lower edge, and the shade painted next
    // covers that end.
    cairo_move_to(cr, X(666), Y(272));
    cairo_line_to(cr, X(666), Y(304));
    strokeOnly(cr, kInk, 4);
    cairo_move_to(cr, X(644), Y(302));
    cairo_line_to(cr, X(688), Y(302));
    cairo_line_to(cr, X(678), Y(346));
    cairo_line_to(cr, X(654), Y(346));
    cairo_close_path(cr);
    fillInk(cr, pal::sun, 3.5);
    shine(cr, X(656), Y(340), 5, 30, 0.6);
}

// A leafy plant in a pot, in the corner under the window.
void plant(cairo_t* cr, const CanvasMap& m) {
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    const Color leaf{0.35, 0.72, 0.35, 1};
    // Each row holds a leaf's base x and y in canvas points, then its turn in degrees. The turn is
    // used directly by cairo with y down, so -90 points straight up and -180 would point left.
    const double leaves[9][3] = {{960, 250, -70},  {930, 300, -110}, {990, 300, -60},
                                 {910, 250, -150}, {1010, 240, -25}, {955, 330, -90},
                                 {925, 210, -160}, {995, 200, -10},  {965, 290, -85}};
    // Stems are laid down before the leaves and the pot, so the leaves cover their tips and the
    // pot's rim hides the shared root at y 190.
    for (const auto& l : leaves) {
        cairo_move_to(cr, X(955), Y(190));
        cairo_line_to(cr, X(l[0]), Y(l[1]));
        strokeOnly(cr, darker(leaf, 0.3), 3);
    }
    for (const auto& l : leaves) {
        cairo_save(cr);
        cairo_translate(cr, X(l[0]), Y(l[1]));
        cairo_rotate(cr, l[2] * kPi / 180);
        // The leaf lies along the x axis, from -6 behind its base to a tip at 52, and the rotation
        // aims it.
        cairo_move_to(cr, -6, 0);
        cairo_curve_to(cr, 10, -26, 44, -22, 52, 0);
        cairo_curve_to(cr, 44, 22, 10, 26, -6, 0);
        cairo_close_path(cr);
        // cairo keeps the current path outside the state that save and restore handle, so the
        // turned outline stays in place while the fill uses the canvas axes again.
        cairo_restore(cr);
        fillInk(cr, leaf, 3);
        // The same transform is set up again for the midrib, which can only be stroked once the
        // leaf has been filled.
        cairo_save(cr);
        cairo_translate(cr, X(l[0]), Y(l[1]));
        cairo_rotate(cr, l[2] * kPi / 180);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 44, 0);
        cairo_restore(cr);
        strokeOnly(cr, lighter(leaf, 0.35), 2);
    }
    cairo_move_to(cr, X(918), Y(196));
    cairo_line_to(cr, X(992), Y(196));
    cairo_line_to(cr, X(982), Y(128));
    cairo_line_to(cr, X(928), Y(128));
    cairo_close_path(cr);
    fillVertical(cr, Y(196), Color{0.95, 0.55, 0.35, 1}, Y(128), Color{0.82, 0.42, 0.25, 1}, kLine);
    // The rim comes after the pot and is wider, 912 to 998 against 918 to 992, so it covers the
    // pot's upper edge.
    roundRect(cr, X(912), Y(204), 86, 16, 5);
    fillInk(cr, Color{0.98, 0.62, 0.42, 1}, 3.5);
}

// A low wooden cupboard with two doors, a drawer, and a vase and books on top.
void cupboard(cairo_t* cr, const CanvasMap& m) {
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    const Color wood{0.9, 0.62, 0.35, 1};
    // The feet start at 142 and the body ends at 140, and this overlap of two points is covered
    // when the body is painted.
    for (double lx : {716.0, 860.0}) {
        roundRect(cr, X(lx), Y(142), 12, 14, 3);
        fillInk(cr, darker(wood, 0.3), 3);
    }
    roundRect(cr, X(706), Y(322), 176, 182, 10);
    fillVertical(cr, Y(322), lighter(wood, 0.1), Y(140), darker(wood, 0.05), kLine);
    roundRect(cr, X(700), Y(330), 188, 14, 5);
    fillInk(cr, darker(wood, 0.1), 3.5);
    roundRect(cr, X(718), Y(306), 152, 36, 6);
    fillInk(cr, lighter(wood, 0.2), 3);
    roundRect(cr, X(778), Y(292), 32, 8, 4);
    fillInk(cr, pal::sun, 2);
    for (int s = 0; s < 2; ++s) {
        // The doors span 718 to 790 and 798 to 870, which leaves a gap of 8 centred on the body's
        // middle at 794.
        double x0 = s ? 798 : 718;
        roundRect(cr, X(x0), Y(262), 72, 112, 6);
        fillInk(cr, lighter(wood, 0.15), 3);
        roundRect(cr, X(x0 + 10), Y(252), 52, 92, 5);
        strokeOnly(cr, darker(wood, 0.15), 2.5);
        // The knobs mirror each other: 778 on the left door and 810 on the right one, both 12
        // points from the door's inner edge.
        cairo_arc(cr, X(s ? x0 + 12 : x0 + 60), Y(206), 5, 0, 2 * kPi);
        fillInk(cr, pal::sun, 2);
    }
    // A vase with a flower, and two books.
    cairo_move_to(cr, X(742), Y(336));
    cairo_curve_to(cr, X(726), Y(352), X(730), Y(372), X(742), Y(374));
    cairo_line_to(cr, X(758), Y(374));
    cairo_curve_to(cr, X(770), Y(372), X(774), Y(352), X(758), Y(336));
    cairo_close_path(cr);
    fillInk(cr, pal::blue, 3);
    const Color books[2] = {pal::red, pal::grass};
    // Top and height both shrink by 8 for the second book, so the two share a base: 372 - 36 and
    // 364 - 28 are both 336.
    for (int i = 0; i < 2; ++i) {
        roundRect(cr, X(818 + i * 18), Y(372 - i * 8), 16, 36 - i * 8, 3);
        fillInk(cr, books[i], 3);
    }
}

// The window at the right edge, cut by the canvas, with the sky and a tree outside.
void window(cairo_t* cr, const CanvasMap& m) {
    using W = RoomWindow;
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    // The outer frame is a filled white plate, and the glass is painted over it. The glass runs as
    // far as the frame's own right edge x1, so no white strip is left on that side.
    roundRect(cr, X(W::x0), Y(W::y1), W::x1 - W::x0, W::y1 - W::y0, 10);
    fillInk(cr, kWhite, kLine);
    cairo_rectangle(cr, X(W::glassX0), Y(W::glassY1), W::x1 - W::glassX0, W::glassY1 - W::glassY0);
    fillVertical(cr, Y(W::glassY1), Color{0.45, 0.78, 1, 1}, Y(W::glassY0), Color{0.8, 0.95, 1, 1}, 3.5);
    cairo_arc(cr, X(1005), Y(610), 22, 0, 2 * kPi);
    fillInk(cr, pal::sun, 3);
    ellipse(cr, X(975), Y(540), 30, 12);
    fillOnly(cr, Color{1, 1, 1, 0.9});
    // The trunk's top at 392 reaches just into the crown, whose lowest point is 390, so the two
    // join up.
    cairo_arc(cr, X(1010), Y(430), 40, 0, 2 * kPi);
    fillInk(cr, pal::grass, 3);
    roundRect(cr, X(1004), Y(392), 12, 20, 3);
    fillInk(cr, pal::wood, 2.5);
    // Both glazing bars share one stroke and come after the sky, sun, cloud and tree, which
    // therefore appear to be behind them.
    cairo_move_to(cr, X(W::glassX0), Y(514));
    cairo_line_to(cr, X(W::x1), Y(514));
    cairo_move_to(cr, X(996), Y(W::glassY1));
    cairo_line_to(cr, X(996), Y(W::glassY0));
    strokeOnly(cr, kWhite, 9);
    // The sill sticks out 12 points on each side and starts 2 points above the frame's lower edge,
    // so no gap shows between them.
    roundRect(cr, X(W::x0 - 12), Y(W::y0 + 2), W::x1 - W::x0 + 24, 16, 5);
    fillInk(cr, kWhite, 3.5);
}

// The room's door on the left wall.
void door(cairo_t* cr, const CanvasMap& m) {
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    const Color blue{0.45, 0.68, 1, 1};
    // The white frame goes down to 150 and the leaf inside it to 152, with 14 points of frame left
    // at the top and at each side.
    roundRect(cr, X(22), Y(576), 186, 576 - 150, 12);
    fillInk(cr, kWhite, kLine);
    roundRect(cr, X(36), Y(562), 158, 562 - 152, 8);
    fillVertical(cr, Y(562), lighter(blue, 0.1), Y(152), darker(blue, 0.05), kLine);
    // The upper panel spans 540 to 360 and the lower one 330 to 180. The knob at 350 with radius 9
    // fits in the band between them.
    for (int i = 0; i < 2; ++i) {
        double top = i ? 330 : 540;
        roundRect(cr, X(54), Y(top), 122, i ? 150 : 180, 8);
        fillInk(cr, lighter(blue, 0.2), 3);
    }
    heart(cr, X(115), Y(450), 18);
    fillInk(cr, pal::pink, 3);
    cairo_arc(cr, X(174), Y(350), 9, 0, 2 * kPi);
    fillInk(cr, pal::sun, 3);
    shine(cr, X(44), Y(540), 6, 300, 0.35);
}

// Draws exactly one layer per call, chosen by the "part" parameter. "design" defaults to 1 and
// reaches only the wall, floor, sofa and carpet; the other parts ignore it. An unknown part
// throws, so a new layer needs a branch here as well as its own function.
void roomLayer(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    CanvasMap m = CanvasMap::full();
    std::string part = e.params.text("part");
    int design = e.params.integer("design", 1);
    if (part == "wall")
        wallDesign(cr, m, design);
    else if (part == "ceiling")
        ceiling(cr, m);
    else if (part == "floor")
        floorDesign(cr, m, design);
    else if (part == "sofa")
        sofaDesign(cr, m, design);
    else if (part == "table")
        sideTable(cr, m);
    else if (part == "plant")
        plant(cr, m);
    else if (part == "cupboard")
        cupboard(cr, m);
    else if (part == "window")
        window(cr, m);
    else if (part == "door")
        door(cr, m);
    else if (part == "carpet")
        carpetDesign(cr, m, design);
    else
        throw std::invalid_argument("unknown room part '" + part + "'");
}

// ---- Small picture frames
// ----------------------------------------------------------------------------------

void smallFrame(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // The border is 14% of the shorter side, so it keeps an even width on frames that are not
    // square.
    double w = e.w, h = e.h, b = std::min(w, h) * 0.14;
    Color fc = colorParam(e, "color", pal::wood);
    // The inset of 2.5 leaves room for half of the 3.5 outline, which would otherwise be cut at
    // the picture's edge.
    roundRect(cr, 2.5, 2.5, w - 5, h - 5, 5);
    fillVertical(cr, 0, lighter(fc, 0.2), h, darker(fc, 0.1), 3.5);
    // The opening is centred and inset by the border plus 2. A 100 x 80 frame has b 11.2, so px is
    // 13.2, pw 73.6 and ph 53.6.
    double px = b + 2, py = b + 2, pw = w - 2 * px, ph = h - 2 * py;
    cairo_rectangle(cr, px, py, pw, ph);
    fillInk(cr, colorParam(e, "paper", Color{1, 0.97, 0.9, 1}), 2.5);
    // s is the unit for the motif. At 0.36 of the opening's shorter side, even the longest reach
    // used below, 1.2 s for the flower's stem, is 0.432 of that side and stays within the half
    // available.
    double cx = w / 2, cy = h / 2, s = std::min(pw, ph) * 0.36;
    std::string pic2 = e.params.text("picture", "heart");
    if (pic2 == "heart") {
        heart(cr, cx, cy + s * 0.1, s * 0.8);
        fillInk(cr, pal::red, 2);
    } else if (pic2 == "tree") {
        // The trunk begins at 0.2 s below the middle while the crown reaches down to 0.5 s, so the
        // crown hides its top.
        roundRect(cr, cx - s * 0.15, cy + s * 0.2, s * 0.3, s * 0.8, 2);
        fillInk(cr, pal::wood, 2);
        cairo_arc(cr, cx, cy - s * 0.2, s * 0.7, 0, 2 * kPi);
        fillInk(cr, pal::grass, 2);
    } else if (pic2 == "sun") {
        // Eight rays 45 degrees apart go into one path. They start at 0.7 s, clear of the disc's
        // radius of 0.55 s.
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4;
            cairo_move_to(cr, cx + std::cos(a) * s * 0.7, cy + std::sin(a) * s * 0.7);
            cairo_line_to(cr, cx + std::cos(a) * s * 1.05, cy + std::sin(a) * s * 1.05);
        }
        strokeOnly(cr, pal::orange, 2.5);
        cairo_arc(cr, cx, cy, s * 0.55, 0, 2 * kPi);
        fillInk(cr, pal::sun, 2);
    } else if (pic2 == "flower") {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy + s * 1.2);
        strokeOnly(cr, pal::green, 2.5);
        flower(cr, cx, cy - s * 0.2, s * 0.35, pal::pink, pal::sun, 1.5);
    } else if (pic2 == "house") {
        cairo_move_to(cr, cx - s, cy);
        cairo_line_to(cr, cx, cy - s * 0.9);
        cairo_line_to(cr, cx + s, cy);
        cairo_close_path(cr);
        fillInk(cr, pal::red, 2);
        cairo_rectangle(cr, cx - s * 0.75, cy, s * 1.5, s * 0.9);
        fillInk(cr, pal::sun, 2);
        // The door's foot falls on the wall's lower edge, since 0.35 s + 0.55 s equals the wall's
        // height of 0.9 s.
        cairo_rectangle(cr, cx - s * 0.18, cy + s * 0.35, s * 0.36, s * 0.55);
        fillInk(cr, pal::wood, 1.5);
    } else {
        // Any picture name not matched above ends up as a star, without an error.
        star(cr, cx, cy, s * 0.95, s * 0.42);
        fillInk(cr, pal::sun, 2);
    }
    shine(cr, px + 2, py + 2, pw * 0.5, 3, 0.5);
}

// ---- Dirt ----------------------------------------------------------------------------------------------

// floor_dust: a grey pile of dust with crumbs and two dust bunnies with faces.
void floorDust(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    double w = e.w, h = e.h;
    // The heap is laid first, and the crumbs and dust bunnies go on top of it. The same rng is
    // handed on through all of them, so their order is part of how the picture looks.
    dirt(cr, w / 2, h * 0.58, w / 2 - 4, h * 0.4, Color{0.55, 0.5, 0.46, 0.95}, rng, 1.6);
    for (int i = 0; i < 14; ++i) {
        cairo_arc(cr, rng.range(w * 0.12, w * 0.88), rng.range(h * 0.45, h * 0.85), rng.range(1.5, 3.5), 0,
                  2 * kPi);
        fillOnly(cr, Color{0.72, 0.55, 0.32, 0.9});
    }
    for (int b = 0; b < 2; ++b) {
        // The left bunny is the larger one, with r at 0.24 h against 0.2 h, and sits slightly
        // lower.
        double cx = b ? w * 0.7 : w * 0.3, cy = h * (b ? 0.5 : 0.56), r = h * (b ? 0.2 : 0.24);
        blob(cr, cx, cy, r * 1.2, r, rng, 0.22, 14);
        fillInk(cr, Color{0.68, 0.65, 0.63, 1}, 2.5, Color{0.4, 0.37, 0.36, 1});
        // Hairs start inside the body at 0.9 r and end beyond it at 1.35 r sideways, so with r 20
        // they run from 18 to 27. Their angles are random and may bunch. The face is painted after
        // them and stays on top.
        for (int k = 0; k < 10; ++k) {
            double a = rng.range(0, 2 * kPi);
            cairo_move_to(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.8);
            cairo_line_to(cr, cx + std::cos(a) * r * 1.35, cy + std::sin(a) * r * 1.2);
        }
        strokeOnly(cr, Color{0.45, 0.42, 0.4, 0.8}, 1.5);
        face(cr, cx, cy - r * 0.15, r * 0.8, b ? 4 : 2);
    }
}

// net: a round cobweb with a little spider hanging from it.
void cobweb(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    // The web's centre wanders a little from the picture's middle, while R leaves a margin of 4
    // measured from the true half size.
    double cx = e.w * rng.range(0.45, 0.55), cy = e.h * rng.range(0.42, 0.5),
           R = std::min(e.w, e.h) / 2.0 - 4;
    const int spokes = 9;
    double len[spokes], ang[spokes];
    for (int i = 0; i < spokes; ++i) {
        // Spokes are 40 degrees apart with a jitter of at most 0.15 radians, about 8.6 degrees.
        // Two neighbours therefore keep at least some 22 degrees between them and never swap
        // places, which the rings rely on when they join spoke i to i + 1.
        ang[i] = 2 * kPi * i / spokes + rng.range(-0.15, 0.15);
        len[i] = R * rng.range(0.85, 1.0);
    }
    const Color thread{0.35, 0.33, 0.42, 0.85}, glint{1, 1, 1, 0.8};
    // The whole web is traced twice, dark and 2.6 wide, then white and 1 wide on top. Angles and
    // lengths were stored beforehand and nothing random is drawn in here, so the glint falls
    // exactly on the thread.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < spokes; ++i) {
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(ang[i]) * len[i], cy + std::sin(ang[i]) * len[i]);
        }
        // Gives five rings, at 0.18, 0.38, 0.58, 0.78 and 0.98 of each spoke's length.
        for (double f = 0.18; f < 1.0; f += 0.2) {
            for (int i = 0; i < spokes; ++i) {
                int j = (i + 1) % spokes;
                double r0 = len[i] * f, r1 = len[j] * f;
                double ax = cx + std::cos(ang[i]) * r0, ay = cy + std::sin(ang[i]) * r0;
                double bx = cx + std::cos(ang[j]) * r1, by = cy + std::sin(ang[j]) * r1;
                double mx = (ax + bx) / 2, my = (ay + by) / 2;
                // Threads sag towards the middle.
                double qx = mx + (cx - mx) * 0.15, qy = my + (cy - my) * 0.15;
                // Only the first spoke moves the pen. The other segments carry on from the last
                // end point, and the wrap in j brings the ring back to its start.
                if (i == 0) cairo_move_to(cr, ax, ay);
                // Both control points are the same point, so the middle of the thread moves three
                // quarters of the way to it: 0.75 x 0.15, or about 11% of the distance to the
                // centre.
                cairo_curve_to(cr, qx, qy, qx, qy, bx, by);
            }
        }
        if (pass == 0)
            strokeOnly(cr, thread, 2.6);
        else
            strokeOnly(cr, glint, 1);
    }
    double sx = cx + R * 0.35, sy = cy + R * 0.62;
    cairo_move_to(cr, sx, cy + R * 0.2);
    cairo_line_to(cr, sx, sy);
    strokeOnly(cr, thread, 1.5);
    // Three legs on each side, mirrored by s and shifted downwards by k. They start within the
    // body's circle, which is filled afterwards and covers their roots.
    for (int s = -1; s <= 1; s += 2)
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, sx, sy + 2);
            cairo_curve_to(cr, sx + s * 8, sy - 4 + k * 4, sx + s * 12, sy - 2 + k * 5, sx + s * 13,
                           sy + 4 + k * 4);
        }
    strokeOnly(cr, kInk, 1.8);
    cairo_arc(cr, sx, sy + 3, 7, 0, 2 * kPi);
    fillOnly(cr, kInk);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, sx + s * 2.6, sy + 2, 2, 0, 2 * kPi);
        fillOnly(cr, kWhite);
        cairo_arc(cr, sx + s * 2.6, sy + 2.4, 0.9, 0, 2 * kPi);
        fillOnly(cr, kInk);
    }
}

// Draws a hand around the palm's centre with the fingers towards negative y, so s scales the whole
// print and turn, in radians, tilts it clockwise when positive. Save and restore keep the
// transform from leaking into the caller.
void handPrint(cairo_t* cr, double x, double y, double s, double turn, Color c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    ellipse(cr, 0, 0, s * 0.55, s * 0.6);
    fillOnly(cr, c);
    for (int k = 0; k < 4; ++k) {
        // The fingers sit at -0.42, -0.14, 0.14 and 0.42 s. The two middle ones are centred at
        // -0.9 s and the outer ones at -0.8 s, which gives the arched fingertips.
        double fx = -s * 0.42 + k * s * 0.28;
        ellipse(cr, fx, -s * 0.95 + std::abs(k - 1.5) * s * 0.1, s * 0.12, s * 0.3);
        fillOnly(cr, c);
    }
    ellipse(cr, s * 0.62, -s * 0.12, s * 0.28, s * 0.12);
    fillOnly(cr, c);
    cairo_restore(cr);
}

// wall_crack: a stain on the wall, muddy hand prints (1) or a crayon scribble on a smudge (2).
void wallStain(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    double w = e.w, h = e.h;
    dirt(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3, Color{0.5, 0.38, 0.26, 0.8}, rng, 1.3);
    // Only "scribble" picks the crayon lines; any other kind gives the hand prints.
    if (e.params.text("kind") == "scribble") {
        const Color crayons[3] = {pal::red, pal::blue, pal::grass};
        for (int c = 0; c < 3; ++c) {
            double y = h * (0.3 + c * 0.2);
            cairo_move_to(cr, w * 0.18, y);
            // The line swings 0.08 h to either side of its row, plus a jitter of up to 3, and
            // steps from 0.25 w to 0.8 w. Rows are 0.2 h apart, so the swings alone do not make
            // the colours cross.
            for (int k = 0; k < 6; ++k)
                cairo_line_to(cr, w * (0.25 + k * 0.11), y + (k % 2 ? -1 : 1) * h * 0.08 + rng.range(-3, 3));
            strokeOnly(cr, crayons[c], 4);
        }
    } else {
        handPrint(cr, w * 0.36, h * 0.42, w * 0.22, -0.3, Color{0.42, 0.28, 0.16, 0.85});
        handPrint(cr, w * 0.66, h * 0.62, w * 0.2, 0.25, Color{0.42, 0.28, 0.16, 0.85});
    }
}

// window_dust: a grey film of dust and smears over the glass.
void windowDust(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    double w = e.w, h = e.h;
    // The film is translucent and slightly denser towards the bottom, so what lies behind it still
    // shows through.
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, Color{0.62, 0.58, 0.52, 0.55}, h, Color{0.55, 0.5, 0.44, 0.7}, 0);
    // Bands are centred at 0.12, 0.31, 0.5, 0.69 and 0.88 h. Each reaches 0.12 h either way, more
    // than half the spacing of 0.19 h, so neighbours overlap and together they span the full
    // height.
    for (int i = 0; i < 5; ++i) {
        double cy = h * (0.12 + i * 0.19);
        dirt(cr, w / 2, cy, w / 2 - 2, h * 0.12, Color{0.5, 0.45, 0.38, 0.8}, rng, 1.0);
    }
    for (int i = 0; i < 6; ++i) {
        // A streak is 0.3 h long and starts no lower than 0.6 h, so it ends by 0.9 h.
        double x = rng.range(w * 0.1, w * 0.9), y = rng.range(h * 0.05, h * 0.6);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 3, y + h * 0.1, x - 3, y + h * 0.2, x + 1, y + h * 0.3);
        strokeOnly(cr, Color{0.45, 0.4, 0.33, 0.45}, 4);
    }
    for (int i = 0; i < 40; ++i) {
        // Centres keep 3 from the edges and radii stay below that, so no speck is cut off.
        cairo_arc(cr, rng.range(3, w - 3), rng.range(3, h - 3), rng.range(1, 2.5), 0, 2 * kPi);
        fillOnly(cr, Color{0.35, 0.3, 0.25, 0.6});
    }
}

// ---- Tools ---------------------------------------------------------------------------------------------

// floor_cleaning_tool: an upright vacuum cleaner; the screen's nozzle box sits 20 points left of and 140
// below the finger (the picture's middle), where the floor head is.
void vacuum(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // Shapes are laid out on a 160 x 300 grid. Taking the smaller ratio fits both sides without
    // distortion: 80 x 300 gives 0.5. Outline widths shrink with it, because the painting happens
    // before the restore.
    double k = std::min(e.w / 160.0, e.h / 300.0);
    cairo_save(cr);
    cairo_scale(cr, k, k);
    const Color body = colorParam(e, "color", pal::red);
    // The hose starts behind the body and ends behind the floor head, and both are painted later
    // to hide its open ends.
    cairo_move_to(cr, 76, 210);
    cairo_curve_to(cr, 70, 236, 62, 246, 60, 266);
    tube(cr, pal::chrome, 10);
    cairo_move_to(cr, 92, 30);
    cairo_line_to(cr, 92, 118);
    tube(cr, pal::chrome, 10);
    // Here the tube follows a closed rounded rectangle, which makes a hollow loop for the handle.
    roundRect(cr, 70, 6, 46, 30, 14);
    tube(cr, Color{0.3, 0.3, 0.4, 1}, 9);
    roundRect(cr, 50, 108, 84, 116, 30);
    fillVertical(cr, 108, lighter(body, 0.2), 224, darker(body, 0.1), kLine);
    roundRect(cr, 64, 126, 40, 58, 16);
    fillInk(cr, Color{0.85, 0.93, 1, 0.9}, 3);
    // A fixed seed, unlike the other looks, so the dust behind the little window does not depend
    // on the entry's name.
    Rng rng(5);
    dirt(cr, 84, 166, 16, 14, Color{0.55, 0.5, 0.45, 0.8}, rng, 0.6);
    cairo_arc(cr, 116, 200, 8, 0, 2 * kPi);
    fillInk(cr, pal::sun, 3);
    shine(cr, 58, 130, 6, 60, 0.5);
    // The floor head with its brush and wheels.
    roundRect(cr, 8, 258, 116, 30, 14);
    fillVertical(cr, 258, Color{0.55, 0.6, 0.7, 1}, 288, Color{0.4, 0.44, 0.55, 1}, kLine);
    // Thirteen bristles, from x 18 to 114, run from the head's lower edge at 288 down to 296.
    for (double x = 18; x < 118; x += 8) {
        cairo_move_to(cr, x, 288);
        cairo_line_to(cr, x, 296);
    }
    strokeOnly(cr, kInk, 2.5);
    cairo_arc(cr, 118, 286, 9, 0, 2 * kPi);
    fillInk(cr, Color{0.3, 0.3, 0.4, 1}, 3);
    shine(cr, 18, 263, 60, 5, 0.55);
    cairo_restore(cr);
}

// net_cleaning_tool: a feather duster held at its lower right end (the anchor); the screen's tip box is
// 50 points left of and 120 above the finger, where the feathers are.
void duster(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // Same fitting as in vacuum, here on a 110 x 160 grid.
    double k = std::min(e.w / 110.0, e.h / 160.0);
    cairo_save(cr);
    cairo_scale(cr, k, k);
    cairo_move_to(cr, 100, 156);
    cairo_line_to(cr, 64, 86);
    tube(cr, pal::wood, 9);
    // The grip starts at the handle's own end point and is thicker, 12 against 9, so it wraps the
    // lower part.
    cairo_move_to(cr, 100, 156);
    cairo_line_to(cr, 88, 132);
    tube(cr, pal::purple, 12);
    // A fan of long feathers spreading up and to the left of the handle's end.
    const Color feathers[3] = {pal::pink, pal::purple, pal::sky};
    const double bx = 64, by = 86;
    for (int i = 0; i < 9; ++i) {
        // Angles go from -185 to -65 degrees in steps of 15, from left and slightly down, through
        // straight up at -90, to up and right. Lengths alternate between 60 and 69 for a ragged
        // edge, and each feather overlaps the one before.
        double a = (-185 + i * 15.0) * kPi / 180, len = 60 + (i % 2) * 9;
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.3, -13, len * 0.85, -12, len, 0);
        cairo_curve_to(cr, len * 0.85, 12, len * 0.3, 13, 0, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        fillInk(cr, feathers[i % 3], 2.5);
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 4, 0);
        cairo_line_to(cr, len - 6, 0);
        // Four pairs of barbs, at 0.35, 0.5, 0.65 and 0.8 of the length, slant towards the tip.
        for (double t = 0.35; t < 0.9; t += 0.15) {
            cairo_move_to(cr, len * t, 0);
            cairo_line_to(cr, len * (t + 0.08), -6);
            cairo_move_to(cr, len * t, 0);
            cairo_line_to(cr, len * (t + 0.08), 6);
        }
        cairo_restore(cr);
        strokeOnly(cr, Color{1, 1, 1, 0.7}, 1.5);
    }
    // The cuff is centred on (64, 86), where the feathers and the handle meet, and is painted last
    // to cover that joint.
    roundRect(cr, 53, 76, 22, 20, 5);
    fillInk(cr, pal::sun, 3);
    cairo_restore(cr);
}

// wall_cleaning_tool: a big sponge on a short handle, held at the handle's end (its anchor, bottom middle);
// the sponge rubs.
void wallScrubber(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    // The handle is centred on w / 2 and stops 3 above the bottom edge. Its top at 0.45 h lies
    // under the sponge, which reaches down to 8 + 0.48 h and is painted over it.
    roundRect(cr, w / 2 - 9, h * 0.45, 18, h * 0.55 - 3, 8);
    fillInk(cr, pal::blue, 3.5);
    roundRect(cr, w / 2 - 14, h * 0.82, 28, h * 0.18 - 3, 6);
    fillInk(cr, darker(pal::blue, 0.2), 3);
    roundRect(cr, 6, 8, w - 12, h * 0.48, 16);
    fillVertical(cr, 8, Color{1, 0.9, 0.35, 1}, 8 + h * 0.48, Color{1, 0.76, 0.2, 1}, kLine);
    Rng rng = Rng::forName(e.name);
    for (int i = 0; i < 14; ++i) {
        // Pore centres end at 0.48 h with a radius of at most 3.5 downwards, inside the sponge's
        // lower edge 8 further down.
        ellipse(cr, rng.range(w * 0.12, w * 0.88), rng.range(h * 0.16, h * 0.48), rng.range(2, 4.5),
                rng.range(1.5, 3.5));
        fillOnly(cr, Color{0.9, 0.62, 0.12, 0.8});
    }
    roundRect(cr, 6, 8, w - 12, h * 0.12, 8);
    fillInk(cr, pal::green, 3.5);
    shine(cr, 16, h * 0.24, w * 0.4, 5, 0.5);
    bubble(cr, w * 0.18, h * 0.08, 8);
    bubble(cr, w * 0.82, h * 0.1, 6);
}

}  // namespace

// The drawing functions above are local to this file, so the names given here are how they are
// reached. A name must match the one an entry asks for. The decor looks are added through the same
// call.
void addLivingroomLooks(Looks& looks) {
    looks.add("room_layer", roomLayer);
    looks.add("small_frame", smallFrame);
    looks.add("floor_dust", floorDust);
    looks.add("cobweb", cobweb);
    looks.add("wall_stain", wallStain);
    looks.add("window_dust", windowDust);
    looks.add("vacuum", vacuum);
    looks.add("duster", duster);
    looks.add("wall_scrubber", wallScrubber);
    addDecorLooks(looks);
}

}  // namespace img
