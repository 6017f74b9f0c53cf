// CPU time of the options pages: a whole rebuild of the settings, controls
// and player controls pages (despawn, spawn, layout and the UI's draw list),
// and one frame of the settings preview's animation over its 61 pieces,
// during the blast (the most writes) and before it.
#include <benchmark/benchmark.h>

#include "client/menu/menu.hpp"
#include "client/options_screen/systems.hpp"
#include "client/settings/settings.hpp"
#include "client/support/menu_page_world.hpp"
#include "engine/app/schedule.hpp"
#include "engine/app/time.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;

namespace {

// The preview's effects at their fullest, so that the page builds all it can.
kestrova::bench::MenuPageWorld page_world(menu::MenuPage page, std::uint64_t arg) {
    kestrova::bench::MenuPageSetUp set_up;
    set_up.settings.effects = client::settings::EffectsLevel::High;
    set_up.settings.flashes = true;
    set_up.menu = kestrova::bench::page_from_home(page, 2);
    set_up.menu.arg = arg;
    return kestrova::bench::MenuPageWorld(std::move(set_up));
}

void rebuild(benchmark::State& state, menu::MenuPage page, std::uint64_t arg) {
    auto p = page_world(page, arg);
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
    auto p = page_world(menu::MenuPage::Options, 0);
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
