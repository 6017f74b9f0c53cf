#pragma once
// What the shop page shows besides its rows, for the menu's rebuild key:
// the balances and the rewarded-ad offer, which change without a row's text
// changing.

#include <string>

namespace kestrova::client::menu {
struct PageKeyInput;
}

namespace kestrova::client::shop_screen {

void shop_page_key(std::string& out, const menu::PageKeyInput& in);

}  // namespace kestrova::client::shop_screen
