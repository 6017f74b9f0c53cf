// The account and the league on the real program against our web service
// (in this process, over TLS on loopback), from the keyboard, with a few
// stops by the mouse and a pad: a new account by its e-mail code, the
// account page, the leaderboard and a player's profile, the ranked page and
// its queue, signing out and in, and the account deleted at the end. Each
// stop is checked on the program's state and the service's store.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client/comp/comp.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/select.hpp"
#include "client/walk/service_walk.hpp"
#include "engine/window/inject.hpp"
#include "support/x_input.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
using client::menu::MenuPage;
using kestrova::engine::GamepadButton;
using kestrova::engine::KeyCode;

constexpr std::uint32_t kPad = 40;

constexpr const char* kEmail = "nova.conta@example.com";
constexpr const char* kNick = "Caminhante";
constexpr const char* kNewNick = "Andarilho";
constexpr const char* kNewEmail = "outra.conta@example.com";

class AccountWalk : public kestrova::testing::ServiceWalk {
  protected:
    // The presence link's next attempt goes by the program's clock.
    void SetUp() override {
        live_on_wall_clock = true;
        ServiceWalk::SetUp();
    }
    const client::online_menu::OnlineUi& online() {
        return world().resource<client::online_menu::OnlineUi>();
    }
    std::string status() { return online().status ? online().status->text : std::string(); }

    std::string link_text() {
        const auto& n = world().resource<client::net::Net>();
        return "link state " + std::to_string(n.state) + (n.quiet ? " quiet" : "") +
               (n.replaced ? " replaced" : "") + (n.account ? " account" : "") + " next " +
               std::to_string(n.next_attempt) + " now " +
               std::to_string(world().resource<kestrova::engine::Time>().elapsed.as_secs_f64()) +
               (n.last_error ? " error" : "");
    }
    bool shows_row(const std::string& label) {
        for (const std::string& r : view().rows)
            if (r.rfind(label, 0) == 0) return true;
        return false;
    }
    // Opens the selected field, clears it and types the text, then Enter.
    // The field opens a frame or two after the press, holding the value;
    // the page's own request may still be answered under the first press.
    bool retype(const std::string& text) {
        press_until(KeyCode::Enter, [&] { return menu().edit.has_value(); });
        if (!frames_until([&] { return menu().edit && menu().edit->opened; }, 10)) {
            ADD_FAILURE() << "no field opened on " << selected_row();
            return false;
        }
        for (int i = 0; i < 64 && !menu().edit->buffer.empty(); ++i) press(KeyCode::Backspace);
        if (!type(text)) return false;
        press(KeyCode::Enter);
        return true;
    }

    engine::InjectedInput& injected() { return *world().resource_mut<engine::InjectedInput>(); }
    void pad_press(GamepadButton button) {
        engine::inject_gamepad_button(injected(), kPad, button, true);
        frames(2);
        engine::inject_gamepad_button(injected(), kPad, button, false);
        frames(2);
    }

    // From Home's play cards down to the bottom bar, then along it.
    bool find_home_tab(const std::string& label) {
        if (menu().page != MenuPage::Home) return false;
        press(KeyCode::ArrowDown);
        for (KeyCode along : {KeyCode::ArrowRight, KeyCode::ArrowLeft})
            for (int i = 0; i < 8; ++i) {
                if (selected_row().rfind(label, 0) == 0) return true;
                press(along);
            }
        return false;
    }
    bool home_tab(const std::string& label) {
        if (find_home_tab(label)) return true;
        ADD_FAILURE() << "no tab " << label << " on Home's bar (at " << selected_row() << ")";
        return false;
    }

