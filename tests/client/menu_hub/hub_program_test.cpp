// The menu as a player meets it in the whole program, headless: Home's cards
// and hints, New match set up from the keys and started, the way back, the
// three languages, Quit, and the pointer on the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/panel.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/select.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
using namespace kestrova::client::menu;
using engine::KeyCode;

class HubProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // Pages, texts and the pointer on laid-out rows: no check reads a picture.
    HubProgram() { no_pictures = true; }
    void keys(std::initializer_list<KeyCode> list) {
        for (KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
        }
        application.update();  // the page drawn after the last key
    }
    const MenuState& state() { return world().resource<MenuState>(); }
    client::AppState app_state() { return world().resource<engine::State<client::AppState>>().get(); }
    std::vector<std::string> texts_under(engine::Entity e) {
        std::vector<std::string> out;
        if (const auto* t = world().get<engine::text::Text>(e)) out.push_back(t->value);
        if (const auto* c = world().get<engine::Children>(e))
            for (const engine::Entity k : c->list)
                for (auto& s : texts_under(k)) out.push_back(std::move(s));
        return out;
    }
    std::vector<std::string> page_texts() {
        std::vector<std::string> out;
        for (const engine::Entity root : world().query<engine::With<MenuRoot>>().entities())
            for (auto& s : texts_under(root)) out.push_back(std::move(s));
        return out;
    }
    bool shows(const std::string& text) {
        const auto all = page_texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The labels of the who-plays slots, left to right as the page lists them.
    std::vector<std::string> strip() {
        std::vector<std::string> out;
        for (const std::string& s : page_texts())
            if (s == "CPU" || s == "open" || (s.size() == 2 && s[0] == 'P' && s[1] >= '1' && s[1] <= '4'))
                out.push_back(s);
        return out;
    }
    std::vector<MenuEntry> entries() {
        return page_entries(state().page, state().arg, world().resource<client::session::LocalSetup>().mode,
                            page_context(world(), state()), false);
    }
    EntryKind selected_kind() { return entries().at(state().selected).kind; }
    // Home's focus onto the entry of that kind (Play comes after the
    // campaign's card, Ranked and With friends).
    void select(EntryKind kind) {
        const auto list = entries();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].kind == kind) world().resource_mut<MenuState>()->selected = i;
        application.update();
    }
    // The list row drawn for the page's entry of that kind.
    engine::Entity row_node(EntryKind kind) {
        const auto list = entries();
        engine::Entity found = engine::Entity::null();
        world().query<const client::ui::Selectable>().each(
            [&](engine::Entity e, const client::ui::Selectable& r) {
                if (r.index < list.size() && list[r.index].kind == kind) found = e;
            });
        EXPECT_FALSE(found.is_null()) << int(kind);
        return found;
    }
    void settle() {
        for (int i = 0; i < 15; ++i) application.update();
    }
    // Wherever the focus is on Home, it shows there and nowhere else.
    void home_focus_shows_on_the_focused_entry_alone();
};

TEST_F(HubProgram, HomeNewMatchStartAndBack) {
    application.update();
    for (const char* text : {"Play!", "Ranked", "With friends", "Shop", "Road", "Clan", "Friends", "Ranks", "Maps",
                             "Sign in", "Sapper"})
        EXPECT_TRUE(shows(text)) << text;
    EXPECT_TRUE(shows("select"));
    EXPECT_TRUE(shows("confirm"));
    EXPECT_TRUE(shows("Enter"));

    select(EntryKind::Play);
    keys({KeyCode::Enter});
    EXPECT_EQ(state().page, MenuPage::NewMatch);
    EXPECT_TRUE(shows("NEW MATCH"));
    EXPECT_TRUE(shows("Home")) << "the trail";
    keys({KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::ArrowRight});
    EXPECT_EQ(world().resource<client::session::LocalSetup>().mode, core::Mode::Paint);
    keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowRight});
    EXPECT_EQ(strip(), (std::vector<std::string>{"P1", "P2", "CPU", "CPU"}));
    keys({KeyCode::ArrowDown, KeyCode::ArrowLeft});
    EXPECT_EQ(strip(), (std::vector<std::string>{"P1", "P2", "CPU", "open"}));
    keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_EQ(app_state(), client::AppState::InGame);
    const auto& match = world().resource<client::session::Match>();
    EXPECT_EQ(match.game.mode, core::Mode::Paint);
    EXPECT_EQ(match.game.players.size(), 3u);
    EXPECT_EQ(match.local_players, 2u);

    enter(client::AppState::Menu);
    application.update();
    EXPECT_EQ(state().page, MenuPage::NewMatch);
    ASSERT_FALSE(state().back.empty());
    EXPECT_EQ(state().back.back().page, MenuPage::Home);
    EXPECT_EQ(world().resource<MenuView>().rows.at(world().resource<MenuView>().selected), "Start");
    keys({KeyCode::Escape});
    EXPECT_EQ(state().page, MenuPage::Home);
    EXPECT_EQ(state().selected, 0u);
}

