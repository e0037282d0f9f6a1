// Checking the size rules against the manifest.
#include "rules.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include "layout.h"
#include "tokens.h"

namespace img {

namespace {

// Each rule line is split into words, held as a Rule and judged by one Checker, which reads the
// operands from left to right through a shared index, takes image sizes from the manifest and
// answers with empty text or the reason for failing. checkRules turns that answer into counts and
// output lines. A std::invalid_argument thrown on the way fails its own line only, so the lines
// after it are still checked. Positions and boxes are in canvas points with y growing upwards.
constexpr double kCanvasW = 1024, kCanvasH = 768;
// A finger on glass cannot work closer than this to the edge of the screen.
constexpr double kFingerMargin = 10;

// Two decimals, so 10 reads "10.00"; snprintf cuts a longer text to fit the buffer instead of
// running past it.
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

struct Rule {
    std::string kind;
    std::vector<std::string> words;  // after the kind
    std::string where;               // file:line
};

// Keeps nothing from one rule to the next, so rules can stand in any order. The manifest is held
// by reference and must outlive the checker.
class Checker {
public:
    explicit Checker(const Manifest& m) : m_(m) {}

    // Returns "" when the rule holds, otherwise why not.
    std::string check(const Rule& r) {
        // The reading position: number() and readPlaced() move it past what they consume, so
        // operands must be read in the order they are written.
        size_t i = 0;
        const auto& w = r.words;
        if (r.kind == "offscreen" || r.kind == "onscreen") {
            Placed p = readPlaced(w, i);
            Box b = box(p);
            // A box that ends exactly on the canvas edge counts as outside. A centred picture 100
            // wide at x -50 ends at 0 and is offscreen; at -49 it ends at 1 and is not. A box that
            // straddles an edge is neither outside nor inside, so it fails both kinds of rule.
            bool outside = b.x1 <= 0 || b.x0 >= kCanvasW || b.y1 <= 0 || b.y0 >= kCanvasH;
            bool inside = b.x0 >= 0 && b.x1 <= kCanvasW && b.y0 >= 0 && b.y1 <= kCanvasH;
            if (r.kind == "offscreen" && !outside)
                return describe(p) + " reaches the canvas: its box is " + describe(b);
            if (r.kind == "onscreen" && !inside)
                return describe(p) + " is not wholly on the canvas: its box is " + describe(b);
            return "";
        }
        if (r.kind == "apart" || r.kind == "overlaps") {
            std::vector<Placed> ps;
            while (i < w.size()) ps.push_back(readPlaced(w, i));
            if (ps.size() < 2) throw std::invalid_argument(r.kind + " needs two objects or more");
            // Tests each pair, not just neighbours in the list, so "overlaps" with three objects
            // needs all three pairs to meet. The first pair that breaks the rule is the one
            // reported.
            for (size_t a = 0; a < ps.size(); ++a)
                for (size_t b = a + 1; b < ps.size(); ++b) {
                    Box ba = box(ps[a]), bb = box(ps[b]);
                    bool hit = ba.intersects(bb);
                    if (r.kind == "apart" && hit)
                        return describe(ps[a]) + " (" + describe(ba) + ") touches " + describe(ps[b]) + " (" +
                               describe(bb) + ")";
                    if (r.kind == "overlaps" && !hit)
                        return describe(ps[a]) + " (" + describe(ba) + ") does not reach " + describe(ps[b]) +
                               " (" + describe(bb) + ")";
                }
            return "";
        }
        if (r.kind == "near") {
            // A hint points at what it shows: its box touches the target's or stops short of it by at most D.
            double gap = number(w, i);
            // Declarators are initialised from left to right, so a is surely the first object on
            // the line and b the second.
            Placed a = readPlaced(w, i), b = readPlaced(w, i);
            Box ba = box(a), bb = box(b);
            // The empty space between the boxes along one axis, or 0 where their spans overlap.
            // With one box ending at x 150 and the other starting at 160, gx is 10. The larger of
            // the two axes is compared, not the diagonal: 8 across and 9 up passes a limit of 10.
            double gx = std::max({0.0, bb.x0 - ba.x1, ba.x0 - bb.x1});
            double gy = std::max({0.0, bb.y0 - ba.y1, ba.y0 - bb.y1});
            if (std::max(gx, gy) > gap)
                return describe(a) + " (" + describe(ba) + ") is " + fmt(std::max(gx, gy)) + " points from " +
                       describe(b) + " (" + describe(bb) + "), more than " + fmt(gap);
            return "";
        }
        if (r.kind == "finger") {
            double min = number(w, i);
            Placed p = readPlaced(w, i);
            const Entry& e = entry(p.image);
            // The scaled size before any rotation, unlike the boxes used by the other placed
            // rules. The absolute value lets a mirrored picture count with its full size: 100 at
            // scale 0.59 or -0.59 gives 59, too small for a minimum of 60.
            double bw = e.w * std::abs(p.sx), bh = e.h * std::abs(p.sy);
            if (bw < min || bh < min)
                return describe(p) + " is " + fmt(bw) + " x " + fmt(bh) + ", smaller than a finger (" +
                       fmt(min) + ")";
            return "";
        }
        if (r.kind == "maxsize" || r.kind == "minsize") {
            double mw = number(w, i), mh = number(w, i);
            if (i >= w.size()) throw std::invalid_argument(r.kind + " needs images");
            for (; i < w.size(); ++i) {
                // These limits apply to the manifest size, with no scale involved. One side out of
                // range is enough to fail; a side equal to the limit passes.
                const Entry& e = entry(w[i]);
                if (r.kind == "maxsize" && (e.w > mw || e.h > mh))
                    return "\"" + e.name + "\" is " + std::to_string(e.w) + " x " + std::to_string(e.h) +
                           ", more than " + fmt(mw) + " x " + fmt(mh);
                if (r.kind == "minsize" && (e.w < mw || e.h < mh))
                    return "\"" + e.name + "\" is " + std::to_string(e.w) + " x " + std::to_string(e.h) +
                           ", less than " + fmt(mw) + " x " + fmt(mh);
            }
            return "";
        }
        if (r.kind == "samesize" || r.kind == "canvas") {
            if (w.empty()) throw std::invalid_argument(r.kind + " needs images");
            const Entry& first = entry(w[0]);
            // For "samesize" the first image sets the size the others must match, so it also
            // passes its own comparison in the loop.
            int ww = r.kind == "canvas" ? 1024 : first.w, hh = r.kind == "canvas" ? 768 : first.h;
            for (const auto& name : w) {
                const Entry& e = entry(name);
                if (e.w != ww || e.h != hh)
                    return "\"" + e.name + "\" is " + std::to_string(e.w) + " x " + std::to_string(e.h) +
                           ", not " + std::to_string(ww) + " x " + std::to_string(hh) +
                           (r.kind == "canvas" ? " (the canvas)" : " like \"" + first.name + "\"");
            }
            return "";
        }
        if (r.kind == "wipe") {
            // The rubbing area follows the finger; the finger positions from which it touches the dirt form
            // a rectangle, which must leave room for a back-and-forth stroke of the given size on screen.
            double sw = number(w, i), sh = number(w, i);
            Placed tool = readPlaced(w, i);
            Placed target = readPlaced(w, i);
            if (tool.hasPosition) throw std::invalid_argument("the rubbing area follows the finger: no 'at'");
            // The tool has no position of its own, so its box is relative to a finger at the
            // origin, while the target's box is in canvas points.
            Box t = box(tool), d = box(target);
            // A finger at f puts the tool at f + t, which meets the target while f lies between
            // d.x0 - t.x1 and d.x1 - t.x0, and likewise in y. With a tool at y -35..-15 and dirt
            // at y 728..768, the finger can be at y 743..803.
            Box fingers{d.x0 - t.x1, d.y0 - t.y1, d.x1 - t.x0, d.y1 - t.y0};
            // Cuts the finger positions down to what the screen allows. In the example above y 803
            // becomes 758, which leaves 15 points of height: a stroke of 15 fits and one of 16
            // does not. When the dirt is out of reach the rectangle turns inside out and its size
            // is negative, hence the "no place" wording below.
            Box reach{std::max(fingers.x0, kFingerMargin), std::max(fingers.y0, kFingerMargin),
                      std::min(fingers.x1, kCanvasW - kFingerMargin),
                      std::min(fingers.y1, kCanvasH - kFingerMargin)};
            if (reach.w() < sw || reach.h() < sh)
                return describe(tool) + " rubs " + describe(target) + " (" + describe(d) +
                       ") only with the finger in " +
                       (reach.w() > 0 && reach.h() > 0 ? describe(reach)
                                                       : std::string("no place on the screen")) +
                       ", less than a " + fmt(sw) + " x " + fmt(sh) + " stroke";
            return "";
        }
        // Also reached by a misspelt kind, which therefore fails as a malformed rule instead of
        // being skipped.
        throw std::invalid_argument("unknown rule '" + r.kind + "'");
    }

private:
    // Throws for an unknown name, so callers can use the reference without a check.
    const Entry& entry(const std::string& name) {
        const Entry* e = m_.find(name);
        if (!e) throw std::invalid_argument("\"" + name + "\" is not in the manifest");
        return *e;
    }
    Box box(const Placed& p) {
        const Entry& e = entry(p.image);
        return boxOf(p, e.w, e.h);
    }
    // Tests the index before reading, so a line that ends too early is reported as malformed.
    static double number(const std::vector<std::string>& w, size_t& i) {
        if (i >= w.size()) throw std::invalid_argument("a number is missing");
        return toNumber(w[i++]);
    }

