// The tutorial's systems: the first-run gate, the players' presses on the
// pages, the overlay kept to the shown page, the step lights and the bobbing
// power-up icons.

#include "client/tutorial/systems.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/env.hpp"
#include "client/input/input.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/gate.hpp"
#include "client/tutorial/lights.hpp"
#include "client/tutorial/overlay.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/tutorial/vignette.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::tutorial {

namespace {

using engine::Commands;
using engine::World;

// Resource: the switches, read the first time the gate needs them.
struct GateSwitches {
    std::optional<Switches> value;
};

// Resource: the fixed scene time of the switch, read the first time a scene
// plays (once a program: tests run many programs, each with its own
// environment, in one process).
struct SceneTimeOverride {
    // Empty when no fixed time was asked for; scene_time then follows the clock.
    std::optional<float> value;
};

// Seconds into the shown page's scene: the fixed time when one is asked for.
float scene_time(World& world) {
    // The resource is inserted even when the variable gives no value, so the environment is looked
    // up once per world and not on every frame.
    if (!world.has_resource<SceneTimeOverride>())
        world.insert_resource(SceneTimeOverride{parse_scene_time(env::env_lookup("KELMIT_TUTORIAL_T"))});
    if (const auto fixed = world.resource<SceneTimeOverride>().value) return *fixed;
    // Time counts from the opened_at of the tutorial, and the floor of 0 keeps a scene from
    // starting before its beginning.
    return std::max(0.0f, world.resource<engine::Time>().elapsed_secs() - world.resource<Tutorial>().opened_at);
}

// While just_closed is set, claim_navigation keeps the PauseKeys claim although the tutorial is no
// longer open. Clearing the flag must therefore be followed by a new claim, or the pause keys
// would stay taken. The flag is read through a const pointer first, so a frame with nothing to
// clear does no mutable access.
void clear_just_closed(World& world) {
    if (const auto* t = world.get_resource<Tutorial>(); t && t->just_closed) {
        world.resource_mut<Tutorial>()->just_closed = false;
        claim_navigation(world);
    }
}

// Opens the help only in a local match with at least one local player, before its first step has
// been counted. Once total_steps leaves 0 the gate stays shut for that match, and with no unseen
// topics nothing opens.
void open_tutorial_on_first_run(World& world) {
    const Tutorial& t = world.resource<Tutorial>();
    const session::Match& match = world.resource<session::Match>();
    if (t.open || match.online || match.local_players == 0 || match.game.total_steps != 0) return;
    if (!world.has_resource<GateSwitches>()) world.insert_resource(GateSwitches{});
    // Filling the cache is no change that others should react to, so it bypasses change detection.
    auto& cache = world.resource_mut<GateSwitches>().bypass_change_detection();
    if (!cache.value) cache.value = read_switches([](std::string_view n) { return env::env_lookup(n); });
    const Switches sw = *cache.value;
    if (!sw.allowed) return;
    const auto* kind = world.get_resource<input::InputKind>();
    // Without an InputKind resource the topics are chosen as for a keyboard.
    std::vector<pause::HelpTopic> topics =
        pause::match_help_topics(match.game, static_cast<std::uint8_t>(kind ? *kind : input::InputKind::Keyboard));
    // Stands in when the world has no settings resource, so the filter below still has a
    // tutorials_seen to read.
    static const settings::Settings kDefaults{};
    const auto* s = world.get_resource<settings::Settings>();
    topics = unseen_topics(std::move(topics), (s ? *s : kDefaults).tutorials_seen, sw.forced);
    if (topics.empty()) return;
    open_tutorial(world, std::move(topics), false);
}

// The checks run from strongest to weakest: the phone pads' claim, the opening frame, a pause
// press, then menu actions. Closing and page turns are queued as commands and not done while the
// input is being read.
void tutorial_input(World& world, Commands& commands) {
    const Tutorial& t = world.resource<Tutorial>();
    if (!t.open) return;
    // The phone pads' screens (pairing, this device linked as a pad) own the keys while they are up.
    if (const auto* claims = world.get_resource<input::NavClaims>();
        claims && (claims->has(input::NavClaim::PhonePads) || claims->has(input::NavClaim::LinkedPad)))
        return;
    // Swallows the input of the first frame that gets here, so the press that opened the tutorial
    // cannot also turn a page or close it. As the claims are tested first, the flag waits while a
    // phone pad screen is up.
    if (t.just_opened) {
        world.resource_mut<Tutorial>()->just_opened = false;
        return;
    }
    const std::uint64_t humans = world.resource<session::Match>().local_players;
    // At least one slot is polled even with no local players, and at most four: 0 becomes 1, 6
    // becomes 4.
    const std::size_t n = static_cast<std::size_t>(std::clamp<std::uint64_t>(humans, 1, 4));
    if (!input::pause_pressed_slots(n, world.resource<engine::KeyInput>(), world.resource<engine::Gamepads>(),
                                    input::settings_in_force(world), world.resource<input::TouchPad>(),
                                    world.get_resource<input::PadInputs>())
             .empty()) {
        commands.queue([](World& w) { close_tutorial(w); });
        // Pause wins over the menu actions of the same frame; without this return one press could
        // close the tutorial and turn a page as well.
        return;
    }
    // Each action of the frame queues its own command, so two Right presses in one frame advance
    // two pages.
    for (const input::NavAction action : input::menu_actions_this_frame(world)) {
        switch (action) {
            case input::NavAction::Left:
                commands.queue([](World& w) { previous_tutorial_page(w); });
                break;
            case input::NavAction::Right:
            case input::NavAction::Confirm:
                commands.queue([](World& w) { next_tutorial_page(w); });
                break;
            case input::NavAction::Back:
                commands.queue([](World& w) { close_tutorial(w); });
                break;
            default:
                break;
        }
    }
}

void animate_tutorial_lights(World& world) {
    const Tutorial& t = world.resource<Tutorial>();
    if (!t.open) return;
    const float elapsed = world.resource<engine::Time>().elapsed_secs();
    const float scene_t = scene_time(world);
    // The lights are copied out first, so that the text and image they name are changed after the
    // query has finished. A light whose text or badge is gone is skipped by the tests on get_mut.
    std::vector<std::pair<StepLight, bool>> lights;
    world.query<const StepLight>().each([&](const StepLight& light) {
        lights.emplace_back(light, step_lit(light.kind, light.arg, light.index, scene_t));
    });
    for (const auto& [light, lit] : lights) {
        if (auto color = world.get_mut<engine::text::TextColor>(light.text))
            ui::set_tint(color, lit ? step_lit_color() : step_unlit_color());
        if (auto image = world.get_mut<engine::ui::ImageNode>(light.badge))
            ui::set_sprite(image, lit ? kLitBadge : kUnlitBadge);
    }
    world.query<const Bob, engine::ui::UiTransform>().each(
        [&](const Bob& bob, engine::Mut<engine::ui::UiTransform> transform) {
            // Bobbing follows the application clock, not the scene time, so the icons keep moving
            // even when the scene is held at a fixed time.
            const float y = bob_offset(elapsed, bob.phase);
            // Compares before writing, so an icon already at its offset is not touched.
            if (transform.get().translation[1] != y) transform->translation[1] = y;
        });
}

void animate_vignettes(World& world) {
    if (!world.resource<Tutorial>().open) return;
    const float t = scene_time(world);
    // show_scene takes the whole world, so it runs after the query. The pointers lead into
    // component storage: showing a scene must not add or remove a Vignette while this loop is
    // running.
    std::vector<const Vignette*> stages;
    world.query<const Vignette>().each([&](const Vignette& v) { stages.push_back(&v); });
    for (const Vignette* v : stages)
        show_scene(world, *v, paint_scene(v->topic.kind, v->topic.arg, t, v->keys));
}

void reset_tutorial(World& world) {
    if (world.resource<Tutorial>() != Tutorial{}) world.resource_mut<Tutorial>().set_if_neq(Tutorial{});
    // Runs after the state is replaced, so the claims follow the fresh Tutorial and none is left
    // over from the old one.
    claim_navigation(world);
}

}  // namespace

