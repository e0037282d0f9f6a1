// The fridge's last task: the fresh food goes onto its outlines one item at a time in a fixed
// order, then the door is closed and the next button comes.
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/carry_rule.h"
#include "screens/fridge/fridge_tables.h"
#include "screens/fridge/fridge_view.h"

using namespace fridge;

namespace {

size_t index(const Fresh_Step& step) {
    return size_t(step.item - 1);
}

}  // namespace

// Only the next item of the order reacts: its own state is waiting and the one before is placed.
void Fridge_View::pickFreshItem(eng::Vec2 p) {
    for (size_t k = 0; k < std::size(kFreshOrder); ++k) {
        const size_t i = index(kFreshOrder[k]);
        if (freshState_[i] != kFreshWaiting) continue;
        if (k > 0 && freshState_[index(kFreshOrder[k - 1])] != kFreshPlaced) continue;
        if (!freshItems_[i]->getBoundingBox().containsPoint(p)) continue;
        if (k == 0) sendHintAway();
        freshState_[i] = kFreshHeld;
        freshItems_[i]->setLocalZOrder(3);
        // A pop-out or a jump back ends here; caught on its way to the bag, it shows now.
        Carry_Pick_Up(freshItems_[i]);
        freshItems_[i]->setVisible(true);
        play("category_selection_3.mp3");
    }
}

void Fridge_View::dragFreshItems(eng::Vec2 p) {
    for (size_t k = 0; k < std::size(kFreshOrder); ++k) {
        const Fresh_Step& step = kFreshOrder[k];
        const size_t i = index(step);
        if (freshState_[i] != kFreshHeld) continue;
        eng::Sprite* item = freshItems_[i];
        item->setPosition(p);
        item->setLocalZOrder(step.heldZ);
        if (!item->getBoundingBox().intersectsRect(silhouettes_[i]->getBoundingBox())) continue;

        // It snaps onto its outline during the drag.
        if (step.voice) play(step.voice);
        play("bubble_pop.mp3");
        item->stopAllActions();
        item->runAction(
            eng::together(eng::jumpTo(1, at(kSilhouettePlaces[i]), 50, 1), eng::scaleTo(1, 1.1f)));
        if (k + 1 < std::size(kFreshOrder))
            freshItems_[index(kFreshOrder[k + 1])]->runAction(
                eng::seq(eng::delay(2), eng::jumpTo(1, at(step.nextPopOut), 60, 1)));
        Run_Once("Gooditemspopupsound", &Fridge_View::Gooditemspopupsound, 2);
        freshState_[i] = kFreshPlaced;
    }
}

void Fridge_View::dropFreshItems() {
    for (const Fresh_Step& step : kFreshOrder) {
        const size_t i = index(step);
        if (freshState_[i] != kFreshHeld) continue;
        Carry_Send(freshItems_[i], eng::jumpTo(1, at(step.returnPoint), 50, 1));
        freshState_[i] = kFreshWaiting;
        freshItems_[i]->setLocalZOrder(2);
        play("tool_back_to_place.mp3");
    }
}

void Fridge_View::allPlacedTest() {
    for (int32_t s : freshState_)
        if (s != kFreshPlaced) return;
    freshState_.fill(kFreshAllPlaced);
    for (eng::Sprite* bag : {craftBagBack_, craftBagFront_})
        bag->runAction(eng::seq(eng::delay(1), eng::easeBackInOut(eng::moveTo(1, at(kBagAway)))));
    shineBurst_->runAction(eng::seq(eng::show(), eng::delay(2), eng::hide()));
    play("tada_01.mp3");
    Run_Once("Youhavegorskills", &Fridge_View::Youhavegorskills, 1);

    // The hand points at the open door; any drag stops it. The dismissal the last drag started
    // must not carry its first cycle off to where it was sending the hand.
    const eng::Vec2 point = at(308.34f, 320.11f);
    hintHand_->stopAllActions();
    hintHand_->setPosition(point);
    hintHand_->runAction(
        eng::repeatForever(eng::seq(eng::delay(1), eng::fadeIn(0.5), eng::moveTo(0.5, at(315.34f, 320.11f)),
                                    eng::moveTo(0.5, point), eng::fadeOut(0.2))));
    // The door and its handles, still hidden, stand ready in front of the food.
    closedDoor_->runAction(eng::seq(eng::delay(0.2), eng::moveTo(0.2, at(546.94f, 285.16f))));
    closedDoor_->setGlobalZOrder(1);
    handle2_->runAction(eng::seq(eng::delay(0.2), eng::moveTo(0.2, at(901.36f, 278.17f))));
    handle1_->setGlobalZOrder(2);
    handle2_->setGlobalZOrder(2);
}

// Only once, and only after the finger has lifted from the tenth placement.
void Fridge_View::closeDoorTest(eng::Vec2 p) {
    for (int32_t s : freshState_)
        if (s != kFreshAllPlaced) return;
    if (closeAllowed_ != kMayClose || !openDoor_->getBoundingBox().containsPoint(p)) return;
    freshState_.fill(kFreshDoorShut);
    closeAllowed_ = kClosed;

    hintHand_->stopAllActions();
    hintHand_->runAction(eng::seq(eng::fadeOut(0.1), eng::moveTo(0.1, {2000, 2000})));
    openDoor_->runAction(eng::seq(eng::delay(0.2), eng::hide(), eng::moveTo(0.2, {2000, 2000})));
    // The door swings shut through its in-between frames, last one first.
    for (size_t i = 0; i < doorFrames_.size(); ++i)
        doorFrames_[i]->runAction(
            eng::seq(eng::delay(0.5 - 0.1 * double(i + 1)), eng::show(), eng::delay(0.1), eng::hide()));
    closedDoor_->runAction(eng::seq(eng::delay(0.5), eng::show()));
    play("door_close.mp3");
    handle1_->runAction(eng::seq(eng::delay(0.5), eng::show()));
    handle2_->runAction(
        eng::seq(eng::delay(0.5), eng::show(), eng::rotateTo(0.25, -25), eng::rotateTo(0.25, 0)));

    // The girl comes back and stays, still blinking.
    for (eng::Sprite* part : {girlBody_, girlHair_, girlEyesClosed_})
        part->runAction(eng::seq(eng::delay(1), eng::easeBackInOut(eng::moveTo(1, at(177.55f, 239.24f)))));
    Run_Once("GoodJob", &Fridge_View::GoodJob, 2);
    Run_Once("View_Done", &Fridge_View::View_Done, 2);

    auto effect = eng::ParticleEffect::create("New_one_Create.plist");
    effect->setPosition(at(512, 870));  // above the top edge
    effect->setScale(sx, sy);
    effect->setVisible(false);
    confetti_ = add(std::move(effect));
    confetti_->setGlobalZOrder(10);
    confetti_->runAction(eng::seq(eng::delay(1), eng::show(), eng::delay(2), eng::hide()));
}

void Fridge_View::Gooditemspopupsound(float) {
    play("button_press.mp3");
}

void Fridge_View::Youhavegorskills(float) {
    play("youve_got_skills.mp3");
}

void Fridge_View::GoodJob(float) {
    play("great_job_02.mp3");
}

void Fridge_View::View_Done(float) {
    nextButton_->setPosition(at(977.24f, 613.62f));
    play("win_contest_music.mp3");
}
