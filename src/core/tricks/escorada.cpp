/*
 * Runs a prop's life from crack to rebuild, with trick_state::Escorada as the shared record:
 * props_hit holds cracked props and their timers, rubble marks cells buried by a collapse, and
 * rebuilds holds fallen props. crack_prop fills props_hit, props_first_pass counts the timers
 * down, and props_collapse takes out those at zero and brings each one down. A collapse settles
 * miners first, then bombs, then rubble, because the cells of the first two decide what may be
 * buried. Without that state the three public functions do nothing.
 */
#include "core/game/campaign_hooks.hpp"
#include "core/tricks/escorada.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "core/game/deaths.hpp"
#include "core/game/explosions.hpp"
#include "core/game/player_turn.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

namespace {

// The rubble set covers cell indices 0 to 255 only. Use index only when the answer is true;
// outside the grid it is not even written.
bool rubble_tracked(const Game& game, std::int32_t col, std::int32_t row, std::uint32_t& index) {
    if (!in_grid(game, col, row)) return false;
    index = static_cast<std::uint32_t>(cell_index(game, col, row));
    return index < 256;
}

bool miner_on(const Game& game, std::int32_t col, std::int32_t row) {
    return std::any_of(game.players.begin(), game.players.end(),
                       [&](const Player& p) { return p.alive && on_cell(p, col, row); });
}

// A crate counts as open only while its data is kCrateEmpty, so any other crate keeps the prop
// waiting. A bomb, fire or a living miner on the cell does the same.
bool can_rebuild(const Game& game, std::int32_t col, std::int32_t row) {
    if (!in_grid(game, col, row)) return false;
    const Tile t = game.tiles[cell_index(game, col, row)];
    const bool open = t.kind == TileKind::Floor || (t.kind == TileKind::Crate && t.data == kCrateEmpty);
    return open && !bomb_at(game, col, row) && !on_fire(game, col, row) && !miner_on(game, col, row);
}

// The 3 x 3 block around the prop, rows top to bottom, whose map cell and
// live tile are open.
std::vector<GridCell> collapse_cells(const Game& game, GridCell p) {
    // The neighbours come from the layout, then the live tiles thin them out, so a cell that is
    // open on the map but blocked now drops out.
    std::vector<GridCell> out = open_neighbours(trick_grid(game), p.col, p.row);
    std::erase_if(out, [&](GridCell c) { return !open_cell(game, c.col, c.row); });
    return out;
}

// False for the owner itself, so the team rule does not shield miners from a collapse they caused.
// The bounds checks keep special owner values out of the player list.
bool same_team_mate(const Game& game, std::uint8_t slot, std::uint8_t owner) {
    return owner < 32 && owner != slot && owner < game.players.size() && game.players[owner].team == game.players[slot].team;
}

void collapse(Game& game, const CrackedProp& prop) {
    // The tile can change during the wait between crack and collapse. If it is no longer a prop,
    // nothing falls and no event is sent.
    if (!in_grid(game, prop.column, prop.row) || game.tiles[cell_index(game, prop.column, prop.row)].kind != TileKind::Prop)
        return;
    const GridCell at{prop.column, prop.row};
    const std::uint8_t o = prop.owner;
    // The prop becomes floor before the area is gathered, so that open_cell judges the middle cell
    // as floor and not as a prop.
    set_tile(game, at.col, at.row, floor_tile());
    const std::vector<GridCell> cells = collapse_cells(game, at);
    game.events.push_back(ev::Collapse{at.col, at.row});
    const auto in_area = [&](std::int32_t c, std::int32_t r) {
        return std::find(cells.begin(), cells.end(), GridCell{c, r}) != cells.end();
    };

    // Miners.
    const bool campaign = game.mode == Mode::Campaign;
    const auto* level = mode_as<LevelState>(game);
    const bool spare_team = campaign && game.rules.team_size >= 2 && level && !level->friendly_fire;
    std::vector<GridCell> spared;
    std::uint32_t kills = 0;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (!p.alive || !in_area(cell_of(p.x), cell_of(p.y))) continue;
        const GridCell cell{cell_of(p.x), cell_of(p.y)};
        const auto slot = static_cast<std::uint8_t>(s);
        // A protected or untouchable miner is not hit, and its cell joins the spared ones so that
        // no crate lands on it.
        if (p.protect_timer != 0 || !touchable(p)) {
            spared.push_back(cell);
        } else if (!campaign) {
            // The owner's own death earns no credit: crushing yourself and one rival gives kills =
            // 1 and no MultiKill, while two rivals give 2 and send it.
            if (slot != o) ++kills;
            kill_player(game, slot, DeathCauseKind::Collapse, o);
        } else {
            // In the campaign the cell is spared before the hit is dealt, whether or not the miner
            // survives it.
            spared.push_back(cell);
            if (spare_team && same_team_mate(game, slot, o)) continue;
            trick_hits_in_campaign(game, slot, o == kEnemySlot ? DeathCauseKind::Enemy : DeathCauseKind::Collapse, o);
        }
    }
    if (kills >= 2) game.events.push_back(ev::MultiKill{o, static_cast<std::uint8_t>(std::min<std::uint32_t>(kills, 255))});
    if (campaign) campaign_collapse_hits(game, cells, o);

