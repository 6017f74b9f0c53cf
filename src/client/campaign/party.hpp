#pragma once
// The party of the local campaign: the race the selected save plays and how
// many bots join the people at this machine, both stepped from the campaign
// screens with wrap-around.

#include <cstdint>
#include <optional>
#include <span>

#include "client/looks.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign {

// The race `step` places from `current` in `races` (a race not in the list
// counts as its first entry), wrapping at both ends.
std::uint8_t stepped_race(std::span<const std::uint8_t> races, std::uint8_t current, int step);

// (bots + step) mod (5 - people), never negative.
std::uint8_t stepped_bots(std::uint8_t bots, std::uint8_t people, int step);

// With a selected save and two races or more unlocked: the save's party race
// steps on, is saved, and the select sound and the new race's voice play.
void cycle_party_race(engine::World& world, int step);

// The races a level of the campaign plays with: those the active run has
// unlocked, turning from the selected save's party race; none for a
// player-made level or without a run.
std::optional<looks::CampaignRaceSet> level_race_set(const engine::World& world, const core::Game& game);

// The bots beside the people at this machine step on; the select sound plays.
// Nothing in a co-op game.
void cycle_bots(engine::World& world, int step);

}  // namespace kestrova::client::campaign
