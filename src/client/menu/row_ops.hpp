#pragma once
// Row operations that are not tied to one kind: the on/off mark of toggle
// rows, keeping the selected row in view, and the current map among a mode's
// map choices.

#include <cstdint>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/records/match.hpp"
#include "core/game/map_choice.hpp"

namespace kestrova::client::menu {

// 0 off, 1 on, 2 not a toggle.
std::uint8_t entry_toggle_state(const MenuEntry& entry, bool flashes, const session::LocalSetup& setup,
                                const net::Net* net, const online_menu::OnlineUi* online);

// The scroll offset that keeps the selected row (with a 6 px margin) in view.
float scroll_to_entry(float offset, const std::vector<MenuEntry>& entries, std::size_t selected,
                      float row_height, float row_gap, float view_height, bool touch);

// The index of the set-up's map for its mode among `choices` (the community
// item is the last one); 0 when it is not among them.
std::size_t mode_map_index(const session::LocalSetup& setup, const std::vector<core::MapChoice>& choices);

}  // namespace kestrova::client::menu
