// The toasts' queue, texts and commands: invitations kept for the friends
// page, the display times, and joining or dismissing an invitation from
// wherever the menu stands.
#include <gtest/gtest.h>

#include "client/audio/audio.hpp"
#include "client/input/input.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"

namespace kestrova::client::invite_toast {
namespace {

namespace sn = protocol::social_notice;
namespace cm = protocol::client_msg;
using menu::MenuPage;
using online_menu::OnlineUi;

// The serial is left at 0, as the wording checked with this helper does not depend on it.
sn::Invite invite(std::string from, std::string code, core::Mode mode = core::Mode::Classic) {
    return {0, std::move(from), std::move(code), mode};
}

TEST(ToastTexts, EveryRowInTheThreeLanguages) {
    struct Row {
        Toast toast;
        std::array<const char*, 3> text;
    };
    const Row rows[] = {
        {invite("Bia", "ABCD"), {"Bia te chamou: Clássico", "Bia invited you: Classic", "Bia te invitó: Clásico"}},
        {invite("Bia", "ABCD", core::Mode::GoldRush),
         {"Bia te chamou: Garimpo", "Bia invited you: Gold Rush", "Bia te invitó: Fiebre del oro"}},
        {sn::Request{"Cid"}, {"Cid quer ser seu amigo", "Cid wants to be your friend", "Cid quiere ser tu amigo"}},
        {sn::Accepted{"Cid"},
         {"Cid aceitou seu pedido de amizade", "Cid accepted your friend request", "Cid aceptó tu solicitud de amistad"}},
        {sn::Gift{"Ana", "no-such-item"}, {"Ana te deu: ?", "Ana gave you: ?", "Ana te regaló: ?"}},
        {sn::Coins{50}, {"+50 moedas pelo anúncio", "+50 coins for the ad", "+50 monedas por el anuncio"}},
        // A nickname is printed as typed, marks and all.
        {sn::Request{"{}x"}, {"{}x quer ser seu amigo", "{}x wants to be your friend", "{}x quiere ser tu amigo"}},
    };
    // Each row's texts stand in the order of the Lang values, because the column index is cast to
    // Lang.
    for (const Row& r : rows)
        for (std::size_t l = 0; l < 3; ++l) EXPECT_EQ(toast_message(static_cast<Lang>(l), r.toast), r.text[l]);

    EXPECT_EQ(toast_hint(Lang::Pt, JoinState::InMatch), "Termine a partida para entrar");
    EXPECT_EQ(toast_hint(Lang::En, JoinState::InMatch), "Finish the match to join");
    EXPECT_EQ(toast_hint(Lang::Es, JoinState::InMatch), "Termina la partida para entrar");
    EXPECT_EQ(toast_hint(Lang::Pt, JoinState::InQueue), "Saia da fila para entrar");
    EXPECT_EQ(toast_hint(Lang::En, JoinState::InQueue), "Leave the queue to join");
    EXPECT_EQ(toast_hint(Lang::Es, JoinState::InQueue), "Sal de la cola para entrar");
    // A joinable invitation has no hint; its card offers the Join chip instead.
    EXPECT_EQ(toast_hint(Lang::En, JoinState::Joinable), "");

    using input::InputKind;
    // The flag picks the chip: true for join, false for dismiss. Keyboard and gamepad labels name
    // their key in brackets, and touch labels have none.
    EXPECT_EQ(chip_label(Lang::Pt, true, InputKind::Keyboard), "Entrar [F2]");
    EXPECT_EQ(chip_label(Lang::En, false, InputKind::Keyboard), "Dismiss [F3]");
    EXPECT_EQ(chip_label(Lang::Es, true, InputKind::Gamepad), "Unirse [Y]");
    EXPECT_EQ(chip_label(Lang::Es, false, InputKind::Gamepad), "Ignorar [X]");
    EXPECT_EQ(chip_label(Lang::En, true, InputKind::Touch), "Join");
    EXPECT_EQ(chip_label(Lang::Pt, false, InputKind::Touch), "Ignorar");
}

TEST(ToastQueue, AMatchMovesToTheBackAndFiveStay) {
    Toasts t;
    t.push(sn::Invite{1, "Bia", "ABCD", core::Mode::Classic});
    t.push(sn::Request{"Cid"});
    // Set by hand, because push() itself starts no clock; the value shows whether a later push
    // clears or keeps it.
    t.shown_since = 3.0f;
    // Same sender and room, another serial and mode: the same invitation.
    t.push(sn::Invite{2, "Bia", "ABCD", core::Mode::Paint});
    // Still two: the old Bia entry was taken out and the new one put at the end, which leaves Cid
    // in front.
    ASSERT_EQ(t.queue.size(), 2u);
    EXPECT_EQ(t.queue.front(), Toast{sn::Request{"Cid"}});
    EXPECT_EQ(std::get<sn::Invite>(t.queue.back()).serial, 2u);
    EXPECT_FALSE(t.shown_since) << "the front went: the new front's clock starts afresh";

    t.shown_since = 4.0f;
    t.push(sn::Invite{3, "Bia", "WXYZ", core::Mode::Classic});  // another room: a toast of its own
    EXPECT_EQ(t.queue.size(), 3u);
    EXPECT_EQ(t.shown_since, 4.0f) << "a push behind the front leaves its clock";

    Toasts six;
    // Six different amounts, so none replaces another. With room for five, coins 1 fall out and 2
    // to 6 remain in order.
    for (std::uint32_t c = 1; c <= 6; ++c) six.push(sn::Coins{c});
    ASSERT_EQ(six.queue.size(), kMaxToasts);
    EXPECT_EQ(six.queue.front(), Toast{sn::Coins{2}}) << "the oldest is dropped";
    EXPECT_EQ(six.queue.back(), Toast{sn::Coins{6}});
}

TEST(ToastPlace, TopAndWidth) {
    // Without a match the top is fixed at 31. In a match it is 26 if either the touch layout or
    // the view is missing, as the next two lines show, so the arena's place counts only when both
    // are there.
    EXPECT_EQ(toast_top({.in_match = false}), 31);
    EXPECT_EQ(toast_top({.in_match = true, .touch = false, .has_view = true}), 26);
    EXPECT_EQ(toast_top({.in_match = true, .touch = true, .has_view = false}), 26);
    // Wide: the arena's frame centred; 13 rows make a frame 232 high.
    EXPECT_EQ(toast_top({true, true, true, 13, false, 480, 270}), 19 + 26);
    // Tall: above the touch controls, 58 from the top (8 in the battle royale's window).
    EXPECT_EQ(toast_top({true, true, true, 13, false, 270, 480}), 29 + 58 + 26);
    // The frame has 50 more to be centred in when 8 replaces 58 at the top, so its own offset
    // grows by half of that, from 29 to 54.
    EXPECT_EQ(toast_top({true, true, true, 13, true, 270, 480}), 54 + 8 + 26);
    // Forty rows are taller than the space left, and the centring offset stops at 0 instead of
    // going negative.
    EXPECT_EQ(toast_top({true, true, true, 40, false, 270, 480}), 58 + 26) << "never above the margin";
    // The width is the window's less 12, held between 120 and 260: 200 gives 188, while 100 would
    // give 88 and gets 120, wider than the window itself.
    EXPECT_EQ(card_width(1440), 260);
    EXPECT_EQ(card_width(200), 188);
    EXPECT_EQ(card_width(100), 120);
}

// A small app with the online menu and toast plugins but no server. Messages meant for the server
// are read from Net::queue, and time moves when a test calls at().
struct ToastWorld {
    ToastWorld() {
        app.init_state(AppState::Menu);
        app.add_plugin(online_menu::plugin);
        app.add_plugin(plugin);
        app.insert_resource(net::Net{});
        settings::Settings s;
        s.server_url = "ws://127.0.0.1:9/ws";
        s.player_name = "Ana";
        app.insert_resource(std::move(s));
        app.insert_resource(session::LocalSetup{});
        app.init_resource<menu::MenuState>();
        // No audio plugin is added here, so the sound message is registered by hand for the
        // systems that write it.
        app.add_message<audio::PlaySfx>();
        app.init_resource<engine::Time>();
    }
    // Accepting an invitation may start a connection, so it is dropped here, in the destructor's
    // body, while app and its Net still exist.
    ~ToastWorld() { net::net_drop_connection(net()); }
    engine::World& w() { return app.world(); }
    net::Net& net() { return w().get_resource_mut<net::Net>().bypass_change_detection(); }
    OnlineUi& ui() { return *w().resource_mut<OnlineUi>(); }
    Toasts& toasts() { return *w().resource_mut<Toasts>(); }
    menu::MenuState& menu() { return *w().resource_mut<menu::MenuState>(); }
    // Cuts to whole milliseconds, so a time can come out one lower than written. The tests stay
    // well clear of the limits and compare with a tolerance.
    void at(float secs) {
        w().resource_mut<engine::Time>()->elapsed = engine::Duration::millis(std::int64_t(secs * 1000));
    }
    // The events are written before the update so that this same frame handles them.
    void frame(std::initializer_list<net::NetEvent> events = {}) {
        for (const auto& e : events) w().write_message(e);
        app.update();
    }
    // Gives the first join waiting in the queue, or null. The pointer goes into that queue, so use
    // it before anything is added or removed.
    const protocol::client_msg::JoinRoom* sent_join() {
        for (const auto& m : net().queue)
            if (const auto* j = std::get_if<cm::JoinRoom>(&m)) return j;
        return nullptr;
    }
    engine::App app;
};

// An event carries no serial; the module numbers invitations as they arrive, which the next test
// counts on.
net::NetEvent invited(std::string from, std::string code) {
    return {net::event::Invite{std::move(from), std::move(code), core::Mode::Classic}};
}

TEST(InviteToast, ASecondInvitationReplacesTheFirstInTheQueueAndTheKeptList) {
    ToastWorld t;
    t.at(1);
    t.frame({invited("Bia", "ABCD"), invited("Cid", "WXYZ")});
    t.at(2);
    t.frame({invited("Bia", "ABCD")});
    ASSERT_EQ(t.toasts().queue.size(), 2u);
    EXPECT_EQ(std::get<sn::Invite>(t.toasts().queue.front()).from, "Cid");
    // Bia's first was 1 and Cid's 2, so the repeated one is 3.
    EXPECT_EQ(std::get<sn::Invite>(t.toasts().queue.back()).serial, 3u);
    ASSERT_EQ(t.ui().kept_invites.size(), 2u);
    // The two lists run in opposite directions: the newest invitation is at the back of the queue
    // but at the front of the kept list.
    const online_menu::KeptInvite& kept = t.ui().kept_invites.front();
    EXPECT_EQ(kept.serial, 3u);
    EXPECT_EQ(kept.from, "Bia");
    EXPECT_EQ(kept.code, "ABCD");
    EXPECT_NEAR(kept.at, 2.0f, 1e-3f) << "the time of the newer one";

    // Expiry and overflow leave the kept invitations; at most eight are kept.
    for (int k = 0; k < 9; ++k) t.frame({invited("P" + std::to_string(k), "QQQQ")});
    // Nine more senders after two make eleven, of which the kept list holds eight and the queue
    // five.
    EXPECT_EQ(t.ui().kept_invites.size(), 8u);
    EXPECT_EQ(t.toasts().queue.size(), kMaxToasts);
}

TEST(InviteToast, AnInvitationShowsTwentySecondsAndANoticeSix) {
    ToastWorld t;
    t.at(10);
    t.frame({invited("Bia", "ABCD"), {net::event::Social{sn::Request{"Cid"}}}});
    ASSERT_TRUE(t.toasts().shown_since);
    EXPECT_NEAR(*t.toasts().shown_since, 10.0f, 1e-3f) << "the clock starts on the first frame at the front";
    t.at(29.9f);
    t.frame();
    EXPECT_EQ(t.toasts().queue.size(), 2u);
    t.at(30.01f);
    t.frame();
    ASSERT_EQ(t.toasts().queue.size(), 1u);
    // The frame that drops a toast does not stamp its successor, so the notice's time starts with
    // the next frame.
    EXPECT_FALSE(t.toasts().shown_since);
    // This frame starts the notice's clock at 31, and six seconds later is 37: it is still there
    // at 36.9 and gone at 37.01.
    t.at(31);
    t.frame();
    t.at(36.9f);
    t.frame();
    EXPECT_EQ(t.toasts().queue.size(), 1u);
    t.at(37.01f);
    t.frame();
    EXPECT_TRUE(t.toasts().queue.empty());
    EXPECT_EQ(t.ui().kept_invites.size(), 1u) << "the kept invitation outlives its toast";
}

TEST(InviteToast, AcceptJoinsOnlyWhenJoinable) {
    ToastWorld t;
    t.frame({invited("Bia", "ABCD")});

    // In a match the toast stays and nothing is sent.
    engine::set_next_state(t.w(), AppState::InGame);
    // A requested state takes effect during an update, so join_state would still see the menu
    // before this frame.
    t.frame();
    EXPECT_EQ(join_state(t.w()), JoinState::InMatch);
    accept_toast(t.w());
    EXPECT_EQ(t.toasts().queue.size(), 1u);
    EXPECT_FALSE(t.sent_join());

    // Back in the menu, on the ranked search page: still not.
    engine::set_next_state(t.w(), AppState::Menu);
    t.frame();
    t.menu().page = MenuPage::RankedSearch;
    // No frame is needed after the page changes, as join_state reads the menu directly.
    EXPECT_EQ(join_state(t.w()), JoinState::InQueue);
    accept_toast(t.w());
    EXPECT_EQ(t.toasts().queue.size(), 1u);

    // From Home it joins: the toast and its kept invitation go.
    t.menu().page = MenuPage::Home;
    // Values other than the defaults, so that the checks after accepting can tell a reset from a
    // field never touched.
    t.menu().selected = 2;
    t.ui().action_index = 3;
    t.ui().remove_confirm = 7;
    accept_toast(t.w());
    EXPECT_EQ(t.ui().action_index, 0);
    EXPECT_FALSE(t.ui().remove_confirm);
    EXPECT_TRUE(t.toasts().queue.empty());
    EXPECT_TRUE(t.ui().kept_invites.empty());
    EXPECT_EQ(t.menu().page, MenuPage::Players);
    // The entry for Home holds zeros although selected was 2 when the invitation was accepted.
    EXPECT_EQ(t.menu().back, (std::vector<menu::BackEntry>{{MenuPage::Home, 0, 0}}));
    ASSERT_TRUE(t.sent_join());
    EXPECT_EQ(t.sent_join()->code, "ABCD");
}

TEST(InviteToast, AcceptFromTheFriendsPageMovesOnlyWhenItCameFromTheRoom) {
    struct Case {
        std::vector<menu::BackEntry> back;
        MenuPage after;
    };
    // With the room's page on the back stack, accepting moves to Players; with Home alone or an
    // empty stack the friends page stays open. The join is sent in all three cases.
    const Case cases[] = {
        {{{MenuPage::Home, 0, 0}, {MenuPage::Players, 0, 0}, {MenuPage::Room, 0, 0}}, MenuPage::Players},
        {{{MenuPage::Home, 0, 0}}, MenuPage::Friends},
        {{}, MenuPage::Friends},
    };
    for (const Case& c : cases) {
        ToastWorld t;
        t.frame({invited("Bia", "ABCD")});
        t.menu().page = MenuPage::Friends;
        t.menu().back = c.back;
        accept_toast(t.w());
        EXPECT_EQ(t.menu().page, c.after) << c.back.size();
        EXPECT_TRUE(t.sent_join());
    }
}

TEST(InviteToast, DismissDropsTheInvitationAndANoticeAlone) {
    ToastWorld t;
    // Bia's toast is at the front and is the one dismissed, while in the kept list hers comes
    // second; the entry is found by its invitation, not its place.
    t.frame({invited("Bia", "ABCD"), invited("Cid", "WXYZ")});
    t.ui().action_index = 3;
    dismiss_toast(t.w());
    ASSERT_EQ(t.ui().kept_invites.size(), 1u);
    EXPECT_EQ(t.ui().kept_invites.front().from, "Cid");
    EXPECT_EQ(t.ui().action_index, 3) << "only accepting clears the row prompts";
    // The coins queue up behind Cid's invitation, so two dismissals are needed to reach and remove
    // them.
    t.frame({{net::event::Social{sn::Coins{50}}}});
    dismiss_toast(t.w());  // Cid's
    dismiss_toast(t.w());  // the coins
    EXPECT_TRUE(t.toasts().queue.empty());
    EXPECT_TRUE(t.ui().kept_invites.empty());
    // Both commands must accept an empty queue, since a key can be pressed with no toast showing.
    dismiss_toast(t.w());  // nothing left: nothing happens
    accept_toast(t.w());
}

}  // namespace
}  // namespace kestrova::client::invite_toast
