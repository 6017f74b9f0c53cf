#pragma once
// The battle-royale member of the mode state: the world's rooms, the zone
// plan, who is out and the last radar snapshot.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/grid.hpp"

namespace kestrova::core {

// Stage i moves the zone from zones[i] to zones[i + 1].
struct ZoneStage {
    std::uint32_t start = 0;
    std::uint32_t reveal = 0;
    std::uint32_t shrink_start = 0;
    std::uint32_t shrink_end = 0;
    std::uint32_t period = 0;  // radar period; 0 counts as 1
    std::uint16_t gas_damage = 0;
    friend bool operator==(const ZoneStage&, const ZoneStage&) = default;
};

struct RadarBlip {
    std::uint8_t slot = 0;
    std::int32_t col = 0;
    std::int32_t row = 0;
    friend bool operator==(const RadarBlip&, const RadarBlip&) = default;
};

struct BrState {
    std::vector<CellRect> rooms;
    std::vector<CellRect> zones;
    std::vector<ZoneStage> stages;
    std::vector<std::optional<std::uint32_t>> eliminated;  // per slot: the step it went out
    std::optional<std::vector<RadarBlip>> radar;
    std::uint32_t radar_step = 0;
    std::uint8_t team_size = 1;  // 0 counts as 1

    friend bool operator==(const BrState&, const BrState&) = default;
};

// Where the plan sends the players once it is over, and the window a plan
// without rectangles falls back to.
inline constexpr CellRect kFinalWindow{0, 0, 15, 13};

// Defined with the zone plan in core/modes; the step asks them every step.
std::uint32_t br_sudden_death_step(const BrState& state);
// Breath lost per step by a miner outside the zone at step t.
std::uint16_t br_gas_damage(const BrState& state, std::uint32_t t);

}  // namespace kestrova::core
