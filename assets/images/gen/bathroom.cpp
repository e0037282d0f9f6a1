// Drawings of the bathroom scene, the wash-basin and bathtub close-ups, and the hints and star bar they
// share. Full-canvas pictures are drawn in canvas points with y measured from the top (image rows): a design
// point (x, y) is at image (x, 768 - y).
#include <cmath>

#include "looks.h"
#include "parts.h"

namespace img {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Canvas height in image rows, the constant that row() subtracts from. Drawings that place things
// by design y depend on it, whatever height their entry has.
constexpr double kH = 768;

// The fallback is used only when the entry lacks the key. A key that is present is passed to hex()
// as text, so each look keeps its own default colour and an entry can recolour it.
Color colorParam(const Entry& e, const std::string& key, Color fallback) {
    return e.params.has(key) ? hex(e.params.text(key)) : fallback;
}

// Image row of a design y.
double row(double designY) {
    // Larger design y gives a smaller row: row(310) is 458 and row(0) is 768. A height between two
    // design values is therefore row(lower) - row(upper), for example row(330) - row(720) = 438 -
    // 48 = 390.
    return kH - designY;
}

// Draws a checkerboard over the box x0..x1, y0..y1 from whole squares starting at the top-left
// corner. Where the box is not a multiple of size, the last row and column are cut by the clip. A
// box 458 high with size 64 gets eight rows, the last one only 10 high. The size must be above
// zero, or the loops would not advance.
void tiles(cairo_t* cr, double x0, double y0, double x1, double y1, double size, Color a, Color b,
           Color grout) {
    // The save and restore pair confines the clip to this call. Without the restore, everything
    // the caller draws afterwards would be cut to the tiled box.
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    int j = 0;
    for (double y = y0; y < y1; y += size, ++j) {
        int i = 0;
        for (double x = x0; x < x1; x += size, ++i) {
            cairo_rectangle(cr, x, y, size, size);
            // An even i + j takes b, so the top-left tile has colour b and its neighbours to the
            // right and below have colour a.
            fillOnly(cr, ((i + j) % 2) ? a : b);
        }
    }
    // Grout lines are gathered into one path and stroked once, after the squares, so that no later
    // square covers half of a line.
    for (double y = y0; y <= y1; y += size) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    for (double x = x0; x <= x1; x += size) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
    }
    strokeOnly(cr, grout, 2);
    cairo_restore(cr);
}

// --- Hints and the star bar -----------------------------------------------------------------------------

// "hand (1).png" points right; dir=up turns the same hand to point up (the fridge's tapping hand).
void handLook(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    if (e.params.text("dir", "right") == "up") {
        // Moving the origin to the bottom-left corner and turning by -90 degrees maps a point (x,
        // y) to (y, e.h - x). The hand's length then runs up the picture, which is why width and
        // height are swapped in the call. Any dir other than "up" draws the hand unturned.
        cairo_translate(cr, 0, e.h);
        cairo_rotate(cr, -kPi / 2);
        handPointer(cr, e.h, e.w);
    } else {
        handPointer(cr, e.w, e.h);
    }
}

// A fat arrow filling the picture along dir (down or left), tip at that edge.
void arrowLook(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    std::string dir = e.params.text("dir", "down");
    // The arrow is laid out along its own x axis: len is the picture side it runs along and thick
    // the side across it.
    double len = dir == "down" ? e.h : e.w, thick = dir == "down" ? e.w : e.h;
    // Outline width grows with the arrow but never falls below 2.5: thick 100 gives 7, while thick
    // 30 would give 2.1 and gets 2.5.
    double lw = std::max(2.5, thick * 0.07);
    cairo_save(cr);
    if (dir == "down") {
        // Starting half an outline in from the edge, with the length cut by lw below, keeps the
        // stroke inside the picture at both the tail and the tip. After the 90 degree turn the
        // arrow's x axis points down.
        cairo_translate(cr, e.w / 2.0, lw / 2);
        cairo_rotate(cr, kPi / 2);
    } else if (dir == "left") {
        cairo_translate(cr, e.w - lw / 2, e.h / 2.0);
        // Half a turn about the middle of the right edge makes the arrow's x axis run left.
        cairo_rotate(cr, kPi);
    } else {
        // Only "down" and "left" are accepted; a different value stops the drawing with an
        // exception instead of giving a wrongly turned arrow.
        throw std::invalid_argument("unknown dir '" + dir + "'");
    }
    arrowShape(cr, len - lw, thick * 0.46, thick - lw, (len - lw) * 0.48);
    // Cairo does not keep the path in the saved state, so the arrow outline survives the restore.
    // Filling after it puts the gradient in picture coordinates, light at the top and full colour
    // at the bottom for either direction.
    cairo_restore(cr);
    fillVertical(cr, 0, lighter(colorParam(e, "color", pal::sun), 0.2), e.h, colorParam(e, "color", pal::sun),
                 lw);
}

// CloseNormal / CloseSelected: a small red dot with a cross (only their boxes matter in the game).
void hitDot(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double r = std::min(e.w, e.h) / 2.0;
    // The radius stops 1.5 short of the picture's edge to leave room for the outline around the
    // dot.
    cairo_arc(cr, e.w / 2.0, e.h / 2.0, r - 1.5, 0, 2 * kPi);
    fillInk(cr, colorParam(e, "color", pal::red), 2);
    iconShape(cr, Icon::Cross, e.w / 2.0, e.h / 2.0, r * 1.1, kWhite);
}

// Progress_bar_back: the bar's white case with the trough the fill shows in and a seat for the star.
void barBack(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // The case starts 22 rows down and ends 6 above the bottom edge. Its corner radius is half its
    // width, which makes the ends round.
    roundRect(cr, 6, 22, e.w - 12, e.h - 28, (e.w - 12) / 2.0);
    fillVertical(cr, 0, kWhite, e.h, Color{0.85, 0.88, 1, 1}, 5);
    // The fill is 44 x 292, centred at (45.77, 191.32) of this picture.
    double cx = 45.77, cy = e.h - 191.32;
    // The trough is 50 x 296 round the same centre as the 44 x 292 fill, which leaves 3 of dark
    // margin on each side and 2 at each end. Change it together with the fill's size or position.
    roundRect(cr, cx - 25, cy - 148, 50, 296, 25);
    fillOnly(cr, Color{0.32, 0.24, 0.45, 1});
    // Four ticks split the bar into about five equal parts. cy + 146 is the lower end of the
    // 292-high fill, and the ticks stand 58, 116, 174 and 232 above it.
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, cx + 12, cy + 146 - i * 58);
        cairo_line_to(cr, cx + 22, cy + 146 - i * 58);
    }
    strokeOnly(cr, Color{1, 1, 1, 0.5}, 3);
}

// star_bg: the round seat behind the bar's star.
void starSeat(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // The margin of 3 takes the outer half of the 5-wide outline, 2.5, so the circle is not cut at
    // the picture's edge.
    double r = std::min(e.w, e.h) / 2.0 - 3;
    cairo_arc(cr, e.w / 2.0, e.h / 2.0, r, 0, 2 * kPi);
    fillRadial(cr, e.w / 2.0, e.h / 2.0, r, Color{0.6, 0.45, 0.95, 1}, Color{0.38, 0.26, 0.7, 1}, 5);
    cairo_arc(cr, e.w / 2.0, e.h / 2.0, r * 0.8, 0, 2 * kPi);
    strokeOnly(cr, Color{1, 1, 1, 0.6}, 3);
}

// The golden star.
void starLook(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double r = std::min(e.w, e.h) / 2.0 - 3;
    // Both stars share a centre set 6 percent of r below the middle. The pale inner star has 0.55
    // of the outer radius and nearly the same ratio of inner to outer points, so it sits evenly
    // inside the golden one.
    star(cr, e.w / 2.0, e.h / 2.0 + r * 0.06, r, r * 0.48, 5, 0);
    fillVertical(cr, 0, Color{1, 0.95, 0.45, 1}, e.h, pal::orange, 4);
    star(cr, e.w / 2.0, e.h / 2.0 + r * 0.06, r * 0.55, r * 0.26, 5, 0);
    fillOnly(cr, Color{1, 1, 1, 0.35});
    sparkle(cr, e.w * 0.32, e.h * 0.34, r * 0.2, kWhite);
}

// --- Bathroom scene -------------------------------------------------------------------------------------

