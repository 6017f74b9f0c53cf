// The campaign renderer's miners, calls for help, effects, hatches and exit
// arrows in the whole program, headless, on the scripted fixture levels:
// pictures of each when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string_view>
#include <filesystem>
#include <optional>
#include <string>

#include "client/app/app.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/game/events.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "core/campaign/campaign_folder.hpp"

namespace {

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace ev = kestrova::core::ev;
using Level = client::settings::EffectsLevel;

// Positions have 256 parts to a cell, so 640 is in cell 2. The division cuts towards zero and is
// meant for positions inside the map.
std::int32_t cell(std::int32_t v) { return v / 256; }

// Loads the fixture levels into the shared campaign data for as long as it lives, then reloads the
// usual data so that later tests in the same process do not see them. It must be declared before
// any LevelProgram, whose match is made from that data.
struct FixtureLevelsLoaded {
    FixtureLevelsLoaded() {
        (void)core::testing::load_campaign_from(core::testing::fixture_dir());
    }
    ~FixtureLevelsLoaded() { (void)core::reload_campaign_data(); }
};

// The whole program built headless and put straight into a level, without going through the menus.
// Each one has its own App, so the tests build one per scene and let it go before the next.
struct LevelProgram {
    engine::App application;
    engine::World& world() { return application.world(); }

