// One fixture level per enemy kind, a person on random input and three bots:
// the same seed and inputs give the same match, and the full state taken
// every 60 steps decodes to the same state, which goes on identically.
#include <gtest/gtest.h>

#include "core/campaign/level_fixtures.hpp"
#include "protocol/full_state.hpp"
#include "random_inputs.hpp"

namespace kestrova::protocol {
namespace {

using namespace core::testing;
using namespace protocol::test;
using EnemyKindsResim = FixtureLevels;

TEST_F(EnemyKindsResim, EveryKindReplaysAndSurvivesTheFullState) {
    const char* kinds[] = {"toupeira", "besouro",    "lasca",  "lasquinha", "lesma",  "cupim", "clandestino",
                           "rato",     "salamandrinha", "morcego", "vagalume", "nuvem", "sapador", "olho",
                           "cabo",     "engrenagem", "aranha", "guarda",    "alma",   "enguia", "sapo",
                           "falso",    "eco",        "cao",    "ninho"};
    for (const char* kind : kinds) {
        const std::string id = std::string("bicho-") + kind;
        core::Game a = level_match(id, 1, 3, 21);
        core::Game b = level_match(id, 1, 3, 21);
        ASSERT_FALSE(std::get<core::LevelState>(a.mode_state).enemies.empty()) << id;
        std::uint64_t ra = 3, rb = 3;
        for (std::uint32_t t = 1; t <= 3600 && a.phase.kind != core::PhaseKind::MatchOver; ++t) {
            random_inputs(a, ra), random_inputs(b, rb);
            advance(a), advance(b);
            if (t % 60 != 0) continue;
            ASSERT_TRUE(a == b) << id << " diverged by step " << t;
            const auto bytes = encode_full_state(a);
            auto decoded = decode_game(bytes);
            ASSERT_TRUE(decoded) << id << " at " << t;
            // Compared as carried: the stage's tiles keep an item byte the wire leaves out.
            ASSERT_EQ(encode_full_state(*decoded), bytes) << id << " decodes otherwise at " << t;
            if (t % 600 != 0) continue;
            core::Game copy = *decoded, original = a;
            std::uint64_t rc = ra, ro = ra;
            for (int k = 1; k <= 60; ++k) {
                random_inputs(copy, rc), random_inputs(original, ro);
                advance(copy), advance(original);
            }
            ASSERT_EQ(encode_full_state(copy), encode_full_state(original)) << id << " copy from " << t << " parts";
        }
    }
}

}  // namespace
}  // namespace kestrova::protocol
