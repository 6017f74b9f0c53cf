// Pictures of the menu pages for looking at by eye, skipped unless
// KESTROVA_RENDER_SHOTS names a folder: Home with each of its parts focused
// and with the campaign switched on, New match in every mode, Rules, the
// options pages, a key capture and the sound test, wide, at 800 × 600 and as
// the narrow portrait touch layout, in the three languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu_hub/play_hub.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;
using client::Lang;
using menu::EntryKind;
using menu::MenuPage;

// A hook that ignores the world and answers yes. Shots with campaign set install it, so Home takes
// the campaign as available without any campaign state being prepared.
bool campaign_on(const engine::World&) { return true; }

// One picture and the state forced before it is taken. The lists below fill it by position, so a
// new field belongs at the end, with a default, or the existing entries shift. The name is the
// stem of the file name and must be unique within its screen, or the later picture would be
// written to the path of the earlier one.
struct Shot {
    const char* name;
    MenuPage page;
    Lang lang;
    // Given as a kind and looked up in the built entries, so a list need not know at which index
    // Home puts it. When set, it overrides selected.
    std::optional<EntryKind> focus = std::nullopt;  // on Home
    std::size_t selected = 0;                       // elsewhere
    core::Mode mode = core::Mode::Classic;
    bool campaign = false;
    // Opens a key capture on top of the page. It is the last field, so the two capture shots have
    // to spell out the mode and campaign before it.
    bool capture = false;
};

// One window in which a whole list of shots is taken. The suffix ends the file names and keeps the
// screens apart, since shots such as home-play appear in all three lists.
struct Screen {
    const char* window;
    bool touch;
    const char* suffix;
    std::vector<Shot> shots;
};

class HubShots : public kestrova::testing::DataFolderTest {};

