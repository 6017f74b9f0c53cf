// The account page's answers in a bare App with the online menus over a
// made-up service: saved fields, the e-mail change and the deletion by code,
// and signing out here or everywhere.

#include "client/comp/account_flow.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::comp {
namespace account_flow_test {

using online_menu::OnlineUi;

// Builds the record that the made-up service and the tests share. The id stays 7, and the default
// address is the one the cancelled e-mail change and the delete code are later compared with.
protocol::Account account(const char* nick, const char* email = "ana@example.com") {
    protocol::Account a;
    a.id = 7;
    a.nick = nick;
    a.email = email;
    return a;
}

// Takes any failure kind that converts to ApiFailure, so a Service or an Http can be passed
// straight in.
api::ApiResult failed(api::ApiFailure f) { return api::ApiResult{Err(std::move(f))}; }
// A refusal the service itself worded: the HTTP status and the error code are set apart, so a test
// can pair EmailTaken with 409 and leave the code errors at 400.
api::ApiResult service(api::ApiErrorCode code, std::uint16_t status = 400) {
    api::failure::Service s;
    s.status = status;
    s.error.error = code;
    return failed(s);
}

// The hook set in the constructor captures this, so a page has to stay where it was built: a
// copied or moved one would still answer through the old object.
struct AccountPage {
    engine::App app;
    // Asked before the built-in answers. Returning nullopt falls through to them, so a test can
    // watch requests or override a single kind without rebuilding the rest.
    std::function<std::optional<api::ApiResult>(const api::ApiRequest&)> answer;

