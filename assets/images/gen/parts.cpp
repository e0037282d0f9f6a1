// Drawings used by more than one screen group.
#include "parts.h"

#include <algorithm>
#include <cmath>

namespace img {

namespace {
// Draws the shared icons, buttons, pointer, spray bottle, bubble and girl onto a cairo context
// supplied by the caller. Shapes are painted back to front, so a later part hides the joins of
// earlier ones, and sizes are mostly fractions of the arguments or units of a fixed frame that is
// scaled to fit. Both buttons call iconShape for their symbol. Nothing is kept between calls, and
// functions that change the transform or the clip restore it before returning.
constexpr double kPi = 3.14159265358979323846;
}

// Draws the icon around (cx, cy) with every offset a fraction of s, so it scales as a whole,
// outline included: s = 100 gives an ink line of 9. The shapes stay within about half of s from
// the centre before outlines are added.
void iconShape(cairo_t* cr, Icon icon, double cx, double cy, double s, Color fill) {
    double lw = s * 0.09;
    switch (icon) {
        case Icon::None:
            return;
        case Icon::Play:
            cairo_move_to(cr, cx - s * 0.3, cy - s * 0.42);
            cairo_line_to(cr, cx + s * 0.45, cy);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.42);
            cairo_close_path(cr);
            fillInk(cr, fill, lw);
            return;
        case Icon::House:
            cairo_move_to(cr, cx, cy - s * 0.48);
            cairo_line_to(cr, cx + s * 0.5, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.34, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.34, cy + s * 0.42);
            cairo_line_to(cr, cx - s * 0.34, cy + s * 0.42);
            cairo_line_to(cr, cx - s * 0.34, cy - s * 0.02);
            cairo_line_to(cr, cx - s * 0.5, cy - s * 0.02);
            cairo_close_path(cr);
            fillInk(cr, fill, lw);
            roundRect(cr, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, s * 0.05);
            fillInk(cr, Color{0.95, 0.55, 0.3, 1}, lw * 0.6);
            return;
        case Icon::Arrow:
            // The shift puts the arrow's start at the local origin, 0.42 s left of the centre.
            // Cairo's path is not part of the saved state, so the shape survives the restore and
            // can be filled after it.
            cairo_save(cr);
            cairo_translate(cr, cx - s * 0.42, cy);
            arrowShape(cr, s * 0.86, s * 0.3, s * 0.7, s * 0.42);
            cairo_restore(cr);
            fillInk(cr, fill, lw);
            return;
        case Icon::Grid: {
            const Color tiles[4] = {pal::sun, pal::pink, pal::grass, pal::sky};
            for (int k = 0; k < 4; ++k) {
                // k % 2 picks the column and k / 2 the row. With s = 100 the tiles start at -42
                // and +6 and are 36 wide, which leaves a gap of 12 and spans -42 to +42. This icon
                // uses its own four colours and ignores fill.
                double x = cx + ((k % 2) ? 0.06 : -0.42) * s, y = cy + ((k / 2) ? 0.06 : -0.42) * s;
                roundRect(cr, x, y, s * 0.36, s * 0.36, s * 0.1);
                fillInk(cr, tiles[k], lw * 0.7);
            }
            return;
        }
        case Icon::Check:
            cairo_move_to(cr, cx - s * 0.38, cy);
            cairo_line_to(cr, cx - s * 0.1, cy + s * 0.3);
            cairo_line_to(cr, cx + s * 0.4, cy - s * 0.32);
            // The tick is an open line, so its outline comes from two strokes of the same path:
            // ink at 0.3 s, then fill at 0.16 s on top, leaving a rim of 0.07 s on each side.
            strokeOnly(cr, kInk, s * 0.3);
            cairo_move_to(cr, cx - s * 0.38, cy);
            cairo_line_to(cr, cx - s * 0.1, cy + s * 0.3);
            cairo_line_to(cr, cx + s * 0.4, cy - s * 0.32);
            strokeOnly(cr, fill, s * 0.16);
            return;
        case Icon::Cross:
            // Both bars go into one path per pass. Finishing one bar before the other would lay
            // the second bar's ink across the first bar's colour.
            for (int pass = 0; pass < 2; ++pass) {
                cairo_move_to(cr, cx - s * 0.32, cy - s * 0.32);
                cairo_line_to(cr, cx + s * 0.32, cy + s * 0.32);
                cairo_move_to(cr, cx + s * 0.32, cy - s * 0.32);
                cairo_line_to(cr, cx - s * 0.32, cy + s * 0.32);
                strokeOnly(cr, pass ? fill : kInk, pass ? s * 0.16 : s * 0.3);
            }
            return;
    }
}

