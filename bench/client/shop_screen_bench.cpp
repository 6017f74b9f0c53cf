// Rebuilds of the shop page as the menu runs them every redraw (despawn,
// spawn, layout, the UI's draw list) at 1440 × 810, signed in, with every
// sold item on offer.
//
//   BM_RebuildShopLooks      aim ≤ 3 ms
//   BM_RebuildShopShowcase   aim ≤ 3 ms
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/systems.hpp"
#include "client/online/online_menu.hpp"
#include "client/session/match.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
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
    engine::App app;
    engine::render::RenderSettings render;
    render.headless_size = {1440, 810};
    app.insert_resource(render);
    app.add_plugin(engine::render::plugin);
    app.add_plugin(engine::ui::plugin);
    engine::World& world = app.world();
    world.spawn(engine::render::Camera{}, engine::render::Transform{});
    client::settings::Settings settings;
    settings.account_token = "token";
    world.insert_resource(settings);
    world.insert_resource(client::session::LocalSetup{});
    world.insert_resource(client::camera::Canvas{});
    if (!world.has_resource<engine::Time>()) world.insert_resource(engine::Time{});
    world.insert_resource(client::touch::ScrollDrag{});
    world.insert_resource(client::assets::GameAssets{});
    world.insert_resource(menu::MenuView{});
    world.insert_resource(menu::HoverGate{});
    world.insert_resource(std::move(online));
    menu::MenuState menu_state;
    menu_state.page = menu::MenuPage::Shop;
    menu_state.selected = selected;
    menu_state.back = {{menu::MenuPage::Home, 0, 0}};
    world.insert_resource(menu_state);
    app.update();
    engine::Schedule draw;
    draw.add(menu::draw_systems());
    for (auto _ : state) {
        *world.resource_mut<menu::MenuView>() = menu::MenuView{};
        draw.run(world);
        engine::ui::ui_layout(world);
        engine::ui::ui_draw(world);
    }
}

// The Looks tab: chips, the base races, the usual look and every item card
// with its picture, and the focused item large beside them.
void BM_RebuildShopLooks(benchmark::State& state) { run_rebuilds(state, week(0), 4); }
BENCHMARK(BM_RebuildShopLooks)->Unit(benchmark::kMicrosecond);

// The Showcase: its sparkles, the kinds, and the week's offers tagged.
void BM_RebuildShopShowcase(benchmark::State& state) { run_rebuilds(state, week(1), 3); }
BENCHMARK(BM_RebuildShopShowcase)->Unit(benchmark::kMicrosecond);

}  // namespace
