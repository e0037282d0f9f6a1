// The bridge operations against a scripted host: methods, signatures, arguments, how answers are
// read, and what happens when the host lacks a method.
#include "bridge/pennant.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_test_support.h"
#include "bridge/host_calls.h"
#include "engine/test_support.h"

namespace {

// Answers the methods it was given, counts class references, records every call.
class FakeHost : public HostCalls {
public:
    using Key = std::tuple<std::string, std::string, std::string>;
    // Entries are handed out by address as method ids. A std::map keeps its elements in place
    // while others are added, so an id stays valid until its own entry is erased.
    std::map<Key, std::string> methods;  // text methods answer their value; void ones ignore it
    std::vector<std::string> calls;      // "Class.name signature args..."
    int openRefs = 0;
    int released = 0;
    // Only the address matters: it stands in for a class reference, and releaseClass compares
    // against it.
    char classMarker = 0;

    // Undoes the conversion in findStaticMethod, where methodId was set to the address of a map
    // element. The cast must name the map's exact element type, const Key included.
    static const std::pair<const Key, std::string>& entry(const HostMethod& m) {
        return *static_cast<const std::pair<const Key, std::string>*>(m.methodId);
    }
    static std::string describe(const HostMethod& m) {
        const Key& k = entry(m).first;
        return std::get<0>(k) + "." + std::get<1>(k) + " " + std::get<2>(k);
    }

    // Adding the same class, name and signature again replaces the answer, which lets a loop
    // script a new text for one method on each pass.
    void add(const char* cls, const char* name, const char* sig, std::string answer = {}) {
        methods[{cls, name, sig}] = std::move(answer);
    }

