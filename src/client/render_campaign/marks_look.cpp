/*
 * Turns the state of a running level into plain lists of sprites, places and lights, without
 * touching the world. The builders of mark and tile lists clear the caller's buffer and refill it,
 * while level_lights only appends. Enemy, boss and cell positions become pixels through the same
 * scale, 16 to a cell with y growing upward. Animation comes from the game's step counter and from
 * the timers of enemies, waves and the boss, so the same state gives the same picture and nothing
 * is remembered here between calls. Tile lists stop at their slot limits and lights at a shared
 * limit, so what comes first wins.
 */
#include "client/render_campaign/marks_look.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "client/camera/materials.hpp"
#include "client/camera/resources.hpp"
#include "client/render_campaign/snap.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/bosses/falso_coracao.hpp"
#include "core/campaign/enemies/enemy_hits.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/campaign/read/enemy_def.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::client::render_campaign {

namespace {

using core::BossPhaseKind;

struct Foot {
    float x = 0, y = 0;
};
// Gives the middle of the cell's bottom edge, where marks and tiles are placed: column 3, row 2 is
// (56, -48).
Foot foot(std::int32_t col, std::int32_t row) {
    return {16.0f * static_cast<float>(col) + 8, -16.0f * static_cast<float>(row + 1)};
}
// Lies 8 pixels above the foot of the same cell: column 3, row 2 is (56, -40). Lights on cells and
// the door sparks use it.
std::array<float, 2> cell_centre(std::int32_t col, std::int32_t row) {
    return {16.0f * static_cast<float>(col) + 8, -(16.0f * static_cast<float>(row) + 8)};
}
// Rounds down for negative positions too, where plain division would round towards zero: 255 is
// cell 0, -1 is cell -1.
std::int32_t cell_floor(std::int32_t v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

// Non-negative n mod m for a signed n.
std::uint32_t wrap(std::int64_t n, std::int64_t m) { return static_cast<std::uint32_t>(((n % m) + m) % m); }

// Null means the enemy's kind lies outside the table. Marks and lights skip such an enemy, while
// rays treat it as one that may bend. The pointer is valid as long as the table behind the span.
const core::EnemyDef* def_of(std::span<const core::EnemyDef> defs, const core::Enemy& e) {
    return e.kind < defs.size() ? &defs[e.kind] : nullptr;
}

// 1 - timer / max(warning, 1), in 32-bit floats.
float swell(std::uint16_t timer, std::uint16_t warning) {
    // Runs from 0 at a full timer to 1 at zero: 15 of 60 gives 0.75. A timer above the warning
    // gives a negative result, which callers have to bear.
    const float q = static_cast<float>(timer) / static_cast<float>(std::max<std::uint16_t>(warning, 1));
    return 1.0f - q;
}
std::uint32_t third(float g) {
    const float p = 3.0f * g;
    // Splits 0..1 into pictures 0, 1 and 2: 0.5 gives 1. The test for negatives comes before the
    // cast, since casting a negative float to unsigned is undefined, and the minimum keeps a full
    // 1.0 from giving 3.
    return p < 0 ? 0u : std::min<std::uint32_t>(static_cast<std::uint32_t>(std::floor(p)), 2);
}

void light(std::vector<camera::Light>& out, float x, float y, float radius, float intensity, float r, float g, float b) {
    // Past the limit a light is dropped without notice, so the order of the calls decides which
    // lights survive.
    if (out.size() >= camera::kMaxLights) return;
    out.push_back(camera::Light{x, y, radius, intensity, {r, g, b}, 1.0f});
}

bool is_exit_kind(core::CellKind k) { return k == core::CellKind::Exit || k == core::CellKind::AltExit; }

}  // namespace

std::uint32_t countdown_stage(std::uint32_t left, std::uint32_t total, std::uint32_t stages) {
    const float q = static_cast<float>(left) / static_cast<float>(std::max<std::uint32_t>(total, 1));
    const float rest = 1.0f - q;
    const float p = rest * static_cast<float>(stages);
    // With nothing left the result equals the number of stages, one past the last picture: 30 of
    // 60 in 3 stages gives 1, but 0 of 60 gives 3. Callers that can reach zero clamp it.
    return p <= 0 ? 0u : static_cast<std::uint32_t>(p);
}

std::uint32_t grease_sprite(std::uint16_t left) { return left >= 321 ? 3038 : left >= 161 ? 3039 : 3040; }

std::uint32_t spider_sprite(std::uint8_t state, std::uint16_t timer, std::uint16_t warning, std::uint32_t step) {
    std::uint32_t s = 2;
    // In state 12 the shadow steps through its stages while the timer is at 24 or more: 45 of 60
    // gives 3124. Below 24 it flickers between 3125 and 3126 every 4 steps. Any other state shows
    // 3126.
    if (state == 12) s = timer >= 24 ? countdown_stage(timer, warning, 3) : 1 + ((step >> 2) & 1);
    return 3124 + std::min<std::uint32_t>(s, 2);
}

// Marks are chosen by the definition's id together with the state number, so renaming an id in the
// data or renumbering a state silently removes its mark.
void foe_marks(const core::Game& game, const core::LevelState& level, std::span<const core::EnemyDef> defs,
               std::vector<FoeMarkLook>& out) {
    out.clear();
    if (defs.empty()) return;
    const std::uint32_t s = game.total_steps;
    for (const core::Enemy& e : level.enemies) {
        const core::EnemyDef* def = def_of(defs, e);
        if (!def) continue;
        const std::string_view key = def->id;
        const std::int32_t col = cell_floor(e.x), row = cell_floor(e.y);
        const Foot f = foot(col, row), t = foot(e.target_col, e.target_row);
        const float g = swell(e.timer, def->aviso);
        if (key == "eco" && e.state == 0) {
            // Up to four marks follow the trail, fading by 0.15 each: 0.7, 0.55, 0.4, 0.25. Adding
            // i to the frame number puts neighbouring marks on different frames.
            const auto trail = core::echo_trail(game, e, defs);
            for (std::size_t i = 0; i < trail.size() && i < 4; ++i) {
                const auto& p = trail[i];
                out.push_back({3607 + wrap(s / 8 + i, 3), snap_quarter(static_cast<float>(p.x) / 16),
                               snap_quarter(-static_cast<float>(p.y) / 16 - 4), 2.56f,
                               0.7f - 0.15f * static_cast<float>(i)});
            }
        } else if (key == "alma" && e.state == 19) {
            // The grid test must come before tile_at is asked. A place outside the grid counts as
            // wall, and over anything but floor, item or gold tiles the mark is drawn 9 pixels
            // higher.
            const core::TileKind k = core::in_grid(game, col, row) ? core::tile_at(game, col, row).kind : core::TileKind::Wall;
            const bool low = k == core::TileKind::Floor || k == core::TileKind::ItemTile || k == core::TileKind::Gold;
            out.push_back({3271 + wrap(e.id + s / 6, 3), f.x, f.y + (low ? 0.0f : 9.0f), 21.96f, 1});
        } else if (key == "sapo" && e.state == 25) {
            // The mark lies on the target cell, not under the enemy, and moves through 3124..3126
            // as the warning runs: 30 of 60 left gives 3125. State 26 then holds the last picture.
            out.push_back({3124 + third(g), t.x, t.y, 2.57f, 1});
        } else if (key == "sapo" && e.state == 26) {
            out.push_back({3126, t.x, t.y, 2.57f, 1});
        } else if (key == "clandestino" && e.state == 18) {
            out.push_back({3124 + third(g), t.x, t.y, 2.57f, 1});
        } else if (key == "nuvem" && e.state == 20) {
            // Opacity climbs from 0.35 to 0.7 over the warning, with a pulse of 0.1 either way on
            // top.
            const float opacity = 0.35f + 0.35f * g + 0.1f * std::sin(0.3f * static_cast<float>(s));
            out.push_back({3430, f.x, f.y, 2.58f, opacity});
        } else if (key == "nuvem" && e.state == 21) {
            out.push_back({3430 + (s / 5) % 3, f.x, f.y, 2.58f, 1});
        } else if (key == "enguia" && (e.state == 23 || e.state == 24)) {
            // Each direction has a pair of frames, so the picture depends on the numeric order of
            // core::Dir: value 3 at step 6 gives 2694 + 1 + 6 = 2701. The arrows in warn_tiles use
            // the same layout.
            out.push_back({2694 + (s / 6) % 2 + 2 * static_cast<std::uint32_t>(e.dir), t.x, t.y, 2.59f, 1});
        }
    }
}

std::optional<float> rock_lift(const core::LevelState& level) {
    if (!level.boss || level.boss->phase.kind != BossPhaseKind::Rain) return std::nullopt;
    const std::uint16_t ticks = level.boss->phase.ticks;
    float t = 0;
    // This boss has rocks in the air during ticks 27 to 50 of the phase, which map to t = 1..24.
    // The others use ticks 0 to 24 as they are.
    if (level.boss->kind == core::BossKind::MaeKelmita) {
        if (ticks < 27 || ticks > 50) return std::nullopt;
        t = static_cast<float>(ticks - 26);
    } else {
        if (ticks > 24) return std::nullopt;
        t = static_cast<float>(ticks);
    }
    // Each tick is worth 3.75 pixels: t = 24 hangs 92 pixels up, t = 0 rests at 2.
    return 3.75f * t + 2;
}

std::uint32_t ray_tile_sprite(const RayStroke& k, std::uint32_t s) {
    // Adding the cell's index to the step shifts each cell's frame against the one before it, so
    // the pattern travels along the stroke.
    const std::uint32_t b3 = wrap(k.index + s / 3, 2), b6 = wrap(k.index + s / 6, 2), m = wrap(k.index + s / 2, 3);
    // The tests run in order of priority: a straight stroke ignores turns and ends, and a turn
    // wins over the last cell. A plain striking column cell with index 1 at step 12 has m = (1 +
    // 6) % 3 = 1, so it shows 2984.
    if (k.straight) return k.striking ? (k.column ? 3320 : 3318) + b3 : (k.column ? 3324 : 3322) + b6;
    if (k.turning) return k.striking ? 2990 + (s / 3) % 2 : 2991;
    if (k.last) return k.striking ? 2990 + (s / 3) % 2 : (k.column ? 2988 : 2986) + b6;
    return k.striking ? (k.column ? 2983 : 2980) + m : (k.column ? 2988 : 2986) + b6;
}

void ray_tiles(const core::Game& game, const core::LevelState& level, std::span<const core::EnemyDef> defs,
               std::vector<TileLook>& out) {
    out.clear();
    const std::uint32_t s = game.total_steps;
    for (const core::Enemy& e : level.enemies) {
        // State 8 is the warning and state 9 the strike; in other states no ray is asked for.
        if (e.state != 8 && e.state != 9) continue;
        const core::Ray ray = core::tower_ray_cells(game, e);
        const core::EnemyDef* def = def_of(defs, e);
        const bool straight = def && def->reto, striking = e.state == 9;
        for (std::size_t i = 0; i < ray.size(); ++i) {
            // Returns rather than breaks: once the slots are full, the remaining enemies have no
            // room either.
            if (out.size() >= kRaySlots) return;
            const core::RayCell& c = ray.list[i];
            // A cell turns when the ray leaves it in another direction than it came in. Whether it
            // counts as a column cell is judged by the incoming direction.
            const bool turning = c.in != c.out;
            const std::uint32_t sprite = ray_tile_sprite(
                {i, i + 1 == ray.size(), c.in == core::Dir::Up || c.in == core::Dir::Down, turning, striking, straight}, s);
            const Foot f = foot(c.col, c.row);
            // A turning cell is raised 4 pixels and drawn at a far greater depth value than the
            // flat cells on the floor.
            if (turning) out.push_back({sprite, f.x, f.y + 4, 21.97f});
            else out.push_back({sprite, f.x, f.y, 2.58f});
        }
    }
}

std::optional<std::uint32_t> final_boss_warn_sprite(const core::Game& game, std::int32_t c, std::int32_t r) {
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level || !level->boss || level->boss->kind != core::BossKind::MaeKelmita) return std::nullopt;
    const core::BossState& boss = *level->boss;
    const std::uint32_t s = game.total_steps;
    switch (boss.phase.kind) {
        case BossPhaseKind::Shots:
            // The sum is made in 64 bits because the step is unsigned and the cell signed. Cells
            // on one diagonal share a frame: step 9, row 2, column 3 gives (3 + 5) % 3 = 2, so
            // 4539.
            if (boss.phase.ticks < 21) return 4537 + wrap(std::int64_t{s / 3} + r + c, 3);
            return std::nullopt;
        case BossPhaseKind::Jet:
            if (boss.phase.ticks < 27) return 3430 + wrap(std::int64_t{s / 4} + r, 3);
            return std::nullopt;
        case BossPhaseKind::Shift: {
            const std::uint16_t f = boss.counters[5];
            // Must precede the general case, which would otherwise give these two rows the
            // ordinary pair for 5.
            if (f == 5 && (r == 7 || r == 8)) return 2446;
            if (f == 0 || f >= 9) return std::nullopt;
            // Values 1 to 8 each have a pair of frames, from 4543 and 4544 up to 4557 and 4558,
            // laid out as a chequerboard that swaps every 12 steps.
            return 4541 + 2u * f + wrap(std::int64_t{c} + r + s / 12, 2);
        }
        default: return std::nullopt;
    }
}

