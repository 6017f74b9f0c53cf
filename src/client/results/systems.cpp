// The results systems: the screen built in the first match-over frame and
// removed when the match leaves its end, the options' keys and pointer, the
// selection frames and the celebration.

#include "client/results/systems.hpp"

#include <algorithm>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/emote/rules.hpp"
#include "client/input/input.hpp"
#include "client/looks.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/build.hpp"
#include "client/results/match_offers.hpp"
#include "client/results/offers.hpp"
#include "client/results/results.hpp"
#include "client/results/rules.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::results {

namespace {

namespace eui = engine::ui;
using engine::Commands;
using engine::World;

// opened_at is stamped from this clock, so whatever is measured against it must read this one too.
float real_seconds(const World& world) { return world.resource<engine::Time>().elapsed_secs(); }

bool match_over(const World& world) {
    const auto* m = world.get_resource<session::Match>();
    return m && m->game.phase.kind == core::PhaseKind::MatchOver;
}

// Match and assets are fetched as required resources; build_results_screen has checked both before
// it calls. The others may be missing and are then passed on as null or left at their defaults.
BuildInput build_input(const World& world) {
    BuildInput in;
    in.match = &world.resource<session::Match>();
    in.assets = &world.resource<assets::GameAssets>();
    in.outfits = world.get_resource<looks::Outfits>();
    in.worn = world.get_resource<looks::Worn>();
    in.races = world.get_resource<looks::Races>();
    if (const auto* s = world.get_resource<settings::Settings>()) {
        in.lang = s->lang;
        in.emotes = s->looks.emotes;
    }
    in.touch = ui::touch_layout();
    if (const auto* w = world.get_resource<engine::Window>()) {
        // A square window counts as landscape.
        in.landscape = w->physical_width >= w->physical_height;
        const auto* scale = world.get_resource<eui::UiScale>();
        // Converts physical pixels to UI pixels: 1920 at scale 4 is 480. A missing or non-positive
        // scale keeps the default width instead of dividing by it.
        if (scale && scale->scale > 0) in.ui_width = static_cast<float>(w->physical_width) / scale->scale;
    }
    in.options = results_options(world);
    return in;
}

void build_results_screen(World& world, Commands& commands) {
    const std::vector<engine::Entity> overlays = world.query<const eui::Node, engine::With<ResultsOverlay>>().entities();
    if (!match_over(world)) {
        // This is the usual way the screen goes away: as soon as the phase is no longer MatchOver,
        // its overlays are despawned.
        for (const engine::Entity e : overlays) commands.despawn(e);
        return;
    }
    // An overlay that is already there means the screen was built in an earlier frame; without
    // this check it would be built again every frame.
    if (!overlays.empty() || !world.has_resource<assets::GameAssets>()) return;
    // Not ready means another try next frame. opened_at is not stamped yet, so the wait doesn't
    // use up the opening animation or the dead time.
    if (!results_ready(world)) return;
    // Highlights the first option again and starts the screen's age at zero. The changed opened_at
    // is also how navigate_results recognises a new screen.
    world.resource_mut<ResultsState>().set_if_neq(ResultsState{0, real_seconds(world)});
    const BuildInput in = build_input(world);
    // A true result means the screen has been taken care of; otherwise the mode picks one of the
    // two standard builders.
    if (!build_offered_results(world, commands, in)) {
        if (in.match->game.mode == core::Mode::BattleRoyale)
            build_br_results(commands, in);
        else
            build_podium_results(commands, in);
    }
    // The rating question of a community level comes over the screen.
    commands.queue(results_opened);
}

// Another overlay over the results takes the keys while it is open.
bool results_keys_held_elsewhere(const World& world) {
    const auto* claims = world.get_resource<input::NavClaims>();
    using input::NavClaim;
    return claims && (claims->has(NavClaim::RatePrompt) || claims->has(NavClaim::CrateOpening) ||
                      claims->has(NavClaim::LinkedPad) || claims->has(NavClaim::PhonePads));
}

void confirm_results_option(World& world, std::size_t index) {
    post_match_action(world, index);
    world.apply_commands();
}

void results_back(World& world) {
    // Back always triggers option 1, whichever option is highlighted.
    post_match_action(world, 1);
    world.apply_commands();
}

// The keys and pad buttons that were down when the screen opened. Space and
// Enter are bomb keys as well as confirm keys, and a pad's South button is
// both too: a player still on one as the match ends must not skip the
// results with it, also where the platform repeats a held key as fresh
// presses. Each is free again once a frame sees it up.
struct HeldFromMatch {
    // The clock never reads below zero, so -1 differs from any stamped time and the first screen
    // takes its snapshot too.
    float opened_at = -1;
    std::vector<engine::KeyCode> keys;
    std::vector<std::pair<std::uint32_t, engine::GamepadButton>> buttons;
};

void remember_held(HeldFromMatch& held, const engine::KeyInput& keys, const engine::Gamepads& pads) {
    // Replaces the previous screen's keys. Buttons are stored with their pad's id, so the same
    // button on another pad stays usable.
    held.keys = keys.get_pressed();
    held.buttons.clear();
    for (const engine::Gamepad& pad : pads.list)
        for (const engine::GamepadButton b : pad.buttons.get_pressed()) held.buttons.emplace_back(pad.id, b);
}

void forget_released(HeldFromMatch& held, const engine::KeyInput& keys, const engine::Gamepads& pads) {
    std::erase_if(held.keys, [&](engine::KeyCode k) { return !keys.pressed(k); });
    std::erase_if(held.buttons, [&](const auto& b) {
        const engine::Gamepad* pad = pads.by_id(b.first);
        // A pad that is gone counts as released; otherwise its entry would stay until the next
        // screen.
        return !pad || !pad->pressed(b.second);
    });
}

// This frame's navigation, without what the held keys and buttons did.
std::vector<input::NavAction> fresh_actions(const World& world, const HeldFromMatch& held) {
    if (held.keys.empty() && held.buttons.empty()) return input::menu_actions_this_frame(world);
    // These are copies: clearing the fresh presses here must not hide them from other systems that
    // read the real resources.
    engine::KeyInput keys = world.resource<engine::KeyInput>();
    engine::Gamepads pads = world.resource<engine::Gamepads>();
    for (const engine::KeyCode k : held.keys) keys.clear_just_pressed(k);
    for (const auto& [id, button] : held.buttons)
        if (engine::Gamepad* pad = pads.by_id(id)) pad->buttons.clear_just_pressed(button);
    return input::menu_actions_this_frame(keys, pads, world.get_resource<input::PadInputs>(),
                                          world.get_resource<input::MenuNav>());
}

void navigate_results(World& world, Commands& commands) {
    if (!match_over(world)) return;
    const ResultsState& state = world.resource<ResultsState>();
    HeldFromMatch& held = world.local<HeldFromMatch>();
    const auto& keys = world.resource<engine::KeyInput>();
    const auto& pads = world.resource<engine::Gamepads>();
    // This bookkeeping has to come before the early returns below. A key released during the dead
    // time or under another overlay would otherwise still count as held afterwards. The exact
    // float comparison works because the value is a plain copy.
    if (held.opened_at != state.opened_at) {
        held.opened_at = state.opened_at;
        remember_held(held, keys, pads);
    } else {
        forget_released(held, keys, pads);
    }
    if (results_keys_held_elsewhere(world)) return;
    // Nothing is accepted during the first second: on a screen opened at 12.0, a press at 12.9 is
    // dropped and one at 13.0 counts.
    if (real_seconds(world) - state.opened_at < 1.0f) return;
    std::size_t count = ui::item_count<ResultsOverlay>(world);
    // Keeps the selection step from working with a count of zero.
    if (count == 0) count = 1;
    // Actions are handled in order on this local copy, so Down and Confirm in one frame confirm
    // the option just reached.
    std::size_t selected = state.selected;
    bool moved = false;
    for (const input::NavAction action : fresh_actions(world, held)) {
        switch (action) {
            case input::NavAction::Up:
            case input::NavAction::Left:
                selected = ui::step_selection(count, selected, -1);
                moved = true;
                break;
            case input::NavAction::Down:
            case input::NavAction::Right:
                selected = ui::step_selection(count, selected, +1);
                moved = true;
                break;
            case input::NavAction::Confirm:
                // Queued instead of called, because the action can despawn the overlay and change
                // the match while this system still holds references into the world. The index is
                // captured by value and doesn't follow later moves.
                commands.queue([selected](World& w) { confirm_results_option(w, selected); });
                break;
            case input::NavAction::Back:
                commands.queue([](World& w) { results_back(w); });
                break;
            default:
                break;
        }
    }
    // Takes mutable access after a move only, so the resource stays untouched in other frames.
    if (moved) world.resource_mut<ResultsState>()->selected = selected;
}

void animate_results(World& world) {
    const engine::Time& time = world.resource<engine::Time>();
    const float elapsed = time.elapsed_secs();
    // Limits a confetti step after a stall: at 70 pixels a second a frame of 0.5 seconds moves a
    // piece 3.5 pixels, not 35. The age isn't limited, so the other animations catch up at once.
    const float dt = std::min(time.delta_secs(), 0.05f);
    const float age = elapsed - world.resource<ResultsState>().opened_at;

    world.query<const PodiumMiner, eui::ImageNode, eui::UiTransform>().each(
        [&](const PodiumMiner& miner, const engine::Mut<eui::ImageNode>& image,
            const engine::Mut<eui::UiTransform>& transform) {
            const MinerFrame frame = miner_frame(miner, age);
            const auto id = static_cast<sprites::SpriteId>(frame.sprite);
            // Reads go through get() and the write happens on a difference only, so a node whose
            // picture stays the same isn't touched. The steps below follow the same pattern.
            if (sprites::node_sprite_differs(image.get(), id)) sprites::set_node_sprite(*image, id);
            transform.set_if_neq(eui::UiTransform{{0, frame.offset}, {1, 1}, 0});
        });

    // The podium's balloons show the emotes the emote module keeps, on its
    // real clock.
    if (const auto* balloons = world.get_resource<emote::Balloons>()) {
        // entry->started is on the raw clock, so the balloon's age must not be taken from elapsed.
        const float real = time.raw_elapsed.as_secs_f32();
        world.query<const PodiumBalloon, eui::ImageNode, eui::UiTransform, engine::render::Visibility>().each(
            [&](const PodiumBalloon& b, const engine::Mut<eui::ImageNode>& image,
                const engine::Mut<eui::UiTransform>& transform, const engine::Mut<engine::render::Visibility>& vis) {
                // The two arms have different types, so the result is a temporary copy, which the
                // reference keeps alive to the end of the lambda. A slot beyond the list counts as
                // having no emote.
                const auto& entry = b.slot < balloons->entries.size() ? balloons->entries[b.slot] : std::nullopt;
                const float balloon_age = entry ? real - entry->started : -1.0f;
                const bool shown = entry && emote::balloon_alive(balloon_age);
                ui::set_shown(vis, shown);
                // A hidden balloon keeps its last picture and scale; both are set again in the
                // frame that shows it.
                if (!shown) return;
                const auto id = static_cast<sprites::SpriteId>(
                    emote::balloon_sprite(emote::emote_number(entry->row).value_or(0), balloon_age));
                if (sprites::node_sprite_differs(image.get(), id)) sprites::set_node_sprite(*image, id);
                const float scale = balloon_scale(balloon_age);
                transform.set_if_neq(eui::UiTransform{{0, 0}, {scale, scale}, 0});
            });
    }

    world.query<const CountUp, engine::text::Text>().each(
        [&](const CountUp& count, const engine::Mut<engine::text::Text>& text) {
            std::string wanted = count_up_text(count, age);
            if (text.get().value != wanted) text->value = std::move(wanted);
        });

    // With no headline, or more than one, the scale is left alone.
    if (world.query<eui::UiTransform, engine::With<Headline>>().count() == 1) {
        const float s = headline_scale(age);
        world.query<eui::UiTransform, engine::With<Headline>>().each(
            [&](const engine::Mut<eui::UiTransform>& transform) { transform.set_if_neq(eui::UiTransform{{0, 0}, {s, s}, 0}); });
    }

    world.query<Confetto, eui::Node, eui::UiTransform>().each(
        [&](const engine::Mut<Confetto>& piece, const engine::Mut<eui::Node>& node,
            const engine::Mut<eui::UiTransform>& transform) {
            // The step comes first so that the node gets this frame's position. Rounding saves
            // writes: at 30 pixels a second and 60 frames, the top changes about every second
            // frame.
            step_confetto(*piece, dt, elapsed);
            const eui::Val left = eui::px(round_pixel(piece.get().pos[0]));
            const eui::Val top = eui::px(round_pixel(piece.get().pos[1]));
            if (!(node.get().left == left) || !(node.get().top == top)) {
                node->left = left;
                node->top = top;
            }
            // The angle comes from the whole clock, not from the screen's age, so pieces are
            // already turned when they first appear.
            transform.set_if_neq(eui::UiTransform{{0, 0}, {1, 1}, piece.get().spin * elapsed});
        });
}

}  // namespace

