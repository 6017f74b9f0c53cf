/*
 * Works out by arithmetic alone where each scenery piece stands, which picture it shows and how
 * bright it is. scene_key and same_scene tell the spawning system whether the pieces on screen
 * still fit the match. The look functions take a step count plus the fraction of a step passed, so
 * motion stays smooth between fixed steps. push_map_lights combines the trick states, cart_point
 * and the effects factor and appends to the caller's light list.
 */
#include "client/render/render_maps_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <variant>

#include "client/camera/resources.hpp"
#include "client/render/cell_tiles.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::client::render_maps {

namespace {

using Rgb = std::array<float, 3>;

void push(camera::Lighting& l, float x, float y, float radius, float intensity, Rgb color) {
    l.lights.push_back(camera::Light{x, y, radius, intensity, color, 1.0f});
}

// The second state counts only while second_trick is set; whatever the variant holds without a
// second trick is ignored.
template <typename T>
const T* trick_as(const core::Game& game) {
    if (const T* s = std::get_if<T>(&game.trick_state)) return s;
    return game.second_trick ? std::get_if<T>(&game.second_trick_state) : nullptr;
}

float centre_x(std::int32_t col) { return 16.0f * static_cast<float>(col) + 8.0f; }
float centre_y(std::int32_t row) { return -(16.0f * static_cast<float>(row) + 8.0f); }

// Integer rounding as the pieces snap to whole pixels (halves away from 0).
float whole(double v) { return static_cast<float>(std::round(v)); }

// Indexed by direction as Up, Down, Left, Right with y up; jet_look and push_map_lights rely on
// this order.
constexpr std::array<std::array<float, 2>, 4> kDirVectors{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};

}  // namespace

std::array<std::uint8_t, 20> scene_key(const core::Game& game) {
    std::array<std::uint8_t, 20> key{};
    // The variant's index becomes the kind byte, and same_scene picks the payload length from that
    // number, so reordering the alternatives of map_choice changes what is compared.
    key[0] = static_cast<std::uint8_t>(game.map_choice.index());
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&game.map_choice))
        key[1] = static_cast<std::uint8_t>(fixed->trick);
    else if (const auto* custom = std::get_if<core::map_choice::Custom>(&game.map_choice))
        std::copy(custom->id.bytes.begin(), custom->id.bytes.end(), key.begin() + 1);
    key[17] = static_cast<std::uint8_t>(game.trick);
    key[18] = game.second_trick ? static_cast<std::uint8_t>(*game.second_trick) : 255;
    key[19] = static_cast<std::uint8_t>(game.mode);
    return key;
}

bool same_scene(const std::array<std::uint8_t, 20>& a, const std::array<std::uint8_t, 20>& b) {
    if (a[0] != b[0]) return false;
    // Kind 0 compares one payload byte and kind 2 all sixteen; other kinds compare none and match
    // on kind, tricks and mode alone.
    const std::size_t payload = a[0] == 0 ? 1 : a[0] == 2 ? 16 : 0;
    return std::equal(a.begin() + 1, a.begin() + 1 + static_cast<std::ptrdiff_t>(payload), b.begin() + 1) &&
           a[17] == b[17] && a[18] == b[18] && a[19] == b[19];
}

const core::trick_state::Escorada* shoring_state(const core::Game& game) {
    return trick_as<core::trick_state::Escorada>(game);
}
const core::trick_state::Ramal* rail_state(const core::Game& game) { return trick_as<core::trick_state::Ramal>(game); }
const core::trick_state::Gaiolas* cage_state(const core::Game& game) {
    return trick_as<core::trick_state::Gaiolas>(game);
}

// The steps left count down, so a flame opens on frame 0, flickers between 1 and 2 and ends on 3.
// A short flame at t = 27 gives 27 / 3 = 9, odd, so frame 2; t = 26 gives 8, so frame 1. A long
// one flickers more slowly below 48.
std::uint32_t flame_frame(std::uint16_t t, bool long_flame) {
    if (!long_flame) return t >= 29 ? 0 : t < 9 ? 3 : 1 + ((t / 3u) & 1u);
    if (t >= 77) return 0;
    if (t < 9) return 3;
    return t >= 48 ? 1 + ((t / 3u) & 1u) : 1 + ((t / 6u) & 1u);
}

std::array<float, 2> cart_point(const core::Trolley& cart, const core::Position* before, float alpha) {
    double x = cart.x, y = cart.y;
    // A cell is 256 units, so a jump of a full cell or more on either axis is not blended: the
    // cart appears at its new place at once.
    if (before && std::abs(static_cast<std::int64_t>(before->x) - cart.x) <= 255 &&
        std::abs(static_cast<std::int64_t>(before->y) - cart.y) <= 255) {
        x = cart.x * static_cast<double>(alpha) + before->x * (1.0 - alpha);
        y = cart.y * static_cast<double>(alpha) + before->y * (1.0 - alpha);
    }
    return {static_cast<float>(x / 16.0), static_cast<float>(-y / 16.0)};
}