    // Sign-in's form from the address to the signed-in Home: a new address
    // goes on to the nickname and the birth year.
    void sign_in_by_code(const std::string& email, const std::string& nick = {},
                         const std::string& year = {}) {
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
        ASSERT_TRUE(frames_until([&] { return menu().edit.has_value(); }, 10));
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
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::SignIn; }));
    shot("sign-in");
    ASSERT_NO_FATAL_FAILURE(sign_in_by_code(kEmail, kNick, "1994"));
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

    // ---- the account page: the nickname and its cooldown, the e-mail by
    // its code, a deletion started and cancelled, the own profile, the clan
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::Account; }));
    ASSERT_TRUE(live_until([&] { return online().account.has_value(); }));
    EXPECT_EQ(online().account->birth_year, std::optional<std::int32_t>(1994));
    EXPECT_FALSE(shows_row("Ano de nascimento")) << "the birth year is given once";
    shot("account");
    ASSERT_TRUE(select_row("Apelido", KeyCode::ArrowUp));
    ASSERT_TRUE(retype(kNewNick));
    ASSERT_TRUE(live_until([&] { return online().account->nick == kNewNick; })) << status();
    EXPECT_EQ(status(), "Apelido alterado");
    EXPECT_EQ(service().account_by_nick(kNewNick), id);
    ASSERT_TRUE(retype("Viajante"));
    ASSERT_TRUE(live_until([&] { return online().status && online().status->error; })) << status();
    EXPECT_EQ(status(), "Você só pode trocar o apelido de novo em 30 dias");
    EXPECT_EQ(online().account->nick, kNewNick);
    EXPECT_FALSE(service().account_by_nick("Viajante").has_value());
    shot("account-nick-cooldown");

    ASSERT_TRUE(select_row("E-mail"));
    ASSERT_TRUE(retype(kNewEmail));
    ASSERT_TRUE(live_until([&] { return !code_for(kNewEmail).empty(); })) << status();
    ASSERT_TRUE(live_until([&] { return selected_row().rfind("Código", 0) == 0; }));
    EXPECT_EQ(online().account_ui.flow,
              client::comp::AccountFlow{client::comp::account_flow::EmailCode{kNewEmail}});
    shot("account-email-code");
    press(KeyCode::Enter);
    ASSERT_TRUE(type(code_for(kNewEmail)));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return online().account->email == kNewEmail; })) << status();
    EXPECT_EQ(status(), "E-mail alterado");
    EXPECT_TRUE(std::holds_alternative<client::comp::account_flow::Idle>(online().account_ui.flow));

    // The actions' column stands left of the account box.
    press(KeyCode::ArrowLeft);
    ASSERT_TRUE(select_row("Excluir conta"));
    const std::string old_code = code_for(kNewEmail);
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] {
        return std::holds_alternative<client::comp::account_flow::DeleteCode>(online().account_ui.flow);
    })) << status();
    ASSERT_TRUE(live_until([&] { return code_for(kNewEmail) != old_code; })) << "the deletion's code is sent";
    shot("account-delete-code");
    ASSERT_TRUE(select_row("Cancelar"));
    press(KeyCode::Enter);
    EXPECT_TRUE(std::holds_alternative<client::comp::account_flow::Idle>(online().account_ui.flow));
    EXPECT_TRUE(service().account_by_nick(kNewNick).has_value()) << "nothing deleted";

    ASSERT_TRUE(select_row("Ver perfil"));
    press(KeyCode::Enter);
    ASSERT_TRUE(
        live_until([&] { return menu().page == MenuPage::Profile && online().profile.data.has_value(); }));
    EXPECT_EQ(online().profile.data->nick, kNewNick);
    EXPECT_TRUE(view().rows.empty()) << "no add-friend button on the own profile";
    shot("profile-own");
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Account);
    ASSERT_TRUE(select_row("Clã"));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Clan);
    EXPECT_TRUE(live_until([&] { return shows_row("Criar clã"); })) << "a player in no clan may found one";
    shot("clan");
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Account);
    EXPECT_EQ(selected_row(), "Clã");

    // ---- signed out of this device, and in again with the same address
    ASSERT_TRUE(live_until([&] { return !links_of(*id).empty(); }))
        << "the signed-in player keeps a presence link " << link_text();
    press(KeyCode::ArrowLeft);
    ASSERT_TRUE(select_row("Sair deste aparelho", KeyCode::ArrowUp));
    press(KeyCode::Enter);
    // Home comes with the service's answer.
    ASSERT_TRUE(live_until([&] { return menu().page == MenuPage::Home; })) << int(menu().page);
    EXPECT_FALSE(settings().account_token.has_value());
    EXPECT_EQ(status(), "Você saiu da conta");
    EXPECT_EQ(selected_row(), "Entrar");
    EXPECT_TRUE(live_until([&] { return !stored_token().has_value(); }))
        << "the token left protected storage";
    EXPECT_TRUE(live_until([&] { return links_of(*id).empty(); })) << "signing out drops the presence link";
    shot("home-signed-out");
    ASSERT_TRUE(home_tab("Entrar"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::SignIn; }));
    ASSERT_NO_FATAL_FAILURE(sign_in_by_code(kNewEmail));
    ASSERT_TRUE(live_until([&] { return settings().account_token.has_value(); })) << status();
    EXPECT_EQ(menu().page, MenuPage::Home);
    EXPECT_EQ(online().login.step, 0) << "a known address signs in at once";
    EXPECT_EQ(status(), std::string("Bem-vindo, ") + kNewNick + "!");
    EXPECT_TRUE(live_until([&] { return !links_of(*id).empty(); })) << link_text();

    // ---- the leaderboard: every board, the three seasons, three pages, the
    // podium and the own row; a player's profile and a friend request
    service().record_ranked_result(*id, "classic", 640, true);
    service().record_ranked_result(*id, "deathmatch", 420, false);
    ASSERT_TRUE(home_tab("Ranking"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::Leaderboard; }));
    const auto& board = [&]() -> const client::comp::BoardUi& { return online().board; };
    const auto loaded = [&] { return !board().loading && board().data.has_value(); };
    ASSERT_TRUE(live_until(loaded));
    EXPECT_EQ(board().data->board, "total");
    EXPECT_EQ(board().data->page, 1u);
    EXPECT_EQ(board().data->pages, 3u) << "45 players and the walker, 20 a page";
    ASSERT_TRUE(board().data->me.has_value()) << "the own standing";
    EXPECT_EQ(board().data->me->nick, kNewNick);
    EXPECT_EQ(board().data->me->points, 1060);
    EXPECT_EQ(board().top.size(), 3u) << "the podium";
    EXPECT_TRUE(shows_row(std::string(kNewNick) + ": 1060")) << "the own row under the standings";
    shot("leaderboard");
    // The arrows on the board's row go round every board.
    for (const char* name : {"classic", "deathmatch", "gold", "paint", "battle_royale", "total"}) {
        press(KeyCode::ArrowRight);
        ASSERT_TRUE(live_until([&] { return loaded() && board().data->board == name; })) << name;
        EXPECT_EQ(board().data->page, 1u);
    }
    // The mouse on the chips: Mata-mata, and Total again.
    for (const auto& [chip, name] : {std::pair{"Mata-mata", "deathmatch"}, std::pair{"Total", "total"}}) {
        ASSERT_NO_FATAL_FAILURE(click_text(chip));
        ASSERT_TRUE(live_until([&] { return loaded() && board().data->board == name; })) << chip;
        EXPECT_EQ(menu().selected, 0u) << "the click selects the chips' row, not " << selected_row();
    }
    // From the standings left to the podium, up to the season.
    press(KeyCode::ArrowDown);
    press(KeyCode::ArrowLeft);
    ASSERT_EQ(selected_row(), board().top[2].nick + ": " + std::to_string(board().top[2].points))
        << "the podium's third place";
    press(KeyCode::ArrowUp);
    ASSERT_TRUE(selected_row().rfind("Temporada", 0) == 0) << selected_row();
    ASSERT_GE(board().seasons.size(), 3u);
    for (std::uint32_t season : {1u, 2u, 1u, 0u}) {
        press(season > board().season ? KeyCode::ArrowRight : KeyCode::ArrowLeft);
        ASSERT_TRUE(live_until([&] {
            return loaded() && board().data->season.id == board().seasons[season].id;
        })) << "season "
            << season;
        EXPECT_EQ(board().season, season);
        if (season == 2) shot("leaderboard-first-season");
    }
    // Down to the first place, along the podium to the standings, down them.
    press({KeyCode::ArrowDown, KeyCode::ArrowRight, KeyCode::ArrowRight});
    ASSERT_TRUE(select_row("Página"));
    for (std::uint32_t page : {2u, 3u}) {
        press(KeyCode::ArrowRight);
        ASSERT_TRUE(live_until([&] { return loaded() && board().data->page == page; })) << "page " << page;
        EXPECT_EQ(board().top.size(), 3u) << "the podium stays on page " << page;
    }
    press(KeyCode::ArrowRight);
    live_until(loaded);
    EXPECT_EQ(board().page, 3u) << "no page past the last";
    press(KeyCode::ArrowLeft);
    ASSERT_TRUE(live_until([&] { return loaded() && board().data->page == 2; }));
    shot("leaderboard-page-2");
    press({KeyCode::ArrowUp, KeyCode::ArrowUp});
    const std::string place = selected_row();
    const std::string other = place.substr(0, place.find(':'));
    ASSERT_NE(other, kNewNick);
    press(KeyCode::Enter);
    ASSERT_TRUE(
        live_until([&] { return menu().page == MenuPage::Profile && online().profile.data.has_value(); }));
    EXPECT_EQ(online().profile.data->nick, other);
    EXPECT_FALSE(online().profile.data->modes.empty()) << "the player's ranks per mode";
    EXPECT_GT(online().profile.data->stats.games, 0u) << "the player's statistics";
    ASSERT_TRUE(select_row("Adicionar aos amigos"));
    shot("profile-other");
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return status() == "Pedido enviado a " + other; })) << status();
    ASSERT_TRUE(live_until([&] { return shows_row("Pedido de amizade enviado"); }));
    shot("profile-request-sent");
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Leaderboard);
    EXPECT_EQ(board().page, 2u);
    EXPECT_EQ(selected_row(), place) << "back where it was";
    // A click on another standing opens its player; a pad's B comes back,
    // its Down and A open the standing below.
    std::string clicked;
    for (const auto& r : board().data->rows) {
        const std::string label = r.nick + ": " + std::to_string(r.points);
        if (label != place && clicked.empty()) clicked = label;
    }
    ASSERT_NO_FATAL_FAILURE(click([&](engine::Entity e) {
        const auto* item = world().get<client::ui::Selectable>(e);
        if (!item || item->index >= view().rows.size()) return false;
        const std::string& label = view().rows[item->index];
        if (label == place) return false;
        for (const auto& r : board().data->rows)
            if (label == r.nick + ": " + std::to_string(r.points)) return clicked = label, true;
        return false;
    }, "another standing"));
    ASSERT_TRUE(
        live_until([&] { return menu().page == MenuPage::Profile && online().profile.data.has_value(); }));
    EXPECT_EQ(online().profile.data->nick, clicked.substr(0, clicked.find(':')));
    engine::inject_gamepad_connected(injected(), kPad);
    frames(2);
    pad_press(GamepadButton::East);
    ASSERT_EQ(menu().page, MenuPage::Leaderboard);
    EXPECT_EQ(board().page, 2u);
    EXPECT_EQ(selected_row(), clicked) << "back on the clicked row";
    pad_press(GamepadButton::DPadDown);
    const std::string below = selected_row();
    ASSERT_NE(below, clicked);
    pad_press(GamepadButton::South);
    ASSERT_TRUE(live_until([&] {
        return menu().page == MenuPage::Profile && online().profile.data.has_value() &&
               online().profile.data->nick == below.substr(0, below.find(':'));
    })) << below;
    shot("profile-by-pad");
    pad_press(GamepadButton::East);
    ASSERT_EQ(menu().page, MenuPage::Leaderboard);
    engine::inject_gamepad_disconnected(injected(), kPad);
    frames(2);
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Home);
    press(KeyCode::ArrowUp);
    ASSERT_TRUE(select_row("Ranqueada", KeyCode::ArrowRight));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Ranked);
    // The account page's record is held until the page's own request
    // brings the one with the ranked results.
    ASSERT_TRUE(live_until([&] { return selected_row() == "Clássico: Ferro I · 40/100"; }))
        << "the league of the classic result, not " << selected_row();
    EXPECT_TRUE(shows_row("Mata-mata: Cobre II · 20/100"));
    EXPECT_EQ(online().ranked, client::online_menu::RankedChoice{}) << "classic alone ticked at first";
    // The mode cards stand side by side.
    press(KeyCode::ArrowRight);
    ASSERT_EQ(selected_row().rfind("Mata-mata", 0), 0u);
    press(KeyCode::Enter);
    EXPECT_EQ(online().ranked.modes, (std::array<bool, 4>{true, true, false, false}));
    press(KeyCode::ArrowDown);
    ASSERT_TRUE(select_row("Qualquer modo: Não", KeyCode::ArrowLeft));
    press(KeyCode::Enter);
    EXPECT_TRUE(online().ranked.any);
    shot("ranked");
    ASSERT_TRUE(select_row("Procurar partida", KeyCode::ArrowRight));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::RankedSearch);
    using Mode = kestrova::core::Mode;
    const auto queued = [&](std::vector<Mode> modes) {
        return live_until([&] {
            const auto links = links_of(*id);
            return std::any_of(links.begin(), links.end(), [&](const auto& l) { return l.queued == modes; });
        });
    };
    EXPECT_TRUE(queued({Mode::Classic, Mode::Deathmatch, Mode::GoldRush, Mode::Paint}))
        << "any mode queues all four";
    shot("ranked-search");
    ASSERT_EQ(selected_row(), "Cancelar");
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Ranked);
    EXPECT_TRUE(queued({})) << "cancelled";
    ASSERT_TRUE(select_row("Battle Royale em esquadrão", KeyCode::ArrowRight));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::RankedSearch);
    EXPECT_TRUE(queued({Mode::BattleRoyale})) << "the squads' battle royale";
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Ranked);
    EXPECT_TRUE(queued({})) << "leaving the search page drops the search";
    EXPECT_FALSE(links_of(*id).empty()) << "the presence link is kept";
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Home);

    // ---- bad replies: each loses nothing, and the page works once it is
    // cleared; the failure's words once in each language
    namespace ws = kestrova::webservice;
    const std::string token = *settings().account_token;
    std::string kept_settings;
    const auto in_language = [&](client::Lang lang, const char* tag) {
        world().resource_mut<client::settings::Settings>()->lang = lang;
        ASSERT_TRUE(live_until([&] {
            return settings_bytes().find(std::string("\"lang\": \"") + tag + "\"") != std::string::npos;
        })) << settings_bytes();
        kept_settings = settings_bytes();
    };
    const auto nothing_lost = [&](const char* after) {
        frames(2);
        EXPECT_EQ(settings().account_token, std::optional<std::string>(token)) << after;
        EXPECT_EQ(stored_token(), std::optional<std::string>(token)) << after;
        EXPECT_EQ(settings_bytes(), kept_settings) << after;
    };
    // The page keeps the board it showed last: the next one must load.
    const auto next_board_loads = [&] {
        const std::string shown = board().data ? board().data->board : std::string();
        press(KeyCode::ArrowRight);
        return live_until([&] { return loaded() && board().data->board != shown; });
    };
    in_language(client::Lang::Pt, "Pt");
    service().set_fault("/api/leaderboard", {ws::FaultKind::Status, 503});
    ASSERT_TRUE(home_tab("Ranking"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::Leaderboard; }));
    ASSERT_TRUE(live_until([&] { return status() == "Resposta inesperada do servidor (503)"; })) << status();
    ASSERT_TRUE(frames_until([&] { return shows("Resposta inesperada do servidor (503)"); }, 10));
    EXPECT_FALSE(shows("Carregando…")) << "a failed page is not loading";
    EXPECT_FALSE(shows("Ninguém por aqui ainda")) << "nor an empty board";
    shot("leaderboard-503");
    nothing_lost("a 503");
    service().clear_faults();
    ASSERT_TRUE(next_board_loads()) << status();

    // A profile that takes 3 s shows it is loading, then the card.
    service().set_fault("/api/profile/", {ws::FaultKind::Slow, 3000});
    press(KeyCode::ArrowDown);
    const std::string slow_place = selected_row();
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Profile);
    EXPECT_TRUE(live_until([&] { return shows("Carregando…"); })) << "the profile's loading line";
    EXPECT_TRUE(online().profile.loading);
    shot("profile-loading");
    ASSERT_TRUE(live_until([&] { return online().profile.data.has_value(); }, std::chrono::seconds(20)));
    EXPECT_EQ(online().profile.data->nick, slow_place.substr(0, slow_place.find(':')));
    service().clear_faults();
    nothing_lost("a slow profile");
    press({KeyCode::Escape, KeyCode::Escape});
    ASSERT_EQ(menu().page, MenuPage::Home);

    // A friends list whose link is cut keeps the one the page had.
    ASSERT_TRUE(home_tab("Amigos"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::Friends; }));
    ASSERT_TRUE(
        live_until([&] { return online().friends.has_value() && !online().friends->outgoing.empty(); }));
    const auto friends = *online().friends;
    service().set_fault("/api/friends", {ws::FaultKind::Closed});
    press(KeyCode::Escape);
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Friends);
    EXPECT_TRUE(live_until([&] { return status() == "Sem conexão com o servidor"; })) << status();
    EXPECT_EQ(online().friends, std::optional(friends)) << "the friends view kept";
    shot("friends-cut");
    nothing_lost("a cut link");
    service().clear_faults();
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Home);

    // The account's record cut in half, in English.
    in_language(client::Lang::En, "En");
    service().set_fault("/api/me", {ws::FaultKind::Malformed});
    ASSERT_TRUE(home_tab("Account"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::Account; }));
    ASSERT_TRUE(live_until([&] { return status() == "Unexpected server response (200)"; })) << status();
    shot("account-cut");
    nothing_lost("a cut body");
    service().clear_faults();
    press(KeyCode::Escape);
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return !online().account_offline && online().account.has_value(); }));
    EXPECT_EQ(online().account->nick, kNewNick);
    press(KeyCode::Escape);

    // 9 MiB for a board page, in Spanish.
    in_language(client::Lang::Es, "Es");
    service().set_fault("/api/leaderboard", {ws::FaultKind::Oversized, 9});
    ASSERT_TRUE(home_tab("Ranking"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::Leaderboard; }));
    ASSERT_TRUE(live_until([&] { return status() == "Sin conexión con el servidor"; })) << status();
    shot("leaderboard-oversized");
    nothing_lost("an oversized answer");
    service().clear_faults();
    ASSERT_TRUE(next_board_loads()) << status();
    in_language(client::Lang::Pt, "Pt");

    // ---- an expired session: Home's account request signs the player out
    service().set_fault("/api/", {ws::FaultKind::ExpiredToken});
    service().clear_faults();
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Home);
    // Home asks for the account unless it has it fresh; the account page
    // always does.
    const auto signed_out = [&] { return !settings().account_token.has_value(); };
    // On a loaded machine Home's answer can come while the bar is walked:
    // the account's tab then turns into sign-in's under the cursor.
    if (!live_until(signed_out, std::chrono::seconds(5)) && find_home_tab("Conta") && !signed_out())
        press(KeyCode::Enter);
    ASSERT_TRUE(live_until(signed_out)) << status();
    for (int i = 0; i < 3 && menu().page != MenuPage::Home; ++i) press(KeyCode::Escape);
    EXPECT_EQ(status(), "Sua sessão expirou: entre de novo");
    EXPECT_TRUE(live_until([&] { return !stored_token().has_value(); }));
    shot("session-expired");
    ASSERT_TRUE(home_tab("Entrar"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::SignIn; }));
    ASSERT_NO_FATAL_FAILURE(sign_in_by_code(kNewEmail));
    ASSERT_TRUE(live_until([&] { return settings().account_token.has_value(); })) << status();
    EXPECT_EQ(menu().page, MenuPage::Home);

    // ---- the account deleted by its code
    ASSERT_TRUE(home_tab("Conta"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::Account; }));
    ASSERT_TRUE(live_until([&] { return online().account.has_value(); }));
    press(KeyCode::ArrowLeft);
    ASSERT_TRUE(select_row("Excluir conta"));
    const std::string sign_in_code = code_for(kNewEmail);
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] {
        return online().pending_form.has_value() || code_for(kNewEmail) != sign_in_code;
    }));
    ASSERT_TRUE(live_until([&] { return code_for(kNewEmail) != sign_in_code; }));
    ASSERT_TRUE(live_until([&] { return selected_row().rfind("Código", 0) == 0; }));
    press(KeyCode::Enter);
    ASSERT_TRUE(type(code_for(kNewEmail)));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return !settings().account_token.has_value(); })) << status();
    EXPECT_EQ(menu().page, MenuPage::Home);
    EXPECT_EQ(status(), "Conta excluída");
    shot("account-deleted");
    EXPECT_FALSE(service().account_by_nick(kNewNick).has_value())
        << "the service no longer knows the account";
    EXPECT_FALSE(service().player_by_id(*id).has_value());
    EXPECT_TRUE(live_until([&] { return !stored_token().has_value(); }));
    EXPECT_TRUE(live_until([&] { return links_of(*id).empty(); }));
}

