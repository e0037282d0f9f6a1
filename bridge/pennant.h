// The game's calls to the host's advertising and rating services, and the listener that hears
// the rewarded-video events coming back.
#pragma once

#include <cstdint>

// Hears rewarded-video events, on the engine's main thread. Never deleted through this type.
class PennantRewardListener {
public:
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;

protected:
    ~PennantRewardListener() = default;
};

// The one object that hears rewarded-video events, or none; not owned. Process-wide, with those
// of app/globals.h, but the bridge's own.
extern PennantRewardListener* pennantRewardListener;
// Non-zero while a rewarded video is ready to be shown; written by the rewarded-video events.
extern int32_t LockManage;

// Calls into the ad SDK's bridge class.
class Pennant {
public:
    // Handed to the host unchanged with the rectangle banner.
    static int32_t rectangleBannerPostion;

    static bool isIconADLoaded();
    static bool isInterstitalADLoaded();
    // The top banner's height in screen pixels; 0 while none is shown or known.
    static int32_t getBannerHeight();
    static void showBannerAdsTop();
    static void hideBannerAds();
    static void showInterstitialAds();
    static void showMoreApps();
    static void showRewardAds();
    static void showRectangleBanner(int32_t position);
    static void hideRectangleBanner();
    // (x, y) the icon's centre and (w, h) its size, in canvas units.
    static void showIconAd(float x, float y, float w, float h);
    static void hideIconAd();
    static void setPennantRewardListener(PennantRewardListener* listener);
    static void removePennantRewardListener();
};

// Calls into the host activity.
class AdSponsor {
public:
    static void RateGame();
    static void AppOpenMethod();
};

// Java class paths of the two host classes.
inline constexpr const char* kPennantHostClass = "com/sdk/pennant/Pennant";
inline constexpr const char* kSponsorHostClass = "com/tidyhome/app/AppActivity";