    const Manifest& m_;
};

}  // namespace

// An unreadable rules file is not a failed rule: the std::runtime_error from readLines passes
// through to the caller.
RuleReport checkRules(const Manifest& manifest, const std::string& rulesFile, std::ostream& out,
                      bool verbose) {
    RuleReport report;
    auto lines = readLines(rulesFile);
    Checker checker(manifest);
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string where = rulesFile + ":" + std::to_string(n + 1);
        std::vector<std::string> words;
        try {
            words = splitWords(lines[n]);
        } catch (const std::invalid_argument& e) {
            // A line that cannot be split has no kind to check, so it adds to failed but not to
            // checked.
            out << where << ": " << e.what() << "\n";
            ++report.failed;
            continue;
        }
        // Blank and comment lines count nowhere; past this point words[0] exists.
        if (words.empty()) continue;
        Rule r{words[0], std::vector<std::string>(words.begin() + 1, words.end()), where};
        ++report.checked;
        std::string why;
        try {
            why = checker.check(r);
        } catch (const std::invalid_argument& e) {
            why = std::string("malformed rule: ") + e.what();
        }
        if (!why.empty()) {
            ++report.failed;
            out << where << ": FAILED " << r.kind << ": " << why << "\n";
        } else if (verbose) {
            out << where << ": ok " << lines[n] << "\n";
        }
    }
    return report;
}

}  // namespace img
