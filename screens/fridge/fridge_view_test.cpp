// The fridge screen as built: its objects, their order and settings, the intro's timing, and how
// the home button, any key and the next button are routed.
#include <gtest/gtest.h>

#include "screens/fridge/fridge_test_support.h"

namespace {

using eng::Vec2;
using fridgetest::centreOf;
using fridgetest::Fridge_Game;
using fridgetest::near;

// Compares the layer's children, pointer by pointer, with a list in the order buildObjects creates
// them. The order holds whatever local z a part has, so a door at z 3 still comes before the bins
// at z 0. An object added, dropped or moved in buildObjects has to change here too.
TEST(FridgeView, ObjectsAreBuiltInTheirOrder) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    std::vector<eng::Node*> expected = {v.background(), v.fridgeBody()};
    // Generic because the arrays differ in length; inserting a range also converts each sprite
    // pointer to the node pointer that the list holds.
    auto append = [&](const auto& all) { expected.insert(expected.end(), all.begin(), all.end()); };
    append(v.dirtSpots());
    expected.push_back(v.snakeTail());
    append(v.spoiltItems());
    expected.push_back(v.milkSplash());
    append(v.bees());
    append(v.differentBees());
    expected.push_back(v.closedDoor());
    append(v.doorFrames());
    for (eng::Node* n :
         {static_cast<eng::Node*>(v.openDoor()), static_cast<eng::Node*>(v.handle1()),
          static_cast<eng::Node*>(v.handle2()), static_cast<eng::Node*>(v.brownBinBack()),
          static_cast<eng::Node*>(v.brownBinFront()), static_cast<eng::Node*>(v.greenBinBack()),
          static_cast<eng::Node*>(v.greenBinFront()), static_cast<eng::Node*>(v.throwZone())})
        expected.push_back(n);
    append(v.sprayStains());
    append(v.wipeArrows());
    append(v.silhouettes());
    append(v.freshItems());
    // The list type is spelled out because sprites and particle effects are mixed here, and a bare
    // braced list of both would have no single type to deduce. The home button comes just before
    // the next button because Place_Home_Button is called between placeGirl and the making of the
    // next button.
    for (eng::Node* n : std::initializer_list<eng::Node*>{
             v.craftBagBack(), v.craftBagFront(), v.sprayMist(), v.sprayBottle(), v.sprayNozzle(),
             v.soapBubbles(), v.sponge(), v.shineBurst(), v.hintHand(), v.girlBody(), v.girlEyesClosed(),
             v.girlHair(), v.homeButton(), v.nextButton()})
        expected.push_back(n);

    // The children are owned by the layer, so only their raw pointers are gathered, for comparing
    // identity.
    std::vector<eng::Node*> built;
    for (const auto& c : v.children()) built.push_back(c.get());
    EXPECT_EQ(built, expected);
    // No confetti exists in a new level, which is why the list above has no place for it.
    EXPECT_EQ(v.confetti(), nullptr);
    // Array elements count from 0 and image names from 1, so element 9 asks for image 10. Formats
    // with a fixed 0 before the number give 010, while the plain ones, such as the silhouettes,
    // give 10.
    EXPECT_EQ(v.spoiltItems()[9]->imageName(), "Fridge_Wormy_Item_010_Demo.png");
    EXPECT_EQ(v.spoiltItems()[0]->imageName(), "Fridge_Wormy_Item_01_Demo.png");
    EXPECT_EQ(v.dirtSpots()[17]->imageName(), "Fridge_Dirt_Spot_18.png");
    EXPECT_EQ(v.doorFrames()[2]->imageName(), "Fridge_Open_Door_03.png");
    EXPECT_EQ(v.silhouettes()[9]->imageName(), "Fridge_Item_Silhouette_10.png");
    EXPECT_EQ(v.craftBagFront()->imageName(), "Fridge_Craft_Bag_2.png");
    EXPECT_EQ(v.handle2()->imageName(), "Fridge_Handle_02.png");
}

// One object's expected settings. The defaults are the commonest values, so a row stops at its
// last unusual field. Rows are filled by position: to give a rotation, a row must also spell out
// z, global z, visibility, opacity and anchor, and reordering the fields would shift the values in
// the rows.
struct Layout_Row {
    const char* what;
    eng::Node* node;
    Vec2 at;
    Vec2 scale;
    int z = 0;
    float globalZ = 0;
    bool visible = true;
    int opacity = 255;
    Vec2 anchor{0.5f, 0.5f};
    float rotation = 0;
};

