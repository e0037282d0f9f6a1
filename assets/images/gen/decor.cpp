// The living room's designs (walls, floors, rugs, sofas, curtains, big picture frames), the decoration
// screen's category buttons, its "free" badges and the video offer.
#include <cmath>
#include <functional>
#include <stdexcept>

#include "parts.h"
#include "room_looks.h"

namespace img {

namespace {

// Draws room decorations with cairo at fixed canvas points, which a CanvasMap turns into the
// pixels of the picture being made. A "room_design" entry goes through designItem, which finds the
// category in kItems, builds the map around that item's place and calls its draw function with the
// design number. The wrappers near the end give callers elsewhere the same drawings with a map of
// their own. Buttons, badge and video panel need no map and work from the picture's own size.
// Shapes are painted back to front, so the order of the drawing calls decides what hides what.
constexpr double kPi = 3.14159265358979323846;
// Ink width of the big outlines on rugs, sofas, curtains and frames. Smaller details pass their
// own thinner widths, and the throw pillows take 0.8 of it, which is 3.6.
constexpr double kLine = 4.5;

// cairo_clip intersects with the clip already set and clears the path, so a clip can only shrink.
// Callers wrap this in cairo_save and cairo_restore to get the old clip back, and must build the
// path again if they want to stroke the same shape.
void clipTo(cairo_t* cr, const std::function<void()>& path) {
    path();
    cairo_clip(cr);
}

// ---- Walls ------------------------------------------------------------------------------------------------

void wallDesignImpl(cairo_t* cr, const CanvasMap& m, int design) {
    // Pixel y grows downwards while canvas y grows upwards, so yBot is the larger number and h
    // comes out positive. The wall is 1044 wide and 701 high whatever the map, because CanvasMap
    // shifts points without scaling them.
    const double x0 = m.x(-10), x1 = m.x(1034), yTop = m.y(770), yBot = m.y(69);
    const double w = x1 - x0, h = yBot - yTop;
    static const Color bases[6] = {{0.72, 0.93, 0.86, 1}, {1, 0.82, 0.87, 1}, {1, 0.95, 0.72, 1},
                                   {0.76, 0.88, 1, 1},    {0.86, 0.82, 1, 1}, {1, 0.88, 0.76, 1}};
    // Designs count from 1, so design 1 takes bases[0] and design 6 takes bases[5]. A number past
    // the end wraps for the colour, as 7 gives bases[0] again, but the switch below sends it to
    // the default pattern.
    Color base = bases[(design - 1) % 6];
    cairo_rectangle(cr, x0, yTop, w, h);
    fillVertical(cr, yTop, lighter(base, 0.15), yBot, base, 0);
    // The seed depends on the design number alone, so where the picture sits has no effect on the
    // random sequence. On walls only design 4 draws from it.
    Rng rng(static_cast<uint64_t>(design) * 7919);
    switch (design) {
        case 1:
            // Every other row shifts by half the 56 pixel pitch. The first row has y - yTop = 20,
            // and 20 / 56 truncates to 0, so it starts at 2; the next has 76 / 56 = 1 and starts
            // at 30.
            for (double y = yTop + 20; y < yBot; y += 56)
                for (double x = x0 + (static_cast<int>((y - yTop) / 56) % 2 ? 30 : 2); x < x1; x += 56) {
                    cairo_arc(cr, x, y, 9, 0, 2 * kPi);
                    fillOnly(cr, Color{1, 1, 1, 0.7});
                }
            break;
        case 2:
            // Each 64 pixel repeat holds a white stripe from 0 to 30 and a thin pink one from 40
            // to 46, which leaves 18 pixels of bare wall before the next white one.
            for (double x = x0; x < x1; x += 64) {
                cairo_rectangle(cr, x, yTop, 30, h);
                fillOnly(cr, Color{1, 1, 1, 0.35});
                cairo_rectangle(cr, x + 40, yTop, 6, h);
                fillOnly(cr, Color{1, 0.55, 0.68, 0.35});
            }
            break;
        case 3:
            // Rows are staggered as in design 1: 30 / 80 gives row 0 and a start of 10, while 110
            // / 80 gives row 1 and a start of 50.
            for (double y = yTop + 30; y < yBot; y += 80)
                for (double x = x0 + (static_cast<int>((y - yTop) / 80) % 2 ? 50 : 10); x < x1; x += 90) {
                    flower(cr, x, y, 8, Color{1, 1, 1, 0.85}, Color{1, 0.7, 0.3, 0.9}, 0);
                }
            break;
        case 4:
            for (int i = 0; i < 70; ++i) {
                double x = rng.range(x0, x1), y = rng.range(yTop, yBot);
                // One in five of the 70 marks is a flat cloud, so there are 14 clouds and 56
                // stars. Both kinds use the x and y drawn just above, so changing this ratio does
                // not move any mark.
                if (i % 5 == 0) {
                    ellipse(cr, x, y, 34, 12);
                    fillOnly(cr, Color{1, 1, 1, 0.55});
                } else {
                    star(cr, x, y, 9, 4);
                    fillOnly(cr, Color{1, 1, 0.8, 0.8});
                }
            }
            break;
        case 5:
            // Both diagonals cover h sideways over the wall's height h, so they run at 45 degrees.
            // Starting at -h matters: the first line begins h to the left of the wall and just
            // reaches its bottom left corner, so the left side is not left bare.
            for (double s = -h; s < w + h; s += 70) {
                cairo_move_to(cr, x0 + s, yTop);
                cairo_line_to(cr, x0 + s + h, yBot);
                cairo_move_to(cr, x0 + s, yBot);
                cairo_line_to(cr, x0 + s + h, yTop);
            }
            // All the diagonals are stroked as one path. Stroking them one by one would lay the
            // half-clear white twice at every crossing and leave brighter spots there.
            strokeOnly(cr, Color{1, 1, 1, 0.5}, 3);
            for (double y = yTop + 35; y < yBot; y += 70)
                for (double x = x0 + 35 - std::fmod(yBot - y, 70.0) * 0; x < x1; x += 70) {
                    heart(cr, x, y, 7);
                    fillOnly(cr, Color{0.95, 0.55, 0.75, 0.6});
                }
            break;
        // Design 6 lands here, as does any number without a case of its own.
        default: {
            for (double x = x0; x < x1; x += 48) {
                cairo_rectangle(cr, x, yTop, 18, h);
                fillOnly(cr, Color{1, 1, 1, 0.28});
            }
            // A white panelled dado under a chair rail.
            double rail = m.y(300), foot = m.y(150);
            cairo_rectangle(cr, x0, rail, w, foot - rail);
            fillOnly(cr, Color{0.98, 0.97, 0.94, 1});
            // The panels are 110 wide on a pitch of 130, and their height is also 110, from 150 -
            // 40. The limit of x1 - 60 still lets the last one fit: it starts 930 from the left
            // edge and ends at 1040 of 1044.
            for (double x = x0 + 20; x < x1 - 60; x += 130) {
                roundRect(cr, x, rail + 22, 110, foot - rail - 40, 8);
                strokeOnly(cr, Color{0.85, 0.8, 0.75, 1}, 3);
            }
            // Drawn after the panels and stripes, the rail covers the edge where the striped paper
            // meets the white dado, from 8 pixels above it to 6 below.
            cairo_rectangle(cr, x0, rail - 8, w, 14);
            fillInk(cr, Color{0.95, 0.72, 0.55, 1}, 3);
        }
    }
}

// ---- Floors -----------------------------------------------------------------------------------------------

void floorDesignImpl(cairo_t* cr, const CanvasMap& m, int design) {
    // The top and bottom match the first and last entries of rows, 150 and -4, so the five rows
    // fill the floor exactly. Change one and the other has to follow.
    const double x0 = m.x(-12), x1 = m.x(1036), top = m.y(150), bot = m.y(-4);
    const double w = x1 - x0;
    Rng rng(static_cast<uint64_t>(design) * 104729);
    // Boards and tiles in rows that get taller towards the front.
    const double rows[] = {150, 126, 98, 64, 24, -4};
    // Takes 0 to 5. Row r lies between rowY(r) and rowY(r + 1), so the loops over rows stop at r <
    // 5.
    auto rowY = [&](int r) { return m.y(rows[r]); };
    // Lays five rows of boards in alternating shades, with seams, joints and a little grain. All
    // the random draws come from one shared sequence, so an extra draw in one row moves the joints
    // and grain of every row after it.
    auto planks = [&](Color c, Color seam) {
        cairo_rectangle(cr, x0, top, w, bot - top);
        fillOnly(cr, c);
        for (int r = 0; r < 5; ++r) {
            double ya = rowY(r), yb = rowY(r + 1);
            cairo_rectangle(cr, x0, ya, w, yb - ya);
            fillOnly(cr, r % 2 ? lighter(c, 0.08) : darker(c, 0.03));
            cairo_move_to(cr, x0, yb);
            cairo_line_to(cr, x1, yb);
            strokeOnly(cr, seam, 3);
            // The first joint falls 20 to 200 pixels in, and each next one 160 to 300 further on,
            // so the joints of neighbouring rows seldom line up.
            for (double x = x0 + rng.range(20, 200); x < x1; x += rng.range(160, 300)) {
                cairo_move_to(cr, x, ya);
                cairo_line_to(cr, x, yb);
                strokeOnly(cr, seam, 2.5);
            }
            for (int g = 0; g < 3; ++g) {
                double gx = rng.range(x0, x1), gy = ya + (yb - ya) * rng.range(0.3, 0.7);
                cairo_move_to(cr, gx, gy);
                cairo_curve_to(cr, gx + 20, gy - 3, gx + 40, gy + 3, gx + 60, gy);
                strokeOnly(cr, alpha(seam, 0.4), 1.5);
            }
        }
    };
    // Draws a checkered floor in perspective. Cell widths are measured along the floor's top edge,
    // and the column lines spread from a vanishing point at canvas (512, 1000). The 30 columns
    // reach far past both sides, and the clip set before the switch trims them.
    auto tiles = [&](Color a, Color b, double cell) {
        const double vx = m.x(512), vy = m.y(1000);
        auto lineX = [&](double xAtTop, double y) { return vx + (xAtTop - vx) * (y - vy) / (top - vy); };
        for (int r = 0; r < 5; ++r)
            for (int c = -14; c < 16; ++c) {
                double xa = m.x(c * cell), xb = m.x((c + 1) * cell);
                double ya = rowY(r), yb = rowY(r + 1);
                cairo_move_to(cr, lineX(xa, ya), ya);
                cairo_line_to(cr, lineX(xb, ya), ya);
                cairo_line_to(cr, lineX(xb, yb), yb);
                cairo_line_to(cr, lineX(xa, yb), yb);
                cairo_close_path(cr);
                // For negative columns the remainder is -1 instead of 1, but both count as true,
                // so the checker pattern carries on unbroken across column 0.
                fillInk(cr, (r + c) % 2 ? a : b, 1.5, darker(a, 0.25));
            }
    };
    cairo_save(cr);
    cairo_rectangle(cr, x0, top, w, bot - top);
    // Tiles and converging lines run beyond the floor, so drawing is held to its rectangle. The
    // clip has to go before the skirting board is drawn, since that stands above the floor's top
    // edge.
    cairo_clip(cr);
    switch (design) {
        case 1:
            planks(Color{0.95, 0.82, 0.62, 1}, Color{0.78, 0.6, 0.4, 1});
            break;
        case 2:
            tiles(Color{0.55, 0.75, 1, 1}, Color{0.96, 0.98, 1, 1}, 90);
            break;
        case 3: {
            cairo_rectangle(cr, x0, top, w, bot - top);
            fillOnly(cr, Color{0.62, 0.4, 0.25, 1});
            const double vx = m.x(512), vy = m.y(1000);
            // The board seams use the same vanishing point as the tiles, so they fan out towards
            // the front. The range from -600 to 1700 is wider than the floor and relies on the
            // clip.
            for (double xa = -600; xa < 1700; xa += 70) {
                double xt = m.x(xa);
                double xb = vx + (xt - vx) * (bot - vy) / (top - vy);
                cairo_move_to(cr, xt, top);
                cairo_line_to(cr, xb, bot);
                strokeOnly(cr, Color{0.45, 0.28, 0.16, 1}, 3);
            }
            for (int r = 0; r < 5; ++r) {
                double ya = rowY(r), yb = rowY(r + 1);
                // Short grain marks, 30 long and 140 apart, run along the middle of each row. A
                // random start of up to 100 per row keeps them from stacking into columns.
                for (double x = x0 + rng.range(0, 100); x < x1; x += 140) {
                    cairo_move_to(cr, x, ya + (yb - ya) * 0.5);
                    cairo_line_to(cr, x + 30, ya + (yb - ya) * 0.5);
                    strokeOnly(cr, Color{0.75, 0.52, 0.34, 0.6}, 2);
                }
            }
            break;
        }
        case 5:
            tiles(Color{0.93, 0.55, 0.38, 1}, Color{0.98, 0.7, 0.5, 1}, 120);
            break;
        // Design 4 takes this branch: the same planks as design 1 in a warmer brown.
        default:
            planks(Color{0.93, 0.68, 0.4, 1}, Color{0.72, 0.46, 0.24, 1});
    }
    cairo_restore(cr);
    // The skirting board along the wall.
    static const Color skirts[5] = {
        {1, 1, 1, 1}, {1, 1, 1, 1}, {0.98, 0.93, 0.85, 1}, {1, 0.97, 0.9, 1}, {0.98, 0.93, 0.85, 1}};
    // The board is 17 pixels high, standing on the floor's top edge at 150. It is drawn in the
    // floor picture, so when a room is put together it covers the foot of the wall only if the
    // floor is drawn after the wall.
    cairo_rectangle(cr, x0, m.y(167), w, m.y(150) - m.y(167));
    fillInk(cr, skirts[(design - 1) % 5], 3);
    cairo_rectangle(cr, x0, m.y(167), w, 5);
    fillOnly(cr, Color{0, 0, 0, 0.08});
}

// ---- Rugs -------------------------------------------------------------------------------------------------

void carpetDesignImpl(cairo_t* cr, const CanvasMap& m, int design) {
    // This centre repeats the carpet's place in kItems. With a map made from that place, cx and cy
    // come out as half the picture's width and height, so the rug of 544 by 108 sits in the
    // middle.
    const double cx = m.x(506.01), cy = m.y(66.52), rx = 272, ry = 54;
    // Collects horizontal threads 9 pixels apart between y0 and y1, which are pixel heights with
    // y0 the upper one, and strokes them together.
    auto fringe = [&](double xa, double xb, double y0, double y1, Color c) {
        for (double y = y0 + 6; y < y1 - 2; y += 9) {
            cairo_move_to(cr, xa, y);
            cairo_line_to(cr, xb, y);
        }
        strokeOnly(cr, c, 3.5);
    };
    // Only builds the path, leaving fill or stroke to the caller. The inset shrinks the rug on all
    // four sides about the same centre, so an inset of 4 gives 536 by 100.
    auto rectRug = [&](double inset) {
        roundRect(cr, cx - rx + inset, cy - ry + inset, 2 * (rx - inset), 2 * (ry - inset), 14);
    };
    switch (design) {
        case 1: {
            const Color rings[4] = {
                {1, 0.55, 0.7, 1}, {1, 0.8, 0.85, 1}, {1, 0.45, 0.6, 1}, {1, 0.92, 0.95, 1}};
            // Rings are painted from the largest down, each covering the middle of the one before.
            // The radii fall from 272 by 54 to 152 by 21, and only the outermost gets an ink line.
            for (int k = 0; k < 4; ++k) {
                ellipse(cr, cx, cy, rx - k * 40, ry - k * 11);
                if (k == 0)
                    fillInk(cr, rings[k], kLine);
                else
                    fillOnly(cr, rings[k]);
            }
            break;
        }
        case 2: {
            // The fringes go first so that the rug hides their inner ends. On the left the threads
            // run from cx - 268 to cx - 248 and the body starts at cx - 254, which tucks 6 pixels
            // under it.
            fringe(cx - rx + 4, cx - rx + 24, cy - ry + 8, cy + ry - 8, kWhite);
            fringe(cx + rx - 24, cx + rx - 4, cy - ry + 8, cy + ry - 8, kWhite);
            roundRect(cr, cx - rx + 18, cy - ry + 4, 2 * rx - 36, 2 * ry - 8, 10);
            fillInk(cr, Color{0.35, 0.6, 0.95, 1}, kLine);
            cairo_save(cr);
            clipTo(cr, [&] { roundRect(cr, cx - rx + 18, cy - ry + 4, 2 * rx - 36, 2 * ry - 8, 10); });
            for (double x = cx - rx + 40; x < cx + rx - 30; x += 44) {
                cairo_rectangle(cr, x, cy - ry, 18, 2 * ry);
                fillOnly(cr, Color{1, 1, 1, 0.55});
            }
            cairo_restore(cr);
            // The clip used up the path and runs along the middle of the ink line, so the white
            // stripes have painted over the line's inner half. Building the shape again and
            // stroking it restores the full outline.
            roundRect(cr, cx - rx + 18, cy - ry + 4, 2 * rx - 36, 2 * ry - 8, 10);
            strokeOnly(cr, kInk, kLine);
            break;
        }
        case 3: {
            rectRug(4);
            fillInk(cr, Color{1, 0.65, 0.3, 1}, kLine);
            rectRug(16);
            strokeOnly(cr, Color{1, 0.92, 0.6, 1}, 5);
            // Nine diamonds, 40 wide and 56 apart, reach 244 pixels either side of the centre and
            // so stay inside the pale border at 256. The colour test works for negative k too,
            // since -1 counts as true.
            for (int k = -4; k <= 4; ++k) {
                double x = cx + k * 56;
                cairo_move_to(cr, x, cy - 26);
                cairo_line_to(cr, x + 20, cy);
                cairo_line_to(cr, x, cy + 26);
                cairo_line_to(cr, x - 20, cy);
                cairo_close_path(cr);
                fillInk(cr, k % 2 ? Color{0.95, 0.35, 0.35, 1} : Color{1, 0.92, 0.6, 1}, 2.5);
            }
            break;
        }
        case 5: {
            rectRug(4);
            fillInk(cr, Color{0.45, 0.8, 0.45, 1}, kLine);
            cairo_save(cr);
            clipTo(cr, [&] { rectRug(14); });
            // Dot rows are 26 apart and odd rows shift by 26, half the 52 pitch. The grid starts
            // on the rug's outer edge, so the clip cuts some dots, and the white border stroked
            // after the restore runs along that cut.
            for (double y = cy - ry; y < cy + ry; y += 26)
                for (double x = cx - rx + (static_cast<int>((y - cy + ry) / 26) % 2 ? 26 : 0); x < cx + rx;
                     x += 52) {
                    cairo_arc(cr, x, y, 7, 0, 2 * kPi);
                    fillOnly(cr, Color{1, 1, 0.75, 0.9});
                }
            cairo_restore(cr);
            rectRug(14);
            strokeOnly(cr, Color{1, 1, 1, 0.85}, 4);
            break;
        }
        default: {
            ellipse(cr, cx, cy, rx, ry);
            fillInk(cr, Color{0.62, 0.5, 0.95, 1}, kLine);
            ellipse(cr, cx, cy, rx - 26, ry - 12);
            fillOnly(cr, Color{0.8, 0.72, 1, 1});
            // Sixteen flowers sit 22.5 degrees apart on an ellipse of 259 by 48. That is halfway
            // between the outer edge of 272 by 54 and the inner field of 246 by 42, so they run
            // along the middle of the border.
            for (int k = 0; k < 16; ++k) {
                double a = 2 * kPi * k / 16;
                flower(cr, cx + std::cos(a) * (rx - 13), cy + std::sin(a) * (ry - 6), 4.5, kWhite,
                       Color{1, 0.8, 0.3, 1}, 0);
            }
            flower(cr, cx, cy, 14, Color{1, 0.6, 0.75, 1}, Color{1, 0.85, 0.35, 1}, 2.5);
        }
    }
    // A soft shine across the nap.
    ellipse(cr, cx - rx * 0.35, cy - ry * 0.45, rx * 0.25, ry * 0.12);
    fillOnly(cr, Color{1, 1, 1, 0.25});
}

// ---- Sofas ------------------------------------------------------------------------------------------------

struct SofaColors {
    // The body colour serves the back and arms, and in darker shades the base and design 2's
    // buttons. The other colours each belong to one kind of part.
    Color body, cushion, pillow, legs;
};

// Builds the sofa from rounded pieces, back to front: legs, back, base, cushions, arms, then
// buttons and pillows. Sizes are canvas units used directly as pixels, which works because the map
// never scales.
void sofaDesignImpl(cairo_t* cr, const CanvasMap& m, int design) {
    static const SofaColors looks[5] = {
        {{1, 0.45, 0.42, 1}, {1, 0.6, 0.55, 1}, {1, 0.85, 0.4, 1}, {0.55, 0.33, 0.2, 1}},
        {{0.35, 0.6, 0.95, 1}, {0.55, 0.75, 1, 1}, {1, 1, 1, 1}, {0.3, 0.25, 0.3, 1}},
        {{0.35, 0.75, 0.45, 1}, {0.55, 0.86, 0.58, 1}, {1, 0.85, 0.3, 1}, {0.55, 0.33, 0.2, 1}},
        {{0.65, 0.5, 0.9, 1}, {0.8, 0.7, 1, 1}, {1, 0.6, 0.75, 1}, {0.3, 0.25, 0.3, 1}},
        {{1, 0.62, 0.25, 1}, {1, 0.78, 0.45, 1}, {0.35, 0.7, 0.95, 1}, {0.55, 0.33, 0.2, 1}}};
    const SofaColors& c = looks[(design - 1) % 5];
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    // Takes pixel coordinates in which y0 is the bottom and y1 the top, so y0 is the larger.
    // Designs 1 to 3 draw nothing here. The marks overrun the rectangle, so piece must have set
    // its clip first.
    auto pattern = [&](double x0, double y0, double x1, double y1) {
        // Clipped to the piece just drawn (path rebuilt by the caller).
        if (design == 4) {
            for (double y = y1; y < y0; y += 22)
                for (double x = x0 + (static_cast<int>((y - y1) / 22) % 2 ? 11 : 0); x < x1; x += 22) {
                    cairo_arc(cr, x, y, 4, 0, 2 * kPi);
                    fillOnly(cr, Color{1, 1, 1, 0.6});
                }
        } else if (design == 5) {
            for (double x = x0; x < x1; x += 28) {
                cairo_rectangle(cr, x, y1, 12, y0 - y1);
                fillOnly(cr, Color{1, 1, 1, 0.3});
            }
        }
    };
    // Takes a canvas rectangle with y0 below y1, and hands roundRect its top left corner at Y(y1).
    // The shape is built three times, for the fill, the clip and the outline. The outline comes
    // last because the pattern would otherwise cover its inner half.
    auto piece = [&](double x0, double y0, double x1, double y1, double r, Color col) {
        roundRect(cr, X(x0), Y(y1), x1 - x0, y1 - y0, r);
        fillVertical(cr, Y(y1), lighter(col, 0.12), Y(y0), darker(col, 0.08), 0);
        cairo_save(cr);
        clipTo(cr, [&] { roundRect(cr, X(x0), Y(y1), x1 - x0, y1 - y0, r); });
        pattern(X(x0), Y(y0), X(x1), Y(y1));
        cairo_restore(cr);
        roundRect(cr, X(x0), Y(y1), x1 - x0, y1 - y0, r);
        strokeOnly(cr, kInk, kLine);
    };
    // The legs go from 142 down to 126 and the base reaches down to 136, so the base, drawn later,
    // hides their top 6 pixels and no gap shows.
    for (double lx : {276.0, 586.0}) {
        roundRect(cr, X(lx), Y(142), 16, 16, 4);
        fillInk(cr, c.legs, 3);
    }
    // The order of these pieces matters. The base covers the bottom of the back, the cushions rest
    // over the base, and the arms come last to cover the cushions' outer ends: the left arm runs
    // to 312 while the left cushion starts at 296.
    piece(268, 150, 608, 312, 44, c.body);               // back
    piece(262, 136, 614, 168, 12, darker(c.body, 0.1));  // base
    piece(296, 158, 440, 212, 16, c.cushion);            // seat cushions
    // Starts 4 units before the first cushion ends, so the two outlines merge into one seam
    // instead of leaving a gap.
    piece(436, 158, 580, 212, 16, c.cushion);
    for (double ax : {252.0, 564.0}) piece(ax, 136, ax + 60, 258, 28, c.body);  // arms
    // Two rows of six buttons, from x = 320 to 550. They go on after the pieces, as the back's own
    // fill would cover them, and before the pillows, which may hide some.
    if (design == 2) {
        for (double x = 320; x < 580; x += 46)
            for (double y : {250.0, 285.0}) {
                cairo_arc(cr, X(x), Y(y), 4, 0, 2 * kPi);
                fillOnly(cr, darker(c.body, 0.3));
            }
    }
    // Throw pillows against the back.
    for (int s = 0; s < 2; ++s) {
        double px = s ? 530 : 346, py = 238;
        cairo_save(cr);
        cairo_translate(cr, X(px), Y(py));
        // With y pointing down, a positive angle turns clockwise. The right pillow therefore tips
        // to the right and the left one to the left, each by about 10 degrees.
        cairo_rotate(cr, s ? 0.18 : -0.18);
        roundRect(cr, -34, -30, 68, 60, 18);
        // cairo_restore drops the rotation but keeps the current path, whose points were already
        // turned when they were added. The fill and outline below then work in plain picture
        // coordinates.
        cairo_restore(cr);
        fillInk(cr, c.pillow, kLine * 0.8);
        if (design == 3 || design == 1) {
            heart(cr, X(px), Y(py) + 2, 9);
            fillOnly(cr, alpha(kWhite, 0.75));
        }
    }
    shine(cr, X(300), Y(300), 120, 8, 0.35);
}

// ---- Curtains ---------------------------------------------------------------------------------------------

void curtainDesignImpl(cairo_t* cr, const CanvasMap& m, int design) {
    static const Color bases[5] = {
        {1, 0.4, 0.42, 1}, {0.4, 0.62, 1, 1}, {1, 0.82, 0.3, 1}, {0.4, 0.78, 0.45, 1}, {0.68, 0.52, 0.95, 1}};
    Color base = bases[(design - 1) % 5];
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    // Builds the outline of one curtain half, gathered at the canvas height tie, and leaves
    // painting to the caller. The left half is 60 wide at the top (892 to 952), 30 at the tie (892
    // to 922) and 76 at the hem (884 to 960). The right half mirrors this, with its straight outer
    // edge at xb.
    auto drape = [&](double xa, double xb, double tie, bool leftSide) {
        double mid = leftSide ? xa + 18 : xb - 18;
        cairo_move_to(cr, X(xa), Y(684));
        cairo_line_to(cr, X(xb), Y(684));
        cairo_curve_to(cr, X(xb), Y(600), X(leftSide ? mid + 14 : xb), Y(tie + 30),
                       X(leftSide ? mid + 12 : xb), Y(tie));
        cairo_curve_to(cr, X(leftSide ? mid + 30 : xb + 4), Y(tie - 80), X(xb + 6), Y(380), X(xb + 8),
                       Y(340));
        cairo_line_to(cr, X(xa - 8), Y(340));
        cairo_curve_to(cr, X(xa - 6), Y(380), X(leftSide ? xa - 4 : mid - 30), Y(tie - 80),
                       X(leftSide ? xa : mid - 12), Y(tie));
        cairo_curve_to(cr, X(leftSide ? xa : mid - 14), Y(tie + 30), X(xa), Y(600), X(xa), Y(684));
        cairo_close_path(cr);
    };
    // Covers the area of both halves at once and relies on the caller's clip to cut out one. The
    // generator is made afresh on each call with the same seed, so both halves are cut from the
    // same scatter.
    auto pattern = [&]() {
        Rng rng(static_cast<uint64_t>(design) * 31337);
        switch (design) {
            case 1:
                for (double y = Y(690); y < Y(330); y += 24)
                    for (double x = X(870) + std::fmod(y, 48.0) / 2; x < X(1060); x += 24) {
                        cairo_arc(cr, x, y, 4, 0, 2 * kPi);
                        fillOnly(cr, Color{1, 1, 1, 0.8});
                    }
                break;
            case 2:
                for (double x = X(870); x < X(1060); x += 22) {
                    cairo_rectangle(cr, x, Y(700), 8, 380);
                    fillOnly(cr, Color{1, 1, 1, 0.55});
                }
                break;
            case 3:
                for (int i = 0; i < 26; ++i)
                    flower(cr, X(rng.range(880, 1050)), Y(rng.range(340, 690)), 5, kWhite, pal::orange, 0);
                break;
            case 4:
                for (double x = X(870); x < X(1060); x += 20) {
                    cairo_rectangle(cr, x, Y(700), 10, 380);
                    fillOnly(cr, Color{1, 1, 1, 0.3});
                }
                // These bands cross the upright ones to make a gingham. Where they meet, the two
                // layers of 0.3 white add up to 0.3 + 0.7 x 0.3 = 0.51, which gives the brighter
                // squares.
                for (double y = Y(700); y < Y(320); y += 20) {
                    cairo_rectangle(cr, X(860), y, 220, 10);
                    fillOnly(cr, Color{1, 1, 1, 0.3});
                }
                break;
            default:
                for (int i = 0; i < 24; ++i) {
                    star(cr, X(rng.range(880, 1050)), Y(rng.range(340, 690)), 7, 3);
                    fillOnly(cr, Color{1, 0.95, 0.5, 0.95});
                }
        }
    };
    for (int s = 0; s < 2; ++s) {
        double xa = s ? 1000 : 892, xb = s ? 1060 : 952;
        drape(xa, xb, 470, s == 0);
        // The same outline is needed for the fill, the clip and the final ink line, and cairo_clip
        // clears the path. The copy saves building the drape again, and it belongs to this loop,
        // which must free it with cairo_path_destroy.
        cairo_path_t* path = cairo_copy_path(cr);
        fillVertical(cr, Y(684), lighter(base, 0.1), Y(340), darker(base, 0.08), 0);
        cairo_save(cr);
        cairo_append_path(cr, path);
        cairo_clip(cr);
        pattern();
        // Three folds per half, at 906, 922 and 938 on the left. Each leans 4 units outwards
        // towards the hem, and they are drawn inside the clip so none strays past the cloth.
        for (double fx = xa + 14; fx < xb; fx += 16) {
            cairo_move_to(cr, X(fx), Y(680));
            cairo_line_to(cr, X(fx + (s ? 4 : -4)), Y(350));
            strokeOnly(cr, alpha(darker(base, 0.25), 0.5), 2.5);
        }
        cairo_restore(cr);
        cairo_append_path(cr, path);
        strokeOnly(cr, kInk, kLine);
        cairo_path_destroy(path);
        // The tie-back.
        double tx = s ? xb - 10 : xa + 30;
        // The band is 16 high with its top at 478, so its middle lies at 470, the tie height given
        // to drape. Move one and the other must move with it.
        roundRect(cr, X(tx - 24), Y(478), 48, 16, 8);
        fillInk(cr, lighter(base, 0.5), 3);
    }
    // A scalloped pelmet over the rod.
    cairo_move_to(cr, X(884), Y(700));
    cairo_line_to(cr, X(1060), Y(700));
    cairo_line_to(cr, X(1060), Y(664));
    for (double x = 1060; x > 884; x -= 29.33) {
        cairo_curve_to(cr, X(x - 4), Y(640), X(x - 25), Y(640), X(x - 29.33), Y(664));
    }
    cairo_close_path(cr);
    // The pelmet is filled after both halves so that it hides their straight tops at 684, which
    // lie inside its band from 700 down to 664.
    fillInk(cr, darker(base, 0.12), kLine);
    cairo_move_to(cr, X(884), Y(690));
    cairo_line_to(cr, X(1060), Y(690));
    strokeOnly(cr, lighter(base, 0.45), 4);
}

// ---- Big picture frames -----------------------------------------------------------------------------------

void frameDesignImpl(cairo_t* cr, const CanvasMap& m, int design) {
    static const Color frames[5] = {
        {1, 0.78, 0.3, 1}, {0.8, 0.55, 0.3, 1}, {1, 1, 1, 1}, {1, 0.6, 0.75, 1}, {0.4, 0.62, 1, 1}};
    Color fc = frames[(design - 1) % 5];
    // The frame is 192 by 142 with a border of 16, which leaves an opening of 160 by 110. Its
    // middle, canvas (515, 460), nearly matches the frame's place in kItems.
    const double x0 = m.x(419), y0 = m.y(531), w = 192, h = 142, b = 16;
    roundRect(cr, x0, y0, w, h, 8);
    fillVertical(cr, y0, lighter(fc, 0.2), y0 + h, darker(fc, 0.1), kLine);
    const double px = x0 + b, py = y0 + b, pw = w - 2 * b, ph = h - 2 * b;
    cairo_save(cr);
    cairo_rectangle(cr, px, py, pw, ph);
    // Scenes are laid out in fractions of the opening and may run past it. The clip keeps them off
    // the frame, so each case can draw freely.
    cairo_clip(cr);
    switch (design) {
        case 1:  // mountains under the sun
            cairo_rectangle(cr, px, py, pw, ph);
            fillVertical(cr, py, Color{0.5, 0.8, 1, 1}, py + ph, Color{0.85, 0.95, 1, 1}, 0);
            cairo_arc(cr, px + pw * 0.78, py + ph * 0.28, 14, 0, 2 * kPi);
            fillInk(cr, pal::sun, 2.5);
            // The ridge starts and ends 5 pixels outside the opening, so the clip hides the
            // upright ends of its outline.
            cairo_move_to(cr, px - 5, py + ph);
            cairo_line_to(cr, px + pw * 0.3, py + ph * 0.3);
            cairo_line_to(cr, px + pw * 0.55, py + ph * 0.7);
            cairo_line_to(cr, px + pw * 0.72, py + ph * 0.45);
            cairo_line_to(cr, px + pw + 5, py + ph);
            cairo_close_path(cr);
            fillInk(cr, Color{0.45, 0.72, 0.45, 1}, 3);
            cairo_move_to(cr, px + pw * 0.22, py + ph * 0.43);
            cairo_line_to(cr, px + pw * 0.3, py + ph * 0.3);
            cairo_line_to(cr, px + pw * 0.38, py + ph * 0.43);
            cairo_close_path(cr);
            fillOnly(cr, kWhite);
            break;
        case 2:  // a sailing boat
            cairo_rectangle(cr, px, py, pw, ph);
            fillVertical(cr, py, Color{0.6, 0.85, 1, 1}, py + ph, Color{0.9, 0.97, 1, 1}, 0);
            cairo_rectangle(cr, px, py + ph * 0.65, pw, ph * 0.35);
            fillOnly(cr, Color{0.3, 0.6, 0.95, 1});
            cairo_move_to(cr, px + pw * 0.3, py + ph * 0.68);
            cairo_line_to(cr, px + pw * 0.7, py + ph * 0.68);
            cairo_line_to(cr, px + pw * 0.62, py + ph * 0.82);
            cairo_line_to(cr, px + pw * 0.38, py + ph * 0.82);
            cairo_close_path(cr);
            fillInk(cr, pal::red, 2.5);
            cairo_move_to(cr, px + pw * 0.5, py + ph * 0.66);
            cairo_line_to(cr, px + pw * 0.5, py + ph * 0.15);
            cairo_line_to(cr, px + pw * 0.72, py + ph * 0.6);
            cairo_close_path(cr);
            fillInk(cr, kWhite, 2.5);
            break;
        case 4: {  // a cat
            cairo_rectangle(cr, px, py, pw, ph);
            fillOnly(cr, Color{1, 0.95, 0.8, 1});
            double cx = px + pw / 2, cy = py + ph * 0.58;
            // The ears come before the head, whose ellipse then covers their lower edges. The sign
            // s mirrors the left ear to the right.
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, cx + s * 30, cy - 20);
                cairo_line_to(cr, cx + s * 34, cy - 48);
                cairo_line_to(cr, cx + s * 12, cy - 32);
                cairo_close_path(cr);
                fillInk(cr, pal::orange, 2.5);
            }
            ellipse(cr, cx, cy, 36, 30);
            fillInk(cr, pal::orange, 2.5);
            face(cr, cx, cy - 4, 26, 0);
            // Six whiskers in one path. They leave the face 4 pixels apart and end 8 apart, so
            // they fan out.
            for (int s = -1; s <= 1; s += 2)
                for (int k = -1; k <= 1; ++k) {
                    cairo_move_to(cr, cx + s * 18, cy + 8 + k * 4);
                    cairo_line_to(cr, cx + s * 40, cy + 6 + k * 8);
                }
            strokeOnly(cr, kInk, 1.5);
            break;
        }
        case 5: {  // a rainbow
            cairo_rectangle(cr, px, py, pw, ph);
            fillOnly(cr, Color{0.85, 0.95, 1, 1});
            const Color bands[5] = {pal::red, pal::orange, pal::sun, pal::grass, pal::blue};
            for (int k = 0; k < 5; ++k) {
                // Angles from pi to 2 pi trace the upper half, as y points down. The radii 86, 74,
                // 62, 50 and 38 step by the line width of 12, so the bands touch without gaps. The
                // centre lies 10 pixels below the opening, out of sight.
                cairo_arc(cr, px + pw / 2, py + ph + 10, 86 - k * 12, kPi, 2 * kPi);
                strokeOnly(cr, bands[k], 12);
            }
            ellipse(cr, px + 26, py + ph - 14, 24, 12);
            fillOnly(cr, kWhite);
            ellipse(cr, px + pw - 26, py + ph - 14, 24, 12);
            fillOnly(cr, kWhite);
            break;
        }
        // Design 3 comes here. The two outer flowers stand 8 pixels lower than the middle one, and
        // the vase is drawn last to hide the feet of the stems.
        default: {  // flowers in a vase
            cairo_rectangle(cr, px, py, pw, ph);
            fillOnly(cr, Color{1, 0.92, 0.94, 1});
            double vx = px + pw / 2, vy = py + ph * 0.72;
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, vx, vy);
                cairo_line_to(cr, vx + k * 26, vy - 42 + std::abs(k) * 8);
                strokeOnly(cr, pal::green, 3);
                flower(cr, vx + k * 26, vy - 44 + std::abs(k) * 8, 7, k ? pal::pink : pal::purple, pal::sun,
                       2);
            }
            cairo_move_to(cr, vx - 18, vy - 6);
            cairo_line_to(cr, vx + 18, vy - 6);
            cairo_line_to(cr, vx + 12, vy + 30);
            cairo_line_to(cr, vx - 12, vy + 30);
            cairo_close_path(cr);
            fillInk(cr, pal::teal, 2.5);
        }
    }
    cairo_restore(cr);
    // The opening's edge is stroked after the clip is lifted. Inside it, only the inner half of
    // the 3 pixel line would show.
    cairo_rectangle(cr, px, py, pw, ph);
    strokeOnly(cr, kInk, 3);
    shine(cr, x0 + 6, y0 + 5, w * 0.5, 5, 0.45);
}

