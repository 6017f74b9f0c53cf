// The invitation toast: a frame with an invitation on screen and nothing
// changing (the four systems, the display's key compared and kept), and a
// rebuild of the card with its two chips (despawn, spawn, layout).
//
//   BM_ToastIdleFrame    aim ≤ 2 µs
//   BM_ToastRebuild      aim ≤ 0.2 ms

#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace {

using namespace kestrova;
namespace toast = client::invite_toast;

void toast_world(engine::App& app, bool drawn) {
    if (drawn) {
        engine::render::RenderSettings render;
        render.headless_size = {1440, 810};
        app.insert_resource(render);
        app.add_plugin(engine::render::plugin);
        app.add_plugin(engine::ui::plugin);
        // No camera: the frame is laid out but not drawn.
    }
    app.init_state(client::AppState::Menu);
    app.add_message<client::net::NetEvent>();
    app.insert_resource(client::settings::Settings{});
    app.insert_resource(client::camera::Canvas{});
    app.insert_resource(client::assets::GameAssets{});
    app.insert_resource(client::net::Net{});
    app.insert_resource(client::online_menu::OnlineUi{});
    app.init_resource<client::menu::MenuState>();
    if (!app.world().has_resource<engine::Time>()) app.insert_resource(engine::Time{});
    app.add_plugin(toast::plugin);
    app.world().resource_mut<toast::Toasts>()->push(
        protocol::social_notice::Invite{1, "Bia", "ABCD", core::Mode::Classic});
    app.update();
}

void BM_ToastIdleFrame(benchmark::State& state) {
    engine::App app;
    toast_world(app, false);
    engine::World& world = app.world();
    for (auto _ : state) {
        app.update();
        benchmark::DoNotOptimize(world.resource<toast::Toasts>().queue.size());
    }
}
BENCHMARK(BM_ToastIdleFrame);

void BM_ToastRebuild(benchmark::State& state) {
    engine::App app;
    toast_world(app, true);
    engine::World& world = app.world();
    std::uint8_t lang = 0;
    for (auto _ : state) {
        // Another language is another display key: the card is built again.
        lang = static_cast<std::uint8_t>((lang + 1) % 3);
        world.resource_mut<client::settings::Settings>()->lang = static_cast<client::Lang>(lang);
        app.update();
    }
}
BENCHMARK(BM_ToastRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
