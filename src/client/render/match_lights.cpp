/*
 * Fills the frame's Lighting with ambient settings and a list of lamps derived from the game
 * state. Two chained systems do it: the corner lanterns go in first, then light_match_frame sets
 * the global parameters and adds the lamps of the match. Both only append to the list, so they
 * count on it being emptied before the chain runs each frame. Insertion order is priority, which
 * is why the passes over the match stay separate. At the Minimal level the parameters are still
 * set but no lamp is added.
 */
#include "client/render/match_lights.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "client/records/match.hpp"
#include "client/render/bombs.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/player_moods.hpp"
#include "client/render/player_pose.hpp"
#include "client/render/systems.hpp"
#include "client/render/writes.hpp"
#include "client/theme_lights.hpp"
#include "core/maps/match_theme.hpp"
#include "core/tricks/trick_queries.hpp"

namespace kestrova::client::render {

namespace {

using Glow = std::array<float, 3>;

// Tints shared by several entries of kItems; kCool is also the fallback of item_light.
constexpr Glow kBoost{0.35f, 1.0f, 0.9f}, kCool{0.45f, 0.65f, 1.0f}, kGold{1.0f, 0.82f, 0.3f};
// From FullFire (code 2) on.
constexpr std::array<Glow, 17> kItems{{{1.0f, 0.75f, 0.3f}, kBoost, kBoost, kBoost, kCool, kCool,
                                       {0.75f, 0.35f, 1.0f}, {1.0f, 0.45f, 0.75f}, kBoost,
                                       {0.8f, 0.86f, 1.0f}, {1.0f, 0.9f, 0.35f}, kBoost, kCool,
                                       {1.0f, 0.35f, 0.4f}, kCool, kGold, kGold}};

constexpr Glow kFire{1.0f, 0.55f, 0.22f}, kFuse{1.0f, 0.7f, 0.3f}, kGoldGlow{1.0f, 0.8f, 0.3f};

void push(camera::Lighting& l, float x, float y, float radius, float intensity, Glow color) {
    l.lights.push_back(camera::Light{x, y, radius, intensity, color, 1.0f});
}

float lamp_x(std::int32_t col) { return 16.0f * static_cast<float>(col) + 8.0f; }
float lamp_y(std::int32_t row) { return -16.0f * static_cast<float>(row) - 8.0f; }

// Runs on every frame, at Minimal too, since the values stay in the resource: an early return
// before this call would leave the last level's ambient or the pause's faded saturation in place.
void set_parameters(camera::Lighting& l, settings::EffectsLevel effects, bool paused) {
    switch (effects) {
        case settings::EffectsLevel::Minimal:
            l.ambient = {1.0f, 1.0f, 1.0f}, l.outside = 0.8f, l.vignette = 0.0f, l.haze = 0.0f;
            break;
        case settings::EffectsLevel::Low:
            l.ambient = {0.9118f, 0.8836f, 0.9776f}, l.outside = 0.78f, l.vignette = 0.18f, l.haze = 0.04f;
            break;
        case settings::EffectsLevel::High:
            l.ambient = {0.8536f, 0.8272f, 0.9152f}, l.outside = 0.74f, l.vignette = 0.28f, l.haze = 0.08f;
            break;
    }
    l.light_steps = 0;
    l.saturation = paused ? 0.25f : 1.0f;
}

}  // namespace

float light_scale(settings::EffectsLevel effects) {
    switch (effects) {
        case settings::EffectsLevel::Low: return 0.45f;
        case settings::EffectsLevel::High: return 0.8f;
        case settings::EffectsLevel::Minimal: break;
    }
    return 0;
}

std::array<float, 3> theme_lantern(std::uint8_t theme) {
    const std::size_t row = theme_light_row(theme);
    // An unknown theme falls back to the first row instead of reading past the table.
    return row < kThemeLights.size() ? kThemeLights[row] : kThemeLights[0];
}

std::array<float, 3> item_light(std::uint8_t item) {
    // The table starts at code 2, so code 2 reads entry 0 and code 18 the last, entry 16; codes 0,
    // 1 and 19 upwards get kCool.
    return item >= 2 && item - 2u < kItems.size() ? kItems[item - 2u] : kCool;
}

void push_corner_lights(camera::Lighting& l, const core::Game& game, std::uint8_t theme,
                        settings::EffectsLevel effects, float now) {
    if (game.mode == core::Mode::BattleRoyale || effects == settings::EffectsLevel::Minimal) return;
    const float k = light_scale(effects);
    const Glow c = theme_lantern(theme);
    const float s = 1.8f * now;
    // The phase -0.72 is 0.03 times the left lanterns' x of -24, the same formula as for the right
    // pair below, so the two sides flicker out of step. The factor swings between 0.9 and 1 and
    // scales radius and intensity together.
    const float j = 0.95f + 0.05f * std::sin(s - 0.72f);
    // The lanterns stand 24 pixels outside the left and right walls and 24 pixels inside the top
    // and bottom ones: a 15 by 13 arena puts the right pair at x 264 and the lower pair at y -184.
    const float xr = 16.0f * static_cast<float>(game.width + 1) + 8.0f;
    const float r = 0.95f + 0.05f * std::sin(s + 0.03f * xr);
    const float yb = -16.0f * static_cast<float>(game.height - 1) + 8.0f;
    push(l, -24, -24, 88 * j, 0.36f * j * k, c);
    push(l, xr, -24, 88 * r, 0.36f * r * k, c);
    push(l, -24, yb, 88 * j, 0.32f * j * k, c);
    push(l, xr, yb, 88 * r, 0.32f * r * k, c);
}

bool in_view(const camera::View& v, std::int32_t col, std::int32_t row) {
    if (!v.masked) return true;
    const float x = 16.0f * static_cast<float>(col), y = 16.0f * static_cast<float>(row);
    // Scroll counts in pixels with y downwards, unlike world y. The comparisons are strict, so a
    // cell that merely touches the window's border is out: with scroll 16 and 15 columns, columns
    // 1 to 15 pass.
    return v.scroll[0] < x + 16 && v.scroll[1] < y + 16 && x < v.scroll[0] + 16.0f * static_cast<float>(v.cols) &&
           y < v.scroll[1] + 16.0f * static_cast<float>(v.rows);
}

// The upper bounds are exclusive. The extra cells let a lamp just off screen still shine into the
// picture: a scroll of 32 with 15 columns shows columns 2 to 16, and the range covers 1 to 17,
// clipped to the arena.
CellRange light_cells(const core::Game& game, const camera::View& v) {
    if (!v.masked) return {0, game.width, 0, game.height};
    const auto c = static_cast<std::int32_t>(std::floor(v.scroll[0] / 16.0f));
    const auto r = static_cast<std::int32_t>(std::floor(v.scroll[1] / 16.0f));
    return {std::max(c - 1, 0), std::min(c + v.cols + 1, game.width), std::max(r - 1, 0),
            std::min(r + v.rows + 1, game.height)};
}

void light_match_frame(camera::Lighting& l, const core::Game& game, const session::Interp& interp,
                       const camera::View& view, settings::EffectsLevel effects, float now) {
    set_parameters(l, effects, game.paused);
    if (effects == settings::EffectsLevel::Minimal) return;
    const float k = light_scale(effects);
    const std::uint32_t t = game.total_steps;

    // Player lamps exist at High only and are pushed without k, so a change to light_scale does
    // not reach them.
    if (effects == settings::EffectsLevel::High) {
        for (std::size_t s = 0; s < game.players.size(); ++s) {
            const core::Player& p = game.players[s];
            if (!p.alive || !figure_present(p) || !in_view(view, core::cell_of(p.x), core::cell_of(p.y))) continue;
            const auto pt = figure_point(interp, s, p);
            push(l, snap(pt[0]), snap(pt[1] - 4) + 10 + flight_height(interp, s, p), 36, 0.35f,
                 {1.0f, 0.86f, 0.62f});
        }
    }

    const CellRange cells = light_cells(game, view);
    // Computed once per frame, so all flames pulse together, between 0.92 and 1 of their radius.
    const float flicker = 0.96f + 0.04f * std::sin(9 * now);
    for (std::int32_t row = cells.row0; row < cells.row1; ++row)
        for (std::int32_t col = cells.col0; col < cells.col1; ++col) {
            const std::size_t i = core::cell_index(game, col, row);
            if (i >= game.flames.size() || game.flames[i].timer == 0) continue;
            const core::Flame& f = game.flames[i];
            // Full strength down to 12 steps left, then a linear fade: a timer of 6 gives half the
            // intensity.
            const float a = std::min(static_cast<float>(f.timer) / 12.0f, 1.0f);
            const bool centre = (f.shape & core::kFlameCentre) != 0;
            push(l, lamp_x(col), lamp_y(row), (centre ? 46.0f : 26.0f) * flicker, (centre ? 1.0f : 0.4f) * a * k,
                 kFire);
        }

    for (const core::Bomb& b : game.bombs) {
        // bomb_shown is asked as well, so a bomb that is not drawn does not give itself away by
        // its glow.
        if (!in_view(view, core::cell_of(b.x), core::cell_of(b.y)) || !bomb_shown(game, b)) continue;
        const BombPose bp = bomb_pose(t, interp, b);
        // The order of the cases matters: a barrel keeps its flame whatever else holds, and a
        // wetted remote bomb gets the faint fuse glow instead of its blinking lamp.
        if (b.barrel)
            push(l, bp.x + 1, bp.y + 19, 24 * (0.85f + 0.15f * std::sin(23 * now)), 0.75f * k, {1.0f, 0.62f, 0.25f});
        else if (core::bomb_wetted(game, b.id))
            push(l, bp.x + 4, bp.y + 15, 12, 0.12f * k, kFuse);
        else if (b.remote)
            push(l, bp.x - 4, bp.y + 15, 14, ((t / 15u) % 3u == 0 ? 0.4f : 0.1f) * k, {1.0f, 0.25f, 0.2f});
        else
            push(l, bp.x + 4, bp.y + 15, 18, 0.4f * k, kFuse);
    }

    // A second walk over the same cells, kept apart from the flames so that floor lamps come after
    // every flame and bomb in the list.
    for (std::int32_t row = cells.row0; row < cells.row1; ++row)
        for (std::int32_t col = cells.col0; col < cells.col1; ++col) {
            const std::size_t i = core::cell_index(game, col, row);
            if (i >= game.tiles.size()) continue;
            const core::Tile tile = game.tiles[i];
            const float x = lamp_x(col), y = lamp_y(row);
            switch (tile.kind) {
                case core::TileKind::Crate:
                    // Of the crates only this kind glows, and faintly.
                    if (tile.data == core::kCrateGold2) push(l, x, y, 16, 0.15f * k, kGoldGlow);
                    break;
                case core::TileKind::BurningItem:
                case core::TileKind::BurningGold:
                case core::TileKind::BurningGold2: push(l, x, y + 6, 30, 0.6f * k, kFire); break;
                case core::TileKind::ItemTile: push(l, x, y, 20, 0.3f * k, item_light(tile.data)); break;
                case core::TileKind::Gold: push(l, x, y, 16, 0.25f * k, kGoldGlow); break;
                default: break;
            }
        }

    for (const core::Player& p : game.players) {
        // The respawn cell is read only for a dead player whose spot has been found.
        if (p.alive || !p.respawn_found || !in_view(view, p.respawn_cell.col, p.respawn_cell.row)) continue;
        push(l, lamp_x(p.respawn_cell.col), lamp_y(p.respawn_cell.row), 26, 0.5f * k, {1.0f, 0.9f, 0.5f});
    }
}

}  // namespace kestrova::client::render

namespace kestrova::client::render {

namespace {

void light_arena_corners(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    const settings::EffectsLevel effects = effects_level(world);
    // Repeats the test of push_corner_lights so that the theme is not looked up and Lighting is
    // not borrowed for writing when nothing would be added.
    if (effects == settings::EffectsLevel::Minimal || game.mode == core::Mode::BattleRoyale) return;
    push_corner_lights(*world.resource_mut<camera::Lighting>(), game, core::arena_theme(game), effects,
                       real_now(world));
}

void light_match(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    const auto* interp = world.get_resource<session::Interp>();
    const auto* view = world.get_resource<camera::View>();
    // Stands in when no interpolation resource exists, so the lamps can still be computed.
    const session::Interp none;
    light_match_frame(*world.resource_mut<camera::Lighting>(), game, interp ? *interp : none,
                      view ? *view : camera::View{}, effects_level(world), real_now(world));
}

}  // namespace

// The corners must run first to keep their place at the head of the list.
engine::SystemConfigs light_systems() { return engine::chain(light_arena_corners, light_match); }

}  // namespace kestrova::client::render
