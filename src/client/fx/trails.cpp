/*
 * Turns the match steps passed since the last call into small particle spawns appended to `out`.
 * Both entry points settle `last_step` first, even when they emit nothing, then walk the new steps
 * from the newest back. For each step they test the step number against a period, mostly shifted
 * by a player's number or a cell's column or row so that neighbours do not fire together. The
 * random draws come from a generator seeded with the step. The two functions need separate
 * `last_step` variables, because each moves its own forward.
 */
#include "client/fx/trails.hpp"

#include <algorithm>
#include <cmath>

#include "client/camera/resources.hpp"
#include "client/fx/events.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::client::fx {

namespace {

using settings::EffectsLevel;

// Steps still to handle this frame, newest first; 0 when none.
std::uint32_t new_steps(std::uint32_t step, std::uint32_t& last_step) {
    // A step at or below the remembered one means no progress or a count that went back, as with a
    // new match. Resynchronising here lets emission resume on the next step.
    if (step <= last_step) {
        last_step = step;
        return 0;
    }
    // At most four steps are caught up and older ones are dropped for good. With last_step 100 and
    // step 110, n is 4, steps 110 to 107 are handled and last_step becomes 110.
    const std::uint32_t n = std::min<std::uint32_t>(step - last_step, 4);
    last_step = step;
    return n;
}

// The first trick slot wins if both hold this state. The pointer leads into `game`, so it is good
// only while that state stays in place; null means neither slot has it.
const std::vector<core::CrackedProp>* cracked_props(const core::Game& game) {
    if (const auto* s = std::get_if<core::trick_state::Escorada>(&game.trick_state)) return &s->props_hit;
    if (const auto* s = std::get_if<core::trick_state::Escorada>(&game.second_trick_state)) return &s->props_hit;
    return nullptr;
}

bool has_trick(const core::Game& game, core::Trick t) { return game.trick == t || game.second_trick == t; }

}  // namespace

void player_trails(const core::Game& game, const camera::View& view, EffectsLevel level, std::size_t live,
                   std::uint32_t& last_step, std::vector<ParticleSpawn>& out) {
    const std::uint32_t step = game.total_steps;
    // Trails exist at High only. last_step still follows, so switching to High in mid-match does
    // not release a burst for steps already gone.
    if (level != EffectsLevel::High) {
        last_step = step;
        return;
    }
    const std::uint32_t n = new_steps(step, last_step);
    if (n == 0) return;
    FxSpawner fx(out, 700, live, seed_of(step, kTrailSeed));
    for (std::size_t j = 0; j < game.players.size(); ++j) {
        const core::Player& p = game.players[j];
        if (!p.alive || !cell_in_view(view, core::cell_of(p.x), core::cell_of(p.y))) continue;
        // Player positions are in sixteenths of a world unit with y growing downwards, while world
        // y grows upwards. For example, x 400 and y 160 give X 25 and Y -14.
        const float X = static_cast<float>(p.x) / 16.0f, Y = -4 - static_cast<float>(p.y) / 16.0f;
        const auto jj = static_cast<std::uint32_t>(j);
        for (std::uint32_t k = 0; k < n; ++k) {
            const std::uint32_t s = step >= k ? step - k : 0;
            // The player's index shifts the 14-step rhythm: player 0 leaves dust at steps 0, 14
            // and 28, player 1 at 9 and 23.
            if (p.moved && (s + 5 * jj) % 14 == 0) fx.spawn_dust(X, Y + 1, 1, 14);
            // Same idea with a 6-step rhythm: player 0 sparkles at steps 0 and 6, player 1 at 3
            // and 9.
            if (p.curse && (s + 3 * jj) % 6 == 0) {
                const float u1 = fx.rng.draw(), u2 = fx.rng.draw();
                Particle sp;
                sp.pos = {X - 6 + 12 * u1, Y + 4 + 14 * u2};
                sp.vel = {0, 14};
                sp.color_from = {0.9f, 0.35f, 1.4f, 0.9f};
                sp.color_to = {0.9f, 0.35f, 1.4f, 0.0f};
                sp.size_from = 0.35f;
                sp.size_to = 0.12f;
                sp.life = 0.6f;
                // The particle keeps its exact position for the motion; only the place it is
                // spawned at is snapped.
                fx.emit(sp, 132, snap(sp.pos[0]), snap(sp.pos[1]), 25.0f);
            }
        }
    }
}

