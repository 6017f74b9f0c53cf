// The battle-royale HUD in the whole program, headless: a match started from
// the local set-up shows the bar and counts the players; pictures of the solo
// and team HUDs, a downed player, the spectate line and a gas stage when
// asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/camera/resources.hpp"
#include "client/hud/br_hud.hpp"
#include "client/hud/hud.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace app = kestrova::client::app;
namespace br = kestrova::client::br_hud;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace ev = kestrova::core::ev;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;

// Runs the whole client headless, with a clock that moves by a set amount per update, starts a
// 32-slot battle royale and reads back what the HUD systems wrote into their nodes. A test edits
// the live match or queues events, runs some frames and then reads a text, a box or a picture; the
// frames must come in between, because the HUD catches up while a frame runs. Switches in the
// environment are set before a program is built, and each picture scene builds a program of its
// own, so no match state carries over between scenes.
struct BrProgram {
    engine::App application;
    engine::World& world() { return application.world(); }

    BrProgram(std::uint8_t team_size, client::Lang lang) {
        app::build(application, {.headless = true, .before_plugin = {}});
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // One update is worth one fixed timestep whatever the wall clock says, so a frame count
        // stands for the same stretch of play on a slow machine and a fast one.
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        // Language and set-up are written after the first update, so nothing done in that update
        // can replace them.
        world().resource_mut<client::settings::Settings>()->lang = lang;
        client::session::LocalSetup setup;
        setup.mode = core::Mode::BattleRoyale;
        core::Rules rules = core::default_rules(core::Mode::BattleRoyale);
        rules.slots = 32;
        rules.team_size = team_size;
        setup.rules[core::Mode::BattleRoyale] = rules;
        world().insert_resource(setup);
        engine::set_next_state(world(), client::AppState::InGame);
        // The line above just asks for the state; these updates let the switch happen, so game()
        // can be used as soon as the constructor returns.
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // The live match, not a copy. An edit through it does not mark the resource as changed.
    core::Game& game() {
        return world().resource_mut<client::session::Match>().bypass_change_detection().game;
    }
    // Adds to what the frame already holds, and moves the events out of the argument.
    void happen(std::vector<core::GameEvent> events) {
        auto frame = world().resource_mut<client::session::FrameEvents>();
        for (auto& e : events) frame->events.push_back(std::move(e));
    }
    template <typename Marker>
    std::string text() {
        std::string out = "<none>";
        world().query<engine::With<Marker>, const tx::Text>().each([&](const tx::Text& t) { out = t.value; });
        return out;
    }
    template <typename Marker>
    std::array<float, 4> box() {
        std::array<float, 4> out{-1, -1, -1, -1};
        world().query<engine::With<Marker>, const eui::ComputedNode>().each([&](const eui::ComputedNode& n) {
            // Undoes the layout's scale, so sizes compare in the units the HUD is written in: a
            // computed height of 48 with a factor of 0.5 reads as 24.
            const float k = n.inverse_scale_factor;
            out = {n.x * k, n.y * k, n.width * k, n.height * k};
        });
        return out;
    }
    // Past the countdown, so the centre number is gone and the bots walk.
    void play(int n) {
        game().phase = core::Phase::playing();
        frames(n);
    }
    // The frames run here also move the program on, so a second picture starts from a slightly
    // later moment.
    void shot(const std::filesystem::path& dir, const std::string& name) {
        engine::render::screenshot(world(), (dir / (name + ".png")).string());
        frames(2);  // the picture is read back after the next frame
    }
};

class BrHudProgram : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Values left in the shell that runs the tests would otherwise change the layout, the
        // match or the window.
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"}) env_.unset(n);
        env_.set("KESTROVA_WINDOW", "1440x810");
        env_.set("KESTROVA_SEED", "5");
    }
    // Kept in the fixture so that a test body can go on flipping switches, as Screenshots does for
    // touch.
    kestrova::testing::ScopedSwitches env_;
};

}  // namespace

TEST_F(BrHudProgram, NewBattleRoyaleCountsThePlayersAndTheGas) {
    BrProgram p(1, client::Lang::En);
    // Fatal on a mismatch, since slot 9 is indexed further down.
    ASSERT_EQ(p.game().players.size(), 32u);
    EXPECT_EQ(p.text<br::AliveText>(), "ALIVE 32/32");
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // checks the prefix and leaves the time open.
    EXPECT_EQ(p.text<br::GasText>().rfind("GAS IN ", 0), 0u) << p.text<br::GasText>();
    // The bar spans the top of the HUD frame.
    const auto frame = p.box<client::hud::HudFrame>();
    const auto bar = p.box<br::BrBar>();
    EXPECT_EQ(bar[0], frame[0]);
    EXPECT_EQ(bar[1], frame[1]);
    EXPECT_EQ(bar[2], frame[2]);
    EXPECT_EQ(bar[3], 24);

    // The count reads the alive flag and the feed reads the event, so both have to be given for
    // both to change.
    p.game().players[9].alive = false;
    p.happen({ev::PlayerDied{9, {core::DeathCauseKind::Gas, 0}}});
    p.frames(1);
    EXPECT_EQ(p.text<br::AliveText>(), "ALIVE 31/32");
    std::vector<std::string> rows;
    p.world().query<const br::DeathRow, const engine::Children>().each(
        [&](const br::DeathRow&, const engine::Children& c) {
            if (const auto* t = p.world().get<tx::Text>(c.list.front())) rows.push_back(t->value);
        });
    EXPECT_EQ(rows, (std::vector<std::string>{"Juca choked on the gas"}));
}

