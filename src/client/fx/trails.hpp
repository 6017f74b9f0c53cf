#pragma once
// The trickle of small particles between events, made per match step (at
// most four steps a frame): walkers' dust and curse sparkles, and the
// ambience of barrel bombs, cracked props, vents about to blow and wading
// players.

#include <cstdint>
#include <vector>

#include "client/fx/particles.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::client::camera {
struct View;
}

namespace kestrova::client::fx {

// `last_step` is the system's memory of the match step it handled last.
void player_trails(const core::Game& game, const camera::View& view, settings::EffectsLevel level, std::size_t live,
                   std::uint32_t& last_step, std::vector<ParticleSpawn>& out);
void gimmick_ambience(const core::Game& game, const camera::View& view, settings::EffectsLevel level, std::size_t live,
                      std::uint32_t& last_step, std::vector<ParticleSpawn>& out);

}  // namespace kestrova::client::fx
