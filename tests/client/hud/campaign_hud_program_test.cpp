// The campaign HUD in the whole program, headless: the boxes stand round
// the arena view as the layout puts them; pictures of a hunt and an escape
// before and after its gas (two levels of a fixture campaign), and boss
// fights of the carried campaign, when asked for.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign_fixture.hpp"
#include "client/hud/campaign_hud/campaign_hud.hpp"
#include "client/headless_program.hpp"
#include "client/hud/hud.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/maps/campaign_link.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace app = kestrova::client::app;
namespace chud = kestrova::client::campaign_hud;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;

// Gives the index of the first stage that passes the test, or nothing when none does. A null stage
// pointer is skipped before the test sees it.
std::optional<std::uint16_t> carried_level(const std::function<bool(const core::Stage&)>& test) {
    const core::CampaignLink& campaign = core::campaign_link();
    for (std::uint16_t i = 0; i < campaign.stage_count(); ++i)
        if (const core::Stage* s = campaign.stage(i); s && test(*s)) return i;
    return std::nullopt;
}

using kestrova::testing::FixtureCampaign;

// The index is only good for the campaign in place at the time of the call, so a test that wants a
// fixture level sets up its FixtureCampaign first.
std::optional<std::uint16_t> level_named(const char* id) { return kestrova::testing::campaign_stage_index(id); }

// The program in the match screen on a level of the carried campaign, its
// countdown over.
struct LevelProgram {
    engine::App application;
    engine::World& world() { return application.world(); }

    // Order matters here: build the program, take over its clock, run one update, set the
    // language, put the match in, and only then ask for the match screen. The screen thus opens
    // with the wanted language and level already there.
    LevelProgram(std::uint16_t stage, client::Lang lang) {
        app::build(application, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(application);
        auto clock = world().resource_mut<engine::Clock>();
        // With a manual clock each update moves time by exactly one fixed timestep, so a count of
        // frames means the same on a slow machine as on a fast one.
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        world().resource_mut<client::settings::Settings>()->lang = lang;
        std::optional<core::Game> game = core::trial_stage_match(stage, 2, 0, 9);
        EXPECT_TRUE(game) << "level " << stage << " does not build";
        // ASSERT macros return from the function and cannot be used in a constructor, so the
        // failure is recorded above and this return keeps the empty optional from being
        // dereferenced.
        if (!game) return;
        game->phase = core::Phase::playing();
        world().insert_resource(client::session::Match{std::move(*game), std::nullopt, 2});
        engine::set_next_state(world(), client::AppState::InGame);
        // The state change is only a request until an update handles it. The extra frames let the
        // screen open and the layout be computed before a test measures a box.
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Writes through this reference do not mark the match as changed, so a test can alter the game
    // without setting off work that waits for such a mark.
    core::Game& game() {
        return world().resource_mut<client::session::Match>().bypass_change_detection().game;
    }
    core::LevelState& level() { return std::get<core::LevelState>(game().mode_state); }
    template <typename Marker>
    std::array<float, 4> box() {
        // Minus one in all four places means that no entity has the marker. A test can tell a
        // missing box from one at the origin by its width.
        std::array<float, 4> out{-1, -1, -1, -1};
        world().query<engine::With<Marker>, const eui::ComputedNode>().each([&](const eui::ComputedNode& n) {
            // Computed sizes are in physical pixels. Multiplying by the inverse scale gives the
            // logical pixels in which the layout's margins are written.
            const float k = n.inverse_scale_factor;
            out = {n.x * k, n.y * k, n.width * k, n.height * k};
        });
        return out;
    }
    template <typename Marker>
    std::string text() {
        std::string out = "<none>";
        world().query<engine::With<Marker>, const tx::Text>().each([&](const tx::Text& t) { out = t.value; });
        return out;
    }
    void shot(const std::filesystem::path& dir, const std::string& name) {
        engine::render::screenshot(world(), (dir / (name + ".png")).string());
        frames(2);  // the picture is read back after the next frame
    }
};

class CampaignHudProgram : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Switches set in the shell that runs the tests would change the layout, so they are
        // cleared before a program is built.
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"}) env_.unset(n);
        env_.set("KESTROVA_WINDOW", "1440x810");
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    kestrova::testing::ScopedSwitches env_;
};

}  // namespace

TEST_F(CampaignHudProgram, AHuntLevelShowsItsBoxesRoundTheArena) {
    // Declared before the program, so it is also destroyed after it: the level's stage stays
    // available for as long as the program runs.
    const FixtureCampaign fixtures;
    const auto hunt = level_named("caverna");
    ASSERT_TRUE(hunt);
    LevelProgram p(*hunt, client::Lang::En);
    ASSERT_FALSE(p.level().enemies.empty());
    const auto frame = p.box<client::hud::HudFrame>();
    const auto left = p.box<chud::LeftBox>();
    const auto right = p.box<chud::RightBox>();
    const auto bottom = p.box<chud::BottomBox>();
    ASSERT_GT(frame[2], 0);
    // The boxes sit inside the HUD frame's corners, 3 and 4 px in.
    EXPECT_FLOAT_EQ(left[0], frame[0] + 3);
    EXPECT_FLOAT_EQ(left[1], frame[1] + 3);
    // The right box is held by its right edge, so its width, which follows its content, is added
    // before comparing.
    EXPECT_FLOAT_EQ(right[0] + right[2], frame[0] + frame[2] - 3);
    EXPECT_FLOAT_EQ(right[1], frame[1] + 4);
    EXPECT_FLOAT_EQ(bottom[0], frame[0]);
    EXPECT_FLOAT_EQ(bottom[2], frame[2]);
    EXPECT_FLOAT_EQ(bottom[1], frame[1] + frame[3] - 22);
    EXPECT_EQ(p.text<chud::ObjectiveText>(), "enemies " + std::to_string(p.level().enemies.size()));
    EXPECT_EQ(p.text<chud::LivesText>(), std::to_string(p.level().lives));
}