// bathroom_clean_bg: tiled walls with a shelf for the bottle, a glass shelf for the cup, a towel ring and a
// round window over the tub; the floor starts at design y 310.
void bathroomRoom(Pic& pic, const Entry& e) {
    // The scene is painted from back to front: wall, floor, skirting, then the objects. Later
    // shapes cover earlier ones, so the order of the blocks is part of the picture.
    cairo_t* cr = pic.cr();
    // Design y 310 becomes row 458. The wall, the blue band, the skirting and the plant all hang
    // on this value and move together if it changes.
    const double floorRow = row(310);
    tiles(cr, 0, 0, e.w, floorRow, 64, Color{0.78, 0.93, 0.98, 1}, Color{0.86, 0.97, 1, 1},
          Color{0.65, 0.82, 0.9, 1});
    cairo_rectangle(cr, 0, floorRow - 150, e.w, 22);
    fillInk(cr, Color{0.45, 0.75, 0.95, 1}, 3);
    // Floor in soft pink and white squares with a little depth.
    cairo_rectangle(cr, 0, floorRow, e.w, e.h - floorRow);
    // The whole floor gets the pale colour first; the loop below then adds only every second
    // square in pink.
    fillOnly(cr, Color{1, 0.9, 0.92, 1});
    // Six floor rows grow towards the viewer through the power 1.3. On a 768-high canvas the floor
    // is 310 high: the first row takes about 30 of it and the last about 65. The lower edge of one
    // row is computed like the upper edge of the next, so no gap opens between them.
    for (int j = 0; j < 6; ++j) {
        double y0 = floorRow + std::pow(j / 6.0, 1.3) * (e.h - floorRow);
        double y1 = floorRow + std::pow((j + 1) / 6.0, 1.3) * (e.h - floorRow);
        for (int i = -2; i < 14; ++i) {
            // Skipping odd sums leaves the checker pattern. It also works for the negative
            // columns, since -1 % 2 is -1 in C++ and still counts as true.
            if ((i + j) % 2) continue;
            // Columns fan out from x = 512. The spread grows by 0.35 / 6, about 0.058, per row,
            // and each square's lower edge adds 0.06, so the slanted sides of neighbouring rows
            // almost meet. Columns start at i = -2 (x = -160 in the first row) so the left edge
            // stays covered.
            double spread = 1 + 0.35 * j / 6.0;
            cairo_move_to(cr, 512 + (i * 80 - 512) * spread, y0);
            cairo_line_to(cr, 512 + ((i + 1) * 80 - 512) * spread, y0);
            cairo_line_to(cr, 512 + ((i + 1) * 80 - 512) * (spread + 0.06), y1);
            cairo_line_to(cr, 512 + (i * 80 - 512) * (spread + 0.06), y1);
            cairo_close_path(cr);
        }
    }
    // The loop only collected closed squares into the path; this one call paints them all.
    fillOnly(cr, Color{1, 0.75, 0.82, 1});
    // The skirting is drawn after both wall and floor and reaches 2 rows below floorRow, which
    // hides the seam between them.
    cairo_rectangle(cr, 0, floorRow - 12, e.w, 14);
    fillInk(cr, kWhite, 4);
    // Shelf for the bottle (its bottom rests at design y 463.76).
    double shelf = row(463.76);
    roundRect(cr, 14, shelf, 112, 14, 6);
    fillInk(cr, pal::wood, 4);
    for (double x : {34.0, 106.0}) {
        cairo_move_to(cr, x, shelf + 14);
        cairo_line_to(cr, x, shelf + 40);
        // Both brackets lean towards the middle of the shelf: from x 34 to 52 and from x 106 to
        // 88.
        cairo_line_to(cr, x + (x < 60 ? 18 : -18), shelf + 14);
        strokeOnly(cr, darker(pal::wood, 0.2), 5);
    }
    // Glass shelf under the cup (its bottom at design y 542.66).
    double glass = row(542.66);
    roundRect(cr, 438, glass, 110, 10, 5);
    fillInk(cr, Color{0.75, 0.95, 1, 0.9}, 3);
    for (double x : {450.0, 536.0}) {
        roundRect(cr, x - 4, glass + 4, 8, 16, 3);
        fillInk(cr, pal::chrome, 2.5);
    }
    // Towel ring with a towel, left of the basin.
    cairo_arc(cr, 160, row(520), 22, 0, 2 * kPi);
    strokeOnly(cr, kInk, 9);
    cairo_arc(cr, 160, row(520), 22, 0, 2 * kPi);
    strokeOnly(cr, pal::chrome, 5);
    // Drawn after the ring, the towel hides the ring's lower part and so seems to hang through it.
    cairo_move_to(cr, 132, row(505));
    cairo_curve_to(cr, 140, row(540), 180, row(540), 188, row(505));
    cairo_line_to(cr, 196, row(370));
    cairo_curve_to(cr, 175, row(360), 145, row(360), 124, row(370));
    cairo_close_path(cr);
    fillInk(cr, pal::orange, 4);
    for (int i = 0; i < 3; ++i) {
        // The stripes lie at rows 368, 378 and 388, just above the hem, and each is cut by one
        // more unit at both ends.
        cairo_move_to(cr, 128 + i, row(400 - i * 10));
        cairo_line_to(cr, 192 - i, row(400 - i * 10));
    }
    strokeOnly(cr, kWhite, 3);
    // Round window high over the tub.
    double wx = 600, wy = row(690);
    cairo_arc(cr, wx, wy, 52, 0, 2 * kPi);
    fillInk(cr, kWhite, 5);
    cairo_arc(cr, wx, wy, 42, 0, 2 * kPi);
    fillVertical(cr, wy - 42, Color{0.4, 0.75, 1, 1}, wy + 42, Color{0.8, 0.94, 1, 1}, 4);
    cairo_arc(cr, wx + 14, wy - 12, 13, 0, 2 * kPi);
    fillOnly(cr, pal::sun);
    // The window bars come after the glass and the sun, so that they cross over both.
    cairo_move_to(cr, wx - 42, wy);
    cairo_line_to(cr, wx + 42, wy);
    cairo_move_to(cr, wx, wy - 42);
    cairo_line_to(cr, wx, wy + 42);
    strokeOnly(cr, kWhite, 6);
    // A plant on the floor between the basin and the tub.
    roundRect(cr, 560, floorRow - 52, 56, 50, 10);
    fillInk(cr, pal::pink, 4);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Each leaf turns about the middle of the pot's top edge. The angles run -0.8, -0.3, 0.2
        // and 0.7 radians, and the ellipse centred 40 above the pivot becomes a leaf leaning out
        // by that angle.
        cairo_translate(cr, 588, floorRow - 52);
        cairo_rotate(cr, -0.8 + i * 0.5);
        ellipse(cr, 0, -40, 14, 36);
        // The turned leaf stays in the path after the restore; only the transform is undone, so
        // the next leaf starts from an unturned canvas.
        cairo_restore(cr);
        fillInk(cr, i % 2 ? pal::grass : darker(pal::grass, 0.15), 3.5);
    }
}

// brush_floor: a toothbrush lying flat, head at the left with its bristles up.
void toothbrush(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color c = colorParam(e, "color", pal::teal);
    // Bristles reach down to 0.52 of the height while the body starts at 0.5. The body is painted
    // afterwards and hides their lower ends.
    for (int i = 0; i < 5; ++i) {
        roundRect(cr, 10 + i * 8.5, h * 0.12, 7, h * 0.4, 3);
        fillInk(cr, i % 2 ? kWhite : Color{0.6, 0.85, 1, 1}, 2);
    }
    // Head and neck use fixed x values up to 90, and only the handle stretches with the width. A
    // wider entry therefore gives a longer handle, not a bigger head.
    cairo_move_to(cr, 6, h * 0.5);
    cairo_line_to(cr, 54, h * 0.5);
    cairo_curve_to(cr, 70, h * 0.5, 74, h * 0.56, 90, h * 0.56);
    cairo_line_to(cr, w - 10, h * 0.52);
    cairo_curve_to(cr, w - 2, h * 0.52, w - 2, h * 0.82, w - 10, h * 0.82);
    cairo_line_to(cr, 90, h * 0.8);
    cairo_curve_to(cr, 74, h * 0.8, 70, h * 0.76, 54, h * 0.76);
    cairo_line_to(cr, 6, h * 0.76);
    cairo_curve_to(cr, 2, h * 0.76, 2, h * 0.5, 6, h * 0.5);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.5, lighter(c, 0.25), h * 0.82, c, 3.5);
    // The highlight runs from x = 100 to w - 25, so the picture has to be wider than 125 for it to
    // have a length; at w = 200 it ends at 175.
    roundRect(cr, 100, h * 0.58, w - 125, h * 0.12, h * 0.06);
    fillOnly(cr, Color{1, 1, 1, 0.7});
}

// toothpast_floor: a toothpaste tube lying flat, cap at the left, crimped end at the right.
void toothpaste(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    // The cap reaches x = 29 and the tube starts at 26. Painting the tube second covers the
    // overlap and leaves no gap between the two.
    roundRect(cr, 3, h * 0.3, 26, h * 0.4, 5);
    fillInk(cr, pal::blue, 3);
    cairo_move_to(cr, 26, h * 0.34);
    cairo_curve_to(cr, 40, h * 0.08, 60, h * 0.08, 80, h * 0.1);
    cairo_line_to(cr, w - 18, h * 0.22);
    cairo_line_to(cr, w - 18, h * 0.78);
    cairo_line_to(cr, 80, h * 0.9);
    cairo_curve_to(cr, 60, h * 0.92, 40, h * 0.92, 26, h * 0.66);
    cairo_close_path(cr);
    fillVertical(cr, 0, kWhite, h, Color{0.85, 0.9, 1, 1}, 3.5);
    cairo_rectangle(cr, 60, h * 0.14, 30, h * 0.74);
    fillOnly(cr, alpha(pal::red, 0.9));
    star(cr, 100, h * 0.5, h * 0.16, h * 0.07);
    fillInk(cr, pal::sun, 2);
    roundRect(cr, w - 22, h * 0.16, 19, h * 0.68, 3);
    fillInk(cr, Color{0.9, 0.92, 1, 1}, 3);
    // Four lines at steps of 0.136 split the crimp, which is 0.68 of the height, into five equal
    // strips: 5 x 0.136 = 0.68.
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, w - 20, h * (0.16 + i * 0.136));
        cairo_line_to(cr, w - 5, h * (0.16 + i * 0.136));
    }
    strokeOnly(cr, Color{0.6, 0.6, 0.75, 1}, 1.5);
}

