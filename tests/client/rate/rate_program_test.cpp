// The rating question over the results in the whole program, headless: it
// holds the keys (the results stand still), follows the keys and the
// pointer, and goes with Back. Pictures of it when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/api/transport/api.hpp"
#include "client/app/app.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/rate/rate.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/results.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/rules.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace rate = kestrova::client::rate;
namespace editor = kestrova::client::editor;
using client::AppState;

// One person and the given number of bots play on a fixed map. Only the entry for the asked mode
// is filled, so a match started in another mode would not get this map.
client::session::LocalSetup setup_of(core::Mode mode, std::uint8_t bots) {
    client::session::LocalSetup setup;
    setup.mode = mode;
    setup.humans = 1;
    setup.bots = bots;
    setup.maps[mode] = core::map_choice::Fixed{core::Trick::Galeria};
    return setup;
}

// An automatic question opened at this moment on the real clock. is_auto and opened_at together
// start the first second in which presses are ignored, so a test that presses at once sees nothing
// happen. A vote answer reaches this question only when it carries the same code, PAXAL2.
rate::Question asked(engine::World& w, std::string kind) {
    rate::Question q;
    q.code = "PAXAL2";
    q.name = "Paiol do Zé";
    q.kind = std::move(kind);
    q.is_auto = true;
    q.opened_at = rate::real_seconds(w);
    return q;
}

class RateProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    // Screenshots turns KESTROVA_RENDER_SHOTS straight into a path, so its name is paired here
    // with the variable it cannot run without.
    RateProgram() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // One update follows the tap, so a test may read the question right after it. What is built
    // from the question, such as the overlay, is given a few more frames before it is checked.
    void tap(engine::KeyCode key) {
        engine::inject_key_tap(engine::injected_input(world()), key);
        application.update();
    }
    // Plays no real match: the setup goes in before the state is entered, two frames let the Match
    // resource appear, and then the phase is set to over with player 0 as the winner. The last
    // three frames bring up the results, which the first test counts on.
    void finish(core::Mode mode, std::uint8_t bots) {
        world().insert_resource(setup_of(mode, bots));
        enter(AppState::InGame);
        frames(2);
        // The write bypasses change detection, so it does not by itself mark the Match as changed
        // for whatever watches for that. Taken before the two frames above, the resource might not
        // be there yet.
        world().resource_mut<client::session::Match>().bypass_change_detection().game.phase =
            core::Phase::match_over(0);
        frames(3);
    }
    // A reference to the live value in the resource, not a copy: what it shows changes with the
    // next update, and so it is asked for again at each check.
    const std::optional<rate::Question>& question() { return world().resource<rate::Rate>().question; }
    std::size_t overlays() { return world().query<const rate::QuestionOverlay>().count(); }
    bool claimed() {
        return world().resource<client::input::NavClaims>().has(client::input::NavClaim::RatePrompt);
    }
    // Finds a button by what it does, not by its place: button(0, 5) is the entity whose action is
    // RateInput with x 0 and y 5, the fifth star. With no such button the result is a default
    // Entity, which callers compare against before they use it.
    engine::Entity button(std::uint8_t action, std::uint8_t value) {
        engine::Entity found{};
        world().query<const editor::hub_nav::Nav>().each([&](engine::Entity e, const editor::hub_nav::Nav& nav) {
            const auto* r = std::get_if<editor::action::RateInput>(&nav.action);
            if (r && r->x == action && r->y == value) found = e;
        });
        return found;
    }
};

