#pragma once
// Who the camera watches once this machine's first player is out, and the
// camera that follows the watched player over an arena larger than the view.

#include <cstddef>
#include <optional>
#include <vector>

#include "client/camera/resources.hpp"
#include "core/game/game.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::camera {

// The living slots, ascending.
std::vector<std::size_t> alive_slots(const core::Game& game);

// Whom to watch while the local player is out, before any switching: the
// watched player while alive, else the nearest teammate, else the killer,
// else the nearest living player.
std::optional<std::size_t> spectate_candidate(const core::Game& game, const Spectate& spectate,
                                              const std::vector<std::size_t>& alive);

// The candidate after the player pressed next and/or previous.
std::optional<std::size_t> switch_spectate(std::optional<std::size_t> candidate,
                                           const std::vector<std::size_t>& alive, bool next, bool previous);

// The slot the camera follows: the local player, or the watched one once the
// local player has been dead for more than a second.
std::optional<std::size_t> watched_slot(const core::Game& game, const Spectate& spectate);

// The camera follows a player only over arenas larger than the view: battle
// royale, and campaign levels wider than 15 cells.
bool follows_player(const core::Game& game);

// The view after following `slot` for a frame of `dt` real seconds; the same
// view when the slot's position is unknown.
View follow_step(const View& view, const core::Game& game, std::size_t slot, float dt);


}  // namespace kestrova::client::camera
