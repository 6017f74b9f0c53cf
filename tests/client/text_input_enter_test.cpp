// The Enter that ends typing in the whole headless program: it belongs to
// the field, never also to the menu row under it.

#include <gtest/gtest.h>

#include <vector>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
using client::menu::MenuPage;
using client::menu::MenuState;
using engine::KeyCode;

class TypedEnter : public kestrova::testing::HeadlessProgramTest {
  protected:
    TypedEnter() { no_pictures = true; }
    engine::InjectedInput& in() { return *world().resource_mut<engine::InjectedInput>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // The frames a key and its effects take, each key in its own frame.
    void key(KeyCode k, std::string_view text = {}) {
        engine::inject_key_tap(in(), k, text);
        frames(3);
    }
    bool editing() { return world().resource<MenuState>().edit.has_value(); }
};

TEST_F(TypedEnter, CommitsTheFieldWithoutConfirmingTheRowAgain) {
    // The room list's name row opens the name field on Enter.
    client::menu::push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Players, 0);
    frames(2);
    const MenuState& s = world().resource<MenuState>();
    const auto entries = client::menu::page_entries(s.page, s.arg, world().resource<client::session::LocalSetup>().mode,
                                                    client::menu::page_context(world(), s), false);
    std::size_t row = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == client::menu::EntryKind::NameField) row = i;
    ASSERT_LT(row, entries.size());
    world().resource_mut<MenuState>()->selected = row;
    frames(1);

    for (KeyCode enter : {KeyCode::Enter, KeyCode::NumpadEnter}) {
        key(enter);
        ASSERT_TRUE(editing()) << "Enter on the row opens the field";
        engine::inject_text(in(), "Z");
        frames(1);
        key(enter);
        EXPECT_FALSE(editing()) << "the committing Enter opened the field again";
        EXPECT_EQ(world().resource<client::settings::Settings>().player_name.back(), 'Z');
    }
}

TEST_F(TypedEnter, TheEnterAfterACodeClosedByItsSixthCharacterIsTheCodes) {
    int checks = 0;
    static int* g_checks = nullptr;
    g_checks = &checks;
    world().resource_mut<client::api::Api>()->answer_hook =
        [](const client::api::ApiRequest& r) -> std::optional<client::api::ApiResult> {
        if (client::api::api_kind(r) != client::api::VerifyLoginCode::kind) return std::nullopt;
        ++*g_checks;
        client::api::failure::Service s;
        s.status = 400;
        s.error.error = client::api::ApiErrorCode::CodeInvalid;
        return client::api::ApiResult{kestrova::Err(client::api::ApiFailure{s})};
    };
    auto ui = world().resource_mut<client::online_menu::OnlineUi>();
    ui->login.email = "ana@example.com";
    ui->login.step = 1;
    client::menu::push_menu_page(*world().resource_mut<MenuState>(), MenuPage::SignIn, 0);
    frames(2);
    world().resource_mut<MenuState>()->selected = 0;  // the code's row
    frames(1);

    // The sixth character and Enter in one frame, then in two: either way
    // one check, and the wrong code leaves the field closed.
    for (bool same_frame : {true, false}) {
        key(KeyCode::Enter);
        ASSERT_TRUE(editing());
        engine::inject_text(in(), "123456");
        if (!same_frame) frames(2);
        key(KeyCode::Enter);
        frames(3);
        EXPECT_FALSE(editing()) << same_frame;
    }
    EXPECT_EQ(checks, 2);

    // An Enter long after the code closed is the player's: it opens the
    // field again.
    engine::inject_text(in(), "");
    frames(60);
    key(KeyCode::Enter);
    EXPECT_TRUE(editing());
}

}  // namespace
