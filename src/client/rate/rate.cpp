/*
 * Runs the rating question inside the world. The plugin registers the systems and hooks; the
 * navigation systems turn the frame's menu actions into focus moves and queued commands, and
 * rate_overlay_input applies each command through the rules and submits the vote. The open
 * question lives in the Rate resource: input and navigation work on a copy and write it back
 * through store_question. Closing it from here may also update the map's bookkeeping in the cache,
 * while the answer to a sent vote arrives later through the community hook.
 */
#include "client/rate/rate.hpp"

#include <algorithm>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/input/input.hpp"
#include "client/maps_cache.hpp"
#include "client/menu/menu.hpp"
#include "client/rate/overlay.hpp"
#include "client/rate/rules.hpp"
#include "client/records/app_state.hpp"
#include "client/results/match_offers.hpp"
#include "client/settings/settings.hpp"
#include "core/maps/map_ids.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::rate {

namespace {

namespace eui = engine::ui;

using engine::World;

constexpr std::uint8_t kMoveSound = 17, kConfirmSound = 18;

Lang lang_of(const World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// The lengths are compared first, which keeps the index within both strings. Only A to Z are
// folded, so "aB3" equals "Ab3" while other bytes must match exactly.
bool fold_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (low(a[i]) != low(b[i])) return false;
    return true;
}

// Creates the resource on first use. The write goes through set_if_neq, so storing an equal
// question does not count as a change and gives the overlay no cause to rebuild. An empty optional
// closes the question.
void store_question(World& world, std::optional<Question> question) {
    if (!world.has_resource<Rate>()) world.init_resource<Rate>();
    world.resource_mut<Rate>().set_if_neq(Rate{std::move(question)});
}

void refresh_browser(World& world) {
    if (world.has_resource<community::LevelBrowser>()) community::refresh_explore_state(world);
}

void play_sound(World& world, std::uint8_t sfx) {
    if (world.has_resource<engine::Messages<audio::PlaySfx>>()) world.write_message(audio::PlaySfx{sfx});
}

// The phone pads hold the game's own menu navigation, or this device is
// another host's pad.
bool pads_hold_navigation(const World& world) {
    const auto* claims = world.get_resource<input::NavClaims>();
    return claims && (claims->has(input::NavClaim::PhonePads) || claims->has(input::NavClaim::LinkedPad));
}

// The bytes are the raw values of input::NavAction, and rate_overlay_nav reads them through an
// enum of its own, so the two orders must stay the same.
std::vector<std::uint8_t> nav_bytes(const World& world) {
    std::vector<std::uint8_t> out;
    for (const input::NavAction a : input::menu_actions_this_frame(world)) out.push_back(static_cast<std::uint8_t>(a));
    return out;
}

// One navigating frame of an open question of the given kind; true when the
// focus moved.
bool navigate(World& world, bool auto_flag) {
    const auto* rate = world.get_resource<Rate>();
    // Each of the two navigation systems passes the kind it serves, so a question of the other
    // kind is left alone.
    if (!rate || !rate->question || rate->question->is_auto != auto_flag || pads_hold_navigation(world)) return false;
    if (!world.has_resource<engine::KeyInput>() || !world.has_resource<engine::Gamepads>()) return false;
    // The copy with the new focus is stored before the queued actions run, because
    // rate_overlay_input starts from the stored question and would otherwise lose the move.
    Question q = *rate->question;
    const NavOutcome out = rate_overlay_nav(q, nav_bytes(world), real_seconds(world), auto_flag);
    store_question(world, std::move(q));
    // Each command captures its action by value, since `out` is gone by the time the command runs.
    for (const QueuedAction& a : out.actions)
        world.commands().queue([a](World& w) { rate_action_command(w, a.action, a.value); });
    return out.moved;
}

// Only focus moves sound here; a confirm is sounded by rate_overlay_input. The system is chained
// before show_rate_overlay, so the overlay sees the moved focus in the same frame.
void rate_nav_match(World& world) {
    if (navigate(world, true)) play_sound(world, kMoveSound);
}

void rate_nav_browser(World& world) {
    // While the menu's `edit` is set, the navigation actions do not reach the question.
    if (const auto* menu = world.get_resource<menu::MenuState>(); menu && menu->edit) return;
    if (navigate(world, false)) world.commands().queue(community::refresh_browser_command);
}

// The question holds the keys in the screen it is shown on: an automatic
// one over the results, one of the browser's in the browser.
void claim_rate_keys(World& world) {
    const auto* rate = world.get_resource<Rate>();
    const auto* state = world.get_resource<engine::State<AppState>>();
    // The claim is worked out anew on each run and starts as false, so closing the question or
    // leaving its screen releases the keys without a separate step.
    bool held = false;
    if (rate && rate->question && state)
        held = rate->question->is_auto ? state->get() == AppState::InGame : state->get() == AppState::Editor;
    if (world.has_resource<input::NavClaims>()) input::set_nav_claim(world, input::NavClaim::RatePrompt, held);
}

// An automatic question belongs to the results it was raised over.
void drop_automatic_question(World& world) {
    // A question opened in the browser is not automatic and stays open.
    const auto* rate = world.get_resource<Rate>();
    if (rate && rate->question && rate->question->is_auto) store_question(world, std::nullopt);
}

}  // namespace