// ---- The decoration screen's own pictures -----------------------------------------------------------------

// Where the decoration screen puts each category's item.
struct ItemPlace {
    // Matched as text against the entry's "category" parameter. categoryButton tests for the same
    // six words, so a new category needs a row here and a branch there.
    const char* category;
    // The canvas point of the picture's middle, since designItem leaves the map's anchor at its
    // default of one half.
    double x, y;
    void (*draw)(cairo_t*, const CanvasMap&, int);
};
const ItemPlace kItems[] = {
    {"wall", 513.00, 418.94, wallDesignImpl},       {"floor", 508.01, 81.50, floorDesignImpl},
    {"carpet", 506.01, 66.52, carpetDesignImpl},    {"sofa", 438.12, 225.26, sofaDesignImpl},
    {"curtain", 972.24, 454.88, curtainDesignImpl}, {"frame", 515.00, 459.88, frameDesignImpl}};

// Needs a known category and takes design 1 when none is given. The map places the drawing: for a
// sofa picture 400 wide, left is 438.12 - 200 = 238.12, so the arm's edge at canvas 252 falls on
// pixel 13.88. An unknown category throws before anything is drawn.
void designItem(Pic& pic, const Entry& e) {
    std::string cat = e.params.text("category");
    int design = e.params.integer("design", 1);
    for (const auto& item : kItems)
        if (cat == item.category) {
            item.draw(pic.cr(), CanvasMap::of(e, item.x, item.y), design);
            return;
        }
    throw std::invalid_argument("unknown category '" + cat + "'");
}