    LevelProgram(std::string_view id, std::uint8_t humans, Level effects) {
        app::build(application, {.headless = true, .before_plugin = {}});
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // One frame lasts exactly one fixed timestep, so frames(30) also runs the match for 30
        // steps.
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        // The first frame comes before the effects setting and the match are put in, so nothing
        // set up at the start can replace them.
        application.update();
        world().resource_mut<client::settings::Settings>()->effects = effects;
        core::Game game = core::testing::level_match(id, humans);
        world().insert_resource(client::session::Match{std::move(game), std::nullopt, 1});
        // The change of state is only asked for here; the frames after it carry it out and let the
        // scene appear.
        engine::set_next_state(world(), client::AppState::InGame);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    core::LevelState& level() { return *core::mode_as<core::LevelState>(game()); }
    // Only sets the list; nothing is drawn until the caller runs a frame.
    void events(std::vector<core::GameEvent> list) {
        world().resource_mut<client::session::FrameEvents>()->events = std::move(list);
    }
    // No steps from here on: the match stands as the test left it.
    void hold() { world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(1); }
    // The picture is asked for first and made by the frames that follow. Those two frames also
    // move the match on by two steps unless hold was called.
    void shot(const std::filesystem::path& dir, const std::string& name) {
        er::screenshot(world(), (dir / (name + ".png")).string());
        frames(2);
    }
};

class SceneProgram : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Switches left in the caller's environment would change the window or the input and make
        // pictures from two runs hard to compare.
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"}) env_.unset(n);
        env_.set("KESTROVA_WINDOW", "1440x810");
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    kestrova::testing::ScopedSwitches env_;
};

// Pictures for looking at by eye; skipped unless KESTROVA_RENDER_SHOTS names
// a folder.
TEST_F(SceneProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    // Skips before anything is built, so an ordinary test run does not pay for the programs below.
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "campaign-scene";
    std::filesystem::create_directories(dir);
    const FixtureLevelsLoaded fixtures;
    for (const Level l : {Level::Low, Level::High, Level::Minimal}) {
        const std::string suffix = l == Level::Low ? "-low" : l == Level::High ? "-high" : "-minimal";
        {
            LevelProgram p("resgate", 1, l);
            p.frames(30);
            p.shot(dir, "rescue-trapped" + suffix);
            // The reference is only used up to the next frame. After that the simulation may have
            // changed the list, so the miner is looked up again each time.
            auto& m = p.level().miners.at(0);
            // The event is put in together with the state change, since setting the state by hand
            // does not raise it; without it the picture would lack the puff and the bits.
            p.events({ev::MinerFreed{m.x / 256, m.y / 256}});
            m.state = 1, m.walked = 0;
            p.frames(1);
            p.shot(dir, "rescue-freed" + suffix);
            p.frames(30);
            p.shot(dir, "rescue-following-arrow" + suffix);
            p.level().miners.at(0).stun = 60;
            p.frames(4);
            p.shot(dir, "rescue-stunned" + suffix);
            p.level().miners.at(0).state = 2, p.level().miners.at(0).walked = 4;
            p.level().exits_open = true;
            p.frames(1);
            p.shot(dir, "rescue-saved-open" + suffix);
        }
        {
            LevelProgram p("ondas", 1, l);
            // 150 is half of the 300 steps the elevator takes to rise.
            p.level().elevator_steps = 150;
            p.level().alt_revealed = true;
            p.events({ev::ElevatorArriving{}, ev::EnemyDied{5, 5, 0, 0}, ev::DoorPowered{8, 8}, ev::SwitchHit{9, 5, true}});
            p.frames(2);
            p.shot(dir, "waves-elevator-rising" + suffix);
            p.level().elevator_steps = 300;
            p.level().exits_open = true;
            p.frames(3);
            p.shot(dir, "waves-elevator-open" + suffix);
        }
        {
            LevelProgram p("resgate", 2, l);
            p.frames(30);
            // Held before the player is put down, so that the simulation cannot act on the change
            // before the picture. The 1 ms frames keep it still only while they add up to less
            // than one timestep, which the few frames here must respect.
            p.hold();
            p.game().players.at(1).downed_cause = core::DeathCause{};
            p.game().players.at(1).alive = true;
            p.frames(2);
            p.shot(dir, "downed-call-for-help" + suffix);
            p.game().players.at(1).downed_cause.reset();
            p.events({ev::PlayerRevived{1, 0}});
            p.frames(2);
            p.shot(dir, "revived" + suffix);
        }
    }
    // Set before the last program is built, which then opens with a tall window.
    env_.set("KESTROVA_WINDOW", "810x1440");
    LevelProgram p("resgate", 1, Level::Low);
    p.frames(20);
    p.shot(dir, "rescue-trapped-tall");
}

// The floor's warnings and the level's lights, frozen on a moment each.
TEST_F(SceneProgram, MarkScreenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "campaign-marks";
    std::filesystem::create_directories(dir);
    const FixtureLevelsLoaded fixtures;
    const auto defs = core::loaded_enemies(core::campaign_data());
    // An unknown key falls back to the first kind, which is enough for a picture and lets the rest
    // be taken.
    const auto kind = [&](std::string_view key) {
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (defs[i].id == key) return static_cast<std::uint8_t>(i);
        return std::uint8_t{0};
    };
    // Passes the position along with the enemy so that neighbours can be put in different states
    // and one picture shows several looks.
    const auto each_enemy = [](LevelProgram& p, auto&& fn) {
        std::size_t i = 0;
        for (core::Enemy& e : p.level().enemies) fn(e, i++);
    };
    // The level to load, the picture's file name and the edits made once the match is held still.
    struct Shot {
        const char* level;
        const char* name;
        std::function<void(LevelProgram&)> set;
    };
    const Shot shots[] = {
        {"bicho-lesma", "grease-and-slide", [&](LevelProgram& p) {
             // Columns 3 to 11 are split into threes by (c - 3) / 3: 3 to 5 get 470, 6 to 8 get
             // 250 and 9 to 11 get 90, so three stages lie side by side.
             p.level().grease.clear();
             const std::uint16_t looks[] = {470, 250, 90};
             for (std::int32_t c = 3; c <= 11; ++c)
                 p.level().grease.push_back({{c, 5}, looks[(c - 3) / 3], 0});
             p.level().greased[0] = 40;
         }},
        {"bicho-aranha", "spider-shadows", [&](LevelProgram& p) {
             // Every third enemy is in state 13; the others are in state 12, with a timer of 55 or
             // 30.
             each_enemy(p, [&](core::Enemy& e, std::size_t i) {
                 e.state = i % 3 == 2 ? 13 : 12;
                 e.timer = static_cast<std::uint16_t>(i % 3 == 0 ? 55 : 30);
             });
         }},
        {"bicho-olho", "eye-rays", [&](LevelProgram& p) {
             each_enemy(p, [&](core::Enemy& e, std::size_t i) { e.state = i % 2 ? 8 : 9; });
         }},
        {"bicho-cabo", "cable-whips", [&](LevelProgram& p) {
             each_enemy(p, [&](core::Enemy& e, std::size_t i) { e.state = i % 2 ? 8 : 9; });
         }},
        {"bicho-nuvem", "cloud-scald", [&](LevelProgram& p) {
             each_enemy(p, [&](core::Enemy& e, std::size_t i) { e.state = i % 2 ? 20 : 21; });
         }},
        {"bicho-sapo", "frog-landing", [&](LevelProgram& p) {
             // The target is the cell to the right of the one each frog stands in.
             each_enemy(p, [&](core::Enemy& e, std::size_t) {
                 e.state = 25;
                 e.target_col = cell(e.x) + 1, e.target_row = cell(e.y);
             });
         }},
        {"bicho-eco", "echo-trail", [&](LevelProgram&) {}},
        {"bicho-vagalume", "fireflies-glow", [&](LevelProgram&) {}},
        {"interruptores", "switch-sparks", [&](LevelProgram& p) {
             p.level().doors.clear();
             p.level().doors.push_back({13, 9, 1, 9, 40, 12});
             p.level().doors.push_back({12, 11, 1, 11, 40, 30});
         }},
        {"ondas", "wave-marks", [&](LevelProgram& p) {
             // Six waves at columns 2, 4 and on to 12, whose countdowns fall from 119 by 20 to 19,
             // show the mark at six moments at once.
             p.level().pending_waves.clear();
             for (std::uint16_t k = 0; k < 6; ++k) {
                 core::PendingWave w;
                 w.spawns = {{{static_cast<std::int32_t>(2 + 2 * k), 9}, kind("toupeira")}};
                 w.spare = 120, w.countdown = static_cast<std::uint16_t>(119 - 20 * k);
                 p.level().pending_waves.push_back(w);
             }
         }},
        {"resgate", "revive-spot", [&](LevelProgram& p) {
             // The mark belongs to the second player, which is why this level is started with two.
             p.level().revive_marks[1] = core::ReviveMark{true, 10, 9, 0};
         }},
    };
    for (const Shot& s : shots) {
        // The string_view makes this a comparison of the text; two plain pointers would be
        // compared by address.
        LevelProgram p(s.level, s.level == std::string_view("resgate") ? 2 : 1, Level::High);
        p.frames(20);
        // The order matters: the level plays for 20 frames to settle, is then held, and only then
        // edited, so no step moves the edited timers on before the picture.
        p.hold();
        s.set(p);
        p.frames(3);
        p.shot(dir, s.name);
    }
}

}  // namespace
