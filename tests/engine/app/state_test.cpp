/*
 * Tests state transitions: a request made with set_next_state takes effect in the next update,
 * which runs exit handlers and then enter handlers before the Update systems. Entities scoped to
 * the state being left are still there during exit and gone after the update. build registers
 * handlers that write lines to StateLog, and take_state returns and clears them, so each check
 * covers only what happened since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

// InGame has the value 1, which the exit line prints as state=1.
enum class AppState : std::uint8_t { Menu, InGame, Campaign, Editor };

struct StateLog {
    std::vector<std::string> lines;
};
void say_state(World& w, std::string line) { w.resource_mut<StateLog>()->lines.push_back(std::move(line)); }

std::vector<std::string> take_state(App& app) {
    auto lines = app.world().resource<StateLog>().lines;
    app.world().resource_mut<StateLog>()->lines.clear();
    return lines;
}

void build(App& app) {
    app.init_resource<StateLog>();
    // Does not run the enter handler here: the one registered on the next line still runs, in the
    // first update.
    app.init_state(AppState::Menu);
    app.on_enter(AppState::Menu, [](World& w) { say_state(w, "enter Menu"); });
    app.on_exit(AppState::Menu, [](World& w) { say_state(w, "exit Menu"); });
    app.on_enter(AppState::InGame, [](World& w) {
        say_state(w, "enter InGame");
        const Entity root = w.spawn(StateScoped<AppState>{AppState::InGame});
        w.set_parent(w.spawn(), root);  // a child without a scope of its own
    });
    app.on_exit(AppState::InGame, [](World& w) {
        // OnExit still sees the state being left and its entities.
        say_state(w, "exit InGame scoped=" + std::to_string(w.query<const StateScoped<AppState>>().count()) +
                   " state=" + std::to_string(int(current_state<AppState>(w))));
    });
    app.add_systems(Update, SystemConfigs([](World& w) { say_state(w, "update InGame"); }).run_if(in_state(AppState::InGame)));
}

TEST(States, TransitionsRunExitThenEnterAndDespawnScopedEntities) {
    App app;
    build(app);
    app.update();
    EXPECT_EQ(take_state(app), (std::vector<std::string>{"enter Menu"}));

    set_next_state(app.world(), AppState::InGame);
    app.update();
    EXPECT_EQ(take_state(app), (std::vector<std::string>{"exit Menu", "enter InGame", "update InGame"}));
    // The scoped root and its child.
    EXPECT_EQ(app.world().entity_count(), 2u);

    set_next_state(app.world(), AppState::Menu);
    app.update();
    // scoped=1 counts the root alone, as the child carries no StateScoped.
    EXPECT_EQ(take_state(app), (std::vector<std::string>{"exit InGame scoped=1 state=1", "enter Menu"}));
    EXPECT_EQ(app.world().entity_count(), 0u);  // the scoped root took its child along

    // Entering twice gives a fresh set each time, nothing of the first survives.
    for (int round = 0; round < 2; ++round) {
        set_next_state(app.world(), AppState::InGame);
        app.update();
        EXPECT_EQ(app.world().entity_count(), 2u);
        set_next_state(app.world(), AppState::Menu);
        app.update();
        EXPECT_EQ(app.world().entity_count(), 0u);
    }
}

TEST(States, RequestsCanBeCancelledAndTheCurrentValueIsNoChange) {
    App app;
    build(app);
    app.update();
    // Drops the "enter Menu" line so that the checks below start from an empty log.
    take_state(app);
    set_next_state(app.world(), AppState::InGame);
    app.world().resource_mut<NextState<AppState>>()->reset();
    app.update();
    EXPECT_EQ(take_state(app), (std::vector<std::string>{}));
    // Requesting the state already held runs neither exit nor enter, but the request is still used
    // up, as the last check shows.
    set_next_state(app.world(), AppState::Menu);
    app.update();
    EXPECT_EQ(take_state(app), (std::vector<std::string>{}));
    EXPECT_FALSE(app.world().resource<NextState<AppState>>().pending);
}

}  // namespace
