// A rebuild of the online play page as the menu runs it every redraw (the
// rows' texts, despawn, spawn, layout, the UI's draw list), signed in, with
// 100 friends in all four presences and two invitations kept.
//
//   BM_RebuildOnlinePage   aim ≤ 1.5 ms
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/systems.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/session/match.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;
namespace pr = protocol::presence;

protocol::FriendsView big_view() {
    protocol::FriendsView v;
    for (std::int64_t i = 0; i < 100; ++i) {
        protocol::Presence p = pr::Offline{};
        if (i % 4 == 1) p = pr::Online{};
        if (i % 4 == 2) p = pr::Lobby{"ABCD", core::Mode::GoldRush, 2, 4};
        if (i % 4 == 3) p = pr::Playing{core::Mode::Paint};
        v.friends.push_back({i + 1, "Mineira" + std::to_string(i), p, false});
    }
    return v;
}

void BM_RebuildOnlinePage(benchmark::State& state) {
    engine::App app;
    engine::render::RenderSettings render;
    render.headless_size = {1440, 810};
    app.insert_resource(render);
    app.add_plugin(engine::render::plugin);
    app.add_plugin(engine::ui::plugin);
    engine::World& world = app.world();
    world.spawn(engine::render::Camera{}, engine::render::Transform{});
    client::settings::Settings settings;
    settings.account_token = "t";
    world.insert_resource(std::move(settings));
    world.insert_resource(client::session::LocalSetup{});
    world.insert_resource(client::camera::Canvas{});
    if (!world.has_resource<engine::Time>()) world.insert_resource(engine::Time{});
    world.insert_resource(client::touch::ScrollDrag{});
    world.insert_resource(client::assets::GameAssets{});
    world.insert_resource(client::net::Net{});
    world.insert_resource(menu::MenuView{});
    world.insert_resource(menu::HoverGate{});
    client::online_menu::OnlineUi online;
    online.friends = big_view();
    online.kept_invites = {{2, "LuaDinamite", "ABCD", core::Mode::BattleRoyale, 0},
                           {1, "PedroPolvora", "EFGH", core::Mode::Deathmatch, 0}};
    world.insert_resource(std::move(online));
    menu::MenuState menu_state;
    menu_state.page = menu::MenuPage::Players;
    menu_state.back = {{menu::MenuPage::Home, 0, 0}};
    menu_state.selected = 2;  // an invitation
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
BENCHMARK(BM_RebuildOnlinePage)->Unit(benchmark::kMicrosecond);

}  // namespace