    // Bombs in the area go off together; their cells are not buried.
    std::vector<std::uint32_t> due;
    std::vector<GridCell> bomb_cells;
    // Ids and cells are copied out before anything explodes, as the rubble step below still needs
    // the cells afterwards.
    for (const Bomb& b : game.bombs) {
        if (is_live(b.state) && in_area(cell_of(b.x), cell_of(b.y))) {
            due.push_back(b.id);
            bomb_cells.push_back({cell_of(b.x), cell_of(b.y)});
        }
    }
    if (!due.empty()) explode_bombs(game, std::move(due));

    // Rubble.
    auto* props = trick_state_as<trick_state::Escorada>(game);
    std::vector<GridCell> buried_keys;
    for (const GridCell c : cells) {
        const auto listed = [&](const std::vector<GridCell>& v) { return std::find(v.begin(), v.end(), c) != v.end(); };
        // bomb_at is asked again after the explosions, which catches a bomb that was not in the
        // list gathered above.
        if (listed(spared) || listed(bomb_cells) || bomb_at(game, c.col, c.row)) continue;
        if (campaign && (mimic_asleep_on(game, c.col, c.row) || boss_body_on(game, c.col, c.row))) continue;
        Tile& t = game.tiles[cell_index(game, c.col, c.row)];
        // The tile is changed through a reference and not through set_tile, so its row is marked
        // as written here.
        mark_row_written(game.written, c.row);
        if (t.kind == TileKind::Floor || t.kind == TileKind::ItemTile) {
            if (campaign && holds_key(t)) buried_keys.push_back(c);
            t = crate_tile();
        } else if (t.kind == TileKind::Gold) {
            // Gold keeps its amount: the tile's data moves into the crate. A plain item on the
            // floor is replaced by the crate.
            t = crate_with_gold(t.data);
        } else {
            continue;
        }
        game.flames[cell_index(game, c.col, c.row)] = Flame{};
        std::uint32_t i = 0;
        if (props && rubble_tracked(game, c.col, c.row, i)) props->rubble.set(i);
    }
    // A lying key is the level's goal: the rubble moves it, never buries it.
    for (const GridCell c : buried_keys) campaign_key_displaced(game, c);

    // Rebuilding in the modes that run long, and in the fights of a boss
    // that wants its props back.
    const bool rebuilds = game.mode == Mode::Deathmatch || game.mode == Mode::GoldRush || game.mode == Mode::Paint;
    if (props && rebuilds) props->rebuilds.push_back(FallenProp{at.col, at.row, kPropRebuildSteps});
    else if (props && campaign && campaign_props_rebuild(game))
        props->rebuilds.push_back(FallenProp{at.col, at.row, kBossPropRebuildSteps});
}

}  // namespace

