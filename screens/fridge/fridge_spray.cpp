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
    if (sprayState == kToolFinished || !sprayBottle->getBoundingBox().containsPoint(p)) return;
    sendHintAway();
    play("category_selection_3.mp3");
    sprayState = kToolHeld;
    sprayBottle->stopAllActions();
    // Every pick-up starts a new loop, silent until the first move.
    sprayLoopId = engine().audio().playEffect("spray.mp3", true);
    engine().audio().pauseEffect(sprayLoopId);
}

void Fridge_View::pickSponge(eng::Vec2 p) {
    if (spongeState == kToolFinished || !sponge->getBoundingBox().containsPoint(p)) return;
    sendHintAway();
    sprayBottle->stopAllActions();
    play("category_selection_3.mp3");
    spongeState = kToolHeld;
    sponge->setLocalZOrder(5);
    // Its arrival or return ends here, and the bubbles' with it: the finger alone moves them.
    Carry_Pick_Up(sponge);
    Carry_Pick_Up(soapBubbles);
}

void Fridge_View::sprayWith(eng::Vec2 p) {
    if (sprayState != kToolHeld) return;
    sprayBottle->stopAllActions();
    sprayNozzle->stopAllActions();
    sprayBottle->setRotation(25);
    sprayBottle->setAnchorPoint({0.45f, 0.3f});
    sprayBottle->setPosition(p);
    sprayMist->setPosition(p + wide(50, 110));
    sprayNozzle->setPosition(p + wide(60, 100));
    sprayMist->setVisible(true);
    engine().audio().resumeEffect(sprayLoopId);

    // Only the lowest-numbered spot under the nozzle, one per move.
    const eng::Rect nozzle = sprayNozzle->getBoundingBox();
    for (size_t i = 0; i < dirtSpots.size(); ++i) {
        if (!dirtSpots[i]->getBoundingBox().intersectsRect(nozzle)) continue;
        const size_t n = i + 1;
        if (n == 1 || n == 6) {
            sprayMist->stopAllActions();
            sprayMist->runAction(eng::seq(eng::show(), eng::delay(0.67), eng::hide()));
        } else if (n != 18) {
            sprayMist->stopAllActions();
        }
        sprayStains[i]->setVisible(true);
        sprayStains[i]->setOpacity(kSprayedOpacity);
        dirtSpots[i]->runAction(eng::seq(eng::delay(1), eng::hide(), eng::moveTo(0.2, at(2000, 2000))));
        return;
    }
}

// Runs on every move, whatever is held. Once it has passed, the stains fade up from 250 only in
// the frames after; without the state check the next moves would pass again and repeat it all.
void Fridge_View::sprayingFinishedTest() {
    if (sprayState == kToolFinished) return;
    for (eng::Sprite* stain : sprayStains)
        if (stain->getOpacity() != kSprayedOpacity) return;
    for (eng::Sprite* stain : sprayStains) stain->runAction(eng::fadeIn(1));
    play("well_done_02.mp3");
    sprayState = kToolFinished;
    engine().audio().stopAllEffects();  // the spray loops with it
    sprayBottle->stopAllActions();
    sprayBottle->runAction(eng::seq(eng::moveTo(0.5, at(kToolRest)), eng::moveTo(1, at(kToolAway))));
    sprayMist->setVisible(false);
    sponge->stopAllActions();
    sponge->runAction(eng::seq(eng::delay(1), eng::moveTo(1, at(kToolRest))));
    soapBubbles->runAction(eng::seq(eng::delay(1), eng::moveTo(1, at(kToolRest))));
}

void Fridge_View::wipeWith(eng::Vec2 p) {
    if (spongeState != kToolHeld) return;
    sponge->setPosition(p);
    soapBubbles->setPosition(p + wide(50, 110));
    // Every stain under the sponge, in the same move.
    const eng::Rect box = sponge->getBoundingBox();
    for (size_t i = 0; i < sprayStains.size(); ++i) {
        eng::Sprite* stain = sprayStains[i];
        if (!box.intersectsRect(stain->getBoundingBox())) continue;
        if (squeaks(i)) Run_Every("FridgeDirt_sound", &Fridge_View::FridgeDirt_sound, 0.79f, 1, 1.5f);
        if (stain->getOpacity() >= kWipeLast) {
            stain->setOpacity(stain->getOpacity() - kWipeStep);
        } else {
            stain->setOpacity(0);
            wipeArrows[i]->runAction(eng::seq(eng::hide(), eng::moveTo(0.1, at(2000, 2000))));
        }
    }
}

void Fridge_View::putSprayBottleBack() {
    if (sprayState != kToolHeld) return;
    sprayMist->setVisible(false);
    engine().audio().pauseEffect(sprayLoopId);
    sprayState = kToolPutBack;
    play("tool_back_to_place.mp3");
    // It keeps its tilt and anchor.
    Carry_Send(sprayBottle, eng::moveTo(1, at(kToolRest)));
}

void Fridge_View::putSpongeBack() {
    if (spongeState != kToolHeld) return;
    spongeState = kToolPutBack;
    Carry_Send(sponge, eng::moveTo(1, at(kToolRest)));
    Carry_Send(soapBubbles, eng::moveTo(1, at(kToolRest)));
    play("tool_back_to_place.mp3");
}

// Runs at the end of every touch and looks at the arrows, not at the stains.
void Fridge_View::wipingFinishedTest() {
    if (spongeState == kToolFinished) return;
    for (eng::Sprite* arrow : wipeArrows)
        if (arrow->isVisible()) return;
    Run_Once("Letsputsomefreshstuff", &Fridge_View::Letsputsomefreshstuff, 3);
    play("shiny_02.mp3");
    play("fix_success.mp3");
    // They stand far off the canvas by now; visible again, so that this cannot pass twice.
    for (eng::Sprite* arrow : wipeArrows) arrow->setVisible(true);
    shineBurst->runAction(eng::seq(eng::show(), eng::delay(2), eng::hide()));
    spongeState = kToolFinished;
    for (eng::Sprite* stain : sprayStains) stain->setVisible(false);

    sprayBottle->stopAllActions();
    for (eng::Node* tool : {static_cast<eng::Node*>(sponge), static_cast<eng::Node*>(soapBubbles)}) {
        tool->stopAllActions();
        tool->runAction(eng::seq(eng::moveTo(0.5, at(kToolRest)), eng::moveTo(1, at(kToolAway))));
    }

    // The outlines fade in on the shelves and the bag brings the fresh food.
    for (size_t i = 0; i < silhouettes.size(); ++i) {
        silhouettes[i]->setPosition(at(kSilhouettePlaces[i]));
        silhouettes[i]->runAction(eng::seq(eng::delay(2), eng::fadeIn(1)));
    }
    for (eng::Sprite* bag : {craftBagBack, craftBagFront})
        bag->runAction(eng::seq(eng::delay(2), eng::moveTo(1, at(kBagPoint))));
    for (eng::Sprite* item : freshItems)
        item->runAction(eng::seq(eng::delay(2), eng::moveTo(1, at(kBagPoint)), eng::show()));
    freshItems[size_t(kFreshOrder[0].item - 1)]->runAction(
        eng::seq(eng::delay(3), eng::jumpTo(1, at(kFirstPopOut), 60, 1)));
}

void Fridge_View::FridgeDirt_sound(float) {
    play("sponge.mp3");
}

void Fridge_View::Letsputsomefreshstuff(float) {
    play("lets_put_some_fresh_stuff_in.mp3");
}
