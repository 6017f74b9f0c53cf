// The results' crate and ad offers in the whole program, headless: the
// crate button follows the largest known count and keeps the figure it was
// built with, opens the crate screen when pressed; the ad option comes
// only after a ranked online match, while an ad is ready, and takes the
// selection back to the first option when it goes.
#include "client/results/offers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "client/crate_open/crate_open.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/results/results.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/game.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace results = kestrova::client::results;
namespace tx = kestrova::engine::text;
namespace eui = kestrova::engine::ui;
using client::AppState;
using client::Lang;

// Only the id matters to these tests, for the count and to recognise the crate once it is opened.
kestrova::protocol::CrateView crate(std::int64_t id) {
    kestrova::protocol::CrateView c;
    c.id = id;
    return c;
}

// Runs the program without pictures and drives it frame by frame. The tests write straight into
// the match and the online records what a server would send, then run frames so that the screen
// can follow.
class ResultsOffers : public kestrova::testing::HeadlessProgramTest {
protected:
    ResultsOffers() {
        no_pictures = true;
        small_window = "640x360";
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    void SetUp() override {
        // No ad provider: the offer is what the test writes.
        env_.set("KESTROVA_ADS", "0");
        // The variable is set first so that it is already in place for whatever the base's set-up
        // starts.
        HeadlessProgramTest::SetUp();
    }
    // Starts a local match of one human and one bot on a fixed map. For a ranked one it then
    // attaches an online record to that same match, so no connection is needed.
    void start(bool ranked) {
        client::session::LocalSetup setup;
        setup.mode = core::Mode::Classic;
        setup.humans = 1;
        setup.bots = 1;
        setup.maps[core::Mode::Classic] = core::map_choice::Fixed{core::Trick::Galeria};
        world().insert_resource(setup);
        enter(AppState::InGame);
        // The match has to exist before the ranked branch reads its number of players.
        frames(2);
        if (ranked) {
            auto match = world().resource_mut<client::session::Match>();
            client::session::Online online;
            online.ranked = true;
            // Names, looks and ranks are lists by player, so each gets one entry per player of the
            // running match; a shorter list would leave a player without one.
            online.names.assign(match->game.players.size(), std::nullopt);
            online.looks.assign(match->game.players.size(), {});
            online.ranks.assign(match->game.players.size(), std::nullopt);
            match.bypass_change_detection().online = online;
        }
    }
    // Writes the finished phase directly instead of playing to the end, then gives the results two
    // frames to appear.
    void end_match() {
        world().resource_mut<client::session::Match>().bypass_change_detection().game.phase =
            core::Phase::match_over(0);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Asks the world for the record at each call, so a test writes through it and keeps no
    // reference across frames.
    client::online_menu::OnlineUi& ui() { return *world().resource_mut<client::online_menu::OnlineUi>(); }
    // The offer needs both parts: the ready state and a number of ads left. With 0 left the option
    // goes even though the state still says ready.
    void ready_ad(std::uint8_t left = 3) {
        ui().rewarded.ads = kestrova::protocol::AdsView{true, left, 50};
        ui().rewarded.state = client::rewarded::kReady;
    }
    // Collects the texts whose direct parent carries the marker; text nested deeper is not found.
    // Comparing the whole list therefore also shows that there is a single label.
    template <class Marker>
    std::vector<std::string> texts_under() {
        std::vector<std::string> out;
        for (const engine::Entity e : world().query<const Marker>().entities())
            world().query<const tx::Text, const engine::ChildOf>().each([&](const tx::Text& t, const engine::ChildOf& p) {
                if (p.parent == e) out.push_back(t.value);
            });
        return out;
    }
    std::size_t crate_buttons() { return world().query<const results::CrateOption>().count(); }
    std::size_t ad_options() { return world().query<const results::AdOption>().count(); }
};

TEST(ResultsOfferTexts, CrateAndAdLabelsInEachLanguage) {
    EXPECT_EQ(results::crate_option_text(Lang::Pt, 3), "ABRIR CAIXOTE! (3)");
    EXPECT_EQ(results::crate_option_text(Lang::En, 3), "OPEN CRATE! (3)");
    EXPECT_EQ(results::crate_option_text(Lang::Es, 3), "¡ABRIR CAJA! (3)");
    EXPECT_EQ(results::ad_option_text(Lang::Pt, 50), "Ver anúncio: +50 moedas");
    EXPECT_EQ(results::ad_option_text(Lang::En, 50), "Watch ad: +50 coins");
    // The largest 32-bit unsigned value, which has to come out unchanged and not as a negative
    // number.
    EXPECT_EQ(results::ad_option_text(Lang::Es, 4294967295u), "Ver anuncio: +4294967295 monedas");
}

// Walks one button through its life: absent while the match runs, built with 3, unchanged when a
// crate goes, removed at zero and built anew with another figure.
TEST_F(ResultsOffers, TheCrateButtonShowsTheLargestCountKeepsItAndGoesWithTheCrates) {
    start(false);
    world().resource_mut<client::settings::Settings>()->lang = Lang::En;
    // No options box before the match ends: nothing is offered.
    ui().crates = {crate(1), crate(2), crate(3)};
    frames(1);
    EXPECT_EQ(crate_buttons(), 0u);
    end_match();
    ASSERT_EQ(crate_buttons(), 1u);
    EXPECT_EQ(texts_under<results::CrateOption>(), std::vector<std::string>{"OPEN CRATE! (3)"});
    // One crate opened: the button stays as it was built.
    ui().crates.pop_back();
    frames(1);
    EXPECT_EQ(texts_under<results::CrateOption>(), std::vector<std::string>{"OPEN CRATE! (3)"});
    ui().crates.clear();
    frames(1);
    EXPECT_EQ(crate_buttons(), 0u);
    // The road's and the account's counts: the larger.
    kestrova::protocol::TrophyRoadView road;
    // The crate list is empty by now, so the count has to come from these two records: 2 on the
    // road and 5 on the account give 5, neither their sum nor the first one found.
    road.pending_crates = 2;
    ui().road = road;
    kestrova::protocol::Account account;
    account.pending_crates = 5;
    ui().account = account;
    frames(1);
    EXPECT_EQ(texts_under<results::CrateOption>(), std::vector<std::string>{"OPEN CRATE! (5)"});
    // No ad option after a match at this machine, ready ad or not.
    ready_ad();
    // This match has no online record, so even an ad that is ready may not bring up the option.
    frames(2);
    EXPECT_EQ(ad_options(), 0u);
}

TEST_F(ResultsOffers, PressingTheCrateButtonOpensTheCrateScreen) {
    start(false);
    // The tests that go on to open a crate or ask for an ad set an account token; those that only
    // look at the options do without one.
    world().resource_mut<client::settings::Settings>()->account_token = "token";
    ui().crates = {crate(9)};
    end_match();
    frames(60);  // the options' dead second
    const auto buttons = world().query<const results::CrateOption>().entities();
    ASSERT_EQ(buttons.size(), 1u);
    click(buttons.front());
    const auto& state = world().resource<client::crate_open::CrateOpenState>();
    EXPECT_EQ(state.phase, client::crate_open::CratePhase::Sealed);
    // The id shows that the crate on the screen is the one from the list and not an empty record.
    EXPECT_EQ(state.crate.id, 9);
    // The match stays over under the crate screen.
    EXPECT_EQ(world().resource<client::session::Match>().game.phase.kind, core::PhaseKind::MatchOver);
}

TEST_F(ResultsOffers, TheKeysAndAPadReachTheCrateButton) {
    start(false);
    world().resource_mut<client::settings::Settings>()->account_token = "token";
    ui().crates = {crate(4)};
    end_match();
    frames(60);  // the options' dead second
    // Gives -1 unless there is exactly one crate button, so a missing button fails the comparison
    // instead of being read.
    const auto crate_scale = [&] {
        const auto buttons = world().query<const results::CrateOption>().entities();
        return buttons.size() == 1 ? world().get<eui::UiTransform>(buttons.front())->scale[0] : -1.0f;
    };
    ASSERT_EQ(crate_scale(), 1.0f);
    // Down past the row's two options, with the keys and then a pad.
    engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::ArrowDown);
    frames(1);
    auto& in = engine::injected_input(world());
    // The pad is connected in a frame of its own, so that the program knows it before its first
    // button arrives.
    engine::inject_gamepad_connected(in, 3);
    frames(1);
    engine::inject_gamepad_button(in, 3, engine::GamepadButton::DPadDown, true);
    frames(1);
    // Each press is released again in a later frame, so it counts as one step and the button is
    // free for the next.
    engine::inject_gamepad_button(in, 3, engine::GamepadButton::DPadDown, false);
    frames(1);
    // One step from the key and one from the pad reach index 2, just past the two ordinary
    // options, which shows that both devices move the same selection.
    EXPECT_EQ(world().resource<results::ResultsState>().selected, 2u);
    EXPECT_EQ(crate_scale(), 1.06f) << "the selected crate button stands out";
    engine::inject_gamepad_button(in, 3, engine::GamepadButton::South, true);
    frames(1);
    engine::inject_gamepad_button(in, 3, engine::GamepadButton::South, false);
    frames(1);
    const auto& state = world().resource<client::crate_open::CrateOpenState>();
    EXPECT_EQ(state.phase, client::crate_open::CratePhase::Sealed);
    EXPECT_EQ(state.crate.id, 4);
}

TEST_F(ResultsOffers, TheCrateButtonComesAfterTheAdOption) {
    start(true);
    ui().crates = {crate(4)};
    end_match();
    ASSERT_EQ(crate_buttons(), 1u);
    // Without an ad the crate button follows options 0 and 1 directly. Once the ad option takes
    // index 2 the button has to move to 3, or two options would share a place.
    EXPECT_EQ(world().get<results::CrateOption>(*world().query<const results::CrateOption>().single())->index, 2u);
    ready_ad();
    frames(2);
    ASSERT_EQ(ad_options(), 1u);
    ASSERT_EQ(crate_buttons(), 1u);
    const engine::Entity crate_button = *world().query<const results::CrateOption>().single();
    EXPECT_EQ(world().get<results::CrateOption>(crate_button)->index, 3u);
    // Selects the crate button at its later place. When the ad goes that index no longer exists,
    // and the selection returns to 0 instead of following the button to 2.
    world().resource_mut<results::ResultsState>()->selected = 3;
    ui().rewarded.state = client::rewarded::kOffered;  // the ad goes
    frames(2);
    ASSERT_EQ(crate_buttons(), 1u);
    EXPECT_EQ(world().get<results::CrateOption>(*world().query<const results::CrateOption>().single())->index, 2u);
    EXPECT_EQ(world().resource<results::ResultsState>().selected, 0u);
}

// Takes the offer away twice, by its state and by its count, with a different option selected each
// time: 1 is still there afterwards and is kept, while 2 was the ad itself and falls back to 0.
TEST_F(ResultsOffers, TheAdOptionFollowsTheReadyAdOfARankedMatch) {
    start(true);
    world().resource_mut<client::settings::Settings>()->lang = Lang::En;
    end_match();
    EXPECT_EQ(ad_options(), 0u);  // no offer yet
    ready_ad();
    frames(1);
    ASSERT_EQ(ad_options(), 1u);
    EXPECT_EQ(texts_under<results::AdOption>(), std::vector<std::string>{"Watch ad: +50 coins"});
    // Gone while another option is selected: the selection stays.
    world().resource_mut<results::ResultsState>()->selected = 1;
    ui().rewarded.state = client::rewarded::kOffered;
    frames(1);
    EXPECT_EQ(ad_options(), 0u);
    EXPECT_EQ(world().resource<results::ResultsState>().selected, 1u);
    // Gone while selected: back to the first option.
    ready_ad();
    frames(1);
    ASSERT_EQ(ad_options(), 1u);
    world().resource_mut<results::ResultsState>()->selected = 2;
    ready_ad(0);  // none left today
    frames(1);
    EXPECT_EQ(ad_options(), 0u);
    EXPECT_EQ(world().resource<results::ResultsState>().selected, 0u);
}

// The ad is ready before the match ends, so the option is there as soon as the results are. It
// takes index 2, and confirming it must only send the request and leave the results standing.
TEST_F(ResultsOffers, ConfirmingTheAdOptionAsksForTheAd) {
    start(true);
    world().resource_mut<client::settings::Settings>()->account_token = "token";
    ui().account = kestrova::protocol::Account{};
    ready_ad();
    end_match();
    ASSERT_EQ(ad_options(), 1u);
    // Waits out the second in which the options take no input; an earlier Enter would not count.
    frames(60);
    world().resource_mut<results::ResultsState>()->selected = 2;
    engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::Enter);
    frames(2);
    EXPECT_EQ(ui().rewarded.state, client::rewarded::kRequested);
    EXPECT_EQ(world().resource<client::session::Match>().game.phase.kind, core::PhaseKind::MatchOver);
}

