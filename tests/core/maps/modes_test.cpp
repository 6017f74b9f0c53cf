/*
 * Checks which modes a map can be played in, and how match rules, item sets and end-of-level kits
 * are worked out from that mode or from the game state. Two builders make map definitions that a
 * case then spoils in one respect, such as a missing spawn or a wrong side length, so a refusal
 * points at that one rule. Most expectations sit in tables of input and result. The map-choice
 * test also adds an entry to the map registry, which outlives the test.
 */
#include "core/maps/modes.hpp"

#include <gtest/gtest.h>

#include "core/maps/builtin.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"
#include "support/empty_campaign.hpp"

namespace kestrova::core {
namespace {

MapDef arena_def(bool gold_rush, std::size_t spawns = 4) {
    MapDef def;
    def.map = sample_custom_map(Trick::Galeria);
    def.layout = builtin_trick_layout(0);
    // Resizing to 3 drops the last spawn, which is enough to make the arena unplayable in Classic.
    def.layout.spawns.resize(spawns);
    def.gold_rush = gold_rush;
    return def;
}

// An open square battle-royale map whose starts sit on odd cells along row 1 and row side-2.
MapDef br_def(std::int32_t side, std::size_t starts, bool wall_on_first = false) {
    MapDef def;
    def.map = blank_layout(MapKind::Br, side, side);
    def.layout.width = def.layout.height = side;
    for (char32_t g : def.map.glyphs) def.layout.cells.push_back(*glyph_cell(g));
    // Eight starts go on each row, at columns 1, 3 and so on up to 15. The first eight lie on row
    // 1, the next eight on row side - 2, which is 43 for side 45; a further eight would go two
    // rows higher.
    for (std::size_t i = 0; i < starts; ++i) {
        const auto col = static_cast<std::int32_t>(1 + 2 * (i % 8));
        const auto row = i < 8 ? 1 : side - 2 - static_cast<std::int32_t>(2 * (i / 8 - 1));
        def.starts.push_back({col, row});
    }
    // The wall goes on (2, 1), beside the first start at (1, 1) and not on it. The map must be
    // refused because the start's group needs that cell as well.
    if (wall_on_first) def.layout.cells[2 + 1 * static_cast<std::size_t>(side)] = Cell{CellKind::Wall};
    return def;
}

TEST(MapModes, ArenaDesafioBr) {
    EXPECT_EQ(map_modes(arena_def(true)),
              (std::vector<Mode>{Mode::Classic, Mode::Deathmatch, Mode::Paint, Mode::GoldRush}));
    EXPECT_EQ(map_modes(arena_def(false)), (std::vector<Mode>{Mode::Classic, Mode::Deathmatch, Mode::Paint}));
    MapDef challenge = arena_def(false);
    challenge.map.kind = MapKind::Desafio;
    EXPECT_EQ(map_modes(challenge), (std::vector<Mode>{Mode::Campaign}));
    // The list and the check answer differently here: map_modes names Campaign for a challenge
    // map, but map_supports_mode refuses it.
    EXPECT_FALSE(map_supports_mode(challenge, Mode::Campaign));
}

TEST(MapSupportsMode, Table) {
    struct Case {
        MapDef def;
        Mode mode;
        bool supported;
        const char* what;
    };
    // Only the layout height changes. Cells and starts stay those of the 45 x 45 map, so the case
    // differs from the supported one in nothing else.
    MapDef wide = br_def(45, 16);
    wide.layout.height = 44;
    const Case cases[] = {
        {arena_def(false), Mode::Classic, true, "arena classic"},
        {arena_def(false), Mode::GoldRush, false, "arena without gold rush"},
        {arena_def(true), Mode::GoldRush, true, "arena with gold rush"},
        {arena_def(false, 3), Mode::Classic, false, "three spawns"},
        {arena_def(false), Mode::BattleRoyale, false, "arena in battle royale"},
        {br_def(45, 16), Mode::BattleRoyale, true, "br 45 with 16 starts"},
        {br_def(45, 15), Mode::BattleRoyale, false, "br 45 with 15 starts"},
        {br_def(45, 16, true), Mode::BattleRoyale, false, "a start's group on a wall"},
        {br_def(45, 16), Mode::Classic, false, "br in classic"},
        {wide, Mode::BattleRoyale, false, "br 45 x 44"},
        {br_def(41, 16), Mode::BattleRoyale, false, "br side 41"},
    };
    for (const auto& c : cases) EXPECT_EQ(map_supports_mode(c.def, c.mode), c.supported) << c.what;
}

TEST(KeepMapChoice, FallsBackToGaleria) {
    const MapChoice galeria = map_choice::Fixed{Trick::Galeria};
    const MapChoice britagem = map_choice::Fixed{Trick::Britagem};
    EXPECT_EQ(keep_map_choice(britagem, Mode::BattleRoyale), galeria);
    EXPECT_EQ(keep_map_choice(britagem, Mode::Classic), britagem);
    EXPECT_EQ(keep_map_choice(map_choice::Random{}, Mode::BattleRoyale), MapChoice{map_choice::Random{}});
    MapId unknown;
    unknown.bytes.fill(0x77);
    for (int m = 0; m < kModeCount; ++m)
        EXPECT_EQ(keep_map_choice(map_choice::Custom{unknown}, static_cast<Mode>(m)), galeria);

    MapDef def = arena_def(false);
    def.map.caixotes = 33;
    // The id is computed from the map content, so it has to be taken after the crate count is
    // changed. Registering comes next, because a custom choice whose id is not found falls back to
    // Galeria.
    def.id = custom_map_id(def.map).value();
    const MapDef& kept = register_map(def);
    const MapChoice custom = map_choice::Custom{kept.id};
    EXPECT_EQ(keep_map_choice(custom, Mode::Paint), custom);
    EXPECT_EQ(keep_map_choice(custom, Mode::GoldRush), galeria);
    EXPECT_EQ(mode_tricks(Mode::BattleRoyale), std::vector<Trick>{Trick::Galeria});
    EXPECT_EQ(mode_tricks(Mode::Paint).size(), 9u);
}

TEST(ModeItems, KindsAndSelectionState) {
    EXPECT_EQ(mode_item_kinds(Mode::GoldRush).size(), 13u);
    EXPECT_EQ(mode_item_kinds(Mode::Paint).size(), 15u);
    EXPECT_EQ(mode_item_kinds(Mode::Classic).size(), 14u);
    EXPECT_TRUE(mode_item_kinds(Mode::Campaign).empty());

    // The state is 0 when nothing is switched off, 1 when exactly these five items are off, and 2
    // for other selections. Turning off curses alone gives 2, and so does switching Boots back on,
    // which leaves four off. Campaign has no items to choose, so it reports 0 even for the
    // standard set.
    Rules all;
    Rules standard;
    for (Item i : {Item::Pickaxe, Item::Helmet, Item::Canary, Item::Boots, Item::BlackPowder})
        standard.items_off.insert(i);
    Rules no_curses;
    no_curses.curses = false;
    Rules one_late = standard;
    one_late.items_off.erase(Item::Boots);
    for (int m = 0; m < kModeCount; ++m) EXPECT_EQ(rules_items_state(all, static_cast<Mode>(m)), 0) << m;
    EXPECT_EQ(rules_items_state(standard, Mode::Classic), 1);
    EXPECT_EQ(rules_items_state(no_curses, Mode::Classic), 2);
    EXPECT_EQ(rules_items_state(one_late, Mode::Classic), 2);
    EXPECT_EQ(rules_items_state(standard, Mode::Campaign), 0);
}

TEST(NormalizeRules, TeamsSlotsAndZeroes) {
    struct Case {
        std::uint8_t team_size, slots, team_after, slots_after;
    };
    // Team size becomes 1, 2 or 4, with 3 going down to 2 and 9 to 4. Slots are then rounded up to
    // whole teams and kept within 2 to 32: 5 slots for teams of 2 become 6, and 9 slots for teams
    // of 4 become 12.
    const Case cases[] = {{3, 5, 2, 6}, {4, 40, 4, 32}, {1, 0, 1, 2}, {0, 7, 1, 7}, {9, 9, 4, 12}, {2, 33, 2, 32}};
    for (const auto& c : cases) {
        Rules r;
        r.team_size = c.team_size;
        r.slots = c.slots;
        const Rules n = normalize_rules(r);
        // The casts matter because a std::uint8_t would be streamed as a character.
        EXPECT_EQ(n.team_size, c.team_after) << int(c.team_size) << " " << int(c.slots);
        EXPECT_EQ(n.slots, c.slots_after) << int(c.team_size) << " " << int(c.slots);
    }
    Rules zero;
    zero.wins_to_match = zero.time_secs = zero.respawn_secs = 0;
    const Rules n = normalize_rules(zero);
    EXPECT_EQ(n.wins_to_match, 1);
    EXPECT_EQ(n.time_secs, 1);
    EXPECT_EQ(n.respawn_secs, 1);
}

TEST(ItemKeys, SixteenKeys) {
    struct Case {
        std::string_view key;
        std::uint8_t item;
    };
    // 255 means that no item has this key. Matching is case-sensitive: bomba gives 0, Bomba gives
    // 255.
    const Case cases[] = {{"bomba", 0},     {"fogo_total", 2}, {"maldicao", 8}, {"picareta", 10},
                          {"polvora", 14},  {"relogio", 16},   {"Bomba", 255},  {"", 255},
                          {"rolo", 255}};
    for (const auto& c : cases) EXPECT_EQ(item_from_key(c.key), c.item) << c.key;
    EXPECT_EQ(item_key(Item::Roller), "");
    EXPECT_EQ(item_key(Item::Key), "");
}

TEST(EndKits, OnlyForADecidedLevel) {
    const kestrova::testing::EmptyCampaign no_content;
    Game game;
    game.mode = Mode::Campaign;
    LevelState level;
    level.outcome = kLevelUndecided;
    level.lives = 4;
    level.player_count = 2;
    level.sample_taken = true;
    game.mode_state = level;
    game.players.resize(2);
    game.players[0].bombs = 5;
    game.players[0].kick = true;
    game.players[1].alive = false;
    game.round_steps = 999;
    EXPECT_FALSE(end_kits(game));
    // The game holds its own copy of the level state, so the outcome has to be changed there;
    // editing the local level would have no effect.
    std::get<LevelState>(game.mode_state).outcome = kLevelCleared;
    const auto result = end_kits(game);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kits[0].bombs, 5);
    EXPECT_TRUE(result->kits[0].kick);
    EXPECT_EQ(result->kits[1], (Kit{0, 0, 0}));  // dead, and no stage floor without campaign content
    EXPECT_EQ(result->steps, 999u);
    EXPECT_TRUE(result->won);
    EXPECT_TRUE(result->sample_taken);
    EXPECT_EQ(result->lives, 4);
    EXPECT_EQ(result->player_count, 2);
    EXPECT_TRUE(kits_eq(result->kits, result->kits));
    Game arena;
    EXPECT_FALSE(end_kits(arena));
}

}  // namespace
}  // namespace kestrova::core
