// The fridge level finished by touch whatever odd moves come between its steps (seeded).
#include <gtest/gtest.h>

#include "app/level_property_test_support.h"
#include "screens/fridge/fridge_test_support.h"

namespace {

using fridgetest::centreOf;
using fridgetest::Fridge_Game;

void playFridge(uint32_t seed) {
    Fridge_Game g;
    Fridge_View& v = *g.view;
    gametest::Level_Surface level;
    level.layer = &v;
    level.draggables = [&v] {
        std::vector<eng::Node*> all{v.sprayBottle(), v.sponge()};
        all.insert(all.end(), v.spoiltItems().begin(), v.spoiltItems().end());
        all.insert(all.end(), v.freshItems().begin(), v.freshItems().end());
        return all;
    };
    level.keepOff = [&v] { return std::vector<eng::Node*>{v.homeButton(), v.nextButton()}; };

    std::vector<std::function<void()>> steps;
    steps.push_back([&] { g.openTheDoor(); });
    steps.push_back([&] { g.waitForTheBins(); });
    for (int n = 1; n <= 10; ++n) steps.push_back([&g, n] { g.throwItem(n); });
    steps.push_back([&] {
        // The bottle comes to its rest point 4.5 s after the last item went in.
        g.until(g.now() + 4.6);
        g.down(centreOf(*v.sprayBottle()));
        g.sprayAll();
    });
    steps.push_back([&] {
        g.until(g.now() + 2.1);
        g.down(centreOf(*v.sponge()));
        g.wipeAll();
    });
    steps.push_back([&] { g.until(g.now() + 4.1); });
    for (size_t k = 0; k < 10; ++k)
        steps.push_back([&g, k] {
            g.placeStep(k);
            g.seconds(2.1);  // the next one out of the bag
        });
    steps.push_back([&] {
        g.closeTheDoor();
        g.seconds(2.2);
    });
    gametest::playWithOddMoves(seed, g.game(), level, steps, [&] {
        return v.closeAllowed() == Fridge_View::kClosed && v.nextButton()->getPositionX() < 1024;
    });
}

LEVEL_PROPERTY_TEST(FridgeProperty, playFridge);

}  // namespace
