#pragma once
// Where the level browser meets the screens around it: the background
// fetch of the selected card's detail, the account signed in or out
// elsewhere, and the browser opened from the local match's map row for one
// mode.

#include "core/game/mode.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor::hub {
struct LevelPageState;
struct PublishedLevels;
}

namespace kestrova::client::community {

// A selection resting this long on a card fetches its detail.
inline constexpr float kPrefetchRestSecs = 0.35f;

// Each frame: on the Explore tab of the hub, no detail open, the selected
// card's detail asked for once the selection has rested, one at a time,
// never offline.
void prefetch_selected_level(engine::World& world);

// Each frame, in every state: a sign-in or sign-out, wherever it happened,
// drops what the browser holds for the account before, asks again for the
// open level and, on the hub, for what its tab shows.
void follow_account(engine::World& world);

// The Explore tab showing the community's levels for a mode: filters put
// in place for this visit, the saved ones back on leaving the editor.
void open_community_maps(engine::World& world, core::Mode mode);
// The campaign's Challenges: the Explore tab with the saved order and
// period, filtered to the community's Challenges, the filter sheet open,
// and leaving the hub back to the campaign.
void open_campaign_challenges(engine::World& world);

// What the hub's page of the open level shows; false while no level is open.
bool level_page_state(const engine::World& world, editor::hub::LevelPageState& state);
// My maps' published list: the browser's own levels, how their request
// stands and whether an account is signed in.
void published_levels(const engine::World& world, editor::hub::PublishedLevels& levels);

}  // namespace kestrova::client::community
