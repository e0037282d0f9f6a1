// Drawings of the front screens (studio loading, home, level select, between levels) and the popup.
#include <cmath>

#include "looks.h"
#include "parts.h"

namespace img {

namespace {

constexpr double kPi = 3.14159265358979323846;

Color colorParam(const Entry& e, const std::string& key, Color fallback) {
    return e.params.has(key) ? hex(e.params.text(key)) : fallback;
}

Icon iconParam(const Entry& e) {
    std::string s = e.params.text("icon", "none");
    if (s == "play") return Icon::Play;
    if (s == "house") return Icon::House;
    if (s == "arrow") return Icon::Arrow;
    if (s == "grid") return Icon::Grid;
    if (s == "check") return Icon::Check;
    if (s == "cross") return Icon::Cross;
    if (s == "none") return Icon::None;
    throw std::invalid_argument("unknown icon '" + s + "'");
}

void rays(cairo_t* cr, double cx, double cy, double r, int n, Color c) {
    for (int i = 0; i < n; ++i) {
        double a0 = 2 * kPi * i / n, a1 = a0 + kPi / n;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(cr);
    }
    fillOnly(cr, c);
}

void cloud(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - s * 0.5, cy, s * 0.35, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.2, s * 0.45, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.5, cy, s * 0.33, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    roundRect(cr, cx - s * 0.8, cy - s * 0.05, s * 1.6, s * 0.38, s * 0.19);
    fillOnly(cr, c);
}

// demobg: sunny rays, clouds and bubbles around an empty middle for the logo and the bar.
void loadingBg(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    cairo_rectangle(cr, 0, 0, e.w, e.h);
    fillVertical(cr, 0, Color{0.3, 0.64, 0.96, 1}, e.h, Color{0.5, 0.78, 1, 1}, 0);
    rays(cr, e.w / 2.0, e.h * 0.38, 900, 24, Color{1, 1, 1, 0.16});
    cloud(cr, 150, 130, 120, Color{1, 1, 1, 0.9});
    cloud(cr, 880, 90, 100, Color{1, 1, 1, 0.85});
    cloud(cr, 900, 330, 70, Color{1, 1, 1, 0.6});
    cloud(cr, 110, 420, 60, Color{1, 1, 1, 0.6});
    // Grassy hills at the bottom.
    cairo_move_to(cr, 0, e.h);
    cairo_line_to(cr, 0, e.h - 110);
    cairo_curve_to(cr, 200, e.h - 190, 380, e.h - 80, 560, e.h - 120);
    cairo_curve_to(cr, 740, e.h - 160, 880, e.h - 190, e.w, e.h - 120);
    cairo_line_to(cr, e.w, e.h);
    cairo_close_path(cr);
    fillVertical(cr, e.h - 190, lighter(pal::grass, 0.2), e.h, darker(pal::grass, 0.15), 5);
    // Nothing behind the loading screen's percentage label: the between-levels screen has none, and
    // the white text reads on the sky as it is.
    Rng rng = Rng::forName(e.name);
    for (int i = 0; i < 22; ++i) {
        double x = rng.range(20, e.w - 20), y = rng.range(20, e.h - 150);
        if (std::abs(x - e.w / 2.0) < 330 && y > 120 && y < 640) continue;
        bubble(cr, x, y, rng.range(10, 30));
    }
    for (int i = 0; i < 10; ++i) {
        double x = rng.range(40, e.w - 40), y = rng.range(e.h - 90, e.h - 30);
        cairo_arc(cr, x, y, 7, 0, 2 * kPi);
        fillInk(cr, i % 2 ? pal::sun : pal::pink, 2.5);
        cairo_arc(cr, x, y, 2.5, 0, 2 * kPi);
        fillOnly(cr, pal::orange);
    }
}

// The studio logo: a round badge with a quill feather and the studio's name on a ribbon.
void logo(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double cx = e.w / 2.0, cy = e.h * 0.42, r = e.h * 0.38;
    rays(cr, cx, cy, r * 1.35, 16, Color{1, 0.86, 0.32, 0.9});
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    fillRadial(cr, cx, cy - r * 0.3, r * 1.2, Color{0.75, 0.62, 1, 1}, Color{0.45, 0.33, 0.85, 1}, 6);
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * kPi);
    strokeOnly(cr, Color{1, 1, 1, 0.7}, 4);
    // The quill: a long feather, its vane curling at the tip, on a bare shaft that ends in a dark nib.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.05);
    cairo_rotate(cr, 0.6);
    cairo_move_to(cr, r * 0.08, -r * 0.78);
    cairo_curve_to(cr, r * 0.34, -r * 0.5, r * 0.3, -r * 0.05, r * 0.02, r * 0.3);
    cairo_curve_to(cr, -r * 0.2, r * 0.05, -r * 0.26, -r * 0.45, r * 0.08, -r * 0.78);
    cairo_close_path(cr);
    cairo_path_t* vane = cairo_copy_path(cr);
    fillVertical(cr, -r * 0.78, kWhite, r * 0.3, Color{0.82, 0.9, 1, 1}, 0);
    cairo_save(cr);
    cairo_append_path(cr, vane);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        double y = -r * 0.6 + i * r * 0.13;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, r * 0.4, y - r * 0.2);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, -r * 0.4, y - r * 0.2);
    }
    strokeOnly(cr, Color{0.62, 0.72, 0.95, 1}, 2.5);
    cairo_restore(cr);
    cairo_append_path(cr, vane);
    strokeOnly(cr, kInk, 4);
    cairo_path_destroy(vane);
    cairo_move_to(cr, r * 0.06, -r * 0.66);
    cairo_curve_to(cr, r * 0.06, -r * 0.2, 0, r * 0.2, 0, r * 0.5);
    strokeOnly(cr, kInk, 4);
    cairo_move_to(cr, -r * 0.06, r * 0.46);
    cairo_line_to(cr, 0, r * 0.66);
    cairo_line_to(cr, r * 0.06, r * 0.46);
    cairo_close_path(cr);
    fillInk(cr, Color{0.3, 0.3, 0.4, 1}, 3);
    cairo_restore(cr);
    sparkle(cr, cx - r * 0.55, cy - r * 0.45, r * 0.16, kWhite);
    sparkle(cr, cx + r * 0.6, cy + r * 0.1, r * 0.1, kWhite);
    // Ribbon with the name.
    double ry = e.h * 0.78, rh = e.h * 0.2, rw = e.w * 0.86;
    for (int s = -1; s <= 1; s += 2) {
        double x = cx + s * rw / 2;
        cairo_move_to(cr, x, ry - rh * 0.3);
        cairo_line_to(cr, x + s * e.w * 0.06, ry - rh * 0.3);
        cairo_line_to(cr, x + s * e.w * 0.03, ry + rh * 0.2);
        cairo_line_to(cr, x + s * e.w * 0.06, ry + rh * 0.7);
        cairo_line_to(cr, x, ry + rh * 0.7);
        cairo_close_path(cr);
        fillInk(cr, darker(pal::pink, 0.2), 4);
    }
    cairo_move_to(cr, cx - rw / 2, ry - rh / 2);
    cairo_curve_to(cr, cx - rw / 4, ry - rh * 0.8, cx + rw / 4, ry - rh * 0.8, cx + rw / 2, ry - rh / 2);
    cairo_line_to(cr, cx + rw / 2, ry + rh / 2);
    cairo_curve_to(cr, cx + rw / 4, ry + rh * 0.2, cx - rw / 4, ry + rh * 0.2, cx - rw / 2, ry + rh / 2);
    cairo_close_path(cr);
    fillInk(cr, pal::pink, 5);
    label(cr, e.params.text("word", "Quillby"), cx, ry - rh * 0.12, rh * 0.68, kWhite, kInk, 6);
}

