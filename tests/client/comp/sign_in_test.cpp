// Signing in and out in a bare App with the online menus: the form requests
// (one at a time, only their own answer taken), the e-mail code form's
// senders and refusals, the welcome, and the session that ends when the
// service refuses the token; then the whole road against our web service
// over HTTPS on loopback.

#include "client/comp/sign_in.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "peer/server.hpp"
#include "peer/test_ca.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::client::comp {
namespace {

using online_menu::OnlineUi;
using menu::AccountRowTag;
using menu::MenuPage;

// Two harnesses drive the same sign-in functions. Forms answers requests in-process through the
// Api hook, so a test can fix an answer, count what was asked and run frames by hand; Live lets
// the App talk to a web service on loopback. In both, a form request sets pending_form, and its
// answer moves login.step from 0 (address) to 1 (code) and 2 (nickname and birth year). A finished
// sign-in puts the token in the settings and the record in OnlineUi.
protocol::Account account(const char* nick) {
    protocol::Account a;
    a.id = 7;
    a.nick = nick;
    a.email = "ana@example.com";
    return a;
}

// Returns the bare failure, which the callers wrap in Err. The status is 400 unless given; the
// session test passes 401 with Unauthorized.
api::ApiFailure service(api::ApiErrorCode code, std::uint16_t status = 400) {
    api::failure::Service s;
    s.status = status;
    s.error.error = code;
    return s;
}

// The online menus over a made-up service: each request is answered by
// `answer` (a success of its kind unless a failure is set for it).
struct Forms {
    engine::App app;
    // What reached the hook, in order, whether it then succeeded or failed. If it stays empty, the
    // form was refused before anything was sent.
    std::vector<api::ApiRequest> asked;
    std::function<std::optional<api::ApiResult>(const api::ApiRequest&)> answer;
    std::vector<std::uint8_t> sounds;

