// The menu answering the keyboard in the headless program: selection moves,
// value steps, page entry and back (a page a module added among them), and a
// local match started from New match.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/row_text.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/header.hpp"
#include "core/game/map_choice.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/node.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using namespace kestrova::client::menu;
using engine::KeyCode;

// A module's page of its own: two rows of a kind of its own, added from its
// plugin after the menu's, each row counting its confirms.
struct Greeted {
    int count = 0;
    std::uint8_t last = 0;
};

MenuRowText greeting_text(const RowTextInput& in) {
    return plain_row_text(in.entry.index == 0 ? "Say hello" : "Say goodbye");
}

RowAnswer greet(engine::World& world, const MenuEntry& entry, int, bool confirm) {
    if (!confirm) return RowAnswer::Silent;
    auto greeted = world.resource_mut<Greeted>();
    ++greeted->count;
    greeted->last = entry.index;
    return RowAnswer::Done;
}

void greeting_rows(std::vector<MenuEntry>& out, const RowsInput& in) {
    const EntryKind kind = *added_row_kind(*in.context->extra, "Greeting");
    out.push_back(indexed(kind, 0));
    out.push_back(indexed(kind, 1));
}

void greeting_plugin(engine::App& app) {
    app.init_resource<Greeted>();
    add_row_kind(app,
                 {.name = "Greeting", .payload = RowPayloadShape::Index, .text = greeting_text, .act = greet});
    add_menu_page(app, {.title = {"Saudações", "Greetings", "Saludos"},
                        .hints = {{HintGroup::UpDown, MenuText::HintSelect},
                                  {HintGroup::Confirm, MenuText::HintConfirm},
                                  {HintGroup::Back, MenuText::HintBack}},
                        .rows = greeting_rows});
}

class MenuInput : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    MenuInput() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    void SetUp() override {
        HeadlessProgramTest::SetUp();
        if (IsSkipped()) return;
        sfx();  // what entering the menu played
    }
    MenuState& state() { return *world().resource_mut<MenuState>(); }
    const client::session::LocalSetup& setup() { return world().resource<client::session::LocalSetup>(); }
    // Taps each key in its own frame and returns the effects played.
    std::vector<int> keys(std::initializer_list<KeyCode> list) {
        std::vector<int> out;
        for (KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
            for (int id : sfx()) out.push_back(id);
        }
        return out;
    }
    std::vector<int> sfx() {
        std::vector<int> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    bool shows(std::string_view text) {
        bool found = false;
        world().query<const engine::text::Text, engine::With<engine::ui::Node>>().each(
            [&](const engine::text::Text& t) { found = found || t.value == text; });
        return found;
    }
    void open_new_match() {
        push_menu_page(state(), MenuPage::NewMatch, 0);
        application.update();
        sfx();
    }
};

TEST_F(MenuInput, PaintForTwoPeopleAndOneBotFromTheKeys) {
    open_new_match();
    EXPECT_EQ(keys({KeyCode::ArrowRight}), std::vector<int>{17});
    EXPECT_EQ(setup().mode, core::Mode::Deathmatch);
    EXPECT_EQ(keys({KeyCode::KeyQ}), std::vector<int>{17}) << "Q steps the mode back";
    EXPECT_EQ(setup().mode, core::Mode::Classic);
    EXPECT_EQ(keys({KeyCode::KeyE, KeyCode::KeyE, KeyCode::KeyE}), (std::vector<int>{17, 17, 17}));
    EXPECT_EQ(setup().mode, core::Mode::Paint);

    EXPECT_EQ(keys({KeyCode::ArrowDown}), std::vector<int>{17});
    EXPECT_EQ(world().resource<MenuState>().selected, 1u);
    keys({KeyCode::ArrowRight});
    EXPECT_EQ(setup().maps.at(core::Mode::Paint),
              core::MapChoice(core::map_choice::Fixed{core::Trick::Paiol}));

    keys({KeyCode::KeyS});
    keys({KeyCode::KeyD});
    EXPECT_EQ(setup().humans, 2);
    EXPECT_EQ(setup().bots, 2);
    keys({KeyCode::ArrowDown, KeyCode::KeyA});
    EXPECT_EQ(setup().bots, 1);

    EXPECT_EQ(keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter}), (std::vector<int>{17, 17, 18}));
    application.update();  // the state changes at the next frame's transition
    EXPECT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::InGame);
    const auto& match = world().resource<client::session::Match>();
    EXPECT_EQ(match.game.mode, core::Mode::Paint);
    EXPECT_EQ(match.game.players.size(), 3u);
    EXPECT_EQ(match.local_players, 2u);
}