TEST_F(HubShots, Screenshots) {
    // Only an unset variable skips the test. An empty value is not null, and the pictures would
    // then go to a folder hub under the working directory.
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "hub";
    // Folders that already exist are left as they are, so a second run writes into the same place.
    // A failure throws, which fails the test before any program is built.
    std::filesystem::create_directories(dir);
    const Screen screens[] = {
        {"1440x810", false, "wide",
         {
             {"home-play", MenuPage::Home, Lang::En, EntryKind::Play},
             {"home-ranked", MenuPage::Home, Lang::Pt, EntryKind::Ranked},
             {"home-tab", MenuPage::Home, Lang::Es, EntryKind::Shop},
             {"home-plate", MenuPage::Home, Lang::En, EntryKind::Race},
             {"home-options", MenuPage::Home, Lang::Pt, EntryKind::Options},
             {"home-friends", MenuPage::Home, Lang::Es, EntryKind::WithFriends},
             {"home-campaign", MenuPage::Home, Lang::En, EntryKind::Campaign, 0, core::Mode::Classic, true},
             {"home-campaign-play", MenuPage::Home, Lang::Es, EntryKind::Play, 0, core::Mode::Classic, true},
             {"newmatch-classic", MenuPage::NewMatch, Lang::En, std::nullopt, 0, core::Mode::Classic},
             {"newmatch-deathmatch", MenuPage::NewMatch, Lang::Pt, std::nullopt, 2, core::Mode::Deathmatch},
             {"newmatch-goldrush", MenuPage::NewMatch, Lang::Es, std::nullopt, 1, core::Mode::GoldRush},
             {"newmatch-paint", MenuPage::NewMatch, Lang::En, std::nullopt, 3, core::Mode::Paint},
             {"newmatch-royale", MenuPage::NewMatch, Lang::Pt, std::nullopt, 1, core::Mode::BattleRoyale},
             {"rules-classic", MenuPage::Rules, Lang::Es, std::nullopt, 1, core::Mode::Classic},
             {"rules-paint", MenuPage::Rules, Lang::Pt, std::nullopt, 2, core::Mode::Paint},
             {"options", MenuPage::Options, Lang::Pt, std::nullopt, 3},
             {"options-es", MenuPage::Options, Lang::Es, std::nullopt, 1},
             {"controls", MenuPage::Controls, Lang::En, std::nullopt, 1},
             {"playercontrols-capture", MenuPage::PlayerControls, Lang::Es, std::nullopt, 3, core::Mode::Classic,
              false, true},
             {"soundtest", MenuPage::SoundTest, Lang::Pt, std::nullopt, 12},
         }},
        {"800x600", false, "800",
         {
             {"home-play", MenuPage::Home, Lang::En, EntryKind::Play},
             {"home-ranked", MenuPage::Home, Lang::Es, EntryKind::Ranked},
             {"home-tab", MenuPage::Home, Lang::Pt, EntryKind::Leaderboard},
             {"home-plate", MenuPage::Home, Lang::Es, EntryKind::Race},
             {"home-options", MenuPage::Home, Lang::En, EntryKind::Options},
             {"home-campaign", MenuPage::Home, Lang::Pt, EntryKind::Campaign, 0, core::Mode::Classic, true},
         }},
        {"810x1440", true, "tall",
         {
             {"home-play", MenuPage::Home, Lang::Pt, EntryKind::Play},
             {"home-ranked", MenuPage::Home, Lang::En, EntryKind::Ranked},
             {"home-tab", MenuPage::Home, Lang::Es, EntryKind::Clan},
             {"home-campaign", MenuPage::Home, Lang::En, EntryKind::Campaign, 0, core::Mode::Classic, true},
             {"newmatch-classic", MenuPage::NewMatch, Lang::Pt, std::nullopt, 0, core::Mode::Classic},
             {"newmatch-royale", MenuPage::NewMatch, Lang::Es, std::nullopt, 1, core::Mode::BattleRoyale},
             {"rules-paint", MenuPage::Rules, Lang::En, std::nullopt, 2, core::Mode::Paint},
             {"options", MenuPage::Options, Lang::Es, std::nullopt, 1},
             {"controls", MenuPage::Controls, Lang::Pt, std::nullopt, 1},
             {"playercontrols-capture", MenuPage::PlayerControls, Lang::En, std::nullopt, 3, core::Mode::Classic,
              false, true},
             {"soundtest", MenuPage::SoundTest, Lang::Es, std::nullopt, 40},
         }},
    };
    // Window and touch are passed through the environment, so they are set before the program is
    // built, and each screen gets a program of its own. The shots of one screen share that
    // program.
    for (const Screen& screen : screens) {
        env_.set("KESTROVA_WINDOW", screen.window);
        // Unsetting matters as much as setting: a value from the surrounding environment, or from
        // a touch screen placed earlier in the list, would otherwise turn a desktop screen into
        // the touch layout.
        if (screen.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        // One frame runs before the loop starts to overwrite settings, match setup and menu state.
        program.update();
        auto& w = program.world();
        for (const Shot& s : screen.shots) {
            // Language, mode and the campaign hook are written for every shot, including those
            // that use the defaults, because the previous shot left its own values in the same
            // world. Without the nullptr, newmatch-classic would still have the hook of
            // home-campaign-play before it.
            w.resource_mut<client::settings::Settings>()->lang = s.lang;
            w.resource_mut<client::session::LocalSetup>()->mode = s.mode;
            w.resource_mut<menu::Hooks>()->campaign_available = s.campaign ? campaign_on : nullptr;
            {
                // The state is written inside its own block, so this access has ended before the
                // code below asks for the same resource again.
                auto st = w.resource_mut<menu::MenuState>();
                // The way back is rebuilt as if the player had walked to the page, oldest page
                // first. PlayerControls, for example, ends up with Home, Options, Controls, which
                // is why the line adding Controls has to follow the block that adds the first two.
                st->back.clear();
                if (s.page == MenuPage::Rules || s.page == MenuPage::NewMatch) st->back.push_back({MenuPage::Home, 0, 0});
                if (s.page == MenuPage::Rules) st->back.push_back({MenuPage::NewMatch, 0, 0});
                if (s.page == MenuPage::Options) st->back.push_back({MenuPage::Home, 0, 0});
                if (s.page == MenuPage::Controls || s.page == MenuPage::PlayerControls) {
                    st->back.push_back({MenuPage::Home, 0, 0});
                    st->back.push_back({MenuPage::Options, 0, 0});
                }
                if (s.page == MenuPage::PlayerControls) st->back.push_back({MenuPage::Controls, 0, 0});
                if (s.page == MenuPage::SoundTest) st->back.push_back({MenuPage::Home, 0, 0});
                st->page = s.page;
                st->arg = 0;
                st->selected = s.selected;
                // A capture opened by an earlier shot would otherwise stay on: in the wide list
                // soundtest comes right after playercontrols-capture.
                st->capture.reset();
            }
            if (s.focus) {
                const menu::MenuState& st = w.resource<menu::MenuState>();
                // The entries are built from the state just written, with the same mode and the
                // campaign hook already in place, so the index found fits the page about to be
                // drawn.
                const auto entries =
                    menu::page_entries(st.page, st.arg, s.mode, menu::page_context(w, st), false);
                const auto at = client::menu_hub::find_entry(entries, *s.focus);
                // A kind that Home does not offer ends the whole test here, with the shot's name,
                // and the remaining pictures are not taken.
                ASSERT_TRUE(at.has_value()) << s.name;
                w.resource_mut<menu::MenuState>()->selected = *at;
            }
            // Comes after the reset above, which would otherwise cancel it, and after the page and
            // selection are in place.
            if (s.capture) menu::begin_binding_capture(w, 0, 2, 0);
            // The state was changed behind the menu's back, so the page has to be rebuilt by
            // updates before it shows the shot. Twenty of them leave time for anything that takes
            // several frames to settle.
            for (int i = 0; i < 20; ++i) program.update();
            // The shot home-play on the first screen becomes home-play-wide.png.
            const std::string name = std::string(s.name) + "-" + screen.suffix + ".png";
            engine::render::screenshot(w, (dir / name).string());
            // The next shot changes the state at once, so two more frames pass first, and whatever
            // the picture still needs from a later frame finds this page.
            for (int i = 0; i < 2; ++i) program.update();
        }
    }
}

}  // namespace
