// This device as a pad, one seated frame in a match: two keys held and a
// gamepad plugged in, its stick read; the bits sent only when they change.
//
//   BM_LocalPadSeatedFrame    aim ≤ 5 µs

#include <benchmark/benchmark.h>

#include "client/controls.hpp"
#include "client/remote_pad/local_pad.hpp"
#include "engine/net/channel.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace {

using namespace kestrova;
namespace remote_pad = client::remote_pad;
namespace enet = engine::net;

void BM_LocalPadSeatedFrame(benchmark::State& state) {
    auto [out_tx, out_rx] = enet::channel<std::string>();
    auto [ev_tx, ev_rx] = enet::channel<remote_pad::PadLinkEvent>();
    remote_pad::LocalController pad;
    pad.link = remote_pad::PadLink{std::move(out_tx), std::move(ev_rx), false};
    pad.state = remote_pad::local_state::Joined{"AB2C", "match", 12, 0, true, true};
    pad.in_seq = 1;
    engine::KeyInput keys;
    keys.press(engine::KeyCode::KeyD);
    keys.press(engine::KeyCode::Space);
    engine::Gamepads gamepads;
    gamepads.connect(1, "pad");
    const client::controls::SlotControls player = client::controls::default_bindings()[0];
    remote_pad::LocalPadFrame frame;
    frame.keys = &keys;
    frame.gamepads = &gamepads;
    frame.player = &player;
    std::uint64_t n = 0;
    for (auto _ : state) {
        ++n;
        // The stick swings every 64 frames, so now and then the bits change.
        gamepads.set_axis(1, engine::GamepadAxis::LeftStickY, (n & 64) ? 0.8f : 0.0f);
        frame.now = static_cast<double>(n) / 60;
        remote_pad::local_pad_handler(pad, frame);
        benchmark::DoNotOptimize(pad.sent_bits);
        if ((n & 63) == 0) (void)out_rx.drain();
    }
}
BENCHMARK(BM_LocalPadSeatedFrame);

}  // namespace
