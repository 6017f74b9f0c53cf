#pragma once
// What the shop page's rows do: the tab and filter steps, and the one
// dispatcher the menu calls for a shop row.

#include <cstddef>
#include <cstdint>

#include "client/shop/rows.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::shop {

// Whether the row reacted; the menu plays the change sound for a step and
// the confirm sound for a confirm.
bool run_shop_row_action(engine::World& world, const ShopRow& row, int step, bool confirm);

void next_shop_tab(engine::World& world);
void set_shop_tab(engine::World& world, std::uint8_t tab);
void step_shop_filter(engine::World& world, int step);
void set_rarity_filter(engine::World& world, std::uint8_t value);
void set_chosen_slot(engine::World& world, std::uint8_t slot);
void after_filter_change(engine::World& world);
void set_menu_selection(engine::World& world, std::size_t index);

// Wears an owned entry, buys with two presses, or opens the exchange dialog
// when the balance falls short.
void cosmetic_row_action(engine::World& world, std::size_t index);
// Two presses exchange the row's amount of diamonds for coins.
void exchange_row_action(engine::World& world);
// The row's amount by tens, wrapping between 10 and the diamonds held.
void step_exchange_amount(engine::World& world, int step);
// The hero's race: the plain look of it in the settings, its voice, and the
// account told while signed in.
void pick_race(engine::World& world, std::uint8_t race);
void send_race_request(engine::World& world, std::uint8_t race);
void tap_gift_button(engine::World& world, std::size_t index);
void refresh_page_command(engine::World& world);

// The pointer's shortcuts to a tab and a filter value (a kind when `slot`).
void tap_shop_tab(engine::World& world, std::uint8_t tab);
void tap_shop_filter(engine::World& world, bool slot, std::uint8_t value);

}  // namespace kestrova::client::shop
