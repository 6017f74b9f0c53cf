/*
 * Appends to the menu's rebuild key the balances and the ad offer, ending each part with the
 * control character 0x1f. The separator keeps neighbouring numbers apart: 12 coins and 3 diamonds
 * must not read like 1 and 23.
 */
#include "client/shop_screen/page_key.hpp"

#include <fmt/format.h>

#include <iterator>

#include "client/menu/draw.hpp"
#include "client/online/online_menu.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::shop_screen {

void shop_page_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world->get_resource<online_menu::OnlineUi>();
    if (!online) return;
    if (online->shop)
        fmt::format_to(std::back_inserter(out), "{}\x1f{}\x1f", online->shop->coins, online->shop->diamonds);
    const auto& offer = online->rewarded;
    fmt::format_to(std::back_inserter(out), "a{}", offer.state);
    if (offer.ads)
        fmt::format_to(std::back_inserter(out), ":{}:{}:{}", offer.ads->enabled, offer.ads->left, offer.ads->coins);
    out += '\x1f';
}

}  // namespace kestrova::client::shop_screen