// Pictures for looking at by eye; skipped unless KESTROVA_RENDER_SHOTS names
// a folder.
TEST_F(BrHudProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "br-hud";
    std::filesystem::create_directories(dir);
    struct Layout {
        const char* name;
        bool touch;
        client::Lang lang;
    };
    const Layout layouts[] = {{"wide-pt", false, client::Lang::Pt},
                              {"wide-en", false, client::Lang::En},
                              {"touch-es", true, client::Lang::Es}};
    for (const Layout& l : layouts) {
        // Decided before the program is built, and cleared as well as set, because the value of
        // the previous layout would still be there.
        if (l.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        {
            // Solo: the bar, breath and a full row of power-ups, four deaths.
            BrProgram p(1, l.lang);
            p.play(30);
            auto& me = p.game().players[0];
            // About 56% of the full 7200, so the breath gauge, which hides when full, gets into
            // the picture.
            me.health = 4000;
            me.bombs = 3;
            me.fire = 4;
            me.speed = 2;
            me.kick = me.glove = me.pierce = me.pickaxe = me.helmet = me.canary = me.boots = true;
            // A kill by the player, a death by gas, a bot killing a bot and a bot caught in its
            // own flame: four rows, as many as the feed keeps.
            p.happen({ev::PlayerDied{5, {core::DeathCauseKind::Flame, 0}}, ev::PlayerDied{6, {core::DeathCauseKind::Gas, 0}},
                      ev::PlayerDied{7, {core::DeathCauseKind::Flame, 8}},
                      ev::PlayerDied{9, {core::DeathCauseKind::Flame, 9}}});
            p.frames(2);
            p.shot(dir, std::string("solo-") + l.name);
        }
        {
            // Teams of four: two teammates beside the player, two far off;
            // then the player downed, then dead and watching.
            BrProgram p(4, l.lang);
            p.play(30);
            auto& g = p.game();
            const std::int32_t x = g.players[0].x, y = g.players[0].y;
            // A cell is 256 units: slot 1 goes three cells right, slot 2 two left and two down,
            // slot 3 thirty right and twelve up.
            g.players[1].x = x + 3 * 256;
            g.players[1].y = y;
            g.players[2].x = x - 2 * 256;
            g.players[2].y = y + 2 * 256;
            g.players[2].downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 6};
            g.players[2].bleed_timer = 600;
            g.players[3].x = x + 30 * 256;
            g.players[3].y = y - 12 * 256;
            p.frames(2);
            p.shot(dir, std::string("team-") + l.name);
            g.players[0].downed_cause = core::DeathCause{core::DeathCauseKind::Gas, 0};
            g.players[0].bleed_timer = 900;
            p.happen({ev::PlayerDowned{0, std::nullopt}, ev::PlayerRescued{5, 4}});
            p.frames(2);
            p.shot(dir, std::string("downed-") + l.name);
            g.players[0].downed_cause.reset();
            g.players[0].alive = false;
            p.happen({ev::PlayerDied{0, {core::DeathCauseKind::Flame, 12}}});
            // The spectate line waits for 60 dead steps, so 62 frames land just past the switch.
            p.frames(62);
            p.shot(dir, std::string("spectate-") + l.name);
        }
    }
    {
        // A gas stage: the countdown, then the gas closing in.
        env_.unset("KESTROVA_TOUCH");
        BrProgram p(1, client::Lang::En);
        p.frames(10);
        const auto& stages = std::get<core::BrState>(p.game().mode_state).stages;
        ASSERT_FALSE(stages.empty());
        const std::uint32_t start = stages.front().shrink_start;
        for (int i = 0; i < 8; ++i) {
            // One picture per second of play: i = 0 is 360 steps before the gas moves, i = 6 the
            // step it starts and i = 7 a second into it. Setting the step outright keeps the
            // frames run by shot from adding up.
            p.game().round_steps = start - 360 + std::uint32_t(i) * 60;
            p.frames(1);
            char name[32];
            std::snprintf(name, sizeof name, "gas-%02d", i);
            p.shot(dir, name);
        }
    }
}
