/*
 * Steps the party's race and bot count through their choices in a ring, and works out the races a
 * campaign level offers. A race change is saved at once and announced with a voice line, while the
 * bot count changes in the campaign resource without a save.
 */
#include "client/campaign/party.hpp"

#include <algorithm>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/saves.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign {

namespace {

constexpr std::uint8_t kNewRaceLine = 4;

// C++ remainders keep the dividend's sign, so the count is added back: wrap(-1, 4) gives 3. The
// count must not be 0.
int wrap(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

std::uint8_t stepped_race(std::span<const std::uint8_t> races, std::uint8_t current, int step) {
    if (races.empty()) return current;
    const auto found = std::find(races.begin(), races.end(), current);
    // An unlisted race counts as the first: from {2, 5, 7}, race 9 stepped by 1 gives 5.
    const int at = found == races.end() ? 0 : static_cast<int>(found - races.begin());
    return races[static_cast<std::size_t>(wrap(at + step, static_cast<int>(races.size())))];
}

std::optional<looks::CampaignRaceSet> level_race_set(const engine::World& world, const core::Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level || level->stage == core::kStageFromMap) return std::nullopt;
    const auto* run = world.get_resource<Campaign>();
    if (!run || !active_run(*run)) return std::nullopt;
    std::optional<std::uint8_t> party;
    if (run->selected && *run->selected < run->saves.party_race.size()) party = run->saves.party_race[*run->selected];
    return looks::campaign_race_set(unlocked_races(*run), party);
}

std::uint8_t stepped_bots(std::uint8_t bots, std::uint8_t people, int step) {
    // One person has four choices, 0 to 3 bots, so 3 stepped by 1 returns to 0. Four or more
    // people leave just 0.
    const int choices = std::max(5 - static_cast<int>(people), 1);
    return static_cast<std::uint8_t>(wrap(static_cast<int>(bots) + step, choices));
}

void cycle_party_race(engine::World& world, int step) {
    const Campaign& now = world.resource<Campaign>();
    if (!now.selected || *now.selected >= kSlotCount) return;
    const std::vector<std::uint8_t> races = unlocked_races(now);
    // With fewer than two races there is nothing to step to, so no save or sound follows.
    if (races.size() < 2) return;
    auto c = world.resource_mut<Campaign>();
    std::uint8_t& race = c->saves.party_race[*c->selected];
    race = stepped_race(races, race, step);
    save_campaign(c->saves);
    sound(world, kSelectSound);
    world.write_message(audio::PlayVoice{race, kNewRaceLine});
}

void cycle_bots(engine::World& world, int step) {
    // A co-op game's bots are the server's (campaign_online asks for them).
    if (world.resource<Campaign>().coop) return;
    auto c = world.resource_mut<Campaign>();
    c->bots = stepped_bots(c->bots, c->people, step);
    sound(world, kSelectSound);
}

}  // namespace kestrova::client::campaign