// tooth_past_stand: the tumbler the brush and toothpaste stand in.
void cup(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color c = colorParam(e, "color", pal::pink);
    cairo_move_to(cr, 4, 12);
    cairo_line_to(cr, w - 4, 12);
    cairo_line_to(cr, w - 12, h - 10);
    cairo_curve_to(cr, w - 14, h - 3, 14, h - 3, 12, h - 10);
    cairo_close_path(cr);
    fillVertical(cr, 0, lighter(c, 0.2), h, c, 4);
    // The dark ellipse is centred on the body's straight top edge at row 12 and painted over it,
    // which turns the flat shape into an open tumbler seen slightly from above.
    ellipse(cr, w / 2.0, 12, w / 2.0 - 4, 8);
    fillInk(cr, darker(c, 0.45), 4);
    for (int i = 0; i < 5; ++i) {
        // i % 3 and i / 3 are integer steps that form two staggered rows: three dots at x 18, 42
        // and 66 on row 40, then two at x 30 and 54 on row 64.
        cairo_arc(cr, 18 + (i % 3) * 24 + (i / 3) * 12, 40 + (i / 3) * 24, 5, 0, 2 * kPi);
        fillOnly(cr, Color{1, 1, 1, 0.8});
    }
    shine(cr, 12, 22, 7, h * 0.5, 0.5);
}

// A bottle of shampoo, conditioner or bath foam: cap=pump, flip or round.
void bottleLook(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color c = colorParam(e, "color", pal::pink);
    std::string cap = e.params.text("cap", "pump");
    // Row where the cap ends and the neck begins. The parts below are placed from it, so a cap
    // style can shift the shoulder without changing the bottle's bottom.
    double top = h * 0.2;
    if (cap == "pump") {
        roundRect(cr, w * 0.42, 8, w * 0.16, top - 4, 3);
        fillInk(cr, kWhite, 3);
        roundRect(cr, w * 0.16, 3, w * 0.46, 12, 5);
        fillInk(cr, kWhite, 3);
        top = h * 0.2;
    } else if (cap == "flip") {
        roundRect(cr, w * 0.22, 4, w * 0.56, top, 8);
        fillInk(cr, lighter(c, 0.5), 3);
        cairo_move_to(cr, w * 0.24, top * 0.55);
        cairo_line_to(cr, w * 0.76, top * 0.55);
        strokeOnly(cr, kInk, 2);
    } else {
        // Any cap value other than "pump" or "flip" ends here and gets the round stopper, with the
        // shoulder a little higher, at 0.18 of the height.
        cairo_arc(cr, w / 2.0, top * 0.6, top * 0.5, 0, 2 * kPi);
        fillInk(cr, pal::sun, 3);
        top = h * 0.18;
    }
    // The neck goes down to slightly below the body's top edge on all but very small pictures; the
    // body is painted next and covers the joint.
    roundRect(cr, w * 0.3, top - 2, w * 0.4, h * 0.08, 3);
    fillInk(cr, darker(c, 0.2), 3);
    // The height subtracts top and the shoulder offset again, so the body ends at h - 3 for every
    // cap style.
    roundRect(cr, 4, top + h * 0.06, w - 8, h - top - h * 0.06 - 3, w * 0.3);
    fillVertical(cr, top, lighter(c, 0.2), h, darker(c, 0.05), 4);
    roundRect(cr, w * 0.16, h * 0.48, w * 0.68, h * 0.3, 6);
    fillInk(cr, kWhite, 2.5);
    // A drop on the label.
    double dx = w / 2.0, dy = h * 0.63, r = std::min(w * 0.14, h * 0.08);
    cairo_move_to(cr, dx, dy - r * 1.7);
    cairo_curve_to(cr, dx + r, dy - r * 0.3, dx + r, dy + r, dx, dy + r);
    cairo_curve_to(cr, dx - r, dy + r, dx - r, dy - r * 0.3, dx, dy - r * 1.7);
    cairo_close_path(cr);
    fillInk(cr, c, 2);
    shine(cr, 10, top + h * 0.1, 6, h * 0.3, 0.55);
}

// The bathtub of the bathroom scene, from the side: clean, or with grime and a dirty water line.
void tubSide(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    // Any non-zero value means dirty; an entry without the parameter gets the clean tub.
    bool dirty = e.params.integer("dirty", 0) != 0;
    // Feet.
    for (double x : {w * 0.2, w * 0.8}) {
        cairo_move_to(cr, x - 16, h - 50);
        cairo_curve_to(cr, x - 24, h - 20, x - 16, h - 4, x, h - 4);
        cairo_curve_to(cr, x + 16, h - 4, x + 24, h - 20, x + 16, h - 50);
        cairo_close_path(cr);
        fillInk(cr, pal::sun, 4);
    }
    // Body.
    cairo_move_to(cr, 8, 40);
    cairo_line_to(cr, w - 8, 40);
    cairo_curve_to(cr, w - 8, h * 0.6, w * 0.82, h - 40, w * 0.65, h - 40);
    cairo_line_to(cr, w * 0.35, h - 40);
    cairo_curve_to(cr, w * 0.18, h - 40, 8, h * 0.6, 8, 40);
    cairo_close_path(cr);
    // The outline is needed three times: for the fill, as a clip for the grime, and for the final
    // ink line. The copy belongs to this function and has to be destroyed once the last use is
    // over.
    cairo_path_t* body = cairo_copy_path(cr);
    fillVertical(cr, 40, kWhite, h - 40, Color{0.8, 0.88, 1, 1}, 5);
    cairo_save(cr);
    // Clipping to the body lets the band, patches and drips be placed roughly; whatever sticks out
    // past the curved sides is cut off.
    cairo_append_path(cr, body);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h * 0.42, w, 14);
    fillOnly(cr, alpha(pal::sky, 0.8));
    Rng rng = Rng::forName(e.name);
    if (dirty) {
        cairo_rectangle(cr, 0, 52, w, 10);
        fillOnly(cr, alpha(pal::grime, 0.55));
        for (int i = 0; i < 6; ++i)
            dirt(cr, rng.range(40, w - 40), rng.range(70, h - 70), rng.range(22, 40), rng.range(16, 28),
                 alpha(pal::grime, 0.75), rng, 0.8);
        // Each drip starts at row 60, inside the dirty water line at rows 52 to 62, and runs down
        // to a random row between 95 and 130.
        for (int i = 0; i < 5; ++i) {
            double x = rng.range(30, w - 30);
            cairo_move_to(cr, x, 60);
            cairo_curve_to(cr, x - 3, 80, x + 3, 90, x, rng.range(95, 130));
            strokeOnly(cr, alpha(pal::grime, 0.6), 5);
        }
    }
    cairo_restore(cr);
    // The grime was painted over the inner half of the first outline, so the ink is drawn again on
    // top, outside the clip.
    cairo_append_path(cr, body);
    strokeOnly(cr, kInk, 5);
    cairo_path_destroy(body);
    shine(cr, 26, 70, 12, h * 0.35, 0.7);
    // Rim.
    roundRect(cr, 2, 24, w - 4, 24, 12);
    fillInk(cr, dirty ? Color{0.92, 0.9, 0.85, 1} : kWhite, 5);
    if (dirty) {
        for (int i = 0; i < 4; ++i)
            dirt(cr, rng.range(30, w - 30), 36, 24, 10, alpha(pal::grime, 0.7), rng, 0.6);
    } else {
        // Seven bubbles are spread evenly from x = 30 to w - 30; at w = 360 the step is 50. The
        // remainders by 2 and 3 vary height and size without random numbers.
        for (int i = 0; i < 7; ++i) bubble(cr, 30 + i * (w - 60) / 6, 18 - (i % 2) * 6, 12 + (i % 3) * 3);
        sparkle(cr, w * 0.7, h * 0.55, 14, kWhite);
        sparkle(cr, w * 0.3, h * 0.62, 10, kWhite);
    }
}

