// The fridge's first task: the door opens, the spoilt food is thrown into its bins, and the bins,
// the food and the bees leave for the spray bottle.
#include "engine/actions.h"
#include "screens/carry_rule.h"
#include "screens/fridge/fridge_tables.h"
#include "screens/fridge/fridge_view.h"

using namespace fridge;

// The first touch inside the door's box moves doorState_ off kDoorClosed, so the rest runs once
// per level. Everything below hangs on delays counted from that touch: the voice at 2 s, the brown
// bin at 5 s, the green bin and the unlocking of the food at 6 s.
void Fridge_View::openDoorTest(eng::Vec2 p) {
    // Also while the door is still sliding in.
    if (doorState_ != kDoorClosed || !closedDoor_->getBoundingBox().containsPoint(p)) return;
    doorState_ = kDoorOpened;
    play("door_open.mp3");
    Run_Once("LetsGetridoffbaditems_Sound", &Fridge_View::LetsGetridoffbaditems_Sound, 2);

    // The girl comes in, looks, and goes.
    const std::pair<eng::Sprite*, float> girl[] = {
        {girlBody_, -500}, {girlHair_, -459.07f}, {girlEyesClosed_, -462.06f}};
    // Each part arrives at 2 s, waits until 4 s and is gone at 5 s. All three share one meeting
    // point but leave for different x values, so backX has to travel with its sprite.
    for (const auto& [part, backX] : girl)
        part->runAction(eng::seq(eng::delay(1), eng::easeBackInOut(eng::moveTo(1, at(177.55f, 239.24f))),
                                 eng::delay(2), eng::easeBackInOut(eng::moveTo(1, at(backX, 239.24f)))));
    girlEyesClosed_->runAction(eng::repeatForever(
        eng::seq(eng::delay(0.5), eng::show(), eng::delay(0.5), eng::hide(), eng::delay(0.5))));

    for (eng::Sprite* spot : dirtSpots_) spot->setVisible(true);
    // spoiltItems_, spoiltState_ and kSpoiltItems share one index. The items get their places
    // before they are made visible below.
    for (size_t i = 0; i < spoiltItems_.size(); ++i) spoiltItems_[i]->setPosition(at(kSpoiltItems[i].home));
    snakeTail_->setVisible(true);
    // Whatever the hand was still doing has to end first, or two sets of moves would pull at it
    // together.
    hintHand_->stopAllActions();
    startHintDemonstration();
    for (eng::Sprite* item : spoiltItems_) item->setVisible(true);

    for (eng::Sprite* bee : bees_) bee->setVisible(true);
    // A 6 s round, 4 s of it hidden; the two half turns add up to 360 degrees, so each round
    // starts at the same angle. The loop also goes on after allThrownTest sends the bee away.
    bees_[1]->runAction(eng::repeatForever(
        eng::seq(eng::rotateBy(1, 180), eng::hide(), eng::delay(4), eng::show(), eng::rotateBy(1, 180))));
    differentBees_[0]->setVisible(true);
    differentBees_[0]->runAction(eng::repeatForever(
        eng::seq(eng::delay(1), eng::show(), eng::rotateBy(4, -360), eng::hide(), eng::delay(1))));
    differentBees_[1]->setVisible(true);
    differentBees_[2]->setVisible(true);

    handle1_->runAction(eng::seq(eng::delay(0.2), eng::hide()));
    handle2_->runAction(eng::seq(eng::delay(0.2), eng::hide(), eng::moveTo(0.1, at(1224, 279.17f))));
    handle2_->runAction(eng::rotateBy(0.5, -25));
    // Hidden before it moves, so the jump to x 2000 is not seen. The same order holds for
    // handle2_.
    closedDoor_->runAction(eng::seq(eng::delay(0.2), eng::hide(), eng::moveTo(0.2, at(2000, 279.17f))));
    // The door swings open through its in-between frames.
    for (size_t i = 0; i < doorFrames_.size(); ++i)
        doorFrames_[i]->runAction(
            eng::seq(eng::delay(0.1 * double(i + 1)), eng::show(), eng::delay(0.1), eng::hide()));
    // Frame i shows from 0.1 * (i + 1) s for 0.1 s. The third one hides at 0.4 s, just as the open
    // door takes over.
    openDoor_->runAction(eng::seq(eng::delay(0.4), eng::show()));

    // The bins slide in; the food can be moved once the green one has arrived.
    brownBinBack_->runAction(
        eng::seq(eng::delay(5), eng::easeBackOut(eng::moveTo(0.6, at(434.13f, 263.20f)))));
    brownBinFront_->runAction(
        eng::seq(eng::delay(5), eng::easeBackOut(eng::moveTo(0.6, at(434.13f, 268.19f)))));
    Run_Once("DustBin_Sound", &Fridge_View::DustBin_Sound, 5);
    greenBinBack_->runAction(
        eng::seq(eng::delay(6), eng::easeBackOut(eng::moveTo(0.6, at(254.42f, 263.20f)))));
    greenBinFront_->runAction(
        eng::seq(eng::delay(6), eng::easeBackOut(eng::moveTo(0.6, at(254.42f, 268.19f)))));
    // This callback does more than sound: it unlocks the food, at 6 s, while the green bin is
    // starting its 0.6 s slide.
    Run_Once("MovingEffect_Sound", &Fridge_View::MovingEffect_Sound, 6);
}

