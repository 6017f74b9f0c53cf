// The stage behind the menus in the whole program, headless: its six
// entities scoped to the menu, the lighting at Minimal, the dimmed and themed
// backdrop of New match, the cheer's clock, the particles of Home, and
// pictures of each case when KESTROVA_RENDER_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/audio/audio.hpp"
#include "client/camera/resources.hpp"
#include "client/fx/fx.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu_scene/menu_scene.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/render/render.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace scene = kestrova::client::menu_scene;
using client::settings::EffectsLevel;

// The stage is tested through resources and entities of a whole running program, so each test
// changes a resource first and then runs a frame for the systems to act on it.
class MenuSceneProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    MenuSceneProgram() {
        // The first string is the name of the picture test at the end of this class's tests, and
        // the second is the variable that test reads; renaming either one there means changing it
        // here too.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
        // No check reads a picture; the pictures asked for are drawn.
        no_pictures = true;
    }
    // Returns the entities that hold M, so one call serves both for counting them and for reaching
    // their other components.
    template <typename M>
    std::vector<engine::Entity> all() {
        return world().query<engine::With<M>>().entities();
    }
    void set_effects(EffectsLevel level) { world().resource_mut<client::settings::Settings>()->effects = level; }
    void open(client::menu::MenuPage page) {
        client::menu::push_menu_page(*world().resource_mut<client::menu::MenuState>(), page, 0);
    }
    // The step is written before the update, so the frame that runs next is the one that lasts
    // `secs`.
    void frame_secs(float secs) {
        world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::from_secs_f64(secs);
        application.update();
    }
    std::size_t particles() { return world().query<const client::fx::Particle>().count(); }
};

// The entities must be gone in a match and built anew on return, which the test shows by comparing
// the hero's entity id before and after.
TEST_F(MenuSceneProgram, SixEntitiesLiveWhileInTheMenu) {
    application.update();
    // Kept across both state changes to be compared with the hero of the second visit.
    const auto first = all<scene::HeroFigure>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(all<scene::MenuStageBackdrop>().size(), 1u);
    EXPECT_EQ(all<scene::Logo>().size(), 1u);
    EXPECT_EQ(all<scene::HeroPedestal>().size(), 1u);
    EXPECT_EQ(all<scene::PedestalShadow>().size(), 1u);
    EXPECT_EQ(all<scene::HeroShadow>().size(), 1u);

    // Leaving the menu has to remove the entities themselves: a stage that was only hidden would
    // still be found by these queries.
    enter(client::AppState::InGame);
    EXPECT_TRUE(all<scene::HeroFigure>().empty());
    EXPECT_TRUE(all<scene::MenuStageBackdrop>().empty());
    EXPECT_TRUE(all<scene::Logo>().empty());
    enter(client::AppState::Menu);
    const auto again = all<scene::HeroFigure>();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again.front(), first.front()) << "a fresh set";
    EXPECT_EQ(all<scene::HeroShadow>().size(), 1u);
}

// Lighting and backdrop are worked out again from the settings, the page and the map choice in
// each frame, so one program can be led through three cases in a row.
TEST_F(MenuSceneProgram, MinimalLightingAndTheThemedBackdrop) {
    set_effects(EffectsLevel::Minimal);
    application.update();
    {
        const auto& l = world().resource<client::camera::Lighting>();
        // The third value is a clamped one: blue starts at 1.04 and is cut to 1.0, while red and
        // green stay below the limit.
        EXPECT_EQ(l.ambient, (std::array<float, 3>{0.96f, 0.93f, 1.0f}));
        EXPECT_EQ(l.vignette, 0);
        EXPECT_EQ(l.haze, 0);
        EXPECT_TRUE(l.lights.empty());
    }
    set_effects(EffectsLevel::High);
    // Battle Royale has no theme, so the backdrop takes the plain dim colour with no factors on
    // it.
    world().resource_mut<client::session::LocalSetup>()->mode = core::Mode::BattleRoyale;
    open(client::menu::MenuPage::NewMatch);
    application.update();
    const auto backdrop = all<scene::MenuStageBackdrop>();
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_EQ(world().get<client::sprites::Sprite>(backdrop.front())->color, engine::render::srgb(0.44f, 0.46f, 0.54f));
    const auto& lights = world().resource<client::camera::Lighting>().lights;
    ASSERT_EQ(lights.size(), 2u) << "the theme's two lights, no hero";
    EXPECT_EQ(lights[0].color, (std::array<float, 3>{1.0f, 0.72f, 0.38f}));
    // The logo and the hero are hidden on this page but still exist, so `front()` has an entity to
    // give.
    EXPECT_EQ(*world().get<engine::render::Visibility>(all<scene::Logo>().front()), engine::render::Visibility::Hidden);
    EXPECT_EQ(*world().get<engine::render::Visibility>(all<scene::HeroFigure>().front()),
              engine::render::Visibility::Hidden);

    // The map choice is kept per mode, so both the mode and its own entry must be set before the
    // theme can change.
    world().resource_mut<client::session::LocalSetup>()->mode = core::Mode::Classic;
    world().resource_mut<client::session::LocalSetup>()->maps[core::Mode::Classic] =
        core::map_choice::Fixed{core::Trick::Termal};
    application.update();
    // The same entity is looked up again, because the backdrop is recoloured in place. Termal
    // multiplies the dim colour channel by channel, for instance 1.16 * 0.44 = 0.5104 for red,
    // before the conversion from sRGB.
    const auto* sprite = world().get<client::sprites::Sprite>(backdrop.front());
    EXPECT_EQ(sprite->color, engine::render::srgb(1.16f * 0.44f, 0.86f * 0.46f, 0.78f * 0.54f));
}

