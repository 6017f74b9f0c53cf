/*
 * Builds the next round inside the running Game. start_round picks one of several arena makers by
 * mode state: battle royale, a campaign stage and gold rush return a separate Arena that is moved
 * in afterwards, while the other trick arenas are written straight into the match. Grids sized by
 * the tiles, then players, mode state and trick states follow, each relying on what was set before
 * it. Random choices come from game.rng, so changing the order or number of draws changes the
 * arenas a seed gives.
 */
#include "core/arena/round.hpp"

#include <algorithm>

#include "base/check.hpp"
#include "core/maps/br_world.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/crates.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "core/maps/spawns.hpp"
#include "core/maps/zone_plan.hpp"
#include "core/tricks/trick_start.hpp"

namespace kestrova::core {

namespace {

// The default size is the one gold rush uses without setting it; the makers of other sizes must
// set width and height along with the tiles.
struct Arena {
    std::vector<Tile> tiles;
    std::vector<GridCell> starts;
    std::int32_t width = 15;
    std::int32_t height = 13;
};

// A level that did not come from a map gives null, even if the match has a map choice; callers
// then fall back to built-in values.
const MapDef* round_map(const Game& game) {
    if (const auto* level = std::get_if<LevelState>(&game.mode_state))
        return level->from_map ? find_map(level->map_id) : nullptr;
    return choice_map(game.map_choice);
}

// Row by row: in a grid 15 wide, (7, 6) is 7 + 6 * 15 = 97. There is no range check here, so
// callers test the cell or the index themselves.
std::size_t index_of(std::int32_t width, std::int32_t col, std::int32_t row) {
    return static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
}

// Shuffling the crate indices, not the items, is what spreads the items. With 5 crates and 3
// items, the first 3 shuffled crates are filled and 2 stay as they were; items beyond the crates
// are dropped.
void hand_out(std::vector<Tile>& tiles, std::vector<std::size_t>& crates, std::span<const Item> items,
              std::uint64_t& rng) {
    shuffle(std::span<std::size_t>(crates), rng);
    for (std::size_t k = 0; k < crates.size() && k < items.size(); ++k) tiles[crates[k]] = crate_with_item(items[k]);
}

// The zone plan and the standings of a new battle-royale round.
void reset_br_round(BrState& br, std::vector<CellRect> zones, std::vector<CellRect> rooms, std::size_t players) {
    br.rooms = std::move(rooms);
    br.zones = std::move(zones);
    // One stage fewer than there are zones, so 5 zones ask for a schedule of 4. The empty case is
    // split off because size() - 1 would wrap round to a huge number.
    br.stages = zone_schedule(br.zones.empty() ? 0 : br.zones.size() - 1);
    br.eliminated.assign(players, std::nullopt);
    br.radar.reset();
    br.radar_step = 0;
}

// A registered battle-royale map: each team stands in its group around one
// of the map's spawn cells spread far apart; the groups' cells stay clear.
Arena br_map_arena(Game& game, const MapDef& map, BrState& br) {
    const MapLayout& layout = map.layout;
    const std::int32_t w = layout.width, h = layout.height;
    const auto n = game.players.size();
    // At least 1, since the team count below divides by it.
    const std::uint32_t d = std::max<std::uint32_t>(game.rules.team_size, 1);
    // Rounded up so a part-filled team still gets a group: 10 players in teams of 4 make 13 / 4 =
    // 3 groups.
    const std::size_t teams = (n + d - 1) / d;
    Arena arena;
    arena.width = w;
    arena.height = h;
    std::vector<std::uint8_t> keep_clear(layout.cells.size(), 0);
    for (const GridCell point : farthest_points(game.rng, layout.spawns, teams)) {
        const SpawnGroup g = spawn_group(w, h, point.col, point.row, d);
        // Groups are appended whole, and player i later takes start i, so slots of one team stand
        // together.
        arena.starts.insert(arena.starts.end(), g.members.begin(), g.members.end());
        // A group's clear cells may reach past the grid's edge, and those must not be turned into
        // an index.
        for (const GridCell c : g.clear)
            if (c.col >= 0 && c.row >= 0 && c.col < w && c.row < h) keep_clear[index_of(w, c.col, c.row)] = 1;
    }
    // The last group may have more places than players: 3 groups of 4 give 12 starts, cut to 10
    // for 10 players.
    if (arena.starts.size() > n) arena.starts.resize(n);

    std::vector<std::size_t> crates;
    arena.tiles.reserve(layout.cells.size());
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const CellKind kind = layout.cells[i].kind;
        Tile tile = floor_tile();
        // Walls are tested before the clear cells, so a group never opens a wall; a crate or
        // Random cell in its area becomes floor.
        if (kind == CellKind::Wall) {
            tile = wall_tile();
        } else if (keep_clear[i]) {
            tile = floor_tile();
        } else if (kind == CellKind::Crate) {
            tile = crate_tile();
        } else if (kind == CellKind::Random) {
            // The draw is made for Random cells outside the clear areas only, so the number of
            // draws depends on where the groups landed.
            if (draw_below(game.rng, 100) < map.map.caixotes) tile = crate_tile();
        }
        if (tile.kind == TileKind::Crate) crates.push_back(i);
        arena.tiles.push_back(tile);
    }
    // The bag is sized by the crates really placed, so it has to wait until the grid is complete.
    const std::vector<Item> bag = drop_bag(game.rng, crates.size(), game.rules);
    hand_out(arena.tiles, crates, bag, game.rng);

