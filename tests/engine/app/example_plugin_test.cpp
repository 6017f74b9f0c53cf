// A small module written the way client modules are: one plugin function that
// reads like the module's registration table, systems as free functions,
// records as plain structs, writes compared before they are made.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.hpp"

namespace example {

using namespace kestrova::engine;

enum class ExampleState : std::uint8_t { Menu, InGame };

struct ExampleMatch {
    int score = 0;
    int steps = 0;
};
struct ScoreText {  // component of the one score label
    std::string text;
    friend bool operator==(const ScoreText&, const ScoreText&) = default;
};
struct Goal {
    int points = 0;
};
struct Redraws {
    int count = 0;
};

namespace {
void spawn_label(World& w, Commands& c) {
    (void)w;
    // The text starts at "0" to match a fresh score, so update_label has nothing to write in the
    // first frame. The StateScoped tag ties the label's life to InGame, which is why end_match
    // does not despawn it.
    c.spawn(ScoreText{"0"}, StateScoped<ExampleState>{ExampleState::InGame});
}
void start_match(World&, Commands& c) { c.insert_resource(ExampleMatch{}); }
void end_match(World&, Commands& c) { c.remove_resource<ExampleMatch>(); }

// step_match, count_goals and update_label fetch ExampleMatch without checking for it; the run
// conditions in plugin keep them from running while there is no match.
void step_match(World& w) { w.resource_mut<ExampleMatch>()->steps++; }
void count_goals(World& w) {
    for (const Goal& g : w.read_messages<Goal>()) w.resource_mut<ExampleMatch>()->score += g.points;
}
void update_label(World& w) {
    const std::string text = std::to_string(w.resource<ExampleMatch>().score);
    // set_if_neq leaves an equal label untouched, so Changed<ScoreText> matches only after a real
    // change of text. Assigning the text on each run would make count_redraws count every frame.
    w.query<ScoreText>().each([&](Mut<ScoreText> label) { set_if_neq(label, ScoreText{text}); });
}
void count_redraws(World& w) {
    w.query<With<ScoreText>, Changed<ScoreText>>().each([&](Entity) { w.resource_mut<Redraws>()->count++; });
}
}  // namespace

void plugin(App& app) {
    app.add_message<Goal>();
    app.init_resource<Redraws>();
    app.on_enter(ExampleState::InGame, chain(start_match, spawn_label));
    app.on_exit(ExampleState::InGame, end_match);
    app.add_systems(FixedUpdate, SystemConfigs(step_match).run_if(resource_exists<ExampleMatch>()));
    // The chain puts a goal on the label and into the redraw count within one frame: Goal{3} turns
    // score 0 into 3, the text into "3" and the count from 1 to 2.
    app.add_systems(Update, chain(count_goals, update_label, count_redraws)
                                .run_if(in_state(ExampleState::InGame) && resource_exists<ExampleMatch>()));
}

}  // namespace example

namespace {

using namespace kestrova::engine;

TEST(ExamplePlugin, AMatchScreenLifecycle) {
    App app;
    // Film mode runs one fixed step per frame, which the exact steps count below relies on.
    app.world().resource_mut<Clock>()->mode = ClockMode::Film;
    app.init_state(example::ExampleState::Menu);
    app.add_plugin(example::plugin);
    World& w = app.world();

    app.update();
    EXPECT_FALSE(w.has_resource<example::ExampleMatch>());
    set_next_state(w, example::ExampleState::InGame);
    app.update();
    ASSERT_TRUE(w.has_resource<example::ExampleMatch>());
    EXPECT_EQ(w.resource<example::ExampleMatch>().steps, 1);  // the step already ran in the new state
    const int redraws_after_spawn = w.resource<example::Redraws>().count;
    // The one redraw is the spawn itself, which Changed counts as a change.
    EXPECT_EQ(redraws_after_spawn, 1);

    app.update();  // nothing scored: the label is not rewritten
    EXPECT_EQ(w.resource<example::Redraws>().count, 1);
    w.write_message(example::Goal{3});
    app.update();
    EXPECT_EQ(w.resource<example::ExampleMatch>().score, 3);
    EXPECT_EQ(w.resource<example::Redraws>().count, 2);
    ASSERT_TRUE(w.query<const example::ScoreText>().single());
    EXPECT_EQ(w.get<example::ScoreText>(*w.query<const example::ScoreText>().single())->text, "3");

    // Leaving InGame runs end_match, and the state scope removes the label.
    set_next_state(w, example::ExampleState::Menu);
    app.update();
    EXPECT_FALSE(w.has_resource<example::ExampleMatch>());
    EXPECT_EQ(w.query<const example::ScoreText>().count(), 0u);
}

}  // namespace
