// The host's side of phone pads in one frame: four pads' "in" texts taken
// off the link and applied to their seats, and a whole rebuild of the
// pairing modal (despawn, spawn, layout, the UI's draw list).
//
//   BM_HostPadsFourInputs     aim ≤ 15 µs
//   BM_PairingPageRebuild     aim ≤ 1 ms
//   BM_SyncPadStateFourHumans aim ≤ 10 µs

#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/hosting.hpp"
#include "client/remote_pad/pad_state.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/remote_pad_ui.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/net/channel.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/input.hpp"
#include "protocol/pad_messages.hpp"

namespace {

using namespace kestrova;
namespace remote_pad = client::remote_pad;
namespace enet = engine::net;

// Plays the link's part by hand: the bench keeps the sending end of the event channel and the
// receiving end of the outgoing one, while the pads own the other two. The four messages are
// built, written as JSON and sent inside the loop, so that cost is in the measured time along with
// host_frame.
void BM_HostPadsFourInputs(benchmark::State& state) {
    auto [out_tx, out_rx] = enet::channel<std::string>();
    auto [ev_tx, ev_rx] = enet::channel<remote_pad::PadLinkEvent>();
    remote_pad::RemotePads pads;
    // out_tx and ev_rx are moved into the link here and must not be used afterwards; the loop
    // needs just ev_tx and out_rx.
    pads.link = remote_pad::PadLink{std::move(out_tx), std::move(ev_rx), false};
    pads.state = remote_pad::host_state::Hosted{"ABCD", "http://h/c/ABCD"};
    // No join message is ever sent, so the seats are marked connected directly.
    for (auto& seat : pads.seats) seat.connected = true;
    remote_pad::HostContext ctx;
    std::uint32_t seq = 0;
    for (auto _ : state) {
        // Raised before use, so the first frame sends 1. The low five bits give the held byte: 31
        // sends 31, 32 sends 0, so the byte differs from the frame before and no input merely
        // repeats the last.
        ++seq;
        for (std::uint64_t k = 0; k < 4; ++k)
            ev_tx.send(enet::WsMessage{protocol::pad::to_json(protocol::pad::HostServerMsg{
                protocol::pad::host_server::Input{k, static_cast<std::uint8_t>(seq & 31), seq}})});
        // The host's clock moves on by 0.001 a frame, so after 250 frames it reads 0.25.
        ctx.now = seq * 0.001;
        remote_pad::host_frame(pads, ctx);
        benchmark::DoNotOptimize(pads.seats[3].held);
        (void)out_rx.drain();
    }
}
BENCHMARK(BM_HostPadsFourInputs);

// Runs a whole headless app, so a timed update takes in all the plugins' frame work and not the
// modal alone.
void BM_PairingPageRebuild(benchmark::State& state) {
    engine::App app;
    engine::render::RenderSettings render;
    render.headless_size = {1440, 810};
    app.insert_resource(render);
    app.add_plugin(engine::render::plugin);
    app.add_plugin(engine::ui::plugin);
    engine::World& world = app.world();
    world.spawn(engine::render::Camera{}, engine::render::Transform{});
    world.insert_resource(client::settings::Settings{});
    world.insert_resource(client::camera::Canvas{});
    world.insert_resource(client::assets::GameAssets{});
    // Inserted only if absent, so a clock that a plugin has already set up is not replaced.
    if (!world.has_resource<engine::Time>()) world.insert_resource(engine::Time{});
    world.insert_resource(engine::KeyInput{});
    world.insert_resource(engine::Gamepads{});
    app.add_plugin(client::remote_pad_ui::plugin);
    {
        // RemotePads is not inserted by hand, so the plugin has to be added before this. The
        // braces end the handle's life before the app updates.
        auto pads = world.resource_mut<remote_pad::RemotePads>();
        pads->state = remote_pad::host_state::Hosted{"K7PX", "http://192.168.1.20:8080/c/K7PX"};
        pads->seats[0].connected = pads->seats[1].connected = true;
        pads->seats[2].reserved = true;
        pads->modal_open = pads->modal_dirty = true;
    }
    // The first build of the modal and any first-frame work happen here, outside the measured
    // time.
    app.update();
    for (auto _ : state) {
        // Set before every update, so each timed frame is asked for a rebuild whatever the last
        // one left in the flag.
        world.resource_mut<remote_pad::RemotePads>()->modal_dirty = true;
        app.update();
    }
}
BENCHMARK(BM_PairingPageRebuild)->Unit(benchmark::kMicrosecond);

// A frame of a four-human match: the state built and compared with the
// last one written, which it equals, so nothing is sent.
void BM_SyncPadStateFourHumans(benchmark::State& state) {
    auto [out_tx, out_rx] = enet::channel<std::string>();
    auto [ev_tx, ev_rx] = enet::channel<remote_pad::PadLinkEvent>();
    remote_pad::RemotePads pads;
    pads.link = remote_pad::PadLink{std::move(out_tx), std::move(ev_rx), false};
    pads.state = remote_pad::host_state::Hosted{"ABCD", "http://h/c/ABCD"};
    core::MatchSetup setup;
    setup.players = 4;
    client::session::Match match;
    match.game = core::new_match(setup, 3);
    match.game.phase = core::Phase::playing();
    match.local_players = 4;
    const std::vector<std::string> worn = {"oi", "gg", "ops", "uau"};
    remote_pad::PadScreen screen;
    screen.in_game = true;
    // The screen points at the local match, which has to outlive every sync below.
    screen.match = &match;
    screen.own_emotes = worn;
    // This sync sends the state once and leaves it as the text that later ones are compared with.
    remote_pad::sync_pad_state(pads, screen);
    for (auto _ : state) {
        remote_pad::sync_pad_state(pads, screen);
        benchmark::DoNotOptimize(pads.last_state_text);
    }
    // The one text expected is from the sync before the loop; a second means that a timed sync
    // sent too, and the figure would not be that of an unchanged frame.
    if (out_rx.drain().size() != 1) state.SkipWithError("the state was sent again");
}
BENCHMARK(BM_SyncPadStateFourHumans);

}  // namespace
