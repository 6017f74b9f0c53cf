/*
 * Computes where the stage stands in the view and how it is coloured and lit. The metrics come
 * first: the logo's base and fuse point are derived from the view, and stage_lights takes them to
 * light the fuse. The chosen map is reduced to an optional theme number, which then selects the
 * backdrop tint and the side lights on pages other than home. No state is kept between calls.
 */
#include "client/menu_scene/stage.hpp"

#include <algorithm>
#include <cmath>

#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::menu_scene {

// For example 10.3 becomes 41.2 quarters, rounds to 41 and gives 10.25.
float snap(float u) { return std::round(4 * u) / 4; }

StageMetrics stage_metrics(const ViewArea& view, bool touch, float t) {
    StageMetrics m;
    m.view = view;
    const float W = view.width, H = view.height;
    m.portrait = H > W;
    m.tall_touch = m.portrait && touch;
    m.logo_scale = m.tall_touch ? 1.0f : 0.87f;
    m.logo_height = m.tall_touch ? 54.0f : 46.98f;
    // The subtraction belongs to the second branch only. A view 250 high gives 33 - 0.3 * 12 =
    // 29.4, and the margin stops shrinking at 28.2.
    m.margin = m.tall_touch ? 50.0f : 33.0f - 0.3f * std::clamp(262.0f - H, 0.0f, 16.0f);
    m.reference = m.tall_touch ? 516.0f : 270.0f;
    // Half the height beyond the reference, less 8, so the drop stays 0 until the view is over 16
    // units taller. At H = 400 against 270 it is 65 - 8 = 57.
    m.drop = std::round(std::max(0.0f, (H - m.reference) * 0.5f - 8.0f));
    m.center_x = snap(view.left + W * 0.5f);
    // Rounded to quarter units, so the swing of 1.2 peaks at 1.25.
    m.bob = std::round(std::sin(1.8f * t) * 1.2f * 4) / 4;
    m.logo_base = view.top - m.margin - m.drop - m.logo_height + m.bob;
    // Offsets scale with the logo and start from its bobbing base, which keeps the fuse point on
    // the picture.
    m.fuse = {m.center_x + 53.2f * m.logo_scale, m.logo_base + 45.8f * m.logo_scale};
    return m;
}

std::optional<std::uint8_t> theme_of_choice(core::Mode mode, const core::MapChoice& choice) {
    if (mode == core::Mode::BattleRoyale) return std::nullopt;
    const core::MapChoice kept = core::keep_map_choice(choice, mode);
    if (const auto* fixed = std::get_if<core::map_choice::Fixed>(&kept)) {
        const int t = static_cast<int>(fixed->trick);
        // Value 0 has no theme; the others are one above their theme, so 1 gives theme 0.
        if (t == 0) return std::nullopt;
        return static_cast<std::uint8_t>(t - 1);
    }
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&kept)) {
        const core::MapDef* map = core::find_map(custom->id);
        if (map && map->map.theme <= 8) return map->map.theme;
    }
    return std::nullopt;
}

const ThemeColours& theme_colours(std::optional<std::uint8_t> theme) {
    static const ThemeColours kNone{{1.0f, 1.0f, 1.0f}, {1.0f, 0.72f, 0.38f}};
    static const ThemeColours kThemes[9] = {
        {{1.10f, 0.93f, 0.84f}, {1.0f, 0.67f, 0.27f}},  // paiol
        {{0.82f, 1.04f, 1.15f}, {0.35f, 0.78f, 0.94f}},  // cristal
        {{0.95f, 0.98f, 1.06f}, {1.0f, 0.75f, 0.24f}},   // britagem
        {{1.08f, 0.95f, 0.84f}, {1.0f, 0.71f, 0.35f}},   // escorada
        {{0.90f, 0.96f, 1.10f}, {1.0f, 0.31f, 0.27f}},   // ramal
        {{0.88f, 1.02f, 0.94f}, {0.75f, 0.88f, 1.0f}},   // gaiolas
        {{1.16f, 0.86f, 0.78f}, {1.0f, 0.47f, 0.16f}},   // termal
        {{0.80f, 1.00f, 1.08f}, {0.43f, 1.0f, 0.71f}},   // alagada
        {{1.05f, 0.86f, 1.14f}, {1.0f, 0.86f, 0.35f}},   // coracao
    };
    // Both tables are static, so the returned reference stays valid.
    return theme && *theme <= 8 ? kThemes[*theme] : kNone;
}

