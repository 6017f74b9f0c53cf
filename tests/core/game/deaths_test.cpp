/*
 * Checks what happens when a miner is hit: whether it is downed or killed, what it leaves behind,
 * and how each mode scores the death. The tests call hit_player where downing should be considered
 * and kill_player where the death itself is the subject, then read the players, the mode's own
 * state and the events. Downed miners are carried on by repeated update_downed calls, one per
 * step, until they are rescued or bleed out. The last tests cover choosing cells: where a miner
 * may respawn, where a cave-in falls, and what is moved or removed when a cell is closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/game/deaths.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/game/safe_cells.hpp"
#include "support/event_printer.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// Slots are split into teams in order, so with a team size of 2, slots 0 and 1 form team 0. They
// stand next to each other along row 1 from column 1, and tests rely on this to bring a teammate
// onto a downed miner by changing x alone. The team size is written to both the mode state and the
// rules.
Game team_royale(std::size_t players, std::uint8_t team_size) {
    Game g = walled(15, 13, players);
    g.mode = Mode::BattleRoyale;
    BrState br;
    br.eliminated.assign(players, std::nullopt);
    br.team_size = team_size;
    g.mode_state = br;
    g.rules.team_size = team_size;
    for (std::size_t s = 0; s < players; ++s) {
        g.players[s].team = static_cast<std::uint8_t>(s / team_size);
        place(g.players[s], 1 + static_cast<std::int32_t>(s), 1);
    }
    return g;
}

TEST(HitPlayer, DownsWithAStandingTeammateThenKills) {
    Game g = team_royale(2, 2);
    hit_player(g, 0, DeathCauseKind::Flame, 1);
    EXPECT_TRUE(g.players[0].alive);
    EXPECT_TRUE(g.players[0].downed());
    // The timer starts one above 900, so a miner left alone survives 900 updates and dies in the
    // next one.
    EXPECT_EQ(g.players[0].bleed_timer, 901);
    EXPECT_EQ(g.events.back(), (GameEvent{ev::PlayerDowned{0, std::uint8_t{1}}}));
    // A second hit kills with the downing's cause and attacker.
    hit_player(g, 0, DeathCauseKind::Gas, 0);
    EXPECT_FALSE(g.players[0].alive);
    EXPECT_EQ(g.players[0].death_cause, (DeathCause{DeathCauseKind::Flame, 1}));
    // The last member of a team is never downed.
    hit_player(g, 1, DeathCauseKind::Wall, 1);
    EXPECT_FALSE(g.players[1].alive);
}

TEST(HitPlayer, GasDowningGetsBreathAndNoAttacker) {
    Game g = team_royale(2, 2);
    hit_player(g, 0, DeathCauseKind::Gas, 0);
    EXPECT_EQ(g.players[0].health, 7200);  // 180 x 40 with no zone stage ahead
    // The attacker passed in was 0, but gas has no attacker and the event carries none.
    EXPECT_EQ(g.events.back(), (GameEvent{ev::PlayerDowned{0, std::nullopt}}));
}

TEST(UpdateDowned, RescueAfter120StepsAndBleedingOut) {
    Game g = team_royale(2, 2);
    hit_player(g, 0, DeathCauseKind::Flame, 3);
    g.players[1].x = g.players[0].x;  // the teammate stands on the downed miner
    // One step short of the 120 a rescue needs.
    for (int i = 0; i < 119; ++i) update_downed(g);
    EXPECT_TRUE(g.players[0].downed());
    // A cell is 256 units wide, so this puts the teammate on the next cell.
    g.players[1].x += 256;  // steps off: the count starts again
    update_downed(g);
    EXPECT_EQ(g.players[0].rescue_steps, 0);
    g.players[1].x -= 256;
    g.events.clear();
    // A full 120 steps are needed again after the break. The steps so far add up to 240, well
    // inside the bleeding time of 901, so the miner cannot bleed out first.
    for (int i = 0; i < 120; ++i) update_downed(g);
    EXPECT_FALSE(g.players[0].downed());
    EXPECT_EQ(g.players[0].protect_timer, 60);
    EXPECT_EQ(g.events.back(), (GameEvent{ev::PlayerRescued{0, 1}}));

    // Here the teammate stays one cell away: standing, so the team is not lost, but too far to
    // rescue.
    Game alone = team_royale(2, 2);
    hit_player(alone, 0, DeathCauseKind::Flame, 3);
    for (int i = 0; i < 900; ++i) update_downed(alone);
    EXPECT_TRUE(alone.players[0].alive);
    update_downed(alone);
    EXPECT_FALSE(alone.players[0].alive);
}

TEST(UpdateDowned, AWholeTeamDownDies) {
    Game g = team_royale(4, 4);
    hit_player(g, 0, DeathCauseKind::Flame, 9);
    hit_player(g, 1, DeathCauseKind::Flame, 9);
    // kill_player skips the downing, which is how slot 2 dies while slot 3 still stands.
    kill_player(g, 2, DeathCauseKind::Wall, 2);
    hit_player(g, 3, DeathCauseKind::Flame, 9);  // 0 and 1 are down: nobody stands
    EXPECT_FALSE(g.players[3].alive);
    // The two downed miners have nobody left to rescue them, so one update ends both without
    // waiting for their bleeding timers.
    update_downed(g);
    EXPECT_FALSE(g.players[0].alive);
    EXPECT_FALSE(g.players[1].alive);
    EXPECT_EQ(alive_team_count(g), 0u);
}

TEST(KillPlayer, ScattersPowerUpsInOrder) {
    Game g = walled(15, 13, 1);
    g.mode = Mode::Deathmatch;
    g.mode_state = DeathmatchState{};
    place(g.players[0], 7, 6);
    Player& p = g.players[0];
    p.kick = true;
    p.remote = true;
    p.pierce = true;  // remote wins
    // A miner starts with one bomb, so a capacity of 4 drops three bomb-ups.
    p.bombs = 4;
    // A wall death keeps scoring out of this test.
    kill_player(g, 0, DeathCauseKind::Wall, 0);
    std::vector<Item> dropped;
    for (const auto& e : g.events) {
        if (const auto* d = std::get_if<ev::ItemDropped>(&e)) {
            dropped.push_back(d->item);
            // Each event must agree with the floor: the item lies at the place the event names, at
            // most three cells from the death, counted along rows and columns.
            EXPECT_EQ(tile_at(g, d->x, d->y), item_tile(d->item));
            EXPECT_LE(std::abs(d->x - 7) + std::abs(d->y - 6), 3);
        }
    }
    EXPECT_EQ(dropped, (std::vector<Item>{Item::Kick, Item::Remote, Item::BombUp, Item::BombUp, Item::BombUp}));
    EXPECT_EQ(g.drops.size(), 5u);
    EXPECT_EQ(g.players[0].respawn_timer, 180);

    struct Case { std::uint8_t fire; std::vector<Item> items; };
    // Fire starts at 2, and each level above it drops one fire-up: 7 - 2 = 5. At 8 a single
    // full-fire drops instead of six fire-ups, and at 2 there is nothing to drop.
    const Case fires[] = {{8, {Item::FullFire}}, {7, std::vector<Item>(5, Item::FireUp)}, {2, {}}};
    for (const auto& c : fires) {
        Game h = walled(15, 13, 1);
        h.mode = Mode::Deathmatch;
        h.mode_state = DeathmatchState{};
        place(h.players[0], 7, 6);
        h.players[0].fire = c.fire;
        kill_player(h, 0, DeathCauseKind::Wall, 0);
        std::vector<Item> got;
        for (const auto& e : h.events) {
            if (const auto* d = std::get_if<ev::ItemDropped>(&e)) got.push_back(d->item);
        }
        EXPECT_EQ(got, c.items) << int(c.fire);
    }
}

TEST(KillPlayer, CornerWithNoFreeCellLosesTheItems) {
    Game g = walled(15, 13, 1);
    g.mode = Mode::Deathmatch;
    g.mode_state = DeathmatchState{};
    place(g.players[0], 1, 1);
    g.players[0].kick = true;
    // These nine crates cover each open cell within three steps of the corner: two at distance 1,
    // three at distance 2 and four at distance 3.
    set_tile(g, 2, 1, crate_tile());
    set_tile(g, 1, 2, crate_tile());
    set_tile(g, 3, 1, crate_tile());
    set_tile(g, 2, 2, crate_tile());
    set_tile(g, 1, 3, crate_tile());
    set_tile(g, 4, 1, crate_tile());
    set_tile(g, 3, 2, crate_tile());
    set_tile(g, 2, 3, crate_tile());
    set_tile(g, 1, 4, crate_tile());
    // The miner's own cell is the last candidate, and the fire burning there rules it out.
    g.flames[cell_index(g, 1, 1)].timer = 20;  // the flame that killed it
    kill_player(g, 0, DeathCauseKind::Wall, 0);
    EXPECT_EQ(count_events<ev::ItemDropped>(g), 0u);
}

TEST(KillPlayer, DeathmatchScoresAndStatistics) {
    Game g = walled(15, 13, 3);
    g.mode = Mode::Deathmatch;
    g.mode_state = DeathmatchState{};
    // A miner killed by its own flame loses a point, while killing someone else gains one. Each
    // change sends its own Scored event.
    kill_player(g, 0, DeathCauseKind::Flame, 0);
    kill_player(g, 1, DeathCauseKind::Flame, 2);
    // This refers into the match's mode state, so it also shows the effect of the wall death
    // further down.
    const auto& dm = std::get<DeathmatchState>(g.mode_state);
    EXPECT_EQ(dm.counters[0], -1);
    EXPECT_EQ(dm.counters[2], 1);
    EXPECT_EQ(g.players[0].stats.suicides, 1);
    EXPECT_EQ(g.players[2].stats.kills, 1);
    EXPECT_EQ(g.players[2].stats.best_streak, 1);
    EXPECT_EQ(count_events<ev::Scored>(g), 2u);
    // A wall scores nothing.
    kill_player(g, 2, DeathCauseKind::Wall, 1);
    EXPECT_EQ(dm.counters[1], 0);
    EXPECT_EQ(g.players[2].stats.streak, 0);
}

TEST(KillPlayer, GoldRushSpillsHalfTheBag) {
    struct Case { std::uint8_t bag, keeps; };
    // The larger half is spilled when the bag is odd: 5 keeps 2 and drops 3, and a single nugget
    // is dropped.
    for (const Case c : {Case{5, 2}, Case{1, 0}}) {
        Game g = walled(15, 13, 1);
        g.mode = Mode::GoldRush;
        GoldRushState gold;
        gold.bag[0] = c.bag;
        g.mode_state = gold;
        place(g.players[0], 7, 6);
        kill_player(g, 0, DeathCauseKind::Wall, 0);
        const auto& after = std::get<GoldRushState>(g.mode_state);
        EXPECT_EQ(after.bag[0], c.keeps);
        EXPECT_EQ(after.spilled[0], c.bag - c.keeps);
        int on_floor = 0;
        for (const auto& e : g.events) {
            if (const auto* d = std::get_if<ev::GoldDropped>(&e)) {
                // One event may stand for several nuggets, so the amounts are added up instead of
                // counting events.
                on_floor += d->amount;
                EXPECT_EQ(d->from_x, 7);
                EXPECT_LE(std::abs(d->x - 7) + std::abs(d->y - 6), 3);
            }
        }
        EXPECT_EQ(on_floor, c.bag - c.keeps);
    }
}

// Where a large spill lands, pinned: on an open floor one nugget a cell,
// and among crates the few open cells nearest first, ties in the shuffled
// order, with and without piles already there.
TEST(KillPlayer, GoldSpillLandsWherePinned) {
    struct Drop {
        std::int32_t x, y, amount;
    };
    // Runs one death and returns its gold drops in event order. Scene 0 is open floor, scene 1
    // adds crates, and scene 2 adds crates and two piles.
    const auto spill = [](int scene) {
        Game g = walled(15, 13, 1);
        g.mode = Mode::GoldRush;
        GoldRushState gold;
        gold.bag[0] = 40;
        g.mode_state = gold;
        // The shuffle draws from this state, so the pinned texts hold only for this start value
        // and this order of draws.
        g.rng = 77;
        place(g.players[0], 7, 6);
        // Seven cells stay open: the miner's own, two at distance 1, two at distance 2 and two at
        // distance 3. The pairs are what makes the shuffled order visible.
        if (scene >= 1) {
            // Crates all round but for a few cells, with ties in distance.
            const GridCell open[] = {{7, 6}, {7, 5}, {6, 6}, {9, 6}, {5, 6}, {7, 9}, {8, 8}};
            for (std::int32_t r = 1; r < 12; ++r) {
                for (std::int32_t c = 1; c < 14; ++c) {
                    // Cells further away are left alone because a spill does not reach past three
                    // steps.
                    if (std::abs(c - 7) + std::abs(r - 6) > 3) continue;
                    if (std::find(std::begin(open), std::end(open), GridCell{c, r}) == std::end(open)) set_tile(g, c, r, crate_tile());
                }
            }
        }
        if (scene == 2) {
            // These piles of 7 and 2 lie on the two cells at distance 1, so they change how much
            // each can still take.
            set_tile(g, 6, 6, Tile{TileKind::Gold, 7, 0});
            set_tile(g, 7, 5, Tile{TileKind::Gold, 2, 0});
        }
        kill_player(g, 0, DeathCauseKind::Wall, 0);
        std::vector<Drop> drops;
        for (const auto& e : g.events) {
            if (const auto* d = std::get_if<ev::GoldDropped>(&e)) drops.push_back({d->x, d->y, d->amount});
        }
        return drops;
    };
    // Each text adds up to 20, half of the bag of 40. In scene 1 the seven open cells get one
    // each, leaving 13. The miner's cell takes 8 more and stands at 9, and (6, 6) takes the last
    // 5. In scene 2 the pile of 7 at (6, 6) takes only 2 in all to reach 9, so the rest goes to
    // (7, 5), which gets 5.
    const char* const pinned[] = {
        "5,7:1 7,8:1 4,6:1 6,5:1 7,5:1 7,3:1 6,4:1 5,5:1 7,7:1 8,7:1 6,7:1 9,6:1 9,7:1 6,6:1 7,6:1 9,5:1 8,4:1 8,5:1 5,6:1 8,6:1 ",
        "6,6:6 7,9:1 8,8:1 7,5:1 9,6:1 5,6:1 7,6:9 ",
        "7,9:1 9,6:1 8,8:1 5,6:1 7,6:9 6,6:2 7,5:5 ",
    };
    for (int scene = 0; scene < 3; ++scene) {
        std::string text;
        for (const Drop& d : spill(scene)) text += std::to_string(d.x) + "," + std::to_string(d.y) + ":" + std::to_string(d.amount) + " ";
        EXPECT_EQ(text, pinned[scene]) << "scene " << scene;
    }
}

TEST(KillPlayer, PaintSplashesTheKillersColour) {
    Game g = walled(15, 13, 2);
    g.mode = Mode::Paint;
    g.mode_state = PaintState{};
    // The corner puts two of the neighbouring cells in the border, which shows that wall takes no
    // paint.
    place(g.players[0], 1, 1);
    kill_player(g, 0, DeathCauseKind::Flame, 1);
    const auto& paint = std::get<PaintState>(g.mode_state);
    EXPECT_EQ(paint.counts[1], 3u);  // (1,1), (1,2), (2,1); the border is wall
    EXPECT_EQ(g.events.back(), (GameEvent{ev::Splashed{1, 1, 1}}));
}

TEST(KillPlayer, CampaignLivesThenReviveMark) {
    Game g = walled(15, 13, 2);
    g.mode = Mode::Campaign;
    LevelState level;
    // Two lives for three deaths: they go 2, 1, 0, and the third death finds none left. It still
    // counts as a death but arms a revive mark instead of starting a respawn.
    level.lives = 2;
    // The party is slot 0 alone, which puts the bot in slot 1 outside it.
    level.player_count = 1;
    g.mode_state = level;
    g.players[1].bot = BotMemory{};
    for (int death = 0; death < 3; ++death) {
        // The miner is brought back by hand so that each call kills a living one.
        g.players[0].alive = true;
        kill_player(g, 0, DeathCauseKind::Enemy, 31);
    }
    const auto& after = std::get<LevelState>(g.mode_state);
    EXPECT_EQ(after.lives, 0);
    EXPECT_EQ(after.level_deaths, 3);
    EXPECT_TRUE(after.revive_marks[0].armed);
    EXPECT_EQ(g.players[0].respawn_timer, 0);
    kill_player(g, 1, DeathCauseKind::Enemy, 31);  // a bot outside the party: free
    EXPECT_EQ(std::get<LevelState>(g.mode_state).level_deaths, 3);
}

TEST(SpotFree, RulesOfARespawnCell) {
    Game g = walled(15, 13, 2);
    EXPECT_TRUE(spot_free(g, 0, 5, 5));
    set_tile(g, 5, 5, crate_tile());
    EXPECT_FALSE(spot_free(g, 0, 5, 5));
    set_tile(g, 5, 5, floor_tile());
    g.bombs.push_back(bomb_on(7, 5, 1));  // its blast reaches (5, 5)
    // From column 7, a range of 2 reaches column 5 and a range of 1 stops at column 6.
    g.bombs.back().range = 2;
    EXPECT_FALSE(spot_free(g, 0, 5, 5));
    g.bombs.back().range = 1;
    EXPECT_TRUE(spot_free(g, 0, 5, 5));
    // A corridor cell with one open neighbour.
    Game c = walled(15, 13, 1);
    // Walls to the left, above and below leave only the right side open, which is too few ways out
    // for a respawn.
    set_tile(c, 4, 5, wall_tile());
    set_tile(c, 5, 4, wall_tile());
    set_tile(c, 5, 6, wall_tile());
    EXPECT_FALSE(spot_free(c, 0, 5, 5));
    // Reserved by another dead slot.
    g.players[1].alive = false;
    // A cell found for one dead miner is held for it: others are refused, but the miner itself may
    // still use it.
    g.players[1].respawn_found = true;
    g.players[1].respawn_cell = {9, 9};
    EXPECT_FALSE(spot_free(g, 0, 9, 9));
    EXPECT_TRUE(spot_free(g, 1, 9, 9));
}

TEST(CaveInCells, PrefersCellsAwayFromMiners) {
    Game g = walled(15, 13, 1);
    place(g.players[0], 7, 6);
    const auto cells = cave_in_cells(g, 2);
    ASSERT_EQ(cells.size(), 2u);
    // Distance is counted along rows and columns, as for the drops above.
    for (const GridCell c : cells) EXPECT_GE(std::abs(c.col - 7) + std::abs(c.row - 6), 3);

    Game full = walled(15, 13, 0);
    // With no floor anywhere the result is empty; the two cells asked for are not made up from
    // blocked ones.
    for (Tile& t : full.tiles) t = crate_tile();
    EXPECT_TRUE(cave_in_cells(full, 2).empty());
}

TEST(VacateCell, OnlyInTheCampaign) {
    Game g = walled(15, 13, 0);
    // A whole copy is compared, so outside the campaign not even an event or a counter may change.
    const Game before = g;
    vacate_cell(g, 3, 3);
    EXPECT_EQ(g, before);
    g.mode = Mode::Campaign;
    LevelState level;
    Enemy e;
    e.x = cell_centre(3);
    e.y = cell_centre(3);
    level.enemies.push_back(e);
    // The mark carries some progress, 50, to show that moving it starts the count again from 0.
    level.revive_marks[1] = ReviveMark{true, 3, 3, 50};
    g.mode_state = level;
    // The cell is turned into wall first, as vacate_cell deals with what is left inside a closed
    // cell.
    set_tile(g, 3, 3, wall_tile());
    vacate_cell(g, 3, 3);
    const auto& after = std::get<LevelState>(g.mode_state);
    // An enemy caught in the cell is removed and counted as killed, whereas a revive mark is moved
    // and kept.
    EXPECT_TRUE(after.enemies.empty());
    EXPECT_EQ(after.enemies_killed, 1);
    EXPECT_EQ(after.revive_marks[1], (ReviveMark{true, 3, 2, 0}));  // nearest, first in row order
}

}  // namespace
}  // namespace kestrova::core
