// Drawings of the fridge screen: the kitchen, the fridge with its door in five stages, the handles, the bins
// and the shopping bag. Every picture draws its part at the canvas points where the screen puts it.
#include <cmath>
#include <stdexcept>
#include <utility>

#include "canvas_map.h"
#include "fridge_looks.h"
#include "parts.h"

namespace img {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLine = 5;

const Color kMint{0.56, 0.87, 0.82, 1}, kMintDark{0.38, 0.74, 0.7, 1};
const Color kLiner{0.95, 0.98, 1, 1}, kIce{0.82, 0.92, 1, 1};

// The fridge as it stands on the canvas (design points): the cabinet, its opening and the glass shelves
// under the rows of food.
constexpr double kBodyX = 761.59, kBodyY = 201.30;
constexpr double kCabX0 = 532, kCabX1 = 991, kCabY0 = 12, kCabY1 = 570;
constexpr double kInX0 = 552, kInX1 = 971, kInY0 = 34, kInY1 = 548;
constexpr double kShelves[3] = {388, 262, 165};
// The door's hinge edge, and the door's face in its own units (what the closed door shows head on).
constexpr double kHingeX = 549, kDoorY0 = 22, kDoorY1 = 548;
constexpr double kFaceW = 434, kFaceH = 526;

void tube(cairo_t* cr, Color c, double width, double lw = 3) {
    cairo_set_line_width(cr, width + 2 * lw);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, kInk.a);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_stroke(cr);
}

void pathOf(cairo_t* cr, const std::pair<double, double>* p, int n) {
    cairo_move_to(cr, p[0].first, p[0].second);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, p[i].first, p[i].second);
    cairo_close_path(cr);
}

// A door face in perspective, in picture pixels: the hinge edge (u = 0) and the free edge (u = 1), each from
// its bottom (v = 0) to its top (v = 1).
struct Quad {
    double hx, hBot, hTop, fx, fBot, fTop;

