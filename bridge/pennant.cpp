// The bridge operations: which host method each one calls, and how answers are read.
#include "bridge/pennant.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "bridge/host_calls.h"
#include "engine/engine.h"

int32_t Pennant::rectangleBannerPostion = 0;
PennantRewardListener* pennantRewardListener = nullptr;

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kText = "()Ljava/lang/String;";

void callPennant(const char* name, const char* signature = kVoid, std::initializer_list<int32_t> args = {}) {
    hostcall::callVoid(kPennantHostClass, name, signature, args);
}

bool answersYes(const char* name) {
    const std::optional<std::string> text = hostcall::callText(kPennantHostClass, name, kText);
    return text && *text == "YES";
}

// Truncated towards zero, kept inside the 32-bit range.
int32_t truncated(double v) {
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(v));
}

eng::Size screenPixels() {
    eng::Engine& engine = eng::Engine::current();
    return engine.view() ? engine.view()->frameSize() : engine.frameSize();
}

void sendIconRect(double x, double y, double w, double h) {
    const eng::Size screen = screenPixels();
    // Multiplying before dividing keeps whole results whole (an empty box's top is exactly the
    // screen height, not one pixel short).
    const double W = screen.width, H = screen.height;
    callPennant("showIconAd", "(IIII)V",
                {truncated((x - w / 2) * W / 1024), truncated((768 - y - h / 2) * H / 768),
                 truncated(w * W / 1024), truncated(h * H / 768)});
}

}  // namespace

bool Pennant::isIconADLoaded() {
    return answersYes("isIconLoaded");
}

bool Pennant::isInterstitalADLoaded() {
    return answersYes("isLoadinterstitialAd");
}

int32_t Pennant::getBannerHeight() {
    const std::optional<std::string> text = hostcall::callText(kPennantHostClass, "bannerHeight", kText);
    if (!text) return 0;
    // Stream extraction: leading blanks, an optional sign, digits; 0 when no number starts the
    // text, the 32-bit limits when it is out of range.
    std::istringstream in(*text);
    int32_t value = 0;
    in >> value;
    return value;
}

void Pennant::showBannerAdsTop() {
    callPennant("bannerAdTop");
}
void Pennant::hideBannerAds() {
    callPennant("hideBanner");
}
void Pennant::showInterstitialAds() {
    callPennant("interstitialAd");
}
void Pennant::showMoreApps() {
    callPennant("moreApps");
}
void Pennant::showRewardAds() {
    callPennant("RewardVideoAD");
}

void Pennant::showRectangleBanner(int32_t position) {
    rectangleBannerPostion = position;
    callPennant("showRectangleBanner", "(I)V", {rectangleBannerPostion});
}

void Pennant::hideRectangleBanner() {
    callPennant("rectangleBannerHide");
}

void Pennant::showIconAd(float x, float y, float w, float h) {
    sendIconRect(x, y, w, h);
}

void Pennant::hideIconAd() {
    sendIconRect(0, 0, 0, 0);
}

void Pennant::setPennantRewardListener(PennantRewardListener* listener) {
    pennantRewardListener = listener;
}

void Pennant::removePennantRewardListener() {
    pennantRewardListener = nullptr;
}

void AdSponsor::RateGame() {
    hostcall::callVoid(kSponsorHostClass, "Review_Popup", kVoid);
}

void AdSponsor::AppOpenMethod() {
    hostcall::callVoid(kSponsorHostClass, "AppOpenMethod", kVoid);
}
