#pragma once
// How the arrow keys move over the shop page: the tab row and the chips
// take value steps, the cards move as a grid of the layout's columns, the
// Diamonds and Pass rows by their own neighbours.

#include <cstddef>
#include <vector>

#include "client/menu/nav_rules.hpp"
#include "client/shop/rows.hpp"

namespace kestrova::client::shop_screen {

menu::NavOutcome shop_nav(const std::vector<shop::ShopRow>& rows, std::size_t selected, std::size_t columns,
                          bool narrow, menu::NavMove move);

// The scroll offset that keeps the selected card in view in the item grid's
// scrolling area (`strip` when the base races strip heads the cards); other
// rows leave the offset alone.
float shop_card_scroll(const std::vector<shop::ShopRow>& rows, std::size_t selected, float width, float height,
                       bool touch, float offset);

// The page table's rule for the shop page.
menu::NavOutcome shop_page_rule(const menu::NavContext& context, menu::NavMove move);

}  // namespace kestrova::client::shop_screen