// Category buttons: a glossy round button with what the category changes.
void categoryButton(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // The smaller side sets the radius, so the button stays round in an oblong picture, and the 1
    // taken off leaves a margin at the edge.
    double cx = e.w / 2.0, cy = e.h / 2.0, r = std::min(e.w, e.h) / 2.0 - 1;
    roundButton(cr, cx, cy, r, hex(e.params.text("color", "#ffa53f")), Icon::None);
    std::string cat = e.params.text("category");
    // Every symbol below is measured in s, so it grows with the button, while line widths stay
    // fixed. A 64 pixel button has r = 31 and s of about 19.2.
    double s = r * 0.62, lw = 3;
    cairo_save(cr);
    // Puts the origin near the button's centre, 4 percent of the radius lower, so the symbols can
    // mirror their halves with k = -1 and 1.
    cairo_translate(cr, cx, cy + r * 0.04);
    if (cat == "carpet") {
        for (int k = -1; k <= 1; k += 2) {
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, k * s * 0.95, i * s * 0.14);
                cairo_line_to(cr, k * s * 1.15, i * s * 0.14);
            }
            strokeOnly(cr, kWhite, 2.5);
        }
        ellipse(cr, 0, 0, s, s * 0.45);
        fillInk(cr, pal::purple, lw);
        ellipse(cr, 0, 0, s * 0.62, s * 0.26);
        fillOnly(cr, Color{0.85, 0.78, 1, 1});
        flower(cr, 0, 0, s * 0.09, pal::pink, pal::sun, 0);
    } else if (cat == "curtain") {
        roundRect(cr, -s * 0.7, -s * 0.8, s * 1.4, s * 1.5, 4);
        fillInk(cr, Color{0.6, 0.85, 1, 1}, lw);
        for (int k = -1; k <= 1; k += 2) {
            cairo_move_to(cr, k * s * 0.95, -s * 0.9);
            cairo_line_to(cr, k * s * 0.35, -s * 0.9);
            cairo_curve_to(cr, k * s * 0.45, -s * 0.2, k * s * 0.7, s * 0.2, k * s * 0.55, s * 0.85);
            cairo_line_to(cr, k * s * 0.95, s * 0.85);
            cairo_close_path(cr);
            fillInk(cr, pal::sun, lw);
        }
        // The red bar is drawn last and spans -1.02 s to -0.8 s, which covers the tops of both
        // curtains at -0.9 s.
        roundRect(cr, -s * 1.05, -s * 1.02, s * 2.1, s * 0.22, 4);
        fillInk(cr, pal::red, lw);
    } else if (cat == "floor") {
        cairo_move_to(cr, -s * 0.6, -s * 0.6);
        cairo_line_to(cr, s * 0.6, -s * 0.6);
        cairo_line_to(cr, s * 1.0, s * 0.6);
        cairo_line_to(cr, -s * 1.0, s * 0.6);
        cairo_close_path(cr);
        fillInk(cr, Color{0.93, 0.68, 0.4, 1}, lw);
        for (int i = 1; i < 3; ++i) {
            double y = -s * 0.6 + i * s * 0.4, half = s * (0.6 + 0.4 * i * 0.4 / 0.4 * 0.5);
            cairo_move_to(cr, -half, y);
            cairo_line_to(cr, half, y);
        }
        // The seams widen from 0.3 to 0.5 of s, the same ratio as the floor's sides from 0.6 to
        // 1.0, so all of them point to one vanishing point.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, k * s * 0.3, -s * 0.6);
            cairo_line_to(cr, k * s * 0.5, s * 0.6);
        }
        strokeOnly(cr, Color{0.65, 0.42, 0.2, 1}, 2.5);
    } else if (cat == "frame") {
        roundRect(cr, -s, -s * 0.75, 2 * s, 1.5 * s, 4);
        fillInk(cr, pal::sun, lw);
        cairo_rectangle(cr, -s * 0.72, -s * 0.48, s * 1.44, s * 0.96);
        fillInk(cr, Color{0.6, 0.85, 1, 1}, 2);
        cairo_move_to(cr, -s * 0.72, s * 0.48);
        cairo_line_to(cr, -s * 0.25, -s * 0.1);
        cairo_line_to(cr, s * 0.1, s * 0.25);
        cairo_line_to(cr, s * 0.35, 0);
        cairo_line_to(cr, s * 0.72, s * 0.48);
        cairo_close_path(cr);
        fillInk(cr, pal::grass, 2);
    } else if (cat == "wall") {
        // A paint roller with a fresh stripe.
        roundRect(cr, -s * 0.9, -s * 0.9, s * 1.8, s * 0.5, 6);
        fillInk(cr, pal::pink, lw);
        // The wire leaves the roller's right end, turns down and comes back to the middle. It
        // stops at 0.25 s while the handle starts at 0.2 s, so the handle drawn next covers its
        // end.
        cairo_move_to(cr, s * 0.9, -s * 0.65);
        cairo_line_to(cr, s * 1.05, -s * 0.65);
        cairo_line_to(cr, s * 1.05, -s * 0.15);
        cairo_line_to(cr, 0, -s * 0.15);
        cairo_line_to(cr, 0, s * 0.25);
        strokeOnly(cr, kInk, lw + 1.5);
        roundRect(cr, -s * 0.14, s * 0.2, s * 0.28, s * 0.8, 5);
        fillInk(cr, pal::wood, lw);
    } else if (cat == "sofa") {
        roundRect(cr, -s * 0.75, -s * 0.6, s * 1.5, s * 0.8, 10);
        fillInk(cr, pal::red, lw);
        roundRect(cr, -s * 0.8, s * 0.05, s * 1.6, s * 0.4, 6);
        fillInk(cr, Color{1, 0.6, 0.55, 1}, lw);
        // The arms reach from 0.75 s to 1.15 s on each side. Drawn last, they cover the ends of
        // the seat, which stop at 0.8 s.
        for (int k = -1; k <= 1; k += 2) {
            roundRect(cr, k * s * 0.95 - s * 0.2, -s * 0.2, s * 0.4, s * 0.75, 8);
            fillInk(cr, pal::red, lw);
        }
    } else {
        // Undoes the save before throwing, so the cairo state stays balanced. The plain button
        // face has already been painted by then.
        cairo_restore(cr);
        throw std::invalid_argument("unknown category '" + cat + "'");
    }
    cairo_restore(cr);
}

