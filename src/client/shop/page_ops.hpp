#pragma once
// What the shop page asks while it is built and pressed: the rows of the
// open dialog, the key worn in a slot, and the two commands of its pointer
// controls (the shortcut to the Diamonds tab, a press on an item card).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client/shop/rows.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop {

// The gift dialog's rows, else the exchange dialog's; none while neither is
// open.
std::optional<std::vector<ShopRow>> exchange_dialog_rows(const online_menu::OnlineUi& ui);
// The key worn in the slot, from the shop view, else the account.
std::optional<std::string_view> worn_item_key(const online_menu::OnlineUi& ui, std::uint8_t slot);

void open_diamonds_tab(engine::World& world);
// A press on a card: the selected row acts, another row is selected first.
void press_shop_row(engine::World& world, const ShopRow& row, std::size_t entry_index);

}  // namespace kestrova::client::shop
