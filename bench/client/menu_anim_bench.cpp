// CPU time of a frame of the three menu animation systems (pulse, frame
// animation, sparkles) over 300 marked nodes, 100 of each, the clock moving
// one sixtieth of a second a frame; and the same frame of an empty program,
// the floor the systems add to.
#include <benchmark/benchmark.h>

#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/ui.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/ui.hpp"

namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace ui = kestrova::client::ui;

namespace {

void manual_clock(engine::App& app) {
    auto clock = app.world().resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = engine::Duration::millis(16);
}

void BM_MenuAnimations300(benchmark::State& state) {
    engine::App app;
    app.add_plugin(ui::plugin);
    manual_clock(app);
    auto& world = app.world();
    eui::ImageNode cell;
    cell.atlas = engine::render::TextureAtlas{{}, 0};
    for (int i = 0; i < 100; ++i) {
        world.spawn(eui::Node{}, eui::ImageNode{}, ui::Pulse{});
        world.spawn(eui::Node{}, cell, ui::UiAnim{148u + 68u * (i % 4), 8, 6.5f});
        world.spawn(eui::Node{}, eui::BackgroundColor{engine::render::srgb(1, 1, 1)},
                    ui::Twinkle{static_cast<float>(i) * 2.1f});
    }
    app.update();
    for (auto _ : state) app.update();
}
BENCHMARK(BM_MenuAnimations300);

void BM_EmptyFrame(benchmark::State& state) {
    engine::App app;
    manual_clock(app);
    app.update();
    for (auto _ : state) app.update();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
