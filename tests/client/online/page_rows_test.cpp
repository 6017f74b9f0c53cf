// The rows of the players and room pages for the states a player meets:
// signed out or in, host or guest, the room's mode, squads and map.
#include "client/online/page_rows.hpp"

#include <gtest/gtest.h>

#include <string>

#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/online_ui.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::client::online_menu {
namespace {

using menu::MenuPage;

// Joins the entries' texts with one space between them and none at either end, so a test can
// compare a whole page, order included, with one string. An empty list gives an empty string.
std::string entry_texts(const std::vector<menu::MenuEntry>& entries) {
    std::string out;
    for (const auto& e : entries) out += (out.empty() ? "" : " ") + menu::entry_text(e);
    return out;
}

// Builds the page through the same page_entries call for each test, with argument 0 and Classic
// fixed; a room's own mode comes from net. The context holds only the addresses of net and ui, so
// both must live until page_entries returns. A temporary passed by a test does, because it lasts
// to the end of the full expression.
std::string rows_of(MenuPage page, const net::Net& net, const OnlineUi& ui, bool signed_in) {
    menu::PageContext c;
    c.net = &net;
    c.online = &ui;
    c.signed_in = signed_in;
    return entry_texts(menu::page_entries(page, 0, core::Mode::Classic, c, false));
}

// The room has a free place when members is below capacity, which decides whether the friend gets
// a row.
protocol::Friend in_lobby(std::int64_t id, std::uint8_t members, std::uint8_t capacity) {
    protocol::Friend f;
    f.id = id;
    f.presence = protocol::presence::Lobby{"ABCD", core::Mode::Classic, members, capacity};
    return f;
}

// Leaves the presence at its default, which the page must not list as a friend to join.
protocol::Friend offline_friend(std::int64_t id) {
    protocol::Friend f;
    f.id = id;
    return f;
}

TEST(PlayersRows, SignedOutAndSignedIn) {
    net::Net net;
    OnlineUi ui;
    EXPECT_EQ(rows_of(MenuPage::Players, net, ui, false), "CreateRoom CodeField NameField SignIn");
    EXPECT_EQ(rows_of(MenuPage::Players, net, ui, true), "CreateRoom CodeField Friends");

    // Three invitations, one more than the page takes, so serial 9 must be missing from the rows.
    for (std::uint32_t serial : {7u, 8u, 9u}) ui.kept_invites.push_back({serial, "Bia", "WXYZ", core::Mode::Paint, 0});
    ui.friends.emplace();
    // Friend 40 is skipped because the room is full (4 of 4) and 42 because there is no lobby.
    // With the two cards and two invitations, 41 and 43 bring the page to six rows, so 44 and 45
    // are left out although they have places. The Friends row comes after that limit.
    ui.friends->friends = {in_lobby(40, 4, 4), in_lobby(41, 2, 4), offline_friend(42), in_lobby(43, 1, 8),
                           in_lobby(44, 3, 4), in_lobby(45, 1, 2)};
    EXPECT_EQ(rows_of(MenuPage::Players, net, ui, true),
              "CreateRoom CodeField MemberRow(2, 7) MemberRow(2, 8) MemberRow(6, 41) MemberRow(6, 43) Friends")
        << "two invitations at most, then friends with a free place until six rows";
}

// One player's situation and the exact rows expected, in order.
struct RoomCase {
    const char* what;
    core::Mode mode;
    std::uint8_t team_size;
    bool host, signed_in, ranked, searching;
    const char* rows;
};

TEST(RoomPageRows, WhatEachPlayerMayDo) {
    const RoomCase cases[] = {
        {"classic host", core::Mode::Classic, 1, true, false, false, false,
         "ShareInvite RoomMode RoomMap RoomBots Rules StartRoom LeaveRoom"},
        {"classic host signed in", core::Mode::Classic, 1, true, true, false, false,
         "ShareInvite InviteFriends RoomMode RoomMap RoomBots Rules StartRoom LeaveRoom"},
        {"royale host solo", core::Mode::BattleRoyale, 1, true, false, false, false,
         "ShareInvite RoomMode RoomMap RoomSlots RoomTeams Rules StartRoom LeaveRoom"},
        {"royale host squads of four", core::Mode::BattleRoyale, 4, true, true, false, false,
         "ShareInvite InviteFriends RoomMode RoomMap RoomSlots RoomTeams RoomTeam Rules TeamSearch StartRoom "
         "LeaveRoom"},
        {"royale squads signed out: no search", core::Mode::BattleRoyale, 4, true, false, false, false,
         "ShareInvite RoomMode RoomMap RoomSlots RoomTeams RoomTeam Rules StartRoom LeaveRoom"},
        {"guest", core::Mode::Paint, 1, false, false, false, false, "Ready ShareInvite NameField Rules LeaveRoom"},
        {"guest in duos, signed in", core::Mode::BattleRoyale, 2, false, true, false, false,
         "Ready RoomTeam ShareInvite InviteFriends Rules LeaveRoom"},
        {"ranked", core::Mode::Classic, 1, true, true, true, false, "LeaveRoom"},
        {"searching", core::Mode::BattleRoyale, 4, true, true, false, true, "TeamSearch LeaveRoom"},
    };
    for (const RoomCase& c : cases) {
        net::Net net;
        net.room.emplace();
        net.room->settings.mode = c.mode;
        // The mode's default rules go in first and the team size after them; the other way round
        // the defaults would overwrite the size under test.
        net.room->settings.rules = room_default_rules(c.mode);
        net.room->settings.rules.team_size = c.team_size;
        // Two members make both values of you, 0 for the host and 1 for the guest, valid indexes.
        net.room->members.resize(2);
        net.room->you = c.host ? 0 : 1;
        net.room->ranked = c.ranked;
        net.room->searching = c.searching;
        EXPECT_EQ(rows_of(MenuPage::Room, net, OnlineUi{}, c.signed_in), c.rows) << c.what;
    }
    EXPECT_EQ(rows_of(MenuPage::Room, net::Net{}, OnlineUi{}, false), "Ready ShareInvite NameField Rules LeaveRoom")
        << "not in a room reads as a guest";
}

TEST(RoomPageRows, AChallengeMapLeavesOnlyTheMapAndNoRules) {
    core::MapDef def;
    def.map.kind = core::MapKind::Desafio;
    def.id = core::MapId{};
    def.id.bytes[0] = 0xC4;
    // A named local, so it lives until the end of the test, past both page builds. The room refers
    // to the map only by its id.
    const core::MapUnderTest under_test(def);
    net::Net net;
    net.room.emplace();
    net.room->settings.map = core::map_choice::Custom{def.id};
    net.room->members.resize(2);
    // Compared with the signed-in classic host above, RoomBots and Rules are gone while RoomMap
    // stays.
    EXPECT_EQ(rows_of(MenuPage::Room, net, OnlineUi{}, true),
              "ShareInvite InviteFriends RoomMode RoomMap StartRoom LeaveRoom");
    // The same room seen by the second member: the usual signed-out guest rows without Rules.
    net.room->you = 1;
    EXPECT_EQ(rows_of(MenuPage::Room, net, OnlineUi{}, false), "Ready ShareInvite NameField LeaveRoom");
}

}  // namespace
}  // namespace kestrova::client::online_menu
