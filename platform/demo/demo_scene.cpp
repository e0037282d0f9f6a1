// The demo scene's layout, animations and touch handling.
#include "platform/demo/demo_scene.h"

#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/input.h"

namespace platform {

namespace {
// Scales are fixed rather than fitted to the pictures, so that a dump reads the same whatever
// sizes the asset pack gives them.
constexpr float kRoomScale = 0.8f;
// Picture i stands at place i, and the loop in build counts to three by itself, so another room
// needs an entry in both arrays and a higher count.
const char* const kRooms[] = {"bathroom_level.png", "Fridge_level.png", "living_room_level.png"};
const eng::Vec2 kRoomPlaces[] = {{220, 300}, {512, 300}, {804, 300}};
}  // namespace

std::unique_ptr<eng::Scene> DemoScreen::createScene() {
    auto scene = eng::Scene::create();
    scene->add(create());
    return scene;
}

// The nodes are made by build, not by the constructor: a screen made any other way has null
// pointers and no rooms.
std::unique_ptr<DemoScreen> DemoScreen::create() {
    auto screen = std::make_unique<DemoScreen>();
    screen->build();
    return screen;
}

void DemoScreen::build() {
    eng::Engine& e = engine();

    background_ = add(eng::Sprite::create("home.png"), -1);
    background_->setPosition(512, 384);

    for (int i = 0; i < 3; ++i) {
        eng::Sprite* room = add(eng::Sprite::create(kRooms[i]));
        room->setPosition(kRoomPlaces[i]);
        room->setScale(kRoomScale);
        rooms_.push_back(room);
    }
    // Each room moves its own way, for ever: a bob, a wobble, a pulse.
    rooms_[0]->runAction(eng::repeatForever(eng::seq(eng::moveBy(1.0, {0, 20}), eng::moveBy(1.0, {0, -20}))));
    // The angles are absolute, so after the first half swing from upright each turn covers 16
    // degrees in half a second.
    rooms_[1]->runAction(eng::repeatForever(eng::seq(eng::rotateTo(0.5, 8), eng::rotateTo(0.5, -8))));
    rooms_[2]->runAction(eng::repeatForever(eng::seq(eng::fadeTo(1.0, 150), eng::fadeTo(1.0, 255))));

    title_ = add(eng::Label::createWithTTF("Tidy home", "arial.ttf", 64), 2);
    title_->setPosition(512, 680);
    // The title starts invisible so that the fade has something to bring in; the sound waits its
    // turn in the sequence and plays once the fade is over.
    title_->setOpacity(0);
    title_->runAction(
        eng::seq(eng::fadeIn(1.0), eng::callFunc([&e] { e.audio().playEffect("tada_01.mp3"); })));

    progress_ = add(eng::ProgressBar::create("progress_bar_star_pa.png"), 1);
    progress_->setTypeBar();
    progress_->setMidpoint({0, 0.5f});
    progress_->setBarChangeRate({1, 0});
    progress_->setPercentage(0);
    progress_->setPosition(512, 560);
    // Ten points every half second fill the bar in about five seconds. The name is the key
    // fillStep uses to stop the timer, so the two strings must match.
    schedule(
        "fill", [this](float dt) { fillStep(dt); }, 0.5f);

    sparkles_ = add(eng::ParticleEffect::create("star.plist"), 3);
    sparkles_->setPosition(512, 560);
    sparkles_->setDuration(1.0f);

    restart_ = add(eng::Button::create("level_button.png"), 2);
    restart_->setPosition(900, 90);
    restart_->setScale(0.5f);
    restart_->setPressedActionEnabled(true);
    // The listener captures the engine rather than the screen, and createScene is static, so a
    // restart takes nothing from the screen being replaced. Only a finished press counts; the
    // other phases return at once.
    restart_->addTouchEventListener([&e](eng::Button*, eng::TouchEventType type) {
        if (type != eng::TouchEventType::Ended) return;
        e.audio().playEffect("button_press.mp3");
        e.replaceScene(createScene());
    });

    auto touch = std::make_unique<eng::TouchListener>();
    touch->onBegan = [this](const eng::Touch& t) { return touchBegan(t); };
    touch->onMoved = [this](const eng::Touch& t) { touchMoved(t); };
    touch->onEnded = [this](const eng::Touch& t) { touchEnded(t); };
    // A cancelled touch lets go of the room just as a lifted finger does; otherwise held_ would
    // stay set.
    touch->onCancelled = [this](const eng::Touch& t) { touchEnded(t); };
    addTouchListener(std::move(touch));

    auto keys = std::make_unique<eng::KeyListener>();
    keys->onKeyReleased = [&e](eng::KeyCode key) {
        if (key == eng::KeyCode::Back) e.end();
    };
    addKeyListener(std::move(keys));
}

// Returns true only when a room was hit, with held_ and lastTouch_ set for the moves that follow.
bool DemoScreen::touchBegan(const eng::Touch& t) {
    const eng::Vec2 p = convertToNodeSpace(t.getLocation());
    // Front-most first: the rooms are drawn in the order they were added.
    for (auto it = rooms_.rbegin(); it != rooms_.rend(); ++it) {
        eng::Sprite* room = *it;
        if (!room->getBoundingBox().containsPoint(p)) continue;
        held_ = room;
        lastTouch_ = p;
        engine().audio().playEffect("bubble_pop.mp3");
        // The jump has no net movement: the room rises 60 units and comes down where it started.
        room->runAction(eng::jumpBy(0.5, {0, 0}, 60, 1));
        return true;
    }
    return false;
}

void DemoScreen::touchMoved(const eng::Touch& t) {
    if (!held_) return;
    const eng::Vec2 p = convertToNodeSpace(t.getLocation());
    // The room moves by the finger's step instead of jumping to the finger, so it stays gripped
    // where it was touched. Grabbed at 530, 310 and dragged to 540, 330, a room at 512, 300 goes
    // to 522, 320.
    held_->setPosition(held_->getPosition() + (p - lastTouch_));
    lastTouch_ = p;
}

void DemoScreen::touchEnded(const eng::Touch&) {
    held_ = nullptr;
}

// Counts calls and ignores the frame time: from 0, the tenth call reaches 100 and gets past the
// return below.
void DemoScreen::fillStep(float) {
    progress_->setPercentage(progress_->getPercentage() + 10);
    if (progress_->getPercentage() < 100) return;
    // Stopping the timer keeps the sparkles and the music from starting again every half second.
    unschedule("fill");
    sparkles_->resetSystem();
    engine().audio().playEffect("win_contest_music.mp3");
}

}  // namespace platform
