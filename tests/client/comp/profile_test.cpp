// Opening a profile and asking its player for friendship, in a bare App with
// the online menus over a made-up service; and which leaderboard row opens
// whose profile.

#include "client/comp/profile.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/board.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::comp {
namespace profile_test {

using online_menu::OnlineUi;

// Each test builds a Service, whose constructor hooks the Api resource so that requests are kept
// in `sent` and answered in-process, first by the test's own `answer` and otherwise by a stock
// success. The tests call the comp functions directly, read OnlineUi at once for what the call
// itself set, then run settle() so that the answer reaches the page. The last test needs no App:
// it checks board_row_nick against a BoardUi filled by hand.
api::ApiResult reply(api::ApiReply r) { return api::ApiResult{std::move(r)}; }
// A refusal with the service's own error code beside the HTTP status. A bare failure::Http, as in
// the 503 case below, has a status alone and gives a different kind of message.
api::ApiResult service(api::ApiErrorCode code, std::uint16_t status) {
    api::failure::Service s;
    s.status = status;
    s.error.error = code;
    return api::ApiResult{Err(api::ApiFailure{s})};
}

struct Service {
    engine::App app;
    std::vector<api::ApiRequest> sent;
    // A test's override of the stock answers. Returning nullopt falls through to the switch in the
    // constructor, so one kind of request can fail while the others are answered as usual.
    std::function<std::optional<api::ApiResult>(const api::ApiRequest&)> answer;

