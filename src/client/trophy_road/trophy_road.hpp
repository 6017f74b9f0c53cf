#pragma once
// The trophy road (menu page 14): the milestones a player reaches by the
// trophy peaks of ranked play, each claimed once. The road shown is the web
// service's when it has come, else the built-in road lit by what the program
// knows of the player; a claim is one request at a time.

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
namespace kestrova::client::settings {
struct Settings;
}

namespace kestrova::client::trophy_road {

inline constexpr const auto& DEFAULT_ROAD = protocol::kDefaultRoad;

// The best of the account's all-time peak and its modes' peaks; 0 without
// an account.
std::int32_t local_peak(const online_menu::OnlineUi* online);
// The service's road when stored, else the built-in one lit by the local peak.
protocol::TrophyRoadView current_trophy_road(const online_menu::OnlineUi* online, const settings::Settings& settings);
// Reached and not claimed; 0 signed out.
std::uint32_t claimable_count(const protocol::TrophyRoadView& road, bool signed_in);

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
