// A boss fight travels: the same seed and inputs give the same fight, and a
// full state taken every 60 steps (in the carried arenas also at every start
// of a boss phase) decodes to the same level and boss (its lists, counters
// and spot included) and goes on identically.
#include <gtest/gtest.h>

#include <set>

#include "core/campaign/boss_fixtures.hpp"
#include "protocol/full_state.hpp"
#include "protocol/hash.hpp"
#include "random_inputs.hpp"

namespace kestrova::protocol {
namespace {

using namespace core::testing;
using namespace protocol::test;
using BossFightWire = BossArena;

const core::LevelState& level(const core::Game& game) { return std::get<core::LevelState>(game.mode_state); }

TEST_F(BossFightWire, FightReplaysAndSurvivesTheFullState) {
    brain.crushes = true;
    core::Game a = level_match("broca", 2, 0, 17), b = level_match("broca", 2, 0, 17);
    std::uint64_t ra = 3, rb = 3;
    bool carried_lists = false;
    for (std::uint32_t t = 1; t <= 1200 && a.phase.kind != core::PhaseKind::MatchOver; ++t) {
        random_inputs_all(a, ra), random_inputs_all(b, rb);
        advance(a), advance(b);
        if (t % 60 != 0) continue;
        ASSERT_TRUE(a == b) << "diverged by step " << t;
        const auto bytes = encode_full_state(a);
        auto decoded = decode_game(bytes);
        ASSERT_TRUE(decoded) << t;
        ASSERT_EQ(encode_full_state(*decoded), bytes) << "decodes otherwise at " << t;
        ASSERT_TRUE(level(*decoded) == level(a)) << "the level or its boss decodes otherwise at " << t;
        const core::BossState& boss = *level(*decoded).boss;
        carried_lists = carried_lists || (!boss.markers.empty() && !boss.trail.empty() && boss.spot);
        if (t != 600) continue;
        core::Game copy = *decoded, original = a;
        std::uint64_t rc = ra, ro = ra;
        for (int k = 0; k < 600; ++k) {
            random_inputs_all(copy, rc), random_inputs_all(original, ro);
            advance(copy), advance(original);
            ASSERT_EQ(encode_full_state(copy), encode_full_state(original)) << "copy from " << t << " parts at +" << k;
            ASSERT_TRUE(level(copy) == level(original)) << "copy from " << t << " parts at +" << k;
        }
    }
    EXPECT_TRUE(carried_lists);
}

// The drill with its own brain and bots that fight it: its charges, stuns,
// rocks and moles travel in the full state too.
using DrillFightWire = BossFixtures;

TEST_F(DrillFightWire, FightReplaysAndSurvivesTheFullState) {
    core::Game a = level_match("perfuratriz", 1, 3, 23), b = level_match("perfuratriz", 1, 3, 23);
    std::uint64_t ra = 5, rb = 5;
    bool rained = false, hurt = false;
    for (std::uint32_t t = 1; t <= 2400 && a.phase.kind != core::PhaseKind::MatchOver; ++t) {
        random_inputs(a, ra), random_inputs(b, rb);
        advance(a), advance(b);
        const core::BossState& boss = *level(a).boss;
        rained = rained || !boss.cells.empty();
        hurt = hurt || boss.hits > 0;
        if (t % 60 != 0) continue;
        ASSERT_TRUE(a == b) << "diverged by step " << t;
        const auto bytes = encode_full_state(a);
        auto decoded = decode_game(bytes);
        ASSERT_TRUE(decoded) << t;
        ASSERT_TRUE(level(*decoded) == level(a)) << "the level or its boss decodes otherwise at " << t;
        if (t != 1200) continue;
        core::Game copy = *decoded, original = a;
        std::uint64_t rc = ra, ro = ra;
        for (int k = 0; k < 600; ++k) {
            random_inputs(copy, rc), random_inputs(original, ro);
            advance(copy), advance(original);
            ASSERT_EQ(encode_full_state(copy), encode_full_state(original)) << "copy from " << t << " parts at +" << k;
        }
    }
    EXPECT_TRUE(rained);
    EXPECT_TRUE(hurt);
}

// Every boss in its carried arena, a person on random input and three bots:
// its phases and every record they keep (dynamite to bring
// back, a swallowed bomb, bite and crystal cells, the turn and stride
// counters, the termite king's burrow, the salamander's perch, the well's
// hands and the cages' swapped partners, the catfish's noise, landing and
// the risen lake) travels in the full state.
class CarriedBossWire : public ::testing::TestWithParam<const char*> {};

TEST_P(CarriedBossWire, FightReplaysAndSurvivesTheFullState) {
    const auto made = [&] {
        std::optional<core::Game> g = core::trial_stage_match(stage_index(GetParam()), 1, 3, 29);
        if (!g) ADD_FAILURE() << GetParam() << " does not build";
        return g.value_or(core::Game{});
    };
    core::Game a = made(), b = made();
    std::uint64_t ra = 7, rb = 7;
    std::set<core::BossPhaseKind> phases;
    core::BossPhase last = level(a).boss->phase;
    std::uint32_t starts = 0;
    for (std::uint32_t t = 1; t <= 3000 && a.phase.kind != core::PhaseKind::MatchOver; ++t) {
        random_inputs(a, ra), random_inputs(b, rb);
        advance(a), advance(b);
        const core::BossPhase& now = level(a).boss->phase;
        phases.insert(now.kind);
        // A phase begins when its kind changes or its countdown starts again;
        // short ones (a 16-step slam) fall between the samples.
        const bool begins = now.kind != last.kind || now.ticks > last.ticks;
        last = now;
        starts += begins ? 1 : 0;
        if (t % 60 != 0 && !begins) continue;
        const auto bytes = encode_full_state(a);
        ASSERT_EQ(fnv1a_32(bytes), fnv1a_32(encode_full_state(b))) << "diverged by step " << t;
        auto decoded = decode_game(bytes);
        ASSERT_TRUE(decoded) << t;
        ASSERT_EQ(encode_full_state(*decoded), bytes) << "decodes otherwise at " << t;
        ASSERT_TRUE(level(*decoded) == level(a)) << "the level or its boss decodes otherwise at " << t;
        if (t != 1200) continue;
        core::Game copy = *decoded, original = a;
        std::uint64_t rc = ra, ro = ra;
        for (int k = 0; k < 600; ++k) {
            random_inputs(copy, rc), random_inputs(original, ro);
            advance(copy), advance(original);
            ASSERT_EQ(encode_full_state(copy), encode_full_state(original)) << "copy from " << t << " parts at +" << k;
        }
    }
    EXPECT_GE(phases.size(), 4u) << "the fight hardly went anywhere";
    EXPECT_GE(starts, 10u);
    if (std::string_view(GetParam()) == "bagre") {
        EXPECT_EQ(level(a).variant, 1) << "the lake rose within the run";
    }
}

INSTANTIATE_TEST_SUITE_P(Carried, CarriedBossWire,
                         ::testing::Values("perfuratriz", "estopim", "drusa", "mandibula", "cupim-rei", "salamandra", "maria-fumaca",
                                           "mao-do-poco", "bagre", "falso-coracao",
                                           "mae-kelmita"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace kestrova::protocol