TEST_F(HubProgram, LanguageStepsFromOptions) {
    application.update();
    const auto options = std::find(world().resource<MenuView>().rows.begin(), world().resource<MenuView>().rows.end(), "Options");
    ASSERT_NE(options, world().resource<MenuView>().rows.end());
    world().resource_mut<MenuState>()->selected = std::size_t(options - world().resource<MenuView>().rows.begin());
    keys({KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::Options);
    std::size_t language = 0;
    const auto& rows = world().resource<MenuView>().rows;
    while (language < rows.size() && rows[language].rfind("Language", 0) != 0) ++language;
    ASSERT_LT(language, rows.size());
    world().resource_mut<MenuState>()->selected = language;
    keys({KeyCode::ArrowRight});
    EXPECT_TRUE(shows("OPCIONES"));
    EXPECT_TRUE(shows("Español"));
    keys({KeyCode::ArrowRight});
    EXPECT_TRUE(shows("OPÇÕES"));
    EXPECT_TRUE(shows("Português"));
    keys({KeyCode::Escape});
    EXPECT_TRUE(shows("Jogar!"));
    EXPECT_TRUE(shows("Com amigos"));
    EXPECT_TRUE(shows("Mineiro"));

    const auto& home = world().resource<MenuView>().rows;
    const auto quit = std::find(home.begin(), home.end(), "Sair");
    ASSERT_NE(quit, home.end());
    world().resource_mut<MenuState>()->selected = std::size_t(quit - home.begin());
    application.update();
    EXPECT_FALSE(application.exit_requested().has_value());
    // The frame that asks to stop is the program's last: the renderer lets go
    // of the device at its end, so no further frame is run here.
    engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), KeyCode::Enter);
    application.update();
    EXPECT_EQ(application.exit_requested(), std::optional<int>(0));
}

TEST_F(HubProgram, PointerOnRows) {
    application.update();
    select(EntryKind::Play);
    keys({KeyCode::Enter});
    ASSERT_EQ(state().page, MenuPage::NewMatch);
    settle();

    // A moving pointer selects the row it comes onto; a resting one does not
    // take the selection back after a key move, until it moves onto a row.
    // (The page scrolls the selection into view, so rows are found again once
    // it has settled.) The pointer's first position only tells where it is.
    engine::inject_cursor(*world().resource_mut<engine::InjectedInput>(), {1, 1});
    application.update();
    point_at(row_node(EntryKind::Rules), 0);
    EXPECT_EQ(selected_kind(), EntryKind::Rules);
    settle();
    keys({KeyCode::ArrowUp});
    const EntryKind moved = selected_kind();
    EXPECT_NE(moved, EntryKind::Rules);
    settle();
    EXPECT_EQ(selected_kind(), moved);
    point_at(row_node(EntryKind::Start), 0);
    EXPECT_EQ(selected_kind(), EntryKind::Start) << "moved onto another row";
    settle();

    click(row_node(EntryKind::Rules));
    EXPECT_EQ(state().page, MenuPage::Rules);
}

