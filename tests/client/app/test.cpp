/*
 * Checks how the program starts. Environment switches are turned into window settings, the
 * headless app is built plugin by plugin and then inspected, and a start without a display has to
 * end in an error status. The build test records the plugin names as they come and compares them
 * with the program's order, then looks for the hooks by which modules reach later ones. Switches
 * are set or cleared inside scoped helpers, so a test states the environment it depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/tapes.hpp"
#include "client/community/community.hpp"
#include "client/custom_meta.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/looks.hpp"
#include "client/online/online.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "support/scoped_env.hpp"
#include "engine/render/render.hpp"

namespace app = kestrova::client::app;
namespace engine = kestrova::engine;
using kestrova::client::AppState;

// A row without a size must be refused outright; nothing is clamped or repaired.
TEST(AppWindowSize, ParsesOnlyTheStrictForm) {
    struct Case {
        std::string_view text;
        std::optional<app::WindowSize> size;
    };
    // One plus sign before a number is allowed. The limits themselves pass, 320x180 and
    // 16384x16384, and one step past either fails. 4294967297 is 2^32 + 1, which would wrap to 1
    // in 32 bits, so the range has to be judged on the full number.
    const Case cases[] = {
        {"800x600", app::WindowSize{800, 600}},
        {"+800x+600", app::WindowSize{800, 600}},
        {"320x180", app::WindowSize{320, 180}},
        {"16384x16384", app::WindowSize{16384, 16384}},
        // Nor can a window larger than the window layer opens be had.
        {"16385x600", std::nullopt},
        {"800x16385", std::nullopt},
        {"2147483648x2147483648", std::nullopt},
        {"4294967297x4294967297", std::nullopt},
        {"4294967295x4294967295", std::nullopt},
        // Below the smallest usable window is as malformed as junk.
        {"0x0", std::nullopt},
        {"1x1", std::nullopt},
        {"319x600", std::nullopt},
        {"800x179", std::nullopt},
        {"4294967295x1", std::nullopt},
        {"800X600", std::nullopt},
        {" 800x600", std::nullopt},
        {"800x600 ", std::nullopt},
        {"800x600x2", std::nullopt},
        {"x600", std::nullopt},
        {"800x", std::nullopt},
        {"+x600", std::nullopt},
        {"-800x600", std::nullopt},
        {"800x-600", std::nullopt},
        {"++800x600", std::nullopt},
        {"4294967296x600", std::nullopt},
        {"800", std::nullopt},
        {"", std::nullopt},
    };
    // The text is printed in quotes so that a leading or trailing space can be seen in a failure.
    for (const Case& c : cases) EXPECT_EQ(app::parse_window_size(c.text), c.size) << '"' << c.text << '"';
}

// A size taken from a switch also fixes the window, so resizable is false. Without a usable size
// the window is 1440x810 and can be resized.
TEST(AppWindowSize, WindowFromTheSwitches) {
    struct Case {
        std::optional<std::string> current, legacy, film;
        uint32_t width, height;
        bool resizable;
        engine::PresentMode present;
    };
    // The bytes 0xff and 0xfe never occur in UTF-8.
    const std::string not_utf8 = "\xff\xfe";
    const auto fifo = engine::PresentMode::Fifo;
    // The current name goes before the legacy one even when its value is malformed: 800x600x2
    // gives the default, not 1024x768. The film switch counts by being set, so an empty value
    // already turns vertical sync off.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 1440, 810, true, fifo},
        {"800x600", std::nullopt, std::nullopt, 800, 600, false, fifo},
        {"800X600", std::nullopt, std::nullopt, 1440, 810, true, fifo},
        {std::nullopt, "1024x768", std::nullopt, 1024, 768, false, fifo},
        // A value that is not text counts as unset; a malformed one still wins.
        {not_utf8, "1024x768", std::nullopt, 1024, 768, false, fifo},
        {"800x600x2", "1024x768", std::nullopt, 1440, 810, true, fifo},
        {"0x0", std::nullopt, std::nullopt, 1440, 810, true, fifo},
        {"2147483648x2147483648", std::nullopt, std::nullopt, 1440, 810, true, fifo},
        {"4294967297x4294967297", std::nullopt, std::nullopt, 1440, 810, true, fifo},
        {std::nullopt, std::nullopt, "", 1440, 810, true, engine::PresentMode::AutoNoVsync},
    };
    for (const Case& c : cases) {
        kestrova::testing::ScopedSwitches env;
        // A row's nullopt removes the variable, which differs from setting it to an empty string.
        auto put = [&](const std::string& name, const std::optional<std::string>& v) {
            if (v) env.set(name, *v);
            else env.unset(name);
        };
        put("KESTROVA_WINDOW", c.current);
        put("KELMIT_WINDOW", c.legacy);
        put("KESTROVA_AUTOSHOT_FILM", c.film);
        // Cleared for each row, so a value from the surrounding environment can't change the
        // present mode expected.
        env.unset("KELMIT_AUTOSHOT_FILM");
        const engine::WindowSettings w = app::primary_window_settings();
        const std::string row = c.current.value_or("-") + " / " + c.legacy.value_or("-");
        EXPECT_EQ(w.title, "Kestrova");
        EXPECT_EQ(w.width, c.width) << row;
        EXPECT_EQ(w.height, c.height) << row;
        EXPECT_EQ(w.resizable, c.resizable) << row;
        // The window's own minimum is one pixel each way, apart from the 320x180 the size switch
        // asks for.
        EXPECT_EQ(w.min_width, 1u);
        EXPECT_EQ(w.min_height, 1u);
        EXPECT_EQ(w.present_mode, c.present) << row;
    }
}

// A cap of 0 means none, so a refused value and a plain "0" give the same result.
TEST(AppWindowSize, FrameRateCapFromItsSwitch) {
    struct Case {
        std::optional<std::string> text;
        uint32_t cap;
    };
    // Anything but a whole number up to a thousand leaves the pace to the display.
    const Case cases[] = {{std::nullopt, 0}, {"20", 20}, {"0", 0},   {"1000", 1000}, {"1001", 0},
                          {"", 0},           {"-5", 0},  {"20x", 0}, {" 20", 0},     {"99999999999999999999", 0}};
    for (const Case& c : cases) {
        kestrova::testing::ScopedSwitches env;
        if (c.text) env.set("KESTROVA_FRAME_RATE", *c.text);
        else env.unset("KESTROVA_FRAME_RATE");
        EXPECT_EQ(app::primary_window_settings().frame_rate_cap, c.cap) << c.text.value_or("unset");
    }
}

namespace {

// The module plugins of the whole program, in the order they must build.
const std::vector<std::string> kProgramOrder = {
    "settings", "assets", "audio", "camera", "input", "session", "render", "fx", "hud", "feed", "results", "rank_panel",
    "map_thumb", "menu", "menu_scene", "pause", "remote_pad", "remote_pad_ui", "touch", "sprites", "resolution",
    "mobile", "tutorial", "arena_picture", "br_world", "br_hud", "minimap", "net", "api", "online_menu", "online",
    "online_hud", "invite_toast", "friends_menu", "clan_menu", "trophy_road", "looks", "shop", "shop_screen", "wide_kit", "options_screen", "crate_open",
    "rewarded", "emote", "tombstone", "custom_meta", "maps_cache", "community", "rate", "room_maps", "testrun",
    "campaign", "campaign_menu", "campaign_online", "campaign_story", "campaign_map", "campaign_results", "boss_card",
    "render_campaign", "campaign_hud", "editor", "bench", "autoshot", "win_icon"};

// Takes env_ from the settings fixture; both tests below change their switches through it.
class AppBuild : public kestrova::testing::DataFolderTest {};

}  // namespace

// Builds the whole client without a window, then checks the plugin order, the hooks, the starting
// resources and the change from one state to the next.
TEST_F(AppBuild, HeadlessAppBuildsThePluginsInOrder) {
    // Without either window switch the size must be the default, which is checked near the end.
    env_.unset("KESTROVA_WINDOW");
    env_.unset("KELMIT_WINDOW");
    std::vector<std::string> built;
    bool settings_ready_for_second = false;
    engine::App application;
    // The callback runs before the named plugin is built. With one name recorded the second plugin
    // is about to start, so the first, settings, must have left its resource by then.
    app::build(application, {.headless = true, .before_plugin = [&](std::string_view name) {
                                 if (built.size() == 1)
                                     settings_ready_for_second =
                                         application.world().has_resource<kestrova::client::settings::Settings>();
                                 built.emplace_back(name);
                             }});

    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.front(), "settings");
    EXPECT_EQ(built.back(), "win_icon");
    EXPECT_TRUE(settings_ready_for_second);
    // What exists is built in the program's order, each once.
    std::size_t at = 0;
    for (const std::string& name : built) {
        const auto found = std::find(kProgramOrder.begin() + at, kProgramOrder.end(), name);
        ASSERT_NE(found, kProgramOrder.end()) << name << " is out of order or unknown";
        at = std::size_t(found - kProgramOrder.begin()) + 1;
    }
    // Compares the app with the module table itself, so a module listed there but never added is
    // caught.
    for (const app::ModulePlugin& m : app::module_plugins()) EXPECT_TRUE(application.has_plugin(m.plugin)) << m.name;

    auto& world = application.world();
    // A module reaches a later one only through the hooks the later one
    // fills; one left empty does nothing, so a lost line would silently stop
    // the feature behind it.
    namespace client = kestrova::client;
    // get_resource gives a null pointer when the resource is missing, so each group asserts the
    // pointer before looking into it.
    const auto* online_hooks = world.get_resource<client::online::Hooks>();
    ASSERT_NE(online_hooks, nullptr);
    EXPECT_NE(online_hooks->post_match_action, nullptr) << "the online capture's way back to the room";
    const auto* coop = world.get_resource<client::campaign::CoopHooks>();
    // Three hooks share this resource and are checked one by one, because filling one says nothing
    // of the others.
    ASSERT_NE(coop, nullptr);
    EXPECT_NE(coop->host, nullptr) << "the scripted co-op host";
    EXPECT_NE(coop->leave, nullptr) << "a co-op match's end";
    EXPECT_NE(coop->decide, nullptr) << "the told scenes' answers in a group";
    const auto* map_hooks = world.get_resource<client::campaign_map::Hooks>();
    ASSERT_NE(map_hooks, nullptr);
    EXPECT_NE(map_hooks->node_click, nullptr) << "a plate pressed on the mine map";
    const auto* browser_hooks = world.get_resource<client::community::Hooks>();
    ASSERT_NE(browser_hooks, nullptr);
    EXPECT_NE(browser_hooks->apply_vote_answer, nullptr) << "a vote's answer in the level browser";
    const auto* boss_cues = world.get_resource<client::audio::BossCueSounds>();
    ASSERT_NE(boss_cues, nullptr);
    EXPECT_NE(boss_cues->sound, nullptr) << "a boss's cues heard";
    const auto* tapes = world.get_resource<client::campaign::Hooks>();
    ASSERT_NE(tapes, nullptr);
    EXPECT_NE(tapes->accept_verified_challenge, nullptr) << "a test's checked win kept as the document's tape";
    const auto* races = world.get_resource<client::looks::CampaignRaces>();
    ASSERT_NE(races, nullptr);
    EXPECT_NE(races->of, nullptr) << "a campaign level's party races";
    const auto* builders = world.get_resource<client::editor::panels::Builders>();
    ASSERT_NE(builders, nullptr);
    EXPECT_NE(builders->rate_overlay, nullptr) << "the rating question on a level's page";
    const auto clear = world.resource<engine::render::ClearColor>().color;
    EXPECT_EQ(clear, (engine::gpu::Color{0, 0, 0, 1}));
    // A sixtieth of a second in whole nanoseconds, with the fraction cut off.
    EXPECT_EQ(world.resource<engine::FixedTime>().timestep.ns, 16'666'666);
    EXPECT_EQ(world.resource<engine::State<AppState>>().value, AppState::Menu);
    EXPECT_TRUE(world.has_resource<kestrova::client::custom_meta::CustomMeta>());
    const auto& window = world.resource<engine::Window>();
    EXPECT_EQ(window.title, "Kestrova");
    EXPECT_EQ(window.physical_width, 1440u);
    EXPECT_EQ(window.physical_height, 810u);
    EXPECT_TRUE(window.resizable);

    // Entities of a state go when it is left.
    const auto scoped = world.spawn(engine::StateScoped<AppState>{AppState::Menu});
    application.update();
    // Setting the next state only asks for the change; the following update() carries it out and
    // removes the entity.
    world.resource_mut<engine::NextState<AppState>>()->set(AppState::InGame);
    application.update();
    EXPECT_FALSE(world.alive(scoped));
    // A plain change of state must not be taken for a wish to quit.
    EXPECT_FALSE(application.exit_requested().has_value());
}

// run() hands the status back to its caller, so the failure can be checked within the test
// process.
TEST_F(AppBuild, EndsWithAnErrorStatusWhenTheWindowCannotOpen) {
    // Read by SDL and Xlib themselves: set before the program starts a
    // thread; `run` has ended them all when they are put back.
    kestrova::testing::ScopedEnv x;  // read by SDL and Xlib: set before any thread starts
    // Forces the X11 driver, so that SDL can't fall back to another one that would open without a
    // display.
    x.set("SDL_VIDEODRIVER", "x11");
    x.set("DISPLAY", ":9731");  // no server there
    env_.unset("KESTROVA_WINDOW");
    env_.unset("KELMIT_WINDOW");
    EXPECT_EQ(app::run(), 1);
}
