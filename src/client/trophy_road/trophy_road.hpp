#pragma once
// The trophy road (menu page 14): the milestones a player reaches by the
// trophy peaks of ranked play, each claimed once. The road shown, the web
// service's when it has come, else the built-in road lit by what the program
// knows of the player, is the online answers' (comp/rewards.hpp); a claim is
// one request at a time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/menu/entries.hpp"
#include "protocol/trophy_road.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::trophy_road {

inline constexpr const auto& DEFAULT_ROAD = protocol::kDefaultRoad;

// Milestone `index`'s entry confirmed: true when it acted.
bool claim_trophy_road(engine::World& world, std::size_t index);
// One claim on its way at most; signed out, the sign-in page instead.
bool send_trophy_claim(engine::World& world, std::int32_t trophies, protocol::MilestoneScope scope);
// A card's claim or sign-in button: the entry selected, then the claim.
void claim_from_button(engine::World& world, std::optional<std::size_t> entry, std::int32_t trophies,
                       protocol::MilestoneScope scope);

// The page's rows: one Milestone a milestone, then Crates while crates wait.
void trophy_road_entries(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in);

void plugin(engine::App& app);

}  // namespace kestrova::client::trophy_road
