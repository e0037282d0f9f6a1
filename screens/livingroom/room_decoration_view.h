// The living room's decoration screen: six category buttons each change one item of the clean room
// to its next design; once every item has changed the next button leads on. The curtain, the frame
// and the sofa carry a lock that a rewarded video opens.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "bridge/pennant.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particle.h"
#include "engine/sprite.h"
#include "screens/level/level_layer.h"
#include "screens/livingroom/room_layout.h"

class Room_Decoration_View : public Level_Layer, public PennantRewardListener {
public:
    static std::unique_ptr<Room_Decoration_View> create();
    static std::unique_ptr<eng::Scene> createScene();
    ~Room_Decoration_View() override;

    // The categories, numbered as their buttons.
    enum : int32_t { kCarpet = 1, kCurtain = 2, kFloor = 3, kFrame = 4, kWall = 5, kSofa = 6 };
    // swapBusy
    enum : int32_t { kIdle = 0, kSwapping = 1 };
    // lockRequest: none yet, or the lock of the curtain, the frame or the sofa.
    enum : int32_t { kNoLock = 0, kCurtainLock = 1, kFrameLock = 2, kSofaLock = 3 };
    // Tags of the video offer's buttons.
    enum : int { kWatchTag = 1, kCloseTag = 2 };

    // --- timed steps, run by the screen's timers ---------------------------------------------------
    void Woosh_Method(float dt);
    void NextButton_Come(float dt);
    void texture_change(float dt);
    void particle_complete(float dt);
    // Stars over the room and a praise line, every third change.
    void Sound_Method();

    // --- the rewarded video ------------------------------------------------------------------------
    void OnButtonClickVideoAd(eng::Button* sender, eng::TouchEventType type);
    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    // Read by tests and tools; only the screen changes them.
    eng::Sprite* item(int32_t k) const { return itemSprites[k]; }
    eng::Sprite* overlay(int32_t k) const { return itemOverlays[k]; }
    eng::Sprite* button(int32_t k) const { return categoryButtons[k]; }
    eng::Sprite* badge(int32_t k) const { return freeBadges[k]; }
    eng::Sprite* next() const { return nextButton; }
    eng::ParticleEffect* burst() const { return swapBurst; }
    eng::ParticleEffect* stars() const { return praiseStars; }
    eng::Layer* offer() const { return videoPopup; }
    eng::Button* watchButton() const { return watch; }
    eng::Button* closeButton() const { return close; }
    int32_t choice(int32_t k) const { return choiceIndex[k - 1]; }
    eng::Vec2 flightStart() const { return overlayStart; }
    int32_t changes() const { return choiceCount; }
    int32_t busy() const { return swapBusy; }
    int32_t category() const { return swapCategory; }
    int32_t lock() const { return lockRequest; }

private:
    eng::Sprite* Place_Centre(const char* image);
    void Place_Item(int32_t k);

    bool Build_Layout() override;
    void Touch_Began(eng::Vec2 p) override;
    void Change_Category(int32_t k);
    int32_t& Choice_Index(int32_t k) { return choiceIndex[k - 1]; }

    // --- locks and the video offer ------------------------------------------------------------------
    void Place_Badges();
    void Place_Video_Popup();
    void Slide_Badges_In();
    // Run first when a locked category is touched.
    void Lock_Step(int32_t lock);
    // A touch on a lock's badge brings the offer in.
    void Badge_Test(eng::Vec2 p);
    void Offer_Video(int32_t lock);
    // The offer shrinks away and is parked at `parkAt`, hidden.
    void Close_Offer(eng::Vec2 parkAt);
    // Up on the canvas, not shrinking away.
    bool Offer_Open() const;

    Numbered<6> itemSprites;
    Numbered<6> itemOverlays;
    Numbered<6> categoryButtons;
    Numbered<6> freeBadges;
    eng::Sprite* nextButton = nullptr;
    eng::ParticleEffect* swapBurst = nullptr;
    eng::ParticleEffect* praiseStars = nullptr;
    eng::Layer* videoPopup = nullptr;
    eng::Button* watch = nullptr;
    eng::Button* close = nullptr;

    std::array<int32_t, 6> choiceIndex{};  // category k at k - 1
    int32_t choiceCount = 0;
    int32_t swapBusy = kIdle;
    int32_t swapCategory = 0;
    eng::Vec2 overlayStart;
    int32_t lockRequest = kNoLock;
    // The lock a video being watched opens: other locked categories may be touched before it ends.
    int32_t rewardedLock = kNoLock;
    // Asked for and neither earned nor failed yet: no second video is asked for meanwhile.
    bool videoShowing = false;
    int videoButtonTag = 0;
};