void crack_prop(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner) {
    auto* props = trick_state_as<trick_state::Escorada>(game);
    if (!props) return;
    const bool cracked = std::any_of(props->props_hit.begin(), props->props_hit.end(),
                                     [&](const CrackedProp& p) { return p.column == col && p.row == row; });
    // A prop already cracking keeps its first timer and owner, so further blasts neither hurry the
    // collapse nor take the credit.
    if (cracked) return;
    props->props_hit.push_back(CrackedProp{col, row, kPropCrackSteps, owner});
    game.events.push_back(ev::PropHit{col, row});
}

void props_first_pass(Game& game) {
    auto* props = trick_state_as<trick_state::Escorada>(game);
    if (!props) return;
    for (CrackedProp& p : props->props_hit) {
        if (p.timer > 0) --p.timer;
    }
    // Only the set bits are visited: most of the arena holds no rubble.
    for (std::uint32_t w = 0; w < props->rubble.words.size(); ++w) {
        // The loop works on a copy of the word, and bits &= bits - 1 drops its lowest set bit, so
        // clearing rubble inside is harmless. Bit 3 of word 1 is cell 67.
        for (std::uint64_t bits = props->rubble.words[w]; bits != 0; bits &= bits - 1) {
            const std::uint32_t i = w * 64 + static_cast<std::uint32_t>(std::countr_zero(bits));
            const TileKind k = i < game.tiles.size() ? game.tiles[i].kind : TileKind::Floor;
            // A burning tile keeps its mark; the mark goes once the cell is neither crate nor
            // burning.
            if (k != TileKind::Crate && !is_burning(k)) props->rubble.clear(i);
        }
    }
    for (std::size_t k = 0; k < props->rebuilds.size();) {
        FallenProp& f = props->rebuilds[k];
        const std::uint32_t before = f.steps;
        if (f.steps > 0) --f.steps;
        // The prop returns on the pass that takes steps from 1 to 0, so 2700 means the 2700th
        // pass. If the cell is blocked then, steps stays at 0 and every later pass tries again.
        if (before >= 2 || !can_rebuild(game, f.column, f.row) ||
            (game.mode == Mode::Campaign && campaign_prop_blocked(game, f.column, f.row))) {
            ++k;
            continue;
        }
        const GridCell at{f.column, f.row};
        set_tile(game, at.col, at.row, Tile{TileKind::Prop, 0, 0});
        std::uint32_t i = 0;
        if (rubble_tracked(game, at.col, at.row, i)) props->rubble.clear(i);
        // The next entry slides into position k, so k does not advance. f must not be used after
        // this, which is why the cell was copied.
        props->rebuilds.erase(props->rebuilds.begin() + static_cast<std::ptrdiff_t>(k));
        game.events.push_back(ev::PropRebuilt{at.col, at.row});
    }
}

void props_collapse(Game& game) {
    auto* props = trick_state_as<trick_state::Escorada>(game);
    // Most steps of a cracked prop's wait let none give way: they make no lists.
    const auto gives_way = [](const CrackedProp& p) { return p.timer == 0; };
    if (!props || std::none_of(props->props_hit.begin(), props->props_hit.end(), gives_way)) return;
    std::vector<CrackedProp> due, waiting;
    for (const CrackedProp& p : props->props_hit) (gives_way(p) ? due : waiting).push_back(p);
    // The waiting list is put back before any collapse runs, so a prop cracked by a resulting
    // blast is appended to it without disturbing the loop over due.
    props->props_hit = std::move(waiting);
    for (const CrackedProp& p : due) collapse(game, p);
}

}  // namespace kestrova::core
