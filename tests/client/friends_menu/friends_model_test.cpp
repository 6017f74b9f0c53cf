// The friends page's list and its actions: the entries in their order, the
// presence sort, the selection kept on its entry as the lists change, what
// each row offers, and what pressing it does and sends.
#include <gtest/gtest.h>

#include "../comp/account_world.hpp"
#include "client/api/requests.hpp"
#include "client/friends_menu/actions.hpp"
#include "client/friends_menu/friends_menu.hpp"
#include "client/friends_menu/model.hpp"
#include "client/friends_menu/row_texts.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/net/net.hpp"

namespace kestrova::client::friends_menu {
namespace {

namespace pr = protocol::presence;
using A = ActionKind;
using R = RowKind;
using comp::testing::AccountWorld;

// The id matters most here: friend rows carry it as their value, and the requests sent later name
// it.
protocol::Friend pal(std::int64_t id, std::string nick, protocol::Presence presence = pr::Online{}) {
    return protocol::Friend{id, std::move(nick), std::move(presence), false};
}

// Goes through the same conversion as the page's entries, so expected lists compare with ==. What
// value means depends on the kind: a friend's or request's id, an invitation's serial, or the
// number of a header or status text.
menu::MenuEntry row(R kind, std::uint64_t value) { return to_menu_entry({kind, value}); }

// Serial and sender tell invitations apart; the room code and mode are fixed, and the toast and
// row text tests below count on those same values.
online_menu::KeptInvite invite(std::uint32_t serial, std::string from) {
    return {serial, std::move(from), "ABCD", core::Mode::GoldRush, 1.0f};
}

// Reduces actions to their kinds, in order, because the position is what action_index selects.
std::vector<A> kinds(const std::vector<EntryAction>& actions) {
    std::vector<A> out;
    for (const auto& a : actions) out.push_back(a.kind);
    return out;
}

// The members are blank, as only their number counts here. The code "MINE" is what a friend's
// lobby presence must carry to count as being in this room.
protocol::RoomView room_of(std::size_t members, core::Mode mode = core::Mode::Classic, std::uint8_t slots = 32) {
    protocol::RoomView r;
    r.code = "MINE";
    r.settings.mode = mode;
    r.settings.rules.slots = slots;
    r.members.resize(members);
    return r;
}

TEST(FriendsEntries, InTheirOrder) {
    protocol::FriendsView view;
    // Ana is offline and listed first, so the expected order, Bia before Ana, shows that the
    // entries are sorted and not merely copied.
    view.friends = {pal(1, "Ana", pr::Offline{}), pal(2, "Bia", pr::Lobby{"WXYZ", core::Mode::Paint, 2, 4})};
    view.incoming = {{7, "Caio"}};
    view.outgoing = {{9, "Duda"}};
    const auto add = add_friend_entry();
    struct Case {
        const char* name;
        std::optional<protocol::FriendsView> view;
        std::vector<online_menu::KeptInvite> kept;
        std::vector<menu::MenuEntry> want;
    };
    // Sections come as invitations, requests received, friends, requests sent, with headers 0 to
    // 3, and an empty section has no header. Status 0 stands for a list not yet received and 1 for
    // an empty one; kept invitations take the place of status 0.
    const Case cases[] = {
        {"nothing yet", std::nullopt, {}, {add, row(R::Status, 0)}},
        {"invitations before the list", std::nullopt, {invite(5, "Eva"), invite(4, "Gil")},
         {add, row(R::Header, 0), row(R::Invite, 5), row(R::Invite, 4)}},
        {"an empty list", protocol::FriendsView{}, {}, {add, row(R::Status, 1)}},
        {"everything", view, {invite(3, "Eva")},
         {add, row(R::Header, 0), row(R::Invite, 3), row(R::Header, 1), row(R::Incoming, 7), row(R::Header, 2),
          row(R::Friend, 2), row(R::Friend, 1), row(R::Header, 3), row(R::Outgoing, 9)}},
    };
    for (const Case& c : cases) EXPECT_EQ(friends_entries(c.view, c.kept), c.want) << c.name;
}

// Lobby comes first, then online, playing and offline. B and D are both in lobbies and keep their
// given order, which an unstable sort would not promise.
TEST(FriendsEntries, SortedStablyByPresence) {
    const std::vector<protocol::Friend> list = {pal(1, "A", pr::Offline{}), pal(2, "B", pr::Lobby{}),
                                                pal(3, "C", pr::Online{}), pal(4, "D", pr::Lobby{}),
                                                pal(5, "E", pr::Playing{})};
    std::string order;
    for (const auto* f : sorted_friends(list)) order += f->nick;
    EXPECT_EQ(order, "BDCEA");
}

TEST(FriendsEntries, TheSelectionFollowsItsEntry) {
    AccountWorld w;
    w.app.add_plugin(plugin);
    protocol::FriendsView view;
    view.friends = {pal(1, "Ana"), pal(2, "Bia")};
    w.ui().friends = view;
    w.menu_state().page = menu::MenuPage::Friends;
    const auto before = friends_entries(view, {});
    // The rows are the add entry, the friends header, Ana and Bia, so Bia is found at index 3.
    w.menu_state().selected = static_cast<std::size_t>(std::ranges::find(before, row(R::Friend, 2)) - before.begin());
    const std::size_t was = w.menu_state().selected;
    view.incoming = {{7, "Caio"}};
    // The new view has to be applied through this call, since it moves the selection as well as
    // storing the list. Bia goes from index 3 to 5.
    apply_friends_view(w.world(), view);
    EXPECT_EQ(w.menu_state().selected, was + 2) << "a header and a request came above";
    EXPECT_EQ(w.ui().friends, view);

    // Taking an invitation above it keeps it too; a serial not kept is none.
    w.ui().kept_invites = {invite(8, "Eva"), invite(6, "Gil")};
    // The invitations were written straight into the state, so the test moves the selection
    // itself: one header and two invitations make 3 rows. Taking one of them leaves two rows
    // above, hence was + 4.
    w.menu_state().selected += 3;
    const auto taken = take_kept_invite(w.world(), 8);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->from, "Eva");
    EXPECT_EQ(w.menu_state().selected, was + 4);
    EXPECT_FALSE(take_kept_invite(w.world(), 8));
}

// One friend's presence against the player's own room, where nullopt means being in no room.
struct ActionCase {
    const char* name;
    protocol::Presence presence;
    std::optional<protocol::RoomView> room;
    std::vector<A> want;
};

TEST(EntryActions, ByPresenceAndRoom) {
    // Each of these three rooms differs from the plain room of 2, which does allow inviting, by a
    // single field, so that field alone must withdraw the invitation.
    protocol::RoomView ranked = room_of(2);
    ranked.ranked = true;
    protocol::RoomView searching = room_of(2);
    searching.searching = true;
    protocol::RoomView playing = room_of(2);
    playing.status = protocol::RoomStatus::Playing;
    // Joining needs a lobby with space and no room of one's own. Inviting needs a room with space
    // and a friend who is neither offline nor already in it. Outside battle royale a room is full
    // at 4 members even with 8 slots, while a battle royale fills at its slots.
    const ActionCase cases[] = {
        {"a full lobby, no room", pr::Lobby{"WXYZ", core::Mode::Classic, 4, 4}, std::nullopt, {A::RemoveFriend}},
        {"an open lobby, no room", pr::Lobby{"WXYZ", core::Mode::Classic, 2, 4}, std::nullopt,
         {A::JoinFriendRoom, A::RemoveFriend}},
        {"online, no room", pr::Online{}, std::nullopt, {A::RemoveFriend}},
        {"online, own room of 2", pr::Online{}, room_of(2), {A::InviteToRoom, A::RemoveFriend}},
        {"offline, own room", pr::Offline{}, room_of(2), {A::RemoveFriend}},
        {"in the own room", pr::Lobby{"MINE", core::Mode::Classic, 2, 4}, room_of(2), {A::RemoveFriend}},
        {"another lobby, own room", pr::Lobby{"WXYZ", core::Mode::Classic, 2, 4}, room_of(2),
         {A::InviteToRoom, A::RemoveFriend}},
        {"a full room of 4", pr::Online{}, room_of(4, core::Mode::Classic, 8), {A::RemoveFriend}},
        {"a battle royale of 4 with 8 slots", pr::Online{}, room_of(4, core::Mode::BattleRoyale, 8),
         {A::InviteToRoom, A::RemoveFriend}},
        {"a battle royale full at its slots", pr::Online{}, room_of(8, core::Mode::BattleRoyale, 8), {A::RemoveFriend}},
        {"a ranked room", pr::Online{}, ranked, {A::RemoveFriend}},
        {"a room searching", pr::Online{}, searching, {A::RemoveFriend}},
        {"a room playing", pr::Online{}, playing, {A::RemoveFriend}},
    };
    for (const ActionCase& c : cases) {
        online_menu::OnlineUi ui;
        ui.friends = protocol::FriendsView{{pal(3, "Bia", c.presence)}, {}, {}};
        net::Net net;
        net.room = c.room;
        const SocialContext context{&net, &ui, 50.0f};
        EXPECT_EQ(kinds(entry_actions(context, {R::Friend, 3})), c.want) << c.name;
        // Elsewhere on the online page, only a join is offered.
        const bool joins = !c.want.empty() && c.want.front() == A::JoinFriendRoom;
        EXPECT_EQ(kinds(entry_actions(context, {R::FriendLobby, 3})),
                  joins ? std::vector<A>{A::JoinFriendRoom} : std::vector<A>{})
            << c.name;
    }
}

TEST(EntryActions, InvitedMarksAndTheRemovalPrompt) {
    online_menu::OnlineUi ui;
    ui.friends = protocol::FriendsView{{pal(3, "Bia"), pal(4, "Caio")}, {{7, "Duda"}}, {{9, "Eva"}}};
    // Friend 3 was invited at 40 s. At 49 s the mark still replaces the invite action, and at
    // exactly 50 s, 10 s later, inviting is offered again.
    ui.sent_invites = {{3, 40.0f}};
    net::Net net;
    net.room = room_of(2);
    EXPECT_EQ(kinds(entry_actions({&net, &ui, 49.0f}, {R::Friend, 3})), (std::vector{A::InviteSent, A::RemoveFriend}));
    EXPECT_EQ(kinds(entry_actions({&net, &ui, 50.0f}, {R::Friend, 3})),
              (std::vector{A::InviteToRoom, A::RemoveFriend}));
    // Holds the id of the friend being asked about. The prompt replaces that row's usual actions,
    // the invite included.
    ui.remove_confirm = 3;
    EXPECT_EQ(kinds(entry_actions({&net, &ui, 50.0f}, {R::Friend, 3})),
              (std::vector{A::ConfirmRemove, A::CancelRemove}));
    EXPECT_EQ(kinds(entry_actions({&net, &ui, 50.0f}, {R::Friend, 4})),
              (std::vector{A::InviteToRoom, A::RemoveFriend}))
        << "only the friend being removed is asked about";
    EXPECT_EQ(kinds(entry_actions({&net, &ui, 50.0f}, {R::Incoming, 7})),
              (std::vector{A::AcceptRequest, A::DeclineRequest}));
    EXPECT_EQ(kinds(entry_actions({&net, &ui, 50.0f}, {R::Outgoing, 9})), (std::vector{A::CancelRequest}));
    // No invitation with serial 2 is kept here, yet the row still offers both actions: they follow
    // from the kind of row, not from a lookup.
    EXPECT_EQ(kinds(entry_actions({&net, &ui, 50.0f}, {R::Invite, 2})), (std::vector{A::JoinInvite, A::DismissInvite}));
    EXPECT_TRUE(entry_actions({&net, &ui, 50.0f}, {R::Header, 2}).empty());
    EXPECT_TRUE(entry_actions({&net, &ui, 50.0f}, {R::Status, 0}).empty());
}

// A world open on the friends page with one friend, one request received and one sent, and no
// room, so a test that needs the invite action must set a room first.
struct PressWorld : AccountWorld {
    PressWorld() {
        app.add_plugin(plugin);
        app.init_resource<net::Net>();
        ui().friends = protocol::FriendsView{{pal(3, "Bia")}, {{7, "Duda"}}, {{9, "Eva"}}};
        menu_state().page = menu::MenuPage::Friends;
    }
    // With confirm false the step moves the highlight; with confirm true the highlighted action
    // runs and the step does not move it. The result tells whether the row took the press.
    bool press(FriendsEntry e, int step, bool confirm) { return run_friends_entry(world(), e, step, confirm); }
};

TEST(RunFriendsEntry, StepsWrapAndTheRemovalTakesTwoPresses) {
    PressWorld w;
    const FriendsEntry bia{R::Friend, 3};
    // No room: [RemoveFriend] alone takes no sideways step.
    EXPECT_FALSE(w.press(bia, +1, false));
    // A room adds InviteToRoom in front of RemoveFriend, which gives the row a second action to
    // step to.
    w.world().resource_mut<net::Net>()->room = room_of(2);
    EXPECT_TRUE(w.press(bia, +1, false));
    EXPECT_EQ(w.ui().action_index, 1);
    EXPECT_TRUE(w.press(bia, +1, false));
    EXPECT_EQ(w.ui().action_index, 0) << "right from the second wraps";
    EXPECT_TRUE(w.press(bia, -1, false));
    EXPECT_EQ(w.ui().action_index, 1) << "left from the first goes to the second";

    // The highlight stays at 1, but the actions under it change from invite and remove to confirm
    // and cancel. A second press in the same place therefore cancels instead of removing.
    EXPECT_TRUE(w.press(bia, +1, true));  // RemoveFriend
    EXPECT_EQ(w.ui().remove_confirm, 3);
    EXPECT_EQ(w.ui().action_index, 1) << "KeepFriend highlighted";
    EXPECT_TRUE(w.press(bia, +1, true));  // CancelRemove
    EXPECT_FALSE(w.ui().remove_confirm);
    EXPECT_EQ(w.ui().action_index, 0);
    // Opening and cancelling the prompt stay local; a request goes out only on the confirmation
    // below.
    EXPECT_TRUE(w.sent.empty());

    // Opens the prompt again from RemoveFriend, then moves the highlight to 0, where ConfirmRemove
    // is.
    w.ui().action_index = 1;
    w.press(bia, +1, true);
    w.ui().action_index = 0;
    EXPECT_TRUE(w.press(bia, +1, true));  // ConfirmRemove
    // The friend leaves the local list during the press itself, with no reply having been fed in.
    EXPECT_TRUE(w.ui().friends->friends.empty());
    EXPECT_FALSE(w.ui().remove_confirm);
    ASSERT_EQ(w.sent.size(), 1u);
    EXPECT_EQ(w.sent[0], api::ApiRequest{api::RemoveFriend{3}});
}

TEST(RunFriendsEntry, RequestsAndInvitations) {
    PressWorld w;
    // The highlight starts at 0, which is AcceptRequest on this row and CancelRequest on the
    // outgoing one.
    EXPECT_TRUE(w.press({R::Incoming, 7}, +1, true));
    EXPECT_TRUE(w.ui().friends->incoming.empty());
    EXPECT_TRUE(w.press({R::Outgoing, 9}, +1, true));
    EXPECT_TRUE(w.ui().friends->outgoing.empty());
    ASSERT_EQ(w.sent.size(), 2u);
    EXPECT_EQ(w.sent[0], api::ApiRequest{api::AcceptFriend{7}});
    // Cancelling a sent request, declining a received one and removing a friend all send the same
    // RemoveFriend with the other player's id.
    EXPECT_EQ(w.sent[1], api::ApiRequest{api::RemoveFriend{9}});

    // A decline drops the request without accepting it.
    w.ui().friends->incoming = {{8, "Gil"}};
    // Index 1 is DeclineRequest. The highlight must return to 0 afterwards, because the row it
    // belonged to is gone.
    w.ui().action_index = 1;
    EXPECT_TRUE(w.press({R::Incoming, 8}, +1, true));
    EXPECT_EQ(w.sent.back(), api::ApiRequest{api::RemoveFriend{8}});
    EXPECT_EQ(w.ui().action_index, 0);

    w.ui().kept_invites = {invite(4, "Eva"), invite(2, "Gil")};
    // Index 1 is DismissInvite on an invitation row.
    w.ui().action_index = 1;
    EXPECT_TRUE(w.press({R::Invite, 4}, +1, true));  // dismissed
    ASSERT_EQ(w.ui().kept_invites.size(), 1u);
    EXPECT_EQ(w.ui().kept_invites[0].serial, 2u);
    EXPECT_EQ(w.ui().action_index, 0);
    // A withdrawn invitation still answers the press, with no effect.
    EXPECT_TRUE(w.press({R::Invite, 4}, +1, true));
    EXPECT_EQ(w.ui().kept_invites.size(), 1u);
    // Rows without actions do not take the press.
    EXPECT_FALSE(w.press({R::Header, 1}, +1, true));
}

// Answered on the page, an invitation leaves its toast too: the toast would
// go on offering to join that room; another's toast stays, and the next
// one's clock starts when the front went.
TEST(RunFriendsEntry, AnInvitationAnsweredOnThePageTakesItsToast) {
    PressWorld w;
    namespace sn = protocol::social_notice;
    // PressWorld does not add the toasts, so this test creates the resource itself.
    w.app.init_resource<invite_toast::Toasts>();
    // Looks the resource up at each call, so every check reads the state after the latest press.
    const auto toasts = [&]() -> const invite_toast::Toasts& { return w.world().resource<invite_toast::Toasts>(); };
    {
        auto t = w.world().resource_mut<invite_toast::Toasts>();
        t->push(sn::Invite{0, "Eva", "ABCD", core::Mode::GoldRush});
        t->push(sn::Invite{0, "Gil", "ABCD", core::Mode::GoldRush});
        // Eva's toast is at the front and has been showing since 3 s. Gil's waits behind it and
        // has no clock of its own.
        t->shown_since = 3.0f;
    }
    w.ui().kept_invites = {invite(4, "Eva"), invite(2, "Gil")};

    // The highlight is still 0, so this is the join. Removing a toast from behind the front must
    // leave shown_since alone, or Eva's would stay up longer.
    EXPECT_TRUE(w.press({R::Invite, 2}, +1, true));  // Gil's Join, behind Eva's toast
    ASSERT_EQ(toasts().queue.size(), 1u);
    EXPECT_EQ(std::get<sn::Invite>(toasts().queue.front()).from, "Eva");
    EXPECT_EQ(toasts().shown_since, 3.0f) << "the front's clock runs on";

    w.ui().action_index = 1;
    EXPECT_TRUE(w.press({R::Invite, 4}, +1, true));  // Eva's Dismiss
    EXPECT_TRUE(toasts().queue.empty());
    // With the queue empty there is no front to time, so the clock is cleared as well.
    EXPECT_FALSE(toasts().shown_since);
    EXPECT_TRUE(w.ui().kept_invites.empty());
}

TEST(RunFriendsEntry, AJustInvitedFriendIsNotInvitedAgain) {
    PressWorld w;
    w.world().resource_mut<net::Net>()->room = room_of(2);
    // 9 s after the invitation recorded at 40 s, so the mark still stands. From 50 s on, the same
    // press would meet InviteToRoom.
    w.at(49);
    w.ui().sent_invites = {{3, 40.0f}};
    EXPECT_FALSE(w.press({R::Friend, 3}, +1, true)) << "InviteSent takes no press";
    // A refused press must leave nothing waiting in Net's queue either.
    EXPECT_TRUE(w.world().resource<net::Net>().queue.empty());
}

TEST(MemberRowText, SectionsRequestsAndFriends) {
    online_menu::OnlineUi ui;
    ui.kept_invites = {invite(4, "Eva"), invite(2, "Gil")};
    // Takes ui by reference, so the changes made to it further down show in later calls. No Net is
    // passed, as these texts come from the lists and invitations in ui.
    const auto text = [&](R kind, std::uint64_t value, Lang lang = Lang::En) {
        return member_row_text({kind, value}, lang, nullptr, &ui);
    };
    // Loading: the invitations count, the lists still 0.
    EXPECT_EQ(text(R::Header, 0).label, "Invites (2)");
    EXPECT_EQ(text(R::Header, 1).label, "Friend requests (0)");
    EXPECT_EQ(text(R::Header, 2, Lang::Pt).label, "Amigos (0)");
    EXPECT_EQ(text(R::Status, 0, Lang::Es).label, "Cargando…");
    EXPECT_EQ(text(R::Invite, 4), (menu::MenuRowText{"Eva", "Eva invited you: Gold Rush"}));
    EXPECT_EQ(text(R::Invite, 9), menu::MenuRowText{}) << "a withdrawn invitation is an empty row";

    ui.friends = protocol::FriendsView{{pal(3, "Bia", pr::Offline{}), pal(5, "Caio")}, {{7, "Duda"}}, {{9, "Eva"}}};
    EXPECT_EQ(text(R::Header, 2).label, "Friends (2)");
    EXPECT_EQ(text(R::Incoming, 7, Lang::Pt), (menu::MenuRowText{"Duda", "quer sua amizade"}));
    EXPECT_EQ(text(R::Outgoing, 9, Lang::Es), (menu::MenuRowText{"Eva", "solicitud enviada"}));
    EXPECT_EQ(text(R::Friend, 3), (menu::MenuRowText{"Bia", "Offline"}));
    // The question takes over the label of this friend's row and the second text is dropped, so
    // presence is not shown while it is being asked.
    ui.remove_confirm = 3;
    EXPECT_EQ(text(R::Friend, 3, Lang::Pt), (menu::MenuRowText{"Remover Bia dos amigos?", std::nullopt}));
    EXPECT_EQ(text(R::Friend, 5), (menu::MenuRowText{"Caio", "Online"})) << "the others keep their presence";
}

}  // namespace
}  // namespace kestrova::client::friends_menu