// Get_free_50: a small tag with a play sign and the word FREE.
void freeBadge(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // A radius of half the height turns the rectangle into a pill, and the 2 pixel inset leaves
    // room for the outline.
    roundRect(cr, 2, 2, e.w - 4, e.h - 4, (e.h - 4) / 2.0);
    fillVertical(cr, 0, Color{1, 0.75, 0.3, 1}, e.h, Color{1, 0.5, 0.2, 1}, 3);
    iconShape(cr, Icon::Play, e.h * 0.5, e.h / 2.0, e.h * 0.4, kWhite);
    double size = e.h * 0.42;
    // The word may run from 0.8 of the height, just after the play sign, to 0.15 of the height
    // before the right edge. Those two margins make up the 0.95 taken off here, and the label is
    // centred in what is left.
    double room = e.w - e.h * 0.95;
    double tw = labelWidth(cr, "FREE", size);
    // Shrinks the text in proportion when it is too wide and never enlarges it. With room for 62
    // pixels and a width of 80, a size of 16.8 becomes about 13.
    if (tw > room) size *= room / tw;
    label(cr, "FREE", e.h * 0.8 + room / 2, e.h / 2.0, size, kWhite, kInk, size * 0.15);
}

// watch_ad_popup: the offer's panel, a television with a play sign and an open padlock under "FREE!".
void videoPanel(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    // The panel starts 24 pixels down so that the pink tag, from 4 to 60, can straddle its top
    // edge. The tag is drawn later to lie over the panel's outline.
    roundRect(cr, 4, 24, w - 8, h - 28, 34);
    fillVertical(cr, 24, Color{1, 0.97, 0.88, 1}, h, Color{1, 0.88, 0.72, 1}, 6);
    roundRect(cr, w * 0.25, 4, w * 0.5, 56, 28);
    fillVertical(cr, 4, lighter(pal::pink, 0.2), 60, darker(pal::pink, 0.1), 5);
    label(cr, "FREE!", w / 2, 32, 34, kWhite, kInk, 5);
    double tx = w * 0.42, ty = h * 0.45;
    // The set has a fixed size of 180 by 124 pixels around a centre given as fractions of the
    // picture, so a picture of another size moves it without scaling it.
    roundRect(cr, tx - 90, ty - 62, 180, 124, 18);
    fillInk(cr, pal::purple, 5);
    roundRect(cr, tx - 72, ty - 46, 144, 92, 10);
    fillVertical(cr, ty - 46, Color{0.5, 0.8, 1, 1}, ty + 46, Color{0.75, 0.92, 1, 1}, 3.5);
    iconShape(cr, Icon::Play, tx + 4, ty, 56, kWhite);
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, tx + k * 24, ty - 62);
        cairo_line_to(cr, tx + k * 44, ty - 92);
        strokeOnly(cr, kInk, 5);
    }
    // The open padlock.
    double lx = w * 0.78, ly = h * 0.5;
    // Going backwards from 0 to pi passes over the top, since y points down. The arc's centre lies
    // 14 pixels right of the lock's body, and this offset makes the shackle look swung open.
    cairo_arc_negative(cr, lx + 14, ly - 30, 22, 0, kPi);
    strokeOnly(cr, kInk, 13);
    // Stroking the arc again at 7 over the ink at 13 leaves 3 pixels of dark edge on each side.
    cairo_arc_negative(cr, lx + 14, ly - 30, 22, 0, kPi);
    strokeOnly(cr, pal::chrome, 7);
    roundRect(cr, lx - 34, ly - 24, 68, 58, 12);
    fillInk(cr, pal::sun, 5);
    cairo_arc(cr, lx, ly + 2, 7, 0, 2 * kPi);
    fillOnly(cr, kInk);
    sparkle(cr, w * 0.12, h * 0.3, 14, pal::sun);
    sparkle(cr, w * 0.9, h * 0.25, 10, pal::sun);
}

}  // namespace

