#pragma once
// The stage's shared geometry and its lighting, as pure functions of the
// visible world area, the input kind, the real clock, the page and the map
// chosen for the next match. Every stage system computes the metrics afresh
// each frame, so the logo, the fuse's sparks and the hero always agree.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/camera/resources.hpp"
#include "client/settings/enums.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"

namespace kestrova::client::menu_scene {

// The world camera's visible area: W × H logical units, its left edge's x
// and its top edge's y (y grows upwards, so the bottom edge is top − H).
struct ViewArea {
    float width = 480, height = 270;
    float left = 0, top = 0;
};

// Quarter units, halves away from zero.
float snap(float u);

struct StageMetrics {
    ViewArea view;
    bool portrait = false;
    bool tall_touch = false;  // portrait with the touch layout
    float logo_scale = 0.87f;
    float logo_height = 46.98f;
    float margin = 33;        // top margin above the logo
    float reference = 270;    // reference height of the extra drop
    float drop = 0;           // extra drop of a tall view
    float center_x = 0;
    float bob = 0;
    float logo_base = 0;      // the logo's bottom edge
    std::array<float, 2> fuse{0, 0};
};
StageMetrics stage_metrics(const ViewArea& view, bool touch, float t);

// Theme 0..8 of the map chosen for a mode; none for battle royale, the
// galeria arena, a random pick and an unregistered map.
std::optional<std::uint8_t> theme_of_choice(core::Mode mode, const core::MapChoice& choice);

struct ThemeColours {
    std::array<float, 3> backdrop;  // sRGB base of the dimmed backdrop
    std::array<float, 3> light;
};
// A theme outside 0..8, or none, gives the neutral row.
const ThemeColours& theme_colours(std::optional<std::uint8_t> theme);

struct StageLighting {
    std::array<float, 3> ambient{1, 1, 1};
    float strength = 0;  // of the stage's lights; 0 adds none
    float haze = 0;
    float vignette = 0;
    friend bool operator==(const StageLighting&, const StageLighting&) = default;
};
StageLighting stage_lighting(settings::EffectsLevel level, bool home);

// The backdrop's size that covers the view, cropped on one axis: the
// portrait form (9:16) when the view is taller than wide.
std::array<float, 2> backdrop_size(const ViewArea& view);
// The backdrop's linear colour: white on the home page, else the theme's
// base in sRGB dimmed by (0.44, 0.46, 0.54).
std::array<float, 4> backdrop_colour(bool home, std::optional<std::uint8_t> theme);

// The stage's own lights for the frame (none when `strength` is 0).
void stage_lights(const StageMetrics& m, bool home, std::optional<std::uint8_t> theme, float strength, float t,
                  std::vector<camera::Light>& out);

}  // namespace kestrova::client::menu_scene