// The cheer's clock runs down by at most 0.05 s in a frame, however long the frame is, and on
// whatever page is open; new particles need Home.
TEST_F(MenuSceneProgram, CheerClockAndHomeParticles) {
    set_effects(EffectsLevel::High);
    // Set to the full time by hand, as the start of a cheer. One capped frame of 0.05 s then
    // leaves 1.0.
    world().resource_mut<scene::HeroCheer>()->secs = scene::kCheerSecs;
    frame_secs(0.2f);
    EXPECT_NEAR(world().resource<scene::HeroCheer>().secs, 1.0f, 1e-5) << "a long frame counts as 0.05 s";
    for (int i = 0; i < 4; ++i) frame_secs(0.1f);
    EXPECT_GT(particles(), 10u) << "sparks from the fuse and the cheer, and motes";

    open(client::menu::MenuPage::Options);
    frame_secs(0.1f);
    // Both figures are taken after a first frame on Options, so the checks below compare only what
    // happens away from Home.
    const std::size_t live = particles();
    const float cheer = world().resource<scene::HeroCheer>().secs;
    // Three seconds of frame time let the particles already in flight run out, yet the cheer loses
    // just 6 * 0.05 = 0.3 s. It goes from about 0.75 to 0.45, so it doesn't reach zero during the
    // check.
    for (int i = 0; i < 6; ++i) frame_secs(0.5f);
    EXPECT_LT(particles(), live) << "the old ones finish and no new ones come";
    EXPECT_NEAR(world().resource<scene::HeroCheer>().secs, cheer - 6 * 0.05f, 1e-5) << "the cheer decays on every page";
}

// ---- pictures ---------------------------------------------------------------------------

TEST_F(MenuSceneProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    // One picture: the window and input it is drawn for, the page and effects level shown, and
    // what is changed before it is taken.
    struct Shot {
        std::string name;
        const char* window;
        bool touch;
        client::menu::MenuPage page;
        EffectsLevel level;
        int trick;  // -1: none chosen
        bool cheer;
        // 255 leaves the music alone; another value is written as the track override.
        std::uint8_t music;
    };
    std::vector<Shot> shots = {
        {"scene-home-high", "1440x810", false, client::menu::MenuPage::Home, EffectsLevel::High, -1, false, 255},
        {"scene-home-minimal", "1440x810", false, client::menu::MenuPage::Home, EffectsLevel::Minimal, -1, false, 255},
        {"scene-home-cheer", "1440x810", false, client::menu::MenuPage::Home, EffectsLevel::High, -1, true, 255},
        {"scene-home-portrait-touch", "810x1440", true, client::menu::MenuPage::Home, EffectsLevel::High, -1, false,
         255},
        {"scene-soundtest-playing", "1440x810", false, client::menu::MenuPage::SoundTest, EffectsLevel::High, -1,
         false, 3},
    };
    // Adds one New match picture for each trick, numbered in the file name, so a new trick gets
    // its picture without a change here.
    for (int t = 0; t < core::kTrickCount; ++t)
        shots.push_back({"scene-newmatch-arena-" + std::to_string(t), "1440x810", false,
                         client::menu::MenuPage::NewMatch, EffectsLevel::High, t, false, 255});
    for (const Shot& s : shots) {
        // The switches are set before the program is built. KESTROVA_TOUCH is also cleared for the
        // other shots, or the touch portrait would pass its setting on to the shots after it.
        env_.set("KESTROVA_WINDOW", s.window);
        if (s.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        // A program of its own for each shot keeps pages, particles and settings of one picture
        // out of the next.
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        auto& w = program.world();
        w.resource_mut<client::settings::Settings>()->effects = s.level;
        program.update();
        if (s.trick >= 0)
            w.resource_mut<client::session::LocalSetup>()->maps[core::Mode::Classic] =
                core::map_choice::Fixed{static_cast<core::Trick>(s.trick)};
        // Home is already open at the start, so only another page is pushed.
        if (s.page != client::menu::MenuPage::Home)
            client::menu::push_menu_page(*w.resource_mut<client::menu::MenuState>(), s.page, 0);
        if (s.music != 255) w.resource_mut<client::audio::MusicOverride>()->track = s.music;
        for (int i = 0; i < 12; ++i) program.update();
        if (s.cheer) {
            // The cheer starts after the twelve frames above; started before them, it would be
            // well past the first hop when the picture is taken.
            w.resource_mut<scene::HeroCheer>()->secs = scene::kCheerSecs;
            for (int i = 0; i < 16; ++i) program.update();  // near the first hop's top
        }
        // The picture is asked for here and the three frames after it give it time to be drawn and
        // written, before the program is destroyed at the end of the pass.
        engine::render::screenshot(w, (dir / (s.name + ".png")).string());
        for (int i = 0; i < 3; ++i) program.update();
    }
}

}  // namespace