void post_match_action(World& world, std::size_t index) {
    // Keys and pointer both end up here. The match may be gone by the time a queued action runs,
    // and then there is nothing to act on.
    if (!world.has_resource<session::Match>()) return;
    // The ad and crate options are asked first, and the first to take the index ends the action;
    // the regular options get what is left.
    if (press_ad_option(world, index) || press_crate_option(world, index)) return;
    results_option(world, index);
    // A new match starts this frame; so does the arena, uncovered.
    const auto* match = world.get_resource<session::Match>();
    // The overlay is despawned directly, because build_results_screen comes first in the frame's
    // chain and would remove it a frame late.
    if (match && match->game.phase.kind != core::PhaseKind::MatchOver)
        for (const engine::Entity e : world.query<const eui::Node, engine::With<ResultsOverlay>>().entities())
            world.despawn(e);
}

void watch_option_button(engine::EntityCommands& button, std::size_t index) {
    const auto hover = [](World& world, std::size_t i) {
        // Writes when the highlight really changes, so a resting pointer doesn't touch the
        // resource each time.
        if (auto state = world.get_resource_mut<ResultsState>(); state && state.get().selected != i)
            state->selected = i;
    };
    const auto press = [](World& world, std::size_t i) {
        // The pointer's own dead time: a tap that lands as the screen opens
        // must not skip it.
        const auto* state = world.get_resource<ResultsState>();
        // Hovering works at once, but pressing waits the same second as the keys. It acts on the
        // button's own index, whatever is highlighted.
        if (state && real_seconds(world) - state->opened_at >= 1.0f) post_match_action(world, i);
        world.apply_commands();
    };
    ui::watch_item(button, index, hover, press);
}

engine::SystemConfigs frame_systems() {
    // The order matters: building stamps opened_at before navigation and animation read it, and
    // the frames are drawn after navigation so that they show this frame's selection.
    return engine::chain(build_results_screen, offer_systems(), navigate_results,
                         ui::highlight_selected_frames<ResultsState, ResultsOverlay>, animate_results);
}

}  // namespace kestrova::client::results
