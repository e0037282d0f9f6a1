// The fridge's middle tasks: the spray bottle turns each dirt spot into foam, then the sponge wipes
// the foam away; when the last arrow has gone the fresh food arrives.
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/carry_rule.h"
#include "screens/fridge/fridge_tables.h"
#include "screens/fridge/fridge_view.h"

using namespace fridge;

namespace {

constexpr int kSprayedOpacity = 250;
constexpr int kWipeStep = 5;
// Below this the next wipe clears the stain.
constexpr int kWipeLast = 16;

// The stains whose wiping is heard.
bool squeaks(size_t stain) {
    const size_t n = stain + 1;
    return n == 2 || n == 4 || n == 6 || n == 8 || n == 10;
}

}  // namespace

// A tool on its way out after its task cannot be picked up.
void Fridge_View::pickSprayBottle(eng::Vec2 p) {
    if (sprayState_ == kToolFinished || !sprayBottle_->getBoundingBox().containsPoint(p)) return;
    sendHintAway();
    play("category_selection_3.mp3");
    sprayState_ = kToolHeld;
    sprayBottle_->stopAllActions();
    // Every pick-up starts a new loop, silent until the first move.
    sprayLoopId_ = engine().audio().playEffect("spray.mp3", true);
    engine().audio().pauseEffect(sprayLoopId_);
}

void Fridge_View::pickSponge(eng::Vec2 p) {
    if (spongeState_ == kToolFinished || !sponge_->getBoundingBox().containsPoint(p)) return;
    sendHintAway();
    sprayBottle_->stopAllActions();
    play("category_selection_3.mp3");
    spongeState_ = kToolHeld;
    sponge_->setLocalZOrder(5);
    // Its arrival or return ends here, and the bubbles' with it: the finger alone moves them.
    Carry_Pick_Up(sponge_);
    Carry_Pick_Up(soapBubbles_);
}

void Fridge_View::sprayWith(eng::Vec2 p) {
    if (sprayState_ != kToolHeld) return;
    sprayBottle_->stopAllActions();
    sprayNozzle_->stopAllActions();
    sprayBottle_->setRotation(25);
    sprayBottle_->setAnchorPoint({0.45f, 0.3f});
    sprayBottle_->setPosition(p);
    sprayMist_->setPosition(p + wide(50, 110));
    sprayNozzle_->setPosition(p + wide(60, 100));
    sprayMist_->setVisible(true);
    engine().audio().resumeEffect(sprayLoopId_);

    // Only the lowest-numbered spot under the nozzle, one per move.
    const eng::Rect nozzle = sprayNozzle_->getBoundingBox();
    for (size_t i = 0; i < dirtSpots_.size(); ++i) {
        if (!dirtSpots_[i]->getBoundingBox().intersectsRect(nozzle)) continue;
        const size_t n = i + 1;
        if (n == 1 || n == 6) {
            sprayMist_->stopAllActions();
            sprayMist_->runAction(eng::seq(eng::show(), eng::delay(0.67), eng::hide()));
        } else if (n != 18) {
            sprayMist_->stopAllActions();
        }
        sprayStains_[i]->setVisible(true);
        sprayStains_[i]->setOpacity(kSprayedOpacity);
        dirtSpots_[i]->runAction(eng::seq(eng::delay(1), eng::hide(), eng::moveTo(0.2, at(2000, 2000))));
        return;
    }
}

// Runs on every move, whatever is held. Once it has passed, the stains fade up from 250 only in
// the frames after; without the state check the next moves would pass again and repeat it all.
void Fridge_View::sprayingFinishedTest() {
    if (sprayState_ == kToolFinished) return;
    for (eng::Sprite* stain : sprayStains_)
        if (stain->getOpacity() != kSprayedOpacity) return;
    for (eng::Sprite* stain : sprayStains_) stain->runAction(eng::fadeIn(1));
    play("well_done_02.mp3");
    sprayState_ = kToolFinished;
    engine().audio().stopAllEffects();  // the spray loops with it
    sprayBottle_->stopAllActions();
    sprayBottle_->runAction(eng::seq(eng::moveTo(0.5, at(kToolRest)), eng::moveTo(1, at(kToolAway))));
    sprayMist_->setVisible(false);
    sponge_->stopAllActions();
    sponge_->runAction(eng::seq(eng::delay(1), eng::moveTo(1, at(kToolRest))));
    soapBubbles_->runAction(eng::seq(eng::delay(1), eng::moveTo(1, at(kToolRest))));
}

