/*
 * Works through a list of due bomb ids until none is left, turning each bomb into flames, paint,
 * broken tiles and events. A bomb is taken out of the match first, then its centre is lit, its
 * four arms are worked out against the grid as it stands, and their cells are applied in travel
 * order. Live bombs met on the way add their ids to the same list, which is how a chain spreads.
 * The flames go into the match's flame grid, where overlapping blasts merge.
 */
#include "core/game/explosions.hpp"

#include <algorithm>

#include "core/game/blast_walk.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/game/trick_hooks.hpp"

namespace kestrova::core {

namespace {

// The shape bit of a direction: value 2 gives 1 << 2 = 4, which is kFlameLeft.
constexpr std::uint8_t dir_bit(Dir d) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(d)); }

struct Blast {
    std::uint16_t duration;
    bool powder;
    std::uint8_t owner;
};

// Does nothing outside the paint mode or for owners past slot 3, so a blast credited to kEnemySlot
// colours no cell.
void paint_for(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner) {
    auto* paint = mode_as<PaintState>(game);
    if (!paint || col < 0 || row < 0 || owner >= 4) return;
    const auto i = static_cast<std::size_t>(col + 15 * row);
    if (i >= game.tiles.size() || i >= paint->cells.size()) return;
    const TileKind kind = game.tiles[i].kind;
    if (kind == TileKind::Floor || kind == TileKind::ItemTile) paint_colour(*paint, i, owner);
}

// Merges a blast into whatever already burns on the cell. The longer timer wins and brings its
// powder flag: 32 ordinary steps over a powder flame with 50 left keep both the 50 and the flag.
// Shape bits and owners accumulate regardless, and the latest blast becomes last_owner.
void lay_flame(Game& game, std::int32_t col, std::int32_t row, const Blast& b, std::uint8_t shape_bits) {
    if (!in_grid(game, col, row)) return;
    const std::size_t i = cell_index(game, col, row);
    Flame& f = game.flames[i];
    mark_fire(game.lit, i);
    if (b.duration >= f.timer) {
        f.timer = b.duration;
        f.powder = b.powder;
    }
    f.shape |= shape_bits;
    f.last_owner = b.owner;
    // The remainder keeps the shift inside the 32-bit mask; slot 31 takes the top bit.
    f.owners |= 1u << (b.owner % 32);
}

void chain_check(Game& game, std::vector<std::uint32_t>& due, std::int32_t col, std::int32_t row) {
    if (const Bomb* bomb = bomb_at(game, col, row)) due.push_back(bomb->id);
}

}  // namespace

BlastArms blast_arms(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce) {
    return blast_arms(game, col, row, range, pierce, nullptr);
}

BlastArms blast_arms(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                     const std::uint8_t* bomb_cells) {
    BlastArms arms;
    walk_blast_arms(game, col, row, range, pierce, bomb_cells,
                    [&](std::size_t a, const ArmCell& c) { arms[a].push(c); });
    return arms;
}

void explode_bombs(Game& game, std::vector<std::uint32_t> due) { explode_due_bombs(game, due); }

void explode_due_bombs(Game& game, std::vector<std::uint32_t>& due) {
    while (!due.empty()) {
        const std::uint32_t id = due.back();
        due.pop_back();
        const auto it = std::find_if(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) { return b.id == id; });
        // Two arms or two blasts can queue the same bomb, so an id whose bomb has already gone off
        // is skipped here.
        if (it == game.bombs.end()) continue;
        // Copied because erasing invalidates the iterator. With the bomb gone before its arms are
        // walked, chain_check cannot find it and queue it again.
        const Bomb bomb = *it;
        game.bombs.erase(it);
        const std::int32_t c = cell_of(bomb.x), r = cell_of(bomb.y);
        const std::uint8_t o = bomb.owner;
        const Blast blast{bomb.powder ? kPowderFlameSteps : kFlameSteps, bomb.powder, o};
        game.events.push_back(ev::Explosion{c, r});
        campaign_boss_hears(game, c, r, o);
        lay_flame(game, c, r, blast, kFlameCentre);
        paint_for(game, c, r, o);

        const BlastArms arms = blast_arms(game, c, r, bomb.range, bomb.pierce);
        for (const Arm& arm : arms) {
            // The last cell the flame reached, starting at the centre. Each step lights both sides
            // of the join: going right from (3,4) to (4,4) adds the left bit to (4,4) and the
            // right bit to (3,4).
            std::int32_t px = c, py = r;
            for (const ArmCell& e : arm) {
                const auto flame_step = [&](std::uint8_t extra) {
                    lay_flame(game, e.x, e.y, blast, static_cast<std::uint8_t>(dir_bit(dir_reverse(e.dir_in)) | extra));
                    paint_for(game, e.x, e.y, o);
                    lay_flame(game, px, py, blast, dir_bit(e.dir_in));
                    paint_for(game, px, py, o);
                    px = e.x;
                    py = e.y;
                };
                switch (e.effect) {
                    case ArmEffect::Pass:
                        flame_step(0);
                        chain_check(game, due, e.x, e.y);
                        break;
                    case ArmEffect::BurnItem:
                        if (in_grid(game, e.x, e.y)) set_tile(game, e.x, e.y, floor_tile());
                        game.events.push_back(ev::ItemDestroyed{e.x, e.y});
                        flame_step(0);
                        chain_check(game, due, e.x, e.y);
                        break;
                    case ArmEffect::BreakCrate: {
                        if (!in_grid(game, e.x, e.y)) break;
                        const std::size_t i = cell_index(game, e.x, e.y);
                        Tile& t = game.tiles[i];
                        // The arms were worked out before any effect was applied, so the tile is
                        // checked again. No flame is laid on a crate, and the cell before it gets
                        // no bit towards it.
                        if (t.kind != TileKind::Crate) break;
                        t = burning_crate(t);
                        mark_burning_crate(game.lit, i);
                        mark_row_written(game.written, e.y);
                        if (auto* paint = mode_as<PaintState>(game); paint && e.x >= 0 && e.y >= 0) {
                            const auto i = static_cast<std::size_t>(e.x + 15 * e.y);
                            // paint_for colours only floor and item tiles, so the crate's cell
                            // notes its owner as pending instead.
                            if (i < paint->pending.size()) paint->pending[i] = PaintCell{true, o};
                        }
                        campaign_target_broken(game, e.x, e.y);
                        game.events.push_back(ev::BlockDestroyed{e.x, e.y});
                        break;
                    }
                    case ArmEffect::TileHit: break_tile(game, e.x, e.y, o); break;
                    case ArmEffect::Turn:
                        game.events.push_back(ev::CrystalHit{e.x, e.y});
                        // The crystal's cell joins on both its entry and exit sides: in going
                        // right and out going up gives 4 | 1 = 5.
                        flame_step(dir_bit(e.dir_out));
                        chain_check(game, due, e.x, e.y);
                        break;
                    case ArmEffect::HitBody:
                        campaign_blast_hits(game, e.x, e.y, o, campaign_blast_kind(game, bomb));
                        break;
                }
            }
        }
    }
}

}  // namespace kestrova::core
