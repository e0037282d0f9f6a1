// The desktop stand-in for the phone's ad networks and activity: answers the game's host calls as
// the native simulated host does (host/simulated_host.h), on the game's clock, and raises the
// rewarded-video events from threads of their own, as an ad SDK does.
package com.tidyhome.host;

import com.sdk.pennant.Pennant;
import com.sdk.pennant.PennantRewardedAdmob;
import com.tidyhome.app.AppActivity;
import java.util.ArrayList;
import java.util.List;
import java.util.function.DoubleSupplier;

public final class StandInHost implements Pennant.Ads, AppActivity.Sponsor {
    public enum Rewarded { LOADED, FAILED, NONE }
    public enum Event { LOADED, FAILED, EARNED }

    public static final class Config {
        public Integer bannerHeight = null;             // pixels; null: 1/16 of the frame height
        public Double interstitialReadyAfter = 3.0;     // seconds; null: never ready
        public boolean iconAd = true;
        public Rewarded rewarded = Rewarded.LOADED;
        public double rewardLoadSeconds = 2.0;          // from start-up (and after each reward) to a load event
        public double rewardCountdownSeconds = 5.0;     // the video's length
        public int threadsPerEvent = 1;                 // each event raised from this many threads at once
    }

    private final Config config;
    private final DoubleSupplier clock;
    private final int frameHeight;
    private final PennantRewardedAdmob sdk = new PennantRewardedAdmob();

    private boolean bannerShown;
    private Integer bannerHeight;
    private Double interstitialReadyAt;
    private Double rewardLoadAt;
    private Double rewardEndsAt;
    private boolean rewardReady;
    private boolean iconAd;
    // What the game asked for, for tests: "bannerAdTop", "showIconAd 40 50 100 100", ...
    public final List<String> shown = new ArrayList<>();

    /** Made at the game's start (clock 0); clock reads the game's time. */
    public StandInHost(Config config, DoubleSupplier clock, int frameHeight) {
        this.config = config;
        this.clock = clock;
        this.frameHeight = frameHeight;
        bannerHeight = config.bannerHeight;
        iconAd = config.iconAd;
        if (config.interstitialReadyAfter != null) interstitialReadyAt = now() + config.interstitialReadyAfter;
        if (config.rewarded != Rewarded.NONE) rewardLoadAt = now() + config.rewardLoadSeconds;
    }

    /** Installs it as the answer to every host call. */
    public StandInHost install() {
        Pennant.setAds(this);
        AppActivity.setSponsor(this);
        return this;
    }

    public static void uninstall() {
        Pennant.setAds(null);
        AppActivity.setSponsor(null);
    }

    private double now() {
        return clock.getAsDouble();
    }

    // The clock is a sum of frame steps; a time reached to within rounding counts as reached.
    private boolean due(double at) {
        return now() + 1e-6 >= at;
    }

    private int standardBanner() {
        return (int) Math.round(frameHeight / 16.0);
    }

    // --- the host calls ---------------------------------------------------------------------

    @Override public String isIconLoaded() { return iconAd ? "YES" : "NO"; }

    @Override public String isLoadinterstitialAd() {
        return interstitialReadyAt != null && due(interstitialReadyAt) ? "YES" : "NO";
    }

    @Override public String bannerHeight() {
        if (!bannerShown) return "0";
        return Integer.toString(bannerHeight != null ? bannerHeight : standardBanner());
    }

    @Override public void bannerAdTop() { bannerShown = true; shown.add("bannerAdTop"); }
    @Override public void hideBanner() { bannerShown = false; shown.add("hideBanner"); }

    @Override public void interstitialAd() {
        if (!"YES".equals(isLoadinterstitialAd())) return;  // nothing loaded, nothing shown
        shown.add("interstitialAd");
        interstitialReadyAt = config.interstitialReadyAfter == null ? null : now() + config.interstitialReadyAfter;
    }

    @Override public void moreApps() { shown.add("moreApps"); }

    @Override public void RewardVideoAD() {
        switch (config.rewarded) {
            case LOADED:
                if (!rewardReady || rewardEndsAt != null) return;  // nothing loaded yet, or one is playing
                rewardReady = false;
                rewardEndsAt = now() + config.rewardCountdownSeconds;
                shown.add("RewardVideoAD");
                break;
            case FAILED:
                raise(Event.FAILED);
                break;
            case NONE:
                break;
        }
    }

    @Override public void showRectangleBanner(int position) { shown.add("showRectangleBanner " + position); }
    @Override public void rectangleBannerHide() { shown.add("rectangleBannerHide"); }

    @Override public void showIconAd(int left, int top, int width, int height) {
        shown.add("showIconAd " + left + " " + top + " " + width + " " + height);
    }

    @Override public void Review_Popup() { shown.add("Review_Popup"); }
    @Override public void AppOpenMethod() { shown.add("AppOpenMethod"); }

    // --- a script's "host" commands -----------------------------------------------------------

    public void setBannerHeight(int pixels) { bannerHeight = pixels; }

    public void setInterstitialReady(boolean ready) { interstitialReadyAt = ready ? now() : null; }

    public void setIconAd(boolean available) { iconAd = available; }

    public void reward(Event e) {
        if (e == Event.LOADED) rewardReady = true;
        if (e == Event.FAILED) rewardReady = false;
        raise(e);
    }

    // --- events -----------------------------------------------------------------------------

    /** Runs the events that are due; the host's loop calls it before each frame. */
    public void tick() {
        double t = now();
        if (rewardEndsAt != null && due(rewardEndsAt)) {
            rewardEndsAt = null;
            raise(Event.EARNED);
            rewardLoadAt = t + config.rewardLoadSeconds;  // the next video loads
        }
        if (rewardLoadAt != null && due(rewardLoadAt)) {
            rewardLoadAt = null;
            boolean ok = config.rewarded == Rewarded.LOADED;
            rewardReady = ok;
            raise(ok ? Event.LOADED : Event.FAILED);
        }
    }

    // From threads of the SDK's own, all at once; joined, so that the order of events stays fixed
    // while the game still has to hand them over to its thread.
    private void raise(Event e) {
        List<Thread> threads = new ArrayList<>();
        for (int i = 0; i < Math.max(1, config.threadsPerEvent); ++i) {
            Thread t = new Thread(() -> {
                switch (e) {
                    case LOADED: sdk.PennantOnRewardADLoaded(); break;
                    case FAILED: sdk.PennantOnRewardAdFailedToLoad(); break;
                    case EARNED: sdk.PennantOnUserEarnedReward(); break;
                }
            }, "ad-sdk-" + i);
            threads.add(t);
        }
        for (Thread t : threads) t.start();
        for (Thread t : threads) {
            try {
                t.join();
            } catch (InterruptedException x) {
                Thread.currentThread().interrupt();
            }
        }
    }
}
