#pragma once
// The item in focus shown large beside the grid (above it on a narrow
// screen): its picture on the pedestal, name, rarity, description, the
// week's offer, the hint of its kind, the one button that acts on it and
// the gift button of the showcase items.

#include "client/shop/rows.hpp"
#include "engine/app/commands.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::shop_screen {

struct ShopPanelContext;

// Component, on the detail panel's node.
struct ShopDetail {
    friend bool operator==(const ShopDetail&, const ShopDetail&) = default;
};

// `node` is the panel's place and size, `width` its width in pixels.
void build_shop_item_detail(engine::ChildSpawner& parent, const ShopPanelContext& c, const shop::ShopRow& row,
                            engine::ui::Node node, float width);

// What the action button shows and whether it acts.
struct ActionLook {
    enum class Art : std::uint8_t { Accent, Row, Inert };
    Art art = Art::Inert;
    bool dimmed = true;
    bool pressable = false;
    friend bool operator==(const ActionLook&, const ActionLook&) = default;
};
ActionLook action_look(bool signed_in, bool busy, const shop::ShopItemStatus& status, bool listed);

}  // namespace kestrova::client::shop_screen
