// The stage's sparks and motes: their rates at each effects level, long
// frames, the sides and colours of the motes, and the seeds.
#include <gtest/gtest.h>

#include <set>

#include "client/menu_scene/sparks.hpp"

namespace {

using namespace kestrova::client::menu_scene;
using kestrova::client::settings::EffectsLevel;

struct Counted {
    std::size_t sparks = 0, motes = 0;
};
// Runs one second as 60 equal frames on Home, with the time moving on 16 ms a frame, and sorts the
// result by depth: sparks lie at 26 and motes at 10.
Counted one_second(EffectsLevel level) {
    Emitter e;
    const StageMetrics m = stage_metrics({480, 270, 0, 0}, false, 0);
    std::vector<StageParticle> out;
    for (int i = 0; i < 60; ++i) emit_stage_particles(e, level, true, 1.0f / 60, 16u * i, m, out);
    Counted c;
    for (const StageParticle& p : out) (p.at[2] == 26 ? c.sparks : c.motes)++;
    return c;
}

// The counts are for a whole second, so they show that the part of a particle left over in one
// frame is carried to the next: at 28 a second no single frame of 1/60 s is due a whole spark.
TEST(MenuSparks, RatesByEffectsLevel) {
    const Counted high = one_second(EffectsLevel::High);
    EXPECT_EQ(high.sparks, 28u);
    EXPECT_EQ(high.motes, 7u);
    const Counted low = one_second(EffectsLevel::Low);
    EXPECT_EQ(low.sparks, 11u);
    EXPECT_GE(low.motes, 2u);
    EXPECT_LE(low.motes, 3u);
    const Counted none = one_second(EffectsLevel::Minimal);
    EXPECT_EQ(none.sparks + none.motes, 0u);
}

TEST(MenuSparks, OffHomeNothingAndTheClocksWait) {
    // Neither clock may gather time while nothing is emitted; two saved seconds would burst out at
    // once on the return to Home.
    Emitter e;
    const StageMetrics m = stage_metrics({480, 270, 0, 0}, false, 0);
    std::vector<StageParticle> out;
    emit_stage_particles(e, EffectsLevel::High, false, 2.0f, 0, m, out);
    emit_stage_particles(e, EffectsLevel::Minimal, true, 2.0f, 0, m, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(e.spark_clock, 0);
    EXPECT_EQ(e.mote_clock, 0);
}

TEST(MenuSparks, OneLongFrameSpawnsEachWithItsOwnSeed) {
    Emitter e;
    const StageMetrics m = stage_metrics({480, 270, -120, 43}, false, 0);
    std::vector<StageParticle> out;
    // Half a second at 28 a second is due 14 sparks in a single call. They share the time 500, so
    // the emitter's running count has to tell their seeds apart; equal seeds would give equal
    // velocities and a smaller set.
    emit_stage_particles(e, EffectsLevel::High, true, 0.5f, 500, m, out);
    std::set<std::pair<float, float>> velocities;
    std::size_t sparks = 0;
    for (const StageParticle& p : out) {
        if (p.at[2] != 26) continue;
        ++sparks;
        EXPECT_EQ(p.particle.pos, m.fuse);
        velocities.insert({p.particle.vel[0], p.particle.vel[1]});
        EXPECT_GE(p.particle.life, 0.2f);
        EXPECT_LE(p.particle.life, 0.45f);
        EXPECT_TRUE(p.sprite == 116 || p.sprite == 117);
    }
    EXPECT_EQ(sparks, 14u);
    EXPECT_EQ(velocities.size(), 14u);
    EXPECT_EQ(e.sparks, 14u);
}

TEST(MenuSparks, MotesAlternateSidesAndEveryThirdIsCool) {
    const ViewArea view{480, 270, -120, 43};
    // Twelve motes cover each pairing of side and colour twice: 2 and 8 are cool on the right, 5
    // and 11 cool on the left.
    for (std::uint32_t n = 0; n < 12; ++n) {
        const StageParticle p = menu_mote(n, 12345, view);
        // Position as a share of the view, from its left edge here and down from its top below, so
        // the bounds hold for a view that is off the origin.
        const float u = (p.particle.pos[0] - view.left) / view.width;
        if (n % 2 == 0)
            EXPECT_GE(u, 0.73f) << n;
        else
            EXPECT_LE(u, 0.27f) << n;
        const float h = (view.top - p.particle.pos[1]) / view.height;
        EXPECT_GE(h, 0.25f - 1e-4f) << n;
        EXPECT_LE(h, 0.86f + 1e-4f) << n;
        const bool cool = (n + 1) % 3 == 0;
        EXPECT_EQ(p.tint[0], cool ? 1.4f : 2.6f) << n;
        EXPECT_EQ(p.tint[3], 0) << "faded in";
        EXPECT_FLOAT_EQ(p.particle.fade_in, 0.4f);
        EXPECT_EQ(p.at[2], 10);
    }
}

TEST(MenuSparks, SeedZeroIsSeedOne) {
    // The low bit is forced on, so 0 becomes 1 and 2 becomes 3, while 4 becomes 5 and differs.
    // Neighbouring even and odd seeds therefore give the same particle.
    EXPECT_EQ(seed_fractions(0), seed_fractions(1));
    EXPECT_EQ(seed_fractions(2), seed_fractions(3)) << "the low bit is always set";
    EXPECT_NE(seed_fractions(2), seed_fractions(4));
    for (float r : seed_fractions(0xdeadbeef)) {
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 1);
    }
    const StageParticle s = menu_spark(1.1f, 2.3f, 7);
    // The drawn place snaps to quarter units: 1.1 * 4 = 4.4 rounds to 4, giving 1.0, and 2.3 * 4 =
    // 9.2 rounds to 9, giving 2.25.
    EXPECT_EQ(s.at, (std::array<float, 3>{1.0f, 2.25f, 26}));
    EXPECT_EQ(s.particle.acc, (std::array<float, 2>{0, -160}));
}

}  // namespace
