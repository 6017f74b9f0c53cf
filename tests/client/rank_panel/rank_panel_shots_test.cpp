// Pictures of the rank panel on the results of a ranked online match, for
// looking at by eye, skipped unless KESTROVA_RENDER_SHOTS names a folder: up
// a league with the pass column, held by the shield, after an abandon, and
// still calculating; in the three languages, and in the touch layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "client/headless_program.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/game.hpp"
#include "engine/render/render.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace protocol = kestrova::protocol;
namespace sm = kestrova::protocol::server_msg;
using client::AppState;
using client::Lang;

// Each shot drives the client through a match with one human and three bots, dresses it as a
// ranked online one, hands over a made-up outcome and ends it, so the results screen draws its
// panel from known numbers. The fixtures further down inherit this and change just the window
// size.
class RankPanelShots : public kestrova::testing::HeadlessProgramTest {
protected:
    RankPanelShots() {
        // Pairs a test name with the variable that must be set for it to run. The derived fixtures
        // call their test Screenshots too, so this entry serves them as well. The tests build a
        // path straight from getenv, which needs the variable to be there.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
        shot_window = "1440x810";
    }
    void SetUp() override {
        // Goes before the base SetUp, so that whatever it starts already finds the value in the
        // environment.
        env_.set("KESTROVA_ADS", "0");
        HeadlessProgramTest::SetUp();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Plays out one match up to the results screen and leaves it there for the picture. An empty
    // outcome is passed on as it is, which gives the panel that is still calculating. The caller
    // must go back to the menu before the next call.
    void ranked_match_over(std::optional<sm::RankedResult> outcome, core::Mode mode = core::Mode::Classic,
                           std::uint8_t team_size = 1) {
        client::session::LocalSetup setup;
        setup.mode = mode;
        // Teams of one keep the mode's rules as the setup has them. A larger size starts from the
        // mode's default rules, so nothing but the team size differs.
        if (team_size > 1) {
            core::Rules rules = core::default_rules(mode);
            rules.team_size = team_size;
            setup.rules[mode] = rules;
        }
        setup.humans = 1;
        setup.bots = 3;
        // A fixed map keeps the background the same from one shot to the next.
        setup.maps[mode] = core::map_choice::Fixed{core::Trick::Galeria};
        world().insert_resource(setup);
        enter(AppState::InGame);
        // The match has to exist before the lists below can be sized from its players.
        frames(2);
        {
            // The block lets go of this hold on Match before the resource is borrowed again below.
            // Bypassing change detection writes the online part without marking the resource as
            // changed.
            auto match = world().resource_mut<client::session::Match>();
            client::session::Online online;
            online.ranked = true;
            // One entry per player in the three lists, left empty, so that looking a player up by
            // index stays in range.
            online.names.assign(match->game.players.size(), std::nullopt);
            online.looks.assign(match->game.players.size(), {});
            online.ranks.assign(match->game.players.size(), std::nullopt);
            match.bypass_change_detection().online = online;
        }
        // Overwrites the outcome of the shot before, also with nothing when there is none. No
        // frame runs between this and the change of phase, so the results open with the outcome
        // already in place.
        world().resource_mut<client::net::Net>()->rank_result = std::move(outcome);
        world().resource_mut<client::session::Match>().bypass_change_detection().game.phase = core::Phase::match_over(0);
        // Gives the results screen time to be built and its motion time to move on before the
        // picture.
        frames(40);
    }
};

// 1290 to 1310 passes 1300, where Gold II begins, so the panel has a move up to tell. The pass
// earns 30 + 250 = 280 XP: 3100 now means 2820 before, which takes it over 3000 and from level 2
// to 3. One mission and two rewards fill the remaining lines of the pass column.
sm::RankedResult up_a_league() {
    sm::RankedResult r;
    r.points_before = 1290;
    r.points_after = 1310;
    r.position = 1;
    r.humans = 4;
    r.coins = 30;
    r.balance = 1280;
    protocol::OutcomeExtra p;
    p.season = 2;
    p.match_xp = 30;
    p.mission_xp = 250;
    p.xp = 3100;
    p.level_before = 2;
    p.level = 3;
    p.missions_done = {{protocol::MissionPeriod::Daily, protocol::mission_goal::Win{}}};
    p.rewards = {{false, 0}, {false, 1}};
    r.pass = p;
    return r;
}

// The drop stops at 1200, the floor of its league, so the held notice stands in place of a move
// down. The pass stays unset, which gives the panel without its column.
sm::RankedResult shielded() {
    sm::RankedResult r;
    r.points_before = 1205;
    r.points_after = 1200;
    r.position = 3;
    r.humans = 4;
    r.coins = 10;
    r.balance = 1290;
    r.protection = sm::kShield;
    return r;
}

// Last of four, as an abandon is placed. With two abandons the queue text has both halves: blocked
// for 5 minutes now, and 30 for another one.
sm::RankedResult abandoned() {
    sm::RankedResult r;
    r.points_before = 640;
    r.points_after = 630;
    r.position = 4;
    r.humans = 4;
    r.abandoned = true;
    r.abandons = 2;
    r.balance = 1290;
    return r;
}

TEST_F(RankPanelShots, Screenshots) {
    const std::filesystem::path dir = std::filesystem::path(std::getenv("KESTROVA_RENDER_SHOTS")) / "rank_panel";
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        Lang lang;
        int which;  // 0 up, 1 shield, 2 abandon, 3 waiting, 4 up in battle royale
        bool touch;
    };
    for (const Shot& s : {Shot{"up-pt", Lang::Pt, 0, false}, Shot{"up-en", Lang::En, 0, false},
                          Shot{"up-es", Lang::Es, 0, false}, Shot{"shield-en", Lang::En, 1, false},
                          Shot{"abandon-pt", Lang::Pt, 2, false}, Shot{"waiting-es", Lang::Es, 3, false},
                          Shot{"up-en-touch", Lang::En, 0, true}, Shot{"up-pt-touch", Lang::Pt, 0, true},
                          Shot{"up-es-touch", Lang::Es, 0, true}, Shot{"abandon-es-touch", Lang::Es, 2, true},
                          Shot{"br-en", Lang::En, 4, false}, Shot{"br-pt-touch", Lang::Pt, 4, true}}) {
        // Layout and language are set before the match is staged, since a panel that is already
        // built is not rebuilt when the language changes.
        client::ui::set_touch_layout(s.touch);
        world().resource_mut<client::settings::Settings>()->lang = s.lang;
        // Starts empty in each round, so kind 3 matches none of the lines below and goes on as the
        // waiting panel.
        std::optional<sm::RankedResult> outcome;
        if (s.which == 0 || s.which == 4) outcome = up_a_league();
        if (s.which == 1) outcome = shielded();
        if (s.which == 2) outcome = abandoned();
        ranked_match_over(outcome, s.which == 4 ? core::Mode::BattleRoyale : core::Mode::Classic);
        // The name of the shot becomes the file name, so two shots of one name would overwrite
        // each other. The two frames after the request run while the results are still up, before
        // the menu takes their place.
        kestrova::engine::render::screenshot(world(), (dir / (std::string(s.name) + ".png")).string());
        frames(2);
        // Leaving for the menu makes the next entry into the game a real change of state, with a
        // new match.
        enter(AppState::Menu);
    }
    // The layout is not part of the world but outlives it, so it is put back for the tests that
    // follow.
    client::ui::set_touch_layout(false);
}

