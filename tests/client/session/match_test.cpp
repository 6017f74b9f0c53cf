/*
 * Runs the session's match lifecycle through a headless application: how entry picks the set-up,
 * seed, view and local player count, which existing matches survive entry, what a restart keeps,
 * and when a changed set-up reaches the settings. The tests share the process environment, where a
 * valid KELMIT_SEED replaces the clock seed, so those that compare seeds clear or set it first.
 * State changes wait for the next frame, and queued commands until they are applied.
 */
#include <variant>

#include "client/remote_pad/remote_pad.hpp"
#include "client/session/test_support.hpp"
#include "client/settings_test_support.hpp"
#include "core/arena/setup.hpp"
#include "core/game/match_phases.hpp"
#include "core/modes/match_step.hpp"

namespace core = kestrova::core;
namespace session = kestrova::client::session;
namespace camera = kestrova::client::camera;
using kestrova::testing::SessionApp;
using kestrova::testing::setup_of;

TEST(SessionStart, DefaultsWithoutSettings) {
    kestrova::testing::ScopedSwitches env;
    env.unset("KESTROVA_SEED");
    env.unset("KELMIT_SEED");
    SessionApp t(/*with_settings=*/false);
    t.build();
    EXPECT_EQ(t.world().resource<session::LocalSetup>(), session::LocalSetup{});
    t.enter_match();
    const session::Match& m = t.match();
    EXPECT_FALSE(m.online);
    EXPECT_EQ(m.local_players, 1u);
    EXPECT_EQ(m.game.mode, core::Mode::Classic);
    EXPECT_EQ(m.game.player_count, 4);
    EXPECT_EQ(m.game.bot_count, 3);
    EXPECT_EQ(m.game.rules, core::default_rules(core::Mode::Classic));
    EXPECT_EQ(m.game.map_choice, (core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}}));
    EXPECT_EQ(t.world().resource<camera::View>(), camera::View{});
    EXPECT_EQ(t.world().resource<camera::Spectate>(), camera::Spectate{});

    // Leaving the match removes it; the frame records stay.
    engine::set_next_state(t.world(), kestrova::client::AppState::Menu);
    t.frames(1);
    EXPECT_FALSE(t.world().has_resource<session::Match>());
    EXPECT_TRUE(t.world().has_resource<session::Interp>());
    EXPECT_TRUE(t.world().has_resource<session::FrameEvents>());
}

TEST(SessionStart, SeedFromTheEnvironment) {
    // The clock seed is the time in nanoseconds XORed with a multiple of the player count: for 7
    // s, 5 ns and 4 players, 7000000005 XOR 4 * 0x5EED0FFA710000. The second part keeps matches of
    // different sizes apart at the same instant.
    const std::uint64_t clock = (7ull * 1000000000ull + 5) ^ (4ull * 0x5EED0FFA710000ull);
    struct Case {
        const char* value;
        std::uint64_t want;
    };
    // A value counts only as a whole decimal number, with an optional plus, that fits in 64 bits.
    // UINT64_MAX is taken, while one more falls back to the clock instead of wrapping to 0 or
    // being clamped.
    const Case cases[] = {
        {"+42", 42}, {"42", 42}, {"18446744073709551615", UINT64_MAX}, {"-1", clock}, {"", clock},
        {"+", clock}, {"12a", clock}, {" 1", clock}, {"18446744073709551616", clock}, {nullptr, clock},
    };
    for (const auto& c : cases) {
        kestrova::testing::ScopedSwitches env;
        env.unset("KESTROVA_SEED");
        if (c.value) env.set("KELMIT_SEED", c.value);
        else env.unset("KELMIT_SEED");
        EXPECT_EQ(session::session_seed(7, 5, 4), c.want) << (c.value ? c.value : "(unset)");
    }
}

TEST(SessionStart, BattleRoyalePlayersAndKeptMatches) {
    // The three computer players asked for are ignored: computer players fill the 32 seats after
    // the local people are counted, and two people count as one. So 0 people give 32 computer
    // players, and 2 people give 32 - 1 = 31.
    for (std::uint8_t humans : {0, 2}) {
        SessionApp t;
        t.build();
        t.set_setup(setup_of(humans, 3, core::Mode::BattleRoyale));
        t.enter_match();
        const session::Match& m = t.match();
        EXPECT_EQ(m.game.player_count, 32);
        EXPECT_EQ(m.game.bot_count, humans ? 31 : 32);
        EXPECT_EQ(m.local_players, humans ? 1u : 0u);
        EXPECT_EQ(t.world().resource<camera::View>(), camera::view_for_match(core::Mode::BattleRoyale, 0, 0));
        EXPECT_TRUE(t.world().resource<camera::View>().masked);
    }

    // An online or campaign match found on entry is its owner's; an ordinary
    // local one is replaced.
    struct Case {
        bool online, campaign, kept;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        SessionApp t;
        t.build();
        session::Match m;
        // Nine is a marker: a match built on entry gets another count, so finding 9 afterwards
        // means that the inserted match was kept.
        m.game.player_count = 9;
        if (c.online) m.online.emplace().seat = 3;
        if (c.campaign) m.game.mode_state = core::LevelState{};
        t.world().insert_resource(std::move(m));
        t.enter_match();
        EXPECT_EQ(t.match().game.player_count == 9, c.kept) << c.online << c.campaign;
    }

    // Campaign games wider than 15 cells get a view of their own size.
    EXPECT_EQ(camera::view_for_match(core::Mode::Campaign, 16, 11).cols, 16);
    EXPECT_EQ(camera::view_for_match(core::Mode::Campaign, 16, 11).rows, 11);
    // Width alone decides: 15 is not above the limit, so even 20 rows leave the default view.
    EXPECT_EQ(camera::view_for_match(core::Mode::Campaign, 15, 20), camera::View{});
}