// Fits the button and its outline inside radius r around (cx, cy). Icon::None gives a plain
// button, since iconShape then draws nothing.
void roundButton(cairo_t* cr, double cx, double cy, double r, Color base, Icon icon) {
    double lw = std::max(2.5, r * 0.07);
    // Half the outline lies outside the path, so the radius shrinks by that half: r = 100 gives lw
    // = 7 and a path radius of 96.5, whose outer edge is back at 100.
    r -= lw / 2;
    // Shadow ring, body, darker lower half, white rim, gloss.
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.98, 0, 2 * kPi);
    fillOnly(cr, darker(base, 0.35));
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillRadial(cr, cx, cy - r * 0.3, r * 1.3, lighter(base, 0.25), darker(base, 0.15), lw);
    cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * kPi);
    strokeOnly(cr, Color{1, 1, 1, 0.75}, r * 0.06);
    cairo_save(cr);
    ellipse(cr, cx - r * 0.15, cy - r * 0.5, r * 0.5, r * 0.22);
    fillOnly(cr, Color{1, 1, 1, 0.45});
    cairo_restore(cr);
    iconShape(cr, icon, cx, cy + r * 0.02, r * 0.95, kWhite);
}

// Fills the box at (x, y) of size w by h with a shadow, a body, an optional icon on the left and
// the word, which shrinks when it is too long.
void pillButton(cairo_t* cr, double x, double y, double w, double h, Color base, const std::string& word,
                Icon icon) {
    double lw = std::max(3.0, h * 0.06);
    // The shadow sits lower than the body and shows as a lip beneath it. With y = 0 and h = 100,
    // lw is 6: the shadow runs from 9 to 97 and the body path from 3 to 89, so the body's middle
    // is at 46, which is why icon and word are placed at 0.46 h.
    roundRect(cr, x + lw / 2, y + lw / 2 + h * 0.06, w - lw, h - lw - h * 0.06, h / 2);
    fillOnly(cr, darker(base, 0.35));
    roundRect(cr, x + lw / 2, y + lw / 2, w - lw, h - lw - h * 0.08, h / 2);
    fillVertical(cr, y, lighter(base, 0.3), y + h, darker(base, 0.1), lw);
    shine(cr, x + h * 0.35, y + h * 0.14, w - h * 0.7, h * 0.16, 0.5);
    double tx = x + w / 2, room = w - h * 0.5;
    if (icon != Icon::None) {
        iconShape(cr, icon, x + h * 0.5, y + h * 0.46, h * 0.44, kWhite);
        // The icon takes 0.9 h on the left and 0.25 h stays free on the right. For w = 300 and h =
        // 100 the word gets 185 and is centred at 182.5 from x; without an icon it gets 250,
        // centred at 150. With an icon, w must exceed 1.15 h for any room to remain.
        room = w - h * 0.9 - h * 0.25;
        tx = x + h * 0.9 + room / 2;
    }
    double size = h * 0.42;
    double tw = labelWidth(cr, word, size);
    // Shrinks in proportion to the overflow: a measured width of 370 in a room of 185 halves the
    // size. A shorter word keeps 0.42 h and is not enlarged.
    if (tw > room) size *= room / tw;
    label(cr, word, tx, y + h * 0.46, size, kWhite, kInk, size * 0.16);
}