// Only adds a closed path, so the caller chooses the fill. The tip lies s below (x, y) and the
// notch 0.45 s above it, and the two curves mirror each other about x.
void heart(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y + s);
    cairo_curve_to(cr, x - s * 1.6, y - s * 0.1, x - s * 0.8, y - s * 1.3, x, y - s * 0.45);
    cairo_curve_to(cr, x + s * 0.8, y - s * 1.3, x + s * 1.6, y - s * 0.1, x, y + s);
    cairo_close_path(cr);
}

// Five round petals sit 72 degrees apart, the first pointing straight up. Their centres are r from
// the middle and their radius is 0.75 r, so the flower reaches 1.75 r, not r. An lw of 0 leaves
// out the outlines. The path must be empty on entry, because cairo_arc would join a leftover point
// to the first petal with a line.
void flower(cairo_t* cr, double x, double y, double r, Color petal, Color middle, double lw) {
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * kPi / 5 - kPi / 2;
        cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, 0, 2 * kPi);
        if (lw > 0)
            fillInk(cr, petal, lw);
        else
            fillOnly(cr, petal);
    }
    // The middle comes last to cover the inner parts of the petals, which overlap there.
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * kPi);
    if (lw > 0)
        fillInk(cr, middle, lw);
    else
        fillOnly(cr, middle);
}