// Derives both claims from the tutorial's state: open holds Tutorial and PauseKeys, just_closed
// alone holds PauseKeys, otherwise neither is held. A claim is written only when it differs, so
// calling this several times a frame costs no extra writes.
void claim_navigation(World& world) {
    const Tutorial& t = world.resource<Tutorial>();
    const bool open = t.open;
    const bool pause_keys = t.open || t.just_closed;
    if (input::nav_claimed(world, input::NavClaim::Tutorial) != open)
        input::set_nav_claim(world, input::NavClaim::Tutorial, open);
    if (input::nav_claimed(world, input::NavClaim::PauseKeys) != pause_keys)
        input::set_nav_claim(world, input::NavClaim::PauseKeys, pause_keys);
}

engine::SystemConfigs clear_just_closed_system() { return engine::SystemConfigs(clear_just_closed); }

engine::SystemConfigs gate_system() {
    return engine::SystemConfigs(open_tutorial_on_first_run);
}

engine::SystemConfigs frame_systems() {
    // The order matters. Claims are brought up to date before input is read, the overlay is
    // matched to the page before its scenes and lights are animated, and the claims are taken
    // again at the end because the input may have closed the tutorial.
    return engine::chain(claim_navigation, tutorial_input, sync_tutorial_overlay, animate_vignettes, animate_tutorial_lights,
                         claim_navigation);
}

engine::SystemConfigs reset_system() { return engine::SystemConfigs(reset_tutorial); }

}  // namespace kestrova::client::tutorial