void handPointer(cairo_t* cr, double len, double thick) {
    // The hand is designed in a 110 by 84 frame anchored at the top left. The smaller ratio keeps
    // its proportions: len = 220 with thick = 84 gives k = 1, and the spare length stays empty on
    // the right.
    double k = std::min(len / 110.0, thick / 84.0);
    cairo_save(cr);
    cairo_scale(cr, k, k);
    double lw = 3.5;
    const Color glove{1, 1, 1, 1}, cuff{1.0, 0.72, 0.2, 1};
    // Index finger, reaching the right edge at 40 % of the height.
    roundRect(cr, 44, 24, 64, 20, 10);
    fillInk(cr, glove, lw);
    // Fist with the curled fingers.
    roundRect(cr, 16, 20, 50, 52, 18);
    fillInk(cr, glove, lw);
    // Each finger is 12 high but only 10 below the last, so neighbours overlap by 2 and no gap
    // opens between them.
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, 44, 44 + i * 10, 24, 12, 6);
        fillInk(cr, glove, lw * 0.8);
    }
    // Thumb over the fist.
    cairo_move_to(cr, 24, 30);
    cairo_curve_to(cr, 30, 14, 50, 12, 56, 26);
    cairo_curve_to(cr, 50, 30, 40, 34, 32, 36);
    cairo_close_path(cr);
    fillInk(cr, glove, lw * 0.8);
    // Glove seams and the cuff.
    cairo_move_to(cr, 72, 34);
    cairo_line_to(cr, 84, 34);
    strokeOnly(cr, Color{0.75, 0.75, 0.85, 1}, 2);
    // Painted after the fist, whose left edge at 16 disappears under the cuff, which reaches to
    // 21.
    roundRect(cr, 3, 16, 18, 60, 7);
    fillInk(cr, cuff, lw);
    cairo_move_to(cr, 12, 22);
    cairo_line_to(cr, 12, 70);
    strokeOnly(cr, darker(cuff, 0.2), 2.5);
    cairo_restore(cr);
}

