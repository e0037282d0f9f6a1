// Which simulated-host method answers each class, name and signature the game looks up.
#include "host/desktop_host_calls.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "bridge/pennant.h"

namespace {

// Ties a lookup to its call: findStaticMethod picks a row of kMethods, and the two call methods
// switch on the value in that row. A new host method needs a value here, a row in the table and a
// case in the switch that fits its return type.
enum class Method {
    IsIconLoaded,
    IsLoadinterstitialAd,
    BannerHeight,
    BannerAdTop,
    HideBanner,
    InterstitialAd,
    MoreApps,
    RewardVideoAD,
    ShowRectangleBanner,
    RectangleBannerHide,
    ShowIconAd,
    Review_Popup,
    AppOpenMethod,
};

// The three strings together form the key, so the same name with another signature would be a
// separate row.
struct Entry {
    const char* className;
    const char* name;
    const char* signature;
    Method method;
};

// JNI notation for a method that takes no arguments and returns a String.
constexpr const char* kText = "()Ljava/lang/String;";

// A row's position plus one is the method id handed to the game, so the table must not change
// while ids are in use. Being constant, it can't.
const Entry kMethods[] = {
    {kPennantHostClass, "isIconLoaded", kText, Method::IsIconLoaded},
    {kPennantHostClass, "isLoadinterstitialAd", kText, Method::IsLoadinterstitialAd},
    {kPennantHostClass, "bannerHeight", kText, Method::BannerHeight},
    {kPennantHostClass, "bannerAdTop", "()V", Method::BannerAdTop},
    {kPennantHostClass, "hideBanner", "()V", Method::HideBanner},
    {kPennantHostClass, "interstitialAd", "()V", Method::InterstitialAd},
    {kPennantHostClass, "moreApps", "()V", Method::MoreApps},
    {kPennantHostClass, "RewardVideoAD", "()V", Method::RewardVideoAD},
    {kPennantHostClass, "showRectangleBanner", "(I)V", Method::ShowRectangleBanner},
    {kPennantHostClass, "rectangleBannerHide", "()V", Method::RectangleBannerHide},
    {kPennantHostClass, "showIconAd", "(IIII)V", Method::ShowIconAd},
    {kSponsorHostClass, "Review_Popup", "()V", Method::Review_Popup},
    {kSponsorHostClass, "AppOpenMethod", "()V", Method::AppOpenMethod},
};

// The class reference is only a marker here; what counts is that every one is released.
char classMarker;

// The id must come from findStaticMethod: id 1 is row 0, id 13 the last row.
Method methodOf(const HostMethod& m) {
    return kMethods[reinterpret_cast<uintptr_t>(m.methodId) - 1].method;
}

// An argument the caller left out reads as 0, so a short list never reads past its end.
int32_t arg(std::span<const int32_t> args, size_t i) {
    return i < args.size() ? args[i] : 0;
}

}  // namespace

// Class, name and signature must all match exactly. Each hit counts one class reference, which the
// caller gives back through releaseClass; a miss counts none, so there is nothing to release.
std::optional<HostMethod> DesktopHostCalls::findStaticMethod(const std::string& className,
                                                             const std::string& name,
                                                             const std::string& signature) {
    for (size_t i = 0; i < std::size(kMethods); ++i) {
        const Entry& e = kMethods[i];
        if (className == e.className && name == e.name && signature == e.signature) {
            ++openClassRefs_;
            // Plus one so that the first row's id isn't a null pointer.
            return HostMethod{&classMarker, reinterpret_cast<void*>(i + 1)};
        }
    }
    return std::nullopt;
}

void DesktopHostCalls::callStaticVoid(const HostMethod& m, std::span<const int32_t> args) {
    switch (methodOf(m)) {
        case Method::BannerAdTop:
            host_.bannerAdTop();
            break;
        case Method::HideBanner:
            host_.hideBanner();
            break;
        case Method::InterstitialAd:
            host_.interstitialAd();
            break;
        case Method::MoreApps:
            host_.moreApps();
            break;
        case Method::RewardVideoAD:
            host_.RewardVideoAD();
            break;
        case Method::ShowRectangleBanner:
            host_.showRectangleBanner(arg(args, 0));
            break;
        case Method::RectangleBannerHide:
            host_.rectangleBannerHide();
            break;
        case Method::ShowIconAd:
            host_.showIconAd(arg(args, 0), arg(args, 1), arg(args, 2), arg(args, 3));
            break;
        case Method::Review_Popup:
            host_.Review_Popup();
            break;
        case Method::AppOpenMethod:
            host_.AppOpenMethod();
            break;
        default:
            break;  // a text method called as void: the host answers into nothing
    }
}

// The answer is a new string on the heap that the caller owns and must pass to copyText, which
// frees it. A method without a text answer gives null, and nothing is allocated.
HostText DesktopHostCalls::callStaticText(const HostMethod& m) {
    std::string answer;
    switch (methodOf(m)) {
        case Method::IsIconLoaded:
            answer = host_.isIconLoaded();
            break;
        case Method::IsLoadinterstitialAd:
            answer = host_.isLoadinterstitialAd();
            break;
        case Method::BannerHeight:
            answer = host_.bannerHeight();
            break;
        default:
            return nullptr;
    }
    return new std::string(std::move(answer));
}

// Consumes the handle as well as reading it, so each text may be passed here just once. Null gives
// an empty string.
std::string DesktopHostCalls::copyText(HostText text) {
    if (!text) return {};
    std::string* held = static_cast<std::string*>(text);
    std::string copy = *held;
    delete held;
    return copy;
}

// Clearing the reference makes a second release of the same object harmless: it no longer counts
// down.
void DesktopHostCalls::releaseClass(HostMethod& m) {
    if (m.classRef) --openClassRefs_;
    m.classRef = nullptr;
}