// Checks positions and scales in the layer's own units, so the banner's squeeze shows only in the
// layer's Y scale, 1 - 48/768 = 0.9375, and not in the rows. No time is advanced here, so looping
// actions have not yet changed anything: the next button is still at 0.7.
TEST(FridgeView, ObjectsStandAsBuiltUnderTheBannerSqueeze) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    EXPECT_FLOAT_EQ(v.getScaleY(), 1 - 48.0f / 768);  // the simulated host's banner
    // Sprites stand at their design points, but effects placed through wide() do not. With W =
    // 1024 and H = 768 the milk splash goes from (792.54, 266.19) to (792.54 * 1024 / 768, 266.19
    // * 768 / 1024) = (1056.72, 199.6425). The next button's 1977.24 is its design x of 977.24
    // plus the shift of 1000 that keeps it off the screen.
    const Layout_Row rows[] = {
        {"background", v.background(), {512, 384}, {1, 1}},
        {"fridgeBody", v.fridgeBody(), {1500, 201.30f}, {1, 1}},
        {"dirtSpots 1", v.dirtSpots()[0], {708.68f, 515.78f}, {1, 1}, 0, 0, false},
        {"dirtSpots 18", v.dirtSpots()[17], {842.46f, 164.36f}, {1, 1}, 0, 0, false},
        {"snakeTail", v.snakeTail(), {681.72f, 104.46f}, {0, 0}, 0, 0, false, 255, {1, 0}},
        {"spoiltItems 10", v.spoiltItems()[9], {1500, 107.46f}, {1, 1}, 0, 0, false},
        {"milkSplash", v.milkSplash(), {1056.72f, 199.6425f}, {0.8f, 0.6f}, 0, 3},
        {"bees 1", v.bees()[0], {669.74f, 423.93f}, {0.6f, 0.6f}, 2, 0, false, 255, {2.5f, 0.5f}},
        {"bees 5", v.bees()[4], {899.36f, 82.50f}, {0.6f, 0.6f}, 2, 0, false, 255, {0.5f, 0.5f}, 30},
        {"differentBees 1",
         v.differentBees()[0],
         {846.45f, 209.29f},
         {0.6f, 0.6f},
         2,
         0,
         false,
         255,
         {3.5f, 0.5f}},
        {"differentBees 2",
         v.differentBees()[1],
         {626.81f, 198.31f},
         {0.6f, 0.6f},
         2,
         0,
         false,
         255,
         {0.5f, 0.5f},
         40},
        {"closedDoor", v.closedDoor(), {1284.35f, 281.17f}, {1, 1}, 3, 0, true, 255, {0, 0.5f}},
        {"doorFrames 2", v.doorFrames()[1], {348.27f, 256.21f}, {1, 1}, 3, 0, false},
        {"openDoor", v.openDoor(), {315.32f, 270.19f}, {1, 1}, 0, 0, false},
        {"handle1", v.handle1(), {1601.83f, 279.17f}, {1, 1}, 3},
        {"handle2", v.handle2(), {1608.82f, 280.17f}, {1, 1}, 3, 0, true, 255, {0.7f, 0.5f}},
        {"brownBinBack", v.brownBinBack(), {-200, 263.20f}, {1, 1}},
        {"brownBinFront", v.brownBinFront(), {-200, 268.19f}, {1, 1}},
        {"greenBinBack", v.greenBinBack(), {-380.13f, 263.20f}, {1, 1}},
        {"greenBinFront", v.greenBinFront(), {-380.13f, 263.20f}, {1, 1}},
        {"throwZone", v.throwZone(), {538.96f, 394.98f}, {1, 1}, 0, 0, false},
        {"sprayStains 1", v.sprayStains()[0], {708.68f, 515.78f}, {1, 1}, 0, 0, false},
        {"wipeArrows 1", v.wipeArrows()[0], {742.62f, 547.73f}, {1, 1}, 1, 0, true, 0, {0.5f, 0.5f}, -45},
        {"wipeArrows 18", v.wipeArrows()[17], {883.39f, 204.30f}, {1, 1}, 1, 0, true, 0, {0.5f, 0.5f}, -45},
        {"silhouettes 8", v.silhouettes()[7], {2000, 200.30f}, {1.1f, 1.1f}, 1, 0, true, 0},
        {"freshItems 8", v.freshItems()[7], {2000, 200.30f}, {1.3f, 1.3f}, 2, 0, false},
        {"craftBagBack", v.craftBagBack(), {-300, 260.20f}, {1, 1}, 1},
        {"craftBagFront", v.craftBagFront(), {-300, 260.20f}, {1, 1}, 3},
        {"sprayMist", v.sprayMist(), {400, 384}, {1, 1}, 0, 0, false, 255, {0.5f, 0.5f}, 25},
        {"sprayBottle", v.sprayBottle(), {-300, 270.19f}, {1, 1}},
        {"sprayNozzle", v.sprayNozzle(), {-1000, 270.19f}, {0.2f, 1.5f}, 0, 0, false, 255, {0.5f, 0.5f}, 25},
        {"soapBubbles", v.soapBubbles(), {-400, 202.6425f}, {1.9f, 1.9f}, 0, 0, true, 255, {0.5f, 0.5f}, 25},
        {"sponge", v.sponge(), {-300, 270.19f}, {0.8f, 0.8f}, 0, 0, true, 255, {0.5f, 0.5f}, 25},
        {"shineBurst", v.shineBurst(), {751.4533f, 288.12f}, {1, 1}, 0, 3, false},
        {"hintHand", v.hintHand(), {652.77f, 283.17f}, {1, 1}, 3, 0, true, 0},
        {"girlBody", v.girlBody(), {-500, 239.24f}, {1, 1}, 0, 5},
        {"girlEyesClosed", v.girlEyesClosed(), {-462.06f, 239.24f}, {1, 1}, 0, 5, false},
        {"girlHair", v.girlHair(), {-459.07f, 239.24f}, {1, 1}, 0, 5},
        {"homeButton", v.homeButton(), {44.77f, 613.62f}, {0.7f, 0.7f}},
        {"nextButton", v.nextButton(), {1977.24f, 613.62f}, {0.7f, 0.7f}},
    };
    for (const Layout_Row& r : rows) {
        // Names the row in a failure message, since the checks below are the same lines for all
        // the objects.
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(near(r.node->getPosition(), r.at));
        EXPECT_FLOAT_EQ(r.node->getScaleX(), r.scale.x);
        EXPECT_FLOAT_EQ(r.node->getScaleY(), r.scale.y);
        EXPECT_EQ(r.node->getLocalZOrder(), r.z);
        EXPECT_EQ(r.node->getGlobalZOrder(), r.globalZ);
        EXPECT_EQ(r.node->isVisible(), r.visible);
        EXPECT_EQ(r.node->getOpacity(), r.opacity);
        // Anchors are small fractions of an object's size, so they get a much finer tolerance than
        // positions need.
        EXPECT_TRUE(near(r.node->getAnchorPoint(), r.anchor, 1e-6f));
        EXPECT_FLOAT_EQ(r.node->getRotation(), r.rotation);
    }
    EXPECT_EQ(v.doorState(), Fridge_View::kDoorClosed);
    EXPECT_EQ(v.sprayState(), Fridge_View::kToolUnused);
    EXPECT_EQ(v.spongeState(), Fridge_View::kToolUnused);
    EXPECT_EQ(v.spoiltUnlocked(), Fridge_View::kSpoiltLocked);
    EXPECT_EQ(v.closeAllowed(), Fridge_View::kMayClose);
    for (int32_t s : v.spoiltState()) EXPECT_EQ(s, Fridge_View::kSpoiltWaiting);
    for (int32_t s : v.freshState()) EXPECT_EQ(s, Fridge_View::kFreshWaiting);
}

