#pragma once
// Page 12 drawn as the shop: the balances with the shortcut to the Diamonds
// tab, the strip of four tabs with the week's note, the tab's rows, the
// status line, and the open dialog over it all. Rebuilt whole on every
// redraw from the online menus' state; keeps nothing.

namespace kestrova::engine {
class ChildSpawner;
}
namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::shop_screen {

void build_shop_panel(engine::ChildSpawner& root, const menu::PageBuild& build);

}  // namespace kestrova::client::shop_screen
