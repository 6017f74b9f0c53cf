// The results' and pause's questions go to the kinds of match that own the
// running one, the higher precedence first, whatever order they were added
// in; a question the owner leaves open falls to the next owner, and one no
// owner answers gets the answer of a match at this machine.

#include "client/results/match_offers.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace results = kestrova::client::results;
using client::menu::MenuText;
using Words = std::array<MenuText, 2>;

// What the test kinds did, in order.
struct Pressed {
    // Each hook writes its own number: 100 + i for an option pressed on the broad kind, 200 + i
    // for one on the narrow kinds, and 1 for leaving. The order shows who answered and when.
    std::vector<int> log;
};

// The least a question needs: the in-game state, the log and a match. The kinds of match are left
// to each test, so it starts with none registered.
struct OffersApp {
    engine::App app;
    OffersApp() {
        app.init_state(client::AppState::InGame);
        app.init_resource<Pressed>();
        app.insert_resource(client::session::Match{});
    }
    engine::World& w() { return app.world(); }
    std::vector<int> log() { return w().resource<Pressed>().log; }
    // Switches the ownership under test, since when_online looks only at whether this value is
    // present. The contents of the record do not matter here.
    void online(bool on) {
        w().resource_mut<client::session::Match>()->online =
            on ? std::optional<client::session::Online>(client::session::Online{}) : std::nullopt;
    }
};

bool always(const engine::World&, const client::session::Match&) { return true; }
bool when_online(const engine::World&, const client::session::Match& m) { return m.online.has_value(); }
void press_broad(engine::World& w, std::size_t i) { w.resource_mut<Pressed>()->log.push_back(100 + int(i)); }
void press_narrow(engine::World& w, std::size_t i) { w.resource_mut<Pressed>()->log.push_back(200 + int(i)); }
void leave_broad(engine::World& w) { w.resource_mut<Pressed>()->log.push_back(1); }
Words broad_words(const engine::World&) { return {MenuText::BackToEditor, MenuText::BackToMaps}; }
Words narrow_words(const engine::World&) { return {MenuText::BackToRoom, MenuText::LeaveRoom}; }
MenuText narrow_way_back(const engine::World&) { return MenuText::LeaveRoom; }

// With the resource in place but no kinds in it, each question gets its fallback: the local words,
// results that are ready at once, no function for leaving and no resume.
TEST(MatchOffers, NoKindAnswersAsAMatchAtThisMachine) {
    OffersApp a;
    a.app.init_resource<results::MatchOffers>();
    EXPECT_EQ(results::results_options(a.w()), (Words{MenuText::PlayAgain, MenuText::QuitToMenu}));
    EXPECT_EQ(results::pause_way_back(a.w()), MenuText::QuitToMenu);
    EXPECT_TRUE(results::results_ready(a.w()));
    EXPECT_EQ(results::pause_leave(a.w()).leave, nullptr);
    EXPECT_FALSE(results::pause_resume(a.w()));
    results::results_option(a.w(), 1);
    // The second option stands for quitting. Only the request for the next state is checked, as no
    // update runs to carry it out.
    EXPECT_EQ(a.w().resource<engine::NextState<client::AppState>>().pending, client::AppState::Menu);
}

// The three kinds answer different questions on purpose: the narrowest has only the press, the
// narrow one only words, and the broad one alone can leave. Each answer therefore shows how far
// the question had to fall.
TEST(MatchOffers, TheMostParticularOwnerAnswersAndLeavesTheRestToTheNext) {
    OffersApp a;
    // The narrower kind is added first; precedence, not order, decides.
    results::add_match_offer(a.app, {.name = "narrow", .precedence = 20, .owns = when_online,
                                     .options = narrow_words, .way_back = narrow_way_back});
    results::add_match_offer(a.app, {.name = "broad", .precedence = 10, .owns = always, .options = broad_words,
                                     .option = press_broad, .leave = leave_broad, .leave_unasked = true});
    results::add_match_offer(a.app, {.name = "narrowest", .precedence = 30, .owns = when_online,
                                     .option = press_narrow});
    struct Case {
        bool online;
        Words options;
        MenuText way_back;
        int pressed;  // what option 1 did
    };
    // Offline only the broad kind owns the match; it has no way back, so the default QuitToMenu is
    // given, and option 1 logs 101. Online the press stops at precedence 30 with 201, the words
    // and the way back come from 20, and leaving falls to 10.
    const Case cases[] = {
        {false, {MenuText::BackToEditor, MenuText::BackToMaps}, MenuText::QuitToMenu, 101},
        {true, {MenuText::BackToRoom, MenuText::LeaveRoom}, MenuText::LeaveRoom, 201},
    };
    for (const Case& c : cases) {
        a.online(c.online);
        // The log outlives a case, so it is emptied before the next.
        a.w().resource_mut<Pressed>()->log.clear();
        EXPECT_EQ(results::results_options(a.w()), c.options) << c.online;
        EXPECT_EQ(results::pause_way_back(a.w()), c.way_back) << c.online;
        results::results_option(a.w(), 1);
        const results::WayBack way = results::pause_leave(a.w());
        // Must stop the test when it fails, since the pointer is called just below.
        ASSERT_NE(way.leave, nullptr) << "only the broad kind leaves, for both";
        EXPECT_TRUE(way.unasked);
        way.leave(a.w());
        // Exactly two entries: the press reached one kind and not the next as well, and asking how
        // to leave did nothing until the returned function was called.
        EXPECT_EQ(a.log(), (std::vector<int>{c.pressed, 1})) << c.online;
    }
}

}  // namespace
