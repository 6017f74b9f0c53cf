// The ranked queue from the league page and the presence link: the ticks,
// the two searches with what they send and open, and when the presence link
// opens, stays and goes. The link is started but never answered (nothing
// listens on its port), so what is sent waits in its queue.
#include <gtest/gtest.h>

#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/ranked.hpp"
#include "client/comp/sign_in.hpp"
#include "client/comp/timed.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::comp {
namespace {

namespace cm = protocol::client_msg;
using menu::MenuPage;
using online_menu::RankedChoice;

// RankedWorld holds an App with the online menus, a Net, settings and a clock, and starts on the
// Ranked page with Home behind it. The tests press rows through press() and step(), set the clock
// with at(), call keep_server_link by hand, then read Net, OnlineUi and the menu page. No frames
// are run, so a change seen after a call was made by that call. A search leaves a SearchRanked in
// the Net's queue, where searched() finds it, and Connected is a state the tests set themselves.
struct RankedWorld {
    explicit RankedWorld(bool signed_in = true) {
        app.add_plugin(online_menu::plugin);
        app.insert_resource(net::Net{});
        settings::Settings s;
        // Given without scheme or path; the first presence test expects the link to add ws and
        // /ws.
        s.server_url = "127.0.0.1:9";
        // Used as the online name just when there is no token, as the last presence test shows.
        s.player_name = "Ana";
        if (signed_in) s.account_token = "token-1";
        app.insert_resource(std::move(s));
        app.init_resource<menu::MenuState>();
        app.add_message<audio::PlaySfx>();
        app.add_message<audio::PlaySynth>();
        app.init_resource<engine::Time>();
        menu().page = MenuPage::Ranked;
        menu().back = {{MenuPage::Home, 0, 0}};
    }
    // Runs before the members are destroyed, so the link is dropped while the App still holds the
    // Net.
    ~RankedWorld() { net::net_drop_connection(net()); }
    engine::World& w() { return app.world(); }
    net::Net& net() { return *w().resource_mut<net::Net>(); }
    online_menu::OnlineUi& ui() { return *w().resource_mut<online_menu::OnlineUi>(); }
    menu::MenuState& menu() { return *w().resource_mut<menu::MenuState>(); }
    settings::Settings& settings() { return *w().resource_mut<settings::Settings>(); }
    void at(double secs) {
        // Sets the clock outright instead of adding to it, in whole milliseconds: 12.5 becomes
        // 12500.
        w().resource_mut<engine::Time>()->elapsed = engine::Duration::millis(static_cast<std::int64_t>(secs * 1000));
    }
    // Enters where a menu row does, with true as the last argument for a press; step() passes
    // false. The result says whether the entry was handled.
    bool press(menu::AccountRowTag tag, std::uint64_t value = 0) {
        return run_comp_menu_entry(w(), static_cast<std::uint8_t>(tag), value, 1, true);
    }
    bool step(menu::AccountRowTag tag, std::uint64_t value = 0) {
        return run_comp_menu_entry(w(), static_cast<std::uint8_t>(tag), value, 1, false);
    }
    // Takes the first search in the queue, whatever waits ahead of it. nullopt means no search was
    // queued, which is not the same as a search with an empty list.
    std::optional<std::vector<core::Mode>> searched() {
        for (const protocol::ClientMsg& m : net().queue)
            if (const auto* s = std::get_if<cm::SearchRanked>(&m)) return s->modes;
        return std::nullopt;
    }
    engine::App app;
};

using T = menu::AccountRowTag;
constexpr auto C = core::Mode::Classic, D = core::Mode::Deathmatch, G = core::Mode::GoldRush, P = core::Mode::Paint;

TEST(RankedChoice, TicksAnyModeAndTheModesSent) {
    struct Case {
        const char* what;
        RankedChoice before;
        int toggle;  // a mode, -1 for any mode, -2 for nothing
        RankedChoice after;
        // All four ids when any mode is on, whatever is ticked; otherwise the ticked ones in
        // rising order, and none when nothing is ticked.
        std::vector<std::uint8_t> ids;
    };
    // In the third case 0 and 2 are ticked under any mode; toggling 1 turns any mode off and drops
    // them, leaving {1}. In the sixth, turning any mode on keeps the tick on 1 beneath it. The
    // default ticks mode 0, and toggling 4 leaves it so.
    const Case cases[] = {
        {"the default", {}, -2, {}, {0}},
        {"any mode with Paint", {true, {false, false, false, true}}, -2, {true, {false, false, false, true}}, {0, 1, 2, 3}},
        {"a mode while any is on leaves it alone", {true, {true, false, true, false}}, 1,
         {false, {false, true, false, false}}, {1}},
        {"a mode flips", {false, {true, false, false, false}}, 2, {false, {true, false, true, false}}, {0, 2}},
        {"the last tick off", {false, {true, false, false, false}}, 0, {false, {false, false, false, false}}, {}},
        {"any mode keeps the ticks under it", {false, {false, true, false, false}}, -1, {true, {false, true, false, false}},
         {0, 1, 2, 3}},
        {"no mode above 3", {}, 4, {}, {0}},
    };
    for (const Case& c : cases) {
        RankedChoice choice = c.before;
        if (c.toggle == -1) flip_any_mode(choice);
        // Tested for 0 or more first, as -1 cast to uint64_t would be a huge mode number.
        if (c.toggle >= 0) toggle_ranked_mode(choice, static_cast<std::uint64_t>(c.toggle));
        EXPECT_EQ(choice, c.after) << c.what;
        EXPECT_EQ(checked_mode_ids(choice), c.ids) << c.what;
    }
}

TEST(RankedSearch, FindMatchQueuesTheTickedModesAndOpensTheSearchPage) {
    RankedWorld o;
    // Paint is ticked, but any mode is on, so the search must go out with all four.
    o.ui().ranked = {true, {false, false, false, true}};
    o.at(12.5);
    EXPECT_TRUE(o.press(T::FindMatch));
    EXPECT_EQ(o.searched(), (std::vector<core::Mode>{C, D, G, P})) << "waits in the queue while the link is down";
    EXPECT_EQ(o.net().state, net::Connecting);
    // A search opens the link with `quiet` off, where keep_server_link turns it on.
    EXPECT_FALSE(o.net().quiet);
    EXPECT_EQ(o.menu().page, MenuPage::RankedSearch);
    ASSERT_FALSE(o.menu().back.empty());
    EXPECT_EQ(o.menu().back.back().page, MenuPage::Ranked);
    // Both lists get the same ids here. queued_modes is the one the later tests expect to be
    // emptied when the search stops or the player signs out.
    EXPECT_EQ(o.ui().queued_modes, (std::vector<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(o.ui().ranked_modes, (std::vector<std::uint8_t>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(o.ui().queued_at, 12.5f);
    EXPECT_TRUE(o.ui().searching);
    // kNoMode means that no match has been found. The last test puts a mode here to act as a found
    // match.
    EXPECT_EQ(o.net().found_mode, net::kNoMode);
}

TEST(RankedSearch, SquadsQueueBattleRoyaleWhateverIsTicked) {
    RankedWorld o;
    // Classic and Deathmatch are ticked, yet neither may reach the squad search, which sends its
    // one fixed mode.
    o.ui().ranked = {false, {true, true, false, false}};
    EXPECT_TRUE(o.press(T::SquadSearch));
    EXPECT_EQ(o.searched(), (std::vector<core::Mode>{core::Mode::BattleRoyale}));
    EXPECT_EQ(o.menu().page, MenuPage::RankedSearch);
}

TEST(RankedSearch, NothingTickedSaysSoAndSignedOutSignsInFirst) {
    RankedWorld o;
    o.settings().lang = Lang::Pt;
    // With any mode off and no ticks, checked_mode_ids gives an empty list. The search has to stop
    // there, before it changes the page, the queue or the link.
    o.ui().ranked = {false, {false, false, false, false}};
    EXPECT_TRUE(o.press(T::FindMatch));
    ASSERT_TRUE(o.ui().status);
    EXPECT_EQ(o.ui().status->text, "Marque pelo menos um modo");
    EXPECT_TRUE(o.ui().status->error);
    EXPECT_EQ(o.menu().page, MenuPage::Ranked);
    EXPECT_FALSE(o.searched());
    EXPECT_EQ(o.net().state, net::Idle);

    // Signed out, the press still counts as handled, but it leads to the sign-in page and queues
    // no search to go out later.
    RankedWorld out(false);
    EXPECT_TRUE(out.press(T::FindMatch));
    EXPECT_EQ(out.menu().page, MenuPage::SignIn);
    EXPECT_FALSE(out.ui().after_sign_in) << "no page to follow";
    EXPECT_FALSE(out.searched());
    RankedWorld squads(false);
    EXPECT_TRUE(squads.press(T::SquadSearch));
    EXPECT_EQ(squads.menu().page, MenuPage::SignIn);
}

TEST(RankedSearch, StepsToggleTheModesButNeverSearch) {
    RankedWorld o;
    EXPECT_FALSE(o.step(T::FindMatch));
    EXPECT_FALSE(o.step(T::SquadSearch));
    EXPECT_EQ(o.menu().page, MenuPage::Ranked);
    EXPECT_FALSE(o.searched());
    // A step is enough to toggle: from the default {0}, mode 1 joins it.
    EXPECT_TRUE(o.step(T::RankedMode, 1));
    EXPECT_EQ(o.ui().ranked.modes, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_TRUE(o.step(T::AnyMode));
    EXPECT_TRUE(o.ui().ranked.any);
    // There is no mode 7, so the entry is not handled. Any mode staying on shows that the refused
    // toggle did not switch it off, as a valid one would.
    EXPECT_FALSE(o.press(T::RankedMode, 7)) << "above 3 nothing changes";
    EXPECT_TRUE(o.ui().ranked.any);
    EXPECT_FALSE(o.press(T::CancelSearch)) << "the menu's way back, not an account entry";
}

TEST(RankedSearch, TheRankedEntryOpensTheLeagueOrSignsInForIt) {
    for (const bool in : {true, false}) {
        RankedWorld o(in);
        o.menu().page = MenuPage::Home;
        o.menu().back.clear();
        menu::MenuEntry ranked;
        ranked.kind = menu::EntryKind::Ranked;
        // Taken from the Hooks table, indexed by entry kind, so this also shows that the online
        // menus' plugin registered an action for it.
        const auto action = o.w().resource<menu::Hooks>().actions[static_cast<std::size_t>(menu::EntryKind::Ranked)];
        ASSERT_TRUE(action);
        EXPECT_FALSE(action(o.w(), ranked, 1, false)) << "a press only";
        EXPECT_TRUE(action(o.w(), ranked, 1, true));
        EXPECT_EQ(o.menu().page, in ? MenuPage::Ranked : MenuPage::SignIn);
        // Signed out, the page wanted is remembered in after_sign_in, to be opened once sign-in is
        // done.
        EXPECT_EQ(o.ui().after_sign_in, in ? std::nullopt : std::optional(MenuPage::Ranked));
    }
}

TEST(PresenceLink, OpensAtOnceSignedInThenAtMostEvery30Seconds) {
    RankedWorld o;
    // No attempt has been made yet, so the link opens at once, and the next attempt is put at 5 +
    // 30 = 35 s.
    o.at(5);
    keep_server_link(o.w());
    ASSERT_TRUE(o.net().link);
    EXPECT_EQ(o.net().state, net::Connecting);
    EXPECT_TRUE(o.net().quiet);
    EXPECT_EQ(o.net().server_url, "ws://127.0.0.1:9/ws");
    EXPECT_EQ(o.net().token, "token-1");
    EXPECT_EQ(o.net().name, "Jogador") << "a token, no record, no greeting";
    EXPECT_DOUBLE_EQ(o.net().next_attempt, 35.0);

    // The link fell: not again before the 30 s are up.
    net::net_drop_connection(o.net());
    // Either side of that limit: 34.9 s does nothing, while 35 s opens the link and moves the next
    // attempt to 65 s.
    o.at(34.9);
    keep_server_link(o.w());
    EXPECT_EQ(o.net().state, net::Idle);
    o.at(35);
    keep_server_link(o.w());
    EXPECT_EQ(o.net().state, net::Connecting);

    // Connected without a greeting by the retry time: torn down to retry.
    o.net().state = net::Connected;
    // Still within the wait, so the link is left alone. At 65 s the call ends with it Idle:
    // dropping and opening again take separate calls.
    o.at(64.9);
    keep_server_link(o.w());
    EXPECT_EQ(o.net().state, net::Connected);
    o.at(65);
    keep_server_link(o.w());
    EXPECT_EQ(o.net().state, net::Idle);
}

TEST(PresenceLink, GoesOnSignOutAndANewTokenAndStaysInARoom) {
    RankedWorld o;
    keep_server_link(o.w());
    ASSERT_EQ(o.net().state, net::Connecting);
    // The link was opened with token-1, so it no longer matches the settings and is dropped. The
    // clock has not moved since, so the second call must not open a new one.
    o.settings().account_token = "token-2";
    keep_server_link(o.w());
    EXPECT_EQ(o.net().state, net::Idle) << "a changed token";
    keep_server_link(o.w());
    EXPECT_EQ(o.net().state, net::Idle) << "rebuilt only once the retry time has passed";

    RankedWorld room;
    keep_server_link(room.w());
    // The room counts before the token: removing the token changes nothing until the room is gone
    // too.
    room.net().room = protocol::RoomView{};
    room.settings().account_token.reset();
    keep_server_link(room.w());
    EXPECT_EQ(room.net().state, net::Connecting) << "a room keeps its link";
    room.net().room.reset();
    keep_server_link(room.w());
    EXPECT_EQ(room.net().state, net::Idle) << "signed out";
    // Well past the retry time, so it is the missing token and not the wait that keeps the link
    // down.
    room.at(100);
    keep_server_link(room.w());
    EXPECT_EQ(room.net().state, net::Idle) << "no token, no presence";

    // A link a room or the queue opened is not the presence link's.
    RankedWorld queued;
    // Opened by sync_server_link, so the token change that dropped the first link must leave this
    // one up.
    online_menu::sync_server_link(queued.w());
    queued.settings().account_token = "token-2";
    keep_server_link(queued.w());
    EXPECT_EQ(queued.net().state, net::Connecting);
}

TEST(PresenceLink, SignInRestartsTheLinkOutsideARoomAndSignOutKeepsARoomsLink) {
    RankedWorld o(false);
    // A link opened while signed out, which finish_sign_in has to replace. keep_server_link then
    // opens a new one at the same clock time, so no 30 s wait may remain.
    online_menu::sync_server_link(o.w());
    o.at(3);
    protocol::Account account;
    account.nick = "Ana";
    finish_sign_in(o.w(), account, "token-9");
    EXPECT_EQ(o.net().state, net::Idle) << "torn down for the new identity";
    keep_server_link(o.w());
    EXPECT_EQ(o.net().state, net::Connecting) << "and opened again at once";
    EXPECT_EQ(o.net().token, "token-9");
    EXPECT_EQ(o.net().name, "Ana");

    o.net().room = protocol::RoomView{};
    sign_out(o.w(), "bye", false);
    EXPECT_EQ(o.net().state, net::Connecting) << "inside a room the link stays";
    o.net().room.reset();
    // Stands for a running search. Signing in again gives sign_out a session to end, and outside a
    // room that drops the link and forgets the queued modes.
    o.ui().queued_modes = std::vector<std::uint8_t>{1};
    finish_sign_in(o.w(), account, "token-9");
    sign_out(o.w(), "bye", false);
    EXPECT_EQ(o.net().state, net::Idle);
    EXPECT_FALSE(o.ui().queued_modes);
}

TEST(PresenceLink, SyncReconnectsAnIdleLinkWithTheSameAddressAndToken) {
    RankedWorld o;
    online_menu::sync_server_link(o.w());
    ASSERT_EQ(o.net().state, net::Connecting);
    // Makes the link look like one that was replaced and went idle. The same address and token
    // must not count as nothing to do, and both flags have to be reset with the new attempt.
    o.net().state = net::Idle;
    o.net().quiet = true;
    o.net().replaced = true;
    online_menu::sync_server_link(o.w());
    EXPECT_EQ(o.net().state, net::Connecting);
    EXPECT_FALSE(o.net().quiet);
    EXPECT_FALSE(o.net().replaced);
}

TEST(PresenceLink, ThePlayersNameOnTheServer) {
    // Each step adds a source that must win over the last: the fixed name in either language, the
    // greeting's account, then the account record. Without a token the settings' name is used,
    // though both accounts are still set.
    RankedWorld o;
    for (const Lang lang : {Lang::Pt, Lang::En}) {
        o.settings().lang = lang;
        EXPECT_EQ(online_menu::online_player_name(o.w()), "Jogador");
    }
    o.net().account = protocol::AccountRef{};
    o.net().account->nick = "Greeted";
    EXPECT_EQ(online_menu::online_player_name(o.w()), "Greeted");
    o.ui().account = protocol::Account{};
    o.ui().account->nick = "Known";
    EXPECT_EQ(online_menu::online_player_name(o.w()), "Known");
    o.settings().account_token.reset();
    EXPECT_EQ(online_menu::online_player_name(o.w()), "Ana");
}

}  // namespace
}  // namespace kestrova::client::comp

namespace kestrova::client::comp {
namespace {

TEST(RankedSearch, BackFromTheSearchStopsItUnlessAMatchWasFound) {
    RankedWorld o;
    o.ui().ranked = {false, {false, true, false, false}};
    o.press(T::FindMatch);
    ASSERT_EQ(o.menu().page, MenuPage::RankedSearch);
    // The search page's Cancel is the way back, with the back sound.
    menu::MenuEntry cancel;
    cancel.kind = menu::EntryKind::AccountRow;
    // Run through the AccountRow action because run_comp_menu_entry itself does not handle
    // CancelSearch.
    cancel.row = menu::RowPayload{static_cast<std::uint64_t>(T::CancelSearch), 0};
    const auto action = o.w().resource<menu::Hooks>().actions[static_cast<std::size_t>(menu::EntryKind::AccountRow)];
    // false does not mean that nothing happened: the page changes and StopSearch is queued. It
    // keeps the confirm sound from playing over the back sound already sent.
    EXPECT_FALSE(action(o.w(), cancel, 1, true)) << "its own sound, not the confirm's";
    EXPECT_EQ(o.menu().page, MenuPage::Ranked);
    EXPECT_EQ(o.net().queue.back(), protocol::ClientMsg{cm::StopSearch{}});
    EXPECT_FALSE(o.ui().searching);
    EXPECT_FALSE(o.ui().queued_modes);
    bool back_sound = false;
    // Other sounds may have been sent on the way, so 19 is looked for among them.
    for (const auto& m : o.w().read_messages<audio::PlaySfx>()) back_sound = back_sound || m.id == 19;
    EXPECT_TRUE(back_sound);

    // Found: the ticket is on its way, so nothing is stopped.
    o.press(T::FindMatch);
    // With a mode in found_mode, going back must leave the queue at its size, with no StopSearch
    // added, and still reset found_mode to kNoMode.
    o.net().found_mode = 1;
    const std::size_t queued = o.net().queue.size();
    menu::menu_back(o.w());
    EXPECT_EQ(o.net().queue.size(), queued);
    EXPECT_EQ(o.net().found_mode, net::kNoMode);
    // Nothing pending: nothing sent either.
    o.menu().page = MenuPage::RankedSearch;
    menu::menu_back(o.w());
    EXPECT_EQ(o.net().queue.size(), queued);
}

}  // namespace
}  // namespace kestrova::client::comp
