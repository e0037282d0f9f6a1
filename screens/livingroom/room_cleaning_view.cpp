// Building the living room's cleaning screen, its home and next buttons and its back key.
#include "screens/livingroom/room_cleaning_view.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/design.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/hint_rule.h"
#include "screens/scene_flow.h"

// Coordinate tables feed the layout code, which places the sprites first and then starts the
// animations, since those need the sprite pointers already set. Sprite groups are numbered from 1
// and the tables from 0, so the loops read row n - 1. Hint hands are created hidden but keep
// bobbing from the start, and only the floor hints are told to show here. A touch is offered to
// the home button, the next button and then the cleaning tasks.
std::unique_ptr<Room_Cleaning_View> Room_Cleaning_View::create() {
    auto layer = std::make_unique<Room_Cleaning_View>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<eng::Scene> Room_Cleaning_View::createScene() {
    return sceneWith(create());
}

std::unique_ptr<eng::Scene> roomCleaningScene() {
    return Room_Cleaning_View::createScene();
}

namespace {

constexpr const char* kBackdrop[] = {"wall.png",  "Cd.png",    "floor.png", "living_room_bg_01.png",
                                     "cd_02.png", "tree.png",  "kabat.png", "window.png",
                                     "Door.png",  "carpet.png"};

struct Frame_Row {
    Design_Point at;
    float rotation;
};
// Frames 1, 3 and 4 hang crooked.
constexpr std::array<Frame_Row, 6> kFrameRows{{
    {{547.94f, 562.71f}, -20},
    {{611.84f, 502.80f}, 0},
    {{660.76f, 571.69f}, 20},
    {{697.70f, 494.82f}, -20},
    {{373.23f, 387.99f}, 0},
    {{323.31f, 347.06f}, 0},
}};
// Row order follows the image numbers: the first place goes to floor_dust_01.png, the second to
// floor_dust_02.png.
constexpr std::array<Design_Point, 2> kDustPlaces{{{192.53f, 106.46f}, {802.52f, 78.50f}}};
constexpr std::array<Design_Point, 3> kCobwebPlaces{
    {{801.52f, 601.64f}, {578.89f, 563.70f}, {168.57f, 611.63f}}};
constexpr std::array<Design_Point, 2> kCrackPlaces{{{757.60f, 436.91f}, {865.42f, 436.91f}}};
constexpr Design_Point kWindowDustPlace{995.21f, 513.79f};
constexpr Design_Point kHomeButtonPlace{50.76f, 49.55f};
// Out of reach until the frames hang straight.
constexpr Design_Point kNextButtonWaiting{977.24f, 44.56f, 1000, 0};

// A hint hand: where it starts (unplaced ones stay parked), its turn, and the two steps of its bob.
struct Hint_Row {
    // Ignored when placed is false; the hand then stays at kOffCanvas until its first bob step
    // moves it.
    Design_Point start;
    bool placed;
    float rotation;
    Design_Point first, second;
    // Seconds for one step, not the whole bob: 0.5 gives a one-second loop.
    double stepTime;
};
constexpr std::array<Hint_Row, 2> kFloorHintRows{{
    {{169.56f, 187.32f}, true, 90, {169.56f, 187.32f, 0, -20}, {169.56f, 187.32f}, 0.5},
    // Glides in from its parking place during its first step, before it shows at 1.0 s.
    {{}, false, 50, {713.67f, 130.42f}, {713.67f, 130.42f, 0, -20}, 0.5},
}};
// The first hand starts on its own first target, so it stands still for half a second before its
// bob becomes visible. The other two move at once.
constexpr std::array<Hint_Row, 3> kCobwebHintRows{{
    {{687.71f, 647.57f}, true, 30, {687.71f, 647.57f}, {687.71f, 647.57f, 0, -20}, 0.5},
    {{434.13f, 564.70f}, true, 0, {434.13f, 564.70f, 20, 0}, {434.13f, 564.70f}, 0.5},
    {{33.79f, 561.71f}, true, 0, {33.79f, 561.71f, 20, 0}, {33.79f, 561.71f}, 0.5},
}};
constexpr std::array<Hint_Row, 2> kCrackHintRows{{
    {{754.60f, 525.77f}, true, 90, {754.60f, 525.77f}, {754.60f, 525.77f, 0, -20}, 0.5},
    {{856.43f, 542.74f}, true, 90, {856.43f, 542.74f, 0, -20}, {856.43f, 542.74f}, 0.5},
}};
// A long sweep rather than a bob: y goes from 558.71 to 338.08 in one second and back in the next.
// Ending on the start point lets the loop repeat without a jump.
constexpr Hint_Row kWindowHintRow{{896.37f, 558.71f}, true, 0, {896.37f, 338.08f}, {896.37f, 558.71f}, 1.0};
constexpr std::array<Hint_Row, 3> kFrameHintRows{{
    {{466.08f, 549.73f}, true, 0, {466.08f, 549.73f, 20, 0}, {466.08f, 549.73f}, 1.0},
    {{612.84f, 469.86f}, true, 0, {612.84f, 469.86f, 20, 0}, {612.84f, 469.86f}, 1.0},
    {{589.87f, 631.59f}, true, 60, {589.87f, 631.59f, 0, -20}, {589.87f, 631.59f}, 1.0},
}};

// The format must take exactly one int. The zero in "frame_0%d.png" is literal, so 3 gives
// "frame_03.png" but 10 would give "frame_010.png". Names longer than 63 characters are cut.
std::string Numbered_Image(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Both values are absolute scales, reached in the order given, half a second each. The callers
// here pass the larger one first.
eng::ActionPtr Pulse(float low, float high) {
    return eng::repeatForever(eng::seq(eng::scaleTo(0.5, low), eng::scaleTo(0.5, high)));
}

}  // namespace

// Leaves the whole group off the canvas, so the caller has to position each sprite afterwards.
template <size_t N>
void Room_Cleaning_View::Place_Group(Numbered<N>& group, const char* format) {
    for (int n = 1; n <= group.size(); ++n) group[n] = place(Numbered_Image(format, n), at(kOffCanvas));
}

// A template because Hint_Row lives in this file's unnamed namespace, where the class declaration
// cannot name it.
template <class Row>
eng::Sprite* Room_Cleaning_View::Place_Hint(const Row& row) {
    eng::Sprite* hint = place("hand (1).png", at(kOffCanvas));
    if (row.placed) hint->setPosition(at(row.start));
    hint->setRotation(row.rotation);
    hint->setVisible(false);
    return hint;
}

// The targets are fixed points, so the loop pulls the hand back to them wherever it was put
// before.
template <class Row>
void Room_Cleaning_View::Bob_Hint(eng::Sprite* hint, const Row& row) {
    hint->runAction(eng::repeatForever(
        eng::seq(eng::moveTo(row.stepTime, at(row.first)), eng::moveTo(row.stepTime, at(row.second)))));
}

bool Room_Cleaning_View::Build_Layout() {
    Place_Objects();
    // Slides the tool in from kFloorAway over one second. Its tip is not moved along here and
    // stays at kFloorAway.
    floorTool->runAction(eng::easeBackInOut(eng::moveTo(1.0, at(kFloorHome))));
    Start_Animations();
    engine().audio().playEffect("Help to Clean this Dirty Room.mp3");
    return true;
}

void Room_Cleaning_View::Place_Objects() {
    for (const char* image : kBackdrop) place(image, {W / 2, H / 2});

    Place_Group(pictureFrames, "frame_0%d.png");
    for (int n = 1; n <= pictureFrames.size(); ++n) {
        // Frame 3 reads row 2, so it hangs at (660.76, 571.69) turned by 20. Array indexing is
        // unchecked: a group that grows needs its table to grow too.
        pictureFrames[n]->setPosition(at(kFrameRows[n - 1].at));
        pictureFrames[n]->setRotation(kFrameRows[n - 1].rotation);
    }
    Place_Group(floorDust, "floor_dust_0%d.png");
    for (int n = 1; n <= floorDust.size(); ++n) floorDust[n]->setPosition(at(kDustPlaces[n - 1]));
    Place_Group(cobwebs, "net_0%d.png");
    for (int n = 1; n <= cobwebs.size(); ++n) cobwebs[n]->setPosition(at(kCobwebPlaces[n - 1]));
    Place_Group(wallCracks, "wall_crack_0%d.png");
    for (int n = 1; n <= wallCracks.size(); ++n) wallCracks[n]->setPosition(at(kCrackPlaces[n - 1]));
    windowDust = place("window_dust.png", at(kWindowDustPlace));

    floorTool = place("floor_cleaning_tool.png", at(kFloorAway));
    // Only the tips' boxes are used: where the vacuum and the broom do their work.
    floorToolTip = place("frame_04.png", at(kFloorAway));
    floorToolTip->setVisible(false);
    // The scale shapes the box that counts as the working area, even though the sprite is never
    // seen at this point.
    floorToolTip->setScale(1.2f * sx, 0.5f * sy);
    cobwebTool = place("net_cleaning_tool.png", at(kCobwebAway));
    // The anchor is both the point placed at kCobwebAway and the pivot of the swing in
    // Start_Animations, so changing it shifts both.
    cobwebTool->setAnchorPoint({0.9f, 0});
    cobwebToolTip = place("frame_04.png", at(kCobwebAway));
    cobwebToolTip->setVisible(false);
    wallTool = place("wall_cleaning_tool.png", at(kWallStart));
    wallTool->setAnchorPoint({0.5f, 0});
    windowTool = place("mirror_wash_use_tool.png", at(kWindowStart));
    windowTool->setScale(2 * sx, 2 * sy);

    for (int n = 1; n <= floorHints.size(); ++n) floorHints[n] = Place_Hint(kFloorHintRows[n - 1]);
    for (int n = 1; n <= cobwebHints.size(); ++n) cobwebHints[n] = Place_Hint(kCobwebHintRows[n - 1]);
    for (int n = 1; n <= crackHints.size(); ++n) crackHints[n] = Place_Hint(kCrackHintRows[n - 1]);
    windowHint = Place_Hint(kWindowHintRow);
    for (int n = 1; n <= frameHints.size(); ++n) frameHints[n] = Place_Hint(kFrameHintRows[n - 1]);

    Place_Home_Button(kHomeButtonPlace);
    nextButton = place("next_button.png", at(kNextButtonWaiting));
    nextButton->setScale(0.7f * sx, 0.7f * sy);
}

void Room_Cleaning_View::Start_Animations() {
    cobwebTool->runAction(eng::repeatForever(eng::seq(eng::rotateTo(0.3, -5), eng::rotateTo(0.3, 5))));
    const float m = mean();
    // Replaces the separate sx and sy scales set in Place_Objects with one uniform value. With m
    // at 1 the tool swings between 2.1 and 2.
    windowTool->runAction(Pulse(2.1f * m, 2 * m));

    for (int n = 1; n <= floorHints.size(); ++n) Bob_Hint(floorHints[n], kFloorHintRows[n - 1]);
    for (int n = 1; n <= cobwebHints.size(); ++n) Bob_Hint(cobwebHints[n], kCobwebHintRows[n - 1]);
    for (int n = 1; n <= crackHints.size(); ++n) Bob_Hint(crackHints[n], kCrackHintRows[n - 1]);
    Bob_Hint(windowHint, kWindowHintRow);
    for (int n = 1; n <= frameHints.size(); ++n) Bob_Hint(frameHints[n], kFrameHintRows[n - 1]);
    // By the time the hands show, the second one has finished its 0.5 s glide and is already
    // bobbing in place.
    for (eng::Sprite* hint : floorHints) Show_Hint(hint, 1.0);

    nextButton->runAction(Pulse(0.8f, 0.7f));
}

// The three calls run in turn for every touch, and no result is looked at, so a button press also
// reaches Task_Pick_Ups.
void Room_Cleaning_View::Touch_Began(eng::Vec2 p) {
    Home_Button_Test(p);
    Next_Button_Test(p);
    Task_Pick_Ups(p);
}

// No popup check: while the popup is up its catcher keeps every touch from the level.
void Room_Cleaning_View::Next_Button_Test(eng::Vec2 p) {
    // The button's position is the only lock: at kNextButtonWaiting its box is out of reach.
    // Moving it into view is what makes the next scene available.
    if (!nextButton->getBoundingBox().containsPoint(p)) return;
    engine().audio().playEffect("button_press.mp3");
    engine().replaceScene(roomDecorationScene());
}