    explicit AccountPage(Lang lang = Lang::En) {
        auto s = settings::default_settings();
        s.lang = lang;
        // The page starts signed in. The sign-out and deletion tests read this token to see
        // whether the session was forgotten.
        s.account_token = "token-1";
        app.insert_resource(s);
        app.init_resource<menu::MenuState>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_message<audio::PlaySfx>();
        world().resource_mut<api::Api>()->answer_hook = [this](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            if (answer)
                if (auto a = answer(r)) return a;
            switch (api::api_kind(r)) {
                case api::SetNick::kind:
                    // The requested nickname is echoed back, so finding "Zoe" in the record shows
                    // that the answer was stored.
                    return api::ApiResult{api::ApiReply{api::reply::Account{account(std::get<api::SetNick>(r).nick.c_str())}}};
                case api::ConfirmEmail::kind:
                    return api::ApiResult{api::ApiReply{api::reply::Account{account("Ana", "new@example.com")}}};
                case api::SetBirthYear::kind:
                    return api::ApiResult{api::ApiReply{api::reply::Account{account("Ana")}}};
                default:
                    // Requests that only need a yes end here: sending a code, deleting, logging
                    // out. GetAccount does too, so asking for the account brings no new record.
                    return api::ApiResult{api::ApiReply{api::reply::Done{}}};
            }
        };
        // The record is put in place by hand, after the plugins have made OnlineUi, so no test has
        // to fetch it first.
        ui().account = account("Ana");
    }
    engine::World& world() { return app.world(); }
    OnlineUi& ui() { return *world().resource_mut<OnlineUi>(); }
    const settings::Settings& settings() { return world().resource<settings::Settings>(); }
    void send(api::ApiRequest r) {
        // ASSERT_TRUE needs a void function and leaves only send when it fails; the calling test
        // runs on.
        ASSERT_TRUE(send_form_request(world(), std::move(r)));
        // After the second update the answer has been applied, which the expectations following
        // each send rely on.
        app.update();
        app.update();
    }
    std::string status() { return ui().status ? ui().status->text : "<none>"; }
    // Also false when there is no status at all, so a false result says something only next to a
    // check of the text.
    bool error() { return ui().status && ui().status->error; }
};

TEST(AccountFlow, SavedFieldsAndTheirTextsInThreeLanguages) {
    struct Case {
        Lang lang;
        const char* nick;
        const char* birth;
    };
    const Case cases[] = {{Lang::Pt, "Apelido alterado", "Ano de nascimento salvo"},
                          {Lang::En, "Nickname changed", "Birth year saved"},
                          {Lang::Es, "Apodo cambiado", "Año de nacimiento guardado"}};
    for (const Case& c : cases) {
        // A fresh page for each language, since the language goes into the settings before the
        // plugins are added.
        AccountPage p(c.lang);
        p.send(api::SetNick{"Zoe"});
        EXPECT_EQ(p.ui().account->nick, "Zoe");
        EXPECT_EQ(p.status(), c.nick);
        EXPECT_FALSE(p.error());
        p.send(api::SetBirthYear{1990});
        EXPECT_EQ(p.status(), c.birth);
    }
    AccountPage p;
    p.answer = [](const api::ApiRequest&) -> std::optional<api::ApiResult> {
        // The service refuses the address before any code goes out, so the flow must not move on
        // to waiting for one.
        return service(api::ApiErrorCode::EmailTaken, 409);
    };
    p.send(api::ChangeEmail{"bia@example.com"});
    EXPECT_TRUE(p.error());
    EXPECT_TRUE(std::holds_alternative<account_flow::Idle>(p.ui().account_ui.flow)) << "no code was sent";
}

TEST(AccountFlow, TheEmailChangeByCodeAndItsCancel) {
    AccountPage p(Lang::Pt);
    p.send(api::ChangeEmail{"new@example.com"});
    // The flow keeps the address, because the confirming step later gets nothing but the typed
    // code.
    EXPECT_EQ(p.ui().account_ui.flow, AccountFlow{account_flow::EmailCode{"new@example.com"}});
    EXPECT_EQ(p.status(), "Mandamos um código para new@example.com: digite-o para confirmar o novo e-mail");
    EXPECT_FALSE(p.error());
    p.send(api::ConfirmEmail{"new@example.com", "ABC123"});
    EXPECT_EQ(p.ui().account->email, "new@example.com");
    EXPECT_TRUE(std::holds_alternative<account_flow::Idle>(p.ui().account_ui.flow));
    EXPECT_EQ(p.status(), "E-mail alterado");

    // Cancelled while the code is checked: its answer changes nothing.
    p.send(api::ChangeEmail{"other@example.com"});
    // Sent without the helper, which would run the updates and let the answer land before the
    // cancel.
    ASSERT_TRUE(send_form_request(p.world(), api::ConfirmEmail{"other@example.com", "ABC123"}));
    p.ui().account = account("Ana");
    cancel_email_change(p.world());
    p.app.update();
    p.app.update();
    EXPECT_EQ(p.ui().account->email, "ana@example.com");
    EXPECT_TRUE(std::holds_alternative<account_flow::Idle>(p.ui().account_ui.flow));

    // The code typed for the address waited on goes with that address.
    p.send(api::ChangeEmail{"third@example.com"});
    std::vector<api::ApiRequest> sent;
    // Records and then lets the built-in answer through. It is set after the ChangeEmail above, so
    // the list holds just the confirmation.
    p.answer = [&sent](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        sent.push_back(r);
        return std::nullopt;
    };
    confirm_email_change(p.world(), "XYZ789");
    p.app.update();
    p.app.update();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (api::ApiRequest{api::ConfirmEmail{"third@example.com", "XYZ789"}}));
    p.answer = nullptr;
    // The confirmation above succeeded and put the flow back to Idle, so there is no address left
    // to confirm.
    confirm_email_change(p.world(), "XYZ789");
    EXPECT_FALSE(p.ui().pending_form) << "no flow, nothing sent";

    // An expired code ends the flow; a wrong one keeps it.
    p.send(api::ChangeEmail{"other@example.com"});
    p.answer = [](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        if (api::api_kind(r) != api::ConfirmEmail::kind) return std::nullopt;
        // OLD000 is answered as expired and any other code as wrong, so one hook serves both
        // halves of the check.
        return service(std::get<api::ConfirmEmail>(r).code == "OLD000" ? api::ApiErrorCode::CodeExpired
                                                                       : api::ApiErrorCode::CodeInvalid);
    };
    // The wrong code has to come first: the expired one ends the flow, and nothing would be left
    // to keep.
    p.send(api::ConfirmEmail{"other@example.com", "BAD000"});
    EXPECT_TRUE(std::holds_alternative<account_flow::EmailCode>(p.ui().account_ui.flow));
    EXPECT_TRUE(p.error());
    p.send(api::ConfirmEmail{"other@example.com", "OLD000"});
    EXPECT_TRUE(std::holds_alternative<account_flow::Idle>(p.ui().account_ui.flow));
}