// Pictures for looking at by eye; skipped unless KESTROVA_RENDER_SHOTS names
// a folder.
TEST_F(CampaignHudProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "campaign-hud";
    std::filesystem::create_directories(dir);
    const auto boss = carried_level([](const core::Stage& s) {
        return s.boss && s.boss->cerebro != core::BossKind::MaeKelmita && s.id != "falso-coracao";
    });
    const auto mother = carried_level([](const core::Stage& s) { return s.boss && s.boss->cerebro == core::BossKind::MaeKelmita; });
    // Both are dereferenced inside the loop, so the test must stop here if the campaign lacks
    // either fight.
    ASSERT_TRUE(boss && mother);
    struct Layout {
        const char* name;
        bool touch;
        const char* window;
        client::Lang lang;
    };
    const Layout layouts[] = {{"desktop-en", false, "1440x810", client::Lang::En},
                              {"touch-pt", true, "1440x810", client::Lang::Pt},
                              {"touch-portrait-es", true, "810x1440", client::Lang::Es}};
    for (const Layout& l : layouts) {
        // The switches are set before each program is built, and the touch one is removed again
        // for desktop so that no layout inherits it from the one before.
        if (l.touch) env_.set("KESTROVA_TOUCH", "1");
        else env_.unset("KESTROVA_TOUCH");
        env_.set("KESTROVA_WINDOW", l.window);
        const std::string suffix = std::string("-") + l.name;
        {
            // The fixture lives only in this block. The boss levels further down were looked up in
            // the carried campaign, and their indices would mean other stages while a fixture is
            // in place.
            const FixtureCampaign fixtures;
            LevelProgram p(*level_named("caverna"), l.lang);
            p.frames(20);
            p.shot(dir, "hunt" + suffix);
        }
        {
            const FixtureCampaign fixtures;
            const std::uint16_t escape = *level_named("galeria");
            LevelProgram p(escape, l.lang);
            p.game().round_steps = 200;
            p.level().sample_taken = true;
            p.frames(4);
            p.shot(dir, "escape-before-gas" + suffix);
            const auto& fuga = std::get<core::stage_objective::Fuga>(core::campaign_link().stage(escape)->objective);
            // The delay is in seconds at 60 steps each, and 90 more steps put the picture a second
            // and a half into the gas. A delay of 20 would give 1290.
            p.game().round_steps = std::uint32_t{fuga.atraso} * 60 + 90;
            p.frames(4);
            p.shot(dir, "escape-gas" + suffix);
        }
        {
            LevelProgram p(*boss, l.lang);
            p.level().boss->phase = core::BossPhase{core::BossPhaseKind::Intro, 80};  // 70 steps into its entrance
            p.frames(1);
            p.shot(dir, "boss-entrance" + suffix);
            auto& b = *p.level().boss;
            b.phase = core::BossPhase{core::BossPhaseKind::Roam, 200};
            b.hp = static_cast<std::uint8_t>(b.hp_max / 2);
            b.stage = 1;
            // Thirty steps into the second stage the card announcing it is still up, so this
            // picture holds both the half-empty bar and the card.
            b.stage_steps = 30;
            p.frames(1);
            p.shot(dir, "boss-half" + suffix);
        }
        {
            LevelProgram p(*mother, l.lang);
            auto& b = *p.level().boss;
            b.phase = core::BossPhase{core::BossPhaseKind::Roam, 200};
            // Multiplying first keeps the integer division exact enough: 15 points give 10, which
            // empties the top third and leaves the other two full.
            b.hp = static_cast<std::uint8_t>(b.hp_max * 2 / 3);
            b.stage = 1;
            // The stage card is gone after 96 steps, so at 200 the final boss is seen without it.
            b.stage_steps = 200;
            p.frames(1);
            p.shot(dir, "final-boss" + suffix);
        }
    }
}

TEST_F(CampaignHudProgram, TheFinalLevelsBannerDropsTheHeartsDisguiseOnceTheRunKnowsIt) {
    const auto heart = level_named("falso-coracao");
    ASSERT_TRUE(heart);
    LevelProgram p(*heart, client::Lang::En);
    const std::string own = core::campaign_link().stage(*heart)->nome.en;
    ASSERT_NE(own, "Golden Heart");
    const auto banner_name = [&] {
        // The countdown is set anew on each call, so both readings are taken at the same moment of
        // the banner.
        p.game().phase = core::Phase::countdown(170);
        p.frames(1);
        const std::string text = p.text<client::hud::MapBanner>();
        // The name is the banner's first line. Without a line break, find gives npos and substr
        // returns the whole text.
        return text.substr(0, text.find('\n'));
    };
    EXPECT_EQ(banner_name(), "Golden Heart");
    {
        // The block ends this handle on the campaign before the next frame runs. The slot must be
        // the selected one, because the scene seen is looked up in the current run.
        auto run = p.world().resource_mut<client::campaign::Campaign>();
        run->selected = 0;
        run->saves.slots[0].emplace().story_seen.insert("final-ouro");
    }
    EXPECT_EQ(banner_name(), own);
}
