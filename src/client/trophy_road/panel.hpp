#pragma once
// The trophy road page as the hub builds it: the header with the all-time
// peak, its bar and crest, the ready pill and the crates button; and the road,
// a rail of milestones lit up to the player's peaks with a card for each,
// scrolled sideways between two arrows (or downwards when narrow).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/nav_rules.hpp"
#include "client/menu/page_table.hpp"

#include "engine/render/color.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::engine {
class ChildSpawner;
class World;
}  // namespace kestrova::engine
namespace kestrova::client::menu {
struct PageBuild;
struct PageKeyInput;
}

namespace kestrova::client::trophy_road {

void build_trophy_road_page(engine::ChildSpawner& root, const menu::PageBuild& build);
// What the page shows besides its rows: the road as the service last sent
// it (each milestone's state, the peaks), the claim on its way and the
// crates waiting, so that a claim's answer redraws the cards.
void trophy_road_key(std::string& out, const menu::PageKeyInput& in);

engine::render::Color scope_colour(const protocol::MilestoneView& m);
engine::render::Color reward_accent(const protocol::MilestoneView& m);

// How much of milestone `i`'s two rail halves its scope's peak lights, 0..1.
struct RailFill {
    float upper = 0, lower = 0;
};
RailFill rail_fill(const protocol::TrophyRoadView& road, std::size_t i);

// The road's frame: the page's content width.
float content_width(float width);
// The road's offset that keeps the selected milestone in view; other
// entries leave it alone.
float scroll_to_selected(float width, float height, bool touch, const std::vector<menu::MenuEntry>& entries,
                         std::size_t selected, float offset);
// Wide, the milestones are a row under the crates button; narrow, one list.
menu::NavOutcome trophy_road_rule(const menu::NavContext& context, menu::NavMove move);
// The tab keys: three milestones on or back, held at the road's ends; off
// the milestones, from the first.
std::size_t milestones_step(const std::vector<menu::MenuEntry>& entries, std::size_t selected, int step);
// Where the road opens: signed in, the first milestone reached and not
// claimed; otherwise, or with none, the first not reached; with all
// reached, the last.
std::size_t start_milestone(const protocol::TrophyRoadView& road, bool signed_in);
menu::PageStart road_start(const engine::World& world);

// An arrow press: the offset moved by `step`, never below 0.
void scroll_road_by(engine::World& world, float step);

}  // namespace kestrova::client::trophy_road