    // Uses all of the map's spawn cells, not just the ones drawn for this round's teams.
    const std::vector<CellRect> windows = map_reachable_cells(layout, layout.spawns);
    reset_br_round(br, registered_map_zones(game.rng, w, h, windows), {}, n);
    return arena;
}

// A fresh cave world sized to the player count.
Arena br_generated_arena(Game& game, BrState& br) {
    const auto n = game.players.size();
    BrWorld world = generate_br_world(game.rng, static_cast<std::uint8_t>(n), game.rules);
    Arena arena;
    arena.width = world.width;
    arena.height = world.height;
    arena.tiles = std::move(world.tiles);
    arena.starts = std::move(world.starts);
    reset_br_round(br, std::move(world.zones), std::move(world.rooms), n);
    return arena;
}

// The gold-rush arena: the cart in the middle, four mirrored gold caches,
// 24 one-nugget crates, then the pool's items.
Arena gold_rush_arena(Game& game, const MapLayout& layout, std::uint32_t percentage) {
    Arena arena;
    arena.tiles.assign(15 * 13, floor_tile());
    std::vector<std::size_t> crates;
    for (std::int32_t r = 0; r < 13; ++r)
        for (std::int32_t c = 0; c < 15; ++c) {
            // The middle 3 by 3 block stays floor whatever the layout says, and costs no draws,
            // which leaves room around the cart.
            if (c >= 6 && c <= 8 && r >= 5 && r <= 7) continue;
            const std::size_t i = index_of(15, c, r);
            const auto cell = layout_cell(layout, c, r);
            // A place the layout has no cell for becomes wall.
            if (!cell) {
                arena.tiles[i] = wall_tile();
                continue;
            }
            if (cell->kind == CellKind::Random) {
                if (draw_below(game.rng, 100) < percentage) {
                    arena.tiles[i] = crate_tile();
                    crates.push_back(i);
                }
                continue;
            }
            arena.tiles[i] = layout_tile(*cell);
            if (cell->kind == CellKind::Crate) crates.push_back(i);
        }
    // Column 7, row 6 is the exact centre of 15 by 13.
    arena.tiles[index_of(15, 7, 6)] = Tile{TileKind::Cart, 0, 0};

    const std::vector<GridCell> candidates = spawn_candidates(layout);
    KESTROVA_CHECK(!candidates.empty(), "a gold-rush arena without a place for the gold caches");
    const GridCell vein = candidates[static_cast<std::size_t>(draw_below(game.rng, candidates.size()))];
    // One drawn cell is mirrored across both axes: (1, 1) also gives (13, 1), (1, 11) and (13,
    // 11).
    const GridCell caches[4] = {{vein.col, vein.row}, {14 - vein.col, vein.row}, {vein.col, 12 - vein.row},
                                {14 - vein.col, 12 - vein.row}};
    for (const GridCell c : caches) {
        const std::size_t i = index_of(15, c.col, c.row);
        KESTROVA_CHECK(i < arena.tiles.size(), "gold cache outside the arena");
        arena.tiles[i] = Tile{TileKind::Crate, kCrateGold2, 3};
        // A cache that lands on a crate leaves the list, or the filling below could overwrite its
        // gold.
        crates.erase(std::remove(crates.begin(), crates.end(), i), crates.end());
    }
    shuffle(std::span<std::size_t>(crates), game.rng);
    const std::vector<Item> pool = item_pool(kGoldRushItemTable, game.rules);
    for (std::size_t k = 0; k < crates.size(); ++k) {
        KESTROVA_CHECK(crates[k] < arena.tiles.size(), "crate outside the arena");
        // With 40 crates, the first 24 shuffled ones hold a nugget and the other 16 take pool
        // items 0 to 15 while the pool lasts; any left over stay plain.
        if (k < 24) arena.tiles[crates[k]] = crate_with_gold(1);
        else if (k - 24 < pool.size()) arena.tiles[crates[k]] = crate_with_item(pool[k - 24]);
    }
    arena.starts = layout.spawns;
    return arena;
}

// The campaign's table is empty: it matters when a level is played as a trick arena.
std::span<const ItemCount> mode_table(Mode mode) {
    switch (mode) {
        case Mode::Paint: return kPaintItemTable;
        case Mode::GoldRush: return kGoldRushItemTable;
        case Mode::Campaign: return {};
        default: return kDefaultItemTable;
    }
}

// What laying a trick arena again works in, kept by the thread: every round
// of a match lays a grid of one size.
struct RoundRoom {
    std::vector<Item> pool;
    std::vector<std::size_t> crates;
};

// The reference stays good for the life of the thread; both lists are scratch space whose contents
// belong to the last caller.
RoundRoom& round_room() {
    thread_local RoundRoom room;
    return room;
}

// A trick arena laid straight into the match's tiles and start cells, which
// keep their room from round to round; false for gold rush, whose arena is
// made apart.
bool lay_trick_arena(Game& game) {
    // Returns before any draw or write, so the caller can build the gold-rush arena from an
    // untouched match.
    if (game.mode == Mode::GoldRush) return false;
    const MapLayout& layout = trick_grid(game);
    RoundRoom& room = round_room();
    item_pool_into(mode_table(game.mode), game.rules, room.pool);
    tiles_from_layout_into(layout, round_crate_percentage(game), game.rng, room.pool, room.crates,
                           game.tiles);
    game.spawns.assign(layout.spawns.begin(), layout.spawns.end());
    game.width = layout.width;
    game.height = layout.height;
    return true;
}

// Starts from a default Player and copies back only what outlives a round, so a new field that
// must survive has to be added here. A bot keeps being one through a fresh, empty memory: what it
// remembered is lost.
void reset_player(Player& p, GridCell start, StartingStats stats) {
    Player fresh;
    fresh.slot = p.slot;
    fresh.team = p.team;
    fresh.wins = p.wins;
    fresh.stats = p.stats;
    fresh.frozen = p.frozen;
    fresh.bot_level = p.bot_level;
    if (p.bot) fresh.bot = BotMemory{};
    fresh.x = cell_centre(start.col);
    fresh.y = cell_centre(start.row);
    fresh.bombs = stats.bombs;
    fresh.fire = stats.fire;
    fresh.speed = stats.speed;
    p = std::move(fresh);
}

// A level's floor and each player's carried kit: the larger counts, the
// switches of either, and at most one of remote, pierce and powder.
void apply_floor_and_kits(Game& game, const LevelState& level, const FloorKit& floor) {
    // The level holds a kit for each of four players, and the loop indexes them by player
    // position.
    KESTROVA_CHECK(game.players.size() <= 4, "more than four players on a campaign round");
    const Kit f = floor_kit(floor);
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        Player& p = game.players[s];
        const Kit& k = level.kits[s];
        p.bombs = std::max(f.bombs, k.bombs);
        p.fire = std::max(f.fire, k.fire);
        p.speed = std::max(f.speed, k.speed);
        p.kick = k.kick || f.kick;
        p.glove = k.glove || f.glove;
        p.remote = k.remote || f.remote;
        p.pickaxe = k.pickaxe || f.pickaxe;
        p.helmet = k.helmet || f.helmet;
        p.canary = k.canary || f.canary;
        p.boots = k.boots || f.boots;
        // Remote wins over pierce and pierce over powder, so the three lines must keep this order.
        // A carried pierce with a remote on the floor leaves the player just the remote.
        p.pierce = !p.remote && (k.pierce || f.pierce);
        p.powder = !p.remote && !p.pierce && (k.powder || f.powder);
    }
}