// Each answer of the form reaches the page drawn: a wrong code, typed
// straight onto the boxes the code's step focuses, shows the service's
// text; with the server gone, Send code ends on "cannot reach the server"
// at once, the button ready again.
TEST_F(AccountWalk, AWrongCodeAndAServerGoneEachEndOnTheirText) {
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    frames(2);
    ASSERT_TRUE(home_tab("Entrar"));
    ASSERT_TRUE(press_until(KeyCode::Enter, [&] { return menu().page == MenuPage::SignIn; }));
    ASSERT_TRUE(select_row("E-mail"));
    press(KeyCode::Enter);
    ASSERT_TRUE(type(kEmail));
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return online().login.step == 1 && !code_for(kEmail).empty(); })) << status();
    ASSERT_EQ(selected_row().rfind("Código", 0), 0u) << "the code's boxes have the focus, not " << selected_row();
    frames(2);

    std::string wrong = code_for(kEmail);
    wrong[0] = wrong[0] == '9' ? '0' : static_cast<char>(wrong[0] + 1);
    ASSERT_TRUE(kestrova::testing::type_text(wrong));
    ASSERT_TRUE(live_until([&] { return online().status && online().status->error; })) << status();
    EXPECT_EQ(status().rfind("Código incorreto. Tentativas restantes: ", 0), 0u) << status();
    frames(2);
    EXPECT_TRUE(shows(status())) << "the page shows " << status();
    EXPECT_FALSE(shows("Conferindo…"));
    EXPECT_FALSE(settings().account_token.has_value());
    shot("sign-in-wrong-code");

    ASSERT_TRUE(select_row("Usar outro e-mail"));
    press(KeyCode::Enter);
    ASSERT_EQ(online().login.step, 0);
    stop_server();
    ASSERT_TRUE(select_row("Enviar código"));
    press(KeyCode::Enter);
    // Refused at once by a port nothing listens on: well inside the
    // request's time-out.
    ASSERT_TRUE(live_until([&] { return !online().pending_form && online().status && online().status->error; },
                           std::chrono::seconds(10)))
        << status();
    EXPECT_EQ(status(), "Sem conexão com o servidor");
    frames(2);
    EXPECT_TRUE(shows("Sem conexão com o servidor"));
    EXPECT_FALSE(shows("Enviando…"));
    shot("sign-in-offline");
}

