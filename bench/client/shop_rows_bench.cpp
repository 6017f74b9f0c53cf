// The shop page's rows of a full Looks tab: the item list and the rows made
// from it, with a shop view that owns a few items and offers every sold one.
#include <benchmark/benchmark.h>

#include "client/records/online_ui.hpp"
#include "client/shop/rows.hpp"
#include "protocol/cosmetics.hpp"

namespace client = kestrova::client;
namespace protocol = kestrova::protocol;

namespace {

client::online_menu::OnlineUi full_shop() {
    client::online_menu::OnlineUi ui;
    ui.shop.emplace();
    const auto catalogue = protocol::cosmetic_catalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const auto& c = catalogue[i];
        if (c.sold) ui.shop->offers.push_back({std::string(c.key), protocol::Currency(c.set), c.price, std::nullopt});
        if (i % 7 == 0) ui.shop->owned.emplace_back(c.key);
    }
    return ui;
}

void BM_ShopLooksTabRows(benchmark::State& state) {
    const auto ui = full_shop();
    for (auto _ : state) {
        auto items = client::shop::shop_item_list(ui.shop, false);
        auto rows = client::shop::shop_rows(ui, true);
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ShopLooksTabRows);

}  // namespace