// (tx, ty) is the nozzle tip, and the head's height is set around ty. The body hangs from the head
// but ends near h whatever ty is, so a lower nozzle shortens the bottle. Pictures with equal sizes
// and tip differ only in trigger and mist when squeezed changes.
void sprayBottle(cairo_t* cr, double w, double h, double tx, double ty, Color liquid, Color head,
                 bool squeezed) {
    double lw = std::max(2.5, w * 0.03);
    double hh = h * 0.16;   // head height
    double hx1 = w * 0.82;  // head's right end
    // Heights chain downwards from ty: with h = 200 and ty = 40, hh is 32, the head runs from 25.6
    // to 57.6 and the neck ends at 71.6, where the body starts.
    double top = ty - hh * 0.45, bot = ty + hh * 0.55;
    double neckX0 = w * 0.46, neckX1 = w * 0.76, neckY1 = bot + h * 0.07;
    double bodyX0 = std::max(w * 0.2, lw), bodyX1 = w - lw, bodyY0 = neckY1, bodyY1 = h - lw;
    // Body: a rounded bottle with a waist and see-through liquid.
    cairo_move_to(cr, neckX0 - w * 0.02, bodyY0);
    cairo_curve_to(cr, bodyX0 - w * 0.02, bodyY0 + h * 0.06, bodyX0 + w * 0.04, bodyY0 + h * 0.16, bodyX0,
                   bodyY0 + h * 0.26);
    cairo_line_to(cr, bodyX0, bodyY1 - h * 0.06);
    cairo_curve_to(cr, bodyX0, bodyY1, bodyX0 + w * 0.04, bodyY1, bodyX0 + w * 0.1, bodyY1);
    cairo_line_to(cr, bodyX1 - w * 0.1, bodyY1);
    cairo_curve_to(cr, bodyX1 - w * 0.04, bodyY1, bodyX1, bodyY1, bodyX1, bodyY1 - h * 0.06);
    cairo_line_to(cr, bodyX1, bodyY0 + h * 0.26);
    cairo_curve_to(cr, bodyX1 - w * 0.04, bodyY0 + h * 0.16, bodyX1 - w * 0.02, bodyY0 + h * 0.06,
                   neckX1 + w * 0.02, bodyY0);
    cairo_close_path(cr);
    // One copy of the outline serves the glass fill, the clip and the final ink line. Cairo
    // allocates it, so it has to be released with cairo_path_destroy after the last use.
    cairo_path_t* body = cairo_copy_path(cr);
    fillInk(cr, Color{0.92, 0.97, 1, 0.95}, lw);
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    // The surface lies 30 % down the body, so a body from 72 to 192 is filled from 108. The
    // rectangle below is larger than the bottle and relies on the clip for its shape.
    double level = bodyY0 + (bodyY1 - bodyY0) * 0.3;
    cairo_rectangle(cr, 0, level, w, h);
    fillVertical(cr, level, lighter(liquid, 0.2), h, liquid, 0);
    cairo_move_to(cr, 0, level);
    cairo_line_to(cr, w, level);
    strokeOnly(cr, lighter(liquid, 0.5), lw);
    // Label with a sparkle.
    double ly = bodyY0 + (bodyY1 - bodyY0) * 0.45, lh = (bodyY1 - bodyY0) * 0.32;
    roundRect(cr, bodyX0 + w * 0.08, ly, bodyX1 - bodyX0 - w * 0.16, lh, lh * 0.25);
    fillInk(cr, kWhite, lw * 0.7);
    star(cr, (bodyX0 + bodyX1) / 2, ly + lh / 2, lh * 0.36, lh * 0.15);
    fillInk(cr, pal::sun, lw * 0.6);
    cairo_restore(cr);
    // The liquid painted over the inner half of the first ink line, so the outline is stroked
    // again once the clip is lifted.
    cairo_append_path(cr, body);
    strokeOnly(cr, kInk, lw);
    cairo_path_destroy(body);
    shine(cr, bodyX0 + w * 0.05, bodyY0 + h * 0.2, w * 0.06, (bodyY1 - bodyY0) * 0.45, 0.6);
    // Neck ring.
    roundRect(cr, neckX0, bot - lw, neckX1 - neckX0, neckY1 - bot + lw, lw * 1.5);
    fillInk(cr, darker(head, 0.15), lw);
    // Trigger.
    double trig = squeezed ? w * 0.05 : 0;
    cairo_move_to(cr, tx + w * 0.16 + trig, bot - lw);
    cairo_curve_to(cr, tx + w * 0.06 + trig, bot + h * 0.06, tx + w * 0.1 + trig, bot + h * 0.16,
                   tx + w * 0.16 + trig, bot + h * 0.18);
    cairo_curve_to(cr, tx + w * 0.22 + trig, bot + h * 0.14, tx + w * 0.26, bot + h * 0.06, tx + w * 0.28,
                   bot - lw);
    cairo_close_path(cr);
    fillInk(cr, head, lw);
    // Head with the nozzle at its left end.
    cairo_move_to(cr, tx + w * 0.06, top + hh * 0.15);
    cairo_line_to(cr, hx1 - hh * 0.3, top);
    cairo_curve_to(cr, hx1, top, hx1 + w * 0.02, bot, hx1 - hh * 0.2, bot);
    cairo_line_to(cr, tx + w * 0.06, bot - hh * 0.1);
    cairo_close_path(cr);
    fillInk(cr, head, lw);
    shine(cr, tx + w * 0.14, top + hh * 0.18, (hx1 - tx) * 0.5, hh * 0.2, 0.5);
    roundRect(cr, tx + lw / 2, ty - hh * 0.22, w * 0.08, hh * 0.44, hh * 0.1);
    fillInk(cr, darker(head, 0.3), lw * 0.8);
    if (squeezed) {
        // A puff of mist in front of the nozzle.
        Rng rng(77);
        for (int i = 0; i < 12; ++i) {
            // Distances scale with tx, the space left of the nozzle: tx = 40 puts puffs 10 to 34
            // from the tip with radii of 4 to 8. The floor of 10 keeps the radius at 1 or more
            // when the nozzle is close to the edge.
            double d = rng.range(0.25, 0.85) * tx, a = rng.range(-0.45, 0.45);
            double px = tx - d * std::cos(a), py = ty + d * std::sin(a);
            double pr = rng.range(0.1, 0.2) * std::max(tx, 10.0);
            cairo_arc(cr, px, py, pr, 0, 2 * kPi);
            fillInk(cr, Color{0.8, 0.93, 1, 0.9}, 1.5, Color{0.35, 0.6, 0.9, 0.9});
        }
    }
}

