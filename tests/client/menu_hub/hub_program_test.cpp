// The menu as a player meets it in the whole program, headless: Home's cards
// and hints, New match set up from the keys and started, the way back, the
// three languages, and the pointer on rows and arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/panel.hpp"
#include "client/session/match.hpp"
#include "client/settings.hpp"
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
};

TEST_F(HubProgram, HomeNewMatchStartAndBack) {
    application.update();
    for (const char* text : {"Play!", "Ranked", "With friends", "Shop", "Road", "Clan", "Friends", "Ranks", "Maps",
                             "Sign in", "Sapper"})
        EXPECT_TRUE(shows(text)) << text;
    EXPECT_TRUE(shows("select"));
    EXPECT_TRUE(shows("confirm"));
    EXPECT_TRUE(shows("Enter"));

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
}

}  // namespace