// The result is in steps, 60 to a second. A 45-second round gives 2700 - 1800 = 900; 60 seconds
// gives 1800, held to 1200. Short rounds are answered first because the subtraction would reach
// zero or wrap.
std::uint32_t gold_rush_first_cave_in(std::uint16_t time_secs) {
    if (time_secs <= 30) return 600;
    const std::uint32_t rush = std::uint32_t{time_secs} * 60 - 1800;
    return rush <= 1200 ? rush : 1200;
}

}  // namespace

std::uint32_t round_crate_percentage(const Game& game) {
    if (const MapDef* map = round_map(game)) return map->map.caixotes;
    return builtin_caixotes(game.trick);
}

// A campaign stage's floor comes before the arsenal rule. A level without a stage, or a stage
// without a floor, falls through to the ordinary values.
StartingStats starting_stats(const Game& game) {
    if (const auto* level = std::get_if<LevelState>(&game.mode_state))
        if (const Stage* stage = current_level(*level))
            if (const auto floor = campaign_link().stage_floor(*stage)) return {floor->bombas, floor->fogo, floor->velocidade};
    if (!game.rules.arsenal) return {1, 2, 0};
    return {8, static_cast<std::uint8_t>(game.mode == Mode::BattleRoyale ? 6 : 8), 3};
}

