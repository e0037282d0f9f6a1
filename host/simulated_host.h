// The stand-in for the mobile host application on the desktop and headless runtimes: answers
// every host method the game calls, keeps what a real host would be showing, and raises the
// rewarded-video callbacks from a worker thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "platform/headless/host_control.h"
#include "platform/options.h"

namespace simhost {

enum class Rewarded { Loaded, Failed, None };

struct HostConfig {
    std::optional<int> bannerHeight;                     // pixels; none: defaultBannerHeight(frame)
    std::optional<double> interstitialReadyAfter = 3.0;  // seconds; none: never ready
    bool iconAd = true;
    Rewarded rewarded = Rewarded::Loaded;
    double rewardLoadSeconds = 2.0;       // from start-up (and after each reward) to a load event
    double rewardCountdownSeconds = 5.0;  // the video's length
};

HostConfig configFrom(const platform::Options& options);

// A standard top banner's share of a frame: 1/16 of its height (48 px on a 768-pixel frame,
// a 50 dp phone banner; 96 px on a 1536-pixel tablet frame).
int defaultBannerHeight(eng::Size frame);

// What waits behind the parental gate: the pages that take the player out of the game.
enum class Gated { None, MoreApps, Rating };

// What the host shows over the game at a moment; read by the overlay.
struct HostState {
    bool bannerShown = false;
    int bannerHeight = 0;  // what bannerHeight answers while shown
    bool rectangleShown = false;
    int32_t rectanglePosition = 0;
    bool iconShown = false;              // an icon placed by showIconAd, and the host has one
    int32_t iconRect[4] = {0, 0, 0, 0};  // left, top, width, height in frame pixels
    bool interstitialShown = false;
    bool moreAppsShown = false;
    bool ratingShown = false;
    Gated gate = Gated::None;  // the parental gate is up, in front of this
    bool rewardPlaying = false;
    double rewardSecondsLeft = 0;
};

class SimulatedHost : public platform::HostControl {
public:
    // Binds to the current engine: its clock and its frame size. Schedules the first rewarded
    // load event.
    explicit SimulatedHost(HostConfig config);
    ~SimulatedHost() override;
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    // --- the host methods, by their Java names -----------------------------------------------
    std::string isIconLoaded();
    std::string isLoadinterstitialAd();
    std::string bannerHeight();
    void bannerAdTop();
    void hideBanner();
    void interstitialAd();
    void moreApps();
    void RewardVideoAD();
    void showRectangleBanner(int32_t position);
    void rectangleBannerHide();
    void showIconAd(int32_t left, int32_t top, int32_t width, int32_t height);
    void Review_Popup();
    void AppOpenMethod();

    // --- the script's "host" commands ---------------------------------------------------------
    void setBannerHeight(int pixels) override;
    void setInterstitialReady(bool ready) override;
    void setIconAd(bool available) override;
    void reward(platform::RewardEvent event) override;
    // Passed: what the gate stood in front of opens. Failed or closed: nothing does.
    void answerGate(bool passed) override;

    // --- what a person closes in the window -----------------------------------------------------
    void closeInterstitial() { state_.interstitialShown = false; }
    void closeMoreApps() { state_.moreAppsShown = false; }
    void closeRating() { state_.ratingShown = false; }

    HostState state() const;

    // Runs due host events; the host calls it itself once per frame while something is due.
    void tick();

    // The engine's clock, in seconds.
    double now() const;

private:
    bool due(double at) const;
    eng::Size frame() const;
    void keepTicking();
    void raise(platform::RewardEvent event);

    HostConfig config_;
    HostState state_;
    std::optional<int> bannerHeight_;
    std::optional<double> interstitialReadyAt_;  // none: not until told
    std::optional<double> rewardLoadAt_;         // a load event due
    std::optional<double> rewardEndsAt_;         // the video playing ends
    bool rewardReady_ = false;
    bool ticking_ = false;
    // Ticks posted to the engine check this so that none outlives the host.
    std::shared_ptr<bool> alive_;
};

}  // namespace simhost
