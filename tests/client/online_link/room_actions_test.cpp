/*
 * Exercises the room logic of the online menu on two levels. The first tests call the helpers
 * directly on hand-built rooms or a bare Net; the RoomRows tests build an App with the plugin and
 * drive the menu hooks as key presses would. No server takes part: a change shows up in Net's copy
 * of the room, and what would be sent is read from its queue. Many tests mutate one Net or World
 * step by step, so later expectations depend on the earlier steps and their order.
 */
#include "client/online_link/room_actions.hpp"

#include <gtest/gtest.h>

#include "client/menu/entries.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/online/status.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/window/clipboard.hpp"

namespace kestrova::client::online_menu {
namespace {

// Every member starts ready, so a test can see a change of settings clear the flags. The host and
// the own seat keep their defaults; a test that needs others sets them afterwards.
protocol::RoomView room_of(std::size_t members, core::Mode mode = core::Mode::Classic) {
    protocol::RoomView room;
    room.code = "ABCD";
    room.settings.mode = mode;
    room.settings.rules = room_default_rules(mode);
    room.members.resize(members);
    for (auto& m : room.members) m.ready = true;
    return room;
}

// The step runs around 8, 16, 24 and 32, passing over counts too small for the members. With nine
// members, 16 back would be 8, which cannot seat them, so it wraps on to 32. With 30 members only
// 32 fits, and both directions return it; with 33 nothing fits and the result is empty.
TEST(RoomActions, SeatCountsFollowTheMembers) {
    struct Case {
        std::size_t members;
        std::uint8_t slots;
        int step;
        std::optional<std::uint8_t> next;
    };
    const Case cases[] = {
        {4, 8, 1, 16},   {4, 32, 1, 8},   {4, 8, -1, 32},  {9, 16, 1, 24}, {9, 16, -1, 32},
        {9, 8, 1, 16},   {17, 24, 1, 32}, {30, 32, 1, 32}, {30, 32, -1, 32}, {33, 32, 1, std::nullopt},
        {4, 12, 1, 8},  // not a count on offer: the first one
    };
    // The int cast makes a failure print the number; a uint8_t would be streamed as a character.
    for (const Case& c : cases) EXPECT_EQ(next_room_slots(c.members, c.slots, c.step), c.next) << c.members << " " << int(c.slots);
}

TEST(RoomActions, SquadSizesCycleOneTwoFour) {
    EXPECT_EQ(next_team_size(1, 1), 2);
    EXPECT_EQ(next_team_size(2, 1), 4);
    EXPECT_EQ(next_team_size(4, 1), 1);
    EXPECT_EQ(next_team_size(1, -1), 4);
    EXPECT_EQ(next_team_size(4, -1), 2);
    EXPECT_EQ(next_team_size(2, -1), 1);
    // A size that is not offered is first taken down to one that is: 3 acts as 2 and steps to 4,
    // and 0 below acts as 1 and steps to 2.
    EXPECT_EQ(next_team_size(3, 1), 4) << "a stored 3 counts as 2";
    EXPECT_EQ(next_team_size(0, 1), 2);
}

// Teams count from 0, and a member without one steps as if on team 0. Three members give teams 0
// to 2 here, although 16 seats in squads of 4 would make four.
TEST(RoomActions, TeamsCycleOverWhatTheRoomHolds) {
    auto royale = room_of(3, core::Mode::BattleRoyale);
    royale.settings.rules.slots = 16;
    royale.settings.rules.team_size = 4;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        const auto next = next_room_team(royale, 1);
        ASSERT_TRUE(next);
        seen.push_back(*next);
        // The choice is written back because next_room_team starts from the team the own member
        // holds; without this each pass would return 1 again.
        royale.members[0].team = *next;
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    royale.members[0].team.reset();
    // Unset counts as 0, and one step back from 0 wraps to the last team, 2.
    EXPECT_EQ(next_room_team(royale, -1), 2);

    auto classic = room_of(5);
    classic.settings.rules.slots = 8;
    EXPECT_EQ(next_room_team(classic, -1), 4) << "outside battle royale: the member count";
    classic.you = 7;
    EXPECT_FALSE(next_room_team(classic, 1)) << "not among the members";
}

// The host is seat 1 here rather than 0, so the test tells keeping the host's flag from keeping
// the first member's.
TEST(RoomActions, SettingsGoOutOnlyWhenTheyChangeAndClearEveryReadyButTheHosts) {
    net::Net net;
    net.room = room_of(3);
    net.room->host = 1;
    protocol::RoomSettings same = net.room->settings;
    // Equal settings are dropped before anything happens: no message is queued and no ready flag
    // is lost.
    send_room_settings(net, same);
    EXPECT_TRUE(net.queue.empty());
    EXPECT_TRUE(net.room->members[0].ready);

    protocol::RoomSettings next = same;
    next.bots = !next.bots;
    send_room_settings(net, next);
    ASSERT_EQ(net.queue.size(), 1u);
    EXPECT_EQ(net.queue[0], protocol::ClientMsg{protocol::client_msg::UpdateSettings{next}});
    // The local room takes the new settings at once, without waiting for an answer.
    EXPECT_EQ(net.room->settings, next);
    EXPECT_FALSE(net.room->members[0].ready);
    EXPECT_TRUE(net.room->members[1].ready);
    EXPECT_FALSE(net.room->members[2].ready);
}

TEST(RoomActions, TheLinkAndTheDefaultName) {
    // The socket scheme picks the web one, wss giving https and ws giving http, and an address
    // without a scheme gets http. The port stays, and the /ws path gives way to /s/ and the room
    // code.
    EXPECT_EQ(room_link("wss://play.example:9443/ws", "ABCD"), "https://play.example:9443/s/ABCD");
    EXPECT_EQ(room_link("ws://127.0.0.1:7878/ws", "ABCD"), "http://127.0.0.1:7878/s/ABCD");
    EXPECT_EQ(room_link("play.example", "WXYZ"), "http://play.example/s/WXYZ");

    using namespace std::chrono;
    // Ticks are 100 ns, ten million to the second. The cast is explicit because system_clock may
    // count in coarser units than that.
    const auto at = [](std::int64_t ticks) { return system_clock::time_point(duration_cast<system_clock::duration>(duration<std::int64_t, std::ratio<1, 10000000>>(ticks))); };
    EXPECT_EQ(default_player_name(at(1'700'000'000'0000000)), "Mineiro 1000");
    // The fraction of the second is spread over 1000 to 9999: 0.99999 of 9000 is 8999.91, cut to
    // 8999, plus 1000 gives 9999. The offset is a whole number of microseconds, so a microsecond
    // clock keeps it intact.
    EXPECT_EQ(default_player_name(at(1'700'000'000'0000000 + 9'999'900)), "Mineiro 9999");
    // A time before the epoch gives the lowest number, so the name keeps its four digits.
    EXPECT_EQ(default_player_name(at(-5)), "Mineiro 1000");
}

TEST(RoomActions, DefaultRoomRulesAndTheSetUpShape) {
    const core::Rules paint = room_default_rules(core::Mode::Paint);
    EXPECT_EQ(paint.time_secs, 120);
    EXPECT_TRUE(paint.hide_score_at_end);
    EXPECT_EQ(paint.items, core::ItemAmount::Many);
    EXPECT_EQ(paint.slots, 32);
    EXPECT_EQ(room_default_rules(core::Mode::Deathmatch).time_secs, 180);
    EXPECT_EQ(room_default_rules(core::Mode::BattleRoyale).bot_level, core::BotLevel::Easy);

    protocol::RoomSettings s;
    s.mode = core::Mode::GoldRush;
    s.rules = room_default_rules(core::Mode::GoldRush);
    // The tree holds rules for the room's own mode and no other, which is why remove_mode_entry
    // leaves the map empty.
    session::LocalSetup tree = mode_rules_tree(s);
    EXPECT_EQ(tree.mode, core::Mode::GoldRush);
    EXPECT_EQ(tree.rules.size(), 1u);
    EXPECT_EQ(tree.rules.at(core::Mode::GoldRush), s.rules);
    EXPECT_EQ(tree.humans, 1);
    EXPECT_EQ(tree.bots, 3);
    remove_mode_entry(tree);
    EXPECT_TRUE(tree.rules.empty());
}

// Walks the precedence of the line by changing one Net in steps. The page's own status beats the
// last error, and the error beats the ping. Languages 0, 1 and 2 are Portuguese, English and
// Spanish.
TEST(ConnectionStatus, WhatTheLineSays) {
    net::Net net;
    OnlineUi ui;
    // A dash stands for no label at all, which keeps it distinct from a label with empty text.
    const auto text = [&](std::uint8_t lang, menu::MenuPage page) {
        const auto label = connection_status_label(net, ui, lang, page, false);
        return label ? label->text : std::string("-");
    };
    using P = menu::MenuPage;
    net.state = net::Connecting;
    EXPECT_EQ(text(0, P::Players), "Conectando…");
    EXPECT_EQ(text(1, P::Players), "Connecting…");
    net.quiet = true;
    EXPECT_EQ(text(1, P::Players), "-") << "a background link says nothing";
    net.quiet = false;
    net.state = net::Resuming;
    EXPECT_EQ(text(1, P::Room), "Reconnecting…");
    net.state = net::Connected;
    net.room = room_of(2);
    net.room->status = protocol::RoomStatus::Playing;
    EXPECT_EQ(text(2, P::Room), "Partida en curso…");
    EXPECT_EQ(text(1, P::Players), "-") << "only the room's pages speak of the room";
    net.room->status = protocol::RoomStatus::Lobby;
    net.room->searching = true;
    // The 65 is the wait in seconds, shown as minutes and two-digit seconds: 1:05.
    net.queue_status = protocol::QueueStatus{{}, 65, 3};
    EXPECT_EQ(text(0, P::Room), "Procurando adversários: 1:05");
    EXPECT_EQ(text(1, P::Room), "Looking for opponents: 1:05");
    EXPECT_EQ(text(2, P::Room), "Buscando rivales: 1:05");
    net.room->searching = false;
    net.room->settings.mode = core::Mode::BattleRoyale;
    // The squad size supplies the 4 at the end of the hint.
    net.room->settings.rules.team_size = 4;
    net.room->members[1].ready = false;
    const auto hint = connection_status_label(net, ui, 0, P::Room, false);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text, "Para buscar: todos com conta e prontos, até 4");
    EXPECT_EQ(hint->style, StatusStyle::Hint);
    // Member 1 is still not ready, yet outside battle royale the search hint gives way to the
    // ping.
    net.room->settings.mode = core::Mode::Classic;
    net.ping = 42;
    EXPECT_EQ(text(1, P::Room), "Ping: 42 ms");
    net.last_error = net::reason::Lost{};
    const auto error = connection_status_label(net, ui, 1, P::Room, false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text, "Connection lost");
    EXPECT_EQ(error->style, StatusStyle::Error);
    ui.status = Status{"Sala cheia", true};
    EXPECT_EQ(text(0, P::Players), "Sala cheia") << "the page's own status first";
}

menu::MenuEntry row(menu::EntryKind kind) {
    menu::MenuEntry e;
    e.kind = kind;
    return e;
}

// An App with the plugin, whose hooks the tests look up by entry kind, and a two-member room in
// which the player sits in seat 1, a guest. Tests move to seat 0 to act as host. The accessors
// dereference without a check, relying on the resources put in by the constructor.
struct RoomWorld {
    RoomWorld() {
        app.add_plugin(plugin);
        net::Net n;
        n.room = room_of(2);
        n.room->you = 1;
        app.insert_resource(std::move(n));
        app.insert_resource(settings::Settings{});
        app.insert_resource(session::LocalSetup{});
    }
    engine::World& w() { return app.world(); }
    net::Net& net() { return *w().resource_mut<net::Net>(); }
    const menu::EntryAction& action(menu::EntryKind k) { return w().resource<menu::Hooks>().actions[std::size_t(k)]; }
    engine::App app;
};

TEST(RoomRows, TheRoomPagesRowsReachTheLink) {
    RoomWorld r;
    using K = menu::EntryKind;
    ASSERT_TRUE(r.action(K::Ready));
    // The last two arguments are the step and whether the row was confirmed: 0 with true is Enter,
    // 1 or -1 with false is a step right or left.
    EXPECT_TRUE(r.action(K::Ready)(r.w(), row(K::Ready), 0, true));
    // room_of left the member ready, so the toggle turns it off, both locally and in the queued
    // message.
    EXPECT_FALSE(r.net().room->members[1].ready);
    EXPECT_EQ(r.net().queue.back(), protocol::ClientMsg{protocol::client_msg::Ready{false}});

    EXPECT_FALSE(r.action(K::RoomSlots)(r.w(), row(K::RoomSlots), 0, true)) << "a confirm does not step";
    r.action(K::RoomSlots)(r.w(), row(K::RoomSlots), 1, false);
    EXPECT_EQ(r.net().queue.size(), 1u) << "a guest changes nothing";
    r.net().room->you = 0;  // the host
    r.action(K::RoomSlots)(r.w(), row(K::RoomSlots), 1, false);
    ASSERT_EQ(r.net().queue.size(), 2u);
    EXPECT_EQ(r.net().room->settings.rules.slots, 8) << "32 wraps to 8";
    EXPECT_EQ(r.w().resource<session::LocalSetup>().rules.at(core::Mode::Classic).slots, 8)
        << "the set-up offers the room's rules for its mode too";
    r.action(K::RoomBots)(r.w(), row(K::RoomBots), 0, true);
    EXPECT_TRUE(std::holds_alternative<protocol::client_msg::UpdateSettings>(r.net().queue.back()));
    // Start is queued even though member 1 is not ready at this point.
    r.action(K::StartRoom)(r.w(), row(K::StartRoom), 0, true);
    EXPECT_TRUE(std::holds_alternative<protocol::client_msg::Start>(r.net().queue.back()));

    // Leaving queues the message, drops the local room at once and raises left_room, which stays
    // up until reset_online_ui.
    leave_room(r.w());
    EXPECT_TRUE(std::holds_alternative<protocol::client_msg::Leave>(r.net().queue.back()));
    EXPECT_FALSE(r.net().room);
    EXPECT_TRUE(r.w().resource<OnlineUi>().left_room);
    reset_online_ui(r.w());
    EXPECT_FALSE(r.w().resource<OnlineUi>().left_room);
}

// The host's mode row steps through the five room modes both ways (never
// into the campaign), taking the rules remembered for the mode or its room
// defaults, and battle royale's own settings.
TEST(RoomRows, TheModeRowStepsTheRoomsMode) {
    RoomWorld r;
    using K = menu::EntryKind;
    r.action(K::RoomMode)(r.w(), row(K::RoomMode), 1, false);
    EXPECT_TRUE(r.net().queue.empty()) << "a guest changes nothing";
    r.net().room->you = 0;
    r.net().room->members[1].ready = true;
    core::Rules kept = room_default_rules(core::Mode::Deathmatch);
    // 300 differs from the mode's default of 180, so the check below shows that the remembered
    // rules were taken.
    kept.time_secs = 300;
    r.w().resource_mut<session::LocalSetup>()->rules[core::Mode::Deathmatch] = kept;
    r.action(K::RoomMode)(r.w(), row(K::RoomMode), 0, true);
    EXPECT_EQ(r.net().room->settings.mode, core::Mode::Deathmatch) << "Enter steps forward";
    EXPECT_EQ(r.net().room->settings.rules.time_secs, 300);
    EXPECT_FALSE(r.net().room->members[1].ready);
    EXPECT_TRUE(std::holds_alternative<protocol::client_msg::UpdateSettings>(r.net().queue.back()));
    // Two steps back: the first returns from Deathmatch to Classic, the second goes past the start
    // of the list.
    r.action(K::RoomMode)(r.w(), row(K::RoomMode), -1, false);
    r.action(K::RoomMode)(r.w(), row(K::RoomMode), -1, false);
    EXPECT_EQ(r.net().room->settings.mode, core::Mode::BattleRoyale) << "Classic back wraps to battle royale";
    EXPECT_TRUE(r.net().room->settings.bots);
    EXPECT_EQ(r.net().room->settings.rules.bot_level, core::BotLevel::Easy);
    r.action(K::RoomMode)(r.w(), row(K::RoomMode), 1, false);
    EXPECT_EQ(r.net().room->settings.mode, core::Mode::Classic) << "and on past it, not into the campaign";
}

TEST(RoomRows, TheInvitationLinkGoesToTheClipboardOrSaysItCouldNot) {
    for (const bool clipboard : {true, false}) {
        // A fresh world for each pass, so the notice of the first cannot satisfy the second.
        RoomWorld r;
        r.w().resource_mut<settings::Settings>()->server_url = "wss://play.example:9443/ws";
        // Without the Clipboard resource the copy has nowhere to go, and the notice reports that
        // instead.
        if (clipboard) r.app.insert_resource(engine::Clipboard{});
        copy_room_link(r.w());
        EXPECT_EQ(r.w().resource<OnlineUi>().notice, clipboard ? kNoticeLinkCopied : kNoticeLinkNotCopied);
        if (clipboard) {
            EXPECT_EQ(engine::clipboard_text(r.w().resource<engine::Clipboard>()), "https://play.example:9443/s/ABCD");
        }
    }
}

TEST(RoomRows, APlayerWithoutAccountOrNameGetsAMinersName) {
    RoomWorld r;
    const auto wall = std::chrono::system_clock::time_point{};
    // A name of blanks counts as no name. The epoch has no fraction of a second, hence 1000.
    r.w().resource_mut<settings::Settings>()->player_name = "  ";
    ensure_player_name(r.w(), wall);
    EXPECT_EQ(r.w().resource<settings::Settings>().player_name, "Mineiro 1000");
    r.w().resource_mut<settings::Settings>()->player_name = "Ana";
    ensure_player_name(r.w(), wall);
    EXPECT_EQ(r.w().resource<settings::Settings>().player_name, "Ana");
    r.w().resource_mut<settings::Settings>()->player_name = "";
    // A non-empty account token alone stops the default, even with the name empty.
    r.w().resource_mut<settings::Settings>()->account_token = "t";
    ensure_player_name(r.w(), wall);
    EXPECT_EQ(r.w().resource<settings::Settings>().player_name, "") << "a signed-in player keeps the account's";
}

}  // namespace
}  // namespace kestrova::client::online_menu
