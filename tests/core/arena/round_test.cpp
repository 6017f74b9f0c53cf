/*
 * Pins down the state a round starts from: the grid, crates, spawns, players and mode state.
 * new_match already opens round 1, so most tests read its result directly and call start_round
 * only to open the next round, often after spoiling fields to see which are kept and which are put
 * back. Fixed tricks and seeds make the matches repeatable, which is why exact counts of crates
 * and items can be expected.
 */
#include "core/arena/round.hpp"
#include "core/maps/zone_plan.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/arena/setup.hpp"
#include "core/maps/builtin.hpp"
#include "core/modes/br_zone.hpp"
#include "support/empty_campaign.hpp"

namespace kestrova::core {
namespace {

// Two of the players are bots and they take the last slots, so with the default of four players
// slots 2 and 3 are bots.
MatchSetup setup_of(Mode mode, Trick trick, std::uint8_t players = 4) {
    MatchSetup s;
    s.rules = default_rules(mode);
    s.mode = mode;
    s.players = players;
    s.bots = 2;
    s.map = map_choice::Fixed{trick};
    return s;
}

// count_if returns a signed count; the cast lets callers compare it with unsigned literals such as
// 0u without mixing signs.
std::size_t count_tiles(const Game& g, auto pred) {
    return static_cast<std::size_t>(std::count_if(g.tiles.begin(), g.tiles.end(), pred));
}

TEST(StartRound, SameSetupAndSeedGiveTheSameMatch) {
    // A campaign match on a trick arena, not on the carried campaign's first stage.
    const kestrova::testing::EmptyCampaign no_content;
    for (Mode mode : {Mode::Classic, Mode::Deathmatch, Mode::GoldRush, Mode::Paint, Mode::BattleRoyale, Mode::Campaign}) {
        const MatchSetup s = setup_of(mode, Trick::Termal);
        // Both calls get equal inputs, so a value taken from anything but the setup and the seed
        // would show up as a difference between the two games.
        const Game a = new_match(s, 77);
        const Game b = new_match(s, 77);
        EXPECT_EQ(a, b) << int(mode);
        if (mode != Mode::BattleRoyale) {
            EXPECT_NE(a.tiles, new_match(s, 78).tiles) << int(mode);
        }
        // The copies carry the same generator state, so the next round must also come out alike.
        // The round number becomes 2 because new_match has already opened round 1.
        Game again = a;
        start_round(again);
        Game again2 = a;
        start_round(again2);
        EXPECT_EQ(again, again2);
        EXPECT_EQ(again.round, 2);
    }
}

TEST(StartRound, FirstRoundOfAClassicArena) {
    Game g = new_match(setup_of(Mode::Classic, Trick::Termal), 5);
    EXPECT_EQ(g.round, 1);
    EXPECT_EQ(g.round_steps, 0u);
    EXPECT_EQ(g.phase, Phase::countdown(180));
    EXPECT_EQ(g.width, 15);
    // 15 columns by 13 rows make 195 tiles, and flames holds one default entry for each of them.
    EXPECT_EQ(g.tiles.size(), 195u);
    EXPECT_EQ(g.flames, std::vector<Flame>(195));
    // Index 7 has to name the same arena as Trick::Termal, because the spawns and the crate cells
    // below are checked against this layout.
    const MapLayout& layout = builtin_trick_layout(7);
    EXPECT_EQ(g.spawns, layout.spawns);
    for (std::size_t i = 0; i < g.players.size(); ++i) {
        const Player& p = g.players[i];
        // Positions count 256 units to a cell and 128 is the offset to its centre, so a spawn in
        // column 3 gives x = 3 * 256 + 128 = 896.
        EXPECT_EQ(p.x, g.spawns[i].col * 256 + 128);
        EXPECT_EQ(p.y, g.spawns[i].row * 256 + 128);
        EXPECT_EQ(p.bombs, 1);
        EXPECT_EQ(p.fire, 2);
        EXPECT_EQ(p.speed, 0);
        EXPECT_TRUE(p.alive);
    }
    // Every crate sits on a Random cell and holds at most one item of the default table.
    std::size_t items = 0;
    for (std::size_t i = 0; i < g.tiles.size(); ++i) {
        if (g.tiles[i].kind != TileKind::Crate) continue;
        EXPECT_EQ(layout.cells[i].kind, CellKind::Random) << i;
        if (g.tiles[i].data == kCrateItem) ++items;
        else EXPECT_EQ(g.tiles[i].data, kCrateEmpty);
    }
    // This total is exact for the default rules on this arena, so a change to the item table or to
    // how crates are filled has to be matched here.
    EXPECT_EQ(items, 38u);
    EXPECT_TRUE(std::holds_alternative<trick_state::Termal>(g.trick_state));

    // A later round keeps wins and stats but puts everything else back.
    g.players[1].wins = 2;
    // From here on the test spoils one field of each sort: stats that must survive, and a power, a
    // position, a life, a bomb and two counters that must not. The x of 9999 lies in column 39,
    // far outside the 15-column grid, so a position left over from the old round cannot pass for a
    // spawn.
    g.players[1].stats.kills = 3;
    g.players[1].kick = true;
    g.players[1].x = 9999;
    g.players[1].alive = false;
    g.bombs.push_back(Bomb{});
    g.round_steps = 500;
    g.wall_drops = 12;
    start_round(g);
    EXPECT_EQ(g.round, 2);
    EXPECT_EQ(g.round_steps, 0u);
    EXPECT_EQ(g.wall_drops, 0);
    EXPECT_TRUE(g.bombs.empty());
    EXPECT_EQ(g.players[1].wins, 2);
    EXPECT_EQ(g.players[1].stats.kills, 3);
    EXPECT_FALSE(g.players[1].kick);
    EXPECT_TRUE(g.players[1].alive);
    EXPECT_EQ(g.players[1].x, g.spawns[1].col * 256 + 128);
    EXPECT_TRUE(g.players[3].is_bot());
}

TEST(StartRound, NoItemsLeavesArenaCratesEmpty) {
    MatchSetup s = setup_of(Mode::Classic, Trick::Galeria);
    s.rules.items = ItemAmount::None;
    const Game g = new_match(s, 1);
    // This makes sure there are crates to look at; without it the zero below would also hold on a
    // grid that has none.
    EXPECT_GT(count_tiles(g, [](Tile t) { return t.kind == TileKind::Crate; }), 0u);
    EXPECT_EQ(count_tiles(g, [](Tile t) { return t.kind == TileKind::Crate && t.data != kCrateEmpty; }), 0u);
}

TEST(StartRound, GoldRushArena) {
    // Turning items off must leave the gold alone: the cart, caches and nugget crates are expected
    // to be the same for both amounts, and only the item count changes.
    for (ItemAmount amount : {ItemAmount::Normal, ItemAmount::None}) {
        MatchSetup s = setup_of(Mode::GoldRush, Trick::Galeria);
        s.rules.items = amount;
        const Game g = new_match(s, 11);
        auto at = [&](int c, int r) { return g.tiles[static_cast<std::size_t>(c + r * 15)]; };
        EXPECT_EQ(at(7, 6).kind, TileKind::Cart);
        // The eight cells around the cart must be bare floor, so no crate or wall closes it in at
        // the start.
        for (int r = 5; r <= 7; ++r)
            for (int c = 6; c <= 8; ++c)
                if (!(c == 7 && r == 6)) {
                    EXPECT_EQ(at(c, r), floor_tile());
                }
        // Four mirrored caches of three nuggets.
        std::vector<GridCell> caches;
        for (int r = 0; r < 13; ++r)
            for (int c = 0; c < 15; ++c)
                if (at(c, r).kind == TileKind::Crate && at(c, r).data == kCrateGold2) caches.push_back({c, r});
        ASSERT_EQ(caches.size(), 4u);
        // Rows are scanned from the top and each from the left, so the front entry is the first
        // cache in that order. Its mirrors follow from the last column 14 and the last row 12: a
        // cache at (2, 3) would need partners at (12, 3), (2, 9) and (12, 9).
        const GridCell v = caches.front();
        for (const GridCell m : {GridCell{14 - v.col, v.row}, GridCell{v.col, 12 - v.row}, GridCell{14 - v.col, 12 - v.row}})
            EXPECT_NE(std::find(caches.begin(), caches.end(), m), caches.end());
        for (const GridCell c : caches) EXPECT_EQ(at(c.col, c.row).count, 3);
        EXPECT_EQ(count_tiles(g, [](Tile t) { return t.kind == TileKind::Crate && t.data == kCrateGold; }), 24u);
        const std::size_t items =
            count_tiles(g, [](Tile t) { return t.kind == TileKind::Crate && t.data == kCrateItem; });
        EXPECT_EQ(items, amount == ItemAmount::None ? 0u : 30u);  // the whole gold-rush pool
        const auto* gold = std::get_if<GoldRushState>(&g.mode_state);
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->next_cave_in, 1200u);
    }
}

TEST(StartRound, GoldRushCaveInFollowsTheTimeLimit) {
    struct Case {
        std::uint16_t secs;
        std::uint32_t next;
    };
    // Short limits give 20 steps for each second: 45 gives 900 and 30 gives 600. A limit of 10
    // would give 200 but is held at 600. It is not a plain clamp at the top: 50 gives the full
    // 1200, not 1000, and 120 gives 1200 as well.
    for (const Case c : {Case{45, 900}, Case{30, 600}, Case{120, 1200}, Case{10, 600}, Case{50, 1200}}) {
        MatchSetup s = setup_of(Mode::GoldRush, Trick::Galeria);
        s.rules.time_secs = c.secs;
        EXPECT_EQ(std::get<GoldRushState>(new_match(s, 1).mode_state).next_cave_in, c.next) << c.secs;
    }
}

TEST(StartRound, ModeStatesAreReset) {
    Game dm = new_match(setup_of(Mode::Deathmatch, Trick::Galeria), 2);
    std::get<DeathmatchState>(dm.mode_state).counters[1] = 4;
    start_round(dm);
    EXPECT_EQ(std::get<DeathmatchState>(dm.mode_state).counters[1], 0);
    Game paint = new_match(setup_of(Mode::Paint, Trick::Britagem), 2);
    std::get<PaintState>(paint.mode_state).counts[0] = 9;
    std::get<PaintState>(paint.mode_state).cells[20].painted = true;
    start_round(paint);
    // Comparing with a default PaintState covers both the count and the painted cell set above,
    // along with the other fields that the comparison reads.
    EXPECT_EQ(std::get<PaintState>(paint.mode_state), PaintState{});
    EXPECT_TRUE(std::holds_alternative<trick_state::Britagem>(paint.trick_state));
}

TEST(StartRound, BattleRoyaleWithoutARegisteredMapPlaysAGeneratedWorld) {
    MatchSetup s = setup_of(Mode::BattleRoyale, Trick::Galeria, 12);
    const Game g = new_match(s, 4);
    EXPECT_EQ(g.width, 39);
    EXPECT_EQ(g.height, 39);
    // One spawn for each of the 12 players, and each must lie on floor; the index uses the world's
    // own width of 39, not the 15 of the small arenas.
    ASSERT_EQ(g.spawns.size(), 12u);
    for (const GridCell c : g.spawns) EXPECT_EQ(g.tiles[static_cast<std::size_t>(c.col + c.row * 39)].kind, TileKind::Floor);
    const auto& br = std::get<BrState>(g.mode_state);
    EXPECT_EQ(br.eliminated.size(), 12u);
    EXPECT_FALSE(br.rooms.empty());
    ASSERT_EQ(br.zones.size(), 4u);  // 39, 27, 19, then the final window
    // The schedule is asked for with 3, one less than the number of zones, as the final window
    // comes on top of the three larger sizes.
    EXPECT_EQ(br.stages, zone_schedule(3));
    EXPECT_EQ(br.radar, std::nullopt);
}

}  // namespace
}  // namespace kestrova::core
