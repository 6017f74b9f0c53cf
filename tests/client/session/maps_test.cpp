/*
 * Checks how player-made maps enter a match: a registered map chosen for Classic is played with or
 * without a maps cache hook, and the battle-royale player count follows the chosen map first and
 * the rules second. The two builders register complete maps with the core beforehand, because a
 * set-up carries only a map's id. The cache hook writes into a file-wide list that the first test
 * reads back.
 */
#include "core/maps/builtin.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/layout.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "client/session/test_support.hpp"

namespace core = kestrova::core;
namespace session = kestrova::client::session;
using kestrova::testing::SessionApp;
using kestrova::testing::setup_of;

namespace {

// A registered arena map for the ordinary modes, unique to this test file.
const core::MapDef& arena_map() {
    core::MapDef def;
    def.map = core::sample_custom_map(core::Trick::Galeria);
    def.map.caixotes = 41;
    def.layout = core::builtin_trick_layout(0);
    // The id is derived from the map's contents, so it is taken after the last edit to them.
    def.id = core::custom_map_id(def.map).value();
    return core::register_map(def);
}

// A registered open square battle-royale map of the given side.
const core::MapDef& br_map(std::int32_t side) {
    core::MapDef def;
    def.map = core::blank_layout(core::MapKind::Br, side, side);
    def.layout.width = def.layout.height = side;
    for (char32_t g : def.map.glyphs) def.layout.cells.push_back(*core::glyph_cell(g));
    // Two rows of eight starts on the odd columns 1 to 15. With side 45, start 0 is at column 1,
    // row 1, and start 8 at column 1, row 43, one row above the last.
    for (std::size_t i = 0; i < 16; ++i) {
        const auto col = static_cast<std::int32_t>(1 + 2 * (i % 8));
        const auto row = i < 8 ? 1 : side - 2 - static_cast<std::int32_t>(2 * (i / 8 - 1));
        def.starts.push_back({col, row});
    }
    def.id = core::custom_map_id(def.map).value();
    return core::register_map(def);
}

std::vector<std::pair<core::MapId, std::uint64_t>> g_touched;
void record_touch(engine::World&, const core::MapId& id, std::uint64_t now) { g_touched.emplace_back(id, now); }

}  // namespace

TEST(SessionMaps, PlayerMadeMapWithAndWithoutTheCache) {
    const core::MapDef& map = arena_map();
    auto s = setup_of(1, 1);
    s.maps[core::Mode::Classic] = core::map_choice::Custom{map.id};

    // No maps cache yet: the match starts on the map all the same.
    SessionApp t;
    t.build();
    t.set_setup(s);
    t.enter_match();
    EXPECT_EQ(t.match().game.map_choice, (core::MapChoice{core::map_choice::Custom{map.id}}));

    // With a cache, the map is marked as used now.
    g_touched.clear();
    SessionApp c;
    c.build();
    c.world().insert_resource(session::Hooks{.touch_cached_map = record_touch});
    c.set_setup(s);
    c.enter_match();
    ASSERT_EQ(g_touched.size(), 1u);
    EXPECT_EQ(g_touched[0].first, map.id);
    EXPECT_GT(g_touched[0].second, 1700000000u) << "wall-clock seconds since 1970";
}

TEST(SessionMaps, BattleRoyalePlayerCountBySide) {
    auto s = setup_of(1, 0, core::Mode::BattleRoyale);
    EXPECT_EQ(session::br_player_count(s), 32) << "no map and no rules";
    s.rules[core::Mode::BattleRoyale].slots = 12;
    EXPECT_EQ(session::br_player_count(s), 12) << "the rules' slots";
    // The rules still say 12 slots, so 16 shows that a suitable map outranks them. The arena map
    // below has no such say, and the count returns to 12.
    s.maps[core::Mode::BattleRoyale] = core::map_choice::Custom{br_map(45).id};
    EXPECT_EQ(session::br_player_count(s), 16) << "side 45";
    s.maps[core::Mode::BattleRoyale] = core::map_choice::Custom{arena_map().id};
    EXPECT_EQ(session::br_player_count(s), 12) << "a map that does not suit battle royale";
}