// curtine_bg: the shower curtain on its rod at the right end of the tub; the rest is see-through.
void showerCurtain(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // These are canvas positions, rod row 118 and hem row 500, so the look expects an entry as
    // large as the full scene. Only the right edge follows e.w.
    double rod = row(650), x0 = 955, bottom = row(268);
    // The rod is drawn past the right edge, to e.w + 8, so its round end falls outside the
    // picture.
    roundRect(cr, 688, rod - 8, e.w - 680, 16, 8);
    fillInk(cr, pal::chrome, 4);
    cairo_arc(cr, 690, rod, 12, 0, 2 * kPi);
    fillInk(cr, pal::chrome, 4);
    Color c = colorParam(e, "color", Color{0.62, 0.85, 1, 1});
    cairo_move_to(cr, x0, rod + 6);
    cairo_line_to(cr, e.w + 10, rod + 6);
    cairo_line_to(cr, e.w + 10, bottom);
    // The hem is built from right to left as four scallops of 20. With e.w = 1024 it runs from
    // 1034 to 954, which brings it back almost exactly under x0 = 955, where the left side begins.
    for (int i = 0; i < 4; ++i) {
        double xa = e.w + 10 - i * 20, xb = xa - 20;
        cairo_curve_to(cr, xa - 5, bottom + 14, xb + 5, bottom + 14, xb, bottom);
    }
    cairo_curve_to(cr, x0 + 20, row(420), x0 + 30, row(500), x0 + 20, row(560));
    cairo_curve_to(cr, x0 + 12, row(600), x0, row(620), x0, rod + 6);
    cairo_close_path(cr);
    // Kept for the clip and for the second ink line, as the fold lines and dots paint over the
    // first one. It is destroyed below after its last use.
    cairo_path_t* path = cairo_copy_path(cr);
    fillVertical(cr, rod, lighter(c, 0.2), bottom, c, 5);
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    for (double x = x0 + 8; x < e.w; x += 20) {
        cairo_move_to(cr, x, rod + 10);
        cairo_curve_to(cr, x + 10, row(500), x + 4, row(400), x + 12, bottom);
        strokeOnly(cr, Color{1, 1, 1, 0.45}, 4);
    }
    Rng rng = Rng::forName(e.name);
    for (int i = 0; i < 18; ++i) {
        cairo_arc(cr, rng.range(x0 + 10, e.w), rng.range(rod + 20, bottom - 10), rng.range(4, 7), 0, 2 * kPi);
        fillOnly(cr, Color{1, 1, 1, 0.8});
    }
    cairo_restore(cr);
    cairo_append_path(cr, path);
    strokeOnly(cr, kInk, 5);
    cairo_path_destroy(path);
    // Rings are drawn after the curtain so that they stay visible around the rod.
    for (double x = x0 + 6; x < e.w; x += 22) {
        cairo_arc(cr, x, rod, 7, 0, 2 * kPi);
        strokeOnly(cr, kInk, 3);
    }
    // Tie-back.
    roundRect(cr, x0 + 16, row(470), e.w - x0, 16, 8);
    fillInk(cr, pal::pink, 4);
}

// Soft puddle of water on the floor.
void puddle(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    Color c = colorParam(e, "color", Color{0.45, 0.68, 0.9, 0.85});
    // The base patch takes the full half-width and half-height of the picture. The lighter blobs,
    // shines and bubbles that follow are placed by fractions of the size, so one look serves
    // puddles of any size.
    dirt(cr, e.w / 2.0, e.h / 2.0, e.w / 2.0, e.h / 2.0, c, rng, 1.6);
    for (int i = 0; i < 3; ++i) {
        double x = rng.range(0.25, 0.75) * e.w, y = rng.range(0.3, 0.6) * e.h;
        blob(cr, x, y, e.w * rng.range(0.1, 0.18), e.h * rng.range(0.12, 0.2), rng, 0.25);
        fillOnly(cr, Color{0.6, 0.82, 1, 0.55});
    }
    for (int i = 0; i < 4; ++i) {
        double x = rng.range(0.25, 0.7) * e.w, y = rng.range(0.3, 0.6) * e.h;
        shine(cr, x, y, e.w * rng.range(0.06, 0.12), 5, 0.75);
    }
    for (int i = 0; i < 5; ++i)
        bubble(cr, rng.range(0.2, 0.8) * e.w, rng.range(0.25, 0.75) * e.h, rng.range(3, 6));
}

// The mirror's glass (for the clean mirror and its dust).
void mirrorGlass(cairo_t* cr, double w, double h) {
    // This helper only builds the path and leaves filling or clipping to the caller. mirror() and
    // mirrorDust() share it, so with the same width and height the dust ends exactly at the glass
    // edge.
    double m = 20;
    cairo_move_to(cr, m, h * 0.42);
    cairo_curve_to(cr, m, m * 0.6, w - m, m * 0.6, w - m, h * 0.42);
    cairo_line_to(cr, w - m, h - m - 12);
    cairo_curve_to(cr, w - m, h - m, w - m - 12, h - m, w - m - 12, h - m);
    cairo_line_to(cr, m + 12, h - m);
    cairo_curve_to(cr, m, h - m, m, h - m - 12, m, h - m - 12);
    cairo_close_path(cr);
}

// Frame first, then the glass, then two light streaks clipped to the glass, then the beads on the
// frame. The glass path is built twice, once to be filled and once to become the clip.
void mirror(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color frame = colorParam(e, "color", pal::pink);
    cairo_move_to(cr, 4, h * 0.42);
    // The control points lie above the picture, but the curve itself does not: its top is 0.25 x
    // 0.42h - 0.75 x 0.08h = 0.045h below the upper edge.
    cairo_curve_to(cr, 4, -h * 0.08, w - 4, -h * 0.08, w - 4, h * 0.42);
    cairo_line_to(cr, w - 4, h - 18);
    cairo_curve_to(cr, w - 4, h - 4, w - 18, h - 4, w - 18, h - 4);
    cairo_line_to(cr, 18, h - 4);
    cairo_curve_to(cr, 4, h - 4, 4, h - 18, 4, h - 18);
    cairo_close_path(cr);
    fillVertical(cr, 0, lighter(frame, 0.2), h, frame, 5);
    mirrorGlass(cr, w, h);
    fillVertical(cr, 0, Color{0.8, 0.95, 1, 1}, h, Color{0.6, 0.82, 0.95, 1}, 4);
    cairo_save(cr);
    mirrorGlass(cr, w, h);
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) {
        // Both streaks lean 90 to the right from bottom to top. The second is narrower (18 instead
        // of 28) and fainter (0.35 instead of 0.5).
        double x = w * (0.25 + i * 0.22);
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 28 - i * 10, h);
        cairo_line_to(cr, x + 28 - i * 10 + 90, 0);
        cairo_line_to(cr, x + 90, 0);
        cairo_close_path(cr);
        fillOnly(cr, Color{1, 1, 1, 0.5 - i * 0.15});
    }
    cairo_restore(cr);
    sparkle(cr, w * 0.76, h * 0.3, 12, kWhite);
    for (int i = 0; i < 5; ++i) {
        // Angles from 1.1 to 1.9 times kPi cover the upper half, because a negative sine means up
        // here. The first bead lands near (0.08w, 0.28h), on the left shoulder of the arch.
        double a = kPi * (1.1 + i * 0.2);
        cairo_arc(cr, w / 2.0 + std::cos(a) * w * 0.44, h * 0.4 + std::sin(a) * h * 0.4, 5, 0, 2 * kPi);
        fillInk(cr, pal::sun, 2);
    }
}

// mirror_dust: grey dust and smears on the mirror's glass only.
void mirrorDust(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    cairo_save(cr);
    // The patches below are large enough to reach past the glass; this clip is what keeps the
    // frame free of dust.
    mirrorGlass(cr, e.w, e.h);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i)
        dirt(cr, e.w * rng.range(0.3, 0.7), e.h * rng.range(0.35, 0.65), e.w * 0.32, e.h * 0.3,
             alpha(pal::dust, 0.9), rng, 1.2);
    for (int i = 0; i < 4; ++i) {
        double x = rng.range(40, e.w - 40), y = rng.range(60, e.h - 50);
        cairo_move_to(cr, x - 30, y);
        cairo_curve_to(cr, x - 10, y - 14, x + 10, y + 14, x + 30, y);
        strokeOnly(cr, Color{0.45, 0.4, 0.35, 0.35}, 10);
    }
    cairo_restore(cr);
}

// The pedestal wash basin of the bathroom scene, clean or dirty.
void pedestalBasin(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    bool dirty = e.params.integer("dirty", 0) != 0;
    // Pedestal.
    cairo_move_to(cr, w * 0.38, 100);
    cairo_line_to(cr, w * 0.62, 100);
    cairo_line_to(cr, w * 0.58, h - 16);
    cairo_curve_to(cr, w * 0.7, h - 12, w * 0.7, h - 3, w * 0.6, h - 3);
    cairo_line_to(cr, w * 0.4, h - 3);
    cairo_curve_to(cr, w * 0.3, h - 3, w * 0.3, h - 12, w * 0.42, h - 16);
    cairo_close_path(cr);
    fillVertical(cr, 100, kWhite, h, Color{0.8, 0.87, 1, 1}, 4.5);
    // Tap.
    roundRect(cr, w / 2.0 - 10, 6, 20, 32, 6);
    fillInk(cr, pal::chrome, 4);
    cairo_move_to(cr, w / 2.0, 16);
    cairo_curve_to(cr, w / 2.0 + 30, 4, w / 2.0 + 44, 16, w / 2.0 + 42, 36);
    strokeOnly(cr, kInk, 14);
    cairo_move_to(cr, w / 2.0, 16);
    cairo_curve_to(cr, w / 2.0 + 30, 4, w / 2.0 + 44, 16, w / 2.0 + 42, 36);
    strokeOnly(cr, pal::chrome, 7);
    // s is -1 for the left handle and +1 for the right one, which gives red on the left and blue
    // on the right, each 34 from the middle.
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, w / 2.0 + s * 34, 26, 9, 0, 2 * kPi);
        fillInk(cr, s < 0 ? pal::red : pal::blue, 3.5);
    }
    // Bowl.
    cairo_move_to(cr, 6, 44);
    cairo_line_to(cr, w - 6, 44);
    cairo_curve_to(cr, w - 8, 90, w * 0.75, 112, w / 2.0, 112);
    cairo_curve_to(cr, w * 0.25, 112, 8, 90, 6, 44);
    cairo_close_path(cr);
    // The copy serves as the clip for the dirty version. It is made and destroyed in both
    // versions, so the destroy call stays outside the branch.
    cairo_path_t* bowl = cairo_copy_path(cr);
    fillVertical(cr, 44, kWhite, 112, Color{0.82, 0.88, 1, 1}, 5);
    roundRect(cr, 2, 34, w - 4, 20, 10);
    fillInk(cr, kWhite, 5);
    shine(cr, 24, 58, w * 0.35, 8, 0.7);
    if (dirty) {
        Rng rng = Rng::forName(e.name);
        cairo_save(cr);
        cairo_append_path(cr, bowl);
        cairo_clip(cr);
        for (int i = 0; i < 5; ++i)
            dirt(cr, rng.range(40, w - 40), rng.range(60, 100), rng.range(18, 30), rng.range(12, 18),
                 alpha(pal::grime, 0.8), rng, 0.8);
        cairo_restore(cr);
        // These three patches come after the restore because they lie outside the bowl: two on the
        // rim and one on the pedestal at row 160.
        dirt(cr, w * 0.3, 44, 30, 10, alpha(Color{0.3, 0.7, 0.35, 1}, 0.9), rng, 0.8);
        dirt(cr, w * 0.7, 46, 26, 9, alpha(pal::grime, 0.8), rng, 0.7);
        dirt(cr, w * 0.52, 160, 18, 30, alpha(pal::grime, 0.6), rng, 0.6);
    } else {
        sparkle(cr, w * 0.78, 80, 12, kWhite);
        sparkle(cr, w * 0.2, 150, 10, kWhite);
    }
    cairo_path_destroy(bowl);
}

