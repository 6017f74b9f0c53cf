// The online pages as the account client opens them: what each page asks
// of the service, the shop page's opening row, the openers of the players,
// friends, clan and trophy-road pages, and what runs every frame (kept
// invitations expiring, the friends list kept fresh on its page).

#include <gtest/gtest.h>

#include "account_world.hpp"
#include "client/comp/pages.hpp"
#include "client/comp/profile.hpp"
#include "client/comp/timed.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::comp {
namespace online_pages_test {

using menu::MenuPage;
using testing::AccountWorld;
using testing::ok;

// What a page's opening asked: the request kinds, then the slots called.
std::string asked(AccountWorld& w) {
    std::string out;
    // Each entry ends in a space, so the expected strings below do too, and a page that asks
    // nothing gives an empty string. Requests come before slots whatever order they ran in, so
    // only the order within each group is compared.
    for (const int k : w.kinds_sent()) out += std::to_string(k) + " ";
    for (const auto& c : w.record().calls) out += "[" + c + "] ";
    return out;
}

TEST(PageData, WhatEachPageAsksForSignedInAndOut) {
    // The page is a plain number cast to MenuPage, so the rows depend on the order of that enum: a
    // page inserted in the middle shifts the rows after it.
    struct Row {
        int page;
        const char* in;
        const char* out;
    };
    // 4 account, 11 leaderboard, 13 seasons, 14 friends, 25 own clan, 41
    // trophy road, 43 crates.
    const Row rows[] = {
        // Home's trophy-road badge counts what the road has left to claim,
        // which only the service's road knows.
        {0, "4 41 14 [shop state] ", ""},
        {1, "", ""},
        {2, "", ""},
        {3, "4 ", ""},
        {4, "", ""},
        {5, "", ""},
        {6, "4 [pass if stale] ", ""},
        {7, "", ""},
        {8, "13 11 ", "13 11 "},
        {9, "", ""},
        {10, "4 ", ""},
        {11, "14 ", ""},
        {12, "[shop state] [pass state] ", "[shop state] "},
        {13, "25 43 ", ""},
        {14, "41 43 ", ""},
        {15, "", ""},
        {18, "", ""},
    };
    for (const Row& r : rows)
        for (const bool in : {true, false}) {
            // A fresh world for each row and sign-in state keeps requests and calls from adding
            // up. It also keeps the time of the last friends request from carrying over, on which
            // Home's 14 depends.
            AccountWorld w(in);
            request_page_data(w.world(), static_cast<MenuPage>(r.page));
            EXPECT_EQ(asked(w), in ? r.in : r.out)
                << "page " << r.page << (in ? " signed in" : " signed out");
        }
}

TEST(PageData, TheShopOpensOnTheWornItemElseItsRaceElseTheFirstItemOrRace) {
    // These are static so that the lambdas put into the slots can reach them without capturing
    // anything. They keep their values between cases, so the loop sets all three anew each time.
    static std::vector<ShopRowRef> rows;
    static std::optional<std::string> worn;
    static std::optional<std::size_t> scrolled;
    // Turns a place in the catalogue into its key, since item rows name the item by number while
    // the worn item is named by key.
    const auto key = [](std::size_t i) { return std::string(protocol::cosmetic_catalogue()[i].key); };
    AccountWorld w;
    Neighbours& n = *w.world().resource_mut<Neighbours>();
    n.shop_rows = [](const online_menu::OnlineUi&, bool) { return rows; };
    n.shop_shown_race = [](const online_menu::OnlineUi&) { return std::uint8_t{1}; };
    // The returned view points into the static string, which outlives the call and is not changed
    // until the next case.
    n.worn_item_key = [](const online_menu::OnlineUi&, std::uint8_t race) -> std::optional<std::string_view> {
        EXPECT_EQ(race, 1) << "the key worn for the race shown";
        if (worn) return std::string_view(*worn);
        return std::nullopt;
    };
    n.set_menu_scroll = [](engine::World&, std::size_t row) { scrolled = row; };

    // The expected numbers count rows from the top: 0 is neither a race nor an item, 1 is race 0,
    // 2 is item 5, 3 is race 1 and 4 is item 9.
    const std::vector<ShopRowRef> listed = {
        {0, 0}, {kShopRaceRow, 0}, {kShopItemRow, 5}, {kShopRaceRow, 1}, {kShopItemRow, 9}};
    struct Case {
        std::vector<ShopRowRef> rows;
        std::optional<std::string> worn;
        std::size_t row;
    };
    // With item 9 worn the page opens on row 4. With nothing worn, or a key the catalogue does not
    // know, it opens on row 3, the row of race 1 being shown. A catalogue item that is not listed
    // gives row 1, and a list without race or item rows, or an empty one, gives row 0.
    const Case cases[] = {
        {listed, key(9), 4},
        {listed, std::nullopt, 3},
        {listed, "no-such-key", 3},
        {listed, key(6), 1},  // worn but not listed: the first item or race row
        {{{0, 0}, {kShopRaceRow, 0}}, std::nullopt, 1},
        {{{0, 0}, {2, 0}}, key(9), 0},
        {{}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        rows = c.rows;
        worn = c.worn;
        // Emptied so that a missing call shows up: row 0 is a valid result, and a value left from
        // the previous case could pass for this one's.
        scrolled.reset();
        request_page_data(w.world(), MenuPage::Shop);
        EXPECT_EQ(scrolled, c.row) << (c.worn ? *c.worn : "nothing worn");
    }

    // A missing slot skips the step.
    n.set_menu_scroll = nullptr;
    // There is nothing to check afterwards; the step passes if the page opens without calling the
    // empty slot.
    request_page_data(w.world(), MenuPage::Shop);
}

TEST(Openers, SignedOutTheClanAndFriendsPagesWaitForTheSignIn) {
    AccountWorld w(false);
    // The opener notes the wanted page and sends nothing, as the service could not answer for an
    // account not signed in yet.
    open_clan_page(w.world());
    EXPECT_EQ(w.menu_state().page, MenuPage::SignIn);
    EXPECT_EQ(w.ui().after_sign_in, MenuPage::Clan);
    EXPECT_EQ(w.count(api::GetMyClan::kind), 0u);
    protocol::Account account;
    account.nick = "Ana";
    // Signing in leads on to the noted page, and only now are its requests sent, each once: the
    // own clan and the crates, as for any opening of that page.
    finish_sign_in(w.world(), account, "token-2");
    EXPECT_EQ(w.menu_state().page, MenuPage::Clan);
    EXPECT_EQ(w.count(api::GetMyClan::kind), 1u);
    EXPECT_EQ(w.count(api::GetCrates::kind), 1u);

    AccountWorld f(false);
    open_friends_page(f.world(), 3);
    EXPECT_EQ(f.menu_state().page, MenuPage::SignIn);
    EXPECT_EQ(f.ui().after_sign_in, MenuPage::Friends);
}

TEST(Openers, TheFriendsAndClanPagesOpenClean) {
    AccountWorld w;
    w.answer = [](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
        if (api::api_kind(r) == api::AddFriend::kind)
            return ok(api::reply::FriendAdded{protocol::FriendAdded{true}});
        return std::nullopt;
    };
    // The request leaves a form waiting for its answer, which is held back until settle(). The
    // page is opened in between, so the answer arrives after the form was dropped and finds
    // nowhere to report.
    add_friend(w.world(), "Bia");
    ASSERT_TRUE(w.ui().pending_form);
    w.ui().action_index = 2;
    w.ui().remove_confirm = 7;
    open_friends_page(w.world());
    EXPECT_EQ(w.menu_state().page, MenuPage::Friends);
    EXPECT_FALSE(w.ui().pending_form);
    EXPECT_EQ(w.ui().action_index, 0);
    EXPECT_FALSE(w.ui().remove_confirm);
    w.settle();
    EXPECT_EQ(w.status(), "<none>") << "the friend request's late answer is dropped";

    w.ui().clan_confirm = ClanConfirm{15, 0};
    w.ui().clan_results = {protocol::ClanBrief{}};
    w.ui().clan_query = "pedra";
    w.ui().new_clan_name = "Nova";
    // The 4 ends up as the page's argument. Opening drops the confirmation, the results and the
    // query, which belong to the last visit.
    open_clan_page(w.world(), 4);
    EXPECT_EQ(w.menu_state().page, MenuPage::Clan);
    EXPECT_EQ(w.menu_state().arg, 4u);
    EXPECT_FALSE(w.ui().clan_confirm);
    EXPECT_TRUE(w.ui().clan_results.empty());
    EXPECT_TRUE(w.ui().clan_query.empty());
    EXPECT_EQ(w.ui().new_clan_name, "Nova") << "the typed name of a new clan stays";
}

TEST(Openers, ThePlayersPageKeepsTheArgumentAndAsksForTheAccountSignedIn) {
    for (const bool in : {true, false}) {
        AccountWorld w(in);
        // The replacement only notes the call and leaves the state alone. A status that
        // disappeared would therefore have been cleared by the opener itself.
        w.world().resource_mut<Neighbours>()->reset_online_ui = [](engine::World& world) {
            testing::seen(world, "online ui reset");
        };
        // A new menu state has an empty way back, so the single entry found later must be the one
        // this opening pushed.
        w.menu_state() = menu::MenuState{};
        w.menu_state().arg = 7;
        w.menu_state().selected = 2;
        w.ui().status = online_menu::Status{"kept by the opener", false};
        // The page left behind is kept with its selection of 2, and the new one starts at 0. The
        // argument 7 stays in place instead of being reset, as the page still needs it.
        open_players_page(w.world());
        EXPECT_EQ(w.record().calls, std::vector<std::string>{"online ui reset"});
        EXPECT_EQ(w.menu_state().page, MenuPage::Players);
        EXPECT_EQ(w.menu_state().arg, 7u);
        EXPECT_EQ(w.menu_state().selected, 0u);
        ASSERT_EQ(w.menu_state().back.size(), 1u);
        EXPECT_EQ(w.menu_state().back.back().selected, 2u);
        EXPECT_EQ(w.count(api::GetAccount::kind), in ? 1u : 0u);
        EXPECT_EQ(w.status(), "kept by the opener") << "no clearing of a page opening";
    }
}

TEST(Openers, TheTrophyRoadCommandPlaysItsJingleAndOpensTheRoad) {
    AccountWorld w;
    trophy_road_command(w.world());
    std::vector<std::uint8_t> jingles;
    for (const auto& m : w.world().read_messages<audio::PlaySynth>()) jingles.push_back(m.jingle);
    EXPECT_EQ(jingles, std::vector<std::uint8_t>{7});
    EXPECT_EQ(w.menu_state().page, MenuPage::TrophyRoad);
    EXPECT_EQ(w.count(api::GetTrophyRoad::kind), 1u);
    EXPECT_EQ(w.count(api::GetCrates::kind), 1u);
}

TEST(Openers, RowPromptsClearThroughTheMenusHook) {
    AccountWorld w;
    // Taken from the menu's hooks, not called directly, so the test also fails if the account
    // client did not install it. The two fields are then set one at a time, because each must be
    // cleared without the other being set.
    const auto clear = w.world().resource<menu::Hooks>().clear_row_prompts;
    ASSERT_TRUE(clear);
    w.ui().remove_confirm = 7;
    clear(w.world());
    EXPECT_FALSE(w.ui().remove_confirm);
    w.ui().action_index = 4;
    clear(w.world());
    EXPECT_EQ(w.ui().action_index, 0);
}

TEST(FriendsRefresh, TheHomePageAsksOnlyForAListOlderThan15Seconds) {
    AccountWorld w;
    w.at(2);
    // The list is asked for at 2 s. At 12 s it is 10 s old and Home leaves it; at 18 s it is 16 s
    // old, past the 15, and Home asks a second time.
    refresh_friends(w.world(), 0);
    w.at(12);
    request_page_data(w.world(), MenuPage::Home);
    EXPECT_EQ(w.count(api::GetFriends::kind), 1u);
    w.at(18);
    request_page_data(w.world(), MenuPage::Home);
    EXPECT_EQ(w.count(api::GetFriends::kind), 2u);
}

// The friends page's entries as its module would list them: one row per
// kept invitation, then one per friend.
std::vector<menu::MenuEntry> listed(const std::optional<protocol::FriendsView>& view,
                                    const std::vector<online_menu::KeptInvite>& kept) {
    // Invitations carry their serial and not their place, so an entry can still be recognised
    // after one above it has expired. Friends carry their index, which does not depend on the
    // invitations.
    std::vector<menu::MenuEntry> out{menu::row_entry(menu::EntryKind::MemberRow, 0, 0)};
    for (const auto& k : kept) out.push_back(menu::row_entry(menu::EntryKind::MemberRow, 1, k.serial));
    if (view)
        for (std::size_t i = 0; i < view->friends.size(); ++i)
            out.push_back(menu::row_entry(menu::EntryKind::MemberRow, 2, i));
    return out;
}

TEST(KeptInvites, ExpireAfter120SecondsWithTheSelectionOnItsEntry) {
    AccountWorld w;
    w.world().resource_mut<Neighbours>()->friends_entries = listed;
    w.ui().friends.emplace().friends.resize(2);
    // Received at 100 s and 150 s, the two invitations run out at 220 s and 270 s. With two
    // friends the rows are 0 for the head, 1 and 2 for the invitations, 3 and 4 for the friends.
    w.ui().kept_invites = {{1, "Bia", "ABCD", core::Mode::Classic, 100.0f},
                           {2, "Cid", "WXYZ", core::Mode::Paint, 150.0f}};
    w.ui().sent_invites = {{11, 205.0f}, {12, 215.0f}};
    w.menu_state().page = MenuPage::Home;
    w.menu_state().selected = 3;  // the first friend, after the two invitations
    // The first invitation is 119.9 s old and stays. Of the sent marks, the one of 205 s is 14.9 s
    // old and goes, while the one of 215 s is 4.9 s old and stays. The page is Home, so the expiry
    // does not wait for the friends page.
    w.at(219.9f);
    w.app.update();
    EXPECT_EQ(w.ui().kept_invites.size(), 2u);
    EXPECT_EQ(w.ui().sent_invites.size(), 1u) << "the mark of 205 s is over 10 s old";

    w.menu_state().page = MenuPage::Friends;
    w.at(220.0f);
    w.app.update();
    // At exactly 120 s the invitation is already gone. The rows below move up by one, so the
    // selection goes from 3 to 2 to stay on the same friend.
    ASSERT_EQ(w.ui().kept_invites.size(), 1u);
    EXPECT_EQ(w.ui().kept_invites.front().from, "Cid");
    EXPECT_EQ(w.menu_state().selected, 2u) << "still on the first friend";

    // The selected entry itself gone: the selection stays where it was.
    w.menu_state().selected = 1;
    // Row 1 is the last invitation, which turns 120 s old now. With no entry left to follow, the
    // index stays 1, which is the first friend's row.
    w.at(270.0f);
    w.app.update();
    EXPECT_TRUE(w.ui().kept_invites.empty());
    EXPECT_TRUE(w.ui().sent_invites.empty());
    EXPECT_EQ(w.menu_state().selected, 1u);
}

TEST(KeptInvites, TheFriendsPageReadsTheListAboutEvery5SecondsInTheMenusOnly) {
    AccountWorld w;
    w.menu_state().page = MenuPage::Friends;
    // Runs 161 frames from 1.0 s to 17.0 s. Each time is worked out from the counter instead of by
    // adding tenths, so rounding errors do not build up near the 5 second marks.
    for (int tenth = 0; tenth <= 160; ++tenth) {
        w.at(1.0f + static_cast<float>(tenth) / 10.0f);
        w.app.update();
    }
    EXPECT_EQ(w.count(api::GetFriends::kind), 4u) << "at 1, 6, 11 and 16 s";
    // The tick moves when the resource is opened for writing, even if no value changes. The
    // per-frame work must therefore look first and write only when something is due, or whatever
    // watches this resource would see a change in each frame.
    const engine::Tick before = w.world().resource_tick<online_menu::OnlineUi>();
    w.at(17.5f);
    w.app.update();
    EXPECT_EQ(w.world().resource_tick<online_menu::OnlineUi>(), before)
        << "a frame with nothing due changes nothing";

    *w.world().resource_mut<engine::State<AppState>>() = engine::State<AppState>{AppState::InGame};
    // The last request was at 16 s, so at 40 s one is long overdue and only the match holds it
    // back.
    w.at(40.0f);
    w.app.update();
    EXPECT_EQ(w.count(api::GetFriends::kind), 4u) << "none in a match";

    AccountWorld out(false);
    out.menu_state().page = MenuPage::Friends;
    // The page is open in the menus and no list was ever read, so being signed out is the one
    // reason left for not asking.
    out.at(30.0f);
    out.app.update();
    EXPECT_EQ(out.count(api::GetFriends::kind), 0u);
}

}  // namespace online_pages_test
}  // namespace kestrova::client::comp
