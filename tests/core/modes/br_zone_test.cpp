/*
 * Tests the questions asked of a finished zone plan: where the zone is at a given step, which zone
 * is revealed next, which phase runs and how much the gas hurts. All take the plan and a step and
 * keep no clock, so the tests can probe steps in any order. The cases sit on both sides of each
 * boundary, because a stage owns its start step but not its end step.
 */
#include <gtest/gtest.h>

#include "core/maps/zone_plan.hpp"
#include "core/modes/br_zone.hpp"

namespace kestrova::core {
namespace {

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
    // One step into a 1200-step shrink, 5 / 1200 of a cell rounds up to 1. The right edge goes
    // from 31 to 30 and the bottom stays at 31, which leaves 29 x 30.
    EXPECT_EQ(br_zone_at(s, 7201), (CellRect{1, 1, 29, 30}));  // every moving edge one cell in
    // 5 * 960 / 1200 is exactly 4; one step later the fraction rounds up to 5. The zone therefore
    // reaches its target shortly before the shrink ends.
    EXPECT_EQ(br_zone_at(s, 7200 + 960).x, 4);
    EXPECT_EQ(br_zone_at(s, 7200 + 961).x, 5);
    EXPECT_EQ(br_zone_at(s, 8399), b);
    EXPECT_EQ(br_zone_at(s, 8400), b);
    // A shrink of no length jumps at its step.
    EXPECT_EQ(br_zone_at(s, 8999), b);
    EXPECT_EQ(br_zone_at(s, 9000), c);
    // Near the top of the 32-bit range the last rectangle must still hold.
    EXPECT_EQ(br_zone_at(s, 4'000'000'000u), c);

    // The next zone is hidden until its reveal step, and there is none once the plan is over.
    EXPECT_EQ(br_next_zone(s, 3599), std::nullopt);
    EXPECT_EQ(br_next_zone(s, 3600), b);
    EXPECT_EQ(br_next_zone(s, 8400), c);
    EXPECT_EQ(br_next_zone(s, 9000), std::nullopt);
}

TEST(BrZone, PhasesPlanEndAndGasDamage) {
    const BrState s = plan({{0, 0, 31, 31}, {5, 5, 21, 21}, {8, 8, 15, 13}}, zone_schedule(2));
    // Each phase carries the step at which it ends. The final one runs 3000 steps past the plan's
    // end, 12000 + 3000 = 15000, up to sudden death.
    EXPECT_EQ(zone_phase(s, 0), (ZonePhase{ZonePhaseKind::Waiting, 7200}));
    EXPECT_EQ(zone_phase(s, 7200), (ZonePhase{ZonePhaseKind::Shrinking, 8400}));
    EXPECT_EQ(zone_phase(s, 8400), (ZonePhase{ZonePhaseKind::Waiting, 10800}));
    EXPECT_EQ(zone_phase(s, 12000), (ZonePhase{ZonePhaseKind::Final, 15000}));
    EXPECT_FALSE(zone_plan_over(s, 11999));
    EXPECT_TRUE(zone_plan_over(s, 12000));
    EXPECT_EQ(zone_plan_end(s), 12000u);
    EXPECT_EQ(br_sudden_death_step(s), 15000u);
    // Damage changes with the stage, then rises to 40 once the plan is over.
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
    // One stage needs two rectangles. The check stops the program even at step 0, long before the
    // missing one would be approached.
    const BrState broken = plan({{0, 0, 31, 31}}, zone_schedule(1));
    EXPECT_DEATH(br_zone_at(broken, 0), "zone stage without its following rectangle");
}

}  // namespace
}  // namespace kestrova::core