TEST(SessionStart, CustomMapWithoutCacheAndTestRuns) {
    // An unknown player-made map falls back to the gallery arena, and the
    // missing maps cache is no reason to stop.
    SessionApp t;
    t.build();
    auto s = setup_of(1, 1);
    s.maps[core::Mode::Classic] = core::map_choice::Custom{core::MapId{{1, 2, 3}}};
    t.set_setup(s);
    t.enter_match();
    EXPECT_EQ(t.match().game.map_choice, (core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}}));

    // A prepared test run is played with one local player, every time.
    SessionApp r;
    r.build();
    r.world().init_resource<session::Hooks>().test_match_setup =
        [](const engine::World&) -> std::optional<core::MatchSetup> {
        core::MatchSetup prepared;
        prepared.mode = core::Mode::Deathmatch;
        prepared.players = 2;
        prepared.bots = 1;
        prepared.rules = core::default_rules(core::Mode::Deathmatch);
        return prepared;
    };
    r.enter_match();
    EXPECT_EQ(r.match().game.mode, core::Mode::Deathmatch);
    EXPECT_EQ(r.match().local_players, 1u);
}

TEST(SessionRestart, ReplaysTheSetUpWithANewSeedAndFades) {
    kestrova::testing::ScopedSwitches env;
    env.unset("KESTROVA_SEED");
    env.unset("KELMIT_SEED");
    SessionApp t;
    t.build();
    t.set_setup(setup_of(2, 1, core::Mode::Paint));
    t.enter_match();
    t.frames(30);
    // The menus' set-up now differs from the running match in mode and in both counts, so a
    // restart that read it would be caught. The spectate value is likewise not the default, so its
    // reset shows.
    t.set_setup(setup_of(1, 3, core::Mode::Deathmatch));
    t.world().insert_resource(camera::Spectate{3, 1});
    const core::Game before = t.game();
    // The command is applied by hand, without a frame: no step changes the new match, and the
    // clock stands still, so the seed worked out below uses the same instant as the restart.
    t.world().queue(session::restart_session_command());
    t.world().apply_commands();
    const core::Game& after = t.game();
    EXPECT_EQ(session::match_config(after), session::match_config(before)) << "the old set-up, not the menus' new one";
    EXPECT_EQ(after.phase.kind, core::PhaseKind::Countdown);
    const engine::Duration now = t.world().resource<engine::Time>().raw_elapsed;
    const std::uint64_t seed = session::session_seed(now.whole_secs(), now.subsec_nanos(), before.player_count);
    EXPECT_EQ(after, core::new_match(session::match_config(before), seed)) << "a fresh clock seed";
    EXPECT_EQ(t.match().local_players, 2u);
    EXPECT_EQ(t.world().resource<camera::Spectate>(), camera::Spectate{});
    EXPECT_EQ(t.world().resource<camera::Fade>().started,
              t.world().resource<engine::Time>().raw_elapsed.as_secs_f32());
    EXPECT_GT(t.world().resource<camera::Fade>().started, 0.0f);
}

TEST(SessionSetup, MirroredIntoSettingsOnlyWhenItDiffers) {
    SessionApp t;
    t.build();
    auto& world = t.world();
    using kestrova::client::settings::Settings;
    // A probe that notes whether the settings changed since it last ran.
    struct SettingsChanged {
        int count = 0;
    };
    world.insert_resource(SettingsChanged{});
    t.app.add_systems(engine::Last, [](engine::World& w) {
        if (w.resource_changed<Settings>()) ++w.resource_mut<SettingsChanged>()->count;
    });
    t.frames(2);
    // The probe may count the initial insertion and start-up writes, so later checks are measured
    // from this baseline.
    const int base = world.resource<SettingsChanged>().count;

    // An equal copy is put in place of the resource, so only a comparison of values can show that
    // there is nothing to write.
    auto same = world.resource<session::LocalSetup>();
    world.insert_resource(same);
    t.frames(2);
    EXPECT_EQ(world.resource<SettingsChanged>().count, base) << "equal values leave the settings alone";

    auto s = setup_of(2, 5, core::Mode::GoldRush);
    s.rules[core::Mode::GoldRush] = core::default_rules(core::Mode::Paint);
    s.maps[core::Mode::GoldRush] = core::map_choice::Random{};
    world.insert_resource(s);
    t.frames(1);
    const Settings& now = world.resource<Settings>();
    EXPECT_EQ(now.humans, 2);
    EXPECT_EQ(now.bots, 5);
    EXPECT_EQ(now.mode, core::Mode::GoldRush);
    EXPECT_EQ(now.rules, s.rules);
    EXPECT_EQ(now.maps, s.maps);
    // The probe adds at most one per frame, in the Last stage, and one frame has run. The count
    // therefore shows that the settings were written earlier in that same frame.
    EXPECT_EQ(world.resource<SettingsChanged>().count, base + 1);
}
