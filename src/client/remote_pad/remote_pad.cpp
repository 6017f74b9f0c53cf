#include "client/remote_pad/remote_pad.hpp"

#include "client/env.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/hosting.hpp"
#include "client/remote_pad/local_pad.hpp"
#include "client/remote_pad/pad_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::remote_pad {

namespace {

struct ClaimMemory {
    bool held = false;
};

// The seats' inputs of this reading go to the input's record; the new
// presses move there, where the input's latch takes them.
void publish_seat_inputs(engine::World& world) {
    if (!world.has_resource<input::PadInputs>()) world.insert_resource(input::PadInputs{});
    input::PadInputs next = world.resource<input::PadInputs>();
    const RemotePads& pads = world.resource<RemotePads>();
    bool presses = false;
    for (std::size_t i = 0; i < pads.seats.size(); ++i) {
        const PadSeat& seat = pads.seats[i];
        input::PadSeatInput& in = next.seats[i];
        in.nav = seat.nav;
        in.held = seat.held;
        in.press_latch |= seat.press_latch;
        in.frame_presses = seat.frame_presses;
        in.pause_requested = seat.pause_requested;
        presses |= seat.press_latch != 0;
    }
    next.activity = pads.activity;
    world.resource_mut<input::PadInputs>().set_if_neq(std::move(next));
    if (presses)
        for (PadSeat& seat : world.resource_mut<RemotePads>()->seats) seat.press_latch = 0;
}

void host_pads(engine::World& world) {
    HostContext ctx;
    // Real time, uncapped: the relay times a silent host out by the wall
    // clock, which long frames (a loaded machine, a stall) leave the game's
    // capped clock behind.
    ctx.now = world.resource<engine::Time>().raw_elapsed.as_secs_f64();
    const auto* net = world.get_resource<net::Net>();
    ctx.in_online_room = net && net->room.has_value();
    ctx.public_url = [] { return env::env_lookup("KELMIT_PUBLIC_URL"); };
    ctx.probe = [] { return lan_ipv4(pad_probe_targets(env::env_lookup("KESTROVA_PAD_PROBE"))); };
    ctx.connect = default_pad_connect();
    std::optional<session::LocalSetup> setup;
    if (const auto* s = world.get_resource<session::LocalSetup>()) setup = *s;
    ctx.setup = setup ? &*setup : nullptr;
    host_frame(*world.resource_mut<RemotePads>(), ctx);
    publish_seat_inputs(world);
    if (setup) world.set_resource_if_neq<session::LocalSetup>(std::move(*setup));
    // While the modal is up it has the menus' navigation; a device that is
    // itself a pad steers no modal. Claimed and released as it opens and
    // closes, so nothing else's hold of the claim is undone.
    const auto& pads = world.resource<RemotePads>();
    const bool claim = pads.modal_open && local_pad_idle(world.resource<LocalController>());
    bool& claimed = world.local<ClaimMemory>().held;
    if (claim != claimed) input::set_nav_claim(world, input::NavClaim::PhonePads, claim);
    claimed = claim;
}

}  // namespace

void plugin(engine::App& app) {
    app.init_resource<RemotePads>();
    app.init_resource<LocalController>();
    app.configure_set(engine::PreUpdate, engine::SetConfig(RemotePadSet::Host)
                                             .after(engine::pump_platform_events)
                                             .before(input::InputSet::Latch));
    app.add_systems(engine::PreUpdate, engine::group(host_pads).in_set(RemotePadSet::Host));
    add_local_pad_system(app);
    add_publish_systems(app);
}

}  // namespace kestrova::client::remote_pad
