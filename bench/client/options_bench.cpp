// CPU time of the options pages: a whole rebuild of the settings, controls
// and player controls pages (despawn, spawn, layout and the UI's draw list),
// and one frame of the settings preview's animation over its 61 pieces,
// during the blast (the most writes) and before it.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/systems.hpp"
#include "client/options_screen/systems.hpp"
#include "client/session/match.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;

namespace {

struct PageWorld {
    engine::App app;
    engine::Schedule draw;  // the menu's draw system, as its plugin places it

    PageWorld(menu::MenuPage page, std::uint64_t arg) {
        engine::render::RenderSettings render;
        render.headless_size = {1440, 810};
        app.insert_resource(render);
        app.add_plugin(engine::render::plugin);
        app.add_plugin(engine::ui::plugin);
        engine::World& world = app.world();
        world.spawn(engine::render::Camera{}, engine::render::Transform{});
        client::settings::Settings settings;
        settings.effects = client::settings::EffectsLevel::High;
        settings.flashes = true;
        world.insert_resource(settings);
        world.insert_resource(client::session::LocalSetup{});
        world.insert_resource(client::camera::Canvas{});
        if (!world.has_resource<engine::Time>()) world.insert_resource(engine::Time{});
        world.insert_resource(client::touch::ScrollDrag{});
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(menu::MenuView{});
        world.insert_resource(menu::HoverGate{});
        menu::MenuState state;
        state.page = page;
        state.arg = arg;
        state.selected = 2;
        state.back = {{menu::MenuPage::Home, 0, 0}};
        world.insert_resource(state);
        app.update();
        draw.add(menu::draw_systems());
    }
    void rebuild() {
        engine::World& world = app.world();
        *world.resource_mut<menu::MenuView>() = menu::MenuView{};
        draw.run(world);
        engine::ui::ui_layout(world);
        engine::ui::ui_draw(world);
    }
};

void rebuild(benchmark::State& state, menu::MenuPage page, std::uint64_t arg) {
    PageWorld p(page, arg);
    for (auto _ : state) p.rebuild();
}

void BM_RebuildOptions(benchmark::State& state) { rebuild(state, menu::MenuPage::Options, 0); }
BENCHMARK(BM_RebuildOptions)->Unit(benchmark::kMicrosecond);
void BM_RebuildControls(benchmark::State& state) { rebuild(state, menu::MenuPage::Controls, 0); }
BENCHMARK(BM_RebuildControls)->Unit(benchmark::kMicrosecond);
void BM_RebuildPlayerControls(benchmark::State& state) { rebuild(state, menu::MenuPage::PlayerControls, 1); }
BENCHMARK(BM_RebuildPlayerControls)->Unit(benchmark::kMicrosecond);

// Frames of 1/60 s from `from` seconds, looping inside a window of the loop.
void preview_frames(benchmark::State& state, float from, float to) {
    PageWorld p(menu::MenuPage::Options, 0);
    p.rebuild();
    engine::Schedule preview;
    preview.add(client::options_screen::preview_systems());
    engine::World& world = p.app.world();
    float t = from;
    for (auto _ : state) {
        t += 1.0f / 60;
        if (t >= to) t = from;
        world.resource_mut<engine::Time>()->elapsed = engine::Duration::from_secs_f64(t);
        preview.run(world);
    }
}

void BM_AnimatePreviewBlast(benchmark::State& state) { preview_frames(state, 1.6f, 2.2f); }
BENCHMARK(BM_AnimatePreviewBlast);
void BM_AnimatePreviewFuse(benchmark::State& state) { preview_frames(state, 0.0f, 1.6f); }
BENCHMARK(BM_AnimatePreviewFuse);

}  // namespace
