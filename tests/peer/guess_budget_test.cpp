// The budget of wrong guesses: a few at once, then holds that double up to a
// minute, forgiven once the budget is whole again.

#include <gtest/gtest.h>

#include <vector>

#include "peer/guess_budget.hpp"

namespace kestrova::peer {
namespace {

// The times at which a guesser who tries again as soon as allowed is
// answered, within `secs` of the budget's clock, stepped a millisecond at a
// time.
std::vector<double> answered(GuessBudget& b, double from, double secs) {
    std::vector<double> at;
    for (double now = from; now < from + secs; now += 0.001) {
        if (!guess_allowed(b, now)) continue;
        at.push_back(now);
        guess_failed(b, now);
    }
    return at;
}

TEST(GuessBudget, AFewAtOnceThenHoldsThatDoubleUpToAMinute) {
    GuessBudget b;
    const auto at = answered(b, 0.0, 200.0);
    ASSERT_GE(at.size(), 9u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_LT(at[i], 0.01) << "guess " << i;
    // Each hold twice the last: 1, 2, 4, 8, 16, 32, then 60 s.
    const double holds[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (std::size_t i = 0; i < std::size(holds) && 5 + i < at.size(); ++i)
        EXPECT_NEAR(at[5 + i] - at[4 + i], holds[i], 0.01) << "hold " << i;
    EXPECT_LE(answered(b, 200.0, 10.0).size(), 1u) << "still held while the guessing goes on";
}

TEST(GuessBudget, QuietForgivesTheHolds) {
    GuessBudget b;
    for (int i = 0; i < 5; ++i) guess_failed(b, 0.0);
    EXPECT_FALSE(guess_allowed(b, 0.5));
    EXPECT_FALSE(guess_forgiven(b, 0.5));
    EXPECT_TRUE(guess_allowed(b, 1.0)) << "one more after the first hold";
    // Quiet for the budget to fill again: the next slip holds a second, not
    // two.
    EXPECT_TRUE(guess_forgiven(b, 3.0));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(guess_failed(b, 3.0));
    EXPECT_TRUE(guess_failed(b, 3.0));
    EXPECT_DOUBLE_EQ(b.held_until, 4.0);
}

}  // namespace
}  // namespace kestrova::peer
