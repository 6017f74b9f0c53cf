#pragma once
// The campaign's saves: the run of each of the three slots, the attempt each
// slot had under way when they were last written, each slot's best boss
// rushes and the race its party plays. They live in campaign.json, written
// whole after every change and read once at start-up.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::client::campaign {

inline constexpr std::size_t kSlotCount = 3;

// Races as the saves and the menus number them: 0 humano, 1 goblin, 2 anao,
// 3 esqueleto.
inline constexpr std::uint8_t kRaceCount = 4;

struct Saves {
    std::array<std::optional<core::CampaignRun>, kSlotCount> slots;
    // Per slot: rush key ("6c2p") -> the best rush with that route and party.
    std::array<std::map<std::string, core::Record>, kSlotCount> rush;
    std::array<std::optional<core::Attempt>, kSlotCount> attempts;
    std::array<std::uint8_t, kSlotCount> party_race{0, 0, 0};
    friend bool operator==(const Saves&, const Saves&) = default;
};

// The file's text: pretty-printed, members in their fixed order, sets and
// maps sorted.
std::string saves_to_json(const Saves& saves);
// The strict reading; the error names what was wrong with its line and
// column.
Result<Saves, std::string> parse_saves(std::string_view text);

// Writes the saves whole (through a temporary file, so a crash keeps the last
// file), unless CAMPAIGN_NO_SAVE is set or there is no data folder. Failures
// are logged; false when nothing was written for a reason other than the
// switch or the missing folder.
bool save_campaign(const Saves& saves);

// The saves on disk with every pending attempt settled (and, when there was
// one, written back); empty saves when there is no readable file. A file that
// cannot be parsed is warned about and kept aside as campaign.json.bad.
Saves load_saves();

// Takes the slot's pending attempt out and folds it into the slot's run;
// Kept when there was no attempt or no run. Does not write.
core::SettleOutcome settle_slot(Saves& saves, std::size_t slot);

// "{bosses}c{people}p"
std::string rush_key(std::size_t bosses, std::uint8_t people);

}  // namespace kestrova::client::campaign
