// Script lines for what the window hands the game, stamped with the frame they belong to.
#include "platform/desktop/recorder.h"

#include <cstdio>

#include "engine/view.h"

namespace platform {

namespace {

// Nine significant digits give back the same float, so the replay touches the same point.
std::string point(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g %.9g", double(p.x), double(p.y));
    return buf;
}

}  // namespace

// Six decimals name one frame exactly (the reader allows for the rounding).
void Recorder::line(const std::string& command, uint64_t frame) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "at %.6f ", double(frame) / 60.0);
    out_ << stamp << command << "\n";
    out_.flush();  // a crash loses nothing the player did before it
}

void Recorder::touch(TouchPhase phase, eng::Vec2 viewPixel) {
    const eng::View* view = engine_.view();
    const eng::Vec2 canvas = view ? view->viewToCanvas(viewPixel) : viewPixel;
    const char* name = phase == TouchPhase::Down   ? "down "
                       : phase == TouchPhase::Move ? "move "
                       : phase == TouchPhase::Up   ? "up "
                                                   : "cancel ";
    line(name + point(canvas));
}

void Recorder::backKey() {
    line("key back");
}
void Recorder::background() {
    line("background");
}
void Recorder::foreground() {
    line("foreground");
}
void Recorder::host(const std::string& command) {
    line("host " + command);
}

void Recorder::mark() {
    line("dump");
    line("shot mark-" + std::to_string(nextFrame()) + ".png");
}

// After the last frame that ran: the window closed before the next one.
void Recorder::quit() {
    line("quit", engine_.frames());
}

}  // namespace platform