void Fridge_View::wipeWith(eng::Vec2 p) {
    if (spongeState_ != kToolHeld) return;
    sponge_->setPosition(p);
    soapBubbles_->setPosition(p + wide(50, 110));
    // Every stain under the sponge, in the same move.
    const eng::Rect box = sponge_->getBoundingBox();
    for (size_t i = 0; i < sprayStains_.size(); ++i) {
        eng::Sprite* stain = sprayStains_[i];
        if (!box.intersectsRect(stain->getBoundingBox())) continue;
        if (squeaks(i)) Run_Every("FridgeDirt_sound", &Fridge_View::FridgeDirt_sound, 0.79f, 1, 1.5f);
        if (stain->getOpacity() >= kWipeLast) {
            stain->setOpacity(stain->getOpacity() - kWipeStep);
        } else {
            stain->setOpacity(0);
            wipeArrows_[i]->runAction(eng::seq(eng::hide(), eng::moveTo(0.1, at(2000, 2000))));
        }
    }
}

void Fridge_View::putSprayBottleBack() {
    if (sprayState_ != kToolHeld) return;
    sprayMist_->setVisible(false);
    engine().audio().pauseEffect(sprayLoopId_);
    sprayState_ = kToolPutBack;
    play("tool_back_to_place.mp3");
    // It keeps its tilt and anchor.
    Carry_Send(sprayBottle_, eng::moveTo(1, at(kToolRest)));
}

void Fridge_View::putSpongeBack() {
    if (spongeState_ != kToolHeld) return;
    spongeState_ = kToolPutBack;
    Carry_Send(sponge_, eng::moveTo(1, at(kToolRest)));
    Carry_Send(soapBubbles_, eng::moveTo(1, at(kToolRest)));
    play("tool_back_to_place.mp3");
}

// Runs at the end of every touch and looks at the arrows, not at the stains.
void Fridge_View::wipingFinishedTest() {
    if (spongeState_ == kToolFinished) return;
    for (eng::Sprite* arrow : wipeArrows_)
        if (arrow->isVisible()) return;
    Run_Once("Letsputsomefreshstuff", &Fridge_View::Letsputsomefreshstuff, 3);
    play("shiny_02.mp3");
    play("fix_success.mp3");
    // They stand far off the canvas by now; visible again, so that this cannot pass twice.
    for (eng::Sprite* arrow : wipeArrows_) arrow->setVisible(true);
    shineBurst_->runAction(eng::seq(eng::show(), eng::delay(2), eng::hide()));
    spongeState_ = kToolFinished;
    for (eng::Sprite* stain : sprayStains_) stain->setVisible(false);

    sprayBottle_->stopAllActions();
    for (eng::Node* tool : {static_cast<eng::Node*>(sponge_), static_cast<eng::Node*>(soapBubbles_)}) {
        tool->stopAllActions();
        tool->runAction(eng::seq(eng::moveTo(0.5, at(kToolRest)), eng::moveTo(1, at(kToolAway))));
    }

    // The outlines fade in on the shelves and the bag brings the fresh food.
    for (size_t i = 0; i < silhouettes_.size(); ++i) {
        silhouettes_[i]->setPosition(at(kSilhouettePlaces[i]));
        silhouettes_[i]->runAction(eng::seq(eng::delay(2), eng::fadeIn(1)));
    }
    for (eng::Sprite* bag : {craftBagBack_, craftBagFront_})
        bag->runAction(eng::seq(eng::delay(2), eng::moveTo(1, at(kBagPoint))));
    for (eng::Sprite* item : freshItems_)
        item->runAction(eng::seq(eng::delay(2), eng::moveTo(1, at(kBagPoint)), eng::show()));
    freshItems_[size_t(kFreshOrder[0].item - 1)]->runAction(
        eng::seq(eng::delay(3), eng::jumpTo(1, at(kFirstPopOut), 60, 1)));
}

void Fridge_View::FridgeDirt_sound(float) {
    play("sponge.mp3");
}

void Fridge_View::Letsputsomefreshstuff(float) {
    play("lets_put_some_fresh_stuff_in.mp3");
}
