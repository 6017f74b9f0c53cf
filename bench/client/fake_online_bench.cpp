// CPU time of putting a capture's invented online state in place for the
// shop screen: the account, clan, friends and the shop view with the week's
// offers over the whole catalogue, on a world with the online menus.
#include <benchmark/benchmark.h>

#include "client/api/transport/api.hpp"
#include "client/autoshot/fake.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/rows.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;

namespace {

void BM_InstallFakeOnlineShop(benchmark::State& state) {
    engine::App app;
    app.insert_resource(client::settings::default_settings());
    app.init_resource<client::menu::MenuState>();
    app.init_resource<engine::Time>();
    app.add_plugin(client::api::plugin);
    app.add_plugin(client::online_menu::plugin);
    if (!app.world().has_resource<client::net::Net>()) app.init_resource<client::net::Net>();
    client::settings::Settings settings = client::settings::default_settings();
    for (auto _ : state) {
        client::autoshot::install_fake_online(app.world(), settings, "shop", true);
        benchmark::DoNotOptimize(app.world().resource<client::online_menu::OnlineUi>().shop);
    }
    client::shop::set_shop_shows_all(false);
}

}  // namespace

BENCHMARK(BM_InstallFakeOnlineShop)->Unit(benchmark::kMicrosecond);
