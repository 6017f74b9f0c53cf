// The per-step and per-frame work of the input module: four players' bytes
// from held keys and two gamepads, and a frame's navigation actions.
#include <benchmark/benchmark.h>

#include "client/input/input.hpp"
#include "client/settings/settings.hpp"

namespace {

namespace engine = kestrova::engine;
namespace input = kestrova::client::input;

// One fixed state of all devices, built before the timing loop. Keys and buttons are pressed once
// and never released, so every iteration reads them as held.
struct Devices {
    engine::KeyInput keys;
    engine::Gamepads pads;
    kestrova::client::settings::Settings settings = kestrova::client::settings::default_settings();
    input::TouchPad touch;
    input::PressLatch latch;
    input::MenuNav nav;

    Devices() {
        for (auto k : {engine::KeyCode::KeyW, engine::KeyCode::KeyD, engine::KeyCode::ArrowLeft,
                       engine::KeyCode::Space, engine::KeyCode::KeyI})
            keys.press(k);
        // Both pads hold the left stick off centre on both axes, but only pad 2 also has a button
        // down.
        for (uint32_t id : {1u, 2u}) {
            pads.connect(id, "pad");
            pads.set_axis(id, engine::GamepadAxis::LeftStickX, 0.7f);
            pads.set_axis(id, engine::GamepadAxis::LeftStickY, -0.6f);
        }
        pads.set_button(2, engine::GamepadButton::South, true);
    }
};

void BM_LocalPlayerInputs(benchmark::State& state) {
    Devices d;
    for (auto _ : state) {
        // The latch is the same object in every iteration, so whatever the call keeps in it
        // carries over.
        auto bytes = input::local_player_inputs(4, d.keys, d.pads, d.settings, d.touch, nullptr, d.latch);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_LocalPlayerInputs);

void BM_MenuActionsThisFrame(benchmark::State& state) {
    Devices d;
    // One action is put in beforehand, so the navigation record passed below doesn't start out
    // empty.
    d.nav.actions = {input::NavAction::Right};
    for (auto _ : state) {
        auto actions = input::menu_actions_this_frame(d.keys, d.pads, nullptr, &d.nav);
        benchmark::DoNotOptimize(actions);
    }
}
BENCHMARK(BM_MenuActionsThisFrame);

}  // namespace