    // `signed_in` decides just whether the settings carry a token. The account record is separate,
    // and a test that needs one sets it itself.
    explicit Service(Lang lang = Lang::En, bool signed_in = true) {
        auto s = settings::default_settings();
        s.lang = lang;
        if (signed_in) s.account_token = "token-1";
        app.insert_resource(s);
        app.init_resource<menu::MenuState>();
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_message<audio::PlaySfx>();
        // Set after api::plugin, as nothing else here puts an Api in the world. The lambda holds
        // `this`, so a Service must stay where it was built: a copy would leave the hook writing
        // to the old `sent`.
        world().resource_mut<api::Api>()->answer_hook = [this](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            // Recorded before it is answered, so count() includes the requests a test makes fail.
            sent.push_back(r);
            if (answer)
                if (auto a = answer(r)) return a;
            switch (api::api_kind(r)) {
                case api::GetProfile::kind: {
                    protocol::Profile p;
                    // Echoes the nickname asked for, so data->nick shows whose answer arrived.
                    p.nick = std::get<api::GetProfile>(r).nick;
                    p.stats.games = 3;
                    p.stats.wins = 2;
                    return reply(api::reply::Profile{p});
                }
                case api::GetFriends::kind:
                    return reply(api::reply::Friends{protocol::FriendsView{}});
                case api::AddFriend::kind:
                    // false reads as a request sent; true, set by some cases below, reads as being
                    // friends already.
                    return reply(api::reply::FriendAdded{protocol::FriendAdded{false}});
                default:
                    return reply(api::reply::Done{});
            }
        };
    }
    engine::World& world() { return app.world(); }
    OnlineUi& ui() { return *world().resource_mut<OnlineUi>(); }
    void settle() {
        app.update();
        app.update();
    }
    std::string status() { return ui().status ? ui().status->text : "<none>"; }
    std::size_t count(std::uint8_t kind) {
        return static_cast<std::size_t>(
            std::ranges::count_if(sent, [kind](const api::ApiRequest& r) { return api::api_kind(r) == kind; }));
    }
};

TEST(Profile, OpeningShowsLoadingThenTheAnswer) {
    Service s;
    // Planted as a leftover from an earlier page, to show that opening clears it.
    s.ui().status = online_menu::Status{"old", false};
    open_player_profile(s.world(), "Bia");
    const auto& state = s.world().resource<menu::MenuState>();
    EXPECT_EQ(state.page, menu::MenuPage::Profile);
    EXPECT_EQ(state.back.size(), 1u);
    EXPECT_TRUE(s.ui().profile.loading);
    EXPECT_EQ(s.ui().profile.nick, "Bia");
    EXPECT_FALSE(s.ui().status) << "the page opens clean";
    s.settle();
    ASSERT_TRUE(s.ui().profile.data);
    EXPECT_EQ(s.ui().profile.data->nick, "Bia");
    EXPECT_FALSE(s.ui().profile.loading);
    EXPECT_EQ(s.count(api::GetFriends::kind), 1u) << "signed in: the friends list, for the button";

    // A second opening makes the first answer stale.
    s.answer = [](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        if (api::api_kind(r) == api::GetProfile::kind) return service(api::ApiErrorCode::NotFound, 404);
        return std::nullopt;
    };
    open_player_profile(s.world(), "Ninguem");
    // Both openings happen with no frame between them. The request number has to differ even for
    // the same nickname, since the name cannot tell the two answers apart.
    const std::uint64_t first = s.ui().profile.req;
    open_player_profile(s.world(), "Ninguem");
    EXPECT_NE(s.ui().profile.req, first);
    s.settle();
    EXPECT_FALSE(s.ui().profile.data);
    EXPECT_FALSE(s.ui().profile.loading) << "loading ends on a failure too";
    EXPECT_EQ(s.status(), "Not found");
    EXPECT_TRUE(s.ui().status->error);

    // Without a token the profile itself still arrives; it is the friends request that is left
    // out.
    Service out(Lang::Pt, false);
    open_player_profile(out.world(), "Bia");
    out.settle();
    EXPECT_EQ(out.count(api::GetFriends::kind), 0u) << "signed out: no friends list";
    EXPECT_TRUE(out.ui().profile.data);
}

TEST(Profile, AskingForFriendship) {
    struct Case {
        Lang lang;
        // Replaces the stock AddFriend answer. nullopt keeps it, so the first case runs on
        // FriendAdded{false}.
        std::optional<api::ApiResult> answer;
        std::string status;
        bool error;
    };
    const Case cases[] = {
        {Lang::Pt, std::nullopt, "Pedido enviado a Bia", false},
        {Lang::En, reply(api::reply::FriendAdded{protocol::FriendAdded{true}}), "You and Bia are now friends", false},
        {Lang::Es, reply(api::reply::FriendAdded{protocol::FriendAdded{true}}), "Ahora tú y Bia son amigos", false},
        {Lang::En, service(api::ApiErrorCode::NotFound, 404), "We could not find anyone with that nickname", true},
        {Lang::Pt, api::ApiResult{Err(api::ApiFailure{api::failure::Http{503}})}, "Resposta inesperada do servidor (503)",
         true},
    };
    for (const Case& c : cases) {
        Service s(c.lang);
        // Holding `c` by reference is fine because `cases` outlives each Service built in the
        // loop.
        s.answer = [&c](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            if (api::api_kind(r) == api::AddFriend::kind) return c.answer;
            return std::nullopt;
        };
        add_friend(s.world(), "Bia");
        // Kept from the moment of asking, because the answers built here carry no nickname and the
        // status text needs one.
        EXPECT_EQ(s.ui().friend_nick, "Bia");
        s.settle();
        EXPECT_EQ(s.status(), c.status);
        EXPECT_EQ(s.ui().status->error, c.error);
        if (!c.error) {
            EXPECT_EQ(s.ui().friend_nick, "") << "the answer took the name";
        }
        EXPECT_EQ(s.count(api::GetFriends::kind), 1u) << "the list is asked for again in every case";
    }

    Service s;
    // SetNick takes the single form slot first. add_friend must then leave friend_nick alone, or
    // the name would stay behind with no answer to clear it.
    ASSERT_TRUE(send_form_request(s.world(), api::SetNick{"Zoe"}));
    add_friend(s.world(), "Bia");
    EXPECT_EQ(s.ui().friend_nick, "") << "another form request is on its way";
    s.settle();
    EXPECT_EQ(s.count(api::AddFriend::kind), 0u);
}

TEST(Profile, TheFriendRowOnlyAsksWhenItMayAndSignOutForgetsTheRequest) {
    Service s;
    // The press below carries no name: the row acts on the profile being shown, so its nickname is
    // set by hand.
    s.ui().profile.nick = "Bia";
    protocol::FriendsView view;
    view.friends.push_back({});
    // Differs from "Bia" in case, as "BIA" does further down: the relation has to be found
    // whatever the case.
    view.friends.back().nick = "bia";
    s.ui().friends = view;
    // Of the relations met here, 2 is a friend, 3 has a request out and 1 may be asked. Just 1
    // lets the press through.
    EXPECT_EQ(menu::friend_relation(s.ui(), "Bia"), 2);
    EXPECT_FALSE(run_comp_menu_entry(s.world(), 30, 0, 0, true)) << "already friends: not handled";
    s.ui().friends->friends.clear();
    s.ui().friends->outgoing.push_back({4, "BIA"});
    EXPECT_EQ(menu::friend_relation(s.ui(), "Bia"), 3);
    EXPECT_FALSE(run_comp_menu_entry(s.world(), 30, 0, 0, true)) << "already asked";
    // Frames run before counting, so a request sent by a refused press would have time to show.
    s.settle();
    EXPECT_EQ(s.count(api::AddFriend::kind), 0u);
    s.ui().friends->outgoing.clear();
    EXPECT_EQ(menu::friend_relation(s.ui(), "Bia"), 1);
    EXPECT_FALSE(run_comp_menu_entry(s.world(), 30, 0, 1, false)) << "a step is no press";
    EXPECT_TRUE(run_comp_menu_entry(s.world(), 30, 0, 0, true));
    EXPECT_EQ(s.ui().friend_nick, "Bia");
    // No frame has run since the press, so the request is still unanswered. The name and the
    // friends list go together, leaving nothing for the next account.
    sign_out(s.world(), "bye", false);
    EXPECT_EQ(s.ui().friend_nick, "");
    EXPECT_FALSE(s.ui().friends);
    EXPECT_FALSE(s.ui().friends_req);
}

TEST(Profile, ViewProfileOpensTheAccountsOwn) {
    Service s;
    // The token is set, but the nickname comes from the account record, which is still empty.
    EXPECT_FALSE(run_comp_menu_entry(s.world(), 22, 0, 0, true)) << "no record: nothing to open";
    s.ui().account = protocol::Account{};
    s.ui().account->nick = "Ana";
    EXPECT_TRUE(run_comp_menu_entry(s.world(), 22, 0, 0, true));
    EXPECT_EQ(s.ui().profile.nick, "Ana");
    EXPECT_EQ(s.world().resource<menu::MenuState>().page, menu::MenuPage::Profile);
}

protocol::BoardRow row(const char* nick) {
    protocol::BoardRow r;
    r.nick = nick;
    return r;
}

TEST(Profile, LeaderboardRowsOpenTheirPlayers) {
    BoardUi b;
    b.top = {row("T1"), row("T2"), row("T3")};
    struct Case {
        std::uint8_t code;
        std::uint64_t index;
        std::optional<std::string> nick;
    };
    // With no page loaded, code 15 reads `top`: index 1 gives T2 and index 3 is one past its three
    // rows. Codes 16 and 17 have nothing to read.
    const Case before[] = {{15, 1, "T2"}, {15, 3, std::nullopt}, {16, 0, std::nullopt}, {17, 0, std::nullopt}};
    // The code is cast because a uint8_t would be streamed as a character.
    for (const Case& c : before) EXPECT_EQ(board_row_nick(b, c.code, c.index), c.nick) << int(c.code) << c.index;
    protocol::LeaderboardPage page;
    page.page = 1;
    page.rows = {row("P1"), row("P2"), row("P3"), row("P4")};
    page.me = row("Eu");
    b.data = page;
    // Page 1 wins over `top`: code 15 at 0 gives P1, not T1. Code 16 reads the same rows, so 3 is
    // the last and 4 is past the end; code 17 gives `me`.
    const Case first[] = {{15, 0, "P1"}, {16, 3, "P4"}, {16, 4, std::nullopt}, {17, 0, "Eu"}};
    for (const Case& c : first) EXPECT_EQ(board_row_nick(b, c.code, c.index), c.nick) << int(c.code) << c.index;
    // The rows are still P1 to P4, but with page number 2 code 15 goes back to `top`, so index 2
    // gives T3 and not P3.
    b.data->page = 2;
    EXPECT_EQ(board_row_nick(b, 15, 2), "T3") << "later pages: the kept top";
}

}  // namespace profile_test
}  // namespace kestrova::client::comp