// Progress_Bar_01: the frame, a white capsule with a dark trough for the fill.
void barFrame(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    roundRect(cr, 3, 3, e.w - 6, e.h - 6, (e.h - 6) / 2.0);
    fillVertical(cr, 0, kWhite, e.h, Color{0.85, 0.88, 1, 1}, 5);
    roundRect(cr, 12, 10, e.w - 24, e.h - 20, (e.h - 20) / 2.0);
    fillOnly(cr, Color{0.32, 0.24, 0.45, 1});
    shine(cr, 30, 12, e.w - 60, 6, 0.25);
}

// Progress_Bar_02: the fill, a striped candy bar.
void barFill(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Color base = colorParam(e, "color", pal::grass);
    roundRect(cr, 2, 2, e.w - 4, e.h - 4, (e.h - 4) / 2.0);
    cairo_path_t* path = cairo_copy_path(cr);
    fillVertical(cr, 0, lighter(base, 0.3), e.h, darker(base, 0.1), 0);
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    bool vertical = e.h > e.w;
    double step = (vertical ? e.w : e.h) * 0.9;
    for (double s = -e.h - e.w; s < e.w + e.h; s += step * 2) {
        cairo_move_to(cr, s, 0);
        cairo_line_to(cr, s + step, 0);
        cairo_line_to(cr, s + step + e.h, e.h);
        cairo_line_to(cr, s + e.h, e.h);
        cairo_close_path(cr);
    }
    fillOnly(cr, Color{1, 1, 1, 0.25});
    if (vertical)
        shine(cr, e.w * 0.2, 6, e.w * 0.2, e.h - 12, 0.45);
    else
        shine(cr, 10, e.h * 0.16, e.w - 20, e.h * 0.18, 0.5);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    strokeOnly(cr, darker(base, 0.35), 3);
    cairo_path_destroy(path);
}

