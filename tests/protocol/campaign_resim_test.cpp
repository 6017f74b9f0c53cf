// Campaign levels replay and travel: the same seed and inputs give the same
// match, and a full state taken every 60 steps decodes to what the wire
// carries and goes on identically.
#include <gtest/gtest.h>

#include "core/campaign/level_fixtures.hpp"
#include "core/game/deaths.hpp"
#include "protocol/full_state.hpp"
#include "random_inputs.hpp"

namespace kestrova::protocol {
namespace {

using namespace core::testing;
using namespace protocol::test;
using CampaignResim = FixtureLevels;

TEST_F(CampaignResim, FixtureLevelsReplayAndSurviveTheFullState) {
    struct Level {
        const char* id;
        std::uint8_t humans, bots;
    };
    // "enxame": 24 wandering enemies of five kinds against one person and three bots.
    const Level levels[] = {{"fuga", 2, 1}, {"ondas", 2, 1}, {"interruptores", 2, 1}, {"resgate", 2, 1},
                            {"ouro", 2, 1}, {"beco", 2, 1},  {"curva", 2, 1},         {"enxame", 1, 3}};
    for (const auto& [id, humans, bots] : levels) {
        core::Game a = level_match(id, humans, bots, 99);
        core::Game b = level_match(id, humans, bots, 99);
        if (std::string_view(id) == "enxame") {
            EXPECT_EQ(std::get<core::LevelState>(a.mode_state).enemies.size(), 24u);
        }
        std::uint64_t ra = 5, rb = 5;
        for (std::uint32_t t = 1; t <= 1800 && a.phase.kind != core::PhaseKind::MatchOver; ++t) {
            random_inputs(a, ra), random_inputs(b, rb);
            advance(a), advance(b);
            if (t % 60 != 0) continue;
            ASSERT_TRUE(a == b) << id << " diverged by step " << t;
            const auto bytes = encode_full_state(a);
            auto decoded = decode_game(bytes);
            ASSERT_TRUE(decoded) << id << " at " << t;
            ASSERT_EQ(encode_full_state(*decoded), bytes) << id << " decodes otherwise at " << t;
            if (t % 600 != 0) continue;
            core::Game copy = *decoded, original = a;
            std::uint64_t rc = ra, ro = ra;
            for (int k = 0; k < 600; ++k) {
                random_inputs(copy, rc), random_inputs(original, ro);
                advance(copy), advance(original);
                ASSERT_EQ(encode_full_state(copy), encode_full_state(original))
                    << id << " copy from " << t << " parts at +" << k;
            }
        }
    }
}

// The wire does not carry the mark that keeps a stage's nugget from taking
// dropped gold; a decoded copy must still send a dead miner's gold where the
// original does.
TEST_F(CampaignResim, DroppedGoldLandsAlikeAfterADecode) {
    struct Case {
        const char* what;
        std::optional<core::Tile> nugget_cell;  // what lies on the nugget's cell; none: the nugget itself
    };
    const Case cases[] = {
        {"untouched nugget", std::nullopt},
        {"nugget taken", core::floor_tile()},
        {"pile dropped where the nugget was", core::gold_tile(2)},
    };
    for (const Case& c : cases) {
        core::Game original = level_match("ouro", 1, 0, 3);
        core::Tile& nugget = original.tiles[core::cell_index(original, 6, 9)];
        ASSERT_EQ(nugget.kind, core::TileKind::Gold) << c.what;
        if (c.nugget_cell) nugget = *c.nugget_cell;
        // The miner dies just below the nugget, on a bomb, so the nugget's
        // cell is the first of the nearest cells the gold may fall on.
        core::Player& miner = original.players[0];
        miner.x = 6 * 256 + 128;
        miner.y = 10 * 256 + 128;
        core::Bomb& bomb = original.bombs.emplace_back();
        bomb.x = miner.x;
        bomb.y = miner.y;
        std::get<core::LevelState>(original.mode_state).carried_gold[0] = 6;
        auto copy = decode_game(encode_full_state(original));
        ASSERT_TRUE(copy) << c.what;
        for (core::Game* g : {&original, &*copy}) {
            g->events.clear();
            core::kill_player(*g, 0, core::DeathCauseKind::Flame, 0);
        }
        EXPECT_EQ(encode_full_state(*copy), encode_full_state(original)) << c.what;
    }
}

}  // namespace
}  // namespace kestrova::protocol
