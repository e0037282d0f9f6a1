// The ad SDK's bridge class: the static methods the game's native bridge looks up by name and
// signature. Each hands over to the installed Ads; with none, nothing is loaded or shown.
package com.sdk.pennant;

public final class Pennant {
    /** What the host's ad networks do for the game. Every call must return at once. */
    public interface Ads {
        String isIconLoaded();          // "YES" when an icon ad can be shown
        String isLoadinterstitialAd();  // "YES" when an interstitial is ready
        String bannerHeight();          // the top banner's height in screen pixels, as decimal text
        void bannerAdTop();
        void hideBanner();
        void interstitialAd();
        void moreApps();
        void RewardVideoAD();           // the outcome comes back through PennantRewardedAdmob
        void showRectangleBanner(int position);
        void rectangleBannerHide();
        void showIconAd(int left, int top, int width, int height);  // width 0: remove the icon
    }

    private static volatile Ads ads;

    private Pennant() {}

    public static void setAds(Ads a) {
        ads = a;
    }

    public static String isIconLoaded() {
        Ads a = ads;
        return a == null ? "NO" : a.isIconLoaded();
    }

    public static String isLoadinterstitialAd() {
        Ads a = ads;
        return a == null ? "NO" : a.isLoadinterstitialAd();
    }

    public static String bannerHeight() {
        Ads a = ads;
        return a == null ? "0" : a.bannerHeight();
    }

    public static void bannerAdTop() {
        Ads a = ads;
        if (a != null) a.bannerAdTop();
    }

    public static void hideBanner() {
        Ads a = ads;
        if (a != null) a.hideBanner();
    }

    public static void interstitialAd() {
        Ads a = ads;
        if (a != null) a.interstitialAd();
    }

    public static void moreApps() {
        Ads a = ads;
        if (a != null) a.moreApps();
    }

    public static void RewardVideoAD() {
        Ads a = ads;
        if (a != null) a.RewardVideoAD();
    }

    public static void showRectangleBanner(int position) {
        Ads a = ads;
        if (a != null) a.showRectangleBanner(position);
    }

    public static void rectangleBannerHide() {
        Ads a = ads;
        if (a != null) a.rectangleBannerHide();
    }

    public static void showIconAd(int left, int top, int width, int height) {
        Ads a = ads;
        if (a != null) a.showIconAd(left, top, width, height);
    }
}