// water_clean_tool: a mop, handle up to the right, the soft mop head at the bottom.
void mop(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color c = colorParam(e, "color", pal::blue);
    cairo_move_to(cr, w * 0.88, 8);
    cairo_line_to(cr, w * 0.5, h * 0.62);
    strokeOnly(cr, kInk, 18);
    cairo_move_to(cr, w * 0.88, 8);
    cairo_line_to(cr, w * 0.5, h * 0.62);
    strokeOnly(cr, c, 10);
    // The red grip is stroked at the handle's own colour width, 10, so the ink edge of the handle
    // still shows beside it.
    cairo_move_to(cr, w * 0.86, 14);
    cairo_line_to(cr, w * 0.76, h * 0.2);
    strokeOnly(cr, pal::red, 10);
    roundRect(cr, w * 0.22, h * 0.6, w * 0.58, h * 0.1, 8);
    fillInk(cr, pal::sun, 4);
    // Strands: an outline pass, then the colour, along the same curves.
    Rng rng = Rng::forName(e.name);
    // The random lengths and bends are stored before drawing, because both passes below have to
    // follow the same curves. Fresh numbers in each pass would put the colour beside its outline.
    double ends[11], sway[11], tip[11];
    for (int i = 0; i < 11; ++i) {
        ends[i] = h - 6 - rng.range(0, 14);
        sway[i] = rng.range(-6, 6);
        tip[i] = rng.range(-14, 14);
    }
    // All outlines go down before any colour. If each strand were finished in turn, the 13-wide
    // ink of one could cover the 7-wide colour of its neighbour.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 11; ++i) {
            double x = w * 0.24 + i * (w * 0.54 / 10);
            cairo_move_to(cr, x, h * 0.69);
            cairo_curve_to(cr, x - 8 + sway[i], h * 0.78, x + 6, h * 0.86, x + tip[i], ends[i]);
            if (pass == 0)
                strokeOnly(cr, kInk, 13);
            else
                strokeOnly(cr, i % 2 ? Color{0.75, 0.9, 1, 1} : kWhite, 7);
        }
}

// mirror_wash_use_tool: a squeegee, blade on top, handle down.
void squeegee(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color c = colorParam(e, "color", pal::teal);
    // The handle is painted first, and the holder across it then hides its upper end: the handle
    // starts at 0.3 of the height and the holder ends at 0.34.
    roundRect(cr, w * 0.42, h * 0.3, w * 0.16, h * 0.66, w * 0.08);
    fillVertical(cr, h * 0.3, lighter(c, 0.2), h, c, 4);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * 0.44, h * (0.62 + i * 0.1));
        cairo_line_to(cr, w * 0.56, h * (0.62 + i * 0.1));
    }
    strokeOnly(cr, darker(c, 0.3), 3);
    roundRect(cr, 6, h * 0.16, w - 12, h * 0.18, 8);
    fillInk(cr, pal::sun, 4);
    roundRect(cr, 10, 4, w - 20, h * 0.14, 5);
    fillInk(cr, Color{0.3, 0.3, 0.4, 1}, 3.5);
    shine(cr, 16, h * 0.19, w * 0.5, 5, 0.6);
    bubble(cr, w * 0.2, h * 0.55, 9);
    bubble(cr, w * 0.8, h * 0.5, 7);
}

// --- Wash-basin close-up --------------------------------------------------------------------------------

// wash_basin_bg: the wall behind the basin, with a towel on a hook and a little plant.
void basinWall(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // Tiles cover the whole picture because no floor is visible here. The towel and the plant
    // below use fixed canvas coordinates.
    tiles(cr, 0, 0, e.w, e.h, 72, Color{0.78, 0.95, 0.86, 1}, Color{0.86, 0.99, 0.92, 1},
          Color{0.6, 0.85, 0.72, 1});
    cairo_rectangle(cr, 0, 30, e.w, 24);
    fillInk(cr, pal::teal, 3);
    // Towel on a hook, right.
    cairo_arc(cr, 930, 150, 10, 0, 2 * kPi);
    fillInk(cr, pal::chrome, 4);
    cairo_move_to(cr, 880, 160);
    cairo_line_to(cr, 980, 160);
    cairo_line_to(cr, 990, 420);
    cairo_curve_to(cr, 960, 430, 900, 430, 870, 420);
    cairo_close_path(cr);
    fillInk(cr, pal::pink, 5);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 874 + i, 360 + i * 16);
        cairo_line_to(cr, 986 - i, 360 + i * 16);
    }
    strokeOnly(cr, kWhite, 5);
    // Plant, left.
    roundRect(cr, 60, 250, 90, 80, 14);
    fillInk(cr, pal::orange, 5);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        // The pivot is the middle of the pot's top edge, x = 60 + 90 / 2. Five angles from -0.9 to
        // 0.9 in steps of 0.45 spread the leaves evenly, the middle one upright.
        cairo_translate(cr, 105, 250);
        cairo_rotate(cr, -0.9 + i * 0.45);
        ellipse(cr, 0, -50, 18, 44);
        cairo_restore(cr);
        fillInk(cr, i % 2 ? pal::grass : darker(pal::grass, 0.15), 4);
    }
}

// wash_basin: the basin close-up. Counter, bowl (centre at design (550, 545)), tap at the back, cupboard
// below; the stains and germs stand inside the bowl.
void basinCloseup(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // The bowl's centre is at row 223. Rim, basin, drain and tap handles are offset from bx and
    // by, while the cupboard and the counter have their own fixed places.
    const double bx = 550, by = row(545);
    // Cupboard under the counter.
    roundRect(cr, 150, row(330), 800, row(0) - row(330) + 20, 18);
    fillVertical(cr, row(330), lighter(pal::wood, 0.15), kH, pal::wood, 5);
    for (int s = -1; s <= 1; s += 2) {
        // The doors leave a gap of 20 round x = 550: one spans 180 to 540, the other 560 to 920.
        // The knobs stand 40 to each side of the middle.
        roundRect(cr, 550 + (s < 0 ? -370 : 10), row(300), 360, 290, 14);
        fillInk(cr, lighter(pal::wood, 0.25), 4);
        roundRect(cr, 550 + s * 40 - 8, row(190), 16, 50, 8);
        fillInk(cr, pal::sun, 3);
    }
    // Counter top.
    roundRect(cr, 120, row(720), 880, row(330) - row(720) + 30, 30);
    fillVertical(cr, row(720), Color{0.98, 0.97, 1, 1}, row(330), Color{0.86, 0.87, 0.95, 1}, 6);
    roundRect(cr, 120, row(345), 880, 34, 16);
    fillInk(cr, Color{0.8, 0.82, 0.92, 1}, 5);
    // Bowl: rim, inner basin, drain.
    ellipse(cr, bx, by, 290, 165);
    fillInk(cr, kWhite, 6);
    // The inner basin is 6 lower than the rim's centre, so the rim looks thicker at the back (37)
    // than at the front (25) and the bowl seems tilted towards the viewer.
    ellipse(cr, bx, by + 6, 252, 134);
    fillRadial(cr, bx, by + 40, 260, Color{0.95, 0.97, 1, 1}, Color{0.7, 0.8, 0.92, 1}, 5);
    ellipse(cr, bx, by + 50, 150, 60);
    fillOnly(cr, Color{0.82, 0.88, 0.97, 0.7});
    ellipse(cr, bx, by + 44, 26, 14);
    fillInk(cr, pal::chrome, 4);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, bx + i * 10, by + 36);
        cairo_line_to(cr, bx + i * 10, by + 52);
    }
    strokeOnly(cr, kInk, 2.5);
    shine(cr, bx - 200, by - 40, 60, 12, 0.6);
    // Tap at the back of the bowl.
    roundRect(cr, bx - 40, row(760), 80, 46, 14);
    fillInk(cr, pal::chrome, 5);
    // Pass 0 strokes the spout in ink at 28 and pass 1 in chrome at 18 along the same curve,
    // leaving an ink edge of 5 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, bx, row(735));
        cairo_curve_to(cr, bx, row(775), bx + 2, row(760), bx, row(705));
        strokeOnly(cr, pass ? pal::chrome : kInk, pass ? 18 : 28);
    }
    ellipse(cr, bx, row(703), 12, 6);
    fillInk(cr, Color{0.5, 0.55, 0.65, 1}, 3);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, bx + s * 90, row(735), 20, 0, 2 * kPi);
        fillInk(cr, s < 0 ? pal::red : pal::blue, 5);
        cairo_arc(cr, bx + s * 90, row(735), 8, 0, 2 * kPi);
        fillOnly(cr, Color{1, 1, 1, 0.6});
    }
    // Soap dish on the right, cup on the left of the counter.
    ellipse(cr, 880, row(600), 60, 24);
    fillInk(cr, pal::sky, 5);
    roundRect(cr, 845, row(620), 70, 30, 14);
    fillInk(cr, pal::pink, 4);
    roundRect(cr, 175, row(700), 80, 100, 24);
    fillVertical(cr, row(700), lighter(pal::purple, 0.2), row(600), pal::purple, 5);
    roundRect(cr, 205, row(722), 20, 26, 4);
    fillInk(cr, kWhite, 4);
    roundRect(cr, 190, row(730), 50, 12, 5);
    fillInk(cr, kWhite, 4);
    roundRect(cr, 190, row(680), 50, 40, 8);
    fillInk(cr, kWhite, 3);
    bubble(cr, 215, row(660), 10);
}

