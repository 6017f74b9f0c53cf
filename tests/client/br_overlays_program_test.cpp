// The battle-royale overlays and the minimap in the whole program: a team
// battle royale of 32 started from the set-up, its markers and its map,
// a fresh minimap when the match is played again, and pictures to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "client/app/app.hpp"
#include "client/br_world.hpp"
#include "client/camera/resources.hpp"
#include "client/headless_program.hpp"
#include "client/hud/hud.hpp"
#include "client/hud/minimap/minimap.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "core/game/game.hpp"
#include "core/game/tick.hpp"
#include "engine/app/app.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "settings_test_support.hpp"

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace mm = kestrova::client::minimap;
namespace bw = kestrova::client::br_world;
using engine::render::Visibility;

namespace {

client::session::LocalSetup royale_setup(std::uint8_t team_size, std::uint8_t humans = 1) {
    client::session::LocalSetup setup;
    setup.mode = core::Mode::BattleRoyale;
    setup.humans = humans;
    core::Rules rules = core::default_rules(core::Mode::BattleRoyale);
    rules.slots = 32;
    rules.team_size = team_size;
    setup.rules[core::Mode::BattleRoyale] = rules;
    return setup;
}

struct Program {
    engine::App application;
    engine::World& world() { return application.world(); }

    explicit Program(const client::session::LocalSetup& setup) {
        app::build(application, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(application);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        world().insert_resource(setup);
        engine::set_next_state(world(), client::AppState::InGame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Match time passes faster than frames: `steps` more steps before each frame.
    void play(int frames, int steps) {
        for (int i = 0; i < frames; ++i) {
            for (int s = 0; s < steps; ++s) core::tick(game());
            application.update();
        }
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    template <typename Marker>
    std::size_t shown() {
        std::size_t n = 0;
        world().query<const Marker, const Visibility>().each([&](const Marker&, Visibility v) {
            if (v != Visibility::Hidden) ++n;
        });
        return n;
    }
    std::size_t seen_cells() {
        std::size_t n = 0;
        for (const std::uint8_t c : world().resource<mm::MiniMap>().cells) n += c != mm::kUnseen;
        return n;
    }
};

class BrOverlaysProgram : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"})
            env_.unset(n);
        env_.set("KESTROVA_TUTORIAL", "0");
        env_.set("KESTROVA_WINDOW", "1440x810");
    }
    kestrova::testing::ScopedSwitches env_;
};

}  // namespace

TEST_F(BrOverlaysProgram, TeamRoyaleShowsMarksAndAFillingMap) {
    Program p(royale_setup(2));
    p.play(6, 0);
    ASSERT_TRUE(p.world().has_resource<mm::MiniMap>());
    EXPECT_EQ(p.world().resource<mm::MiniMap>().size, p.game().width);
    EXPECT_EQ(p.shown<bw::YouMarker>(), 1u);
    EXPECT_EQ(p.shown<bw::AllyMark>(), 1u);  // the one teammate
    const std::size_t first_seen = p.seen_cells();
    EXPECT_GT(first_seen, 0u);

    p.play(20, 30);  // ten seconds of play: the camera follows the miner about
    EXPECT_GE(p.seen_cells(), first_seen);
    std::size_t roots = 0;
    p.world().query<engine::With<mm::MapRoot>>().each([&](engine::Entity) { ++roots; });
    EXPECT_EQ(roots, 3u);

    // Play again after a long match: every cell unseen, no old noise.
    p.play(1, 5000);
    p.world().resource_mut<mm::Noise>()->blips.push_back({1, 1, 0.0f});
    p.world().commands().queue(client::session::restart_session_command());
    p.frames(3);
    EXPECT_LT(p.game().total_steps, 100u);
    EXPECT_LT(p.seen_cells(), first_seen * 2);
    EXPECT_TRUE(p.world().resource<mm::Noise>().blips.empty() ||
                p.world().resource<mm::Noise>().blips.front().time > 0.0f);
    std::size_t roots_after = 0;
    p.world().query<engine::With<mm::MapRoot>>().each([&](engine::Entity) { ++roots_after; });
    EXPECT_EQ(roots_after, 3u);
}

// Pictures for looking at by eye, into the render tests' shots folder;
// skipped unless KESTROVA_RENDER_SHOTS names it.
TEST_F(BrOverlaysProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        const char* window;
        bool touch;
        bool large;
        std::uint8_t team;
        std::uint8_t humans;
    };
    const Shot shots[] = {
        {"br-minimap-solo", "1440x810", false, false, 1, 1},
        {"br-minimap-large", "1440x810", false, true, 1, 1},
        {"br-overlays-team", "1440x810", false, false, 2, 1},
        {"br-overlays-touch", "1440x810", true, false, 2, 1},
        {"br-minimap-large-800", "800x600", false, true, 2, 1},
    };
    for (const Shot& s : shots) {
        env_.set("KESTROVA_WINDOW", s.window);
        if (s.touch) env_.set("KESTROVA_TOUCH", "1");
        else env_.unset("KESTROVA_TOUCH");
        Program p(royale_setup(s.team, s.humans));
        if (s.large) p.world().insert_resource(mm::MapPanelCapture{});
        p.frames(2);
        p.play(80, 30);  // 40 s of match time
        if (s.team > 1) {
            // The next zone announced whatever the plan's timing, and the own
            // miner just inside its corner, the camera settled there.
            core::Game& g = p.game();
            if (auto* br = std::get_if<core::BrState>(&g.mode_state); br && !br->stages.empty())
                g.round_steps = std::max(g.round_steps, br->stages[0].reveal);
            if (const auto zone = bw::outlined_zone(g)) {
                g.players[0].x = (zone->x + 2) * 256 + 128;
                g.players[0].y = (zone->y + 2) * 256 + 128;
            }
            p.frames(30);
            // A teammate downed and being revived, the own miner short of
            // breath, and a bomb kicked up at it from below the view.
            core::Game& h = p.game();
            for (std::size_t k = 1; k < h.players.size(); ++k)
                if (h.players[k].team == h.players[0].team) {
                    h.players[k].alive = true;
                    h.players[k].downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 5};
                    h.players[k].bleed_timer = 600;
                    h.players[k].rescue_steps = 70;
                    h.players[k].x = h.players[0].x + 3 * 256;
                    h.players[k].y = h.players[0].y;
                }
            h.players[0].alive = true;
            h.players[0].health = 3000;
            const auto& view = p.world().resource<client::camera::View>();
            const auto bottom = static_cast<std::int32_t>(std::ceil(view.scroll[1] / 16)) + view.rows - 2;
            core::Bomb kicked;
            kicked.state = core::bomb_state::Sliding{core::Dir::Up};
            kicked.id = h.next_bomb_id++;
            kicked.owner = 2;
            kicked.x = h.players[0].x;
            kicked.y = (bottom + 4) * 256 + 128;
            h.bombs.push_back(kicked);
            for (int i = 0; i < 8 && (h.total_steps / 6) % 2 == 1; ++i) p.frames(1);
        }
        p.frames(2);
        engine::render::screenshot(p.world(), (dir / (std::string(s.name) + ".png")).string());
        p.frames(2);
    }
}

// A film of the small map filling in while the camera follows a bot: frame
// after frame into the shots folder; skipped unless KESTROVA_RENDER_SHOTS names it.
TEST_F(BrOverlaysProgram, MinimapFilm) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "br-minimap-film";
    std::filesystem::create_directories(dir);
    Program p(royale_setup(1, 0));
    p.frames(2);
    for (int shot = 0; shot < 12; ++shot) {
        p.play(12, 20);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%02d.png", shot);
        engine::render::screenshot(p.world(), (dir / name).string());
    }
    p.frames(2);
}