TEST_F(RateProgram, TheQuestionOverTheResultsHoldsTheKeysAndGoesWithBack) {
    finish(core::Mode::Classic, 3);
    ASSERT_EQ(world().query<const client::results::ResultsOverlay>().count(), 1u);
    // The question is placed by hand, so this test needs neither a signed-in account nor a cached
    // map to get one.
    world().resource_mut<rate::Rate>()->question = asked(world(), "arena");
    frames(2);
    EXPECT_EQ(overlays(), 1u);
    EXPECT_TRUE(claimed());
    run_steps(70);  // past the first second of both screens
    // Read after the wait and before the first arrow key. The same number at the end shows that
    // none of the keys reached the results underneath.
    const std::size_t selected = world().resource<client::results::ResultsState>().selected;

    // The focus starts on the first star, column 0. Two steps right give column 2, and Enter there
    // chooses star 3, as stars count from 1.
    tap(engine::KeyCode::ArrowRight);
    tap(engine::KeyCode::ArrowRight);
    tap(engine::KeyCode::Enter);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->stars, 3);
    // Down goes to the difficulties and keeps column 2, so Enter picks difficulty 3.
    tap(engine::KeyCode::ArrowDown);
    tap(engine::KeyCode::Enter);
    EXPECT_EQ(question()->difficulty, 3);
    EXPECT_EQ(question()->focus_col, 2u) << "the column stays";
    EXPECT_EQ(world().resource<client::results::ResultsState>().selected, selected) << "the results stand still";
    EXPECT_EQ(overlays(), 1u) << "rebuilt, never doubled";

    // A click on the fifth star.
    click(button(0, 5));
    EXPECT_EQ(question()->stars, 5);

    // The question itself is gone within the update of the key. The overlay and the claim on the
    // keys are checked two frames later, as they follow from the question.
    tap(engine::KeyCode::Escape);
    EXPECT_FALSE(question());
    frames(2);
    EXPECT_EQ(overlays(), 0u);
    EXPECT_FALSE(claimed());
    EXPECT_EQ(world().query<const client::results::ResultsOverlay>().count(), 1u) << "Back closed only the question";
    EXPECT_TRUE(world().has_resource<client::session::Match>());
}

// A star pressed while the vote is in flight, its refusal arriving before
// the release: the question is not built again under the press, so the
// release finds the star and takes it; the refusal shows after.
TEST_F(RateProgram, AStarPressedAsTheRefusalArrivesIsTakenAtItsRelease) {
    namespace api = kestrova::client::api;
    finish(core::Mode::Classic, 3);
    // It starts with four stars, so that the second star, pressed later, leaves a number that can
    // only come from that click.
    rate::Question q = asked(world(), "arena");
    q.stars = 4;
    // While this is set the question takes no actions. The press below therefore begins on a
    // question that refuses it, and only the answer that arrives in between lets the release
    // count.
    q.sending = true;
    world().resource_mut<rate::Rate>()->question = q;
    frames(2);
    run_steps(70);  // past the first second
    // The entity is kept, not only its action, because the test must tell this very button from
    // one built later with the same action.
    const engine::Entity star = button(0, 2);
    ASSERT_NE(star, engine::Entity{});
    // The pointer must be over the star before the button goes down, or the press would belong to
    // something else.
    point_at(star);
    auto& in = *world().resource_mut<engine::InjectedInput>();
    engine::inject_mouse_button(in, engine::MouseButton::Left, true);
    frames(1);
    // The answer is handed over directly, with no request behind it. A network failure keeps the
    // question open, clears the sending state and leaves a message, and that new message is what
    // calls for the overlay to be built again.
    rate::apply_vote_answer(world(), api::ApiEvent{api::VoteLevel{"PAXAL2", {}},
                                                   kestrova::Err(api::ApiFailure{api::failure::Network{}}), 3});
    ASSERT_TRUE(question());
    ASSERT_TRUE(question()->message);
    // Three frames with the button still held give a rebuild every chance to happen too early. If
    // the star were replaced here, the release would find no pressed entity and the click would be
    // lost.
    frames(3);
    EXPECT_TRUE(world().alive(star)) << "the held star is kept";
    engine::inject_mouse_button(in, engine::MouseButton::Left, false);
    frames(2);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->stars, 2) << "the click was taken";
    EXPECT_FALSE(world().alive(star)) << "built again after the release";
    EXPECT_EQ(overlays(), 1u);
    // The new star has the same action but is another entity, and it must not start out pressed,
    // or the finished click would linger on it.
    const engine::Entity again = button(0, 2);
    ASSERT_NE(again, engine::Entity{});
    EXPECT_FALSE(world().has<engine::ui::Pressed>(again));
}

// Nobody answers or dismisses here: the change of state alone has to remove the question, its
// overlay and its claim. A claim left behind would keep the menus from getting their keys.
TEST_F(RateProgram, LeavingTheMatchDropsItsQuestion) {
    finish(core::Mode::Classic, 1);
    world().resource_mut<rate::Rate>()->question = asked(world(), "arena");
    frames(2);
    enter(AppState::Menu);
    frames(2);
    EXPECT_FALSE(question());
    EXPECT_FALSE(claimed()) << "the menus keep their keys";
    EXPECT_EQ(overlays(), 0u);
}

