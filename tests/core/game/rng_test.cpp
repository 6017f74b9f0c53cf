/*
 * Pins the random generator to exact numbers: its raw outputs, the bounded draw built on them and
 * the shuffle. The state left behind is checked too, because each draw adds the same constant and
 * so the state tells how many draws were taken.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "core/game/game.hpp"

namespace kestrova::core {
namespace {

TEST(SplitMix64, KnownSequenceFromSeedZero) {
    std::uint64_t state = 0;
    const std::uint64_t expected[] = {0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull, 0x06C45D188009454Full,
                                      0xF88BB8A8724C81ECull};
    for (auto e : expected) EXPECT_EQ(splitmix64_next(state), e);
    EXPECT_EQ(state, 4 * 0x9E3779B97F4A7C15ull);  // wrapped
}

TEST(SplitMix64, DrawBelowIsTheResultModN) {
    Game g;
    g.rng = 0;
    EXPECT_EQ(draw_below(g, 10), 0xE220A8397B1DCDAFull % 10);
    EXPECT_EQ(draw_below(g, 7), 0x6E789E6AA1B965F4ull % 7);
    // Two bounded draws advance the state by exactly two steps, so no value is thrown away and
    // drawn again.
    EXPECT_EQ(g.rng, 2 * 0x9E3779B97F4A7C15ull);
}

TEST(Shuffle, FisherYatesFromTheLastElementDown) {
    std::array<int, 5> items{};
    std::iota(items.begin(), items.end(), 0);
    std::uint64_t state = 42;
    shuffle(std::span<int>(items), state);

    // The same walk by hand: for k = 4 .. 1, swap k with a draw below k + 1.
    std::array<int, 5> by_hand{};
    std::iota(by_hand.begin(), by_hand.end(), 0);
    std::uint64_t check = 42;
    // The draw may equal k, which leaves the entry in place. The unsigned k stops the loop on
    // reaching 0, before it could wrap.
    for (std::size_t k = 4; k >= 1; --k) std::swap(by_hand[k], by_hand[splitmix64_next(check) % (k + 1)]);
    EXPECT_EQ(items, by_hand);
    EXPECT_EQ(state, check);

    // Fewer than two entries draw nothing.
    std::array<int, 1> one{7};
    std::uint64_t untouched = 42;
    shuffle(std::span<int>(one), untouched);
    shuffle(std::span<int>(), untouched);
    EXPECT_EQ(untouched, 42u);
}

}  // namespace
}  // namespace kestrova::core