// Main_screen_bg: a sunny room with a window, wallpaper and a wooden floor; the middle stays calm for the
// title, the right side for the girl.
void homeBg(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    const double floorY = 600;
    cairo_rectangle(cr, 0, 0, e.w, floorY);
    fillVertical(cr, 0, Color{0.68, 0.9, 1, 1}, floorY, Color{0.86, 0.96, 1, 1}, 0);
    for (int x = 0; x < e.w; x += 64) {
        cairo_rectangle(cr, x, 0, 26, floorY);
        fillOnly(cr, Color{1, 1, 1, 0.25});
    }
    // Window on the left with the sun.
    roundRect(cr, 40, 180, 170, 230, 20);
    fillInk(cr, pal::wood, 6);
    roundRect(cr, 58, 198, 134, 194, 10);
    fillVertical(cr, 198, Color{0.4, 0.75, 1, 1}, 392, Color{0.75, 0.92, 1, 1}, 4);
    cairo_arc(cr, 150, 250, 28, 0, 2 * kPi);
    fillInk(cr, pal::sun, 3);
    cloud(cr, 95, 330, 40, kWhite);
    cairo_move_to(cr, 125, 198);
    cairo_line_to(cr, 125, 392);
    cairo_move_to(cr, 58, 295);
    cairo_line_to(cr, 192, 295);
    strokeOnly(cr, pal::wood, 8);
    // A plant in a pot at the left, a lamp shelf on the right wall.
    roundRect(cr, 60, 520, 90, 80, 14);
    fillInk(cr, pal::orange, 5);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 105, 520);
        cairo_rotate(cr, -0.9 + i * 0.45);
        ellipse(cr, 0, -55, 20, 50);
        cairo_restore(cr);
        fillInk(cr, i % 2 ? pal::grass : darker(pal::grass, 0.15), 4);
    }
    // Skirting board and floorboards.
    cairo_rectangle(cr, 0, floorY - 16, e.w, 20);
    fillInk(cr, kWhite, 4);
    cairo_rectangle(cr, 0, floorY + 2, e.w, e.h - floorY);
    fillVertical(cr, floorY, lighter(pal::wood, 0.2), e.h, pal::wood, 0);
    for (int i = 0; i < 5; ++i) {
        double y = floorY + 20 + i * 34;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, e.w, y);
        strokeOnly(cr, darker(pal::wood, 0.2), 3);
        for (int x = (i % 2) * 90; x < e.w; x += 180) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 34);
            strokeOnly(cr, darker(pal::wood, 0.2), 3);
        }
    }
    // A round rug under the girl.
    ellipse(cr, 880, 670, 130, 34);
    fillInk(cr, pal::pink, 5);
    ellipse(cr, 880, 670, 96, 22);
    strokeOnly(cr, kWhite, 4);
    Rng rng = Rng::forName(e.name);
    for (int i = 0; i < 9; ++i) bubble(cr, rng.range(250, 760), rng.range(40, 170), rng.range(8, 20));
}

