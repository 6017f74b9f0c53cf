#pragma once
// The clan page as the hub builds it: without a clan its rows as the
// standard list; in a clan the panel that presents it (the emblem, the week's
// goal and its tiers, the crate, opening and leaving buttons, and the card of
// join requests and members), whose buttons and rows stand for the page's
// entries. Also where the arrows go over the panel, and how the members card
// follows the selection.

#include <cstddef>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/nav_rules.hpp"

namespace kestrova::engine {
class ChildSpawner;
class World;
}
namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::clan_screen {

void build_clan_page(engine::ChildSpawner& root, const menu::PageBuild& build);

// Whether the page's rows are a clan's (the panel is shown).
bool shows_panel(const std::vector<menu::MenuEntry>& entries);

// The panel's focus: its buttons (the crate entry, Joining, Leave) then the
// members list, in one column in the portrait layout, two otherwise. Left on
// a join request is that row's own Left step (a refusal).
menu::NavOutcome clan_nav_step(const std::vector<menu::MenuEntry>& entries, std::size_t selected,
                               menu::NavMove move, bool portrait);
// The page table's rule: the panel's steps in a clan, the list's otherwise.
menu::NavOutcome clan_page_rule(const menu::NavContext& context, menu::NavMove move);

// The members card's height of view: the list as the screen laid it out
// last (in portrait the card takes the height the page leaves it), else
// the card's own fixed height.
float members_viewport(bool touch, bool portrait);
float members_viewport(engine::World& world, bool touch, bool portrait);
// The members card's offset that keeps the selected row in view; entries
// outside the members list leave it alone.
float clan_members_offset(const std::vector<menu::MenuEntry>& entries, std::size_t selected, float offset,
                          float viewport);

}  // namespace kestrova::client::clan_screen