// A tall touch screen: the panel under the podium, the list and options
// after it.
class RankPanelTallShots : public RankPanelShots {
protected:
    // Runs after the base constructor, so this size replaces 1440x810 while the pictures_only
    // entry stays.
    RankPanelTallShots() { shot_window = "810x1440"; }
};

TEST_F(RankPanelTallShots, Screenshots) {
    const std::filesystem::path dir = std::filesystem::path(std::getenv("KESTROVA_RENDER_SHOTS")) / "rank_panel";
    std::filesystem::create_directories(dir);
    client::ui::set_touch_layout(true);
    // Two languages here, told apart by the end of the file name: up-tall-touch-pt.png and
    // up-tall-touch-en.png.
    for (const Lang lang : {Lang::Pt, Lang::En}) {
        world().resource_mut<client::settings::Settings>()->lang = lang;
        ranked_match_over(up_a_league());
        kestrova::engine::render::screenshot(
            world(), (dir / (std::string("up-tall-touch-") + (lang == Lang::Pt ? "pt" : "en") + ".png")).string());
        frames(2);
        enter(AppState::Menu);
    }
    client::ui::set_touch_layout(false);
}

// A 4:3 window: too narrow for the panel beside the list, it stands beside
// a narrower podium; in battle royale beside the rows, the teams' narrower.
class RankPanelSquareShots : public RankPanelShots {
protected:
    RankPanelSquareShots() { shot_window = "800x600"; }
};

TEST_F(RankPanelSquareShots, Screenshots) {
    const std::filesystem::path dir = std::filesystem::path(std::getenv("KESTROVA_RENDER_SHOTS")) / "rank_panel";
    std::filesystem::create_directories(dir);
    world().resource_mut<client::settings::Settings>()->lang = Lang::Es;
    ranked_match_over(up_a_league());
    kestrova::engine::render::screenshot(world(), (dir / "up-4x3-es.png").string());
    frames(2);
    // The same window again with the battle royale rows, so the first match has to be left before
    // the second is staged.
    enter(AppState::Menu);
    ranked_match_over(up_a_league(), core::Mode::BattleRoyale);
    kestrova::engine::render::screenshot(world(), (dir / "br-4x3-es.png").string());
    frames(2);
    // A squad's battle royale: teams of four, the rows beside the panel.
    for (const auto& [lang, name] : {std::pair{Lang::Pt, "pt"}, std::pair{Lang::En, "en"}, std::pair{Lang::Es, "es"}}) {
        // The menu comes first in the round because the shot above is still on its results. After
        // the last round the fixture is torn down from there.
        enter(AppState::Menu);
        world().resource_mut<client::settings::Settings>()->lang = lang;
        // Portuguese takes the abandon and the other two the move up, so three pictures cover both
        // contents beside the team rows.
        ranked_match_over(lang == Lang::Pt ? abandoned() : up_a_league(), core::Mode::BattleRoyale, 4);
        kestrova::engine::render::screenshot(world(), (dir / (std::string("br-teams-4x3-") + name + ".png")).string());
        frames(2);
    }
}

}  // namespace
