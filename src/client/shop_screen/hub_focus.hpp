#pragma once
// Focus rules of the hub's two-dimensional parts: a header of main buttons
// beside side links, the rows of a room page's grid by their key, and the
// groups of the shop page's rows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu_hub/board_focus.hpp"
#include "client/shop/rows.hpp"

namespace kestrova::client::shop_screen {

enum class HubDirection : std::uint8_t { Up, Down, Left, Right, Confirm };

// The crates button, the shop and options links on one side, the clan and
// trophy-road links on the other; one list when `single_column`.
menu_hub::FocusStep hub_header_focus_step(std::span<const menu::MenuEntry> entries, std::size_t current,
                                          HubDirection direction, bool single_column);

// The entry of a grid row by its key, (key, entry) pairs in key order; row 3
// is entered on its last entry.
std::optional<std::size_t> row_key_entry(std::span<const std::pair<std::uint8_t, std::size_t>> rows, std::uint8_t key);

// The group of a shop row's kind (kinds 9 to 12, the pass list, are group 7).
std::uint8_t shop_group(shop::ShopRowKind kind);
// The position of the first row of the group.
std::optional<std::size_t> find_shop_group(std::span<const shop::ShopRow> rows, std::uint8_t group);

}  // namespace kestrova::client::shop_screen