// Signed in by a development token, as a player who signed in before.
class NickWalk : public AccountWalk {
  protected:
    void seed() override {
        ana = *service().add_dev_account("Ana");
        program_env.emplace_back("KESTROVA_ACCOUNT_TOKEN", ana.token);
    }
    kestrova::webservice::DevAccount ana;
};

// A nickname changed on the account page is the one the game server shows
// at once: the room made next carries it, without waiting for the link to
// greet the server again.
TEST_F(NickWalk, ANewNicknameShowsInTheRoomAtOnce) {
    world().resource_mut<client::settings::Settings>()->lang = client::Lang::Pt;
    ASSERT_TRUE(live_until([&] { return !links_of(ana.id).empty(); })) << "the presence link " << link_text();
    world().commands().queue([](engine::World& w) { client::comp::open_menu_page(w, MenuPage::Account); });
    ASSERT_TRUE(live_until([&] { return menu().page == MenuPage::Account && online().account.has_value(); }));
    ASSERT_TRUE(select_row("Apelido", KeyCode::ArrowUp));
    ASSERT_TRUE(retype(kNewNick));
    ASSERT_TRUE(live_until([&] { return online().account->nick == kNewNick; })) << status();
    EXPECT_EQ(links_of(ana.id).size(), 1u) << "the same link";

    // Created from the players' page, where the room's page opens with it.
    world().commands().queue([](engine::World& w) {
        client::comp::open_menu_page(w, MenuPage::Players);
        client::online_menu::create_or_join_room(w, false);
    });
    const auto& net = [&]() -> const client::net::Net& { return world().resource<client::net::Net>(); };
    ASSERT_TRUE(live_until([&] { return net().room.has_value() && menu().page == MenuPage::Room; }))
        << "a room " << link_text();
    const auto& members = net().room->members;
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, kNewNick);
    ASSERT_TRUE(live_until([&] { return shows(kNewNick); })) << "the room's card";
    EXPECT_FALSE(shows("Ana"));
    shot("room-new-nick");
}

}  // namespace
