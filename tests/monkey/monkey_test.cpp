// The monkey's short form on every screen: a few thousand random events each, no failure, and the
// same trace again from the same seed. `make monkey` runs the long form.
#include "tests/monkey/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int eventsPerScreen() {
    const char* n = std::getenv("TIDYHOME_MONKEY_EVENTS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 2000;
}

class Monkey : public ::testing::TestWithParam<std::string> {};

TEST_P(Monkey, RandomEventsLeaveTheScreenAnsweringAndTheSameSeedGivesTheSameTrace) {
    const monkey::Outcome run = monkey::run(GetParam(), 1, eventsPerScreen());
    for (const std::string& f : run.failures) ADD_FAILURE() << "seed 1: " << f;
    EXPECT_GE(run.events, eventsPerScreen());  // a drag under way ends with its lift

    // Shorter, for the same-seed check.
    const monkey::Outcome first = monkey::run(GetParam(), 2, 500), again = monkey::run(GetParam(), 2, 500);
    EXPECT_TRUE(first.failures.empty());
    EXPECT_EQ(again.traceLines, first.traceLines);
    EXPECT_EQ(again.traceHash, first.traceHash) << "the same seed gave another trace";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Monkey, ::testing::ValuesIn(monkey::screens()),
                         [](const auto& info) { return info.param; });

}  // namespace