    // Starts signed out: a test that needs a session sets account_token itself. The hook holds
    // `this`, so a Forms must not be copied or moved once built.
    Forms() {
        app.insert_resource(settings::default_settings());
        app.init_resource<menu::MenuState>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_message<audio::PlaySfx>();
        world().resource_mut<api::Api>()->answer_hook = [this](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            asked.push_back(r);
            if (answer)
                if (auto a = answer(r)) return a;
            // The stock answers follow a new player: whatever the code, verifying gives NeedNick
            // with ticket-1, and SignUp then gives token-1 and an account under the nickname asked
            // for. Done is enough for SendLoginCode to move the form to step 1.
            switch (api::api_kind(r)) {
                case api::VerifyLoginCode::kind:
                    return api::ApiResult{api::ApiReply{
                        api::reply::Verified{protocol::verify_response::NeedNick{"ticket-1"}}}};
                case api::SignUp::kind:
                    return api::ApiResult{
                        api::ApiReply{api::reply::SignedUp{{"token-1", account(std::get<api::SignUp>(r).nick.c_str())}}}};
                case api::GetAccount::kind:
                    return api::ApiResult{api::ApiReply{api::reply::Account{account("Ana")}}};
                default:
                    return api::ApiResult{api::ApiReply{api::reply::Done{}}};
            }
        };
    }
    engine::World& world() { return app.world(); }
    OnlineUi& ui() { return *world().resource_mut<OnlineUi>(); }
    settings::Settings& settings() { return *world().resource_mut<settings::Settings>(); }
    menu::MenuState& menu_state() { return *world().resource_mut<menu::MenuState>(); }
    void frames(int n = 2) {
        for (int i = 0; i < n; ++i) {
            app.update();
            // Read after each update and not once at the end, since messages of an earlier frame
            // may be gone by then.
            for (const audio::PlaySfx& s : world().read_messages<audio::PlaySfx>()) sounds.push_back(s.id);
        }
    }
    std::size_t count(std::uint8_t kind) const {
        return static_cast<std::size_t>(
            std::count_if(asked.begin(), asked.end(), [&](const api::ApiRequest& r) { return api::api_kind(r) == kind; }));
    }
    // The result says that the row was handled, not that a request went out: a second SendCode
    // during the first still gives true.
    bool row(AccountRowTag tag) {
        return run_comp_menu_entry(world(), static_cast<std::uint8_t>(tag), 0, 0, true);
    }
    // Goes through the SignIn entry's action instead of setting the page, so that Home lands on
    // the back stack and a finished sign-in has a page to return to.
    void open() {
        menu_state().page = MenuPage::Home;
        world().resource<menu::Hooks>().actions[std::size_t(menu::EntryKind::SignIn)](
            world(), menu::entry(menu::EntryKind::SignIn), 0, true);
    }
};

TEST(SignIn, OnePressOneCodeAndALateAnswerAfterResetIsDropped) {
    Forms f;
    f.open();
    EXPECT_EQ(f.world().resource<menu::MenuState>().page, MenuPage::SignIn);
    f.ui().login.email = "ana@example.com";
    // No frame runs between the presses, so the first request is still pending at the second. The
    // request reaches the hook as it is sent, which is why the count is 1 already; its answer is
    // applied later, in frames().
    EXPECT_TRUE(f.row(AccountRowTag::SendCode));
    EXPECT_TRUE(f.row(AccountRowTag::SendCode));
    EXPECT_EQ(f.count(api::SendLoginCode::kind), 1u) << "the second press waits for the first";
    ASSERT_TRUE(f.ui().status);
    EXPECT_EQ(f.ui().status->text, "Sending…");
    f.frames();
    EXPECT_EQ(f.ui().login.step, 1);
    EXPECT_FALSE(f.ui().status);
    EXPECT_FALSE(f.ui().pending_form);

    // The code is asked for again, then the player takes another address
    // before it is answered: the late answer changes nothing.
    EXPECT_TRUE(f.row(AccountRowTag::ResendCode));
    // Keeps the address for correction and empties the rest. It also has to give up the pending
    // request, whose Done would otherwise move the form to step 1 for an address the player has
    // left.
    EXPECT_TRUE(f.row(AccountRowTag::OtherEmail));
    EXPECT_EQ(f.ui().login, (Login{0, "ana@example.com", {}, {}, std::nullopt}));
    f.frames();
    EXPECT_EQ(f.ui().login.step, 0) << "the late answer is dropped";
    EXPECT_FALSE(f.ui().status);
}

TEST(SignIn, RefusedFieldsReopenAndNothingIsSent) {
    struct Case {
        const char* email;
        const char* nick;
        const char* birth;
        // Whether the form holds a sign-up ticket. With one, CreateAccount is pressed. Without
        // one, an empty nickname means that SendCode is pressed, and a given nickname that
        // CreateAccount is pressed with no ticket.
        bool ticket;
        // The field that must be open for editing afterwards, or nullopt when there is none to
        // correct.
        std::optional<text_input::TextField> reopened;
        bool sent;
    };
    using F = text_input::TextField;
    // The birth year must parse as a whole and fit 16 bits: "+1990" passes, "19a0", "-" and "" do
    // not, 70000 is too large and 65535 is the largest that goes out. Whether a year is plausible
    // is left to the service, as the 1850 further down shows.
    const Case cases[] = {
        {"not an address", "", "", false, F::Email, false},
        {"ana@example.com", "Ana", "1990", false, std::nullopt, false},  // no ticket: nothing at all
        {"ana@example.com", "a", "1990", true, F::Nickname, false},
        {"ana@example.com", "Ana", "+1990", true, std::nullopt, true},
        {"ana@example.com", "Ana", "19a0", true, F::BirthYear, false},
        {"ana@example.com", "Ana", "-", true, F::BirthYear, false},
        {"ana@example.com", "Ana", "", true, F::BirthYear, false},
        {"ana@example.com", "Ana", "70000", true, F::BirthYear, false},
        {"ana@example.com", "Ana", "65535", true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        Forms f;
        f.open();
        f.ui().login = Login{0, c.email, c.nick, c.birth, std::nullopt};
        if (c.ticket) {
            f.ui().login.ticket = "ticket-1";
            f.ui().login.step = 2;
            f.row(AccountRowTag::CreateAccount);
        } else if (std::string_view(c.nick).empty()) {
            f.row(AccountRowTag::SendCode);
        } else {
            f.ui().login.step = 2;
            f.row(AccountRowTag::CreateAccount);
            EXPECT_FALSE(f.ui().status) << "not even Sending…";
        }
        const auto& edit = f.world().resource<menu::MenuState>().edit;
        EXPECT_EQ(edit ? std::optional(edit->field) : std::nullopt, c.reopened) << c.email << " " << c.nick << " " << c.birth;
        // Counts requests of all kinds, so a refused form must have sent nothing whatever and an
        // accepted one its SignUp alone.
        EXPECT_EQ(f.asked.size(), c.sent ? 1u : 0u) << c.birth;
        if (c.sent) {
            const auto& up = std::get<api::SignUp>(f.asked.front());
            EXPECT_EQ(up.ticket, "ticket-1");
            // Two cases get here: "+1990", which must arrive as the number 1990, and "65535".
            EXPECT_EQ(up.birth_year, std::string_view(c.birth) == "65535" ? 65535 : 1990);
        }
    }
}

TEST(SignIn, ANewAccountSignsInGoesBackAndWelcomes) {
    Forms f;
    f.settings().lang = Lang::Pt;
    f.open();
    // Begins at step 1, as if the code had already been sent.
    f.ui().login = Login{1, "ana@example.com", {}, {}, std::nullopt};
    // The page the player was heading for. It is followed once and then cleared, so a later
    // sign-in does not lead there again.
    f.ui().after_sign_in = MenuPage::Leaderboard;
    comp::send_form_request(f.world(), api::VerifyLoginCode{"ana@example.com", "123456"});
    f.frames();
    // NeedNick moves the form on and leaves its ticket there. Without that ticket CreateAccount
    // would send nothing, as the table above shows.
    EXPECT_EQ(f.ui().login.step, 2);
    EXPECT_EQ(f.ui().login.ticket, "ticket-1");
    f.ui().login.nick = "Ana";
    f.ui().login.birth = "1990";
    f.row(AccountRowTag::CreateAccount);
    f.frames();
    EXPECT_EQ(f.settings().account_token, "token-1");
    ASSERT_TRUE(f.ui().account);
    // Emptied whole, address included, whereas the expired ticket in the next test leaves the
    // address in place.
    EXPECT_EQ(f.ui().login, Login{});
    EXPECT_FALSE(f.ui().after_sign_in);
    // Back off the sign-in page, then on to the page it was opened for.
    const auto& state = f.world().resource<menu::MenuState>();
    EXPECT_EQ(state.page, MenuPage::Leaderboard);
    // One entry, and it is Home: the sign-in page is off the stack, so going back from the
    // leaderboard does not return to the finished form.
    ASSERT_EQ(state.back.size(), 1u);
    EXPECT_EQ(state.back.back().page, MenuPage::Home);
    ASSERT_TRUE(f.ui().status);
    EXPECT_EQ(f.ui().status->text, "Bem-vindo, Ana!");
    EXPECT_FALSE(f.ui().status->error);
    EXPECT_NE(std::find(f.sounds.begin(), f.sounds.end(), 18), f.sounds.end());
    EXPECT_EQ(f.count(api::GetFriends::kind), 1u) << "the friends list asked for at once";
}

TEST(SignIn, ATicketThatRanOutGoesBackToTheAddress) {
    Forms f;
    f.settings().lang = Lang::Pt;
    f.open();
    f.answer = [](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        // Just SignUp is refused; other requests keep their stock answers.
        if (api::api_kind(r) == api::SignUp::kind)
            return api::ApiResult{Err(service(api::ApiErrorCode::TicketInvalid))};
        return std::nullopt;
    };
    f.ui().login = Login{2, "ana@example.com", "Ana", "1990", "ticket-1"};
    f.row(AccountRowTag::CreateAccount);
    f.frames();
    // A ticket comes from verifying a code, so the form starts over at step 0. The address stays,
    // while the nickname, the birth year and the dead ticket go.
    EXPECT_EQ(f.ui().login, (Login{0, "ana@example.com", {}, {}, std::nullopt}));
    ASSERT_TRUE(f.ui().status);
    EXPECT_TRUE(f.ui().status->error);
    EXPECT_FALSE(f.settings().account_token);
}

TEST(SignIn, TheSessionEndsOnlyForTheKindsThatNeedIt) {
    struct Case {
        api::ApiRequest request;
        bool token;
        bool signs_out;
    };
    // An Unauthorized answer ends the session for the account, the friends and the leaderboard.
    // For a profile, the seasons or a login code, the same error leaves the token alone. The last
    // case repeats the first without a token.
    const Case cases[] = {
        {api::GetAccount{}, true, true},
        {api::GetFriends{}, true, true},
        {api::GetLeaderboard{}, true, true},
        {api::GetProfile{"Bia"}, true, false},
        {api::GetSeasons{}, true, false},
        {api::SendLoginCode{"ana@example.com", Lang::Pt}, true, false},
        {api::GetAccount{}, false, false},  // nobody to sign out
    };
    for (const Lang lang : {Lang::Pt, Lang::En, Lang::Es})
        for (const Case& c : cases) {
            Forms f;
            f.settings().lang = lang;
            if (c.token) f.settings().account_token = "token-1";
            f.ui().account = account("Ana");
            f.menu_state().page = MenuPage::Account;
            f.menu_state().back = {{MenuPage::Home, 0, 0}};
            // Handed straight to apply_api_event with no request sent, so each kind can be tried
            // against the same 401.
            api::ApiEvent e{c.request, api::ApiResult{Err(service(api::ApiErrorCode::Unauthorized, 401))}, 1};
            apply_api_event(f.world(), e);
            // The token must survive exactly when there was one and the case does not sign out. In
            // the last case c.token is false, so none may appear either.
            EXPECT_EQ(f.settings().account_token.has_value(), c.token && !c.signs_out) << api::api_kind(c.request);
            if (!(c.token && c.signs_out)) continue;
            EXPECT_FALSE(f.ui().account);
            EXPECT_EQ(f.world().resource<menu::MenuState>().page, MenuPage::Home) << "the account page needs one";
            ASSERT_TRUE(f.ui().status);
            EXPECT_TRUE(f.ui().status->error);
            const char* want = lang == Lang::Pt   ? "Sua sessão expirou: entre de novo"
                               : lang == Lang::En ? "Your session expired: sign in again"
                                                  : "Tu sesión expiró: entra de nuevo";
            EXPECT_EQ(f.ui().status->text, want);
        }
}

TEST(SignIn, TheAccountAnswerAndItsFailure) {
    Forms f;
    f.settings().account_token = "token-1";
    // Home needs both the account and the friends list, and both requests go out before a frame
    // has run.
    request_page_data(f.world(), MenuPage::Home);
    EXPECT_EQ(f.count(api::GetAccount::kind), 1u);
    EXPECT_EQ(f.count(api::GetFriends::kind), 1u);
    f.frames();
    ASSERT_TRUE(f.ui().account);
    EXPECT_FALSE(f.ui().account_offline);
    // Home again right away: the friends list is fresh enough.
    request_page_data(f.world(), MenuPage::Home);
    EXPECT_EQ(f.count(api::GetFriends::kind), 1u);

    // From here on requests fail with a bare 503. That says nothing about the token, so the
    // account is marked offline and the player stays signed in, unlike the 401 cases above.
    f.answer = [](const api::ApiRequest&) -> std::optional<api::ApiResult> {
        return api::ApiResult{Err(api::ApiFailure{api::failure::Http{503}})};
    };
    request_page_data(f.world(), MenuPage::Home);
    f.frames();
    EXPECT_TRUE(f.ui().account_offline);
    EXPECT_EQ(f.settings().account_token, "token-1") << "a bad reply keeps the session";
    EXPECT_FALSE(f.ui().status) << "shown only on the account and ranked pages";
}

TEST(SignInRows, TheFormsRowsByStep) {
    // No App is needed: the rows are built from the context, whose `online` points at this local
    // OnlineUi. It has to outlive the calls, and a change to it shows in the next one.
    OnlineUi ui;
    menu::PageContext context;
    context.online = &ui;
    menu::RowsInput in;
    in.context = &context;
    const auto tags = [&](std::uint8_t step) {
        ui.login.step = step;
        // A new list for each step, so rows of one step cannot show up in the next check.
        std::vector<menu::MenuEntry> rows;
        menu::sign_in_rows(rows, in);
        std::vector<AccountRowTag> out;
        for (const auto& e : rows) out.push_back(static_cast<AccountRowTag>(e.row.tag));
        return out;
    };
    using T = AccountRowTag;
    EXPECT_EQ(tags(0), (std::vector<T>{T::Email, T::SendCode}));
    EXPECT_EQ(tags(1), (std::vector<T>{T::Code, T::ResendCode, T::OtherEmail}));
    EXPECT_EQ(tags(2), (std::vector<T>{T::NewNickname, T::NewBirthYear, T::CreateAccount}));

    ui.login.email = "ana@example.com";
    menu::MenuEntry email;
    email.kind = menu::EntryKind::AccountRow;
    // The entry carries just its tag; the value shown is read from ui.login, where the address was
    // set above.
    email.row.tag = static_cast<std::uint64_t>(T::Email);
    const auto text = menu::account_rows_text(email, Lang::Es, context);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->label, "Correo");
    EXPECT_EQ(text->value, "ana@example.com");
}

// ---- against our web service ------------------------------------------------

struct LocalService {
    // The order of these members matters. The initialiser of ca_file calls write(), which needs
    // `dir`, and takes its text from `ca`; the server gets its certificate from `ca` too.
    // Destruction runs the other way, so the server goes before the service mounted on it.
    kestrova::testing::ScratchDir dir;
    peer::TestCa ca;
    std::string ca_file = write(ca.cert_pem());
    webservice::WebService service{[] {
        webservice::WebServiceOptions o;
        // A fixed starting time; the tests move the service's clock on with advance() instead of
        // waiting.
        o.start_time = 1'800'000'000;
        return o;
    }()};
    // The certificate is signed by the test CA, so a client has to be told of that CA, which Live
    // does through KESTROVA_CA_FILE.
    peer::Server server{peer::ServerOptions{ca.issue_loopback()}};
    LocalService() { webservice::mount_web_service(server, service); }
    std::string write(const std::string& pem) {
        const auto path = (dir.path() / "ca.pem").string();
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before its path is handed out.
        std::ofstream(path) << pem;
        return path;
    }
};

struct Live {
    // Declared first, so the service is up before the App exists and goes down after it.
    LocalService local;
    kestrova::testing::ScopedSwitches env;
    // A pointer, so that building the App can wait until the constructor has set the environment.
    std::unique_ptr<engine::App> app;
    Live() {
        // Set before the App is built, so the variable is in place whenever the client reads it.
        env.set("KESTROVA_CA_FILE", local.ca_file);
        app = std::make_unique<engine::App>();
        settings::Settings s = settings::default_settings();
        // The one address the client is given, so its web requests are worked out from it as well.
        // The port is asked of the running server.
        s.server_url = "wss://localhost:" + std::to_string(local.server.port()) + "/ws";
        s.lang = Lang::Pt;
        app->insert_resource(s);
        app->init_resource<menu::MenuState>();
        app->add_plugin(api::plugin);
        app->add_plugin(online_menu::plugin);
        app->add_message<audio::PlaySfx>();
    }
    engine::World& world() { return app->world(); }
    OnlineUi& ui() { return *world().resource_mut<OnlineUi>(); }
    // Frames until the form request is answered (boundedly: a safety net, not
    // a timing check).
    void answered() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(45);
        // Runs one frame at least, then goes on while the form request is pending. The sleep
        // leaves time for real sockets between frames. After 45 s the loop simply ends, and the
        // caller's expectations fail instead of the test hanging.
        do {
            app->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (ui().pending_form && std::chrono::steady_clock::now() < until);
        app->update();
    }
    // Sends the code without going through the code field, for the address now in the form, and
    // returns once it is answered.
    void code(const std::string& c) {
        send_form_request(world(), api::VerifyLoginCode{ui().login.email, c});
        answered();
    }
};

TEST(SignInService, ANewAddressSignsUpAndTheSameAddressSignsStraightIn) {
    Live l;
    // nullopt means no page to go on to, so the finished sign-in is expected back on Home.
    open_sign_in_then(l.world(), std::nullopt);
    l.ui().login.email = "nova@example.com";
    send_login_code(l.world());
    l.answered();
    ASSERT_EQ(l.ui().login.step, 1);

    // A wrong code first.
    l.code("000000");
    ASSERT_TRUE(l.ui().status);
    // One wrong try leaves 4, and the form stays on the code so that the right one can still be
    // given.
    EXPECT_EQ(l.ui().status->text, "Código incorreto. Tentativas restantes: 4");
    EXPECT_EQ(l.ui().login.step, 1);
    // The code is read from the service itself, in place of a mailbox. If there were none, an
    // empty code would be sent and the step check after it would fail.
    l.code(l.local.service.last_code("nova@example.com").value_or(""));
    ASSERT_EQ(l.ui().login.step, 2);

    // A taken nickname, a year the service refuses, then the account.
    ASSERT_TRUE(l.local.service.add_dev_account("Tomado"));
    // Both refusals below leave the ticket usable: the third submit goes through without a new
    // code.
    l.ui().login.nick = "Tomado";
    l.ui().login.birth = "1990";
    submit_sign_up(l.world());
    l.answered();
    EXPECT_EQ(l.ui().status->text, "Esse apelido já está em uso");
    l.ui().login.nick = "Nova";
    // Passes the form's own check, since it is a number that fits, so this refusal comes from the
    // service.
    l.ui().login.birth = "1850";
    submit_sign_up(l.world());
    l.answered();
    EXPECT_EQ(l.ui().status->text, "Ano de nascimento inválido");
    l.ui().login.birth = "1990";
    submit_sign_up(l.world());
    l.answered();
    ASSERT_TRUE(l.world().resource<settings::Settings>().account_token);
    EXPECT_EQ(l.ui().status->text, "Bem-vindo, Nova!");
    EXPECT_EQ(l.world().resource<menu::MenuState>().page, MenuPage::Home);

    // The same address again: signed in at the code.
    sign_out(l.world(), "", false);
    open_sign_in_then(l.world(), std::nullopt);
    l.ui().login.email = "nova@example.com";
    send_login_code(l.world());
    l.answered();
    l.code(l.local.service.last_code("nova@example.com").value_or(""));
    EXPECT_TRUE(l.world().resource<settings::Settings>().account_token);
    ASSERT_TRUE(l.ui().account);
    EXPECT_EQ(l.ui().account->nick, "Nova");
}

TEST(SignInService, BadRepliesDuringTheCodeKeepTheFormOnItsStep) {
    Live l;
    open_sign_in_then(l.world(), std::nullopt);
    l.ui().login.email = "nova@example.com";
    send_login_code(l.world());
    l.answered();
    ASSERT_EQ(l.ui().login.step, 1);
    struct Case {
        webservice::Fault fault;
        const char* text;
    };
    // A malformed body arrives with status 200, and that is the number shown. A closed connection
    // has no status at all, so it reads as having no connection.
    const Case cases[] = {
        {{webservice::FaultKind::Status, 503}, "Resposta inesperada do servidor (503)"},
        {{webservice::FaultKind::Malformed, 0}, "Resposta inesperada do servidor (200)"},
        {{webservice::FaultKind::Closed, 0}, "Sem conexão com o servidor"},
    };
    for (const Case& c : cases) {
        // Cleared first, so each round meets its own fault alone.
        l.local.service.clear_faults();
        l.local.service.set_fault("/api/auth/verify", c.fault);
        l.code(l.local.service.last_code("nova@example.com").value_or(""));
        ASSERT_TRUE(l.ui().status) << c.text;
        EXPECT_EQ(l.ui().status->text, c.text);
        EXPECT_TRUE(l.ui().status->error);
        EXPECT_EQ(l.ui().login.step, 1) << c.text;
        // Matters most for the malformed reply: a 200 by itself must not count as signed in.
        EXPECT_FALSE(l.world().resource<settings::Settings>().account_token);
    }
    // A new code, asked for again from the same step, signs in.
    l.local.service.clear_faults();
    send_login_code(l.world());
    l.answered();
    l.code(l.local.service.last_code("nova@example.com").value_or(""));
    // Step 2 and not a session: the code was accepted, but this address has no account yet, so a
    // nickname is needed next.
    EXPECT_EQ(l.ui().login.step, 2);
}

TEST(SignInService, AnExpiredTicketAndAnExpiredSession) {
    Live l;
    open_sign_in_then(l.world(), std::nullopt);
    l.ui().login.email = "nova@example.com";
    send_login_code(l.world());
    l.answered();
    l.code(l.local.service.last_code("nova@example.com").value_or(""));
    ASSERT_EQ(l.ui().login.step, 2);
    // Takes the service's clock 31 minutes on, between the moment the ticket is given and the
    // moment it is used, which is past the ticket's life.
    l.local.service.advance(31 * 60);
    l.ui().login.nick = "Nova";
    l.ui().login.birth = "1990";
    submit_sign_up(l.world());
    l.answered();
    // The same end as with the made-up TicketInvalid above: the address is kept and the rest of
    // the form is gone.
    EXPECT_EQ(l.ui().login, (Login{0, "nova@example.com", {}, {}, std::nullopt}));
    EXPECT_EQ(l.ui().status->text, "O cadastro venceu: entre de novo");

    // Signed in, then every token expires: Home's account request ends it.
    const auto dev = l.local.service.add_dev_account("Velha");
    ASSERT_TRUE(dev);
    // Put straight into the settings, like a token kept from an earlier session, so no form is
    // involved.
    l.world().resource_mut<settings::Settings>()->account_token = dev->token;
    l.local.service.set_fault("/api/me", webservice::Fault{webservice::FaultKind::ExpiredToken, 0});
    request_page_data(l.world(), MenuPage::Home);
    // answered() would not do here: it watches pending_form, and a page's data request is not a
    // form request. This loop waits for the token itself to go, with the same 45 s limit.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    while (l.world().resource<settings::Settings>().account_token && std::chrono::steady_clock::now() < until) {
        l.app->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(l.world().resource<settings::Settings>().account_token);
    ASSERT_TRUE(l.ui().status);
    EXPECT_EQ(l.ui().status->text, "Sua sessão expirou: entre de novo");
    EXPECT_TRUE(l.ui().status->error);
}

}  // namespace
}  // namespace kestrova::client::comp
