#pragma once
// The frame's lighting record turned into the two materials' uniform blocks
// and the screen camera's bloom. Writers push lights during the frame; the
// list is emptied at the start of the next one.

#include <array>
#include <cstdint>

#include "client/camera/materials.hpp"
#include "client/camera/resources.hpp"
#include "client/settings/enums.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::camera {

// Bloom strength by the effects level; none in the touch layout.
float bloom_target(settings::EffectsLevel effects, bool touch);

// 1 when a fade starts, falling to 0 over 0.4 real seconds; never shown at
// the Minimal effects level.
float fade_amount(settings::EffectsLevel effects, const Fade& fade);

ScreenParams screen_params_for(const Lighting& lighting, std::array<std::uint32_t, 2> canvas,
                               std::array<std::uint32_t, 2> window, float fade);

// The visible arena window on the canvas (left, top, right, bottom; y down);
// without a match the whole canvas counts as arena.
Vec4 arena_rect(const View* match_view, std::array<std::uint32_t, 2> canvas, std::array<float, 2> origin);

// The light-map block: lights wholly off the canvas are culled before they
// take one of the 96 slots; later ones are dropped for the frame.
LitParams lit_params_for(const Lighting& lighting, std::array<std::uint32_t, 2> canvas,
                         std::array<float, 2> origin, const Vec4& arena, float fade);


}  // namespace kestrova::client::camera