SpriteId cart_body_sprite(const core::Trolley& cart) {
    if (cart.wait != 0 || cart.stopped) return 2432;
    // The sum changes with travel along either axis, so the picture alternates every 64 units: 320
    // gives 5 and the second picture. Testing against 0 also covers the remainder -1 of a negative
    // sum.
    const std::int64_t q = (static_cast<std::int64_t>(cart.x) + cart.y) / 64;
    return 2432 + static_cast<SpriteId>(q % 2 != 0);
}

float collapse_progress(std::uint16_t countdown, float alpha) {
    const auto gone = static_cast<std::uint16_t>(66 - countdown);
    return std::clamp((static_cast<float>(gone) + alpha) / 66.0f, 0.0f, 1.0f);
}

float dust_delay(std::int32_t col, std::int32_t row) {
    return static_cast<float>(render::cell_hash(col, row) % 4u) * 0.06f;
}

PieceLook dust_look(std::int32_t col, std::int32_t row, float progress, std::uint32_t step, float alpha) {
    const float d = dust_delay(col, row);
    // Stretches what is left after the delay over the full range, so late cells still finish at 1:
    // progress 0.5 with delay 0.18 gives 0.32 / 0.82, about 0.39.
    const float p = std::clamp((progress - d) / (1.0f - d), 0.0f, 1.0f);
    const double q = (static_cast<double>(step) + alpha) / 10.0 + 10.0 * d;
    const double bob = std::round(2.0 * (q - std::floor(q)));
    PieceLook look;
    look.x = centre_x(col);
    look.y = static_cast<float>(2.0 - bob - 16.0 * (row + 1));
    look.z = 20;
    look.sprite = 94 + std::min<SpriteId>(static_cast<SpriteId>(3.0f * p), 2);
    look.alpha = 0.55f + 0.45f * p;
    return look;
}

std::optional<PieceLook> steam_look(core::GridCell vent, std::uint8_t index, std::uint32_t countdown, float alpha,
                                    float t) {
    if (countdown >= 61) return std::nullopt;
    const double k = index;
    // Strength grows from 0 to 1 over the last 60 steps. Subtracting as doubles keeps a countdown
    // of 0 from wrapping around.
    const double m = std::clamp(1.0 - (countdown - static_cast<double>(alpha)) / 60.0, 0.0, 1.0);
    const double h = k / 3.0 + t / 26.0;
    const double o = h - std::floor(h);
    const double w = std::sin(2.1 * k + 0.12 * t);
    PieceLook look;
    look.x = whole(centre_x(vent.col) + 1.5 * w * o);
    look.y = whole((11.0 * m + 5.0) * o - 2.0 - (16.0 * vent.row + 8.0));
    look.z = 20.0f + 0.01f * index;
    look.sprite = 2460 + std::min<SpriteId>(static_cast<SpriteId>(1.5 * o + 1.5 * m), 2);
    // Fades in over the first 15% of the climb and reaches 0 at the top, which hides the jump back
    // down to the vent.
    look.alpha = static_cast<float>((0.55 * m + 0.35) * std::min(o / 0.15, 1.0) * std::pow(1.0 - o, 0.8));
    look.scale = static_cast<float>(0.7 + 0.45 * m);
    return look;
}

std::optional<PieceLook> jet_look(core::GridCell vent, std::uint8_t index, std::uint8_t dir, std::uint32_t since,
                                  std::uint32_t round_steps, float alpha) {
    // An eruption older than the round itself does not count, and the direction test also guards
    // the array access below.
    if (since >= 30 || since >= round_steps || dir >= kDirVectors.size()) return std::nullopt;
    const double k = index;
    const double q = std::min((since + static_cast<double>(alpha)) / 30.0, 1.0);
    // The jet shoots out within the first quarter of its life and slows as it goes: at q = 0.125,
    // u is 0.5 and the eased share 0.75, so puff 4 has covered 21.6 of its 28.8 pixels.
    const double u = std::min(4.0 * q, 1.0);
    const double reach = (k / 5.0) * 36.0 * (1.0 - (1.0 - u) * (1.0 - u));
    const auto [dx, dy] = kDirVectors[dir];
    const double rise = 1.5 * k * q + 2.0;
    PieceLook look;
    look.x = whole(centre_x(vent.col) + dx * reach);
    look.y = whole(centre_y(vent.row) + dy * reach + rise);
    look.z = 20.0f + 0.01f * index;
    look.sprite = 2460 + std::min<SpriteId>(static_cast<SpriteId>(1.5 * q + 0.6 * k), 2);
    look.alpha = static_cast<float>(std::pow(1.0 - q, 0.7) * (1.0 - 0.1 * k));
    look.scale = static_cast<float>(0.8 + 0.18 * k + 0.4 * q);
    return look;
}

