#pragma once
// Three blocks of the shop's tabs: the sign-in prompt of the Pass and
// Diamonds tabs while signed out, the card of a purchase with its price,
// the balances and what is missing, and the framed tile of one cosmetic on
// its pedestal.

#include <cstdint>
#include <optional>
#include <string>

#include "client/records/shop_state.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::shop_screen {

struct ShopPanelContext;
struct ShopRowLook;

// Over the body's rectangle, the hint and the sign-in row's button; nothing
// without a sign-in row.
void spawn_signin_prompt(engine::ChildSpawner& parent, const ShopPanelContext& c, float left, float top,
                         float width, float bottom);

enum class Cover : std::uint8_t { Short, Exchange, Covered };
void spawn_purchase_card(engine::ChildSpawner& parent, const ShopPanelContext& c, const shop::Purchase& purchase,
                         Cover cover, std::uint32_t shortfall, float width);

struct TileLabel {
    std::string sub;  // may be empty
    std::string title;
    engine::render::Color title_colour{1, 1, 1, 1};
};
// The tile's height at `scale`: the picture, the pedestal and the label's room.
float item_tile_height(float scale, bool labelled);
// A skin stands as the showcase figure (it plays the showcase loop); the
// other kinds as their preview at `scale`.
void spawn_item_tile(engine::ChildSpawner& parent, const assets::GameAssets& assets, const ShopRowLook& look,
                     engine::render::Color tint, bool sparkles, float width, float scale,
                     const std::optional<TileLabel>& label, bool touch);

}  // namespace kestrova::client::shop_screen
