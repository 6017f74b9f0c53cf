#pragma once
// The boss rush: after an ending, every boss a saved game has beaten is
// fought again, back to back, with one shared life counter; the best total
// time per route and party is kept in the save.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::core {
struct StageResult;
}

namespace kestrova::client::campaign {

struct Campaign;

// The slot's run reached an ending and beat at least one boss.
bool boss_rush_unlocked(const Campaign& campaign, std::size_t slot);

// The menu's Boss Rush: the slot becomes the selected one and its first
// boss is fought; refused with a sound when the rush is not available.
void start_boss_rush(engine::World& world, std::size_t slot);

// The current boss's fight; nothing with no rush or past its last boss.
void play_rush_boss(engine::World& world);

// A fight's outcome: a loss only adds its steps; a win moves on, and after
// the last boss the summary is made and a faster rush kept as the record.
void rush_result(Campaign& campaign, const core::StageResult& result);

// The same boss again after a lost fight: one more continue, the lives
// back at the rush's start value.
void continue_rush(engine::World& world);

// Stores (steps, continues) under `key` when there is none or the steps are
// strictly fewer; true when stored.
bool rush_record_update(std::map<std::string, core::Record>& records, const std::string& key, std::uint64_t steps,
                        std::uint32_t continues);

}  // namespace kestrova::client::campaign
