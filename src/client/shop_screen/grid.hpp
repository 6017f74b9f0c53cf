#pragma once
// The body of the Looks and Showcase tabs: the grid's background (with the
// Showcase's sparkles), the chips row, the scrolling cards with the strip of
// the base races, the fade at its foot, and the detail panel of the item in
// focus.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/app/commands.hpp"

namespace kestrova::client::shop_screen {

struct ShopPanelContext;

void build_shop_item_grid(engine::ChildSpawner& parent, const ShopPanelContext& c);

// Component, on a card of the grid: the index of the page's row it shows.
// A move of the selection finds the two cards it restyles by it.
struct ShopCard {
    std::size_t index = 0;
    friend bool operator==(const ShopCard&, const ShopCard&) = default;
};

// One card, the card of row `index` (nothing for a row with no look), and
// the detail panel of `c.detail_row`: the parts a move of the selection
// draws again.
void spawn_shop_card(engine::ChildSpawner& parent, const ShopPanelContext& c, std::size_t index);
void spawn_shop_detail(engine::ChildSpawner& parent, const ShopPanelContext& c);

// The Showcase's sparkles over a grid of width x height: the same pattern at
// every build.
struct Sparkle {
    float left = 0, top = 0, side = 0, alpha = 0;
    friend bool operator==(const Sparkle&, const Sparkle&) = default;
};
std::vector<Sparkle> showcase_sparkles(float width, float height);

// The grid's top: the detail panel sits above it on a narrow screen.
float grid_top(float body_top, bool narrow);
// Where the scrolling cards start: under the chips row when there is one.
float cards_top(float grid_top, bool chips, bool touch_layout);

}  // namespace kestrova::client::shop_screen
