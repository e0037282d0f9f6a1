// The simulated host's answers, what it shows, and its rewarded-video events.
#include "host/simulated_host.h"

#include <cmath>
#include <thread>

#include "bridge/pennant_callbacks.h"
#include "engine/engine.h"

namespace simhost {

HostConfig configFrom(const platform::Options& options) {
    HostConfig c;
    c.bannerHeight = options.bannerHeight;
    if (options.interstitialNever) {
        c.interstitialReadyAfter.reset();
    } else if (options.interstitialReadyAfter) {
        c.interstitialReadyAfter = *options.interstitialReadyAfter;
    }
    c.iconAd = options.iconAd;
    c.rewarded = options.rewarded == "failed" ? Rewarded::Failed
                 : options.rewarded == "none" ? Rewarded::None
                                              : Rewarded::Loaded;
    return c;
}

int defaultBannerHeight(eng::Size frame) {
    return static_cast<int>(std::lround(frame.height / 16.0));
}

SimulatedHost::SimulatedHost(HostConfig config) : config_(config), alive_(std::make_shared<bool>(true)) {
    bannerHeight_ = config_.bannerHeight;
    if (config_.interstitialReadyAfter) interstitialReadyAt_ = now() + *config_.interstitialReadyAfter;
    if (config_.rewarded != Rewarded::None) {
        rewardLoadAt_ = now() + config_.rewardLoadSeconds;
        keepTicking();
    }
}

SimulatedHost::~SimulatedHost() {
    *alive_ = false;
}

double SimulatedHost::now() const {
    return eng::Engine::hasCurrent() ? eng::Engine::current().time() : 0.0;
}

// The clock is a sum of frame steps; a time reached to within rounding counts as reached.
bool SimulatedHost::due(double at) const {
    return now() + 1e-6 >= at;
}

eng::Size SimulatedHost::frame() const {
    if (!eng::Engine::hasCurrent()) return {1024, 768};
    eng::Engine& e = eng::Engine::current();
    return e.view() ? e.view()->frameSize() : e.frameSize();
}

// --- host methods ---------------------------------------------------------------------------

std::string SimulatedHost::isIconLoaded() {
    return config_.iconAd ? "YES" : "NO";
}

std::string SimulatedHost::isLoadinterstitialAd() {
    return interstitialReadyAt_ && due(*interstitialReadyAt_) ? "YES" : "NO";
}

std::string SimulatedHost::bannerHeight() {
    if (!state_.bannerShown) return "0";
    return std::to_string(bannerHeight_ ? *bannerHeight_ : defaultBannerHeight(frame()));
}

void SimulatedHost::bannerAdTop() {
    state_.bannerShown = true;
}
void SimulatedHost::hideBanner() {
    state_.bannerShown = false;
}

void SimulatedHost::interstitialAd() {
    if (isLoadinterstitialAd() != "YES") return;  // nothing loaded, nothing shown
    state_.interstitialShown = true;
    // The next one loads behind it.
    if (config_.interstitialReadyAfter) {
        interstitialReadyAt_ = now() + *config_.interstitialReadyAfter;
    } else {
        interstitialReadyAt_.reset();
    }
}

// Children's apps show nothing that leads out of the game before an adult has passed a gate;
// the newest request is the one the gate answers for.
void SimulatedHost::moreApps() {
    state_.gate = Gated::MoreApps;
}

void SimulatedHost::RewardVideoAD() {
    switch (config_.rewarded) {
        case Rewarded::Loaded:
            if (!rewardReady_ || rewardEndsAt_) return;  // nothing loaded yet, or one is playing
            rewardReady_ = false;
            rewardEndsAt_ = now() + config_.rewardCountdownSeconds;
            keepTicking();
            break;
        case Rewarded::Failed:
            raise(platform::RewardEvent::Failed);
            break;
        case Rewarded::None:
            break;
    }
}

void SimulatedHost::showRectangleBanner(int32_t position) {
    state_.rectangleShown = true;
    state_.rectanglePosition = position;
}

void SimulatedHost::rectangleBannerHide() {
    state_.rectangleShown = false;
}

void SimulatedHost::showIconAd(int32_t left, int32_t top, int32_t width, int32_t height) {
    state_.iconRect[0] = left;
    state_.iconRect[1] = top;
    state_.iconRect[2] = width;
    state_.iconRect[3] = height;
}

void SimulatedHost::Review_Popup() {
    state_.gate = Gated::Rating;
}

// The app-open step shows nothing in the simulation.
void SimulatedHost::AppOpenMethod() {}

// --- script commands ------------------------------------------------------------------------

void SimulatedHost::setBannerHeight(int pixels) {
    bannerHeight_ = pixels;
}

void SimulatedHost::setInterstitialReady(bool ready) {
    if (ready) {
        interstitialReadyAt_ = now();
    } else {
        interstitialReadyAt_.reset();
    }
}

void SimulatedHost::setIconAd(bool available) {
    config_.iconAd = available;
}

void SimulatedHost::reward(platform::RewardEvent event) {
    if (event == platform::RewardEvent::Loaded) rewardReady_ = true;
    if (event == platform::RewardEvent::Failed) rewardReady_ = false;
    raise(event);
}

void SimulatedHost::answerGate(bool passed) {
    const Gated behind = state_.gate;
    state_.gate = Gated::None;
    if (!passed) return;
    if (behind == Gated::MoreApps) state_.moreAppsShown = true;
    if (behind == Gated::Rating) state_.ratingShown = true;
}

HostState SimulatedHost::state() const {
    HostState s = state_;
    s.bannerHeight = s.bannerShown ? (bannerHeight_ ? *bannerHeight_ : defaultBannerHeight(frame())) : 0;
    s.iconShown = config_.iconAd && s.iconRect[2] > 0 && s.iconRect[3] > 0;
    s.rewardPlaying = rewardEndsAt_.has_value();
    s.rewardSecondsLeft = rewardEndsAt_ ? std::max(0.0, *rewardEndsAt_ - now()) : 0.0;
    return s;
}

// --- events ---------------------------------------------------------------------------------

// As a real SDK does, the event comes from a thread of its own; joining it at once keeps the
// order of events fixed, while the bridge still has to hand it over to the main thread. A browser
// page without worker threads raises it on the main thread; the bridge hands it over the same way.
void SimulatedHost::raise(platform::RewardEvent event) {
    auto callback = [event] {
        switch (event) {
            case platform::RewardEvent::Loaded:
                Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardADLoaded(nullptr, nullptr);
                break;
            case platform::RewardEvent::Failed:
                Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnRewardAdFailedToLoad(nullptr, nullptr);
                break;
            case platform::RewardEvent::Earned:
                Java_com_sdk_pennant_PennantRewardedAdmob_PennantOnUserEarnedReward(nullptr, nullptr);
                break;
        }
    };
#ifdef __EMSCRIPTEN__
    callback();
#else
    std::thread sdk(callback);
    sdk.join();
#endif
}

void SimulatedHost::tick() {
    ticking_ = false;
    const double t = now();
    if (rewardEndsAt_ && due(*rewardEndsAt_)) {
        rewardEndsAt_.reset();
        raise(platform::RewardEvent::Earned);
        rewardLoadAt_ = t + config_.rewardLoadSeconds;  // the next video loads
    }
    if (rewardLoadAt_ && due(*rewardLoadAt_)) {
        rewardLoadAt_.reset();
        const bool loaded = config_.rewarded == Rewarded::Loaded;
        rewardReady_ = loaded;
        raise(loaded ? platform::RewardEvent::Loaded : platform::RewardEvent::Failed);
    }
    if (rewardEndsAt_ || rewardLoadAt_) keepTicking();
}

void SimulatedHost::keepTicking() {
    if (ticking_ || !eng::Engine::hasCurrent()) return;
    ticking_ = true;
    std::weak_ptr<bool> alive = alive_;
    eng::Engine::current().runOnMainThread([this, alive] {
        if (auto a = alive.lock(); a && *a) tick();
    });
}

}  // namespace simhost
