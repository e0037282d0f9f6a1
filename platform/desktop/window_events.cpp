// The desktop's input: the left button or the first finger is the one finger; back keys are Back.
#include "platform/desktop/window_events.h"

namespace platform {

// Events enter through handle, which turns mouse and finger positions into drawable pixels using
// the sizes given here, keeps the newest in last_ and passes it to toGame. There the host overlay
// may take the touch; otherwise the engine gets it, then the recorder if one is set. Losing the
// focus or going to the background ends a held touch at last_, because those events carry no
// position.
void WindowEvents::setSizes(int windowW, int windowH, int pixelW, int pixelH) {
    pixelW_ = float(pixelW);
    pixelH_ = float(pixelH);
    // A window 512 points wide with a 1024 pixel drawable gives a scale of 2, so point 100 becomes
    // pixel 200. A width of zero falls back to 1 instead of dividing by zero.
    kx_ = windowW > 0 ? float(pixelW) / float(windowW) : 1.0f;
    ky_ = windowH > 0 ? float(pixelH) / float(windowH) : 1.0f;
}

eng::Vec2 WindowEvents::fromWindow(float x, float y) const {
    return {x * kx_, y * ky_};
}

// SDL gives finger positions as fractions of the window, so the pixel size alone is the factor:
// 0.25 of 1024 is pixel 256.
eng::Vec2 WindowEvents::fromFinger(float x, float y) const {
    return {x * pixelW_, y * pixelH_};
}

// The host's own views over the game (the simulated host's ads and prompts) see a touch first.
bool WindowEvents::hostTakes(TouchPhase phase, eng::Vec2 pixel) const {
    HostOverlay* overlay = hostOverlay();
    return overlay && overlay->takeTouch(phase, pixel, {pixelW_, pixelH_});
}

void WindowEvents::toGame(TouchPhase phase, int id, eng::Vec2 pixel) {
    // A touch the host takes reaches neither the engine nor the recorder.
    if (hostTakes(phase, pixel)) return;
    switch (phase) {
        case TouchPhase::Down:
            engine_.touchDown(id, pixel);
            break;
        case TouchPhase::Move:
            engine_.touchMove(id, pixel);
            break;
        case TouchPhase::Up:
            engine_.touchUp(id, pixel);
            break;
        case TouchPhase::Cancel:
            engine_.touchCancel(id, pixel);
            break;
    }
    // The recorder is given no touch id, which works because handle lets in one touch at a time
    // while recording.
    if (recorder_) recorder_->touch(phase, pixel);
}

// The host is asked once, and if it takes the cancel the engine hears nothing. Otherwise mouse and
// finger, which can both be down when nothing is recorded, are each cancelled under their own id.
void WindowEvents::cancelTouch() {
    if ((mouseDown_ || finger_) && hostTakes(TouchPhase::Cancel, last_)) {
        mouseDown_ = false;
        finger_.reset();
    }
    if (mouseDown_) engine_.touchCancel(kMouse, last_);
    if (finger_) engine_.touchCancel(kFinger, last_);
    // Must run before the resets below, since touching() reads what they clear.
    if (recorder_ && touching()) recorder_->touch(TouchPhase::Cancel, last_);
    mouseDown_ = false;
    finger_.reset();
}

void WindowEvents::toBackground() {
    // Minimising can send both MINIMIZED and HIDDEN; the flag lets just the first through.
    if (background_) return;
    background_ = true;
    // Comes first so that a recording has the cancel ahead of the move to the background.
    cancelTouch();
    if (recorder_) recorder_->background();
    if (hooks_.background) hooks_.background();
}

void WindowEvents::toForeground() {
    if (!background_) return;
    background_ = false;
    if (recorder_) recorder_->foreground();
    if (hooks_.foreground) hooks_.foreground();
}

void WindowEvents::window(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            toForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            if (hooks_.resized) hooks_.resized();
            break;
        // A finger lifted while another window has the focus never comes back to us.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouch();
            break;
        default:
            break;
    }
}

void WindowEvents::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (hooks_.quit) hooks_.quit();
            break;
        case SDL_WINDOWEVENT:
            window(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            toBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            toForeground();
            break;

        // Mouse events that SDL makes up from fingers are left out: the fingers come themselves.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || mouseDown_)
                break;
            // No button is down here, so touching() means a finger is held. The press is dropped
            // whole: mouseDown_ stays false, so its moves and release are ignored too.
            if (recorder_ && touching()) break;
            mouseDown_ = true;
            last_ = fromWindow(float(e.button.x), float(e.button.y));
            toGame(TouchPhase::Down, kMouse, last_);
            break;
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
            last_ = fromWindow(float(e.motion.x), float(e.motion.y));
            toGame(TouchPhase::Move, kMouse, last_);
            break;
        case SDL_MOUSEBUTTONUP:
            // A cancel clears mouseDown_, so a late release stops here and the engine gets no end
            // for a touch already cancelled.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            mouseDown_ = false;
            last_ = fromWindow(float(e.button.x), float(e.button.y));
            toGame(TouchPhase::Up, kMouse, last_);
            break;

        case SDL_FINGERDOWN:
            if (finger_) break;  // one finger at a time
            if (recorder_ && touching()) break;
            finger_ = e.tfinger.fingerId;
            last_ = fromFinger(e.tfinger.x, e.tfinger.y);
            toGame(TouchPhase::Down, kFinger, last_);
            break;
        case SDL_FINGERMOTION:
            // While finger 7 is held, moves of finger 8 stop here.
            if (!finger_ || *finger_ != e.tfinger.fingerId) break;
            last_ = fromFinger(e.tfinger.x, e.tfinger.y);
            toGame(TouchPhase::Move, kFinger, last_);
            break;
        case SDL_FINGERUP:
            if (!finger_ || *finger_ != e.tfinger.fingerId) break;
            finger_.reset();
            last_ = fromFinger(e.tfinger.x, e.tfinger.y);
            toGame(TouchPhase::Up, kFinger, last_);
            break;

        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            // A recording keeps the frame size it started with: the screens lay themselves out by it.
            if (e.key.keysym.sym == SDLK_F11 && hooks_.toggleFullscreen && !recorder_) hooks_.toggleFullscreen();
            if (e.key.keysym.sym == SDLK_F12 && hooks_.shot) hooks_.shot();
            if (e.key.keysym.sym == SDLK_F9 && recorder_) recorder_->mark();
            break;
        case SDL_KEYUP:
            switch (e.key.keysym.sym) {
                case SDLK_F9:
                case SDLK_F11:
                case SDLK_F12:
                    break;  // the runtime's own keys
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    engine_.keyReleased(eng::KeyCode::Back);
                    // Of the key releases sent to the engine, just Back is recorded too.
                    if (recorder_) recorder_->backKey();
                    break;
                default:
                    engine_.keyReleased(eng::KeyCode::Other);
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace platform
