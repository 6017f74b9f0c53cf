/*
 * Lights the painted arena canvas and shrinks it to the final picture. paint_arena_picture runs
 * the whole chain: it sets up the match, paints the scene, lights it in place and reduces it to
 * bytes. The lighting pass gathers point lights from the match, then multiplies each pixel by
 * ambient plus light, adds a glint and applies the vignette. Lighting has to come before the
 * reduction, as it works on the full-size canvas of linear values.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "client/render/arena_painter.hpp"
#include "client/render/match_lights.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::render {

namespace {

using core::Game;

// The strengths for one lighting level: scene scales the fixed lights of the map, glow is the
// light on players, add scales the glint, and rim is the brightness outside the map. When flat is
// set the ambient tint is skipped.
struct Params {
    float ambient, rim, add, vignette, scene, glow;
    bool flat;
};

Params params(std::uint8_t lighting) {
    switch (lighting) {
        case 1: return {0.94f, 0.78f, 0.04f, 0.18f, 0.45f, 0.0f, false};
        case 2: return {0.88f, 0.74f, 0.08f, 0.28f, 0.8f, 0.35f, false};
        // Level 0 and unknown levels are flat: scene and glow are zero, so those lights drop out,
        // yet the area outside the map is still dimmed by rim.
        default: return {1.0f, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f, true};
    }
}

// The second trick's state counts only while a second trick is set.
bool gaiolas_in_play(const Game& game) {
    return std::holds_alternative<core::trick_state::Gaiolas>(game.trick_state) ||
           (game.second_trick && std::holds_alternative<core::trick_state::Gaiolas>(game.second_trick_state));
}

// Eases from 0 to 1 with flat ends; smooth(0.5) is 0.5. The argument must already lie in 0..1,
// which both callers ensure by clamping.
float smooth(float s) { return s * s * (3.0f - 2.0f * s); }

// The byte whose sRGB value is nearest: the number of half-way points at or
// below the linear value, found by bisection instead of a power per channel.
std::uint8_t encode(float linear) {
    // Entry b lies half-way between bytes b and b + 1. The table is built once, on the first call,
    // and must stay ascending for the bisection.
    static const std::array<float, 255> halfway = [] {
        std::array<float, 255> t{};
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = engine::render::srgb_to_linear((static_cast<float>(b) + 0.5f) / 255.0f);
        return t;
    }();
    // The count runs from 0 to 255, so it fits the byte and needs no clamp: negative values give
    // 0, values above 1 give 255.
    return static_cast<std::uint8_t>(std::upper_bound(halfway.begin(), halfway.end(), linear) - halfway.begin());
}

}  // namespace

std::vector<LightSpot> picture_lights(const Game& game, const PreviewRequest& request) {
    const Params p = params(request.lighting);
    const bool random = std::holds_alternative<core::map_choice::Random>(request.map);
    const bool br = game.mode == core::Mode::BattleRoyale;
    std::vector<LightSpot> out;
    const auto add = [&](LightSpot l) {
        // Drops lights of zero strength, which is how a zero scene factor switches off the map's
        // lights.
        if (l.intensity > 0.0f) out.push_back(l);
    };
    for (std::int32_t row = 0; row < game.height; ++row)
        for (std::int32_t col = 0; col < game.width; ++col) {
            const core::Tile t = game.tiles[core::cell_index(game, col, row)];
            if (t.kind != core::TileKind::Crate || t.data != 2) continue;
            // Under a Random choice the crate light is not scaled by scene, so it shines even in
            // the flat level. Otherwise level 2 gives 0.15 * 0.8 = 0.12.
            add({16.0f * col + 8, 16.0f * row + 8, random ? 24.0f : 16.0f, random ? 0.9f : 0.15f * p.scene, 1.0f,
                 0.8f, 0.3f});
        }
    if (!br) {
        const std::uint8_t theme = picture_theme(game);
        const std::array<float, 3> c = theme_lantern(theme);
        // The four lanterns hang 24 pixels outside the left and right edges and 24 pixels inside
        // the top and bottom ones. A map 17 cells wide ends at 272, and right is 296.
        const float right = 16.0f * (game.width + 1) + 8;
        const float low = 16.0f * game.height - 24;
        add({-24, 24, 88, 0.36f * p.scene, c[0], c[1], c[2]});
        add({right, 24, 88, 0.36f * p.scene, c[0], c[1], c[2]});
        add({-24, low, 88, 0.32f * p.scene, c[0], c[1], c[2]});
        add({right, low, 88, 0.32f * p.scene, c[0], c[1], c[2]});
        const core::MapLayout& layout = core::trick_grid(game);
        core::for_each_cell_of(layout, core::CellKind::Crystal, [&](std::int32_t col, std::int32_t row) {
            add({16.0f * col + 8, 16.0f * row + 2, 26, 0.22f * p.scene, 0.5f, 0.9f, 1.0f});
        });
        if (gaiolas_in_play(game))
            core::for_each_cell_of(layout, core::CellKind::Cage, [&](std::int32_t col, std::int32_t row) {
                // Sits 2 pixels above the cell, the same point where paint_scene puts the cage
                // lamp.
                add({16.0f * col + 8, 16.0f * row - 2, 22, 0.45f * p.scene, 0.55f, 1.0f, 0.6f});
            });
    }
    if (p.glow > 0.0f)
        for (const core::Player& pl : game.players) {
            if (!pl.alive) continue;
            // Positions hold 16 units a pixel. This repeats the rounding and the 4-pixel drop of
            // player_mark in the scene code, so the light stays on the drawn player; change both
            // together.
            const float px = std::round(static_cast<float>(pl.x) / 16.0f);
            const float py = std::round(static_cast<float>(pl.y) / 16.0f + 4.0f);
            add({px, py - 10, 36, p.glow, 1.0f, 0.86f, 0.62f});
        }
    return out;
}

void light_canvas(PictureCanvas& canvas, const Game& game, const PreviewRequest& request) {
    const Params p = params(request.lighting);
    std::array<float, 3> ambient{1, 1, 1};
    // A slightly cool tint, capped at 1. Level 1 gives about 0.91, 0.88, 0.98.
    if (!p.flat)
        ambient = {std::min(0.97f * p.ambient, 1.0f), std::min(0.94f * p.ambient, 1.0f),
                   std::min(1.04f * p.ambient, 1.0f)};
    if (std::holds_alternative<core::map_choice::Random>(request.map))
        for (float& a : ambient) a *= 0.45f;
    const std::vector<LightSpot> lights = picture_lights(game, request);
    const core::GridCell origin = picture_origin(game);
    const float map_w = 16.0f * game.width, map_h = 16.0f * game.height;
    // The middle of the window: half of 272 by 240 pixels.
    const float cx = 16.0f * origin.col + 136.0f, cy = 16.0f * origin.row + 120.0f;

    std::vector<LightSpot> near;
    near.reserve(lights.size());
    for (std::int32_t j = 0; j < PictureCanvas::kHeight; ++j) {
        const float y = 16.0f * origin.row + j + 0.5f;
        // Only lights whose radius reaches this row go on to the pixel loop; the vector is reused
        // to spare an allocation per row.
        near.clear();
        for (const LightSpot& l : lights)
            if (std::abs(y - l.y) < l.radius) near.push_back(l);
        for (std::int32_t i = 0; i < PictureCanvas::kWidth; ++i) {
            const float x = 16.0f * origin.col + i + 0.5f;
            // Distance past the nearest map edge, zero inside. The top edge counts from 4 pixels
            // above the map.
            const float dx = std::max({-x, x - map_w, 0.0f});
            const float dy = std::max({-4.0f - y, y - map_h, 0.0f});
            const float d = std::sqrt(dx * dx + dy * dy);
            std::array<float, 3> f = ambient;
            if (d > 0.0f) {
                const float s = std::clamp((d - 6.0f) / 124.0f, 0.0f, 1.0f);
                const float m = smooth(s);
                // A shadow hugs the map edge and reaches further below the map than beside it.
                // Close to the edge k is about 0.44 of rim; at d = 11 beside the map e is 0.37 and
                // k about 0.79 of rim; further out m takes over and k sinks to 0.42 of rim.
                const float big_d = y < map_h ? 11.0f : 15.95f;
                const float e = std::exp(-std::pow(d / big_d, 1.35f));
                const float k = p.rim * (1.0f - 0.56f * e) * (1.0f - 0.58000004f * m);
                for (float& c : f) c *= k;
            }
            std::array<float, 3> glint{0, 0, 0};
            for (const LightSpot& l : near) {
                const float lx = x - l.x, ly = y - l.y;
                const float d2 = lx * lx + ly * ly;
                // Most lights are far from most pixels: the square root only when near.
                if (d2 >= l.radius * l.radius) continue;
                // The lights are added after the edge dimming, so a lantern outside the map keeps
                // its full strength. At half the radius k is 0.5: the light that multiplies the
                // pixel gets a quarter of the intensity, the glint an eighth.
                const float t = std::sqrt(d2) / l.radius;
                if (t >= 1.0f) continue;
                const float k = 1.0f - t;
                const float k2 = k * k * l.intensity, k3 = k * k * k * l.intensity;
                f[0] += k2 * l.r;
                f[1] += k2 * l.g;
                f[2] += k2 * l.b;
                glint[0] += k3 * l.r;
                glint[1] += k3 * l.g;
                glint[2] += k3 * l.b;
            }
            const float vx = x - cx, vy = y - cy;
            const float r = std::sqrt(vx * vx + vy * vy);
            // The vignette starts 121.5 pixels from the centre. A window corner is about 181 away,
            // so u is 0.37, smooth(u) 0.31, and level 2 darkens it by roughly 9 percent.
            const float u = std::clamp((r / 270.0f - 0.45f) / 0.59999996f, 0.0f, 1.0f);
            const float g = 1.0f - smooth(u) * p.vignette;
            float* px = canvas.at(i, j);
            for (int c = 0; c < 3; ++c) px[c] = (px[c] * f[c] + glint[c] * p.add) * g;
        }
    }
}

// Averages before encoding, so the mean is taken in linear light: one white and three black pixels
// give 0.25, which encodes to 137. The canvas must be at least twice the picture in both
// directions.
engine::render::Pixels reduce_canvas(const PictureCanvas& canvas) {
    engine::render::Pixels out;
    out.width = arena_picture::kPictureWidth;
    out.height = arena_picture::kPictureHeight;
    out.rgba.resize(std::size_t{out.width} * out.height * 4);
    std::uint8_t* o = out.rgba.data();
    for (std::int32_t y = 0; y < static_cast<std::int32_t>(out.height); ++y)
        for (std::int32_t x = 0; x < static_cast<std::int32_t>(out.width); ++x) {
            const float* a = canvas.at(2 * x, 2 * y);
            const float* b = canvas.at(2 * x + 1, 2 * y);
            const float* c = canvas.at(2 * x, 2 * y + 1);
            const float* d = canvas.at(2 * x + 1, 2 * y + 1);
            for (int ch = 0; ch < 3; ++ch) *o++ = encode((a[ch] + b[ch] + c[ch] + d[ch]) * 0.25f);
            *o++ = 255;
        }
    return out;
}

engine::render::Pixels paint_arena_picture(SpritePages& pages, CaveView cave, const PreviewRequest& asked) {
    // A built-in arena that does not exist pictures like the random map.
    PreviewRequest request = asked;
    // Turning the request itself into Random also gives the picture the dim ambient and the bright
    // crates. The fixed pointer is dead after the assignment.
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&request.map);
        fixed && static_cast<int>(fixed->trick) >= core::kTrickCount)
        request.map = core::map_choice::Random{};
    const core::Game game = picture_match(request);
    const core::GridCell origin = picture_origin(game);
    // The canvas origin must come from the same picture_origin that the painting and lighting
    // passes ask for, or lights and sprites would not line up.
    PictureCanvas canvas(pages, 16 * origin.col, 16 * origin.row);
    paint_scene(canvas, game, request, cave);
    light_canvas(canvas, game, request);
    return reduce_canvas(canvas);
}

}  // namespace kestrova::client::render
