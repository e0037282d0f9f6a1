// The front screens' button pulse and icon advertisement.
#include "screens/front/front_parts.h"

#include "bridge/pennant.h"

// Repeats a two-step scaling to absolute values for ever, and shows or hides the icon ad by the
// host's answer.
eng::ActionPtr pulse(float low, float high) {
    return eng::repeatForever(eng::seq(eng::scaleTo(0.5, low), eng::scaleTo(0.5, high)));
}

void offerIconAd(eng::Sprite* frame, eng::Vec2 centre) {
    if (Pennant::isIconADLoaded()) {
        Pennant::showIconAd(centre.x, centre.y, 100, 100);
    } else {
        // Sent even if this screen showed no icon, to clear one left by another screen.
        Pennant::hideIconAd();
        frame->setVisible(false);
    }
}
