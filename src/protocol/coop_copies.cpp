/*
 * Updates one save slot in place and answers whether its contents changed, so a caller can skip a
 * needless save. An absent or out-of-range slot leaves the array untouched and yields false in
 * both updating functions.
 */
#include "protocol/coop_copies.hpp"

namespace kestrova::protocol {

namespace {

bool usable(std::optional<std::size_t> slot) { return slot && *slot < std::tuple_size_v<SaveSlots>; }

// A fresh run for one person; a difficulty byte the wire cannot mean plays
// as Normal.
core::CampaignRun fresh_run(std::uint8_t difficulty, std::uint8_t friendly_fire) {
    return core::new_campaign_run(difficulty < 3 ? core::Difficulty(difficulty) : core::Difficulty::Normal,
                                  friendly_fire != 0, 1);
}

}  // namespace

bool update_member_slot(std::optional<std::size_t> slot, const core::CampaignRun& run, SaveSlots& slots) {
    if (!usable(slot)) return false;
    auto& stored = slots[*slot];
    // Comparing before storing makes a second, identical copy of the run count as no change.
    if (stored && *stored == run) return false;
    stored = run;
    return true;
}

bool merge_party_progress(std::uint8_t coop_mode, std::optional<std::size_t> slot, const LevelResult& result,
                          std::uint8_t difficulty, std::uint8_t friendly_fire, SaveSlots& slots) {
    if (coop_mode != 0 || !usable(slot)) return false;
    auto& stored = slots[*slot];
    if (!stored) stored = fresh_run(difficulty, friendly_fire);
    const auto before = stored->medals.find(result.level);
    // Copied by value, since the merge below may overwrite the stored entry. Nothing here means
    // the level had no entry yet, and the final test then reports a change even when the result
    // brings no medal.
    const std::optional<core::Medals> old =
        before == stored->medals.end() ? std::nullopt : std::optional<core::Medals>(before->second);
    // Medals are only ever set, never taken back.
    core::Medals& m = core::medals_for(*stored, result.level);
    m.cleared = m.cleared || result.medals.cleared;
    m.target = m.target || result.medals.target;
    m.sample = m.sample || result.medals.sample;
    return !old || *old != m;
}

std::size_t first_party_slot(const SaveSlots& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) return i;
    // An array with no runs also gives 0, so the caller must still test the slot itself.
    return 0;
}

}  // namespace kestrova::protocol
