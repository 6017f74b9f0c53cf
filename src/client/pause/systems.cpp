// The pause systems: the overlay shown while the match is paused, rebuilt
// when a shown value changes and gone on resume; the rows' keys.

#include "client/pause/systems.hpp"

#include <fmt/format.h>

#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/looks.hpp"
#include "client/pause/build.hpp"
#include "client/pause/pause.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/match_offers.hpp"
#include "client/session/pause_keys.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::pause {

namespace {

using engine::Commands;
using engine::World;

// Used for the signature's language part. A value other than Pt or Es reads as "En", so two such
// values would not trigger a rebuild between them.
const char* lang_name(Lang lang) {
    switch (lang) {
        case Lang::Pt:
            return "Pt";
        case Lang::Es:
            return "Es";
        default:
            return "En";
    }
}

// Feeds the signature as lang_name does; whatever is neither Minimal nor Low counts as "High".
const char* effects_name(settings::EffectsLevel level) {
    switch (level) {
        case settings::EffectsLevel::Minimal:
            return "Minimal";
        case settings::EffectsLevel::Low:
            return "Low";
        default:
            return "High";
    }
}

// Works out from the match whether the overlay belongs on screen and for which slot, then compares
// that with the PauseOverlay entity that exists: spawn, rebuild, despawn or leave alone.
// Everything goes through commands, so the entity found by the query stays valid while this
// function reads it.
void show_pause_overlay(World& world, Commands& commands) {
    const session::Match& match = world.resource<session::Match>();
    const core::Game& game = match.game;
    // A paused game or a finished match ends the menu-over-a-running-match mode. The flag is
    // cleared before keep is read, so a real pause takes its slot from paused_by below and not
    // from the seat.
    auto state = world.resource_mut<PauseState>();
    if (state.get().over_match && (game.phase.kind == core::PhaseKind::MatchOver || game.paused))
        state->over_match = false;
    const bool keep = state.get().over_match;

    // Three cases: a paused game shows the slot that paused it; an open menu over an online match
    // shows this client's seat; over a local match it shows slot 0, and only with at least one
    // local player.
    bool show = false;
    std::size_t slot = 0;
    if (game.paused) {
        show = true;
        slot = game.paused_by;
    } else if (keep) {
        if (match.online) {
            show = true;
            slot = match.online->seat;
        } else {
            show = match.local_players > 0;
        }
    }

    // overlay and built are set together from the first match, so built may be dereferenced
    // wherever overlay is not null.
    engine::Entity overlay = engine::Entity::null();
    const PauseOverlay* built = nullptr;
    world.query<const PauseOverlay>().each([&](engine::Entity e, const PauseOverlay& o) {
        if (overlay.is_null()) {
            overlay = e;
            built = &o;
        }
    });
    if (state.get().open != show) state->open = show;
    // Set with the current value on every run and ahead of the returns below, so the claim is also
    // given up on the frame the overlay goes.
    input::set_nav_claim(world, input::NavClaim::Pause, show);
    if (!show) {
        if (!overlay.is_null()) {
            commands.despawn(overlay);
            // Leaving with the options page open must not bring that page back at the next pause.
            if (state.get().settings_open) state->settings_open = false;
        }
        return;
    }
    const auto* settings = world.get_resource<settings::Settings>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    // Without settings or assets nothing is built or removed; the next run tries again.
    if (!settings || !assets) return;
    if (overlay.is_null()) {
        // A newly opened menu starts on row 0 with no subpage open. over_match is carried over
        // through keep, because losing it would hide the menu again on the next run over an
        // unpaused match.
        state.set_if_neq(PauseState{0, false, keep, false, true});
    } else {
        // An equal signature means the rows already show the right values. Otherwise the old
        // overlay is despawned and a whole new one built, with the state, selection included, left
        // as it is.
        if (built->signature == pause_signature(state.get(), *settings)) return;
        commands.despawn(overlay);
    }
    PauseMenuInput in;
    in.assets = assets;
    in.match = &match;
    in.settings = settings;
    in.slot = slot;
    in.portrait = pause_portrait_sprite(game, world.get_resource<looks::Outfits>(), slot);
    in.way_back = results::pause_way_back(world);
    in.touch = ui::touch_layout();
    // The signature is taken after the reset above, so it describes the state actually drawn and
    // the next run finds it equal.
    build_pause_menu(commands, in, state.get(), pause_signature(state.get(), *settings));
}

// Applies this frame's menu actions to a copy of PauseState and writes the copy back once at the
// end. It yields to the LinkedPad and PhonePads claims, and does nothing unless the game is paused
// or over_match is set.
void navigate_pause(World& world, Commands& commands) {
    const PauseState* state = world.get_resource<PauseState>();
    if (!state) return;
    if (const auto* claims = world.get_resource<input::NavClaims>();
        claims && (claims->has(input::NavClaim::LinkedPad) || claims->has(input::NavClaim::PhonePads)))
        return;
    const session::Match& match = world.resource<session::Match>();
    if (!match.game.paused && !state->over_match) return;
    // At most four local slots are asked for a pause press, whatever local_players says.
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(match.local_players, 4));
    // A pause press this frame belongs to the pausing itself.
    if (!input::pause_pressed_slots(count, world.resource<engine::KeyInput>(), world.resource<engine::Gamepads>(),
                                    input::settings_in_force(world), world.resource<input::TouchPad>(),
                                    world.get_resource<input::PadInputs>())
             .empty())
        return;
    PauseState next = *state;
    // Rows on the page now open: six for options, two for the quit question, four for the main
    // list.
    const std::size_t n = next.settings_open ? 6 : next.quit_confirm ? 2 : 4;
    for (const input::NavAction action : input::menu_actions_this_frame(world)) {
        switch (action) {
            case input::NavAction::Up:
                next.selected = ui::step_selection(n, next.selected, -1);
                break;
            case input::NavAction::Down:
                next.selected = ui::step_selection(n, next.selected, +1);
                break;
            case input::NavAction::Left:
            case input::NavAction::Right:
                if (next.settings_open) {
                    // The row is copied into the queued command, so a later Up or Down in the same
                    // batch cannot change which setting is stepped.
                    const std::size_t row = next.selected;
                    const std::int8_t step = action == input::NavAction::Left ? -1 : +1;
                    commands.queue([row, step](World& w) { step_pause_setting_command(w, row, step); });
                }
                break;
            case input::NavAction::Confirm: {
                const std::size_t row = next.selected;
                commands.queue([row](World& w) { confirm_pause_option(w, row); });
                break;
            }
            case input::NavAction::Back:
                // Back returns to the row the page was opened from: 2 for options, 3 for the quit
                // question. On the main list it does nothing.
                if (next.settings_open) {
                    next.settings_open = false;
                    next.selected = 2;
                } else if (next.quit_confirm) {
                    next.quit_confirm = false;
                    next.selected = 3;
                }
                break;
            default:
                break;
        }
    }
    world.resource_mut<PauseState>().set_if_neq(next);
}

}  // namespace

