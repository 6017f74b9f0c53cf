#include <gtest/gtest.h>

#include "core/modes/br_zone.hpp"

namespace kestrova::core {
namespace {

TEST(BrZone, SizesShrinkToTheNearestOddSeventyPercent) {
    struct Case {
        std::int32_t side;
        std::vector<std::int32_t> sizes;
    };
    const Case cases[] = {{31, {31, 21}},         {45, {45, 31, 21}}, {55, {55, 39, 27, 19}},
                          {63, {63, 45, 31, 21}}, {33, {33, 23, 17}}, {21, {21}},
                          {23, {23, 17}}};
    for (const auto& c : cases) EXPECT_EQ(zone_sizes(c.side), c.sizes) << c.side;
}

TEST(BrZone, ScheduleReachesTheFinalZoneOnTime) {
    EXPECT_TRUE(zone_schedule(0).empty());
    EXPECT_EQ(zone_schedule(1), (std::vector<ZoneStage>{{0, 3600, 7200, 8400, 2400, 15}}));
    const std::vector<ZoneStage> two{{0, 3600, 7200, 8400, 2400, 15}, {8400, 8400, 10800, 12000, 600, 30}};
    EXPECT_EQ(zone_schedule(2), two);
    const std::vector<ZoneStage> four{{0, 3600, 7200, 8400, 2400, 15},
                                      {8400, 8400, 12000, 13200, 1800, 20},
                                      {13200, 13200, 15600, 16800, 1200, 24},
                                      {16800, 16800, 19200, 20400, 600, 30}};
    EXPECT_EQ(zone_schedule(4), four);
    EXPECT_EQ(zone_schedule(3).back().shrink_end, 16800u);
    EXPECT_EQ(zone_schedule(3).back().period, 600u);
    // Every stage starts where the one before ended.
    const auto five = zone_schedule(5);
    for (std::size_t i = 1; i < five.size(); ++i) EXPECT_EQ(five[i].start, five[i - 1].shrink_end);
}

BrState plan(std::vector<CellRect> zones, std::vector<ZoneStage> stages) {
    BrState s;
    s.zones = std::move(zones);
    s.stages = std::move(stages);
    return s;
}

TEST(BrZone, EdgesMoveRoundedUpFromShrinkStartToShrinkEnd) {
    // The left edge moves 5 cells, the top 2, the right -3, the bottom 0.
    const CellRect a{0, 0, 31, 31}, b{5, 2, 23, 29}, c{6, 4, 15, 13};
    const BrState s = plan({a, b, c}, {{0, 3600, 7200, 8400, 2400, 15}, {8400, 8400, 9000, 9000, 600, 30}});
    EXPECT_EQ(br_zone_at(s, 0), a);
    EXPECT_EQ(br_zone_at(s, 7200), a);
    EXPECT_EQ(br_zone_at(s, 7201), (CellRect{1, 1, 29, 30}));  // every moving edge one cell in
    EXPECT_EQ(br_zone_at(s, 7200 + 960).x, 4);
    EXPECT_EQ(br_zone_at(s, 7200 + 961).x, 5);
    EXPECT_EQ(br_zone_at(s, 8399), b);
    EXPECT_EQ(br_zone_at(s, 8400), b);
    // A shrink of no length jumps at its step.
    EXPECT_EQ(br_zone_at(s, 8999), b);
    EXPECT_EQ(br_zone_at(s, 9000), c);
    EXPECT_EQ(br_zone_at(s, 4'000'000'000u), c);

    EXPECT_EQ(br_next_zone(s, 3599), std::nullopt);
    EXPECT_EQ(br_next_zone(s, 3600), b);
    EXPECT_EQ(br_next_zone(s, 8400), c);
    EXPECT_EQ(br_next_zone(s, 9000), std::nullopt);
}

TEST(BrZone, PhasesPlanEndAndGasDamage) {
    const BrState s = plan({{0, 0, 31, 31}, {5, 5, 21, 21}, {8, 8, 15, 13}}, zone_schedule(2));
    EXPECT_EQ(zone_phase(s, 0), (ZonePhase{ZonePhaseKind::Waiting, 7200}));
    EXPECT_EQ(zone_phase(s, 7200), (ZonePhase{ZonePhaseKind::Shrinking, 8400}));
    EXPECT_EQ(zone_phase(s, 8400), (ZonePhase{ZonePhaseKind::Waiting, 10800}));
    EXPECT_EQ(zone_phase(s, 12000), (ZonePhase{ZonePhaseKind::Final, 15000}));
    EXPECT_FALSE(zone_plan_over(s, 11999));
    EXPECT_TRUE(zone_plan_over(s, 12000));
    EXPECT_EQ(zone_plan_end(s), 12000u);
    EXPECT_EQ(br_sudden_death_step(s), 15000u);
    EXPECT_EQ(br_gas_damage(s, 8399), 15);
    EXPECT_EQ(br_gas_damage(s, 8400), 30);
    EXPECT_EQ(br_gas_damage(s, 12000), 40);

    // An empty plan: the fallback window, the final phase, 3000 steps of grace.
    const BrState empty;
    EXPECT_EQ(br_zone_at(empty, 5), kFinalWindow);
    EXPECT_EQ(br_next_zone(empty, 5), std::nullopt);
    EXPECT_EQ(zone_phase(empty, 5), (ZonePhase{ZonePhaseKind::Final, 3000}));
    EXPECT_TRUE(zone_plan_over(empty, 0));
    EXPECT_EQ(br_sudden_death_step(empty), 3000u);
    EXPECT_EQ(br_gas_damage(empty, 0), 40);
}

TEST(BrZoneDeathTest, StageWithoutItsNextRectangleStops) {
    const BrState broken = plan({{0, 0, 31, 31}}, zone_schedule(1));
    EXPECT_DEATH(br_zone_at(broken, 0), "zone stage without its following rectangle");
}

TEST(BrZone, RegisteredMapZonesNestInsideTheMap) {
    struct Case {
        std::int32_t w, h;
        std::vector<CellRect> windows;
    };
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
            for (std::size_t k = 1; k + 1 < zones.size(); ++k) {
                EXPECT_EQ(zones[k].w, sizes[k]);
                EXPECT_EQ(zones[k].h, sizes[k]);
            }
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
