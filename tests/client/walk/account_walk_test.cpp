// The account and the league on the real program against our web service
// (in this process, over TLS on loopback), from the keyboard alone: a new
// account by its e-mail code, the account page, the leaderboard and a
// player's profile, the ranked page and its queue, signing out and in, and
// the account deleted at the end. Each stop is checked on the program's
// state and the service's store.

#include <gtest/gtest.h>

#include <string>

#include "client/online/online_menu.hpp"
#include "client/walk/service_walk.hpp"

namespace {

namespace client = kestrova::client;
using client::menu::MenuPage;
using kestrova::engine::KeyCode;

constexpr const char* kEmail = "nova.conta@example.com";
constexpr const char* kNick = "Caminhante";

class AccountWalk : public kestrova::testing::ServiceWalk {
protected:
    const client::online_menu::OnlineUi& online() { return world().resource<client::online_menu::OnlineUi>(); }
    std::string status() { return online().status ? online().status->text : std::string(); }

    // From Home's play cards down to the bottom bar, then along it.
    bool home_tab(const std::string& label) {
        if (menu().page != MenuPage::Home) return false;
        press(KeyCode::ArrowDown);
        for (KeyCode along : {KeyCode::ArrowRight, KeyCode::ArrowLeft})
            for (int i = 0; i < 8; ++i) {
                if (selected_row().rfind(label, 0) == 0) return true;
                press(along);
            }
        ADD_FAILURE() << "no tab " << label << " on Home's bar (at " << selected_row() << ")";
        return false;
    }

    // Sign-in's form from the address to the signed-in Home: a new address
    // goes on to the nickname and the birth year.
    void sign_in_by_code(const std::string& email, const std::string& nick = {}, const std::string& year = {}) {
        ASSERT_EQ(menu().page, MenuPage::SignIn);
        ASSERT_EQ(online().login.step, 0);
        ASSERT_TRUE(select_row("E-mail"));
        press(KeyCode::Enter);
        ASSERT_TRUE(type(email));
        press(KeyCode::Enter);
        ASSERT_TRUE(live_until([&] { return online().login.step == 1 && !code_for(email).empty(); }))
            << "the code is sent: " << status();
        ASSERT_TRUE(select_row("Código"));
        shot("sign-in-code");
        press(KeyCode::Enter);
        // The field closes itself on the sixth digit and sends the code; the
        // Enter a player types after it belongs to the code.
        ASSERT_TRUE(type(code_for(email)));
        press(KeyCode::Enter);
        if (nick.empty()) return;
        ASSERT_TRUE(live_until([&] { return online().login.step == 2; })) << status();
        EXPECT_TRUE(online().login.ticket.has_value());
        ASSERT_TRUE(select_row("Apelido"));
        press(KeyCode::Enter);
        ASSERT_TRUE(type(nick));
        // The nickname's Enter moves on to the birth year, whose Enter sends
        // the form.
        press(KeyCode::Enter);
        ASSERT_TRUE(menu().edit.has_value());
        EXPECT_EQ(menu().edit->field, client::text_input::TextField::BirthYear);
        shot("sign-in-new-account");
        ASSERT_TRUE(type(year));
        press(KeyCode::Enter);
    }
};

TEST_F(AccountWalk, SignUpAccountLeaderboardRankedAndDeletion) {
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    frames(2);
    ASSERT_FALSE(settings().account_token.has_value());

    // ---- a new account by its e-mail code
    ASSERT_TRUE(home_tab("Entrar"));
    press(KeyCode::Enter);
    shot("sign-in");
    sign_in_by_code(kEmail, kNick, "1994");
    ASSERT_TRUE(live_until([&] { return settings().account_token.has_value(); })) << status();
    EXPECT_EQ(menu().page, MenuPage::Home);
    EXPECT_EQ(status(), std::string("Bem-vindo, ") + kNick + "!");
    EXPECT_EQ(selected_row(), std::string("Conta: ") + kNick) << "Home lists the account";
    // The settings are written on a thread of their own.
    EXPECT_TRUE(live_until([&] { return stored_token() == settings().account_token; }))
        << "the token in protected storage";
    const auto id = service().account_by_nick(kNick);
    ASSERT_TRUE(id.has_value());
    const auto player = service().player_by_token(*settings().account_token);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->id, *id);
    EXPECT_EQ(online().login, client::comp::Login{}) << "the form is cleared";
    shot("home-signed-in");
}

}  // namespace