// Wherever the focus is on Home, it shows there and nowhere else: every
// rim of the focus ring, and every lit or warm backdrop (the Sign in tab's
// once sat beside Play's focus), hangs under the focused entry.
void HubProgram::home_focus_shows_on_the_focused_entry_alone() {
    application.update();
    ASSERT_EQ(state().page, MenuPage::Home);
    const auto list = entries();
    const auto row_of = [&](engine::Entity e) -> std::optional<std::size_t> {
        for (engine::Entity at = e;;) {
            if (const auto* row = world().get<client::ui::Selectable>(at)) return row->index;
            const auto* up = world().get<engine::ChildOf>(at);
            if (!up) return std::nullopt;
            at = up->parent;
        }
    };
    const auto& assets = world().resource<client::assets::GameAssets>();
    const eui::ImageNode lit[] = {client::sprites::sprite_image_node(assets, 10608),
                                  client::sprites::sprite_image_node(assets, 10614)};
    std::size_t focused_entries = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!selectable(list[i])) continue;
        world().resource_mut<MenuState>()->selected = i;
        application.update();
        application.update();
        std::size_t rims = 0;
        world().query<const eui::BorderRadius, const eui::BorderColor>().each(
            [&](engine::Entity e, const eui::BorderRadius&, const eui::BorderColor&) {
                ++rims;
                // The hero's plate is the one entry drawn outside the rows.
                const auto expected = list[i].kind == EntryKind::Race ? std::nullopt : std::optional<std::size_t>(i);
                EXPECT_EQ(row_of(e), expected) << "entry " << i << " kind " << int(list[i].kind);
            });
        // A tall Home shows Sign in's (Account's) focus as the frame round
        // the player's chip at the top, outside the tab bar.
        std::size_t chip_frames = 0;
        if (list[i].kind == EntryKind::SignIn || list[i].kind == EntryKind::Account)
            world().query<const eui::Node, const eui::BorderColor>().each(
                [&](engine::Entity e, const eui::Node& n, const eui::BorderColor&) {
                    if (!world().get<eui::BorderRadius>(e) && n.border.left == eui::px(1.5f)) ++chip_frames;
                });
        EXPECT_GT(rims + chip_frames, 0u) << "entry " << i << " kind " << int(list[i].kind) << " shows no focus";
        world().query<const eui::ImageNode>().each([&](engine::Entity e, const eui::ImageNode& image) {
            for (const auto& look : lit) {
                if (image.image != look.image || !image.atlas || image.atlas->index != look.atlas->index) continue;
                const auto row = row_of(e);
                // The call to action (the campaign's card, Play without
                // it) keeps its lit frame at rest, a shade dimmer and
                // without the ring.
                if (row && list.at(*row).kind == list.front().kind) continue;
                const auto expected = list[i].kind == EntryKind::Race ? std::nullopt : std::optional<std::size_t>(i);
                EXPECT_EQ(row, expected) << "a lit backdrop at rest; focus on entry " << i;
            }
        });
        ++focused_entries;
    }
    EXPECT_GE(focused_entries, 10u);
}

TEST_F(HubProgram, HomeFocusShowsOnTheFocusedEntryAlone) { home_focus_shows_on_the_focused_entry_alone(); }

// A tall window with keys shows Home in its tall form, and the focus with it.
class TallHubProgram : public HubProgram {
protected:
    TallHubProgram() { small_window = "810x1440"; }
};

TEST_F(TallHubProgram, HomeFocusShowsOnTheFocusedEntryAlone) { home_focus_shows_on_the_focused_entry_alone(); }

// Who plays follows the set-up however it changes, not only through its
// rows: on a touch screen (no people row) the glass takes one person, and a
// second one left in the set-up (by phones gone, or the settings) leaves the
// strip at once.
TEST_F(HubProgram, WhoPlaysFollowsTheSetUpWhenTouchCapsThePeople) {
    application.update();
    world().resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Touch);
    world().resource_mut<client::session::LocalSetup>()->mode = core::Mode::Classic;
    world().resource_mut<client::session::LocalSetup>()->bots = 1;
    settle();
    // Opened in the frame the set-up came back with two people.
    world().resource_mut<client::session::LocalSetup>()->humans = 2;
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::NewMatch, 0);
    settle();
    ASSERT_EQ(state().page, MenuPage::NewMatch);
    ASSERT_EQ(world().resource<client::session::LocalSetup>().humans, 1);
    EXPECT_EQ(strip(), (std::vector<std::string>{"P1", "CPU", "open", "open"}));
}

}  // namespace
