// The dump's trace lines (docs/scripting.md), for the headless runtime and the embedded game.
#include "platform/headless/scene_trace.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace platform {

namespace {

// Two decimals, and never "-0.00".
std::string fixed2(float v) {
    // Rounding -0.004 to two decimals would give "-0.00"; replacing it with 0 first drops the
    // sign.
    if (std::fabs(v) < 0.005f) v = 0;
    char buf[48];
    // The largest float has 39 digits before the point, so with sign, decimals and null it still
    // fits in 48.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

void traceNode(eng::Engine& engine, eng::Node& n, int depth) {
    const std::string_view image = n.imageName();
    std::string line = "node " + std::to_string(depth) + " " + n.className() + " " +
                       (image.empty() ? std::string("-") : std::string(image));
    line += " x=" + fixed2(n.getPositionX()) + " y=" + fixed2(n.getPositionY());
    line += " visible=" + std::string(n.isVisible() ? "1" : "0");
    line += " opacity=" + std::to_string(n.getOpacity());
    line += " rotation=" + fixed2(n.getRotation());
    line += " scale=" + fixed2(n.getScaleX()) + "," + fixed2(n.getScaleY());
    line += " z=" + std::to_string(n.getLocalZOrder());
    engine.trace(line);
    // The parent's line is already out, so it precedes its children even when their z is negative.
    for (eng::Node* child : n.sortedChildren()) traceNode(engine, *child, depth + 1);
}

}  // namespace

// With no scene running the dump writes nothing, and the script goes on.
void traceScene(eng::Engine& engine) {
    if (eng::Scene* s = engine.runningScene()) traceNode(engine, *s, 0);
}

}  // namespace platform