void gimmick_ambience(const core::Game& game, const camera::View& view, EffectsLevel level, std::size_t live,
                      std::uint32_t& last_step, std::vector<ParticleSpawn>& out) {
    const std::uint32_t step = game.total_steps;
    // A count that went back is caught before the other tests, and the rest of the function can
    // rely on step being above last_step.
    if (step < last_step) {
        last_step = step;
        return;
    }
    if (step == last_step) return;
    // Galeria in the first slot, with the second empty or Galeria too, counts as having no trick,
    // and the whole ambience is skipped.
    const bool no_trick = game.trick == core::Trick::Galeria &&
                          (!game.second_trick || *game.second_trick == core::Trick::Galeria);
    if (level == EffectsLevel::Minimal || no_trick) {
        last_step = step;
        return;
    }
    const std::uint32_t n = new_steps(step, last_step);
    const bool high = level == EffectsLevel::High;
    FxSpawner fx(out, particle_cap(level), live, seed_of(step, kAmbienceSeed));
    // A mask on the step number: 1 lets every second step through, 3 every fourth. The two periods
    // below are likewise halved at High, which doubles the rate.
    const std::uint32_t barrel_mask = high ? 1 : 3;
    const std::int32_t spark_period = high ? 5 : 10;
    const std::int32_t steam_period = high ? 6 : 12;
    const core::MapLayout& layout = core::trick_grid(game);
    const auto* props = cracked_props(game);
    const bool vents = has_trick(game, core::Trick::Termal);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t s = step >= k ? step - k : 0;
        const auto si = static_cast<std::int64_t>(s);
        for (const core::Bomb& b : game.bombs) {
            if (!b.barrel) continue;
            const std::int32_t col = core::cell_of(b.x), row = core::cell_of(b.y);
            if (!cell_in_view(view, col, row) || (s & barrel_mask) != 0) continue;
            fx.spawn_sparks(16.0f * static_cast<float>(col) + 9, -16.0f * static_cast<float>(row) + 3, 1, 45, kBlastOrange);
        }
        if (props) {
            for (const core::CrackedProp& prop : *props) {
                const std::int32_t col = prop.column, row = prop.row;
                if (!cell_in_view(view, col, row)) continue;
                // A prop with more than 30 left on its timer gives sparks; from 30 down it drops
                // chips instead, and those at High only.
                if (prop.timer > 30) {
                    // The column shifts the rhythm: at a period of 5, a prop in column 3 sparks at
                    // steps 2, 7 and 12.
                    if ((col + si) % spark_period == 0)
                        fx.spawn_sparks(16.0f * static_cast<float>(col) + 8, -(16.0f * static_cast<float>(row) + 8) + 14, 1,
                                        35, kBlastOrange);
                } else if (high && (row + si) % 3 == 0) {
                    const std::vector<core::GridCell> around = core::open_neighbours(layout, col, row);
                    // With no open cell around there is nowhere for a chip to fall, and the modulo
                    // below would divide by zero.
                    if (around.empty()) continue;
                    const float u1 = fx.rng.draw(), u2 = fx.rng.draw(), u3 = fx.rng.draw();
                    // The modulo keeps the index in range should a draw of 1 come up. With 3 open
                    // cells, a draw of 0.5 picks index 1.
                    const std::size_t pick =
                        static_cast<std::size_t>(std::floor(static_cast<float>(around.size()) * u1)) % around.size();
                    const core::GridCell cell = around[pick];
                    Particle chip;
                    // The chip starts above the cell and stops inside it. For row 2, which spans
                    // -32 to -48, it starts at -14 and its floor lies between -46 and -36, varied
                    // so that chips do not line up.
                    chip.floor = -16.0f * static_cast<float>(cell.row + 1) + 2 + 10 * u3;
                    chip.pos = {16.0f * static_cast<float>(cell.col) + 2 + 12 * u2, -16.0f * static_cast<float>(cell.row) + 18};
                    chip.vel = {0, -20};
                    chip.acc = {0, -260};
                    chip.color_from = {0.55f, 0.47f, 0.4f, 1.0f};
                    chip.color_to = {0.55f, 0.47f, 0.4f, 0.0f};
                    chip.life = 0.7f;
                    fx.emit(chip, 122, snap(chip.pos[0]), snap(chip.pos[1]), kChipZ);
                }
            }
        }
        if (vents) {
            for (std::int32_t row = 0; row < layout.height; ++row)
                for (std::int32_t col = 0; col < layout.width; ++col) {
                    const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(layout.width) +
                                          static_cast<std::size_t>(col);
                    // Cells are stored row by row; the size test covers a layout whose list is
                    // shorter than width times height.
                    if (i >= layout.cells.size() || layout.cells[i].kind != core::CellKind::Vent) continue;
                    const auto left = core::vent_countdown(game, col, row);
                    // Steam shows only for a vent with a known countdown of 60 or less, so it
                    // serves as a warning.
                    if (!left || *left >= 61 || !cell_in_view(view, col, row) || (col + si) % steam_period != 0) continue;
                    fx.spawn_steam(16.0f * static_cast<float>(col) + 8, -(16.0f * static_cast<float>(row) + 8), 0, 1, 1, 22);
                }
        }
        if (high && game.mode != core::Mode::BattleRoyale) {
            for (const core::Player& p : game.players) {
                if (!p.alive || !p.moved || !p.on_foot()) continue;
                const std::int32_t col = core::cell_of(p.x), row = core::cell_of(p.y);
                // Needed besides the index test below: a column equal to the width would otherwise
                // land on the first cell of the next row.
                if (col < 0 || row < 0 || col >= layout.width || row >= layout.height) continue;
                const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(layout.width) +
                                      static_cast<std::size_t>(col);
                if (i >= layout.trick_cells.size() || layout.trick_cells[i].tag != core::TrickTag::Water) continue;
                // Slot 0 splashes at steps 0 and 9, slot 1 at 4 and 13.
                if (!cell_in_view(view, col, row) || (5u * p.slot + s) % 9 != 0) continue;
                fx.spawn_droplets(static_cast<float>(p.x) / 16.0f, -3 - static_cast<float>(p.y) / 16.0f,
                                  -5 - static_cast<float>(p.y) / 16.0f, 2);
            }
        }
    }
}

}  // namespace kestrova::client::fx
