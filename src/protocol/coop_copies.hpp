#pragma once
// A co-op campaign played through the server keeps a copy of the shared run
// in one of the three local save slots. These do the bookkeeping and say
// whether the campaign file needs saving.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::protocol {

using SaveSlots = std::array<std::optional<core::CampaignRun>, 3>;

struct LevelResult {
    std::string level;  // the level's id
    core::Medals medals;
};

// Stores the received run in the chosen slot; whether the slot changed.
bool update_member_slot(std::optional<std::size_t> slot, const core::CampaignRun& run, SaveSlots& slots);
// Records a level's medals in the chosen slot (co-op mode 0 only), starting a
// run there when it is empty; whether the level's medals changed.
bool merge_party_progress(std::uint8_t coop_mode, std::optional<std::size_t> slot, const LevelResult& result,
                          std::uint8_t difficulty, std::uint8_t friendly_fire, SaveSlots& slots);
// The first slot holding a run, or 0.
std::size_t first_party_slot(const SaveSlots& slots);

}  // namespace kestrova::protocol