// Soft dirt of one colour: black dust, tub dust, the green stains.
void dirtLook(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    Color c = colorParam(e, "color", pal::grime);
    double density = e.params.number("density", 1.2);
    // Layers are painted over each other, so with a translucent colour more layers make a darker
    // middle. Zero layers leave the patch out.
    int layers = e.params.integer("layers", 3);
    for (int i = 0; i < layers; ++i) {
        double fx = rng.range(0.42, 0.58), fy = rng.range(0.42, 0.58);
        // Each half-size is the distance from the centre to the nearer edge. With fx = 0.56 on a
        // width of 100 the centre is 56 and the half-width 44, so the patch is laid out from 12 to
        // 100 and not beyond the picture.
        dirt(cr, e.w * fx, e.h * fy, e.w * std::min(fx, 1 - fx), e.h * std::min(fy, 1 - fy), c, rng, density);
    }
    // Glossy adds wet highlights on top: four lighter blobs, each with a small shine near its
    // upper left.
    if (e.params.integer("glossy", 0)) {
        for (int i = 0; i < 4; ++i) {
            double x = rng.range(0.3, 0.65) * e.w, y = rng.range(0.3, 0.6) * e.h;
            blob(cr, x, y, e.w * 0.1, e.h * 0.08, rng, 0.3);
            fillOnly(cr, alpha(lighter(c, 0.4), 0.8));
            shine(cr, x - e.w * 0.05, y - e.h * 0.06, e.w * 0.06, 4, 0.7);
        }
    }
}

// A germ with a face: a wobbly body with bumps, little arms and a naughty grin.
void germ(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    Color c = colorParam(e, "color", pal::green);
    // The radius is 0.34 of the smaller side because the bumps go further out: 1.12r plus their
    // own 0.17r is 1.29r, about 0.44 of the side, which leaves a little room for ink.
    double cx = e.w / 2.0, cy = e.h / 2.0 + 2, r = std::min(e.w, e.h) * 0.34;
    int spikes = e.params.integer("spikes", 8);
    for (int i = 0; i < spikes; ++i) {
        // Arms are spaced evenly and turned by 0.3 radians so that none points exactly sideways at
        // the default: 8 spikes give steps of 45 degrees. A count of zero skips the loop, so no
        // division by zero happens.
        double a = 2 * kPi * i / spikes + 0.3;
        double x = cx + std::cos(a) * r * 1.12, y = cy + std::sin(a) * r * 1.12;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8);
        cairo_line_to(cr, x, y);
        strokeOnly(cr, kInk, 7);
        cairo_move_to(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8);
        cairo_line_to(cr, x, y);
        strokeOnly(cr, darker(c, 0.15), 3);
        cairo_arc(cr, x, y, r * 0.17, 0, 2 * kPi);
        fillInk(cr, lighter(c, 0.2), 3);
    }
    // The body comes after the arms, which start at 0.8r, and so covers their inner ends.
    blob(cr, cx, cy, r, r * 0.95, rng, 0.12, 8);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.6, lighter(c, 0.35), darker(c, 0.15), 4);
    for (int i = 0; i < 4; ++i) {
        // Spots are kept 0.2 to 0.7 of r below the centre. The face is drawn later and slightly
        // above the centre, so it stays on top of any spot it meets.
        cairo_arc(cr, cx + rng.range(-0.6, 0.6) * r, cy + rng.range(0.2, 0.7) * r, r * rng.range(0.07, 0.12),
                  0, 2 * kPi);
        fillOnly(cr, alpha(darker(c, 0.3), 0.6));
    }
    face(cr, cx, cy - r * 0.12, r * 0.72, e.params.integer("mood", 4));
}

// green_det_clean-: a two-layer kitchen sponge with foam.
void sponge(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color top = colorParam(e, "top", pal::green), base = colorParam(e, "base", pal::sun);
    roundRect(cr, 6, h * 0.4, w - 12, h * 0.52, 14);
    fillVertical(cr, h * 0.4, lighter(base, 0.2), h, base, 4.5);
    Rng rng = Rng::forName(e.name);
    for (int i = 0; i < 14; ++i) {
        cairo_arc(cr, rng.range(16, w - 16), rng.range(h * 0.5, h * 0.86), rng.range(2, 4.5), 0, 2 * kPi);
        fillOnly(cr, alpha(darker(base, 0.25), 0.8));
    }
    // The upper layer ends at 0.46 of the height and the lower one starts at 0.4, so painting it
    // second hides the seam. The holes begin at 0.5 and remain visible.
    roundRect(cr, 6, h * 0.22, w - 12, h * 0.24, 10);
    fillVertical(cr, h * 0.22, lighter(top, 0.2), h * 0.46, top, 4.5);
    for (int i = 0; i < 5; ++i) bubble(cr, w * (0.15 + i * 0.17), h * 0.16 - (i % 2) * 6, 8 + (i % 3) * 2);
}

// black_det_clean: a hand brush, handle up-left, dark bristles at the lower right where it scrubs.
void handBrush(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color c = colorParam(e, "color", pal::red);
    for (int i = 0; i < 8; ++i) {
        // Eight bristles divide 0.36 of the width into seven steps, from 0.6w to 0.96w. Their
        // roots at 0.56 of the height disappear under the block, which reaches down to 0.6.
        double x = w * 0.6 + i * (w * 0.36 / 7);
        roundRect(cr, x - 4, h * 0.56, 8, h * 0.4, 3);
        fillInk(cr, Color{0.25, 0.22, 0.28, 1}, 2);
    }
    roundRect(cr, w * 0.54, h * 0.38, w * 0.44, h * 0.22, 10);
    fillInk(cr, c, 4);
    // Painted after the block, the handle ends on top of it. Ink at 26 under colour at 17 leaves
    // an edge of 4.5 on each side.
    cairo_move_to(cr, w * 0.1, h * 0.14);
    cairo_curve_to(cr, w * 0.3, h * 0.18, w * 0.46, h * 0.34, w * 0.6, h * 0.44);
    strokeOnly(cr, kInk, 26);
    cairo_move_to(cr, w * 0.1, h * 0.14);
    cairo_curve_to(cr, w * 0.3, h * 0.18, w * 0.46, h * 0.34, w * 0.6, h * 0.44);
    strokeOnly(cr, lighter(c, 0.1), 17);
    cairo_arc(cr, w * 0.1, h * 0.14, 5, 0, 2 * kPi);
    fillInk(cr, kWhite, 2.5);
    shine(cr, w * 0.6, h * 0.41, w * 0.3, 5, 0.6);
}

// --- Bathtub close-up -----------------------------------------------------------------------------------

// The tub opening: an ellipse centred at design (540, 452).
void tubOpening(cairo_t* cr, double grow) {
    // Builds the path only; the callers fill it, clip to it or stroke it. Both the inside of the
    // tub and the rim take their opening from here, so the two pictures fit together when laid
    // over each other. Enlarging by grow adds less to the height than to the width.
    ellipse(cr, 540, row(452), 360 + grow, 95 + grow * 0.6);
}