// Follows the intro by the clock: each slide is a 1 s delay and a 1 s move, so the parts must
// still be at their starting points at 1.0 and at their targets at 2.0. The whoosh is scheduled
// separately, also for 1 s, and has to coincide with the start of the move.
TEST(FridgeView, IntroSlidesTheFridgeInAndTheHandTapsBesideTheHandle) {
    Fridge_Game game;
    Fridge_View& v = *game.view;
    EXPECT_EQ(game.timed(game.start(), "effect play"),
              std::vector<std::string>{"0.000 effect play Help_to_clean_this_dirty_Fridge.mp3 id=1 once"});
    const std::pair<eng::Node*, Vec2> slides[] = {{v.fridgeBody(), {761.59f, 201.30f}},
                                                  {v.closedDoor(), {546.94f, 285.16f}},
                                                  {v.handle1(), {863.42f, 279.17f}},
                                                  {v.handle2(), {901.36f, 278.17f}}};
    const Vec2 from[] = {{1500, 201.30f}, {1284.35f, 281.17f}, {1601.83f, 279.17f}, {1608.82f, 280.17f}};
    game.until(1.0);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(slides[i].first->getPosition(), from[i]));
    EXPECT_EQ(game.timed(game.start(), "tool_back_to_place"),
              std::vector<std::string>{"1.000 effect play tool_back_to_place.mp3 id=2 once"});
    game.until(2.0);
    for (const auto& [node, to] : slides) EXPECT_TRUE(near(node->getPosition(), to));

    // The hand's cycle: hidden for 3 s, then two taps and a fade, again and again.
    EXPECT_EQ(v.hintHand()->getOpacity(), 0);
    // One cycle lasts 3 + 0.5 + 4 * 0.2 + 0.5 = 4.8 s. The hand is fully shown at 3.5, at the far
    // end of its first tap at 3.7, back at rest after the second at 4.3 and gone at 4.8. The
    // second cycle therefore shows it fully at 4.8 + 3.5 = 8.3.
    game.until(3.5);
    EXPECT_EQ(v.hintHand()->getOpacity(), 255);
    game.until(3.7);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {692.77f, 283.17f}));
    game.until(4.3);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {652.77f, 283.17f}));
    game.until(4.8);
    EXPECT_EQ(v.hintHand()->getOpacity(), 0);
    game.until(8.3);
    EXPECT_EQ(v.hintHand()->getOpacity(), 255);
    // Drags before the door has opened do not stop it.
    game.down({100, 100});
    // Each move goes through Touch_Moved, which calls dismissHint before anything else, so this
    // drag would reveal a hint dismissed too early.
    game.rub({100, 100}, 6);
    game.up();
    // 3.7 s into the second cycle, 4.8 + 3.7 = 8.5, the hand must again be at the far end of its
    // first tap, as it was at 3.7.
    game.until(8.5);
    EXPECT_TRUE(near(v.hintHand()->getPosition(), {692.77f, 283.17f}));
}

