/*
 * Keeps the open page's rows in a PageRows resource and rebuilds them only when something they
 * depend on has changed. Each call gathers a fresh PageContext, mostly pointers to world
 * resources, and compares it, the page, its argument, the mode and the pad state with the kept
 * ones. Equal pointers can hide changed contents, so the write ticks of the resources behind them
 * are compared too. The context is stored even when the rows are reused.
 */
#include "client/menu/page_rows.hpp"

#include <algorithm>

#include "client/input/input.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

namespace {

// A room's mode replaces the local one only on the Room page and on Rules opened from it. Other
// pages show the local setup's mode even while a room exists, or Classic when there is no setup.
core::Mode page_mode(const engine::World& world, const MenuState& state) {
    const auto* setup = world.get_resource<session::LocalSetup>();
    const core::Mode local = setup ? setup->mode : core::Mode::Classic;
    const auto* net = world.get_resource<net::Net>();
    if (net && net->room && (state.page == MenuPage::Room || rules_from_room(state))) return net->room->settings.mode;
    return local;
}

bool any_pad_paired(const engine::World& world) {
    const auto* pads = world.get_resource<remote_pad::RemotePads>();
    return pads && std::any_of(pads->seats.begin(), pads->seats.end(), [](const auto& p) { return p.connected; });
}

// Everything of the context the rows are made from; the clock is not.
bool same_context(const PageContext& a, const PageContext& b) {
    // Pointers are compared by address, so this alone misses a record edited in place; the ticks
    // in page_rows catch that.
    return a.edit == b.edit && a.net == b.net && a.online == b.online && a.settings == b.settings &&
           a.from_room == b.from_room && a.signed_in == b.signed_in && a.touch == b.touch &&
           a.campaign_registered == b.campaign_registered && a.controls_restored == b.controls_restored &&
           a.extra == b.extra;
}

}  // namespace

// Only the entry directly beneath counts: a Room deeper in the stack does not make these the
// room's rules.
bool rules_from_room(const MenuState& state) {
    return state.page == MenuPage::Rules && !state.back.empty() && state.back.back().page == MenuPage::Room;
}

bool restored_moments_ago(const engine::World& world) {
    const auto* restored = world.get_resource<ControlsRestored>();
    if (!restored || !restored->at) return false;
    const float since = world.resource<engine::Time>().elapsed_secs() - *restored->at;
    // The window includes the moment of the restore and excludes its end. A restore time ahead of
    // the clock gives a negative age and counts as no.
    return since >= 0 && since < kRestoredAnswerSecs;
}

PageContext page_context(const engine::World& world, const MenuState& state) {
    PageContext c;
    // Points into the given state, so the context must not be used after that edit is reset or the
    // state is gone.
    c.edit = state.edit ? &*state.edit : nullptr;
    c.net = world.get_resource<net::Net>();
    c.online = world.get_resource<online_menu::OnlineUi>();
    c.settings = world.get_resource<settings::Settings>();
    c.now = world.resource<engine::Time>().elapsed_secs();
    c.from_room = rules_from_room(state);
    c.signed_in = c.settings && c.settings->account_token.has_value();
    const auto* kind = world.get_resource<input::InputKind>();
    c.touch = kind && *kind == input::InputKind::Touch;
    const auto* hooks = world.get_resource<Hooks>();
    c.campaign_registered = hooks && hooks->campaign_available && hooks->campaign_available(world);
    c.controls_restored = restored_moments_ago(world);
    c.extra = world.get_resource<ExtraPages>();
    return c;
}

const PageRows& page_rows(engine::World& world) {
    if (!world.has_resource<PageRows>()) world.insert_resource(PageRows{});
    const MenuState& state = world.resource<MenuState>();
    const PageContext context = page_context(world, state);
    const core::Mode mode = page_mode(world, state);
    const bool pads = any_pad_paired(world);
    const PageRows& kept = world.resource<PageRows>();
    // A page's rows read the records behind the context's pointers, so a
    // change of one of them since the rows were made makes them again.
    const auto older = [&](std::uint64_t tick) { return tick < kept.made; };
    // The tick test is strict: with rows made at tick 40, a write at 39 keeps them and a write at
    // 40 makes them again. A `made` of 0 marks rows never built.
    const bool fresh = kept.made != 0 && kept.page == state.page && kept.arg == state.arg && kept.mode == mode &&
                       kept.pads_paired == pads && same_context(kept.context, context) &&
                       older(world.resource_tick<MenuState>()) && older(world.resource_tick<settings::Settings>()) &&
                       older(world.resource_tick<net::Net>()) && older(world.resource_tick<online_menu::OnlineUi>()) &&
                       older(world.resource_tick<ExtraPages>());
    auto rows = world.resource_mut<PageRows>();
    // Stored before the early return, so reused rows still come with the current time.
    rows->context = context;  // the clock moves on
    if (fresh) return *rows;
    rows->page = state.page;
    rows->arg = state.arg;
    rows->mode = mode;
    rows->pads_paired = pads;
    page_entries_into(rows->entries, state.page, state.arg, mode, context, pads);
    // A write stamped with this run's tick, later in the run or by its
    // commands, counts as newer.
    rows->made = world.this_run();
    return *rows;
}

}  // namespace kestrova::client::menu