// Building the pool once makes its list grow to the size later rounds need; the items themselves
// are made again each time. The tiles must exist already, as their count bounds the crates.
void size_round_storage(const Game& game) {
    RoundRoom& room = round_room();
    item_pool_into(mode_table(game.mode), game.rules, room.pool);
    room.crates.reserve(game.tiles.size());
}

void start_round(Game& game) {
    const CampaignLink& campaign = campaign_link();
    game.round = static_cast<std::uint16_t>(game.round + 1);
    game.round_steps = 0;
    game.wall_drops = 0;

    // The arena.
    Arena arena;
    // Tells the later steps whether the match already holds its grid or it still waits in the
    // local arena.
    bool laid_in_place = false;
    const Stage* stage = nullptr;
    if (auto* br = std::get_if<BrState>(&game.mode_state)) {
        const MapDef* map = choice_map(game.map_choice);
        // A chosen map of another kind is not used for battle royale; a cave world is generated
        // instead.
        arena = map && map->map.kind == MapKind::Br ? br_map_arena(game, *map, *br) : br_generated_arena(game, *br);
    } else {
        bool laid = false;
        if (const auto* level = std::get_if<LevelState>(&game.mode_state)) {
            stage = current_level(*level);
            const MapLayout* layout = stage ? stage_layout_by_variant(*stage, 0) : nullptr;
            if (stage && layout) {
                arena.tiles = campaign.roll_stage_cells(*stage, level->player_count);
                arena.starts = layout->spawns;
                arena.width = layout->width;
                arena.height = layout->height;
                // An empty roll means the stage could not be laid, and the trick arena takes over.
                laid = !arena.tiles.empty();
            }
            if (!laid) stage = nullptr;  // played as the trick arena, without the campaign round
        }
        if (!laid) {
            laid_in_place = lay_trick_arena(game);
            if (!laid_in_place) arena = gold_rush_arena(game, trick_grid(game), round_crate_percentage(game));
        }
    }

    // After laying in place the local arena is empty, and moving it in would wipe the tiles just
    // made.
    if (!laid_in_place) {
        game.width = arena.width;
        game.height = arena.height;
        game.tiles = std::move(arena.tiles);
        game.spawns = std::move(arena.starts);
    }
    // Flames run parallel to the tiles, so they are sized after the final grid is in.
    game.flames.assign(game.tiles.size(), Flame{});
    // A new round's grid burns nowhere; sized here, its lists take nothing
    // from the heap in the steps.
    game.lit.fire.assign(lit_words(game.tiles.size()), 0);
    game.lit.crates.assign(lit_words(game.tiles.size()), 0);
    forget_written_rows(game.written);
    game.bombs.clear();
    game.drops.clear();

    // The players.
    KESTROVA_CHECK(game.spawns.size() >= game.players.size(), "fewer start cells than players");
    // Read once for all players; they do not differ by slot.
    const StartingStats stats = starting_stats(game);
    for (std::size_t i = 0; i < game.players.size(); ++i) reset_player(game.players[i], game.spawns[i], stats);

    // The mode's per-round state.
    if (auto* dm = std::get_if<DeathmatchState>(&game.mode_state)) {
        dm->counters = {};
    } else if (auto* gold = std::get_if<GoldRushState>(&game.mode_state)) {
        // The cave-in list keeps its room for the round's cave-ins.
        std::vector<GridCell> spots = std::move(gold->spots);
        spots.clear();
        *gold = GoldRushState{};
        gold->spots = std::move(spots);
        gold->next_cave_in = gold_rush_first_cave_in(game.rules.time_secs);
    } else if (auto* paint = std::get_if<PaintState>(&game.mode_state)) {
        *paint = PaintState{};
    } else if (auto* level = std::get_if<LevelState>(&game.mode_state)) {
        // Comes after reset_player, which would wipe the kits. The stage is null when the level
        // fell back to the trick arena, and then neither kits nor enemies are set.
        if (stage) {
            apply_floor_and_kits(game, *level, campaign.stage_floor(*stage).value_or(FloorKit{}));
            campaign.spawn_round_enemies(game, *stage);
        }
    }

    // The tricks.
    game.trick_state = new_trick_state(game, game.trick);
    // The trick states are made from the whole match, so they follow the grid, the players and the
    // mode state.
    if (game.second_trick) game.second_trick_state = new_trick_state(game, *game.second_trick);

    game.phase = Phase::countdown(kCountdownSteps);
}

}  // namespace kestrova::core