// What the popup's opening leaves in the trace, without the sound ids.
const std::vector<std::string> kOpening = {"effect pause-all",    "music pause",
                                           "loop pause",          "host showIconAd (IIII)V 0 768 0 0",
                                           "host hideBanner ()V", "host showRectangleBanner (I)V 4"};

// Returns the sound and host steps traced since the mark, in order, leaving out other kinds of
// entry so that they cannot upset an exact comparison.
std::vector<std::string> openingSteps(Fridge_Game& game, size_t mark) {
    std::vector<std::string> out;
    for (std::string t : game.since(mark, {"effect", "music", "loop", "host showIconAd", "host hideBanner",
                                           "host showRectangleBanner"})) {
        // Cuts from the id to the end of the entry, so "effect play button_press.mp3 id=2 once"
        // becomes "effect play button_press.mp3". Ids depend on how many sounds came before, so
        // comparing them would tie the test to the intro.
        if (const size_t id = t.find(" id="); id != std::string::npos) t.erase(id);
        out.push_back(t);
    }
    return out;
}

// The click must come before the popup's steps, because the opening pauses all effects. The
// popup's global z of 1000 puts it above the level's highest, the girl's 5.
TEST(FridgeView, HomeButtonClicksThenOpensThePopupOverTheFridge) {
    Fridge_Game game;
    game.until(0.5);
    const size_t mark = game.mark();
    game.down(centreOf(*game.view->homeButton()));
    std::vector<std::string> expected = {"effect play button_press.mp3"};
    expected.insert(expected.end(), kOpening.begin(), kOpening.end());
    EXPECT_EQ(openingSteps(game, mark), expected);
    ASSERT_EQ(game.popups().size(), 1u);
    EXPECT_EQ(game.popups()[0]->getGlobalZOrder(), 1000);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(game.engine().isPaused());

    // Nothing of the level runs while it is up: the whoosh due at 1 s waits for NO.
    game.up();
    // Takes the clock to at least 3.5 s, well past the 1 s at which the whoosh would have sounded
    // had the level kept running.
    game.seconds(3);
    EXPECT_TRUE(game.timed(game.start(), "tool_back_to_place").empty());
    Exit_PopUp_Ad_View* popup = game.popups()[0];
    // The button's centre is in the popup's own coordinates, so it is converted to world space
    // before the tap.
    game.tapCanvas(popup->convertToWorldSpace(centreOf(*popup->no())));
    const double resumed = game.now();
    // The popup opened at 0.5 s, with 0.5 s of the whoosh's 1 s delay left. After the resume it
    // must still be silent at 0.4 s and have sounded once by 0.55 s; a delay that restarted or
    // kept counting would fail one of the two checks.
    game.until(resumed + 0.4);
    EXPECT_TRUE(game.timed(game.start(), "tool_back_to_place").empty());
    game.until(resumed + 0.55);
    EXPECT_EQ(game.timed(game.start(), "tool_back_to_place").size(), 1u);
    EXPECT_EQ(open_check, 0);
}

