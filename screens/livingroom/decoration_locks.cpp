// The decoration screen's locks: the badges on the curtain, frame and sofa, the lock step, and the
// rewarded-video offer that opens a lock for good.
#include "app/globals.h"
#include "bridge/pennant.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "screens/livingroom/decoration_categories.h"
#include "screens/livingroom/room_decoration_view.h"

namespace {

// A lock's badge rides in with its button and stands this far right of the button's centre, clear
// of the button, so that touching it is not also a change of the category.
constexpr float kBadgeBeside = 100;

constexpr Design_Point kPopupAway{2000, 2000};

const Lock_Row& Lock(int32_t lock) {
    return kLocks[lock - 1];
}

bool Lock_Opened(eng::Engine& engine, int32_t lock) {
    return engine.settings().getBool(Lock(lock).key);
}

}  // namespace

Room_Decoration_View::~Room_Decoration_View() {
    // A video still playing must not report to a screen that is gone.
    if (pennantRewardListener == this) Pennant::removePennantRewardListener();
}

void Room_Decoration_View::Place_Badges() {
    for (int k = 1; k <= 6; ++k)
        freeBadges[k] = place("Get_free_50.png", at({kButtonsOutX, kCategories[k - 1].buttonY}), 10);
    freeBadges[1]->setVisible(false);
    freeBadges[2]->setVisible(false);
    if (LockManage == 0)
        for (int k : {2, 4, 6}) freeBadges[k]->setVisible(false);
    // Badges stand on the canvas here, so an opened lock shows none from the start.
    for (int32_t lock = kCurtainLock; lock <= kSofaLock; ++lock)
        if (Lock_Opened(engine(), lock)) freeBadges[Lock(lock).category]->setVisible(false);
}

void Room_Decoration_View::Slide_Badges_In() {
    for (const Lock_Row& lock : kLocks) {
        const Category_Row& row = kCategories[lock.category - 1];
        freeBadges[lock.category]->runAction(eng::seq(
            eng::delay(0.3),
            eng::easeBackInOut(eng::moveTo(row.slideTime, at({kButtonsInX + kBadgeBeside, row.buttonY})))));
    }
}

void Room_Decoration_View::Place_Video_Popup() {
    auto popup = eng::Layer::create();
    popup->setPosition(at(kPopupAway));
    videoPopup = add(std::move(popup), 1000);
    const float m = mean();

    // Laid out for the popup standing at (0, 0); the shade takes every touch under the panel.
    eng::Button* shade = videoPopup->add(eng::Button::create("FV_BG_Trans_qbmor.png"));
    shade->setPosition(at({512, 384}));
    shade->setScale(sx, sy);
    shade->setZoomScale(0);
    eng::Sprite* panel = videoPopup->add(eng::Sprite::create("watch_ad_popup_qbmor.png"));
    panel->setPosition(at({512, 384}));
    panel->setScale(sx, sy);
    watch = videoPopup->add(eng::Button::create("watch_ad_qbmor.png"));
    watch->setPosition(at({512, 380.27f, 0, -140}));
    watch->setScale(sx, sy);
    watch->setTag(kWatchTag);
    watch->runAction(eng::repeatForever(eng::seq(eng::scaleTo(0.5, 0.9f * m), eng::scaleTo(0.5, m))));
    close = videoPopup->add(eng::Button::create("close_button_qbmor.png"));
    close->setPosition(at({563.03f, 656.51f, 170, -140}));
    close->setScale(0.8f * sx, 0.8f * sy);
    close->setTag(kCloseTag);
    for (eng::Button* b : {watch, close})
        b->addTouchEventListener(
            [this](eng::Button* sender, eng::TouchEventType type) { OnButtonClickVideoAd(sender, type); });
}

void Room_Decoration_View::Lock_Step(int32_t lock) {
    lockRequest = lock;
    eng::Sprite* badge = freeBadges[Lock(lock).category];
    if (Lock_Opened(engine(), lock))
        badge->setVisible(false);
    else
        badge->setVisible(LockManage != 0);
}

void Room_Decoration_View::Badge_Test(eng::Vec2 p) {
    for (int32_t lock = kCurtainLock; lock <= kSofaLock; ++lock) {
        const eng::Sprite* badge = freeBadges[Lock(lock).category];
        if (badge->isVisible() && badge->getBoundingBox().containsPoint(p)) Offer_Video(lock);
    }
}

void Room_Decoration_View::Offer_Video(int32_t lock) {
    lockRequest = lock;
    engine().audio().playEffect("button_press.mp3");
    videoPopup->stopAllActions();
    videoPopup->setPosition(0, 0);
    videoPopup->setScale(0);
    videoPopup->setVisible(true);
    videoPopup->runAction(eng::easeBackOut(eng::scaleTo(0.3, 1)));
}

void Room_Decoration_View::OnButtonClickVideoAd(eng::Button* sender, eng::TouchEventType type) {
    if (type != eng::TouchEventType::Ended) return;
    videoButtonTag = sender->getTag();
    // The wall item's wait keeps a second press within a second from counting.
    eng::Sprite* wall = itemSprites[kWall];
    if (wall->numberOfRunningActions() != 0) return;
    wall->runAction(eng::delay(1.0));

    if (videoButtonTag == kCloseTag) {
        engine().audio().playEffect("button_press.mp3");
        Close_Offer(at(kPopupAway));
    } else if (videoButtonTag == kWatchTag) {
        engine().audio().playEffect("button_press.mp3");
        Close_Offer({0, 0});
        // One video at a time, and none for a lock already open.
        if (videoShowing || lockRequest == kNoLock || Lock_Opened(engine(), lockRequest)) return;
        // The lock opens when the host reports the reward earned, not before.
        videoShowing = true;
        rewardedLock = lockRequest;
        Pennant::setPennantRewardListener(this);
        Pennant::showRewardAds();
    }
}

// Shrunk to nothing the popup would still catch touches, so it is hidden as well.
void Room_Decoration_View::Close_Offer(eng::Vec2 parkAt) {
    videoPopup->stopAllActions();
    videoPopup->runAction(eng::seq(eng::scaleTo(0.3, 0), eng::place(parkAt), eng::hide()));
}

bool Room_Decoration_View::Offer_Open() const {
    return videoPopup->isVisible() && videoPopup->getPosition() == eng::Vec2{0, 0} &&
           videoPopup->getScaleX() > 0;
}

// The bridge has already noted whether a video is ready.
void Room_Decoration_View::onRewardAdLoaded() {}

// The video asked for will not come, so the next watch press may ask again; a reward the host
// reports after all still opens the lock.
void Room_Decoration_View::onRewardAdFailedToLoad() {
    videoShowing = false;
}

void Room_Decoration_View::onUserEarnedReward() {
    if (rewardedLock >= kCurtainLock && rewardedLock <= kSofaLock) {
        const Lock_Row& lock = Lock(rewardedLock);
        freeBadges[lock.category]->setVisible(false);
        engine().settings().setBool(lock.key, true);
        // An offer reopened for this lock meanwhile has nothing left to offer.
        if (lockRequest == rewardedLock && Offer_Open()) Close_Offer(at(kPopupAway));
    }
    rewardedLock = kNoLock;
    videoShowing = false;
    Pennant::removePennantRewardListener();
}
