// Rebuilds of the shop page as the menu runs them every redraw (despawn,
// spawn, layout, the UI's draw list) at 1440 × 810, signed in, with every
// sold item on offer.
//
//   BM_RebuildShopLooks      aim ≤ 3 ms
//   BM_RebuildShopShowcase   aim ≤ 3 ms
#include <benchmark/benchmark.h>

#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/support/menu_page_world.hpp"
#include "protocol/cosmetics.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;

client::online_menu::OnlineUi week(std::uint8_t tab) {
    client::online_menu::OnlineUi online;
    protocol::ShopView v;
    v.coins = 640;
    v.diamonds = 35;
    v.gifts_left = 5;
    v.offers_end_at = 1772841600;
    for (const protocol::Cosmetic& c : protocol::cosmetic_catalogue()) {
        if (!c.sold) continue;
        const auto currency = c.set == 1 ? protocol::Currency::Diamonds : protocol::Currency::Coins;
        v.offers.push_back({std::string(c.key), currency, c.price, c.set == 1 ? std::optional(c.price) : std::nullopt});
    }
    v.owned = {std::string(protocol::cosmetic_catalogue()[1].key)};
    v.equipped = v.owned.front();
    online.shop = v;
    online.shop_ui.tab = tab;
    return online;
}

void run_rebuilds(benchmark::State& state, client::online_menu::OnlineUi online, std::size_t selected) {
    bench::MenuPageSetUp set_up;
    set_up.settings.account_token = "token";
    set_up.online = std::move(online);
    set_up.menu = bench::page_from_home(menu::MenuPage::Shop, selected);
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}

// The Looks tab: chips, the base races, the usual look and every item card
// with its picture, and the focused item large beside them.
void BM_RebuildShopLooks(benchmark::State& state) { run_rebuilds(state, week(0), 4); }
BENCHMARK(BM_RebuildShopLooks)->Unit(benchmark::kMicrosecond);

// The Showcase: its sparkles, the kinds, and the week's offers tagged.
void BM_RebuildShopShowcase(benchmark::State& state) { run_rebuilds(state, week(1), 3); }
BENCHMARK(BM_RebuildShopShowcase)->Unit(benchmark::kMicrosecond);

}  // namespace
