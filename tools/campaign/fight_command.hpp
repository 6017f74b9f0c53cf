#pragma once
// Plays a boss arena headless and tells the fight: each phase the boss
// enters, each hit, summon and rock, and the outcome, with their steps.

#include "play_command.hpp"

namespace kestrova::tools::campaign {

int fight_command(const PlayOptions& options);

}  // namespace kestrova::tools::campaign