// One string of the values whose change needs a rebuild; fmt writes the flags as true or false.
// The selected row is left out on purpose of moving: the highlight system marks it without
// rebuilding the overlay.
std::string pause_signature(const PauseState& state, const settings::Settings& s) {
    return fmt::format("{}{}{}{}{}{}{}{}{}", state.quit_confirm, state.over_match, state.settings_open,
                       lang_name(s.lang), s.music_volume, s.sfx_volume, s.shake, s.flashes, effects_name(s.effects));
}

namespace {

// A pause press while the options page is open closes that page on the
// row that opened it; the session leaves such a press alone.
void close_options_on_pause_press(World& world) {
    // Acts only for a local match with at least one player and with the options page open.
    const PauseState* state = world.get_resource<PauseState>();
    if (!state || !state->settings_open) return;
    const session::Match& match = world.resource<session::Match>();
    if (match.online) return;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(match.local_players, 4));
    if (count == 0) return;
    if (input::pause_pressed_slots(count, world.resource<engine::KeyInput>(), world.resource<engine::Gamepads>(),
                                   input::settings_in_force(world), world.resource<input::TouchPad>(),
                                   world.get_resource<input::PadInputs>())
            .empty())
        return;
    auto p = world.resource_mut<PauseState>();
    p->settings_open = false;
    p->selected = 2;
}

}  // namespace

// The order matters. Closing the options page first lets show_pause_overlay rebuild in the same
// pass, and navigate_pause then ignores that same press. The highlight comes last, so it sees the
// row just selected; a page change made by navigate_pause is drawn on the next pass.
engine::SystemConfigs frame_systems() {
    return engine::chain(
        engine::SystemConfigs(close_options_on_pause_press).run_if(engine::Condition(session::pause_keys_allowed)),
        show_pause_overlay,
        engine::SystemConfigs(navigate_pause).run_if(engine::Condition(session::pause_keys_allowed)),
        ui::highlight_selected_frames<PauseState, PauseOverlay>);
}

}  // namespace kestrova::client::pause