// Ad_Button_UI: a golden frame around the host's 100 x 100 icon, which sits 10 points above the middle.
void adFrame(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double cx = e.w / 2.0, cy = e.h / 2.0 - 10;
    roundRect(cr, 3, 3, e.w - 6, e.h - 6, 22);
    roundRect(cr, cx - 50, cy - 50, 100, 100, 14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVertical(cr, 0, pal::sun, e.h, pal::orange, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundRect(cr, cx - 50, cy - 50, 100, 100, 14);
    strokeOnly(cr, kInk, 3);
    star(cr, cx, e.h - 9, 9, 4);
    fillInk(cr, kWhite, 2);
}

void roundButtonLook(Pic& pic, const Entry& e) {
    double r = std::min(e.w, e.h) / 2.0;
    roundButton(pic.cr(), e.w / 2.0, e.h / 2.0, r, colorParam(e, "color", pal::green), iconParam(e));
}

void pillButtonLook(Pic& pic, const Entry& e) {
    pillButton(pic.cr(), 0, 0, e.w, e.h, colorParam(e, "color", pal::green), e.params.text("word"),
               iconParam(e));
}

void girlLook(Pic& pic, const Entry& e) {
    std::string p = e.params.text("part", "whole");
    GirlPart part = p == "whole"  ? GirlPart::Whole
                    : p == "body" ? GirlPart::BodyNoHair
                    : p == "hair" ? GirlPart::Hair
                    : p == "eyes" ? GirlPart::ClosedEyes
                                  : throw std::invalid_argument("unknown part '" + p + "'");
    cairo_t* cr = pic.cr();
    // shift: this part is placed that far right of the body, so it is drawn that far left.
    cairo_translate(cr, -e.params.number("shift", 0), 0);
    girl(cr, e.w, e.h, part, colorParam(e, "dress", pal::purple));
}

// Letters in alternating colours along a gentle arc, each widened by `wide`.
void bubbleWord(cairo_t* cr, const std::string& word, double cx, double cy, double size, const Color* colors,
                int ncolors, double arc, double wide) {
    double total = labelWidth(cr, word, size) * wide;
    double x = cx - total / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        std::string ch(1, word[i]);
        double cw = labelWidth(cr, ch, size) * wide;
        double t = (x + cw / 2 - cx) / (total / 2);
        double y = cy + arc * t * t;
        cairo_save(cr);
        cairo_translate(cr, x + cw / 2, y);
        cairo_rotate(cr, t * 0.12);
        cairo_scale(cr, wide, 1);
        label(cr, ch, 0, 0, size, colors[i % ncolors], kInk, size * 0.14);
        cairo_restore(cr);
        x += cw;
    }
}

// title.png: the game's name on a cloud-shaped sign. The two rows of letters fill the middle band only,
// where the dust lies and the demonstration's brush sweeps (the dust's middle is the sign's middle). The
// cloud rises high over the upper left and the middle, where the spray bottle and the brush are parked
// behind it, so neither peeks out.
void titleBoard(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    const double cx = 328.30, cy = e.h - 176.34;
    // Bumps around the body, in the picture's pixels (y down); the first three cover the parked bottle.
    struct Lobe {
        double x, y, r;
    };
    const Lobe lobes[] = {{120, 95, 82}, {75, 165, 62},  {225, 68, 58},  {330, 62, 54},
                          {440, 66, 56}, {540, 100, 58}, {585, 170, 58}, {548, 245, 58},
                          {440, 290, 54}, {320, 290, 52}, {205, 285, 54}, {110, 240, 58}};
    cairo_new_path(cr);
    ellipse(cr, cx, cy, 250, 118);
    ellipse(cr, cx, 110, 210, 90);
    for (const Lobe& l : lobes) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, l.x, l.y, l.r, 0, 2 * kPi);
    }
    // The outline of every part, then the white fill over the inner lines: only the outer edge stays inked.
    cairo_path_t* path = cairo_copy_path(cr);
    strokeOnly(cr, kInk, 12);
    cairo_append_path(cr, path);
    fillOnly(cr, kWhite);
    cairo_path_destroy(path);
    ellipse(cr, cx, cy + 4, 212, 78);
    fillOnly(cr, Color{0.93, 0.97, 1, 1});
    // A roof with a chimney over the words, so that the sign reads as a little house.
    const double eaves = cy - 72, peak = 34, half = 150;
    roundRect(cr, cx + 68, peak + 4, 30, 50, 5);
    fillInk(cr, darker(pal::red, 0.15), 5);
    cairo_move_to(cr, cx - half, eaves);
    cairo_line_to(cr, cx, peak);
    cairo_line_to(cr, cx + half, eaves);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillVertical(cr, peak, lighter(pal::red, 0.15), eaves, darker(pal::red, 0.1), 6);
    cairo_arc(cr, cx, eaves - 26, 13, 0, 2 * kPi);
    fillInk(cr, pal::sun, 4);
    const Color top[] = {pal::red, pal::orange, pal::sun, pal::grass};
    const Color bottom[] = {pal::blue, pal::purple, pal::pink, pal::teal};
    bubbleWord(cr, e.params.text("top", "TIDY"), cx, cy - 25, 56, top, 4, 4, 1.4);
    bubbleWord(cr, e.params.text("bottom", "HOME"), cx, cy + 26, 56, bottom, 4, -4, 1.4);
    sparkle(cr, 60, 70, 20, pal::sun);
    sparkle(cr, cx + 215, cy + 90, 16, pal::sun);
    sparkle(cr, cx + 195, 52, 12, pal::sun);
}

// _titlelettering: a fan of bright rays rising from behind the sign's upper right. The picture is
// narrow so that nothing of it lies over the girl, who stands under the title's layer.
void titleRays(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    // The fan's root, hidden behind the cloud.
    const double ox = e.w / 2.0, oy = e.h * 0.35, len = oy + 10;
    const double spread = std::atan2(e.w / 2.0 - 6, len) * 0.95;
    cairo_pattern_t* g = cairo_pattern_create_radial(ox, oy, 0, ox, oy, len);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.9, 0.4, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        double a = -spread + 2 * spread * (i + 0.5) / n, half = spread / n * 0.55;
        cairo_move_to(cr, ox, oy);
        cairo_line_to(cr, ox + len * std::sin(a - half), oy - len * std::cos(a - half));
        cairo_line_to(cr, ox + len * std::sin(a + half), oy - len * std::cos(a + half));
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rng rng = Rng::forName(e.name);
    for (int i = 0; i < 4; ++i)
        sparkle(cr, rng.range(20, e.w - 20), rng.range(14, oy * 0.45), rng.range(7, 12), kWhite);
}