// Unlike the home button, a key gives no click, so the trace is the opening steps alone. A second
// key must leave no trace at all, not merely no second popup.
TEST(FridgeView, AnyKeyOpensThePopupOnce) {
    Fridge_Game game;
    size_t mark = game.mark();
    game.anyKey();  // not the back key
    EXPECT_EQ(openingSteps(game, mark), kOpening);
    mark = game.mark();
    game.anyKey();
    EXPECT_TRUE(game.since(mark).empty());
    EXPECT_EQ(game.popups().size(), 1u);
}

TEST(FridgeView, TheHomeButtonOnlyClicksWhileAPopupIsOpen) {
    Fridge_Game game;
    open_check = 1;  // as a popup leaves it; its catcher would keep the touch from the button
    const size_t mark = game.mark();
    game.tap(centreOf(*game.view->homeButton()));
    EXPECT_EQ(game.sounds(mark), std::vector<std::string>{"button_press.mp3"});
    EXPECT_TRUE(game.popups().empty());
    EXPECT_FALSE(game.engine().isPaused());
}

// Waits until 2.5 s so that the intro's whoosh and slides are over and any sound after the mark
// comes from the tap. The tap lands on the button's design point, while the button itself stands
// 1000 further right.
TEST(FridgeView, TheNextButtonIsOutOfReachUntilTheLevelIsDone) {
    Fridge_Game game;
    game.until(2.5);
    const size_t mark = game.mark();
    game.tap({977.24f, 613.62f});
    // Gives a scene change, had the tap caused one, time to take effect before the screen's name
    // is read.
    game.frames(2);
    EXPECT_TRUE(game.sounds(mark).empty());
    EXPECT_EQ(game.screenName(), "Fridge_View");
}

// The window is 1920 / 1024 = 1.875 times the design's width but 1080 / 768 = 1.40625 times its
// height, so a touch has to be mapped back by different factors across and up, and through the
// banner's squeeze as well, to hit its object.
TEST(FridgeView, TouchesFindTheirObjectsOnAStretchedScreenUnderTheBanner) {
    Fridge_Game game({1920, 1080});
    Fridge_View& v = *game.view;
    EXPECT_LT(v.getScaleY(), 1.0f);  // squeezed by the simulated host's banner
    EXPECT_FLOAT_EQ(v.sx, 1);        // the canvas is stretched, the design stays 1024 x 768
    game.openTheDoor();
    EXPECT_EQ(v.doorState(), Fridge_View::kDoorOpened);
    game.waitForTheBins();
    // Items are numbered from 1 here and states from 0, so item 10 is checked at index 9. The door
    // has to be opened and the bins waited for first, as spoilt food starts out locked.
    game.throwItem(10);
    EXPECT_EQ(v.spoiltState()[9], Fridge_View::kSpoiltInBin);
}

}  // namespace
