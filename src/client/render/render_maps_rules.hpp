#pragma once
// The scenery's rules over plain match data: which map a match shows, and
// where, in which picture and how bright each kind of piece is drawn in a
// frame. Called by the scenery systems and by the tests; nothing here touches
// the world.

#include <array>
#include <cstdint>
#include <optional>

#include "client/render/render_maps.hpp"
#include "client/settings/enums.hpp"
#include "client/sprites/sprite_table.hpp"
#include "core/game/game.hpp"
#include "core/tricks/trick_queries.hpp"

namespace kestrova::client::camera {
struct Lighting;
}

namespace kestrova::client::render_maps {

using sprites::SpriteId;

// The key of the match's map: reference kind and payload, trick, second
// trick, mode.
std::array<std::uint8_t, 20> scene_key(const core::Game& game);
// Keys compare their payload only as far as the reference kind has one.
bool same_scene(const std::array<std::uint8_t, 20>& a, const std::array<std::uint8_t, 20>& b);

// The trick states the scenery reads: the first slot's when it holds that
// trick, else the second's; null when neither does.
const core::trick_state::Escorada* shoring_state(const core::Game& game);
const core::trick_state::Ramal* rail_state(const core::Game& game);
const core::trick_state::Gaiolas* cage_state(const core::Game& game);

// Frame 0..3 of a flame with t steps left (the arena's own flame frames).
std::uint32_t flame_frame(std::uint16_t t, bool long_flame);

// A cart's world point between the last two steps: blended by the step
// fraction when it moved at most 255 units on each axis, else where it is.
std::array<float, 2> cart_point(const core::Trolley& cart, const core::Position* before, float alpha);
// Lamp and headlight burn while the cart rolls or is about to leave.
constexpr bool cart_lights_on(const core::Trolley& cart) { return !cart.stopped && cart.wait <= 60; }
// The body's picture: the wheels turn every quarter cell of travel.
SpriteId cart_body_sprite(const core::Trolley& cart);

// Progress 0..1 of a collapse with countdown c at step fraction a.
float collapse_progress(std::uint16_t countdown, float alpha);
// The delay 0, 0.06, 0.12 or 0.18 before a covered cell's dust starts.
float dust_delay(std::int32_t col, std::int32_t row);

// One frame of a puff or another moving piece; hidden when absent.
struct PieceLook {
    float x = 0, y = 0, z = 0;
    SpriteId sprite = 0;
    float alpha = 1;
    float scale = 1;
    friend bool operator==(const PieceLook&, const PieceLook&) = default;
};
PieceLook dust_look(std::int32_t col, std::int32_t row, float progress, std::uint32_t step, float alpha);
// Steam over a vent whose eruption is `countdown` steps away (shown in the
// last 60 steps); T = step + fraction.
std::optional<PieceLook> steam_look(core::GridCell vent, std::uint8_t index, std::uint32_t countdown, float alpha,
                                    float t);
// A jet puff `since` steps after the vent's eruption (shown for 30 steps);
// none before the round's first eruption or for a vent without direction.
std::optional<PieceLook> jet_look(core::GridCell vent, std::uint8_t index, std::uint8_t dir, std::uint32_t since,
                                  std::uint32_t round_steps, float alpha);

// The cage door's picture for its end's state.
SpriteId cage_door_sprite(core::CageState state);
// The lamp's sRGB colour: green ready, red resting, amber under way; none for
// a jammed pair or a cell without one.
std::optional<std::array<float, 3>> cage_lamp_colour(core::CageCode code);

// The light factor of the effects level (0 at Minimal).
float map_light_factor(settings::EffectsLevel effects);

// The frame's inputs the scenery's lights need besides the match.
struct LightInputs {
    const TrolleyTrack* track = nullptr;
    float alpha = 0;  // step fraction
    float now = 0;    // seconds
    settings::EffectsLevel effects = settings::EffectsLevel::Low;
};
// Appends the crystals', struck props', carts' and cages' lights.
void push_map_lights(camera::Lighting& lighting, const core::Game& game, const LightInputs& in);

}  // namespace kestrova::client::render_maps