// This and the five wrappers after it stand outside the unnamed namespace, so other source files
// can link to them. A caller passing CanvasMap::full() gets the design at its place on a whole
// canvas, drawn by the same code as the single item.
void wallDesign(cairo_t* cr, const CanvasMap& m, int design) {
    wallDesignImpl(cr, m, design);
}
void floorDesign(cairo_t* cr, const CanvasMap& m, int design) {
    floorDesignImpl(cr, m, design);
}
void carpetDesign(cairo_t* cr, const CanvasMap& m, int design) {
    carpetDesignImpl(cr, m, design);
}
void sofaDesign(cairo_t* cr, const CanvasMap& m, int design) {
    sofaDesignImpl(cr, m, design);
}
void curtainDesign(cairo_t* cr, const CanvasMap& m, int design) {
    curtainDesignImpl(cr, m, design);
}
void frameDesign(cairo_t* cr, const CanvasMap& m, int design) {
    frameDesignImpl(cr, m, design);
}

// Ties each look name to its drawing function. designItem serves all six categories under one
// name, so a new category needs no line here.
void addDecorLooks(Looks& looks) {
    looks.add("room_design", designItem);
    looks.add("category_button", categoryButton);
    looks.add("free_badge", freeBadge);
    looks.add("video_panel", videoPanel);
}

}  // namespace img