// Both offers under a ranked match's options, in each language, on the
// wide window and on the touch layout.
TEST_F(ResultsOffers, Screenshots) {
    // The variable has to be set, as its value goes straight into the path.
    const std::filesystem::path dir(std::getenv("KESTROVA_RENDER_SHOTS"));
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        Lang lang;
        bool ranked, touch;
    };
    // The crate-only picture uses an unranked match: an ad is made ready there too, but the option
    // is held back.
    for (const Shot& s : {Shot{"results-offers-pt", Lang::Pt, true, false}, Shot{"results-offers-en", Lang::En, true, false},
                          Shot{"results-offers-es", Lang::Es, true, false},
                          Shot{"results-offers-crate-en", Lang::En, false, false},
                          Shot{"results-offers-pt-touch", Lang::Pt, true, true}}) {
        // The layout is a setting outside the program under test, so it is set before each start
        // and put back after the loop for the tests that follow.
        client::ui::set_touch_layout(s.touch);
        start(s.ranked);
        world().resource_mut<client::settings::Settings>()->lang = s.lang;
        ui().crates = {crate(1), crate(2)};
        ready_ad();
        end_match();
        frames(40);
        engine::render::screenshot(world(), (dir / (std::string(s.name) + ".png")).string());
        frames(2);
        // Leaves the match, so that the next round enters the game afresh with its own language
        // and layout.
        enter(AppState::Menu);
    }
    client::ui::set_touch_layout(false);
}

}  // namespace