void warn_tiles(const core::Game& game, const core::LevelState& level, core::WarningCells& warning,
                std::vector<TileLook>& out) {
    out.clear();
    if (!level.boss) return;
    const core::BossState& boss = *level.boss;
    if (boss.phase.kind == BossPhaseKind::Crouch || boss.phase.kind == BossPhaseKind::Leap) return;
    // The call fills warning as well as answering whether there is one, so its cells, ticks and
    // total may be read only after it returns true.
    if (!core::brain_of(boss.kind).warning_into(game, boss, warning)) return;
    const std::uint32_t s = game.total_steps;
    // The clamp is needed at the end of the countdown: ticks = 0 gives stage 3, which is held at 2
    // to show 2692.
    const std::uint32_t base = 2690 + std::min<std::uint32_t>(countdown_stage(warning.ticks, warning.total, 3), 2);
    std::optional<core::Dir> arrow;
    switch (boss.phase.kind) {
        case BossPhaseKind::Breath:
        case BossPhaseKind::Swell:
        case BossPhaseKind::Arm: arrow = boss.heading; break;
        case BossPhaseKind::Jet:
            // From tick 27 the jet points its direction; before that arrow stays empty, which lets
            // the final boss's own picture through below.
            if (boss.phase.ticks >= 27) arrow = boss.heading;
            break;
        case BossPhaseKind::Warn: arrow = boss.phase.dir; break;
        default: break;
    }
    for (const core::GridCell cell : warning.cells) {
        if (out.size() >= kWarnSlots) break;
        const std::int32_t c = cell.col, r = cell.row;
        std::uint32_t sprite = base;
        // The first match wins: an arrow hides the other pictures, then come the final boss's own,
        // rails, flood and shock rings. A cell that matches none keeps the countdown picture.
        if (arrow) {
            const bool vertical = *arrow == core::Dir::Up || *arrow == core::Dir::Down;
            // The ripple runs along the arrow: by row for up and down, by column for left and
            // right.
            const std::uint32_t ripple = wrap(std::int64_t{s / 6} + (vertical ? r : c), 2);
            sprite = 2694 + 2 * static_cast<std::uint32_t>(*arrow) + ripple;
        } else if (const auto own = final_boss_warn_sprite(game, c, r)) {
            sprite = *own;
        } else if (boss.kind == core::BossKind::MariaFumaca && core::trick_cell(game, c, r).tag == core::TrickTag::Rail) {
            sprite = 4283 + (s / 6) % 2;
        } else if (boss.phase.kind == BossPhaseKind::Flood) {
            sprite = 4447 + wrap(std::int64_t{s / 6} + r + c, 4);
        } else if (const core::RingStatus ring = core::ring_warning_at(boss, c, r); ring.status == 0) {
            sprite = ring.steps >= 46 ? 4559 : 4560;  // a shock ring on its way, then about to cross
        } else if (ring.status == 1) {
            sprite = ring.steps <= 3 ? 4561 : 4562;  // just crossed, then its scorch
        }
        const Foot f = foot(c, r);
        out.push_back({sprite, f.x, f.y, 2.55f});
    }
}

