/*
 * Drives the crate screen as a state machine held in CrateOpenState. A crate goes from Sealed
 * through taps or a skip to Opening, which sends the request; the answer moves it to Opened, and
 * from there the next pending crate or Idle follows. Changes of phase or taps set dirty for the
 * screen to rebuild, and since restarts with each step that the animation times. Input arrives as
 * queued commands, while menus, match offers and the online code enter through hooks set in
 * plugin.
 */
#include "client/crate_open/crate_open.hpp"

#include <algorithm>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/neighbours.hpp"
#include "client/crate_open/screen.hpp"
#include "client/input/input.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/results/match_offers.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::crate_open {
namespace {

using engine::World;

// The kind of voice line a race says when it is unlocked.
constexpr std::uint8_t kUnlockVoice = 3;
constexpr std::uint8_t kShowSynth = 8, kFirstTapSynth = 2, kSecondTapSynth = 3, kOpenedSynth = 4;

// Without a clock the time is 0.
float now(const World& world) {
    const auto* time = world.get_resource<engine::Time>();
    return time ? time->elapsed_secs() : 0.0f;
}

CrateOpenState& state_mut(World& world) {
    if (!world.has_resource<CrateOpenState>()) world.init_resource<CrateOpenState>();
    return *world.resource_mut<CrateOpenState>();
}

void synth(World& world, std::uint8_t jingle) {
    if (world.has_resource<engine::Messages<audio::PlaySynth>>()) world.write_message(audio::PlaySynth{jingle});
}

// The screen holds the keys from the moment it opens to the moment it goes.
void claim_keys(World& world, bool held) {
    if (world.has_resource<input::NavClaims>()) input::set_nav_claim(world, input::NavClaim::CrateOpening, held);
}

// Null means there is no online record, an empty list that no crate is known. The pointer looks
// into OnlineUi, so callers copy the crate they want before changing the world.
const std::vector<protocol::CrateView>* pending(const World& world) {
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    return ui ? &ui->crates : nullptr;
}

bool signed_in(const World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s && s->account_token.has_value();
}

// Returns 0 when the service or the settings are absent and nothing was sent.
std::uint64_t send(World& world, api::ApiRequest request) {
    auto api = world.get_resource_mut<api::Api>();
    const auto* settings = world.get_resource<settings::Settings>();
    if (!api || !settings) return 0;
    return api::submit_api_request(*api, *settings, std::move(request));
}

void crate_input_system(World& world) {
    const auto* state = world.get_resource<CrateOpenState>();
    if (!state) return;
    const bool up = state->phase != CratePhase::Idle;
    const auto* claims = world.get_resource<input::NavClaims>();
    // Brings the key claim back in step with the phase if the two differ, and writes nothing in
    // frames where they agree.
    if (claims && claims->has(input::NavClaim::CrateOpening) != up) claim_keys(world, up);
    if (!up) return;
    // The press that opened the screen is not also its first tap.
    if (state->phase == CratePhase::Sealed && state->taps == 0 && state->since == now(world)) return;
    // Presses are not read here while either pad claim is held, though the screen keeps its own
    // claim.
    if (claims && (claims->has(input::NavClaim::PhonePads) || claims->has(input::NavClaim::LinkedPad))) return;
    if (!world.has_resource<engine::KeyInput>() || !world.has_resource<engine::Gamepads>()) return;
    for (const input::NavAction action : input::menu_actions_this_frame(world)) {
        // Queued and not called at once, so the phase does not change under this loop. The
        // handlers look at the phase when they run: a press that finds the crate already Opening
        // does not send a second request.
        if (action == input::NavAction::Confirm) world.commands().queue(tap_crate);
        if (action == input::NavAction::Back) world.commands().queue(skip_crate);
    }
}

bool crates_entry(World& world, const menu::MenuEntry&, int, bool confirm) {
    if (!confirm) return false;
    begin_crate_open(world);
    return true;
}

}  // namespace

// Also the way from one crate to the next: taps and result are cleared so that nothing of the
// previous crate shows on the new one.
void show_crate_screen(World& world, const protocol::CrateView& crate) {
    CrateOpenState& s = state_mut(world);
    s.phase = CratePhase::Sealed;
    s.crate = crate;
    s.taps = 0;
    s.result.reset();
    s.since = now(world);
    s.dirty = true;
    claim_keys(world, true);
    synth(world, kShowSynth);
}

// The crate itself stays in the state, which is why apply_crate_open_response checks the phase as
// well as the id.
void close_crate_result(World& world) {
    CrateOpenState& s = state_mut(world);
    s.phase = CratePhase::Idle;
    s.result.reset();
    s.dirty = true;
    claim_keys(world, false);
}