// `opened_at` is taken from this clock and the quiet second is measured on it, so the times
// compared with it must come from here too.
float real_seconds(const World& world) {
    const auto* time = world.get_resource<engine::Time>();
    return time ? time->raw_elapsed.as_secs_f32() : 0.0f;
}

void clear_rate_prompt(World& world) {
    const auto* rate = world.get_resource<Rate>();
    if (rate && rate->question) store_question(world, std::nullopt);
}

// The result points into `cache.entries`, so adding or removing entries can invalidate it; use it
// at once. It is null when no entry has the key. The cache is already marked changed, so callers
// can write through the pointer without doing so themselves.
maps_cache::Entry* find_cached_map_by_key(maps_cache::MapCache& cache, const core::MapId& id) {
    cache.dirty = true;
    const std::string key = core::key_hex(id);
    const auto it = std::ranges::find_if(cache.entries, [&](const maps_cache::Entry& e) { return e.key == key; });
    return it == cache.entries.end() ? nullptr : &*it;
}

maps_cache::Entry* find_cached_map_by_code(maps_cache::MapCache& cache, std::string_view code) {
    cache.dirty = true;
    const auto it =
        std::ranges::find_if(cache.entries, [&](const maps_cache::Entry& e) { return fold_equal(e.code, code); });
    return it == cache.entries.end() ? nullptr : &*it;
}

void rate_overlay_input(World& world, std::uint8_t action, std::uint8_t value) {
    const auto* rate = world.get_resource<Rate>();
    // Input is dropped while a vote is in flight, so a second press on Send cannot submit the vote
    // twice.
    if (!rate || !rate->question || !accepts_actions(*rate->question, real_seconds(world))) return;
    Question q = *rate->question;
    const bool automatic = q.is_auto;
    const ActionEffect effect = apply_rate_action(q, action, value, lang_of(world));
    if (effect == ActionEffect::Dismiss) {
        // A dismissal counts only against an automatic question, and not after a send that failed
        // on the network. Resetting `since` starts the wait for the next question over.
        if (q.is_auto && !q.unreachable)
            if (auto cache = world.get_resource_mut<maps_cache::MapCache>())
                if (maps_cache::Entry* e = find_cached_map_by_code(*cache, q.code)) {
                    e->ask.dismissed = static_cast<std::uint8_t>(std::min(e->ask.dismissed + 1, 255));
                    e->ask.since = 0;
                }
        store_question(world, std::nullopt);
    } else {
        // apply_rate_action has already set `sending`. When there is nothing to submit the request
        // with, it is taken back here, because only an answer would clear it and the question
        // would refuse every action until then.
        if (effect == ActionEffect::Send) {
            auto api = world.get_resource_mut<api::Api>();
            const auto* settings = world.get_resource<settings::Settings>();
            if (api && settings)
                api::submit_api_request(api.bypass_change_detection(), *settings,
                                        api::VoteLevel{q.code, question_vote(q)});
            else
                q.sending = false;
        }
        store_question(world, std::move(q));
    }
    // The browser's hub sounds its own presses.
    if (automatic) play_sound(world, kConfirmSound);
    // Runs after each accepted action, a dismissal included, so the browser's page follows the
    // stored question.
    refresh_browser(world);
}

// Applies at once whatever commands the action queued, as this form itself runs as a deferred
// command.
void rate_action_command(World& world, std::uint8_t action, std::uint8_t value) {
    rate_overlay_input(world, action, value);
    world.apply_commands();
}

void rate_dismiss_command(World& world) { rate_action_command(world, static_cast<std::uint8_t>(RateAction::Dismiss), 1); }

void plugin(engine::App& app) {
    app.init_resource<Rate>();
    // The hooks let the editor and the level browser reach the question through their own tables
    // of functions.
    app.world().init_resource<editor::Hooks>().rate_overlay_input = rate_overlay_input;
    app.world().init_resource<editor::panels::Builders>().rate_overlay = build_page_rating;
    app.world().init_resource<community::Hooks>().apply_vote_answer = apply_vote_answer;
    // A community level's rating question comes over its match's results.
    results::on_results_open(app, [](engine::World& world) {
        // Both checks can run for any match: the online one turns back without `match->online`,
        // the local one unless is_local holds.
        rate_after_online_match(world);
        rate_after_local_match(world);
    });
    // The claim may lag a frame behind the question: a new question waits
    // out its first second anyway, and a late release only holds the
    // screen under it one frame longer.
    app.add_systems(engine::Update, claim_rate_keys);
    // The question is not rebuilt under a chip held down (an answer to the
    // vote arriving between a press and its release): the release finds the
    // chip, and what changed is built after it.
    app.add_systems(engine::Update,
                    engine::chain(rate_nav_match, engine::SystemConfigs(show_rate_overlay)
                                                      .run_if(eui::no_press_held_under<QuestionOverlay>()))
                        .run_if(engine::in_state(AppState::InGame)));
    app.add_systems(engine::Update, engine::SystemConfigs(rate_nav_browser)
                                        .after(editor::EditorSet::Frame)
                                        .run_if(engine::in_state(AppState::Editor)));
    app.on_exit(AppState::InGame, drop_automatic_question);
}

}  // namespace kestrova::client::rate
