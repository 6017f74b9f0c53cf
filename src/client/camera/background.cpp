/*
 * Works out where the cave rock and the letterbox bars lie for a given canvas and view origin, and
 * what colour the rock takes. The geometry functions are pure: they take the view's top-left
 * corner in world units, y up, and return centre-and-size boxes or texture coordinates.
 * place_cave_background combines box and tint and writes them to the background entity.
 */
#include "client/camera/background.hpp"

#include <algorithm>
#include <cmath>

#include "client/camera/camera.hpp"
#include "client/camera/view.hpp"
#include "client/records/match.hpp"
#include "core/maps/match_theme.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"

namespace kestrova::client::camera {

namespace render = engine::render;

namespace {

constexpr float kTile = 256.0f;

// Indexed by theme number, so the order of rows matters; a number past the end gets white.
constexpr std::array<std::array<float, 3>, 9> kThemeTints{{
    {1.10f, 0.93f, 0.84f},
    {0.82f, 1.04f, 1.15f},
    {0.95f, 0.98f, 1.06f},
    {1.08f, 0.95f, 0.84f},
    {0.90f, 0.96f, 1.10f},
    {0.88f, 1.02f, 0.94f},
    {1.16f, 0.86f, 0.78f},
    {0.80f, 1.00f, 1.08f},
    {1.05f, 0.86f, 1.14f},
}};

// Edges that meet or cross still give a box at least 1 unit wide and high, centred midway between
// them.
Box span(float x_from, float x_to, float y_from, float y_to) {
    return {{(x_from + x_to) / 2.0f, (y_from + y_to) / 2.0f},
            {std::max(x_to - x_from, 1.0f), std::max(y_to - y_from, 1.0f)}};
}

void set_size(render::Sprite& sprite, const Box& box) {
    sprite.custom_size = box.size;
}

}  // namespace

// The corner snaps outwards to a whole tile, up to 256 units off the view's, and the spare tile
// makes up for that. With a canvas 480 wide and origin x 300, left is 256 and w is 768, so the
// rock reaches 1024, past the view's end at 780.
Box cave_background_box(std::array<std::uint32_t, 2> canvas, std::array<float, 2> origin) {
    const float w = std::ceil(static_cast<float>(canvas[0]) / kTile) * kTile + kTile;
    const float h = std::ceil(static_cast<float>(canvas[1]) / kTile) * kTile + kTile;
    const float left = std::floor(origin[0] / kTile) * kTile;
    const float top = std::ceil(origin[1] / kTile) * kTile;
    return {{left + w / 2.0f, top - h / 2.0f}, {w, h}};
}

std::array<float, 3> cave_tint(std::uint8_t theme) {
    return theme < kThemeTints.size() ? kThemeTints[theme] : std::array<float, 3>{1, 1, 1};
}

Box letterbox_bar(std::uint8_t side, const View& view, std::array<std::uint32_t, 2> canvas,
                  std::array<float, 2> origin) {
    const float L = view.scroll[0];
    const float R = static_cast<float>(view.cols) * 16.0f + view.scroll[0];
    // Scroll and rows count downwards while world y points up, hence the negation; a cell is 16
    // units.
    const float T = -view.scroll[1];
    const float B = -view.scroll[1] - static_cast<float>(view.rows) * 16.0f;
    const float vl = origin[0];
    const float vr = origin[0] + static_cast<float>(canvas[0]);
    const float vt = origin[1];
    const float vb = origin[1] - static_cast<float>(canvas[1]);
    // Each bar reaches 8 units past the view, so no seam shows under shake.
    switch (side) {
        // The side bars take the full height, corners included, so the top and bottom bars only
        // span L to R.
        case 0: return span(vl - 8, L, vb - 8, vt + 8);
        case 1: return span(R, vr + 8, vb - 8, vt + 8);
        case 2: return span(L, R, T, vt + 8);
        default: return span(L, R, vb - 8, B);
    }
}

render::Color cave_background_tint(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match || !in_game(world)) return render::linear(1, 1, 1);
    const std::uint8_t theme = core::arena_theme(match->game);
    if (theme >= kThemeTints.size()) return render::linear(1, 1, 1);
    const auto c = cave_tint(theme);
    return render::srgb(c[0], c[1], c[2]);
}

std::array<float, 4> cave_backdrop_place(std::array<std::uint32_t, 2> canvas, std::array<float, 2> origin) {
    // The texture repeats every tile, from the world's origin down and right,
    // as the background sprite's does: its box starts on whole tiles.
    return {origin[0] / kTile, -origin[1] / kTile, static_cast<float>(canvas[0]) / kTile,
            static_cast<float>(canvas[1]) / kTile};
}

void place_cave_background(engine::World& world, engine::Entity background, std::array<std::uint32_t, 2> canvas,
                           std::array<float, 2> origin) {
    const Box box = cave_background_box(canvas, origin);
    // Editing a copy keeps the components' other fields, such as scale and image.
    if (const auto* t = world.get<render::Transform>(background)) {
        auto moved = *t;
        moved.translation[0] = box.centre[0];
        moved.translation[1] = box.centre[1];
        moved.translation[2] = -10.0f;
        world.set_if_neq(background, moved);
    }

    const render::Color tint = cave_background_tint(world);
    if (const auto* s = world.get<render::Sprite>(background)) {
        auto sprite = *s;
        set_size(sprite, box);
        sprite.color = tint;
        world.set_if_neq(background, sprite);
    }
}

}  // namespace kestrova::client::camera
