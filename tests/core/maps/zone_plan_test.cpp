/*
 * Checks the three parts of a battle royale zone plan: the side lengths, the timetable and the
 * rectangles. zone_sizes gives the squares from the whole map inwards, and registered_map_zones
 * places them at random and adds the 15 x 13 final window. zone_schedule times the moves between
 * successive rectangles, so a plan has one stage fewer than it has rectangles. Placement is
 * random, so it is checked over many seeds for properties, not for exact positions.
 */
#include <gtest/gtest.h>

#include "core/maps/zone_plan.hpp"

namespace kestrova::core {
namespace {

TEST(BrZone, SizesShrinkToTheNearestOddSeventyPercent) {
    struct Case {
        std::int32_t side;
        std::vector<std::int32_t> sizes;
    };
    // From 55: 38.5 gives 39, 27.3 gives 27, 18.9 gives 19. The next would be 13, below the final
    // window's width, so the list stops. From 21 the next is 14.7, nearest to 15, and that is left
    // out too, since the final window takes over there.
    const Case cases[] = {{31, {31, 21}},         {45, {45, 31, 21}}, {55, {55, 39, 27, 19}},
                          {63, {63, 45, 31, 21}}, {33, {33, 23, 17}}, {21, {21}},
                          {23, {23, 17}}};
    for (const auto& c : cases) EXPECT_EQ(zone_sizes(c.side), c.sizes) << c.side;
}

TEST(BrZone, ScheduleReachesTheFinalZoneOnTime) {
    EXPECT_TRUE(zone_schedule(0).empty());
    // The fields are the stage's start, the reveal of the next zone, the start and end of the
    // shrink, the radar period and the gas damage.
    EXPECT_EQ(zone_schedule(1), (std::vector<ZoneStage>{{0, 3600, 7200, 8400, 2400, 15}}));
    const std::vector<ZoneStage> two{{0, 3600, 7200, 8400, 2400, 15}, {8400, 8400, 10800, 12000, 600, 30}};
    EXPECT_EQ(zone_schedule(2), two);
    const std::vector<ZoneStage> four{{0, 3600, 7200, 8400, 2400, 15},
                                      {8400, 8400, 12000, 13200, 1800, 20},
                                      {13200, 13200, 15600, 16800, 1200, 24},
                                      {16800, 16800, 19200, 20400, 600, 30}};
    EXPECT_EQ(zone_schedule(4), four);
    // The last stage has radar period 600 however many stages there are, except when the first
    // stage is also the last.
    EXPECT_EQ(zone_schedule(3).back().shrink_end, 16800u);
    EXPECT_EQ(zone_schedule(3).back().period, 600u);
    // Every stage starts where the one before ended.
    const auto five = zone_schedule(5);
    for (std::size_t i = 1; i < five.size(); ++i) EXPECT_EQ(five[i].start, five[i - 1].shrink_end);
}

TEST(BrZone, RegisteredMapZonesNestInsideTheMap) {
    struct Case {
        std::int32_t w, h;
        std::vector<CellRect> windows;
    };
    // An empty window list leaves the final window free; otherwise it must be one of those listed.
    // On the 15 x 13 map the final window is the whole map.
    const Case cases[] = {{45, 45, {}}, {55, 55, {}}, {31, 31, {{3, 4, 15, 13}, {10, 12, 15, 13}}}, {15, 13, {}}};
    for (const auto& c : cases) {
        for (std::uint64_t seed = 1; seed < 40; ++seed) {
            std::uint64_t rng = seed;
            const auto zones = registered_map_zones(rng, c.w, c.h, c.windows);
            const auto sizes = zone_sizes(c.w);
            ASSERT_EQ(zones.size(), sizes.size() + 1) << c.w;
            EXPECT_EQ(zones.front(), (CellRect{0, 0, c.w, c.h}));
            EXPECT_EQ(zones.back().w, 15);
            EXPECT_EQ(zones.back().h, 13);
            if (!c.windows.empty()) {
                EXPECT_TRUE(zones.back() == c.windows[0] || zones.back() == c.windows[1]);
            }
            // Only the zones between the whole map and the final window are squares. For 55 that
            // is k = 1 to 3, with sides 39, 27 and 19.
            for (std::size_t k = 1; k + 1 < zones.size(); ++k) {
                EXPECT_EQ(zones[k].w, sizes[k]);
                EXPECT_EQ(zones[k].h, sizes[k]);
            }
            // Each zone must lie within the one before it, edges included, or a shrink would have
            // to move an edge outwards.
            for (std::size_t k = 1; k < zones.size(); ++k) {
                const CellRect o = zones[k - 1], i = zones[k];
                EXPECT_TRUE(i.x >= o.x && i.y >= o.y && i.x + i.w <= o.x + o.w && i.y + i.h <= o.y + o.h)
                    << c.w << "x" << c.h << " seed " << seed << " zone " << k;
            }
        }
    }
}

}  // namespace
}  // namespace kestrova::core
