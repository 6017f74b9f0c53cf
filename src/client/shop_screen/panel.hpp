#pragma once
// Page 12 drawn as the shop: the balances with the shortcut to the Diamonds
// tab, the strip of four tabs with the week's note, the tab's rows, the
// status line, and the open dialog over it all. Rebuilt whole on every
// redraw from the online menus' state but a move of the selection between
// the grid's cards (focus.hpp); keeps nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "client/shop/rows.hpp"
#include "client/shop_screen/layout.hpp"

namespace kestrova::engine {
class ChildSpawner;
}
namespace kestrova::client::menu {
struct PageBuild;
struct PageKeyInput;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop_screen {

struct ShopPanelContext;

void build_shop_panel(engine::ChildSpawner& root, const menu::PageBuild& build);
// What the page's builders read, from the build, the tab's rows and the open
// dialog's rows.
ShopPanelContext shop_panel_context(const menu::PageBuild& build, const std::vector<shop::ShopRow>& rows,
                                    const std::optional<std::vector<shop::ShopRow>>& dialog_rows);
// What the page shows besides its rows' words: the balances and the pass's
// state, so that a change of either redraws it.
void shop_page_key(std::string& out, const menu::PageKeyInput& in);

// The shop's metrics as the page draws them under its header and above the
// hints bar.
ShopLayout shop_page_layout(float width, float height, bool touch);

// The row the item grid's detail panel shows: the card at the cursor, else
// the card of what the player wears in the shown kind, else the first card;
// kind 255 when the tab lists no card.
shop::ShopRow shop_detail_row(const online_menu::OnlineUi& online, const std::vector<shop::ShopRow>& rows,
                              std::size_t cursor, bool dialog_open);

}  // namespace kestrova::client::shop_screen
