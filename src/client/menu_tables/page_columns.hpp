#pragma once
// The page table's columns that join a page module's own rule to the
// question the menu asks of every page: how its list follows the selection,
// how it restyles a moved selection and which status line it shows, where
// the page module's rule takes other arguments than the menu's question.

#include <cstddef>
#include <optional>

#include "client/menu/draw.hpp"
#include "client/menu/scroll.hpp"

namespace kestrova::client::menu_tables {

// The clan's members card once the player's clan has loaded; the standard
// list on the glass before that.
float clan_scroll(const menu::KeepInViewInput& in, float offset);
float board_scroll(const menu::KeepInViewInput& in, float offset);
float shop_scroll(const menu::KeepInViewInput& in, float offset);
float friends_scroll(const menu::KeepInViewInput& in, float offset);
float trophy_road_scroll(const menu::KeepInViewInput& in, float offset);
float ranked_scroll(const menu::KeepInViewInput& in, float offset);

bool sound_test_restyle(engine::World& world, const menu::PageBuild& build, std::size_t was_selected);

// The game server link's status, as the online menus word it.
std::optional<menu::StatusLine> link_status(const engine::World& world, menu::MenuPage page, Lang lang);

}  // namespace kestrova::client::menu_tables