    // Class, name and signature must all match. A miss leaves openRefs alone, so the caller has
    // nothing to release; a hit opens one reference that releaseClass has to close.
    std::optional<HostMethod> findStaticMethod(const std::string& c, const std::string& n,
                                               const std::string& s) override {
        auto it = methods.find({c, n, s});
        if (it == methods.end()) return std::nullopt;
        ++openRefs;
        return HostMethod{&classMarker, &*it};
    }
    void callStaticVoid(const HostMethod& m, std::span<const int32_t> args) override {
        std::string line = describe(m);
        for (int32_t a : args) line += " " + std::to_string(a);
        calls.push_back(line);
    }
    // The answer travels as a heap string owned by whoever holds the handle. copyText deletes it,
    // so each handle must be copied exactly once: never would leak, twice would free it again.
    HostText callStaticText(const HostMethod& m) override {
        calls.push_back(describe(m));
        return new std::string(entry(m).second);
    }
    std::string copyText(HostText t) override {
        auto* s = static_cast<std::string*>(t);
        std::string copy = *s;
        delete s;
        return copy;
    }
    // Clearing classRef makes a second release of the same HostMethod a no-op, so openRefs cannot
    // drop twice for one lookup.
    void releaseClass(HostMethod& m) override {
        if (m.classRef != &classMarker) return;
        --openRefs;
        ++released;
        m.classRef = nullptr;
    }
};

class Bridge : public ::testing::Test {
protected:
    explicit Bridge(eng::Size frame = {1024, 768}) : engine_(options(frame)) { setHostCalls(&host_); }
    // This body runs before the members are destroyed, so the global host pointer is cleared while
    // host_ still exists and no later call can reach a dead fake.
    ~Bridge() override {
        setHostCalls(nullptr);
        gametest::resetGlobals();
    }
    // Static because the constructor calls it in its initializer list, before any member exists.
    static eng::test::TestEngineOptions options(eng::Size frame) {
        eng::test::TestEngineOptions o;
        o.frameSize = frame;
        return o;
    }
    // "YES" is also the answer for bannerHeight. That does no harm in the test using this, which
    // looks at the calls made and not at the values read.
    void everyMethod() {
        const char* text = "()Ljava/lang/String;";
        for (const char* n : {"isIconLoaded", "isLoadinterstitialAd", "bannerHeight"})
            host_.add(kPennantHostClass, n, text, "YES");
        for (const char* n : {"bannerAdTop", "hideBanner", "interstitialAd", "moreApps", "RewardVideoAD",
                              "rectangleBannerHide"})
            host_.add(kPennantHostClass, n, "()V");
        host_.add(kPennantHostClass, "showRectangleBanner", "(I)V");
        host_.add(kPennantHostClass, "showIconAd", "(IIII)V");
        host_.add(kSponsorHostClass, "Review_Popup", "()V");
        host_.add(kSponsorHostClass, "AppOpenMethod", "()V");
    }
    eng::test::TestEngine engine_;
    FakeHost host_;
};

TEST_F(Bridge, EachOperationCallsItsHostMethodAndReleasesTheClass) {
    everyMethod();
    const std::string P = std::string(kPennantHostClass) + ".";
    const std::string S = std::string(kSponsorHostClass) + ".";
    // Lambdas without captures convert to plain function pointers, so operations with arguments or
    // results fit the same table as the others. On this 1024x768 frame the icon box centred at
    // 934, 667.616 has its left at 934 - 50 = 884 and its top at 768 - 667.616 - 50 = 50.384, sent
    // as 50.
    const std::pair<void (*)(), std::string> cases[] = {
        {[] { (void)Pennant::isIconADLoaded(); }, P + "isIconLoaded ()Ljava/lang/String;"},
        {[] { (void)Pennant::isInterstitalADLoaded(); }, P + "isLoadinterstitialAd ()Ljava/lang/String;"},
        {[] { (void)Pennant::getBannerHeight(); }, P + "bannerHeight ()Ljava/lang/String;"},
        {Pennant::showBannerAdsTop, P + "bannerAdTop ()V"},
        {Pennant::hideBannerAds, P + "hideBanner ()V"},
        {Pennant::showInterstitialAds, P + "interstitialAd ()V"},
        {Pennant::showMoreApps, P + "moreApps ()V"},
        {Pennant::showRewardAds, P + "RewardVideoAD ()V"},
        {[] { Pennant::showRectangleBanner(4); }, P + "showRectangleBanner (I)V 4"},
        {Pennant::hideRectangleBanner, P + "rectangleBannerHide ()V"},
        {[] { Pennant::showIconAd(934, 667.616f, 100, 100); }, P + "showIconAd (IIII)V 884 50 100 100"},
        {Pennant::hideIconAd, P + "showIconAd (IIII)V 0 768 0 0"},
        {AdSponsor::RateGame, S + "Review_Popup ()V"},
        {AdSponsor::AppOpenMethod, S + "AppOpenMethod ()V"},
    };
    // Calls and trace are emptied for each case so that a size of 1 speaks for this operation
    // alone. The released count keeps growing over the cases and is compared with its value just
    // before the call.
    for (const auto& [op, expected] : cases) {
        host_.calls.clear();
        engine_.trace().clear();
        const int released = host_.released;
        op();
        ASSERT_EQ(host_.calls.size(), 1u) << expected;
        EXPECT_EQ(host_.calls[0], expected);
        EXPECT_EQ(host_.released, released + 1) << expected;
        EXPECT_EQ(host_.openRefs, 0) << expected;
        // The trace shows what the host received, without the class.
        ASSERT_EQ(engine_.trace().texts().size(), 1u) << expected;
        // Cuts at the first dot, which works as long as the class name holds none itself. The
        // rectangle banner case, for example, leaves "host showRectangleBanner (I)V 4".
        EXPECT_EQ(engine_.trace().texts()[0], "host " + expected.substr(expected.find('.') + 1)) << expected;
    }
    // hideRectangleBanner ran after showRectangleBanner(4) in the table, so this also shows that
    // hiding leaves the stored position alone.
    EXPECT_EQ(Pennant::rectangleBannerPostion, 4);
}

// Leading blanks are skipped, one sign is accepted and reading stops at the first character that
// is no digit, so "0x1A" gives 0. Values outside int32_t stick to the nearest limit instead of
// wrapping, and text without a leading number gives 0.
TEST_F(Bridge, BannerHeightReadsTheLeadingNumber) {
    const std::pair<std::string, int32_t> cases[] = {
        {"90", 90},
        {"90.5", 90},
        {"", 0},
        {"abc", 0},
        {"x90", 0},
        {"  \t42", 42},
        {"96px", 96},
        {"-7", -7},
        {"+5", 5},
        {"-", 0},
        {"0x1A", 0},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"99999999999999999999", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& [text, expected] : cases) {
        host_.add(kPennantHostClass, "bannerHeight", "()Ljava/lang/String;", text);
        EXPECT_EQ(Pennant::getBannerHeight(), expected) << '"' << text << '"';
    }
}

TEST_F(Bridge, OnlyAnExactYesCountsAsLoaded) {
    // The last text is built with an explicit length of 4 to keep its zero byte. Without the
    // length the string would end at that byte and equal "YES", and a comparison that stops there
    // would go unnoticed.
    const std::pair<std::string, bool> cases[] = {
        {"YES", true},   {"yes", false},  {"Yes", false},
        {"YES ", false}, {" YES", false}, {"", false},
        {"NO", false},   {"YESS", false}, {std::string("YES\0", 4), false},
    };
    for (const auto& [text, expected] : cases) {
        host_.add(kPennantHostClass, "isIconLoaded", "()Ljava/lang/String;", text);
        host_.add(kPennantHostClass, "isLoadinterstitialAd", "()Ljava/lang/String;", text);
        EXPECT_EQ(Pennant::isIconADLoaded(), expected) << '"' << text << '"';
        EXPECT_EQ(Pennant::isInterstitalADLoaded(), expected) << '"' << text << '"';
    }
}

TEST_F(Bridge, AMissingMethodDoesNothingAnswersNoAndZero) {
    // Right names on the wrong class, or with the wrong signature, do not count either.
    host_.add(kSponsorHostClass, "bannerHeight", "()Ljava/lang/String;", "90");
    host_.add(kPennantHostClass, "isIconLoaded", "()V", "YES");
    // Five integers instead of four: the name alone must not be enough to find the method.
    host_.add(kPennantHostClass, "showIconAd", "(IIIII)V");
    EXPECT_EQ(Pennant::getBannerHeight(), 0);
    EXPECT_FALSE(Pennant::isIconADLoaded());
    EXPECT_FALSE(Pennant::isInterstitalADLoaded());
    Pennant::showIconAd(500, 400, 100, 100);
    Pennant::hideIconAd();
    Pennant::showBannerAdsTop();
    Pennant::showRectangleBanner(4);
    AdSponsor::RateGame();
    // Asks a second time on purpose; the log list below still has a single bannerHeight line.
    EXPECT_EQ(Pennant::getBannerHeight(), 0);
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_EQ(host_.openRefs, 0);
    // Each missing method named once, however often it is asked for.
    const std::string p = std::string(kPennantHostClass) + ".";
    // In the order of first use. Nine calls give seven lines: the second getBannerHeight adds
    // none, and hideIconAd looks up the same showIconAd (IIII)V that showIconAd already reported.
    const std::vector<std::string> missing = {p + "bannerHeight ()Ljava/lang/String;",
                                              p + "isIconLoaded ()Ljava/lang/String;",
                                              p + "isLoadinterstitialAd ()Ljava/lang/String;",
                                              p + "showIconAd (IIII)V",
                                              p + "bannerAdTop ()V",
                                              p + "showRectangleBanner (I)V",
                                              std::string(kSponsorHostClass) + ".Review_Popup ()V"};
    std::vector<std::string> expected;
    for (const auto& m : missing)
        expected.push_back("log bridge the host has no method " + m + "; going on without it");
    // Compares the whole trace, so an extra line, such as a "host" entry for a call that was never
    // made, fails too. It comes before the host is removed and says nothing about logging without
    // one.
    EXPECT_EQ(engine_.trace().texts(), expected);

    // No host at all: the same answers.
    setHostCalls(nullptr);
    EXPECT_EQ(Pennant::getBannerHeight(), 0);
    EXPECT_FALSE(Pennant::isIconADLoaded());
    Pennant::showMoreApps();
}

// Setting a second listener needs no removal of the first. The listeners are locals, so the global
// pointer has to be cleared before they go out of scope.
TEST_F(Bridge, ListenerIsReplacedAndCleared) {
    struct L : PennantRewardListener {
        void onRewardAdLoaded() override {}
        void onRewardAdFailedToLoad() override {}
        void onUserEarnedReward() override {}
    } a, b;
    Pennant::setPennantRewardListener(&a);
    Pennant::setPennantRewardListener(&b);
    EXPECT_EQ(pennantRewardListener, &b);
    Pennant::removePennantRewardListener();
    EXPECT_EQ(pennantRewardListener, nullptr);
}

// Icon rectangles on frames of other sizes: canvas units stretched and truncated.
struct IconCase {
    eng::Size frame;
    // Centre and size in canvas units, with y counted upwards. The expected text holds left, top,
    // width and height in screen pixels, with the top counted downwards.
    float x, y, w, h;
    std::string expected;
};

class IconRect : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconRect, SendsTheScreenRectangle) {
    const IconCase c = GetParam();
    // Builds its own engine instead of using the Bridge fixture, because the frame size comes from
    // the parameter.
    eng::test::TestEngineOptions o;
    o.frameSize = c.frame;
    eng::test::TestEngine engine(o);
    FakeHost host;
    host.add(kPennantHostClass, "showIconAd", "(IIII)V");
    setHostCalls(&host);
    // A width of 0 selects the hide operation, which takes no rectangle; the other numbers of such
    // a case are not used.
    if (c.w == 0) {
        Pennant::hideIconAd();
    } else {
        Pennant::showIconAd(c.x, c.y, c.w, c.h);
    }
    // Must come before the assertions: ASSERT_EQ returns at once on failure and would leave the
    // global pointing at the local host.
    setHostCalls(nullptr);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], std::string(kPennantHostClass) + ".showIconAd (IIII)V " + c.expected);
}

