// The campaign's enemies in the whole program, headless, on the hunt level
// of the fixture campaign: they stand on the sprite table's own pictures
// with their shadows; pictures of them walking, dazed and flashing at two
// effects levels when asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/app.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/page_defs.hpp"
#include "client/assets/page_stream.hpp"
#include "client/campaign_fixture.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/sprites/sprites.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace eui = kestrova::engine::ui;
namespace rc = kestrova::client::render_campaign;
using kestrova::testing::FixtureCampaign;
using Level = client::settings::EffectsLevel;

// A whole program on the "caverna" stage with its clock moved by hand, one fixed step a frame.
// Without pictures it serves for reading components; with them, for screenshots.
struct HuntProgram {
    engine::App application;
    engine::World& world() { return application.world(); }

    explicit HuntProgram(bool pictures) {
        app::build(application, {.headless = true, .before_plugin = {}});
        // Has to come before the first update, so that the program starts up already without
        // pictures.
        if (!pictures) kestrova::testing::draw_no_pictures(application);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        // A constructor can't use the ASSERT macros, as they return a value. A missing stage is
        // therefore reported by EXPECT and stage 0 stands in, which keeps value_or from throwing.
        const auto stage = kestrova::testing::campaign_stage_index("caverna");
        EXPECT_TRUE(stage);
        std::optional<core::Game> game = core::trial_stage_match(stage.value_or(0), 1, 0, 3);
        EXPECT_TRUE(game);
        // Without a match InGame is not asked for, and the failure above is what the test reports.
        if (!game) return;
        // Skips the phase before play, so the enemies move from the first frames and no test has
        // to wait for the start to pass.
        game->phase = core::Phase::playing();
        world().insert_resource(client::session::Match{std::move(*game), std::nullopt, 1});
        engine::set_next_state(world(), client::AppState::InGame);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Looks the level up afresh on each call and expects a campaign match to be in place. The
    // change mark of the Match resource is left alone, so edits through the reference don't count
    // as a new match.
    core::LevelState& level() {
        auto& game = world().resource_mut<client::session::Match>().bypass_change_detection().game;
        return *core::mode_as<core::LevelState>(game);
    }
    void effects(Level l) { world().resource_mut<client::settings::Settings>()->effects = l; }
    void shot(const std::filesystem::path& dir, const std::string& name) {
        // The request needs frames to be carried out; the two that follow also move the game on by
        // two steps.
        er::screenshot(world(), (dir / (name + ".png")).string());
        frames(2);
    }
};

class EnemiesProgram : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Settings from the shell would change the layout or the match; the window is then fixed,
        // so pictures from different machines can be compared.
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"}) env_.unset(n);
        env_.set("KESTROVA_WINDOW", "1440x810");
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    kestrova::testing::ScopedSwitches env_;
};

// Compares the index within the atlas page, not the page's image. A sprite without an atlas counts
// as not matching instead of being read through an empty optional.
bool points_at(const client::sprites::Sprite& s, client::sprites::SpriteId id) {
    const auto e = client::sprites::resolve_sprite(id);
    return s.atlas && s.atlas->index == e.index;
}