SpriteId cage_door_sprite(core::CageState state) {
    switch (state.code) {
        // Below 8 a closing door already shows the picture that Away keeps.
        case core::CageCode::Closing: return state.value >= 8 ? 2435 : 2436;
        case core::CageCode::Away: return 2436;
        default: return 2434;
    }
}

std::optional<std::array<float, 3>> cage_lamp_colour(core::CageCode code) {
    switch (code) {
        case core::CageCode::Ready: return Rgb{0.55f, 1.0f, 0.6f};
        case core::CageCode::Resting: return Rgb{0.55f, 0.16f, 0.12f};
        case core::CageCode::Closing:
        case core::CageCode::Away: return Rgb{1.0f, 0.72f, 0.3f};
        default: return std::nullopt;
    }
}

float map_light_factor(settings::EffectsLevel effects) {
    switch (effects) {
        case settings::EffectsLevel::Low: return 0.45f;
        case settings::EffectsLevel::High: return 0.8f;
        case settings::EffectsLevel::Minimal: break;
    }
    return 0;
}

void push_map_lights(camera::Lighting& l, const core::Game& game, const LightInputs& in) {
    const float f = map_light_factor(in.effects);
    if (f == 0 || game.mode == core::Mode::BattleRoyale) return;

    constexpr Rgb kCrystal{0.5f, 0.9f, 1.0f};
    core::for_each_cell_of(core::trick_grid(game), core::CellKind::Crystal, [&](std::int32_t col, std::int32_t row) {
        if (!core::in_grid(game, col, row)) return;
        const std::size_t i = core::cell_index(game, col, row);
        // The layout keeps the crystal's place; the match's tile tells whether it still stands.
        if (game.tiles[i].kind != core::TileKind::Crystal) return;
        const float x = centre_x(col), y = 6.0f + centre_y(row);
        push(l, x, y, 26, 0.22f * f, kCrystal);
        // The flame's light holds steady, then fades over its last 12 steps.
        if (const std::uint16_t t = game.flames[i].timer; t != 0)
            push(l, x, y, 40, std::min(static_cast<float>(t) / 12.0f, 1.0f) * 0.55f * f, kCrystal);
    });

    if (const auto* shoring = shoring_state(game))
        for (const core::CrackedProp& prop : shoring->props_hit) {
            const float x = centre_x(prop.column), y = 10.0f + centre_y(prop.row);
            if (prop.timer < 31) {
                push(l, x, y, 18, 0.2f * f, {1.0f, 0.45f, 0.2f});
            } else {
                // The radius swings between 28.56 and 34, and the column shifts the phase so props
                // in different columns flicker out of step.
                const float r = 34.0f * (0.92f + 0.08f * std::sin(static_cast<float>(prop.column) + 11.0f * in.now));
                push(l, x, y, r, 0.7f * f, {1.0f, 0.55f, 0.22f});
            }
        }

    if (const auto* rail = rail_state(game))
        for (std::size_t i = 0; i < rail->trolleys.size(); ++i) {
            const core::Trolley& cart = rail->trolleys[i];
            if (!cart_lights_on(cart)) continue;
            // A cart the track does not hold is lit where it stands, facing right.
            const core::Position* before =
                in.track && i < in.track->previous.size() ? &in.track->previous[i] : nullptr;
            const auto [px, py] = cart_point(cart, before, in.alpha);
            const bool left = in.track && i < in.track->facing.size() && in.track->facing[i] == 2;
            constexpr Rgb kLamp{1.0f, 0.8f, 0.45f};
            push(l, px + (left ? -6.0f : 6.0f), py + 11, 20, 0.7f * f, kLamp);
            // The beam follows the travel direction, while the lamp keeps to the sideways facing
            // even as the cart climbs.
            const auto [dx, dy] = kDirVectors[static_cast<std::size_t>(cart.dir) & 3u];
            push(l, px + 20 * dx, py + 20 * dy, 30, 0.45f * f, kLamp);
        }

    if (const auto* cages = cage_state(game))
        core::for_each_cell_of(core::trick_grid(game), core::CellKind::Cage, [&](std::int32_t col, std::int32_t row) {
            if (!core::in_grid(game, col, row) ||
                game.tiles[core::cell_index(game, col, row)].kind == core::TileKind::Wall)
                return;
            // The same point, 18 pixels over the cell's lower edge, at which spawn_pieces puts the
            // cage lamp.
            const float x = centre_x(col), y = 18.0f - 16.0f * static_cast<float>(row + 1);
            switch (core::cage_state_at(cages->cages, col, row).code) {
                case core::CageCode::Ready: push(l, x, y, 22, 0.45f * f, {0.55f, 1.0f, 0.6f}); break;
                case core::CageCode::Closing:
                case core::CageCode::Away: push(l, x, y, 18, 0.4f * f, {1.0f, 0.72f, 0.3f}); break;
                case core::CageCode::Resting: push(l, x, y, 12, 0.2f * f, {1.0f, 0.3f, 0.2f}); break;
                default: break;
            }
        });
}

}  // namespace kestrova::client::render_maps
