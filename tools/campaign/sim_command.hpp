#pragma once
// Walks a run over the campaign graph without playing: a scripted party
// wins and loses nodes, spends continues and takes samples, and every step
// prints what the mine map and the story screens would offer.

#include <cstdint>

#include "core/game/level_state.hpp"

namespace kestrova::tools::campaign {

struct SimOptions {
    bool assume_stages = false;  // every named stage counts as existing
    kestrova::core::Difficulty difficulty = kestrova::core::Difficulty::Normal;
    std::uint8_t people = 1;
    std::uint32_t steps = 200;
};

int sim_command(const SimOptions& options);

}  // namespace kestrova::tools::campaign
