/*
 * Both steppers read the campaign resource, move one value round a ring by the given step, write
 * it back and post their sounds as messages. The race is saved with the slot at once, while the
 * bot count is only set on the resource.
 */
#include "client/campaign/campaign_menu/party.hpp"

#include <algorithm>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_run.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_menu {

namespace {

constexpr std::uint8_t kRaceVoice = 4;

// C++ keeps the sign of a remainder, so the second modulo brings it back into range: wrap(-1, 3)
// is (-1 + 3) % 3 = 2. The count must be above zero.
int wrap(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

void cycle_party_race(engine::World& world, int step) {
    const campaign::Campaign& c = world.resource<campaign::Campaign>();
    if (!c.selected || *c.selected >= campaign::kSlotCount) return;
    const std::vector<std::uint8_t> races = campaign::unlocked_races(c);
    if (races.size() < 2) return;
    const std::size_t slot = *c.selected;
    const auto at = std::find(races.begin(), races.end(), c.saves.party_race[slot]);
    // A stored race that is not among the unlocked ones counts as position 0, so a step of 1 lands
    // on the second race.
    const int from = at == races.end() ? 0 : int(at - races.begin());
    const std::uint8_t race = races[std::size_t(wrap(from + step, int(races.size())))];
    {
        auto m = world.resource_mut<campaign::Campaign>();
        m->saves.party_race[slot] = race;
        (void)campaign::save_campaign(m->saves);
    }
    world.write_message(audio::PlaySfx{kSelectSound});
    world.write_message(audio::PlayVoice{race, kRaceVoice});
}

void cycle_bots(engine::World& world, int step) {
    auto c = world.resource_mut<campaign::Campaign>();
    // With 3 people there are 2 choices, 0 or 1 bot. The clamp keeps the divisor in wrap between 1
    // and 4.
    const int choices = 5 - std::clamp<int>(c->people, 1, 4);
    c->bots = static_cast<std::uint8_t>(wrap(int(c->bots) + step, choices));
    world.write_message(audio::PlaySfx{kSelectSound});
}

}  // namespace kestrova::client::campaign_menu
