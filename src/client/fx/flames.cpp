/*
 * Compares the flame grid with the previous look and answers each cell that has newly caught fire
 * with particles, a scorch mark or both. flame_effects walks the cells in and just around the
 * view, and LastFlames carries the burning state from one call to the next, so a lasting flame
 * fires once. Particles go through an FxSpawner and its budget, while marks go straight to their
 * own list and cost no budget. scorch_alpha then gives the fading strength of such a mark by its
 * age.
 */
#include "client/fx/flames.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "client/camera/resources.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::fx {

namespace {

using settings::EffectsLevel;

constexpr float kFlameTau = 2.0f * std::numbers::pi_v<float>;

// Converting a float outside the integer range is undefined, so NaN becomes 0 and both ends are
// clamped before the cast.
std::int32_t saturating_int(float v) {
    if (!(v == v)) return 0;
    if (v <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (v >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// The table holds sRGB values, converted here to linear; owners above 3 share the fourth colour.
Rgba paint_colour(std::uint8_t owner) {
    static constexpr std::array<std::array<float, 3>, 4> kSrgb{{
        {0.95f, 0.08f, 0.14f}, {0.02f, 0.56f, 1.0f}, {0.04f, 0.80f, 0.32f}, {0.76f, 0.12f, 0.96f}}};
    const auto& c = kSrgb[std::min<std::uint8_t>(owner, 3)];
    namespace er = engine::render;
    return {er::srgb_to_linear(c[0]), er::srgb_to_linear(c[1]), er::srgb_to_linear(c[2]), 1.0f};
}

bool is_kind(const core::Tile& t, std::initializer_list<core::TileKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), t.kind) != kinds.end();
}

}  // namespace

ScorchSpawn scorch_mark(std::int32_t col, std::int32_t row) {
    ScorchSpawn s;
    // The second remainder keeps the result in 0..2 for negative cells too. Cell (2, 1) gives 13 %
    // 3 = 1, so picture 21, unmirrored because 3 is odd, centred at (40, -24).
    const std::int32_t v = ((5 * col + 3 * row) % 3 + 3) % 3;
    s.sprite = 20 + static_cast<std::uint32_t>(v);
    s.flip_x = (col + row) % 2 == 0;
    s.x = 16.0f * static_cast<float>(col) + 8;
    s.y = -(16.0f * static_cast<float>(row) + 8);
    return s;
}

void flame_effects(const core::Game& game, const camera::View& view, EffectsLevel level, std::size_t live,
                   LastFlames& last, std::vector<ParticleSpawn>& particles, std::vector<ScorchSpawn>& marks) {
    const std::int32_t w = game.width, h = game.height;
    const std::size_t cells = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
    // A grid of another size forgets everything, so each visible flame then counts as new.
    if (last.cells.size() != cells) last.cells.assign(cells, 0);
    FxSpawner fx(particles, particle_cap(level), live, seed_of(game.total_steps, kFlameSeed));
    const bool paint = game.mode == core::Mode::Paint;
    const std::int32_t a = saturating_int(std::floor(view.scroll[0] / 16.0f));
    const std::int32_t b = saturating_int(std::floor(view.scroll[1] / 16.0f));
    // The window reaches one cell past the view on each side and is clipped to the map; the upper
    // ends are exclusive. A scroll of 40 with 20 columns gives a = 2 and columns 1 to 22.
    const std::int32_t row0 = std::max(b - 1, 0), row1 = std::min(b + view.rows + 1, h);
    const std::int32_t col0 = std::max(a - 1, 0), col1 = std::min(a + 1 + view.cols, w);
    if (game.flames.size() < cells || game.tiles.size() < cells) return;
    for (std::int32_t r = row0; r < row1; ++r) {
        for (std::int32_t c = col0; c < col1; ++c) {
            const std::size_t i = core::cell_index(game, c, r);
            const core::Flame& flame = game.flames[i];
            const bool burning = flame.burning();
            const bool fresh = burning && last.cells[i] == 0;
            // Stored after `fresh` is worked out and before any `continue`, so a cell that goes
            // out is cleared and can fire again.
            last.cells[i] = burning ? 1 : 0;
            if (!fresh) continue;
            const core::Tile& tile = game.tiles[i];
            const float cx = 16.0f * static_cast<float>(c) + 8, cy = -(16.0f * static_cast<float>(r) + 8);
            if (paint) {
                // A splash ends the cell's turn, so painted floor gets no sparks; other tiles, or
                // a spent budget, fall through to them.
                if (fx.budget > 0 && is_kind(tile, {core::TileKind::Floor, core::TileKind::ItemTile})) {
                    const Rgba colour = paint_colour(flame.last_owner);
                    const std::uint32_t tries = level == EffectsLevel::High ? 3 : level == EffectsLevel::Low ? 1 : 0;
                    for (std::uint32_t k = 0; k < tries; ++k) {
                        const float u1 = fx.rng.draw(), u2 = fx.rng.draw(), u3 = fx.rng.draw(), u4 = fx.rng.draw();
                        const float theta = kFlameTau * u1, s = 24 + 38 * u2, l = 28 + 24 * u3, f = 1 + 11 * u4;
                        Particle p;
                        // Each drop lands 1 to 12 units above the cell's bottom edge; in row 2
                        // that is between -47 and -36.
                        p.floor = -16.0f * static_cast<float>(r + 1) + f;
                        p.pos = {cx, cy};
                        p.vel = {s * std::cos(theta), s * std::sin(theta) + l};
                        p.acc = {0, -240};
                        p.color_from = colour;
                        p.color_to = {colour[0], colour[1], colour[2], 0};
                        p.life = 0.42f;
                        fx.emit(p, 118, snap(cx), snap(cy), kChipZ);
                    }
                    continue;
                }
            } else {
                const core::TrickCell trick = core::trick_cell(game, c, r);
                // Belts and water take no mark, except in battle royale, where the trick cell is
                // ignored.
                const bool wet_or_belt = game.mode != core::Mode::BattleRoyale &&
                                         (trick.tag == core::TrickTag::Belt || trick.tag == core::TrickTag::Water);
                if (!wet_or_belt && level != EffectsLevel::Minimal &&
                    is_kind(tile, {core::TileKind::Floor, core::TileKind::ItemTile, core::TileKind::Gold}))
                    marks.push_back(scorch_mark(c, r));
            }
            if (level == EffectsLevel::High) fx.spawn_sparks(cx, cy, 2, 50, kBlastOrange);
        }
    }
}

// The square keeps the mark strong at first: 0.75 when new, 0.5625 after 4.5 s, gone from 9 s on.
std::optional<float> scorch_alpha(float age) {
    const float g = age / 9.0f;
    if (g >= 1) return std::nullopt;
    return 0.75f * (1 - g * g);
}

}  // namespace kestrova::client::fx
