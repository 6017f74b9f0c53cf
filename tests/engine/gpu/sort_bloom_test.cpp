/*
 * Checks a sorter that turns a list of depths into item indices from smallest to largest depth,
 * and the functions that size and weight the levels of a bloom effect. The sort test reuses one
 * DepthSorter and one output vector for all inputs, so anything left over from an earlier sort
 * would show as a wrong order. The bloom tests call free functions that get everything they need
 * as arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/gpu/bloom.hpp"
#include "engine/gpu/sort.hpp"

namespace kestrova::engine::gpu {
namespace {

TEST(DepthSorter, OrdersByDepthAndKeepsEqualDepthsInListOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> depths;
        std::vector<uint32_t> order;
    };
    // An order lists item indices, not ranks: {3, 1, 2} gives {1, 2, 0}. 0.0f and -0.0f count as
    // equal and keep list order, and NaN goes after every number.
    const Case cases[] = {
        {{}, {}},
        {{1, 2, 3}, {0, 1, 2}},
        {{3, 1, 2}, {1, 2, 0}},
        {{2, 1, 2, 1, 2}, {1, 3, 0, 2, 4}},
        {{-1.5f, 0.0f, -0.0f, -100.0f, 1e30f}, {3, 0, 1, 2, 4}},
        {{nan, 5, -5}, {2, 1, 0}},
        {{0.04f, 0.0f, 0.04f, 10.0f, 2.4f, 2.5f, 2.55f}, {1, 0, 2, 4, 5, 6, 3}},
    };
    DepthSorter sorter;
    std::vector<uint32_t> order;
    for (const Case& c : cases) {
        sorter.sort(c.depths, order);
        EXPECT_EQ(order, c.order) << ::testing::PrintToString(c.depths);
    }
    // Many items sharing some depths, a few (counted) or many (by their
    // bits), either side of where one way gives way to the other: equal
    // depths stay in list order.
    for (const size_t depths : {13u, 64u, 65u, 997u}) {
        std::vector<float> many(5000);
        // 7919 shares no factor with these counts, so each depth turns up, out of order, and
        // repeats within 5000 items. Multiples of 0.25 are exact floats, so equal remainders give
        // exactly equal depths.
        for (size_t i = 0; i < many.size(); ++i) many[i] = float((i * 7919) % depths) * 0.25f - 6.0f;
        sorter.sort(many, order);
        ASSERT_EQ(order.size(), many.size());
        for (size_t i = 1; i < order.size(); ++i) {
            ASSERT_LE(many[order[i - 1]], many[order[i]]) << depths << " depths";
            if (many[order[i - 1]] == many[order[i]]) {
                ASSERT_LT(order[i - 1], order[i]) << depths << " depths";
            }
        }
    }
}

TEST(Bloom, ChainHalvesFromTheLargestLevel) {
    struct Case {
        Extent picture;
        uint32_t max_mip;
        std::vector<Extent> levels;
    };
    // The longer side is capped at max_mip with the shape kept: 1080 * 512 / 1920 = 288. A smaller
    // picture is not enlarged, odd sides round down (9 to 4), and no level has a side below 2.
    const Case cases[] = {
        {{1920, 1080}, 512, {{512, 288}, {256, 144}, {128, 72}, {64, 36}, {32, 18}, {16, 9}, {8, 4}, {4, 2}}},
        {{96, 64}, 512, {{96, 64}, {48, 32}, {24, 16}, {12, 8}, {6, 4}, {3, 2}}},
        {{0, 10}, 512, {}},
        {{100, 100}, 1, {}},
    };
    for (const Case& c : cases) {
        const BloomChain chain = bloom_chain(c.picture, c.max_mip);
        ASSERT_EQ(chain.levels.size(), c.levels.size()) << c.picture.width;
        for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_EQ(chain.levels[i], c.levels[i]) << i;
    }
}

TEST(Bloom, WeightsCarryTheIntensityAndFavourCoarseLevelsWithBoost) {
    BloomSettings s;
    s.intensity = 0.07f;
    s.low_frequency_boost = 0.6f;
    s.low_frequency_boost_curvature = 0.95f;
    s.high_pass_frequency = 1.0f;
    EXPECT_FLOAT_EQ(bloom_weight(s, 0, 8), 0.07f);  // the finest level gets no boost
    EXPECT_GT(bloom_weight(s, 7, 8), bloom_weight(s, 1, 8));
    // The coarsest level gets the whole boost: 0.07 * (1 + 0.6) = 0.112.
    EXPECT_NEAR(bloom_weight(s, 7, 8), 0.07f * 1.6f, 1e-6);
    s.intensity = 0.0f;
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(bloom_weight(s, i, 8), 0.0f) << i;
    // A low high-pass frequency cuts the coarse levels off.
    s.intensity = 1.0f;
    s.low_frequency_boost = 0.0f;
    s.high_pass_frequency = 0.25f;
    EXPECT_FLOAT_EQ(bloom_weight(s, 0, 9), 1.0f);
    EXPECT_FLOAT_EQ(bloom_weight(s, 4, 9), 0.0f);
}

}  // namespace
}  // namespace kestrova::engine::gpu