TEST(AccountFlow, DeletionByCodeSignsOut) {
    const struct {
        Lang lang;
        const char* warning;
        const char* done;
    } cases[] = {
        {Lang::Pt, "Mandamos um código para ana@example.com: digite-o para excluir a conta. Não tem volta!", "Conta excluída"},
        {Lang::En, "We sent a code to ana@example.com: type it to delete the account. This cannot be undone!",
         "Account deleted"},
        {Lang::Es, "Enviamos un código a ana@example.com: escríbelo para eliminar la cuenta. ¡No hay vuelta atrás!",
         "Cuenta eliminada"},
    };
    for (const auto& c : cases) {
        AccountPage p(c.lang);
        p.send(api::SendDeleteCode{"ana@example.com", c.lang});
        EXPECT_TRUE(std::holds_alternative<account_flow::DeleteCode>(p.ui().account_ui.flow));
        EXPECT_EQ(p.status(), c.warning);
        EXPECT_TRUE(p.error()) << "shown as a warning";
        p.send(api::DeleteAccount{"ABC123"});
        EXPECT_EQ(p.status(), c.done);
        // One successful answer has to clear the token, the record and the page's state together;
        // a leftover flow would still wait for a code of an account that is gone.
        EXPECT_FALSE(p.settings().account_token);
        EXPECT_FALSE(p.ui().account);
        EXPECT_EQ(p.ui().account_ui, AccountUi{});
    }
}

TEST(AccountFlow, SigningOutHereOrEverywhere) {
    struct Case {
        bool all_devices;
        bool fails;
        // The token outlives the request in one case: signing out everywhere when the service
        // fails. With {true, true} the 503 keeps the session and its text is shown, while {false,
        // true} drops the token and reports success.
        bool signed_in_after;
        const char* status;
    };
    const Case cases[] = {
        {false, false, false, "You signed out"},
        {true, false, false, "You signed out"},
        {false, true, false, "You signed out"},  // this device forgets the session anyway
        {true, true, true, "Unexpected server response (503)"},
    };
    for (const Case& c : cases) {
        AccountPage p;
        if (c.fails)
            p.answer = [](const api::ApiRequest&) -> std::optional<api::ApiResult> {
                return failed(api::failure::Http{503});
            };
        p.send(api::LogOut{c.all_devices});
        EXPECT_EQ(p.settings().account_token.has_value(), c.signed_in_after) << c.all_devices << c.fails;
        EXPECT_EQ(p.status(), c.status) << c.all_devices << c.fails;
    }
}

TEST(AccountFlow, OpeningThePageForgetsAFlowAndAsksForTheAccount) {
    AccountPage p;
    int asked = 0;
    p.answer = [&asked](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        // Adds one for GetAccount and zero for other kinds, so the ChangeEmail and SetNick sent
        // here don't count.
        asked += api::api_kind(r) == api::GetAccount::kind;
        return std::nullopt;
    };
    p.send(api::ChangeEmail{"new@example.com"});
    // Left without an update, so the nickname's answer is still to come when the page opens.
    ASSERT_TRUE(send_form_request(p.world(), api::SetNick{"Zoe"}));
    open_menu_page(p.world(), menu::MenuPage::Account, 0);
    // Checked before the next update: opening the page itself drops the flow and the pending form.
    EXPECT_EQ(p.ui().account_ui, AccountUi{});
    EXPECT_FALSE(p.ui().pending_form);
    p.app.update();
    p.app.update();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(p.ui().account->nick, "Ana") << "the nickname's answer came after the page opened";

    // Without a token the same request for page data must send nothing, so the count stays at 1.
    p.world().resource_mut<settings::Settings>()->account_token.reset();
    request_page_data(p.world(), menu::MenuPage::Account);
    p.app.update();
    EXPECT_EQ(asked, 1) << "signed out: nothing asked";
}