// Pictures of the question over the podium and over the battle-royale
// standings, fresh, filled, sending and refused, wide, tall by touch and
// tall by keys, in the three languages; for looking at by eye.
TEST_F(RateProgram, Screenshots) {
    // The variable must be set: getenv gives null otherwise, and a path cannot be made from that.
    const std::filesystem::path dir(std::getenv("KESTROVA_RENDER_SHOTS"));
    std::filesystem::create_directories(dir);
    struct Window {
        const char* size;
        bool touch;
        const char* name;
    };
    // The tall size comes twice, with and without touch, so the name carries "-keys" for the
    // second; with equal names the later pictures would overwrite the earlier ones.
    for (const Window win : {Window{"1440x810", false, "1440x810"}, Window{"810x1440", true, "810x1440"},
                             Window{"810x1440", false, "810x1440-keys"}}) {
        // Size and touch are put in the environment before the program is built, and every window
        // gets a program of its own, so no layout carries over from the one before.
        env_.set("KESTROVA_WINDOW", win.size);
        if (win.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        auto& w = program.world();
        auto clock = w.resource_mut<engine::Clock>();
        // With a manual clock each update moves time by exactly one fixed step, so the pictures do
        // not depend on how fast the machine draws.
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = w.resource<engine::FixedTime>().timestep;
        program.update();
        const std::pair<client::Lang, const char*> langs[] = {
            {client::Lang::Pt, "pt"}, {client::Lang::En, "en"}, {client::Lang::Es, "es"}};
        for (const auto& [lang, tag] : langs) {
            for (const core::Mode mode : {core::Mode::Classic, core::Mode::BattleRoyale}) {
                w.insert_resource(setup_of(mode, mode == core::Mode::Classic ? 3 : 7));
                engine::set_next_state(w, AppState::InGame);
                for (int i = 0; i < 3; ++i) program.update();
                // The language is set before the match is ended, so that the results already
                // appear in it when the question opens over them.
                w.resource_mut<client::settings::Settings>()->lang = lang;
                w.resource_mut<client::session::Match>().bypass_change_detection().game.phase =
                    core::Phase::match_over(0);
                for (int i = 0; i < 60; ++i) program.update();
                const std::string kind = mode == core::Mode::Classic ? "arena" : "br";
                // One question serves all four states and keeps what each of them sets, so "fresh"
                // has to come first: after "filled" the stars, difficulty and tags are never
                // emptied again.
                rate::Question q = asked(w, kind);
                for (const char* state : {"fresh", "filled", "sending", "refused"}) {
                    const std::string s = state;
                    if (s == "filled" || s == "sending" || s == "refused") {
                        q.stars = 4;
                        q.difficulty = 3;
                        // Tags 1, 5 and 6, which is 2 + 32 + 64 = 98: three tags, as many as a
                        // question takes.
                        q.tags = (1u << 1) | (1u << 5) | (1u << 6);
                        // Row 2 is the tags and column 5 the sixth of them, so the focus is drawn
                        // on a chosen tag.
                        q.focus_row = 2;
                        q.focus_col = 5;
                    }
                    q.sending = s == "sending";
                    // The focus goes to row 3, the buttons, with column 0 the one that sends. For
                    // "refused" the block above puts it back on the tags.
                    if (s == "sending") q.focus_row = 3, q.focus_col = 0;
                    if (s == "refused")
                        q.message = lang == client::Lang::Pt   ? "Jogue o mapa antes de votar."
                                    : lang == client::Lang::En ? "Play the map before voting."
                                                               : "Juega el mapa antes de votar.";
                    w.resource_mut<rate::Rate>()->question = q;
                    for (int i = 0; i < 4; ++i) program.update();
                    const std::string name = std::string("rate-") + (mode == core::Mode::Classic ? "podium" : "br") +
                                             "-" + state + "-" + win.name + "-" + tag;
                    // The picture is asked for and one more update runs before the loop changes
                    // the question, so that it shows this state and not the next.
                    engine::render::screenshot(w, (dir / (name + ".png")).string());
                    program.update();
                }
                // The question is removed and the menu entered between modes, so that the next
                // mode enters InGame anew with its own setup.
                w.resource_mut<rate::Rate>()->question.reset();
                engine::set_next_state(w, AppState::Menu);
                for (int i = 0; i < 2; ++i) program.update();
            }
        }
    }
    // The touch layout belongs to the process and not to a world: the call takes none. Without
    // this reset, tests that run later in the same process could be laid out for touch.
    client::ui::set_touch_layout(false);
}

}  // namespace