TEST_F(MenuInput, PagesOpenAndGoBack) {
    EXPECT_TRUE(keys({KeyCode::Escape}).empty()) << "back on Home does nothing";
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Home);
    state().selected = 3;  // Play, after the campaign's card, Ranked and With friends
    EXPECT_EQ(keys({KeyCode::Space}), std::vector<int>{18});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::NewMatch);
    EXPECT_EQ(keys({KeyCode::Escape}), std::vector<int>{19});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Home);

    // Ranked while signed out signs in first; back returns Home.
    state().selected = 1;
    EXPECT_EQ(keys({KeyCode::Enter}), std::vector<int>{18});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::SignIn);
    EXPECT_EQ(keys({KeyCode::Escape}), std::vector<int>{19});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Home);

    // A page a module added from its plugin, after the menu's: two rows of a
    // kind of its own, opened, drawn, stepped through, acted on and left.
    greeting_plugin(application);
    const ExtraPages& extra = world().resource<ExtraPages>();
    ASSERT_EQ(extra.pages.size(), 1u);
    const MenuPage greetings = extra.pages.front().page;
    EXPECT_EQ(static_cast<int>(greetings), kMenuPageCount) << "the first id after the program's pages";
    EXPECT_EQ(static_cast<int>(extra.rows.front().kind), kEntryKindCount);

    // Opened as a row that leads to it does: its header and both rows drawn.
    push_menu_page(state(), greetings, 0);
    application.update();
    sfx();
    const auto lang = world().resource<client::settings::Settings>().lang;
    EXPECT_TRUE(shows(client::ui::upper_case(page_desc(greetings, &extra).title.pick(lang))));
    EXPECT_TRUE(shows("Say hello"));
    EXPECT_TRUE(shows("Say goodbye"));

    // The standard list's arrows, then a confirm on the second row.
    EXPECT_EQ(keys({KeyCode::ArrowDown}), std::vector<int>{17});
    EXPECT_EQ(world().resource<MenuState>().selected, 1u);
    EXPECT_EQ(keys({KeyCode::Enter}), std::vector<int>{18});
    EXPECT_EQ(world().resource<Greeted>().count, 1);
    EXPECT_EQ(world().resource<Greeted>().last, 1);
    EXPECT_TRUE(keys({KeyCode::ArrowRight}).empty()) << "a row that does not step";
    EXPECT_EQ(world().resource<Greeted>().count, 1);

    EXPECT_EQ(keys({KeyCode::Escape}), std::vector<int>{19});
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Home);

    // The campaign's card, Home's first row, leaves for the campaign.
    state().selected = 0;
    EXPECT_EQ(keys({KeyCode::Enter}), std::vector<int>{18});
    application.update();
    EXPECT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::Campaign);
}

TEST_F(MenuInput, OneFrameHandlesItsActionsInOrder) {
    open_new_match();
    // Down then Enter in one frame: the confirm acts on the Rules row reached.
    state().selected = 3;
    auto& in = *world().resource_mut<engine::InjectedInput>();
    engine::inject_key_tap(in, KeyCode::ArrowDown);
    engine::inject_key_tap(in, KeyCode::Enter);
    application.update();
    EXPECT_EQ(world().resource<MenuState>().page, MenuPage::Rules);
    EXPECT_EQ(sfx(), (std::vector<int>{17, 18}));

    // Q and E together queue no tab step.
    state().page = MenuPage::NewMatch;
    engine::inject_key_tap(in, KeyCode::KeyQ);
    engine::inject_key_tap(in, KeyCode::KeyE);
    application.update();
    EXPECT_EQ(setup().mode, core::Mode::Classic);
    EXPECT_TRUE(sfx().empty());
}

TEST_F(MenuInput, AnOpenTextFieldHoldsTheSelection) {
    open_new_match();
    state().edit.emplace();
    EXPECT_TRUE(keys({KeyCode::ArrowDown, KeyCode::ArrowRight}).empty());
    EXPECT_EQ(world().resource<MenuState>().selected, 0u);
    EXPECT_EQ(setup().mode, core::Mode::Classic);
    namespace input = kestrova::client::input;
    EXPECT_TRUE(input::nav_claimed(world(), input::NavClaim::TextField)) << "the stick stays the field's";
    state().edit.reset();
    application.update();
    EXPECT_FALSE(input::nav_claimed(world(), input::NavClaim::TextField));
}

// The whole path from the keys: Home, Play, New match set to Paint for two
// people and a bot, Start, and the match that runs.
TEST_F(MenuInput, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    // Home opens on the campaign's card; Play sits to its left.
    keys({KeyCode::ArrowLeft, KeyCode::Enter});
    ASSERT_EQ(world().resource<MenuState>().page, MenuPage::NewMatch);
    keys({KeyCode::KeyE, KeyCode::KeyE, KeyCode::KeyE, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowRight,
          KeyCode::ArrowDown, KeyCode::ArrowLeft});
    ASSERT_EQ(setup().mode, core::Mode::Paint);
    ASSERT_EQ(setup().humans, 2);
    ASSERT_EQ(setup().bots, 1);
    engine::render::screenshot(world(), (dir / "menu-new-match-by-keys.png").string());
    keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    for (int f = 0; f < 240; ++f) application.update();
    engine::render::screenshot(world(), (dir / "menu-started-paint.png").string());
    application.update();
    const auto& match = world().resource<client::session::Match>();
    EXPECT_EQ(match.game.mode, core::Mode::Paint);
    EXPECT_EQ(match.local_players, 2u);
}

}  // namespace