    std::pair<double, double> at(double u, double v) const {
        double x = hx + (fx - hx) * u;
        double bot = hBot + (fBot - hBot) * u, top = hTop + (fTop - hTop) * u;
        return {x, bot + (top - bot) * v};
    }
    void path(cairo_t* cr, double u0, double v0, double u1, double v1) const {
        std::pair<double, double> p[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
        pathOf(cr, p, 4);
    }
    // Sets the transform so that face units (kFaceW x kFaceH, y down from the top, x from the hinge) in the
    // rectangle (x0, y0)-(x1, y1) land on their place on the door; the caller saves and restores.
    void faceFrame(cairo_t* cr, double x0, double y0, double x1, double y1) const {
        double u0 = x0 / kFaceW, u1 = x1 / kFaceW, vTop = 1 - y0 / kFaceH, vBot = 1 - y1 / kFaceH;
        auto o = at(u0, vTop), ex = at(u1, vTop), ey = at(u0, vBot);
        cairo_matrix_t m;
        cairo_matrix_init(&m, (ex.first - o.first) / (x1 - x0), (ex.second - o.second) / (x1 - x0),
                          (ey.first - o.first) / (y1 - y0), (ey.second - o.second) / (y1 - y0), o.first,
                          o.second);
        cairo_transform(cr, &m);
        cairo_translate(cr, -x0, -y0);
    }
};

Quad doorQuad(const CanvasMap& m, double freeX, double freeBot, double freeTop) {
    return Quad{m.x(kHingeX), m.y(kDoorY0), m.y(kDoorY1), m.x(freeX), m.y(freeBot), m.y(freeTop)};
}

// Fills a path built in face units with an outline of constant width.
template <typename Build>
void facePaint(cairo_t* cr, const Quad& q, double x0, double y0, double x1, double y1, Build build,
               Color fill, double lw) {
    cairo_save(cr);
    q.faceFrame(cr, x0, y0, x1, y1);
    build(cr);
    cairo_restore(cr);
    fillInk(cr, fill, lw);
}

void magnetStar(cairo_t* cr, const Quad& q, double x, double y, Color c) {
    facePaint(
        cr, q, x - 20, y - 20, x + 20, y + 20, [&](cairo_t* c2) { star(c2, x, y, 20, 9); }, c, 3);
}

void magnetHeart(cairo_t* cr, const Quad& q, double x, double y, Color c) {
    facePaint(
        cr, q, x - 16, y - 14, x + 16, y + 16,
        [&](cairo_t* c2) {
            cairo_move_to(c2, x, y + 15);
            cairo_curve_to(c2, x - 22, y, x - 12, y - 18, x, y - 6);
            cairo_curve_to(c2, x + 12, y - 18, x + 22, y, x, y + 15);
            cairo_close_path(c2);
        },
        c, 3);
}

// The front of the door: mint enamel, a child's drawing held by a magnet, more magnets; `handle` draws the
// handle too (the stage where the door has begun to turn; the closed door has its handles apart).
void doorOutside(cairo_t* cr, const Quad& q, bool handle) {
    q.path(cr, 0, 0, 1, 1);
    fillVertical(cr, q.at(0, 1).second, lighter(kMint, 0.2), q.at(0, 0).second, kMint, kLine);
    q.path(cr, 0.03, 0.025, 0.97, 0.975);
    strokeOnly(cr, Color{1, 1, 1, 0.5}, 3);
    q.path(cr, 0.06, 0.08, 0.1, 0.92);
    fillOnly(cr, Color{1, 1, 1, 0.35});
    // The drawing: a house under a sun on a sheet of paper.
    facePaint(
        cr, q, 60, 60, 210, 230, [](cairo_t* c) { cairo_rectangle(c, 60, 60, 150, 170); }, kWhite, 3);
    facePaint(
        cr, q, 80, 140, 170, 215,
        [](cairo_t* c) {
            cairo_move_to(c, 85, 170);
            cairo_line_to(c, 125, 140);
            cairo_line_to(c, 165, 170);
            cairo_line_to(c, 158, 170);
            cairo_line_to(c, 158, 212);
            cairo_line_to(c, 92, 212);
            cairo_line_to(c, 92, 170);
            cairo_close_path(c);
        },
        pal::red, 2.5);
    facePaint(
        cr, q, 115, 185, 135, 212, [](cairo_t* c) { cairo_rectangle(c, 115, 185, 20, 27); }, pal::wood, 2);
    facePaint(
        cr, q, 160, 80, 200, 120, [](cairo_t* c) { cairo_arc(c, 180, 100, 18, 0, 2 * kPi); }, pal::sun, 2.5);
    facePaint(
        cr, q, 60, 205, 210, 230, [](cairo_t* c) { cairo_rectangle(c, 62, 212, 146, 16); }, pal::grass, 0);
    magnetHeart(cr, q, 135, 62, pal::pink);
    magnetStar(cr, q, 310, 100, pal::sun);
    magnetStar(cr, q, 110, 350, pal::purple);
    facePaint(
        cr, q, 60, 420, 110, 470, [](cairo_t* c) { cairo_arc(c, 85, 445, 22, 0, 2 * kPi); }, pal::orange, 3);
    facePaint(
        cr, q, 74, 434, 96, 456, [](cairo_t* c) { cairo_arc(c, 85, 445, 9, 0, 2 * kPi); }, pal::sun, 2);
    if (handle) {
        facePaint(
            cr, q, 284, 170, 348, 376, [](cairo_t* c) { roundRect(c, 284, 170, 64, 206, 24); }, kMintDark,
            3.5);
        facePaint(
            cr, q, 336, 184, 362, 362, [](cairo_t* c) { roundRect(c, 336, 184, 26, 178, 13); }, pal::chrome,
            3.5);
    }
}

// Bottles standing in a door rack, in face units; the rack's front is drawn over their feet.
void rack(cairo_t* cr, const Quad& q, double y, bool withFood, int kind) {
    if (withFood) {
        struct Bottle {
            double x, w, h;
            Color c;
        };
        const Bottle sets[3][3] = {
            {{70, 44, 70, pal::red}, {140, 40, 60, pal::sun}, {220, 50, 84, pal::orange}},
            {{60, 60, 90, kWhite}, {150, 44, 96, Color{0.55, 0.8, 1, 1}}, {230, 40, 60, pal::green}},
            {{60, 28, 36, Color{1, 0.93, 0.8, 1}},
             {110, 28, 36, Color{1, 0.93, 0.8, 1}},
             {160, 28, 36, Color{1, 0.93, 0.8, 1}}}};
        for (const auto& b : sets[kind % 3]) {
            bool egg = kind % 3 == 2;
            facePaint(
                cr, q, b.x, y - b.h, b.x + b.w, y,
                [&](cairo_t* c) {
                    if (egg) {
                        ellipse(c, b.x + b.w / 2, y - b.h / 2, b.w / 2, b.h / 2);
                    } else {
                        roundRect(c, b.x, y - b.h * 0.75, b.w, b.h * 0.75, 8);
                        roundRect(c, b.x + b.w * 0.3, y - b.h, b.w * 0.4, b.h * 0.3, 4);
                    }
                },
                b.c, 3);
        }
    }
    facePaint(
        cr, q, 20, y - 34, kFaceW - 20, y + 4,
        [&](cairo_t* c) { roundRect(c, 20, y - 30, kFaceW - 40, 34, 6); }, Color{0.7, 0.88, 1, 0.75}, 3.5);
}

// The inside of the door, seen when it swings past the side of the fridge.
void doorInside(cairo_t* cr, const Quad& q, bool withFood) {
    q.path(cr, 0, 0, 1, 1);
    fillOnly(cr, kMint);
    q.path(cr, 0.04, 0.03, 0.96, 0.97);
    fillVertical(cr, q.at(0, 1).second, kLiner, q.at(0, 0).second, Color{0.86, 0.9, 0.96, 1}, 3);
    for (int k = 0; k < 3; ++k) rack(cr, q, 150 + k * 150, withFood, k);
    q.path(cr, 0, 0, 1, 1);
    strokeOnly(cr, kInk, kLine);
}

// Fridge_Base_Part: the opened cabinet with its lamp, side walls, glass shelves and the vegetable drawer.
void fridgeBody(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    CanvasMap m = CanvasMap::of(e, kBodyX, kBodyY);
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    for (double fx : {570.0, 952.0}) {
        roundRect(cr, X(fx - 18), Y(16), 36, 16, 5);
        fillInk(cr, Color{0.4, 0.42, 0.5, 1}, 3);
    }
    roundRect(cr, X(kCabX0), Y(kCabY1), kCabX1 - kCabX0, kCabY1 - kCabY0, 34);
    fillVertical(cr, Y(kCabY1), kMint, Y(kCabY0), kMintDark, kLine);
    roundRect(cr, X(kInX0), Y(kInY1), kInX1 - kInX0, kInY1 - kInY0, 14);
    fillOnly(cr, kLiner);
    const double bx0 = kInX0 + 30, bx1 = kInX1 - 30, by0 = kInY0 + 22, by1 = kInY1 - 22;
    cairo_rectangle(cr, X(bx0), Y(by1), bx1 - bx0, by1 - by0);
    fillVertical(cr, Y(by1), Color{0.9, 0.96, 1, 1}, Y(by0), kIce, 0);
    // Side walls, ceiling and floor of the opening, in a light perspective.
    std::pair<double, double> left[4] = {
        {X(kInX0), Y(kInY1)}, {X(bx0), Y(by1)}, {X(bx0), Y(by0)}, {X(kInX0), Y(kInY0)}};
    pathOf(cr, left, 4);
    fillOnly(cr, Color{0.86, 0.93, 1, 1});
    std::pair<double, double> right[4] = {
        {X(kInX1), Y(kInY1)}, {X(bx1), Y(by1)}, {X(bx1), Y(by0)}, {X(kInX1), Y(kInY0)}};
    pathOf(cr, right, 4);
    fillOnly(cr, Color{0.8, 0.9, 0.98, 1});
    std::pair<double, double> roof[4] = {
        {X(kInX0), Y(kInY1)}, {X(kInX1), Y(kInY1)}, {X(bx1), Y(by1)}, {X(bx0), Y(by1)}};
    pathOf(cr, roof, 4);
    fillOnly(cr, Color{0.96, 0.98, 1, 1});
    // The lamp, glowing inside the opening.
    cairo_save(cr);
    roundRect(cr, X(kInX0), Y(kInY1), kInX1 - kInX0, kInY1 - kInY0, 14);
    cairo_clip(cr);
    cairo_arc(cr, X(kBodyX), Y(kInY1 - 10), 60, 0, 2 * kPi);
    fillRadial(cr, X(kBodyX), Y(kInY1 - 10), 60, Color{1, 0.98, 0.7, 0.9}, Color{1, 0.98, 0.7, 0}, 0);
    cairo_restore(cr);
    roundRect(cr, X(kBodyX - 26), Y(kInY1 - 3), 52, 12, 6);
    fillInk(cr, Color{1, 0.97, 0.7, 1}, 3);
    // The vegetable drawer at the bottom.
    roundRect(cr, X(kInX0 + 8), Y(76), kInX1 - kInX0 - 16, 76 - kInY0 - 4, 10);
    fillInk(cr, Color{0.78, 0.95, 0.8, 0.85}, 3.5);
    roundRect(cr, X(kBodyX - 40), Y(64), 80, 12, 6);
    fillInk(cr, Color{0.6, 0.85, 0.65, 1}, 2.5);
    // Glass shelves: a see-through top and a front edge.
    for (double sy : kShelves) {
        std::pair<double, double> top[4] = {
            {X(kInX0 + 4), Y(sy)}, {X(kInX1 - 4), Y(sy)}, {X(bx1), Y(sy + 16)}, {X(bx0), Y(sy + 16)}};
        pathOf(cr, top, 4);
        fillOnly(cr, Color{0.7, 0.88, 1, 0.45});
        roundRect(cr, X(kInX0 + 2), Y(sy), kInX1 - kInX0 - 4, 9, 4);
        fillInk(cr, Color{0.72, 0.9, 1, 1}, 3);
        shine(cr, X(kInX0 + 20), Y(sy) + 2.5, 120, 3, 0.8);
    }
    roundRect(cr, X(kInX0), Y(kInY1), kInX1 - kInX0, kInY1 - kInY0, 14);
    strokeOnly(cr, kInk, 4);
    // The kick plate and a shine on the cabinet's side.
    roundRect(cr, X(kInX0 + 20), Y(kInY0 - 6), kInX1 - kInX0 - 40, 12, 5);
    fillInk(cr, darker(kMintDark, 0.2), 2.5);
    shine(cr, X(kCabX0 + 6), Y(kCabY1 - 60), 7, 300, 0.4);
}

// The door in its five stages: "closed" (head on), then turning open (1), swung past the side (2, 3) and
// wide open; each draws the door where the screen puts that picture.
void fridgeDoor(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    std::string stage = e.params.text("stage", "closed");
    if (stage == "closed") {
        CanvasMap m = CanvasMap::of(e, 546.94, 285.16, 0, 0.5);
        doorOutside(cr, doorQuad(m, 983, kDoorY0, kDoorY1), false);
    } else if (stage == "1") {
        doorOutside(cr, doorQuad(CanvasMap::of(e, 717.66, 278.17), 884, -3, 560), true);
    } else if (stage == "2") {
        doorInside(cr, doorQuad(CanvasMap::of(e, 348.27, 256.21), 492, -36, 560), false);
    } else if (stage == "3") {
        doorInside(cr, doorQuad(CanvasMap::of(e, 369.24, 261.20), 410, -44, 574), true);
    } else if (stage == "open") {
        doorInside(cr, doorQuad(CanvasMap::of(e, 315.32, 270.19), 240, -52, 592), true);
    } else {
        throw std::invalid_argument("unknown door stage '" + stage + "'");
    }
}

// Fridge_Handle_01 is the pull plate, Fridge_Handle_02 the chrome bar that the screen turns when the door
// is pulled (about its anchor (0.7, 0.5)).
void fridgeHandle(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    double w = e.w, h = e.h;
    if (e.params.text("part") == "plate") {
        roundRect(cr, 3, 3, w - 6, h - 6, w * 0.4);
        fillVertical(cr, 0, kMintDark, h, darker(kMintDark, 0.1), 3.5);
        roundRect(cr, w * 0.25, h * 0.12, w * 0.5, h * 0.76, w * 0.25);
        fillOnly(cr, darker(kMintDark, 0.25));
        return;
    }
    for (double y : {h * 0.08, h * 0.84}) {
        roundRect(cr, 2, y, w * 0.55, h * 0.08, 3);
        fillInk(cr, darker(pal::chrome, 0.1), 3);
    }
    roundRect(cr, w * 0.36, 3, w * 0.52, h - 6, w * 0.26);
    fillVertical(cr, 0, lighter(pal::chrome, 0.3), h, darker(pal::chrome, 0.1), 3.5);
    shine(cr, w * 0.46, h * 0.08, w * 0.1, h * 0.8, 0.8);
}

// Fridge_background: a sunny kitchen, tiles behind the fridge's place and a checked floor; the left keeps a
// calm wall for the bins and the girl.
void kitchen(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    CanvasMap m = CanvasMap::full();
    auto X = [&](double x) { return m.x(x); };
    auto Y = [&](double y) { return m.y(y); };
    const double floorTop = 190;
    cairo_rectangle(cr, 0, 0, e.w, Y(floorTop));
    fillVertical(cr, 0, Color{1, 0.96, 0.8, 1}, Y(floorTop), Color{1, 0.92, 0.72, 1}, 0);
    for (double x = 20; x < e.w; x += 70) {
        cairo_rectangle(cr, x, 0, 22, Y(330));
        fillOnly(cr, Color{1, 1, 1, 0.22});
    }
    // Tiles along the lower wall.
    cairo_rectangle(cr, 0, Y(330), e.w, 330 - floorTop);
    fillOnly(cr, Color{0.92, 0.98, 1, 1});
    for (double y = floorTop; y <= 330; y += 35) {
        cairo_move_to(cr, 0, Y(y));
        cairo_line_to(cr, e.w, Y(y));
    }
    for (double x = 0; x <= e.w; x += 35) {
        cairo_move_to(cr, x, Y(330));
        cairo_line_to(cr, x, Y(floorTop));
    }
    strokeOnly(cr, Color{0.65, 0.82, 0.95, 1}, 2);
    cairo_rectangle(cr, 0, Y(336), e.w, 8);
    fillInk(cr, Color{0.55, 0.8, 0.95, 1}, 2.5);
    // The checked floor, narrowing towards the wall.
    const double vx = 512, vy = 1100;
    auto fx = [&](double x0, double y) { return vx + (x0 - vx) * (vy - y) / (vy - floorTop); };
    const double rows[] = {floorTop, 150, 100, 40, -40};
    for (int r = 0; r < 4; ++r)
        for (int c = -8; c < 10; ++c) {
            double a = c * 110.0, b = a + 110;
            std::pair<double, double> q[4] = {{X(fx(a, rows[r])), Y(rows[r])},
                                              {X(fx(b, rows[r])), Y(rows[r])},
                                              {X(fx(b, rows[r + 1])), Y(rows[r + 1])},
                                              {X(fx(a, rows[r + 1])), Y(rows[r + 1])}};
            pathOf(cr, q, 4);
            fillOnly(cr, ((r + c) % 2 == 0) ? Color{0.55, 0.82, 0.8, 1} : Color{0.96, 0.98, 0.96, 1});
        }
    cairo_rectangle(cr, 0, Y(floorTop + 10), e.w, 12);
    fillInk(cr, kWhite, 3);
    // The window with the sun, little curtains and a flower pot on the sill.
    const double wx0 = 120, wx1 = 400, wy0 = 450, wy1 = 690;
    roundRect(cr, X(wx0), Y(wy1), wx1 - wx0, wy1 - wy0, 16);
    fillInk(cr, kWhite, kLine);
    roundRect(cr, X(wx0 + 16), Y(wy1 - 16), wx1 - wx0 - 32, wy1 - wy0 - 32, 8);
    fillVertical(cr, Y(wy1), Color{0.45, 0.78, 1, 1}, Y(wy0), Color{0.78, 0.94, 1, 1}, 3.5);
    cairo_arc(cr, X(330), Y(630), 30, 0, 2 * kPi);
    fillInk(cr, pal::sun, 3);
    ellipse(cr, X(200), Y(560), 40, 16);
    fillOnly(cr, Color{1, 1, 1, 0.9});
    ellipse(cr, X(230), Y(572), 26, 16);
    fillOnly(cr, Color{1, 1, 1, 0.9});
    cairo_move_to(cr, X((wx0 + wx1) / 2), Y(wy1 - 16));
    cairo_line_to(cr, X((wx0 + wx1) / 2), Y(wy0 + 16));
    cairo_move_to(cr, X(wx0 + 16), Y((wy0 + wy1) / 2));
    cairo_line_to(cr, X(wx1 - 16), Y((wy0 + wy1) / 2));
    strokeOnly(cr, kWhite, 8);
    for (int s = 0; s < 2; ++s) {
        double x0 = s ? wx1 - 70 : wx0 - 10, x1 = s ? wx1 + 10 : wx0 + 70;
        cairo_move_to(cr, X(x0), Y(wy1 + 4));
        cairo_line_to(cr, X(x1), Y(wy1 + 4));
        cairo_curve_to(cr, X(x1 - (s ? 30 : -10)), Y(600), X(s ? x1 : x0 + 40), Y(560), X(s ? x1 : x0 + 40),
                       Y(530));
        cairo_line_to(cr, X(s ? x1 - 40 : x0), Y(530));
        cairo_close_path(cr);
        fillInk(cr, Color{1, 0.5, 0.55, 1}, 3.5);
        for (double y = 660; y > 540; y -= 30) {
            cairo_arc(cr, X((x0 + x1) / 2 + (s ? 8 : -8)), Y(y), 5, 0, 2 * kPi);
            fillOnly(cr, Color{1, 1, 1, 0.7});
        }
    }
    roundRect(cr, X(wx0 - 14), Y(wy0 + 4), wx1 - wx0 + 28, 16, 6);
    fillInk(cr, kWhite, 3.5);
    cairo_move_to(cr, X(290), Y(470));
    cairo_line_to(cr, X(330), Y(470));
    cairo_line_to(cr, X(324), Y(440));
    cairo_line_to(cr, X(296), Y(440));
    cairo_close_path(cr);
    fillInk(cr, pal::orange, 3);
    for (int k = -1; k <= 1; ++k) {
        cairo_arc(cr, X(310 + k * 14), Y(490 + (k == 0 ? 8 : 0)), 10, 0, 2 * kPi);
        fillInk(cr, k ? pal::pink : pal::sun, 2.5);
    }
    // A clock, and a shelf of jars above the fridge's place.
    cairo_arc(cr, X(500), Y(650), 44, 0, 2 * kPi);
    fillInk(cr, pal::orange, kLine);
    cairo_arc(cr, X(500), Y(650), 34, 0, 2 * kPi);
    fillInk(cr, kWhite, 3);
    cairo_move_to(cr, X(500), Y(650));
    cairo_line_to(cr, X(500), Y(676));
    cairo_move_to(cr, X(500), Y(650));
    cairo_line_to(cr, X(518), Y(642));
    strokeOnly(cr, kInk, 4);
    roundRect(cr, X(600), Y(652), 290, 14, 5);
    fillInk(cr, pal::wood, 3.5);
    const Color jars[3] = {pal::red, pal::sun, pal::grass};
    for (int i = 0; i < 3; ++i) {
        double x = 650 + i * 95, h = 56 - i * 8;
        roundRect(cr, X(x - 24), Y(652 + h), 48, h, 10);
        fillInk(cr, Color{0.9, 0.97, 1, 0.95}, 3);
        roundRect(cr, X(x - 20), Y(652 + h * 0.7), 40, h * 0.7 - 4, 8);
        fillOnly(cr, jars[i]);
        roundRect(cr, X(x - 26), Y(652 + h + 10), 52, 12, 4);
        fillInk(cr, i == 1 ? pal::red : pal::pink, 3);
        shine(cr, X(x - 16), Y(652 + h - 6), 6, h * 0.5, 0.6);
    }
}

// Bins in two pictures: the back is the open lid and the rim with the dark inside, the front the body that
// hides the lower half of what falls in. The front picture sits 5 points higher, so it draws 5 lower.
void bin(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    Color c = e.params.has("color") ? hex(e.params.text("color")) : pal::green;
    bool front = e.params.text("part") == "front";
    double w = e.w, h = e.h, cx = w / 2;
    double rim = e.params.number("rim", 58) + (front ? 5 : 0);
    double rx = w / 2 - 6, ry = 12;
    if (!front) {
        // The lid stands open behind the rim, tipped back, its knob on top.
        ellipse(cr, cx + 4, rim - ry - (rim - ry) * 0.45, rx * 0.92, (rim - ry) * 0.45);
        fillVertical(cr, 0, lighter(c, 0.2), rim, darker(c, 0.15), kLine);
        ellipse(cr, cx + 4, rim - ry - (rim - ry) * 0.45, rx * 0.7, (rim - ry) * 0.28);
        strokeOnly(cr, lighter(c, 0.4), 3);
        roundRect(cr, cx - 12, rim - ry - 6, 24, 12, 4);
        fillInk(cr, darker(c, 0.3), 3);
        ellipse(cr, cx, rim, rx, ry);
        fillInk(cr, lighter(c, 0.1), kLine);
        ellipse(cr, cx, rim + 1, rx - 9, ry - 4);
        fillOnly(cr, Color{0.2, 0.15, 0.2, 1});
        return;
    }
    double bot = h - kLine - 6, bw = rx - 8;
    cairo_move_to(cr, cx - rx, rim);
    cairo_curve_to(cr, cx - rx, rim + ry * 1.3, cx + rx, rim + ry * 1.3, cx + rx, rim);
    cairo_line_to(cr, cx + bw, bot - 14);
    cairo_curve_to(cr, cx + bw, bot, cx + bw - 8, bot, cx + bw - 20, bot);
    cairo_line_to(cr, cx - bw + 20, bot);
    cairo_curve_to(cr, cx - bw + 8, bot, cx - bw, bot, cx - bw, bot - 14);
    cairo_close_path(cr);
    fillVertical(cr, rim, lighter(c, 0.2), bot, darker(c, 0.12), kLine);
    // The rim's band and the pedal.
    cairo_move_to(cr, cx - rx + 2, rim + 6);
    cairo_curve_to(cr, cx - rx, rim + ry * 1.6, cx + rx, rim + ry * 1.6, cx + rx - 2, rim + 6);
    strokeOnly(cr, darker(c, 0.25), 7);
    roundRect(cr, cx - 18, bot - 6, 36, 12, 5);
    fillInk(cr, Color{0.55, 0.58, 0.65, 1}, 3);
    face(cr, cx, rim + (bot - rim) * 0.45, w * 0.16, 0);
    shine(cr, cx - rx + 12, rim + 24, 8, (bot - rim) * 0.55, 0.5);
}

// The shopping bag of brown paper: the back is its handles and inside, the front hides what sits in it.
void kraftBag(Pic& pic, const Entry& e) {
    cairo_t* cr = pic.cr();
    const Color kraft{0.86, 0.66, 0.42, 1};
    double w = e.w, h = e.h, rim = e.params.number("rim", 57);
    if (e.params.text("part") != "front") {
        // A leek and a loaf peeking out behind the food.
        cairo_move_to(cr, w * 0.14, rim);
        cairo_line_to(cr, w * 0.08, rim * 0.25);
        cairo_line_to(cr, w * 0.16, rim * 0.35);
        cairo_line_to(cr, w * 0.2, rim * 0.05);
        cairo_line_to(cr, w * 0.26, rim * 0.4);
        cairo_line_to(cr, w * 0.28, rim);
        cairo_close_path(cr);
        fillInk(cr, pal::grass, 3.5);
        cairo_save(cr);
        cairo_translate(cr, w * 0.84, rim * 0.6);
        cairo_rotate(cr, 0.35);
        roundRect(cr, -12, -rim * 0.7, 24, rim * 1.4, 12);
        cairo_restore(cr);
        fillInk(cr, Color{0.95, 0.72, 0.35, 1}, 3.5);
        for (double x : {w * 0.3, w * 0.7}) {
            cairo_move_to(cr, x - 18, rim + 4);
            cairo_curve_to(cr, x - 22, 0, x + 22, 0, x + 18, rim + 4);
            tube(cr, darker(kraft, 0.1), 6);
        }
        cairo_move_to(cr, w * 0.1, rim + 2);
        cairo_line_to(cr, w * 0.14, rim - 12);
        cairo_line_to(cr, w * 0.86, rim - 12);
        cairo_line_to(cr, w * 0.9, rim + 2);
        cairo_close_path(cr);
        fillInk(cr, darker(kraft, 0.3), 3.5);
        return;
    }
    double x0 = w * 0.08, x1 = w * 0.92, bot = h - 4;
    cairo_move_to(cr, x0, rim);
    for (int i = 0; i < 10; ++i) {
        double xa = x0 + (x1 - x0) * (i + 0.5) / 10, xb = x0 + (x1 - x0) * (i + 1) / 10;
        cairo_line_to(cr, xa, rim + 7);
        cairo_line_to(cr, xb, rim);
    }
    cairo_line_to(cr, x1 + 4, bot);
    cairo_line_to(cr, x0 - 4, bot);
    cairo_close_path(cr);
    fillVertical(cr, rim, kraft, bot, darker(kraft, 0.12), kLine);
    cairo_move_to(cr, w * 0.22, rim + 14);
    cairo_line_to(cr, w * 0.2, bot - 6);
    cairo_move_to(cr, w * 0.78, rim + 14);
    cairo_line_to(cr, w * 0.8, bot - 6);
    strokeOnly(cr, darker(kraft, 0.2), 2.5);
    for (double x : {w * 0.3, w * 0.7}) {
        cairo_arc(cr, x, rim + 14, 4, 0, 2 * kPi);
        fillInk(cr, darker(kraft, 0.25), 2);
    }
    // A round sticker with a heart.
    cairo_arc(cr, w / 2, rim + (bot - rim) * 0.55, w * 0.17, 0, 2 * kPi);
    fillInk(cr, kWhite, 3.5);
    double hx = w / 2, hy = rim + (bot - rim) * 0.55, s = w * 0.09;
    cairo_move_to(cr, hx, hy + s);
    cairo_curve_to(cr, hx - s * 1.6, hy - s * 0.1, hx - s * 0.8, hy - s * 1.3, hx, hy - s * 0.45);
    cairo_curve_to(cr, hx + s * 0.8, hy - s * 1.3, hx + s * 1.6, hy - s * 0.1, hx, hy + s);
    cairo_close_path(cr);
    fillInk(cr, pal::red, 2.5);
    shine(cr, x0 + 10, rim + 24, 8, (bot - rim) * 0.5, 0.35);
}

}  // namespace

void addFridgeLooks(Looks& looks) {
    looks.add("kitchen", kitchen);
    looks.add("fridge_body", fridgeBody);
    looks.add("fridge_door", fridgeDoor);
    looks.add("fridge_handle", fridgeHandle);
    looks.add("bin", bin);
    looks.add("kraft_bag", kraftBag);
    addFridgeToolLooks(looks);
    addFoodLooks(looks);
}

}  // namespace img
