#pragma once
// The party on the mine map: the shortest way through the tunnels to the
// selected node, the marker's walk along it, and how the four miners stand,
// trail and animate around the marker.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "client/campaign/campaign_map/campaign_map.hpp"

namespace kestrova::client::campaign_map {

// The cells after `start` up to `goal`, breadth first over the walkable cells
// (right, left, down, up); empty when start is the goal or it cannot be reached.
std::deque<MineCell> walk_search(const campaign::MineCellSet& walkable, MineCell start, MineCell goal);

// World pixels a second for a walk of that many cells: 1.4 s for a long walk,
// never below 110.
float walk_speed_for(std::size_t cells);

// The cell a world point lies in.
MineCell cell_at(std::array<float, 2> p);

struct Walk {
    std::deque<MineCell>* path = nullptr;
    std::array<float, 2> marker{};
    float speed = 110;
    bool walking = false;
    Facing facing = Facing::Up;
};
// One frame of the walk; dt is capped at 0.05 s.
void advance_walk(Walk& walk, float dt);

// People and bots of the campaign, 1 to 4.
std::size_t party_size(std::uint8_t people, std::uint8_t bots);

std::uint64_t miner_sprite(std::size_t index, bool walking, Facing facing, double t);
// Where miner `index` of `n` wants to stand around the marker.
std::array<float, 2> miner_target_offset(std::size_t index, std::size_t n, bool walking, Facing facing);
// Quarter pixels, halves away from zero.
float quarter_round(float v);

}  // namespace kestrova::client::campaign_map
