// Easing curves at known points and the wrappers that feed them to an action.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"

namespace eng {
namespace {

struct CurveCase {
    std::string name;
    std::function<double(double)> curve;
    double at[5];  // values at t = 0, 0.25, 0.5, 0.75, 1
};

// Has to stay in the namespace of CurveCase, where GoogleTest finds it by argument-dependent
// lookup; otherwise a failure would print the struct's raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class EasingCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurve, MatchesKnownValues) {
    const CurveCase& c = GetParam();
    const double ts[5] = {0, 0.25, 0.5, 0.75, 1};
    // The tolerance covers the rounding of the table, whose values are written to between seven
    // and nine decimals.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(c.curve(ts[i]), c.at[i], 1e-7) << c.name << " at t = " << ts[i];
    // Both ends are compared exactly, since the tolerance above would let through a rounding
    // residue such as the one backOut returns early to avoid.
    EXPECT_EQ(c.curve(0), c.at[0]) << "starts exactly";
    EXPECT_EQ(c.curve(1), 1.0) << "ends exactly";
}

// The last argument names each instance after its case, so case names must be unique and hold only
// characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Easing, EasingCurve,
    testing::Values(
        // Back-out overshoots the end on its way in.
        CurveCase{"backOut", easing::backOut, {0, 0.817409688, 1.0876975, 1.064136563, 1}},
        // Back-in-out dips below the start first and overshoots the end symmetrically.
        CurveCase{"backInOut", easing::backInOut, {0, -0.099681844, 0.5, 1.099681844, 1}},
        CurveCase{"elasticInOut",
                  [](double t) { return easing::elasticInOut(t, 0.45); },
                  {0, 0.011969444, 0.5, 0.988030556, 1}},
        CurveCase{"easeOutRate2",
                  [](double t) { return easing::easeOut(t, 2); },
                  {0, 0.5, 0.70710678, 0.8660254, 1}},
        CurveCase{"easeOutRate0", [](double t) { return easing::easeOut(t, 0); }, {0, 0, 0, 0, 1}}),
    [](const testing::TestParamInfo<CurveCase>& i) { return i.param.name; });

TEST(Easing, RateZeroEaseOutHoldsTheStartUntilTheVeryEnd) {
    EXPECT_EQ(easing::easeOut(0.999999, 0), 0.0);
    EXPECT_EQ(easing::easeOut(1, 0), 1.0);
}

// The midpoint samples fall on either side of u = 0 and so take different branches. Near the ends
// the samples miss the pinned values, and the remaining wave is at most about 0.5 * 2^-10, or
// 0.0005, which fits the 1e-3 tolerance.
TEST(Easing, ElasticInOutIsContinuousAtItsMidpointAndNearItsEnds) {
    EXPECT_NEAR(easing::elasticInOut(0.5 - 1e-9, 0.45), easing::elasticInOut(0.5 + 1e-9, 0.45), 1e-7);
    EXPECT_NEAR(easing::elasticInOut(1e-9, 0.45), 0, 1e-3);
    EXPECT_NEAR(easing::elasticInOut(1 - 1e-9, 0.45), 1, 1e-3);
}

// The true maximum is about 1.1, near t = 0.58; steps of 0.001 come close enough to it for the
// 1e-4 tolerance.
TEST(Easing, BackOutOvershootPeaksJustAboveTenPercent) {
    double peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, easing::backOut(i / 1000.0));
    EXPECT_NEAR(peak, 1.1, 1e-4);
}

// Records the progress its wrapper hands it.
class Probe : public IntervalAction {
public:
    Probe(double d, std::vector<double>* seen) : IntervalAction(d), seen_(seen) {}
    void update(double t) override { seen_->push_back(t); }
    // The clone writes to the same vector as its original, which neither owns and which must
    // outlive both.
    std::unique_ptr<Action> clone() const override { return std::make_unique<Probe>(duration_, seen_); }

private:
    std::vector<double>* seen_;
};

TEST(EaseAction, FeedsItsInnerTheEasedProgressOverTheInnersDuration) {
    struct Wrap {
        std::string name;
        std::function<IntervalPtr(IntervalPtr)> wrap;
        std::function<double(double)> curve;
    };
    const std::vector<Wrap> wraps = {
        {"backOut", [](IntervalPtr a) { return easeBackOut(std::move(a)); }, easing::backOut},
        {"backInOut", [](IntervalPtr a) { return easeBackInOut(std::move(a)); }, easing::backInOut},
        {"elasticInOut", [](IntervalPtr a) { return easeElasticInOut(std::move(a)); },
         [](double t) { return easing::elasticInOut(t, 0.45); }},
        {"easeOut0", [](IntervalPtr a) { return easeOut(std::move(a), 0); },
         [](double t) { return easing::easeOut(t, 0); }},
    };
    for (const Wrap& w : wraps) {
        // Declared before the actions so that it is destroyed after them.
        std::vector<double> seen;
        IntervalPtr eased = w.wrap(std::make_unique<Probe>(1.0, &seen));
        EXPECT_EQ(eased->duration(), 1.0) << w.name;
        // The copy must ease too and run from the beginning.
        std::unique_ptr<Action> copy = eased->clone();
        for (Action* a : {static_cast<Action*>(eased.get()), copy.get()}) {
            // Original and copy share this vector, so the first run's values must go before the
            // second is counted.
            seen.clear();
            a->start(nullptr);
            // Four steps of 0.25 add up to exactly 1.0 in binary, so the first three leave the
            // action running and the fourth ends it.
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(a->step(0.25).running) << w.name;
            EXPECT_FALSE(a->step(0.25).running) << w.name;
            // A fatal check, because the loop below indexes four entries; start must record
            // nothing and each step exactly one value.
            ASSERT_EQ(seen.size(), 4u) << w.name;
            // The first value recorded belongs to t = 0.25, not 0, hence i + 1.
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(seen[size_t(i)], w.curve(0.25 * (i + 1)), 1e-12) << w.name;
        }
    }
}

}  // namespace
}  // namespace eng