// Width and height scale separately. At 1920x1080 the factors are 1.875 and 1.40625, so the left
// edge is 884 * 1.875 = 1657.5 and the top 50.384 * 1.40625 = 70.85. In the case partly off the
// canvas, the left is 20.5 - 50 = -29.5, sent as -29 where rounding down would give -30.
INSTANTIATE_TEST_SUITE_P(Frames, IconRect,
                         ::testing::Values(IconCase{{1024, 768}, 934, 667.616f, 100, 100, "884 50 100 100"},
                                           IconCase{
                                               {2048, 1536}, 934, 667.616f, 100, 100, "1768 100 200 200"},
                                           // 1657.5, 70.85, 187.5, 140.625: every part truncated
                                           IconCase{{1920, 1080}, 934, 667.616f, 100, 100, "1657 70 187 140"},
                                           // the home screen's icon, near the left edge
                                           IconCase{{1920, 1080}, 90, 667.616f, 100, 100, "75 70 187 140"},
                                           // partly off the canvas: towards zero, not down
                                           IconCase{{1024, 768}, 20.5f, 800.5f, 100, 100, "-29 -82 100 100"},
                                           // the empty box: top exactly the screen height on any frame
                                           IconCase{{1024, 768}, 0, 0, 0, 0, "0 768 0 0"},
                                           IconCase{{1920, 1080}, 0, 0, 0, 0, "0 1080 0 0"},
                                           IconCase{{1366, 1000}, 0, 0, 0, 0, "0 1000 0 0"}),
                         [](const auto& info) {
                             // Test names must be unique within a suite and frame sizes repeat, so
                             // the index is appended: 1920x1080_2 and 1920x1080_3 differ only
                             // there.
                             return std::to_string(int(info.param.frame.width)) + "x" +
                                    std::to_string(int(info.param.frame.height)) + "_" +
                                    std::to_string(info.index);
                         });

}  // namespace
