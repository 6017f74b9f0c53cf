// The input pump runs at the start of every frame: what it costs when nothing
// happened, and in a busy frame of a four-player local match.

#include <benchmark/benchmark.h>

#include "engine/app/app.hpp"
#include "engine/window/window_plugin.hpp"

namespace engine = kestrova::engine;

namespace {

void BM_QuietFramePump(benchmark::State& state) {
    engine::App app;
    app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
    engine::World& world = app.world();
    app.update();
    for (auto _ : state) {
        engine::pump_platform_events(world);
        world.update_messages();
    }
}
BENCHMARK(BM_QuietFramePump);

// Four pads with sticks moving, eight keys going down and up, two fingers.
void BM_BusyFramePump(benchmark::State& state) {
    engine::App app;
    app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
    engine::World& world = app.world();
    for (uint32_t pad = 0; pad < 4; ++pad) engine::inject_gamepad_connected(engine::injected_input(world), pad);
    app.update();
    const engine::KeyCode keys[] = {engine::KeyCode::KeyW, engine::KeyCode::KeyA, engine::KeyCode::ArrowUp,
                                    engine::KeyCode::ArrowLeft, engine::KeyCode::KeyI, engine::KeyCode::KeyJ,
                                    engine::KeyCode::Numpad8, engine::KeyCode::Numpad4};
    bool down = true;
    float x = 0;
    for (auto _ : state) {
        auto& in = engine::injected_input(world);
        for (auto k : keys) engine::inject_key(in, k, down);
        for (uint32_t pad = 0; pad < 4; ++pad) {
            engine::inject_gamepad_axis(in, pad, engine::GamepadAxis::LeftStickX, x);
            engine::inject_gamepad_axis(in, pad, engine::GamepadAxis::LeftStickY, -x);
            engine::inject_gamepad_button(in, pad, engine::GamepadButton::South, down);
        }
        engine::inject_touch(in, down ? engine::TouchPhase::Started : engine::TouchPhase::Moved, 1, {x, x});
        engine::inject_touch(in, engine::TouchPhase::Moved, 1, {x + 1, x});
        engine::pump_platform_events(world);
        world.update_messages();  // as the frame loop does, so queues stay bounded
        down = !down;
        x = x > 0.9f ? -1.0f : x + 0.01f;
    }
    state.SetItemsProcessed(state.iterations() * 22);
}
BENCHMARK(BM_BusyFramePump);

}  // namespace