void wave_marks(const core::LevelState& level, std::vector<TileLook>& out) {
    out.clear();
    for (const core::PendingWave& w : level.pending_waves)
        for (const core::WaveSpawn& spawn : w.spawns) {
            if (out.size() >= kWaveSlots) return;
            const Foot f = foot(spawn.cell.col, spawn.cell.row);
            // Each cell of a wave shows the same stage. With 30 of 60 steps left it is 2783; at 0
            // the stage would be 6, so the clamp keeps 2785.
            out.push_back({2780 + std::min<std::uint32_t>(countdown_stage(w.countdown, w.spare, 6), 5), f.x, f.y, 2.55f});
        }
}

std::array<float, 2> spark_point(const core::DoorOpening& spark) {
    const auto a = cell_centre(spark.door_col, spark.door_row), b = cell_centre(spark.switch_col, spark.switch_row);
    const float d1 = std::abs(a[0] - b[0]), d2 = std::abs(a[1] - b[1]);
    // The distance covered along both legs, so the spark keeps one speed round the corner. With
    // the switch at column 1, row 1 and the door at column 4, row 3, the legs are 48 and 32
    // pixels; half the delay is 40 pixels, at (64, -24).
    const float s = static_cast<float>(spark.count) / static_cast<float>(std::max<std::uint16_t>(spark.delay, 1)) * (d1 + d2);
    if (s <= d1) {
        const float f = s / std::max(d1, 1.0f);
        return {b[0] + f * (a[0] - b[0]), b[1]};
    }
    // In the same example three quarters of the delay is 60 pixels, 12 into the second leg, at
    // (72, -36). Dividing by at least 1 keeps a leg of zero length from dividing by zero.
    const float f = (s - d1) / std::max(d2, 1.0f);
    return {a[0], b[1] + f * (a[1] - b[1])};
}

