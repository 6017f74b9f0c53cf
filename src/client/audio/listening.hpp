#pragma once
// Who the match is heard from, and where a sound sits around that player:
// the rules that the event sounds, the voices and the zone and trick sounds
// share.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "client/camera/resources.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::audio {

// A position of 1/256 cell as a cell, rounding toward minus infinity.
constexpr std::int32_t floor_cell(std::int32_t pos) { return pos >= 0 ? pos / 256 : -((-pos + 255) / 256); }

// The local player while alive or fallen for fewer than 60 steps, then the
// watched one, then the local slot again; none when none of them exists.
std::optional<std::size_t> listening_slot(const core::Game& game, const camera::Spectate& spectate);

// The cell's 16 x 16 box overlaps the visible part of the arena (strictly).
bool cell_on_screen(const camera::View& view, std::int32_t column, std::int32_t row);

struct Placed {
    float gain = 1.0f;
    float pan = 0.0f;
};

// The gain and pan of a sound at cell distance (dx, dy) from the listener,
// or nothing beyond `range` cells: (1 - d / (range + 1))^2 and dx / 10.
std::optional<Placed> placed_at(std::int32_t dx, std::int32_t dy, std::int32_t range);

}  // namespace kestrova::client::audio