// Shown once: the hand goes to the food and twice drags it to the bins.
void Fridge_View::startHintDemonstration() {
    const eng::Vec2 start = at(687.71f, 413.95f);
    // Each call builds a new sequence of 7.4 s, since the hand runs it twice. Its first half ends
    // near the brown bin, its second near the green one.
    auto drag = [this] {
        return eng::seq(eng::fadeIn(0.5), eng::moveTo(0.6, at(542.95f, 367.03f)),
                        eng::moveTo(0.3, at(463.08f, 309.12f)), eng::fadeOut(1),
                        eng::moveTo(1, at(798.53f, 396.98f)), eng::fadeIn(1),
                        eng::moveTo(1, at(460.09f, 476.85f)), eng::moveTo(0.5, at(281.38f, 390.99f)),
                        eng::moveTo(0.5, at(268.40f, 305.13f)), eng::fadeOut(1));
    };
    // The first drag starts at 0.2 + 1 + 0.2 + 0.3 + 5 = 6.7 s, just after the green bin has come
    // to rest at 6.6 s.
    hintHand_->runAction(eng::seq(eng::fadeOut(0.2), eng::delay(1), eng::rotateTo(0.2, -130),
                                  eng::moveTo(0.3, start), eng::delay(5), drag(), eng::moveTo(0.3, start),
                                  drag()));
}

void Fridge_View::pickSpoiltItems(eng::Vec2 p) {
    if (spoiltUnlocked_ != kSpoiltMovable) return;
    // Every waiting item under the finger: overlapping ones are lifted together.
    for (size_t i = 0; i < spoiltItems_.size(); ++i) {
        eng::Sprite* item = spoiltItems_[i];
        if (spoiltState_[i] != kSpoiltWaiting || !item->getBoundingBox().containsPoint(p)) continue;
        sendHintAway();
        play("category_selection_3.mp3");
        spoiltState_[i] = kSpoiltHeld;
        Carry_Pick_Up(item);
        // The finger holds the item a little below its middle. With the scale of 1.2 the box
        // reaches 0.72 of the item's height above the finger and 0.48 below, and it is this larger
        // box that is tested against the throw zone.
        item->setAnchorPoint({0.5f, 0.4f});
        item->setScale(1.2f);
        item->setLocalZOrder(1);
    }
}