// Bathroom_bg: the bathtub corner: warm tiles, a shelf over the tub for the bottles, the pipe from the
// wall valve to the spout over the tub's left end, a floor at the bottom.
void tubRoom(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // The wall ends at row 628, where the floor starts. The white skirting drawn later lies across
    // that line.
    tiles(cr, 0, 0, e.w, row(140), 68, Color{1, 0.93, 0.78, 1}, Color{1, 0.97, 0.88, 1},
          Color{0.9, 0.8, 0.6, 1});
    cairo_rectangle(cr, 0, row(300), e.w, 26);
    fillInk(cr, pal::orange, 3);
    cairo_rectangle(cr, 0, row(140), e.w, e.h - row(140));
    fillVertical(cr, row(140), Color{0.85, 0.75, 1, 1}, e.h, Color{0.7, 0.6, 0.95, 1}, 0);
    // Floor lines start 64 apart at the wall and end 70 apart at the bottom edge, so they fan out
    // slightly. The first one leans 80 to the left, and the lean has turned to the right by the
    // last.
    for (int i = 0; i < 18; ++i) {
        cairo_move_to(cr, i * 64, row(140));
        cairo_line_to(cr, i * 64 - 80 + i * 6, e.h);
    }
    cairo_move_to(cr, 0, row(80));
    cairo_line_to(cr, e.w, row(80));
    strokeOnly(cr, Color{1, 1, 1, 0.3}, 3);
    cairo_rectangle(cr, 0, row(140) - 10, e.w, 12);
    fillInk(cr, kWhite, 4);
    // Shelf for the bottles, their bottoms at design y 583.5.
    double shelf = row(583.5);
    roundRect(cr, 420, shelf, 380, 16, 8);
    fillInk(cr, pal::wood, 4);
    for (double x : {460.0, 760.0}) {
        cairo_move_to(cr, x, shelf + 16);
        cairo_line_to(cr, x, shelf + 46);
        cairo_line_to(cr, x + (x < 600 ? 24 : -24), shelf + 16);
        strokeOnly(cr, darker(pal::wood, 0.2), 6);
    }
    // Pipe from the valve (design (135.62, 456.88)) up, across and down to the spout over the tub.
    cairo_move_to(cr, 135.6, row(456));
    cairo_line_to(cr, 135.6, row(600));
    cairo_line_to(cr, 240, row(600));
    cairo_line_to(cr, 240, row(572));
    strokeOnly(cr, kInk, 26);
    cairo_move_to(cr, 135.6, row(456));
    cairo_line_to(cr, 135.6, row(600));
    cairo_line_to(cr, 240, row(600));
    cairo_line_to(cr, 240, row(572));
    strokeOnly(cr, pal::chrome, 16);
    // The collar covers rows 193 to 211 and hides the cut end of the pipe at row 196.
    roundRect(cr, 220, row(575), 40, 18, 6);
    fillInk(cr, pal::chrome, 4);
    // A round window at the top right.
    double wx = 900, wy = row(680);
    cairo_arc(cr, wx, wy, 56, 0, 2 * kPi);
    fillInk(cr, kWhite, 5);
    cairo_arc(cr, wx, wy, 46, 0, 2 * kPi);
    fillVertical(cr, wy - 46, Color{0.4, 0.75, 1, 1}, wy + 46, Color{0.8, 0.94, 1, 1}, 4);
    cairo_move_to(cr, wx - 46, wy);
    cairo_line_to(cr, wx + 46, wy);
    cairo_move_to(cr, wx, wy - 46);
    cairo_line_to(cr, wx, wy + 46);
    strokeOnly(cr, kWhite, 6);
}

// tab_back: the inside of the tub, seen through its opening.
void tubBack(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    tubOpening(cr, 0);
    // The gradient ends match the opening: its centre is row 316 and its half-height 95, which
    // gives rows 221 to 411, or design y 547 and 357.
    fillVertical(cr, row(547), Color{0.78, 0.86, 0.98, 1}, row(357), Color{0.96, 0.98, 1, 1}, 0);
    cairo_save(cr);
    // The opening is built again as a clip, so the floor, the shadow band and the drain cannot
    // spill over the curved edge.
    tubOpening(cr, 0);
    cairo_clip(cr);
    ellipse(cr, 540, row(420), 300, 50);
    fillOnly(cr, Color{0.88, 0.93, 1, 1});
    cairo_rectangle(cr, 0, row(547), e.w, 30);
    fillOnly(cr, Color{0.6, 0.72, 0.9, 0.5});
    ellipse(cr, 320, row(415), 20, 8);
    fillInk(cr, pal::chrome, 3);
    cairo_restore(cr);
}

// tab_top: the tub's rim all round the opening and its front panel with claw feet.
void tubFront(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // The rim's outer ellipse is 380 x 110 against the opening's 360 x 95, so the rim is 20 wide
    // at the sides and 15 at the front and back.
    const double cy = row(452), rx = 380, ry = 110;
    // The claw feet start at row 658, above the panel's bottom at row 668, and are painted first
    // so that the panel covers their tops.
    for (double x : {270.0, 810.0}) {
        cairo_move_to(cr, x - 26, row(110));
        cairo_curve_to(cr, x - 40, row(60), x - 20, row(36), x, row(36));
        cairo_curve_to(cr, x + 20, row(36), x + 40, row(60), x + 26, row(110));
        cairo_close_path(cr);
        fillInk(cr, pal::sun, 5);
    }
    // Front panel: below the rim's near edge down to design y 100.
    cairo_move_to(cr, 540 - rx, cy);
    cairo_save(cr);
    cairo_translate(cr, 540, cy);
    // A unit circle scaled by rx and ry gives an elliptic arc. Going from kPi down to 0 passes
    // through kPi / 2, which points down, so the arc follows the rim's near edge and leaves the
    // opening uncovered. The restore undoes the scaling but keeps the path.
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
    cairo_restore(cr);
    cairo_curve_to(cr, 540 + rx + 6, row(300), 540 + rx - 10, row(190), 540 + rx - 40, row(140));
    cairo_curve_to(cr, 540 + rx - 60, row(108), 540 + rx - 100, row(100), 540 + rx - 140, row(100));
    cairo_line_to(cr, 540 - rx + 140, row(100));
    cairo_curve_to(cr, 540 - rx + 100, row(100), 540 - rx + 60, row(108), 540 - rx + 40, row(140));
    cairo_curve_to(cr, 540 - rx + 10, row(190), 540 - rx - 6, row(300), 540 - rx, cy);
    cairo_close_path(cr);
    fillVertical(cr, cy, kWhite, row(100), Color{0.78, 0.86, 1, 1}, 6);
    // A painted band and bubbles on the panel.
    cairo_save(cr);
    // The band is the overlap of this strip, rows 506 to 524, with the large ellipse below. At row
    // 506 the ellipse spans about x 209 to 871, which shortens the band and slants its ends.
    cairo_rectangle(cr, 540 - rx + 4, row(262), 2 * rx - 8, 18);
    cairo_clip(cr);
    ellipse(cr, 540, row(262) - 60, rx - 14, 140);
    fillOnly(cr, alpha(pal::sky, 0.8));
    cairo_restore(cr);
    shine(cr, 540 - rx + 26, row(300), 16, 140, 0.6);
    // Rim round the opening.
    ellipse(cr, 540, cy, rx, ry);
    tubOpening(cr, 0);
    // With the even-odd rule, points inside both ellipses are not filled, so the opening stays
    // see-through and only the ring is painted. The rule is part of Cairo's state and is set back
    // at once, as later fills would otherwise use it too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVertical(cr, cy - ry, Color{0.92, 0.95, 1, 1}, cy + ry, kWhite, 6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    tubOpening(cr, 0);
    strokeOnly(cr, kInk, 4);
    shine(cr, 400, cy + ry - 10, 280, 5, 0.8);
}

// A ring of grime along the tub's curve: a soft band, bent like the opening.
void grimeRing(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    Color c = colorParam(e, "color", Color{0.35, 0.62, 0.3, 0.85});
    double bend = e.params.number("bend", 0.25);
    int n = 9;
    for (int i = 0; i < n; ++i) {
        // Nine overlapping patches form the band. Their centres are about 0.089 of the width apart
        // while each is 0.1 wide to either side, so no gaps are planned between them.
        double t = (i + 0.5) / n;
        double x = e.w * (0.1 + 0.8 * t);
        // A parabola bends the band. The term 4(t - 0.5)^2 is 0 in the middle and averages about a
        // third, so subtracting 0.33 keeps the band centred. With bend 0.25 the middle lies at
        // 0.42 of the height and the outer patches at about 0.61; a negative bend curves it the
        // other way.
        double y = e.h * (0.5 + bend * (4 * (t - 0.5) * (t - 0.5) - 0.33));
        double rx = e.w * 0.1, ry = e.h * 0.3;
        dirt(cr, x, y, rx, ry, c, rng, 0.8);
    }
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(0.15, 0.85) * e.w, y = rng.range(0.4, 0.6) * e.h;
        shine(cr, x, y, e.w * 0.04, 3, 0.5);
    }
}