// title_dust: a grey-brown dusty film over the lettering, thick enough to hide it, in the band the
// brush sweeps.
void titleDust(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    // A film thick right up to its thin soft rim (rounded layers inset step by step): the letters fill
    // nearly all of its height.
    const double r = e.h * 0.36;
    for (int i = 0; i < 4; ++i) {
        double in = i * 1.2;
        roundRect(cr, in, in, e.w - 2 * in, e.h - 2 * in, std::max(4.0, r - in));
        fillOnly(cr, alpha(pal::dust, i == 3 ? 0.8 : 0.12));
    }
    for (int i = 0; i < 5; ++i) {
        double fx = 0.18 + 0.16 * i;
        dirt(cr, e.w * fx, e.h * rng.range(0.45, 0.55), e.w * 0.17, e.h * 0.5, alpha(pal::dust, 0.8), rng, 1.0);
    }
    dirt(cr, e.w / 2.0, e.h / 2.0, e.w * 0.48, e.h * 0.46, alpha(pal::grime, 0.5), rng, 1.0);
    // The tilted brush reaches less high at the right end of its strokes: the film's upper right corner
    // fades out along its top edge there.
    const double x0 = e.w * 0.62, y1 = e.h * 0.38, len = std::hypot(e.w - x0, y1);
    const double nx = y1 / len, ny = -(e.w - x0) / len;
    cairo_pattern_t* cut = cairo_pattern_create_linear(x0 - nx * 26, -ny * 26, x0 + nx * 4, ny * 4);
    cairo_pattern_add_color_stop_rgba(cut, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(cut, 1, 0, 0, 0, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, cut);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(cut);
    // A few cobweb strands across the upper left.
    cairo_move_to(cr, e.w * 0.06, e.h * 0.2);
    cairo_curve_to(cr, e.w * 0.14, e.h * 0.32, e.w * 0.2, e.h * 0.26, e.w * 0.24, e.h * 0.14);
    cairo_move_to(cr, e.w * 0.08, e.h * 0.24);
    cairo_line_to(cr, e.w * 0.16, e.h * 0.6);
    strokeOnly(cr, Color{0.9, 0.9, 0.9, 0.6}, 2);
}

// water_title: the spray's wet sheen with drops, over the lettering where the spray lands.
void titleWater(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Rng rng = Rng::forName(e.name);
    for (int i = 0; i < 12; ++i) {
        double x = rng.range(0.15, 0.85) * e.w, y = rng.range(0.3, 0.7) * e.h;
        blob(cr, x, y, rng.range(0.08, 0.14) * e.w, rng.range(0.16, 0.26) * e.h, rng, 0.25);
        fillOnly(cr, Color{0.55, 0.82, 1, 0.28});
    }
    for (int i = 0; i < 30; ++i) {
        double x = rng.range(0.04, 0.96) * e.w, y = rng.range(0.14, 0.9) * e.h, r = rng.range(4, 9);
        cairo_move_to(cr, x, y - r * 1.8);
        cairo_curve_to(cr, x + r, y - r * 0.4, x + r, y + r, x, y + r);
        cairo_curve_to(cr, x - r, y + r, x - r, y - r * 0.4, x, y - r * 1.8);
        cairo_close_path(cr);
        fillInk(cr, Color{0.6, 0.86, 1, 0.85}, 1.5, Color{0.25, 0.5, 0.85, 0.8});
        cairo_arc(cr, x - r * 0.3, y - r * 0.1, r * 0.25, 0, 2 * kPi);
        fillOnly(cr, Color{1, 1, 1, 0.9});
    }
}

void sprayBottleLook(Pic& pic, const Entry& e) {
    sprayBottle(pic.cr(), e.w, e.h, e.params.number("tipx", e.w * 0.2), e.params.number("tipy", e.h * 0.12),
                colorParam(e, "liquid", pal::sky), colorParam(e, "head", pal::red),
                e.params.integer("squeezed", 0));
}

// Brush_for_dirt: a chunky scrubbing brush seen from the side, bristles down. The block and its bristles
// fill the whole picture, corners included, so that the brush covers all of its box as it sweeps.
void scrubBrush(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    Color body = colorParam(e, "color", pal::orange);
    Color bristle = colorParam(e, "bristle", pal::sun);
    const int tufts = 13;
    for (int i = 0; i < tufts; ++i) {
        double tw = (w - 8) / tufts, x = 4 + i * tw;
        roundRect(cr, x + 1, h * 0.42, tw - 2, h * 0.56, 5);
        fillInk(cr, i % 2 ? bristle : darker(bristle, 0.08), 2.5);
    }
    roundRect(cr, 3, 3, w - 6, h * 0.5, h * 0.14);
    fillVertical(cr, 0, lighter(body, 0.25), h * 0.5, darker(body, 0.1), 4);
    // A finger groove along the back, and the shine.
    roundRect(cr, w * 0.16, h * 0.2, w * 0.68, h * 0.1, h * 0.05);
    fillInk(cr, darker(body, 0.2), 2.5);
    shine(cr, w * 0.08, h * 0.07, w * 0.5, h * 0.06, 0.55);
    cairo_move_to(cr, 8, h * 0.47);
    cairo_line_to(cr, w - 8, h * 0.47);
    strokeOnly(cr, darker(body, 0.3), 3);
}

// LSS_bg: the level select, a bright playroom wall with bunting and a floor.
void levelBg(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    const double floorY = 610;
    cairo_rectangle(cr, 0, 0, e.w, floorY);
    fillVertical(cr, 0, Color{1, 0.9, 0.68, 1}, floorY, Color{1, 0.97, 0.86, 1}, 0);
    for (int x = -40; x < e.w; x += 80) {
        cairo_arc(cr, x + 40, 300, 14, 0, 2 * kPi);
        fillOnly(cr, Color{1, 0.8, 0.5, 0.35});
        cairo_arc(cr, x, 420, 10, 0, 2 * kPi);
        fillOnly(cr, Color{1, 0.7, 0.6, 0.3});
    }
    // Bunting across the top, between the two buttons at the top left and the icon-ad frame at the top
    // right, with a hook at each end.
    const Color flags[] = {pal::red, pal::sun, pal::grass, pal::sky, pal::purple, pal::pink};
    const double x0 = 250, x1 = 850;
    cairo_move_to(cr, x0, 40);
    cairo_curve_to(cr, x0 + 160, 110, x1 - 160, 110, x1, 40);
    strokeOnly(cr, kInk, 3);
    for (double x : {x0, x1}) {
        cairo_arc(cr, x, 40, 6, 0, 2 * kPi);
        fillInk(cr, pal::chrome, 3);
    }
    for (int i = 0; i < 10; ++i) {
        // A point on the string (the curve above), so that each flag hangs from it.
        double t = (i + 0.5) / 10, u = 1 - t;
        double x = u * u * u * x0 + 3 * u * u * t * (x0 + 160) + 3 * u * t * t * (x1 - 160) + t * t * t * x1;
        double y = 40 + 3 * u * t * 70 + 1;
        cairo_move_to(cr, x - 22, y);
        cairo_line_to(cr, x + 22, y);
        cairo_line_to(cr, x, y + 40);
        cairo_close_path(cr);
        fillInk(cr, flags[i % 6], 3);
    }
    // Three stars above where the tiles stand.
    for (int i = 0; i < 3; ++i) {
        star(cr, 395 + i * 236, 200, 34, 15, 5, 0);
        fillInk(cr, pal::sun, 4);
    }
    cairo_rectangle(cr, 0, floorY - 14, e.w, 18);
    fillInk(cr, kWhite, 4);
    cairo_rectangle(cr, 0, floorY + 2, e.w, e.h - floorY);
    fillVertical(cr, floorY, Color{0.62, 0.82, 0.55, 1}, e.h, Color{0.45, 0.7, 0.42, 1}, 0);
    for (int x = 0; x < e.w; x += 64) {
        cairo_move_to(cr, x, floorY + 4);
        cairo_line_to(cr, x - 60, e.h);
        strokeOnly(cr, Color{1, 1, 1, 0.25}, 3);
    }
    // A toy box and a ball at the left under the buttons.
    roundRect(cr, 40, 500, 170, 120, 14);
    fillInk(cr, pal::sky, 5);
    roundRect(cr, 30, 480, 190, 36, 12);
    fillInk(cr, darker(pal::sky, 0.15), 5);
    star(cr, 125, 565, 26, 11);
    fillInk(cr, pal::sun, 3);
    cairo_arc(cr, 120, 690, 40, 0, 2 * kPi);
    fillInk(cr, pal::red, 5);
    cairo_arc(cr, 120, 690, 40, -0.6, 0.9);
    strokeOnly(cr, kWhite, 8);
}

void roomFloorPlate(cairo_t* cr, double x, double y, double w, double h, Color wall, Color floor) {
    roundRect(cr, x, y, w, h, 16);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillVertical(cr, y, lighter(wall, 0.2), y + h, wall, 0);
    cairo_rectangle(cr, x, y + h * 0.68, w, h * 0.32);
    fillVertical(cr, y + h * 0.68, floor, y + h, darker(floor, 0.15), 0);
    cairo_restore(cr);
}

// Level tiles: a card with the room's picture.
void levelTile(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Color frame = colorParam(e, "color", pal::orange);
    double w = e.w, h = e.h;
    roundRect(cr, 4, 8, w - 8, h - 10, 26);
    fillOnly(cr, darker(frame, 0.35));
    roundRect(cr, 4, 3, w - 8, h - 12, 26);
    fillVertical(cr, 0, lighter(frame, 0.25), h, frame, 6);
    double ix = 18, iy = 18, iw = w - 36, ih = h - 80;
    std::string room = e.params.text("room");
    cairo_save(cr);
    if (room == "living") {
        roomFloorPlate(cr, ix, iy, iw, ih, Color{0.75, 0.88, 1, 1}, pal::wood);
        // Picture, lamp and sofa.
        roundRect(cr, ix + iw * 0.3, iy + 22, iw * 0.4, 40, 4);
        fillInk(cr, pal::sun, 4);
        cairo_move_to(cr, ix + iw * 0.32, iy + 58);
        cairo_line_to(cr, ix + iw * 0.45, iy + 36);
        cairo_line_to(cr, ix + iw * 0.55, iy + 50);
        cairo_line_to(cr, ix + iw * 0.62, iy + 42);
        cairo_line_to(cr, ix + iw * 0.68, iy + 58);
        cairo_close_path(cr);
        fillOnly(cr, pal::grass);
        roundRect(cr, ix + 12, iy + ih * 0.5, iw - 24, ih * 0.24, 14);
        fillInk(cr, pal::red, 4);
        roundRect(cr, ix + 4, iy + ih * 0.58, 28, ih * 0.28, 10);
        fillInk(cr, darker(pal::red, 0.1), 4);
        roundRect(cr, ix + iw - 32, iy + ih * 0.58, 28, ih * 0.28, 10);
        fillInk(cr, darker(pal::red, 0.1), 4);
        roundRect(cr, ix + 30, iy + ih * 0.68, iw - 60, ih * 0.16, 8);
        fillInk(cr, lighter(pal::red, 0.1), 4);
        ellipse(cr, ix + iw / 2, iy + ih * 0.93, iw * 0.4, 8);
        fillInk(cr, pal::purple, 3);
    } else if (room == "fridge") {
        roomFloorPlate(cr, ix, iy, iw, ih, Color{0.8, 1, 0.85, 1}, Color{0.95, 0.8, 0.6, 1});
        double fx = ix + iw * 0.2, fw = iw * 0.6, fy = iy + 16, fh = ih - 26;
        roundRect(cr, fx, fy, fw, fh, 14);
        fillVertical(cr, fy, kWhite, fy + fh, Color{0.82, 0.9, 1, 1}, 5);
        cairo_move_to(cr, fx, fy + fh * 0.35);
        cairo_line_to(cr, fx + fw, fy + fh * 0.35);
        strokeOnly(cr, kInk, 4);
        roundRect(cr, fx + fw - 16, fy + 12, 8, fh * 0.18, 4);
        fillInk(cr, pal::chrome, 3);
        roundRect(cr, fx + fw - 16, fy + fh * 0.42, 8, fh * 0.25, 4);
        fillInk(cr, pal::chrome, 3);
        // Magnets and a drawing.
        cairo_arc(cr, fx + 20, fy + 22, 7, 0, 2 * kPi);
        fillInk(cr, pal::red, 3);
        roundRect(cr, fx + 14, fy + fh * 0.45, fw * 0.45, fh * 0.28, 4);
        fillInk(cr, pal::sun, 3);
        cairo_arc(cr, fx + 14 + fw * 0.22, fy + fh * 0.59, 8, 0, 2 * kPi);
        fillInk(cr, pal::orange, 2.5);
        // An apple on top.
        cairo_arc(cr, fx + fw * 0.35, fy - 8, 12, 0, 2 * kPi);
        fillInk(cr, pal::red, 3);
    } else {
        roomFloorPlate(cr, ix, iy, iw, ih, Color{0.7, 0.9, 1, 1}, Color{0.9, 0.95, 1, 1});
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 5; ++y) {
                cairo_rectangle(cr, ix + x * iw / 6, iy + y * 28, iw / 6, 28);
                strokeOnly(cr, Color{1, 1, 1, 0.6}, 2);
            }
        // A tub full of bubbles, with a duck.
        double ty = iy + ih * 0.5;
        for (int i = 0; i < 8; ++i)
            bubble(cr, ix + 26 + i * (iw - 52) / 7, ty - 6 - (i % 3) * 8, 12 + (i % 2) * 5);
        cairo_move_to(cr, ix + 6, ty);
        cairo_line_to(cr, ix + iw - 6, ty);
        cairo_curve_to(cr, ix + iw - 10, ty + ih * 0.32, ix + 10, ty + ih * 0.32, ix + 6, ty);
        cairo_close_path(cr);
        fillVertical(cr, ty, kWhite, ty + ih * 0.3, Color{0.8, 0.88, 1, 1}, 4);
        roundRect(cr, ix + 2, ty - 8, iw - 4, 14, 7);
        fillInk(cr, kWhite, 4);
        for (int s = -1; s <= 1; s += 2) {
            roundRect(cr, ix + iw / 2 + s * iw * 0.3 - 6, ty + ih * 0.26, 12, 16, 4);
            fillInk(cr, pal::sun, 3);
        }
        ellipse(cr, ix + iw * 0.7, ty - 18, 16, 11);
        fillInk(cr, pal::sun, 3);
        cairo_arc(cr, ix + iw * 0.75, ty - 32, 9, 0, 2 * kPi);
        fillInk(cr, pal::sun, 3);
        cairo_move_to(cr, ix + iw * 0.75 + 8, ty - 33);
        cairo_line_to(cr, ix + iw * 0.75 + 17, ty - 30);
        cairo_line_to(cr, ix + iw * 0.75 + 8, ty - 27);
        cairo_close_path(cr);
        fillInk(cr, pal::orange, 2);
    }
    cairo_restore(cr);
    roundRect(cr, ix, iy, iw, ih, 16);
    strokeOnly(cr, kInk, 5);
    // A big play-star badge under the picture.
    double by = h - 36;
    for (int i = 0; i < 3; ++i) {
        star(cr, w / 2 + (i - 1) * 44, by, 19, 8);
        fillInk(cr, i == 1 ? pal::sun : lighter(pal::sun, 0.45), 3.5);
    }
}