// Any drag, for the rest of the level, ends the hand's demonstration.
void Fridge_View::dismissHint() {
    if (doorState_ != kDoorOpened) return;
    hintHand_->stopAllActions();
    hintHand_->runAction(eng::seq(eng::fadeOut(0.2), eng::moveTo(0.5, {2000, 2000})));
}

// An item is thrown during a move, not on release. Its state leaves kSpoiltHeld here, so
// dropSpoiltItems passes over it when the finger lifts.
void Fridge_View::dragSpoiltItems(eng::Vec2 p) {
    for (size_t i = 0; i < spoiltItems_.size(); ++i) {
        if (spoiltState_[i] != kSpoiltHeld) continue;
        eng::Sprite* item = spoiltItems_[i];
        const Spoilt_Item& data = kSpoiltItems[i];
        item->setPosition(p);
        // This must come before the jump below is started, as it would stop that too.
        item->stopAllActions();
        if (!item->getBoundingBox().intersectsRect(throwZone_->getBoundingBox())) continue;

        // Thrown the moment it meets the zone; the finger no longer moves it.
        spoiltState_[i] = kSpoiltInBin;
        if (data.voice) play(data.voice);
        play("item_in_bin.mp3");
        // The table row picks the bin, not the place where the item met the zone; both bins share
        // one zone.
        const bool brown = data.bin == Bin::Brown;
        eng::Sprite* back = brown ? brownBinBack_ : greenBinBack_;
        eng::Sprite* front = brown ? brownBinFront_ : greenBinFront_;
        front->setLocalZOrder(3);  // the item falls behind the bin's front
        // Only the scale is restored. The anchor stays at (0.5, 0.4), so that point of the item is
        // what lands on data.landing.
        item->setScale(1);
        item->runAction(eng::together(eng::jumpTo(1, at(data.landing), data.jumpHeight, 1),
                                      eng::rotateBy(0.5, data.turn)));
        // kSnakeItem counts from 1, i from 0. The tail is a sprite of its own and has to be thrown
        // along with its item.
        if (i + 1 == kSnakeItem)
            snakeTail_->runAction(
                eng::together(eng::jumpTo(1, at(257, 325), 200, 1), eng::rotateBy(0.5, -380)));
        const auto shake = brown ? &Fridge_View::BrownBin_Shake : &Fridge_View::GreenBin_Shake;
        for (eng::Sprite* part : {back, front})
            part->runAction(eng::together(eng::jumpBy(0.6, {0, 0}, data.binHop, 1),
                                          eng::callFunc([this, shake] { (this->*shake)(0); })));
    }
}

// Both halves wait 0.5 s and swing through the same angles, the front always at 0.1 s a step. The
// last angle has to be 0, or the bin would stay tilted.
void Fridge_View::shakeBin(eng::Sprite* back, eng::Sprite* front, const float (&angles)[4],
                           const double (&backSteps)[4]) {
    back->runAction(eng::seq(eng::delay(0.5), eng::rotateTo(backSteps[0], angles[0]),
                             eng::rotateTo(backSteps[1], angles[1]), eng::rotateTo(backSteps[2], angles[2]),
                             eng::rotateTo(backSteps[3], angles[3])));
    front->runAction(eng::seq(eng::delay(0.5), eng::rotateTo(0.1, angles[0]), eng::rotateTo(0.1, angles[1]),
                              eng::rotateTo(0.1, angles[2]), eng::rotateTo(0.1, angles[3])));
}

void Fridge_View::BrownBin_Shake(float) {
    shakeBin(brownBinBack_, brownBinFront_, {-5, 10, -10, 0}, {0.04, 0.04, 0.04, 0.04});
}

void Fridge_View::GreenBin_Shake(float) {
    // The back's last step is ten times slower than the others.
    shakeBin(greenBinBack_, greenBinFront_, {-3, 6, -6, 0}, {0.04, 0.04, 0.04, 0.4});
}