// Bath water as a flat ellipse: clean (light blue with bubbles) or dirty (murky with scum).
void waterLook(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    bool dirty = e.params.integer("dirty", 0) != 0;
    Color top = dirty ? Color{0.55, 0.58, 0.38, 0.95} : Color{0.6, 0.86, 1, 0.9};
    Color deep = dirty ? Color{0.42, 0.42, 0.28, 0.95} : Color{0.35, 0.68, 0.98, 0.9};
    ellipse(cr, e.w / 2.0, e.h / 2.0, e.w / 2.0 - 3, e.h / 2.0 - 3);
    fillVertical(cr, 0, top, e.h, deep, 4, dirty ? Color{0.3, 0.3, 0.2, 1} : Color{0.2, 0.45, 0.8, 1});
    Rng rng = Rng::forName(e.name);
    cairo_save(cr);
    // The clip is 3 further in than the water's edge, more than the inner half of the 4-wide
    // outline, so ripples and scum do not paint over the ink.
    ellipse(cr, e.w / 2.0, e.h / 2.0, e.w / 2.0 - 6, e.h / 2.0 - 6);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        double y = e.h * (0.2 + i * 0.1);
        cairo_move_to(cr, e.w * 0.15, y);
        // Each ripple is a chain of 40-long waves that start and end on the same row. The last
        // wave may run past 0.85 of the width, where the clip limits it.
        for (double x = e.w * 0.15; x < e.w * 0.85; x += 40)
            cairo_curve_to(cr, x + 10, y - 6, x + 30, y + 6, x + 40, y);
        strokeOnly(cr, Color{1, 1, 1, dirty ? 0.15 : 0.35}, 3);
    }
    if (dirty) {
        for (int i = 0; i < 10; ++i)
            dirt(cr, rng.range(0.15, 0.85) * e.w, rng.range(0.2, 0.5) * e.h, rng.range(25, 45),
                 rng.range(8, 14), Color{0.3, 0.25, 0.15, 0.7}, rng, 0.6);
        for (int i = 0; i < 12; ++i) {
            cairo_arc(cr, rng.range(0.15, 0.85) * e.w, rng.range(0.15, 0.5) * e.h, rng.range(4, 9), 0,
                      2 * kPi);
            fillOnly(cr, Color{0.9, 0.88, 0.75, 0.55});
        }
    } else {
        for (int i = 0; i < 12; ++i)
            bubble(cr, rng.range(0.12, 0.88) * e.w, rng.range(0.12, 0.45) * e.h, rng.range(6, 14));
    }
    cairo_restore(cr);
}

// water_pipe: the stream pouring from the spout into the tub.
void waterStream(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double cx = e.w / 2.0;
    // The stream widens from 24 at the spout to 48 near the bottom, and stops at e.h - 24 to leave
    // room for the splash.
    cairo_move_to(cr, cx - 12, 0);
    cairo_curve_to(cr, cx - 14, e.h * 0.4, cx - 20, e.h * 0.7, cx - 24, e.h - 24);
    cairo_line_to(cr, cx + 24, e.h - 24);
    cairo_curve_to(cr, cx + 20, e.h * 0.7, cx + 14, e.h * 0.4, cx + 12, 0);
    cairo_close_path(cr);
    fillVertical(cr, 0, Color{0.7, 0.9, 1, 0.85}, e.h, Color{0.45, 0.75, 1, 0.8}, 3,
                 Color{0.25, 0.5, 0.85, 0.9});
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * 7, 6);
        cairo_line_to(cr, cx + i * 9, e.h - 36);
    }
    strokeOnly(cr, Color{1, 1, 1, 0.7}, 2.5);
    Rng rng = Rng::forName(e.name);
    for (int i = 0; i < 14; ++i) {
        // These angles have a negative sine, so all drops fly upwards from row e.h - 20. The
        // factor 0.4 flattens the arc: a drop straight up at distance 50 rises only 20.
        double a = rng.range(kPi * 1.05, kPi * 1.95), d = rng.range(20, 60);
        cairo_arc(cr, cx + std::cos(a) * d, e.h - 20 + std::sin(a) * d * 0.4, rng.range(3, 7), 0, 2 * kPi);
        fillInk(cr, Color{0.7, 0.9, 1, 0.9}, 1.5, Color{0.25, 0.5, 0.85, 0.9});
    }
    // The foam spans rows e.h - 24 to e.h - 4 and is painted last, hiding the stream's straight
    // lower edge.
    ellipse(cr, cx, e.h - 14, 56, 10);
    fillOnly(cr, Color{1, 1, 1, 0.6});
}

// water_change_tool: the wall valve; state 2 turns its handle a quarter and lights the drain colour.
void valve(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double cx = e.w / 2.0, cy = e.h / 2.0, r = std::min(e.w, e.h) / 2.0 - 4;
    // Only state 2 counts as turned; any other number draws the valve in its first position.
    bool turned = e.params.integer("state", 1) == 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.5, kWhite, pal::chrome, 5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The turn is 45 degrees. The four arms are 90 degrees apart, so turning by 90 would give the
    // same shape as before, while 45 changes the cross from upright to diagonal.
    cairo_rotate(cr, turned ? kPi / 4 : 0);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 2);
        roundRect(cr, -r * 0.14, -r * 0.86, r * 0.28, r * 0.8, r * 0.12);
        cairo_restore(cr);
        fillInk(cr, turned ? pal::orange : pal::blue, 4);
    }
    cairo_restore(cr);
    // The hub, 0.3 of r, covers the inner ends of the arms, which begin 0.06 of r from the centre.
    cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * kPi);
    fillInk(cr, turned ? pal::red : pal::sky, 4);
    shine(cr, cx - r * 0.12, cy - r * 0.2, r * 0.18, r * 0.1, 0.7);
}

// blue_liquid: the blue cleaner bottle, its squirt nozzle at the top where it sprays.
void cleanerBottle(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color c = colorParam(e, "color", Color{0.2, 0.5, 1, 1});
    // Nozzle tip at (45, 8).
    cairo_move_to(cr, 38, 8);
    cairo_line_to(cr, 52, 8);
    cairo_line_to(cr, 58, 34);
    cairo_line_to(cr, 32, 34);
    cairo_close_path(cr);
    fillInk(cr, kWhite, 3.5);
    // The collar at rows 30 to 54 covers the nozzle's foot at row 34, and the body's outline
    // starts just where the collar ends.
    roundRect(cr, 24, 30, 42, 24, 6);
    fillInk(cr, pal::sun, 4);
    cairo_move_to(cr, 30, 54);
    cairo_curve_to(cr, 6, 64, 6, 80, 6, 96);
    cairo_line_to(cr, 6, h - 16);
    cairo_curve_to(cr, 6, h - 4, 14, h - 4, 20, h - 4);
    cairo_line_to(cr, w - 20, h - 4);
    cairo_curve_to(cr, w - 14, h - 4, w - 6, h - 4, w - 6, h - 16);
    cairo_line_to(cr, w - 6, 96);
    cairo_curve_to(cr, w - 6, 80, w - 20, 64, 60, 54);
    cairo_close_path(cr);
    fillVertical(cr, 54, lighter(c, 0.3), h, c, 4.5);
    roundRect(cr, 18, h * 0.5, w - 36, h * 0.26, 8);
    fillInk(cr, kWhite, 3);
    for (int i = 0; i < 3; ++i) bubble(cr, 34 + i * 16, h * 0.63 - (i % 2) * 6, 7);
    shine(cr, 14, 96, 8, h * 0.3, 0.6);
}

// Foamy blue cleaner splats sprayed on the tub.
void splat(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    Color c = colorParam(e, "color", Color{0.3, 0.6, 1, 0.9});
    // Three layers build the foam: a wide irregular patch over the picture, a lighter blob in the
    // middle, and seven bubbles kept within the central half.
    dirt(cr, e.w / 2.0, e.h / 2.0, e.w / 2.0, e.h / 2.0, c, rng, 1.0);
    blob(cr, e.w / 2.0, e.h / 2.0, e.w * 0.3, e.h * 0.3, rng, 0.3, 7);
    fillOnly(cr, alpha(lighter(c, 0.3), 0.85));
    for (int i = 0; i < 7; ++i)
        bubble(cr, rng.range(0.25, 0.75) * e.w, rng.range(0.25, 0.75) * e.h, rng.range(4, 9), 1.0);
}

}  // namespace

// Registers the file's drawings under the names by which they are looked up. The functions sit in
// an unnamed namespace, so this is their only way out: a new look needs a line here, and a changed
// string has to be changed wherever it is used. Helpers such as tiles, mirrorGlass and tubOpening
// are not looks and stay unregistered.
void addBathroomLooks(Looks& looks) {
    looks.add("hand", handLook);
    looks.add("arrow", arrowLook);
    looks.add("hit_dot", hitDot);
    looks.add("bar_back", barBack);
    looks.add("star_seat", starSeat);
    looks.add("star", starLook);
    looks.add("bathroom_room", bathroomRoom);
    looks.add("toothbrush", toothbrush);
    looks.add("toothpaste", toothpaste);
    looks.add("cup", cup);
    looks.add("bottle", bottleLook);
    looks.add("tub_side", tubSide);
    looks.add("shower_curtain", showerCurtain);
    looks.add("puddle", puddle);
    looks.add("mirror", mirror);
    looks.add("mirror_dust", mirrorDust);
    looks.add("pedestal_basin", pedestalBasin);
    looks.add("mop", mop);
    looks.add("squeegee", squeegee);
    looks.add("basin_wall", basinWall);
    looks.add("basin_closeup", basinCloseup);
    // The name "dirt" stands for dirtLook, not for the dirt() helper that this and other looks
    // call to paint a single patch.
    looks.add("dirt", dirtLook);
    looks.add("germ", germ);
    looks.add("sponge", sponge);
    looks.add("hand_brush", handBrush);
    looks.add("tub_room", tubRoom);
    looks.add("tub_back", tubBack);
    looks.add("tub_front", tubFront);
    looks.add("grime_ring", grimeRing);
    looks.add("water", waterLook);
    looks.add("water_stream", waterStream);
    looks.add("valve", valve);
    looks.add("cleaner_bottle", cleanerBottle);
    looks.add("splat", splat);
}

}  // namespace img
