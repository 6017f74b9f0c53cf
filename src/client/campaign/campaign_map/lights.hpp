#pragma once
// The campaign screens' lighting: the ambient by effects level, the two warm
// lights of the pages without a map, and on the map the flickering lamps, the
// nodes' portal lights and the light the party carries.

#include <array>
#include <vector>

#include "client/camera/resources.hpp"
#include "client/settings/enums.hpp"

namespace kestrova::client::campaign_map {

struct LightLevels {
    float ambient = 1;
    float vignette = 0;
    float haze = 0;
    float lamps = 0;  // the scale of lamp and portal lights
};
LightLevels light_levels(settings::EffectsLevel effects);
std::array<float, 3> ambient_colour(float level);

struct ViewRect {
    float left = 0, top = 0, width = 480, height = 270;  // top-left corner, y up
};

// The two corner lights of the pages without a map.
void page_lights(const ViewRect& view, float scale, std::vector<camera::Light>& out);
// Whether a light point lies within 70 px of the view.
bool near_view(const ViewRect& view, float x, float y);
// A lit lamp at its sprite's position (its light 8 px above the anchor).
camera::Light lamp_light(float x, float y, const std::array<float, 3>& colour, float t, float scale);
// A node's portal light at its sprite's position (14 px above the anchor).
camera::Light portal_light(float x, float y, float radius, float intensity, const std::array<float, 3>& colour,
                           float t, float scale);
// The light the party carries.
camera::Light party_light(std::array<float, 2> marker);

// The animation frame of a sprite animated from `first` over `frames` at
// `fps`, in step with the clock.
std::uint64_t anim_frame(std::uint64_t first, std::uint64_t frames, float fps, double t);

}  // namespace kestrova::client::campaign_map