StageLighting stage_lighting(settings::EffectsLevel level, bool home) {
    using settings::EffectsLevel;
    float a = 1.0f;
    StageLighting out;
    switch (level) {
        case EffectsLevel::Minimal: break;
        case EffectsLevel::Low: a = 0.94f, out.strength = 0.45f, out.haze = 0.04f, out.vignette = 0.18f; break;
        case EffectsLevel::High: a = 0.88f, out.strength = 0.8f, out.haze = 0.08f, out.vignette = 0.28f; break;
    }
    // Minimal skips the page adjustment and looks alike on every page. At High, home gives a =
    // 0.92 and other pages 0.78; at Low the vignette rises from 0.18 to 0.24 off the home page.
    if (level != EffectsLevel::Minimal) {
        if (home) {
            a = std::min(a + 0.04f, 1.0f);
        } else {
            a -= 0.1f;
            out.vignette = std::max(out.vignette, 0.24f);
        }
    }
    out.ambient = {std::min(0.96f * a, 1.0f), std::min(0.93f * a, 1.0f), std::min(1.04f * a, 1.0f)};
    return out;
}

std::array<float, 2> backdrop_size(const ViewArea& view) {
    const float W = view.width, H = view.height;
    const float aspect = H > W ? 9.0f / 16.0f : 16.0f / 9.0f;
    // The floor of 1 avoids dividing by a zero height. A 400 by 300 view has ratio 1.33, below
    // 16:9, so the height decides and the picture is 533.3 by 300, cropped at the sides.
    const float r = W / std::max(H, 1.0f);
    if (r >= aspect) return {W, W / aspect};
    return {aspect * H, H};
}

std::array<float, 4> backdrop_colour(bool home, std::optional<std::uint8_t> theme) {
    if (home) return {1, 1, 1, 1};
    const auto& base = theme_colours(theme).backdrop;
    const engine::render::Color c = engine::render::srgb(base[0] * 0.44f, base[1] * 0.46f, base[2] * 0.54f, 1);
    return {c.r, c.g, c.b, c.a};
}

void stage_lights(const StageMetrics& m, bool home, std::optional<std::uint8_t> theme, float s, float t,
                  std::vector<camera::Light>& out) {
    if (!(s > 0)) return;
    // A flicker between 0.88 and 1, applied to the warm or themed side lights but not to the lower
    // pair or the fuse.
    const float f = 0.94f + 0.06f * std::sin(4.5f * t);
    const float W = m.view.width, H = m.view.height, left = m.view.left, bottom = m.view.top - H;
    const auto light = [&](float x, float y, float radius, float intensity, std::array<float, 3> colour) {
        out.push_back(camera::Light{x, y, radius, intensity, colour, 1.0f});
    };
    if (!home) {
        const auto colour = theme_colours(theme).light;
        light(left + 0.12f * W, bottom + 0.6f * H, 130, 0.38f * s * f, colour);
        light(left + 0.88f * W, bottom + 0.6f * H, 130, 0.38f * s * f, colour);
        return;
    }
    light(left + 0.14f * W, bottom + 0.58f * H, 125, 0.72f * s * f, {1.0f, 0.72f, 0.36f});
    light(left + 0.86f * W, bottom + 0.58f * H, 125, 0.72f * s * f, {1.0f, 0.72f, 0.36f});
    light(left + 0.07f * W, bottom + 0.34f * H, 95, 0.45f * s, {0.28f, 0.88f, 1.0f});
    light(left + 0.93f * W, bottom + 0.34f * H, 95, 0.45f * s, {0.76f, 0.48f, 1.0f});
    light(m.fuse[0], m.fuse[1], 42, 0.85f * s, {1.0f, 0.65f, 0.3f});
}

}  // namespace kestrova::client::menu_scene
