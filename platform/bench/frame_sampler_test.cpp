// The window bench's frame sample: bounded, spread over the whole screen, and the frames it was handed.
#include "platform/bench/frame_sampler.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameSampler, KeepsABoundedEvenSampleReachingTheScreensEnd) {
    constexpr size_t kBound = 32;
    for (const uint64_t offered : {1u, 31u, 32u, 33u, 100u, 1000u, 100000u}) {
        SCOPED_TRACE(offered);
        bench::FrameSampler<uint64_t> s(kBound);
        for (uint64_t i = 0; i < offered; ++i)
            if (s.wants(i)) s.keep(i, i * 10);
        const auto& kept = s.kept();
        ASSERT_FALSE(kept.empty());
        EXPECT_LE(kept.size(), kBound);
        EXPECT_GE(kept.size(), std::min<uint64_t>(offered, kBound / 2));
        EXPECT_EQ(kept.front().first, 0u);
        // The last kept frame lies within one step of the last frame: a long screen's end is in it.
        EXPECT_GT(kept.back().first + s.step(), offered - 1);
        for (size_t k = 0; k < kept.size(); ++k) {
            EXPECT_EQ(kept[k].first, k * s.step());
            EXPECT_EQ(kept[k].second, kept[k].first * 10);
        }
    }
}

}  // namespace