// a scales the opacity of every layer, so a = 0.5 gives a rim of 0.35 and a highlight of 0.45. The
// rim is centred on r and reaches beyond it: r = 50 has a rim 4 wide and ends at 52.
void bubble(cairo_t* cr, double cx, double cy, double r, double a) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillRadial(cr, cx, cy, r, Color{1, 1, 1, 0.05 * a}, Color{0.8, 0.9, 1, 0.45 * a}, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    strokeOnly(cr, Color{0.45, 0.6, 0.9, 0.7 * a}, std::max(1.0, r * 0.08));
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.22, 0, 2 * kPi);
    fillOnly(cr, Color{1, 1, 1, 0.9 * a});
}

// All parts use the same frame and the same head and eye positions, so pictures of different parts
// made at one size line up when stacked.
void girl(cairo_t* cr, double w, double h, GirlPart part, Color dress) {
    // Drawn in a 250 x 420 frame, scaled to fit and standing on the bottom edge.
    double k = std::min(w / 250.0, h / 420.0);
    cairo_save(cr);
    cairo_translate(cr, (w - 250 * k) / 2, h - 420 * k);
    cairo_scale(cr, k, k);
    const double lw = 4;
    const Color hair{0.48, 0.28, 0.16, 1}, bow = pal::pink;
    const double hx = 125, hy = 100, hr = 62;
    const double eyeY = 112, span = 44;
    bool body = part == GirlPart::Whole || part == GirlPart::BodyNoHair;
    bool hairOn = part == GirlPart::Whole || part == GirlPart::Hair;
    if (hairOn) {
        // Pigtails behind the head with their bows.
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, hx + s * 80, hy + 20, 26, 34);
            fillInk(cr, hair, lw);
            cairo_save(cr);
            cairo_translate(cr, hx + s * 68, hy - 14);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -18, -12);
            cairo_line_to(cr, -18, 12);
            cairo_close_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 18, -12);
            cairo_line_to(cr, 18, 12);
            cairo_close_path(cr);
            fillInk(cr, bow, lw * 0.8);
            cairo_arc(cr, 0, 0, 6, 0, 2 * kPi);
            fillInk(cr, darker(bow, 0.2), lw * 0.7);
            cairo_restore(cr);
        }
    }
    if (body) {
        // Legs and shoes.
        for (int s = -1; s <= 1; s += 2) {
            // s mirrors the leg's centre, while the 9 is half its width and is not mirrored
            // because roundRect takes a left edge: the legs span 96 to 114 and 136 to 154.
            roundRect(cr, hx + s * 20 - 9, 320, 18, 76, 8);
            fillInk(cr, pal::skin, lw);
            ellipse(cr, hx + s * 24, 402, 24, 13);
            fillInk(cr, pal::red, lw);
            shine(cr, hx + s * 24 - 12, 394, 14, 4, 0.6);
        }
        // Arms.
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, hx + s * 38, 182);
            cairo_curve_to(cr, hx + s * 60, 210, hx + s * 66, 240, hx + s * 68, 268);
            cairo_set_line_width(cr, 26);
            cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
            // The path must be kept for the second stroke. Ink 26 wide under skin 18 wide leaves a
            // rim of 4 on each side, equal to lw.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 18);
            cairo_set_source_rgba(cr, pal::skin.r, pal::skin.g, pal::skin.b, 1);
            cairo_stroke(cr);
            cairo_arc(cr, hx + s * 68, 272, 13, 0, 2 * kPi);
            fillInk(cr, pal::skin, lw);
        }
        // Dress with short puffed sleeves and an apron.
        cairo_move_to(cr, hx - 36, 168);
        cairo_line_to(cr, hx + 36, 168);
        cairo_curve_to(cr, hx + 50, 220, hx + 64, 290, hx + 70, 332);
        cairo_curve_to(cr, hx + 30, 342, hx - 30, 342, hx - 70, 332);
        cairo_curve_to(cr, hx - 64, 290, hx - 50, 220, hx - 36, 168);
        cairo_close_path(cr);
        fillVertical(cr, 168, lighter(dress, 0.15), 340, darker(dress, 0.1), lw);
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, hx + s * 42, 186, 20, 16);
            fillInk(cr, lighter(dress, 0.1), lw);
        }
        cairo_move_to(cr, hx - 30, 214);
        cairo_line_to(cr, hx + 30, 214);
        cairo_line_to(cr, hx + 40, 310);
        cairo_curve_to(cr, hx + 14, 318, hx - 14, 318, hx - 40, 310);
        cairo_close_path(cr);
        fillInk(cr, kWhite, lw * 0.8);
        roundRect(cr, hx - 16, 254, 32, 24, 6);
        fillInk(cr, lighter(dress, 0.45), lw * 0.6);
        // Polka dots on the skirt.
        for (int i = 0; i < 6; ++i) {
            // i % 2 picks the side and i / 2 the row, with each row 6 further right: i = 3 is the
            // right dot of the middle row, at (173, 278).
            double px = hx + (i % 2 ? 48 : -48) + (i / 2 - 1) * 6, py = 250 + (i / 2) * 28;
            cairo_arc(cr, px, py, 4, 0, 2 * kPi);
            fillOnly(cr, Color{1, 1, 1, 0.8});
        }
        // Neck, head, face.
        roundRect(cr, hx - 10, 150, 20, 24, 6);
        fillInk(cr, pal::skin, lw);
        cairo_arc(cr, hx, hy, hr, 0, 2 * kPi);
        fillInk(cr, pal::skin, lw);
        face(cr, hx, eyeY, span, 0);
    }
    if (hairOn) {
        // Hair cap with a fringe that stops above the eyes.
        cairo_new_sub_path(cr);
        cairo_arc(cr, hx, hy, hr + 5, kPi - 0.22, 2 * kPi + 0.22);
        cairo_curve_to(cr, hx + hr - 6, hy - 4, hx + 40, hy - 14, hx + 28, hy - 10);
        cairo_curve_to(cr, hx + 18, hy - 20, hx + 6, hy - 14, hx, hy - 8);
        cairo_curve_to(cr, hx - 14, hy - 22, hx - 30, hy - 14, hx - 36, hy - 6);
        cairo_curve_to(cr, hx - 48, hy - 10, hx - hr + 4, hy - 2, hx - hr - 4, hy + 14);
        cairo_close_path(cr);
        fillInk(cr, hair, lw);
        shine(cr, hx - 30, hy - 48, 40, 8, 0.35);
    }
    if (part == GirlPart::ClosedEyes) {
        for (int s = -1; s <= 1; s += 2) {
            double ex = hx + s * span / 2, er = span * 0.32;
            // A skin patch without outline hides the open eye beneath. eyeY and span are the
            // values passed to face, so moving the eyes there moves the lids too; er is 44 * 0.32
            // = 14.08.
            ellipse(cr, ex, eyeY, er * 1.35, er * 1.55);
            fillOnly(cr, pal::skin);
            // With y pointing down, these angles trace the lower part of the circle, so the closed
            // lid curves downwards.
            cairo_arc(cr, ex, eyeY - er * 0.1, er * 0.95, 0.15 * kPi, 0.85 * kPi);
            strokeOnly(cr, kInk, 4);
            for (int l = -1; l <= 1; ++l) {
                double a = 0.5 * kPi + l * 0.35;
                // Lashes start on the lid's own arc, with the same centre and radius, and point 6
                // units outwards. The middle one runs from about y = 124 to 130.
                double x0 = ex + std::cos(a) * er * 0.95, y0 = eyeY - er * 0.1 + std::sin(a) * er * 0.95;
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x0 + std::cos(a) * 6, y0 + std::sin(a) * 6);
                strokeOnly(cr, kInk, 2.5);
            }
        }
    }
    cairo_restore(cr);
}

}  // namespace img