// A see-through dark shade that covers the canvas and takes the touches under a popup.
void shade(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Color c = colorParam(e, "color", Color{0.12, 0.08, 0.2, 0.55});
    cairo_rectangle(cr, 0, 0, e.w, e.h);
    fillOnly(cr, c);
}

// exit_popup_panel: a ribbon panel with a door, an arrow going out and a question mark.
void exitPanel(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    roundRect(cr, 4, 4, w - 8, h - 8, 30);
    fillVertical(cr, 0, Color{0.75, 0.65, 1, 1}, h, Color{0.5, 0.38, 0.9, 1}, 6);
    roundRect(cr, 16, 16, w - 32, h - 32, 20);
    strokeOnly(cr, Color{1, 1, 1, 0.6}, 4);
    // The door, ajar, with an arrow leaving it.
    double dx = w * 0.32, dy = h * 0.16, dw = 70, dh = h * 0.68;
    roundRect(cr, dx - dw / 2, dy, dw, dh, 8);
    fillInk(cr, Color{0.2, 0.15, 0.3, 1}, 5);
    cairo_move_to(cr, dx - dw / 2, dy);
    cairo_line_to(cr, dx + 8, dy + 10);
    cairo_line_to(cr, dx + 8, dy + dh + 6);
    cairo_line_to(cr, dx - dw / 2, dy + dh);
    cairo_close_path(cr);
    fillInk(cr, pal::wood, 5);
    cairo_arc(cr, dx, dy + dh / 2, 5, 0, 2 * kPi);
    fillInk(cr, pal::sun, 2);
    cairo_save(cr);
    cairo_translate(cr, dx + 20, dy + dh / 2);
    arrowShape(cr, 90, 22, 48, 34);
    cairo_restore(cr);
    fillInk(cr, pal::sun, 5);
    label(cr, "?", w * 0.72, h / 2.0, h * 0.7, kWhite, kInk, 8);
}

}  // namespace

void addFrontLooks(Looks& looks) {
    looks.add("loading_bg", loadingBg);
    looks.add("logo", logo);
    looks.add("bar_frame", barFrame);
    looks.add("bar_fill", barFill);
    looks.add("home_bg", homeBg);
    looks.add("ad_frame", adFrame);
    looks.add("round_button", roundButtonLook);
    looks.add("pill_button", pillButtonLook);
    looks.add("girl", girlLook);
    looks.add("title_board", titleBoard);
    looks.add("title_rays", titleRays);
    looks.add("title_dust", titleDust);
    looks.add("title_water", titleWater);
    looks.add("spray_bottle", sprayBottleLook);
    looks.add("scrub_brush", scrubBrush);
    looks.add("level_bg", levelBg);
    looks.add("level_tile", levelTile);
    looks.add("shade", shade);
    looks.add("exit_panel", exitPanel);
}

}  // namespace img