TEST(AccountFlow, TheAccountRowsSendWhatTheyName) {
    AccountPage p(Lang::Es);
    std::vector<api::ApiRequest> sent;
    p.answer = [&sent](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        sent.push_back(r);
        return std::nullopt;
    };
    // Presses a row and runs the two updates, so the request is both recorded and answered when
    // the caller looks.
    const auto press = [&](std::uint8_t code) {
        const bool handled = run_comp_menu_entry(p.world(), code, 0, 0, true);
        p.app.update();
        p.app.update();
        return handled;
    };
    // A step sideways does nothing on these rows.
    for (std::uint8_t code = 19; code <= 28; ++code) EXPECT_FALSE(run_comp_menu_entry(p.world(), code, 0, 1, false));
    p.world().resource_mut<menu::MenuState>()->page = menu::MenuPage::Account;
    // Any row but the first would do: starting away from 0 shows that the flow moves the
    // selection.
    p.world().resource_mut<menu::MenuState>()->selected = 7;
    // The row takes the address from the account record and the language from the settings, here
    // Es.
    EXPECT_TRUE(press(26));
    EXPECT_EQ(sent, (std::vector<api::ApiRequest>{api::SendDeleteCode{"ana@example.com", Lang::Es}}));
    EXPECT_EQ(p.ui().account_ui.flow, AccountFlow{account_flow::DeleteCode{}});
    EXPECT_EQ(p.world().resource<menu::MenuState>().selected, 0u) << "on the code, not on \"Cancel\"";
    EXPECT_TRUE(press(28));
    EXPECT_EQ(p.ui().account_ui.flow, AccountFlow{account_flow::Idle{}});
    EXPECT_EQ(p.ui().status, std::nullopt) << "the warning goes with the flow";
    // The delete code's request is still in the list, and the next comparison expects the sign-out
    // alone.
    sent.clear();
    EXPECT_TRUE(press(25));
    EXPECT_EQ(sent, (std::vector<api::ApiRequest>{api::LogOut{true}}));
    EXPECT_FALSE(p.settings().account_token) << "the made-up service said yes";

    AccountPage q;
    // Still signed in, but the record has not arrived.
    q.ui().account.reset();
    std::vector<api::ApiRequest> none;
    q.answer = [&none](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        none.push_back(r);
        return std::nullopt;
    };
    run_comp_menu_entry(q.world(), 26, 0, 0, true);
    q.app.update();
    EXPECT_TRUE(none.empty()) << "no record, no address to send the code to";
    // Signing out needs no record, so this row works where the deletion could not. Its row 24
    // sends LogOut{false}, where 25 sent LogOut{true}.
    run_comp_menu_entry(q.world(), 24, 0, 0, true);
    q.app.update();
    q.app.update();
    EXPECT_EQ(none, (std::vector<api::ApiRequest>{api::LogOut{false}}));
}

TEST(AccountFlow, HomesAccountEntryOpensThePage) {
    AccountPage p;
    menu::MenuEntry entry;
    entry.kind = menu::EntryKind::Account;
    const auto& action = p.world().resource<menu::Hooks>().actions[std::size_t(menu::EntryKind::Account)];
    // Stops the test if nothing was registered for this kind, before the action is called.
    ASSERT_TRUE(action);
    EXPECT_FALSE(action(p.world(), entry, 1, false));
    EXPECT_TRUE(action(p.world(), entry, 0, true));
    EXPECT_EQ(p.world().resource<menu::MenuState>().page, menu::MenuPage::Account);
    // One entry means the press remembered where it came from and the sideways step before it
    // added nothing.
    EXPECT_EQ(p.world().resource<menu::MenuState>().back.size(), 1u);
}

}  // namespace account_flow_test
}  // namespace kestrova::client::comp