TEST_F(EnemiesProgram, BodiesAndShadowsStandOnTheirPictures) {
    // Declared before the program, so it is destroyed after it and the campaign data stays in
    // place as long as the program runs.
    const FixtureCampaign fixtures;
    HuntProgram p(false);
    const std::size_t n = p.level().enemies.size();
    // In a level without enemies the counts below would agree at zero and prove nothing.
    ASSERT_GT(n, 0u);
    std::size_t bodies = 0, shades = 0;
    // Bodies come from a pool, so entities that stand for no enemy are hidden and have to be
    // passed over. What is left must have an atlas, or it would be drawn as a whole page.
    p.world().query<const rc::EnemyBody, const client::sprites::Sprite, const er::Visibility>().each(
        [&](const rc::EnemyBody& b, const client::sprites::Sprite& s, const er::Visibility& v) {
            if (v == er::Visibility::Hidden) return;
            ++bodies;
            EXPECT_TRUE(s.atlas) << "slot " << b.slot;
        });
    p.world().query<const rc::EnemyShade, const client::sprites::Sprite, const er::Visibility>().each(
        [&](const rc::EnemyShade&, const client::sprites::Sprite& s, const er::Visibility& v) {
            if (v == er::Visibility::Hidden) return;
            ++shades;
            // All kinds share sprite 19 as their shadow. The alpha is checked too, because a
            // shadow can be visible to the engine and still be fully transparent.
            EXPECT_TRUE(points_at(s, 19));
            EXPECT_GT(s.color.a, 0.0f);
        });
    // Equality covers both errors: an enemy without a body, and a pool entity left showing with no
    // enemy behind it.
    EXPECT_EQ(bodies, n);
    EXPECT_EQ(shades, n);

    // Of the creature and boss pages, the level has asked only for those of
    // a picture it shows: the hidden pools and the boss blocks of a level
    // without a boss load nothing (they once loaded seven creature pages and
    // the drill's in a level of one kind).
    std::vector<kestrova::engine::gpu::ImageId> shown;
    p.world().query<const client::sprites::Sprite, const er::Visibility>().each(
        [&](const client::sprites::Sprite& s, const er::Visibility& v) {
            if (v != er::Visibility::Hidden) shown.push_back(s.image);
        });
    // Interface images are turned off by their display value rather than by Visibility. They count
    // as shown as well, since a page may have been asked for only because of one of them.
    p.world().query<const eui::ImageNode, const eui::Node>().each([&](const eui::ImageNode& i, const eui::Node& node) {
        if (node.display != eui::Display::None) shown.push_back(i.image);
    });
    const auto& assets = p.world().resource<client::assets::GameAssets>();
    std::size_t creature_pages = 0;
    for (std::size_t page = 0; page < client::assets::PAGE_COUNT; ++page) {
        const std::string_view sheet = client::assets::PAGE_SPECS[page].sheet;
        // Other sheets are left out, as they may be loaded for reasons that have nothing to do
        // with the enemies on show.
        if (sheet != "campaign_enemies" && !sheet.starts_with("boss_")) continue;
        if (!client::assets::page_asked_for(page)) continue;
        ++creature_pages;
        // Checked in one direction: a page that was asked for must have a picture on show. A page
        // that was not asked for is passed over above.
        EXPECT_NE(std::find(shown.begin(), shown.end(), assets.pages[page].image), shown.end())
            << client::assets::PAGE_SPECS[page].name << " asked for, nothing of it shown";
    }
    // Guards the loop above, which would pass without checking a thing if no creature page had
    // been asked for.
    EXPECT_GT(creature_pages, 0u) << "the level's own creatures";
}

// Pictures for looking at by eye; skipped unless KESTROVA_RENDER_SHOTS names
// a folder.
TEST_F(EnemiesProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "campaign-enemies";
    std::filesystem::create_directories(dir);
    // The two ends of the effects setting. Each gets a fresh campaign and program, so both films
    // start from the same level and seed and differ only in their effects.
    for (const Level l : {Level::High, Level::Minimal}) {
        const std::string suffix = l == Level::High ? "-high" : "-minimal";
        const FixtureCampaign fixtures;
        HuntProgram p(true);
        p.effects(l);
        // Forty steps, enough for the enemies to have left their starting places before the first
        // picture.
        p.frames(40);
        p.shot(dir, "walking" + suffix);
        auto& enemies = p.level().enemies;
        // Shares the two looks out by slot: of three enemies, 0 and 2 are dazed and 1 is hit. One
        // picture then shows both side by side.
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            if (i % 2 == 0) {
                enemies[i].state = 4;
                // Far longer than the few frames until the picture, so the daze can't run out
                // before it.
                enemies[i].timer = 200;
            } else {
                // The flash lasts only the first eight steps from 40, so the picture has to follow
                // at once.
                enemies[i].hurt = 40;
            }
        }
        p.frames(1);
        p.shot(dir, "dazed-and-hit" + suffix);
    }
}

}  // namespace