void Fridge_View::dropSpoiltItems() {
    for (size_t i = 0; i < spoiltItems_.size(); ++i) {
        if (spoiltState_[i] != kSpoiltHeld) continue;
        eng::Sprite* item = spoiltItems_[i];
        play("tool_back_to_place.mp3");
        // Waiting again at once, so the item can be caught while it is still gliding home.
        spoiltState_[i] = kSpoiltWaiting;
        item->stopAllActions();
        // The home places are meant for the middle anchor; with 0.4 left in place the item would
        // come to rest a tenth of its height too high.
        item->setAnchorPoint({0.5f, 0.5f});
        item->setScale(1);
        item->setLocalZOrder(0);
        Carry_Send(item, eng::moveTo(0.4, at(kSpoiltItems[i].home)));
    }
}

void Fridge_View::allThrownTest() {
    for (int32_t s : spoiltState_)
        if (s != kSpoiltInBin) return;
    // The new state makes the loop above return on later calls, so the clear-out cannot start
    // twice.
    spoiltState_.fill(kSpoiltCleared);

    // The 2 s wait outlasts the last item's 1 s jump and the bin's shake, which for the green back
    // ends at about 1.02 s.
    auto leave = [this](eng::Vec2 to) {
        return eng::seq(eng::delay(2), eng::easeBackOut(eng::moveTo(0.6, at(to))));
    };
    snakeTail_->runAction(leave({-200, 263.20f}));
    brownBinBack_->runAction(leave({-200, 263.20f}));
    brownBinFront_->runAction(leave({-200, 268.19f}));
    greenBinBack_->runAction(leave({-380, 263.20f}));
    greenBinFront_->runAction(leave({-380, 268.19f}));
    for (size_t i = 0; i < spoiltItems_.size(); ++i)
        spoiltItems_[i]->runAction(
            leave(kSpoiltItems[i].bin == Bin::Green ? kGreenItemsAway : kBrownItemsAway));
    Run_Every("DustBin_Sound", &Fridge_View::DustBin_Sound, 1, 1, 2);  // at 2 s and at 3 s

    auto flyAway = [this](eng::Sprite* bee, const Bee& data) {
        bee->runAction(eng::seq(eng::delay(data.leaveAfter), eng::moveTo(1, at(data.leaveTo)), eng::hide()));
    };
    for (size_t i = 0; i < bees_.size(); ++i) flyAway(bees_[i], kBees[i]);
    for (size_t i = 0; i < differentBees_.size(); ++i) flyAway(differentBees_[i], kDifferentBees[i]);

    // It reaches its rest point at 3.5 + 1 = 4.5 s and stops wobbling, upright, at 5.5 s.
    sprayBottle_->runAction(eng::seq(eng::delay(3.5), eng::easeBackOut(eng::moveTo(1, at(kToolRest))),
                                     eng::rotateTo(0.25, 10), eng::rotateTo(0.25, -10),
                                     eng::rotateTo(0.25, 10), eng::rotateTo(0.25, 0)));
    // Two actions run side by side on each arrow. The two moves of the bob cancel out, so an arrow
    // does not drift however long it repeats.
    for (eng::Sprite* arrow : wipeArrows_) {
        arrow->runAction(eng::seq(eng::delay(2.5), eng::fadeIn(0.5)));
        arrow->runAction(
            eng::repeatForever(eng::seq(eng::moveBy(0.5, at(5, 5)), eng::moveBy(0.5, at(-5, -5)))));
    }
}

void Fridge_View::LetsGetridoffbaditems_Sound(float) {
    play("awww_lets_get_rid_of_the_bed_items.mp3");
}

void Fridge_View::DustBin_Sound(float) {
    play("tool_back_to_place.mp3");
}

// pickSpoiltItems does nothing until this has run, so the delay given to Run_Once in openDoorTest
// is also how long the player has to wait.
void Fridge_View::MovingEffect_Sound(float) {
    spoiltUnlocked_ = kSpoiltMovable;
    play("tool_back_to_place.mp3");
}