// Moves to Opening before the request goes out, so further taps are ignored while the answer is
// awaited. No key claim is made here: from Sealed it is already held, and otherwise
// crate_input_system makes it.
void send_crate_open(World& world, const protocol::CrateView& crate) {
    CrateOpenState& s = state_mut(world);
    s.phase = CratePhase::Opening;
    s.crate = crate;
    s.taps = 0;
    s.result.reset();
    s.since = now(world);
    s.dirty = true;
    send(world, api::OpenCrate{crate.id});
}

void apply_crate_open_response(World& world, const protocol::OpenCrateResult& result) {
    CrateOpenState& s = state_mut(world);
    // Both tests are needed. After a close the old id is still in s.crate, and with another crate
    // up the phase alone would match. On a match the crate already held is kept, with its full
    // record.
    const bool on_screen =
        (s.phase == CratePhase::Sealed || s.phase == CratePhase::Opening) && s.crate.id == result.id;
    if (!on_screen) {
        // The screen was left, or shows another crate: the answer's own.
        protocol::CrateView built;
        built.id = result.id;
        built.tier = result.tier;
        built.coins = result.coins;
        built.race = result.race;
        built.item_key = result.item_key;
        s.crate = std::move(built);
    }
    // Done whether or not the crate was on screen. If the player left during Opening, the late
    // answer brings the screen back with the reward and claims the keys again.
    s.phase = CratePhase::Opened;
    s.taps = 0;
    s.result = result;
    s.since = now(world);
    s.dirty = true;
    claim_keys(world, true);
    synth(world, kOpenedSynth);
    // Only a result with a race has a voice line; the race's number picks the speaker.
    if (result.race && world.has_resource<engine::Messages<audio::PlayVoice>>())
        world.write_message(audio::PlayVoice{static_cast<std::uint8_t>(*result.race), kUnlockVoice});
}

// Takes the front of the pending list without comparing ids, so the crate just opened must have
// left that list by now or it would be shown again.
void show_next_crate_or_close(World& world) {
    const auto* list = pending(world);
    if (list && !list->empty()) {
        const protocol::CrateView first = list->front();
        show_crate_screen(world, first);
    } else {
        close_crate_result(world);
    }
}

void begin_crate_open(World& world) {
    // A list kept from another player of this device is not this one's.
    if (!signed_in(world)) return;
    const auto* list = pending(world);
    if (list && !list->empty()) {
        const protocol::CrateView first = list->front();
        show_crate_screen(world, first);
        return;
    }
    // The screen stays as it is here; a crate appears only when show_crate_screen is called later.
    send(world, api::GetCrates{});
}

void tap_crate(World& world) {
    CrateOpenState& s = state_mut(world);
    switch (s.phase) {
        case CratePhase::Sealed:
            // The first tap makes taps 1 and the second makes it 2, each with its own sound. The
            // third finds 2 and sends the request, so taps never passes 2.
            if (s.taps >= 2) {
                // A copy, because send_crate_open writes s.crate while it still reads its
                // argument.
                const protocol::CrateView crate = s.crate;
                send_crate_open(world, crate);
                return;
            }
            ++s.taps;
            s.since = now(world);
            s.dirty = true;
            synth(world, s.taps == 1 ? kFirstTapSynth : kSecondTapSynth);
            return;
        case CratePhase::Opened: show_next_crate_or_close(world); return;
        // Taps do nothing while Opening or Idle.
        default: return;
    }
}

// Skips one stage, not the whole ritual: a sealed crate is opened without its remaining taps, and
// a shown reward gives way to the next crate. During Opening it closes the screen, but the request
// already sent is not called back.
void skip_crate(World& world) {
    CrateOpenState& s = state_mut(world);
    switch (s.phase) {
        case CratePhase::Sealed: {
            const protocol::CrateView crate = s.crate;
            send_crate_open(world, crate);
            return;
        }
        case CratePhase::Opened: show_next_crate_or_close(world); return;
        default: close_crate_result(world); return;
    }
}

void continue_crates(World& world) { show_next_crate_or_close(world); }

// The message types are registered here because synth and the voice line stay silent without them.
// The hooks are plain function pointers through which the other parts of the client start, show,
// close and complete an opening.
void plugin(engine::App& app) {
    app.require_plugin(online_menu::plugin, "the pending crates live in the online menus' record");
    if (!app.world().has_resource<CrateOpenState>()) app.init_resource<CrateOpenState>();
    app.add_message<audio::PlaySynth>();
    app.add_message<audio::PlayVoice>();
    auto& hooks = app.world().init_resource<menu::Hooks>();
    hooks.actions[static_cast<std::size_t>(menu::EntryKind::Crates)] = crates_entry;
    app.world().init_resource<results::MatchOffers>().open_crate = begin_crate_open;
    auto& n = app.world().init_resource<comp::Neighbours>();
    n.show_crate_screen = show_crate_screen;
    n.close_crate_result = close_crate_result;
    n.apply_crate_open_response = apply_crate_open_response;
    app.add_systems(engine::Update, crate_input_system);
    add_screen_systems(app);
}

}  // namespace kestrova::client::crate_open
