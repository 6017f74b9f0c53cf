/*
 * Opens, turns and closes the help pages and hooks them into the app. The Tutorial resource holds
 * all of their state: the page operations write it, and the run conditions read its flags so that
 * other systems can wait. Opening and closing both claim navigation again right after their write.
 * Closing also records the pages' ids in the settings and drops pending presses.
 */
#include "client/tutorial/tutorial.hpp"

#include <algorithm>
#include <stdexcept>

#include "client/audio/audio.hpp"
#include "client/env.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/gate.hpp"
#include "client/tutorial/systems.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::tutorial {

namespace {

constexpr std::uint8_t kTurnSound = 17, kCloseSound = 19;

// Throws before a page operation has changed anything. open_tutorial does not come through here,
// as it calls init_resource itself.
const Tutorial& must_have(engine::World& world) {
    if (!world.has_resource<Tutorial>() || !world.has_resource<engine::Time>())
        throw std::logic_error("the tutorial's page operations need its resource and the clock");
    return world.resource<Tutorial>();
}

}  // namespace

void open_tutorial(engine::World& world, std::vector<pause::HelpTopic> topics, bool on_request) {
    const std::uint64_t value = pause::tutorial_page_value(env::env_lookup("KELMIT_TUTORIAL_PAGE"));
    const float now = world.resource<engine::Time>().elapsed_secs();
    world.init_resource<Tutorial>();
    auto t = world.resource_mut<Tutorial>();
    // The page and the open flag are both worked out from topics, so they must be set before the
    // list is moved into the resource.
    t->page = pause::first_help_page(value, topics.size());
    t->open = !topics.empty();
    t->pages = std::move(topics);
    t->opened_at = now;
    t->on_request = on_request;
    t->just_opened = true;
    claim_navigation(world);
}

void show_tutorial_page(engine::World& world, std::size_t index) {
    const Tutorial& t = must_have(world);
    // Asking for the page already shown does nothing, so opened_at does not restart and no turn
    // sound plays.
    if (!t.open || index >= t.pages.size() || index == t.page) return;
    const float now = world.resource<engine::Time>().elapsed_secs();
    auto tutorial = world.resource_mut<Tutorial>();
    tutorial->page = index;
    tutorial->opened_at = now;
    world.write_message(audio::PlaySfx{kTurnSound});
}

void next_tutorial_page(engine::World& world) {
    const Tutorial& t = must_have(world);
    // Moving on from the last page closes: of three pages, index 1 leads to 2 and index 2 closes.
    // Adding 1 to the page, rather than taking 1 from the size, avoids unsigned wrap-around on an
    // empty list.
    if (t.page + 1 < t.pages.size()) show_tutorial_page(world, t.page + 1);
    else close_tutorial(world);
}

void previous_tutorial_page(engine::World& world) {
    const Tutorial& t = must_have(world);
    if (t.page > 0) show_tutorial_page(world, t.page - 1);
}

void close_tutorial(engine::World& world) {
    const Tutorial& t = must_have(world);
    if (!t.open) return;
    // A copy, because t refers to the resource that the next statement resets, and the topics are
    // still needed to work out the ids.
    const std::vector<pause::HelpTopic> pages = t.pages;
    // Replacing the whole value brings pages, page and on_request back to their defaults in one
    // write, leaving just_closed as the only flag set.
    world.resource_mut<Tutorial>().set_if_neq(Tutorial{.just_closed = true});
    claim_navigation(world);
    if (auto* s = world.get_resource<settings::Settings>()) {
        std::vector<std::string> ids = ids_to_record(pages, s->tutorials_seen);
        // The settings are taken for writing only when there is an id to add, so closing pages
        // that add nothing leaves them untouched.
        if (!ids.empty()) {
            auto settings = world.resource_mut<settings::Settings>();
            for (std::string& id : ids) settings->tutorials_seen.push_back(std::move(id));
        }
    }
    // The press that closed the pages must not act in the match.
    if (const auto* latch = world.get_resource<input::PressLatch>();
        latch && std::any_of(latch->presses.begin(), latch->presses.end(), [](std::uint8_t b) { return b != 0; }))
        world.resource_mut<input::PressLatch>()->presses.fill(0);
    world.write_message(audio::PlaySfx{kCloseSound});
}

void play_select_sound(engine::World& world) { world.write_message(audio::PlaySfx{kTurnSound}); }

// A world without the resource counts as closed, so systems under this condition still run there.
bool tutorial_closed(const engine::World& world) {
    const auto* t = world.get_resource<Tutorial>();
    return !t || !t->open;
}

// Stays false after a close until just_closed is cleared, so a system under this condition resumes
// later than one under tutorial_closed.
bool tutorial_neither_open_nor_just_closed(const engine::World& world) {
    const auto* t = world.get_resource<Tutorial>();
    return !t || !(t->open || t->just_closed);
}

void plugin(engine::App& app) {
    app.require_plugin(audio::plugin, "the pages sound as they turn and close");
    app.init_resource<Tutorial>();
    app.world().add_observer<pause::HelpAsked>(
        [](engine::Trigger<pause::HelpAsked>& asked, engine::World& world) {
            open_tutorial(world, std::move(asked->topics), true);
        });
    // Attached without the match conditions used for the gate and the frame systems, so clearing
    // the flag does not depend on a match still being there.
    app.add_systems(engine::First, clear_just_closed_system());
    app.add_systems(engine::FixedFirst, gate_system().run_if(engine::in_state(AppState::InGame) &&
                                                             engine::resource_exists<session::Match>()));
    app.add_systems(engine::Update, frame_systems().run_if(engine::in_state(AppState::InGame) &&
                                                           engine::resource_exists<session::Match>()));
    app.on_exit(AppState::InGame, reset_system());
}

}  // namespace kestrova::client::tutorial
