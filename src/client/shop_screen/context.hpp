#pragma once
// What every builder of the shop page reads, filled by the panel at each
// redraw from the menu's page build and the online menus' state.

#include <cstddef>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/shop/rows.hpp"
#include "client/shop_screen/layout.hpp"
#include "client/texts.hpp"
#include "client/ui/sizes.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop_screen {

struct ShopPanelContext {
    std::vector<shop::ShopRow> dialog_rows;  // the open dialog's rows; empty when none is open
    std::vector<shop::ShopRow> rows;         // the tab's rows, the tab strip first
    shop::ShopRow detail_row{static_cast<shop::ShopRowKind>(255)};  // kind 255: none
    std::size_t dialog_cursor = 0;
    std::size_t cursor = 0;
    const assets::GameAssets* assets = nullptr;  // also the icon set's pictures
    const online_menu::OnlineUi* online = nullptr;
    bool signed_in = false;
    ShopLayout layout;
    float scroll = 0;
    Lang language = Lang::Pt;
    bool panel_focus = false;
    bool touch = false;  // the larger texts of touch mode
    // The page's menu entries, one a row, for the rows' pointer observers.
    const std::vector<menu::MenuEntry>* entries = nullptr;

    float text(float normal, float large) const { return ui::touch_or(touch, normal, large); }
    // No dialog row of kind 13 or more takes the focus from the tab's rows.
    bool rows_focusable() const {
        return dialog_rows.empty() || static_cast<unsigned>(dialog_rows.front().kind) <= 12;
    }
    const menu::MenuEntry* entry(std::size_t index) const {
        return entries && index < entries->size() && dialog_rows.empty() ? &(*entries)[index] : nullptr;
    }
};

inline constexpr auto kNoRow = static_cast<shop::ShopRowKind>(255);

}  // namespace kestrova::client::shop_screen