void level_lights(const core::Game& game, const core::LevelState& level, std::span<const core::EnemyDef> defs,
                  std::vector<camera::Light>& out) {
    const core::MapLayout& layout = core::trick_grid(game);
    if (level.exits_open && layout.width > 0) {
        // The index is used in both arrays, so the loop ends with the shorter one.
        const std::size_t n = std::min(layout.cells.size(), layout.trick_cells.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (!is_exit_kind(layout.cells[i].kind) || layout.trick_cells[i].tag != core::TrickTag::Exit) continue;
            const auto c = cell_centre(static_cast<std::int32_t>(i % static_cast<std::size_t>(layout.width)),
                                       static_cast<std::int32_t>(i / static_cast<std::size_t>(layout.width)));
            // The lowest bit of first tells two sorts of exit apart: even ones are lit once exits
            // are open, odd ones also need alt_revealed and get another colour.
            if ((layout.trick_cells[i].first & 1) == 0) light(out, c[0], c[1], 40, 0.75f, 1.0f, 0.8f, 0.38f);
            else if (level.alt_revealed) light(out, c[0], c[1], 40, 0.75f, 0.32f, 1.0f, 0.82f);
        }
    }
    if (level.elevator_steps && *level.elevator_steps <= 299)
        if (const auto exit = core::first_exit_cell(game)) {
            // The light grows with the steps and dims to 0.6 for every other group of 4 steps: at
            // 150 the radius is 36 and the intensity 0.55 or 0.33.
            const float t = static_cast<float>(*level.elevator_steps) / 300;
            const float v = (game.total_steps & 4) == 0 ? 1.0f : 0.6f;
            const auto c = cell_centre(exit->col, exit->row);
            light(out, c[0], c[1], 26 + 20 * t, v * (0.3f + 0.5f * t), 1.0f, 0.85f, 0.5f);
        }
    for (const core::Enemy& e : level.enemies) {
        const core::EnemyDef* def = def_of(defs, e);
        if (!def) continue;
        const std::string_view key = def->id;
        const float px = static_cast<float>(e.x) / 16, py = -static_cast<float>(e.y) / 16;
        if (key == "olho" && e.state == 8) {
            const float g = swell(e.timer, def->aviso);
            light(out, px, py + 8, 20 + 14 * g, 0.4f + 0.5f * g, 1.0f, 0.45f, 0.7f);
        } else if ((key == "olho" || key == "cabo") && e.state == 9) {
            light(out, px, py + 8, 34, 1.0f, 0.6f, 0.85f, 1.0f);
            // Each cell of the ray adds a light of its own, so a long ray can use up much of the
            // shared limit before switches and the boss are reached.
            for (const core::RayCell& c : core::tower_ray_cells(game, e)) {
                const auto at = cell_centre(c.col, c.row);
                light(out, at[0], at[1], 20, 0.8f, 0.6f, 0.85f, 1.0f);
            }
        } else if (key == "alma" && e.state == 0) {
            light(out, px, py + 7, 18, 0.35f, 0.6f, 0.8f, 1.0f);
        } else if (key == "nuvem" && e.state == 21) {
            light(out, px, py, 24, 0.6f, 1.0f, 0.6f, 0.3f);
        } else if (key == "ninho" && e.state == 31) {
            light(out, px, py + 8, 28, 0.7f, 0.85f, 0.5f, 1.0f);
        } else if (key == "vagalume") {
            if (e.state == 5) light(out, px, py + 11, 34, 0.95f, 1.0f, 0.85f, 0.4f);
            else light(out, px, py + 11, 24, 0.7f, 1.0f, 0.9f, 0.45f);
        } else if (key == "salamandrinha" && e.hot > 0) {
            light(out, px, py + 4, 26, 0.8f, 1.0f, 0.55f, 0.25f);
        }
    }
    for (const core::LevelSwitch& sw : level.switches) {
        const auto c = cell_centre(sw.column, sw.row);
        if (core::switch_lit(game, sw)) light(out, c[0], c[1], 22, 0.5f, 0.45f, 1.0f, 0.6f);
        else light(out, c[0], c[1], 22, 0.5f, 1.0f, 0.35f, 0.3f);
    }
    if (level.boss && level.boss->phase.kind == BossPhaseKind::Stunned) {
        const core::BossState& b = *level.boss;
        float ox = 0, oy = 0;
        switch (b.facing) {
            // The light sits one cell behind the boss, opposite to its facing: y grows upward, so
            // facing up moves it down by 16.
            case core::Dir::Up: oy = -16; break;
            case core::Dir::Down: oy = 16; break;
            case core::Dir::Left: ox = 16; break;
            case core::Dir::Right: ox = -16; break;
        }
        light(out, static_cast<float>(b.x) / 16 + ox, -static_cast<float>(b.y) / 16 + oy, 44, 0.9f, 1.0f, 0.6f, 0.25f);
    }
    if (level.boss)
        for (const render_chefes::BossLight& l : render_chefes::boss_look(level.boss->kind).arena_lights(game, *level.boss))
            light(out, l.x, l.y, l.radius, l.intensity, l.r, l.g, l.b);
}

}  // namespace kestrova::client::render_campaign
