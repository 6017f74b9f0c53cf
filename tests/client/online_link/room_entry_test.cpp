// The ways into a room and the menu's answer to the server's events, over a
// link that is started but never answered (nothing listens on its port).
#include "client/online_link/room_entry.hpp"

#include <gtest/gtest.h>

#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/net_events.hpp"
#include "client/online/online_menu.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "protocol/room_rules.hpp"

namespace kestrova::client::online_menu {
namespace {

namespace cm = protocol::client_msg;
using menu::MenuPage;

// Runs the online menu in a small world of its own instead of the whole program: the plugin, the
// settings, the menu state, the sound messages and a clock that the tests set by hand. The entry
// tests call the functions that create, join or sync and then look at what waits in the net's
// outgoing queue. The event tests write server events, let apply_net_events_to_menu handle them,
// and compare the page, the back stack, the sounds and the online state. Every test builds its own
// world, so nothing carries over between them.
struct OnlineWorld {
    OnlineWorld() {
        app.add_plugin(plugin);
        app.insert_resource(net::Net{});
        settings::Settings s;
        s.server_url = "ws://127.0.0.1:9/ws";
        s.player_name = "Ana";
        app.insert_resource(std::move(s));
        app.insert_resource(session::LocalSetup{});
        app.init_resource<menu::MenuState>();
        app.add_message<audio::PlaySfx>();
        app.init_resource<engine::Time>();
    }
    // The body of a destructor runs before the members are destroyed, so the Net resource still
    // exists in the world when its connection is dropped.
    ~OnlineWorld() { net::net_drop_connection(net()); }
    engine::World& w() { return app.world(); }
    net::Net& net() { return *w().resource_mut<net::Net>(); }
    OnlineUi& ui() { return *w().resource_mut<OnlineUi>(); }
    menu::MenuState& menu() { return *w().resource_mut<menu::MenuState>(); }
    settings::Settings& settings() { return *w().resource_mut<settings::Settings>(); }
    // Sets the clock without running a frame. The seconds are cut to whole milliseconds, so 6.5
    // becomes 6500.
    void at(float secs) { w().resource_mut<engine::Time>()->elapsed = engine::Duration::millis(std::int64_t(secs * 1000)); }
    // Writes the whole list before the menu handles it once, so two events in one list meet in the
    // same pass.
    void events(std::initializer_list<net::NetEvent> list) {
        for (const auto& e : list) w().write_message(e);
        apply_net_events_to_menu(w());
    }
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : w().read_messages<audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    engine::App app;
};

// Fills in just what the tests vary, plus a code and one default member; the other fields keep
// their defaults.
protocol::RoomView room(core::Mode mode = core::Mode::Classic, bool ranked = false) {
    protocol::RoomView r;
    r.code = "ABCD";
    r.ranked = ranked;
    r.settings.mode = mode;
    r.members.resize(1);
    return r;
}
net::NetEvent view(core::Mode mode = core::Mode::Classic, bool ranked = false) {
    return {net::event::Room{room(mode, ranked)}};
}

TEST(RoomEntry, CreateSendsTheSetUpsRoomOnceAndWaitsForTheView) {
    OnlineWorld o;
    auto setup = o.w().resource_mut<session::LocalSetup>();
    setup->mode = core::Mode::Paint;
    setup->maps[core::Mode::Paint] = core::map_choice::Custom{};  // not registered here
    create_or_join_room(o.w(), false);
    EXPECT_EQ(o.net().state, net::Connecting);
    EXPECT_EQ(o.net().name, "Ana");
    EXPECT_FALSE(o.net().quiet);
    // Stops the test here when the queue is empty, because the next statement reads its front.
    ASSERT_EQ(o.net().queue.size(), 1u);
    const auto* create = std::get_if<cm::CreateRoom>(&o.net().queue.front());
    ASSERT_TRUE(create);
    // The expected request is built by hand: the custom map chosen above is not registered, so the
    // fixed map 0 takes its place, and the whole is normalized before it is compared.
    protocol::RoomSettings want;
    want.mode = core::Mode::Paint;
    want.rules = room_default_rules(core::Mode::Paint);
    want.bots = true;
    want.map = core::map_choice::Fixed{static_cast<core::Trick>(0)};
    EXPECT_EQ(create->settings, protocol::normalize_room_settings(want));
    EXPECT_EQ(create->settings.rules.time_secs, 120);
    EXPECT_EQ(create->settings.rules.items, core::ItemAmount::Many);
    EXPECT_TRUE(o.ui().room_busy);

    // The request above left room_busy set, and that flag holds until a view arrives, so this
    // second call must queue nothing.
    create_or_join_room(o.w(), false);
    EXPECT_EQ(o.net().queue.size(), 1u) << "nothing more while the first is unanswered";
    o.events({view()});
    EXPECT_FALSE(o.ui().room_busy);
}

TEST(RoomEntry, StoredRulesAndTheLinkKeptForTheSameAddress) {
    OnlineWorld o;
    core::Rules rules = room_default_rules(core::Mode::Classic);
    rules.time_secs = 60;
    // Rules stored for the mode win over the mode's defaults, which is why the request below
    // carries 60 seconds.
    o.w().resource_mut<session::LocalSetup>()->rules[core::Mode::Classic] = rules;
    create_or_join_room(o.w(), false);
    const auto* create = std::get_if<cm::CreateRoom>(&o.net().queue.front());
    ASSERT_TRUE(create);
    EXPECT_EQ(create->settings.rules.time_secs, 60);
    // Keeps the address of the link object. Comparing it after the sync tells a link that was kept
    // from one that was replaced, which equal contents could not.
    const auto* worker = &*o.net().link;
    o.settings().player_name = "Bia";
    sync_server_link(o.w());
    EXPECT_EQ(&*o.net().link, worker) << "same address and token: the live link stays";
    EXPECT_EQ(o.net().name, "Bia");
    EXPECT_EQ(o.net().queue.size(), 1u);
    o.settings().account_token = std::string(32, 'a');
    sync_server_link(o.w());
    EXPECT_TRUE(o.net().queue.empty()) << "a new token tears the link down";
    EXPECT_EQ(o.net().name, "Jogador") << "signed in, nothing known of the account yet";
}

TEST(RoomEntry, FieldsOpenWhereTheNameOrCodeIsMissing) {
    OnlineWorld o;
    // A name of a single space counts as missing.
    o.settings().player_name = " ";
    create_or_join_room(o.w(), false);
    ASSERT_TRUE(o.menu().edit);
    EXPECT_EQ(o.menu().edit->field, text_input::TextField::PlayerName);
    // The edit remembers that a room was being created when the name was asked for.
    EXPECT_EQ(o.menu().edit->follow_up, text_input::kCreateRoom);
    EXPECT_TRUE(o.net().queue.empty());

    o.settings().player_name = "Bia";
    // Three letters are one short of a code such as WXYZ, so the code field opens and no join is
    // queued.
    o.ui().room_code = "ABC";
    create_or_join_room(o.w(), true);
    ASSERT_TRUE(o.menu().edit);
    // The name edit from the first half was never closed by the test, so it is this check of the
    // field that shows the code edit took its place.
    EXPECT_EQ(o.menu().edit->field, text_input::TextField::RoomCode);
    EXPECT_TRUE(o.net().queue.empty());

    // Joining a friend's room from inside another one leaves that one first.
    o.net().room = room();
    join_room_by_code(o.w(), "WXYZ");
    EXPECT_FALSE(o.net().room);
    EXPECT_EQ(o.ui().room_code, "WXYZ");
    ASSERT_FALSE(o.net().queue.empty());
    // Looks at the last message, since leaving the old room may queue one of its own before the
    // join.
    EXPECT_EQ(o.net().queue.back(), protocol::ClientMsg{cm::JoinRoom{"WXYZ"}});
}

TEST(MenuNetEvents, RoomViewsOpenTheRoomPageOnlyFromTheOnlinePages) {
    struct Case {
        MenuPage page;
        core::Mode mode;
        bool opens;
    };
    // The page and the mode both have to allow it: Players opens the room for Classic but not for
    // Campaign, and Options does not open it even for Classic.
    const Case cases[] = {
        {MenuPage::Players, core::Mode::Classic, true},
        {MenuPage::Friends, core::Mode::Classic, true},
        {MenuPage::Players, core::Mode::Campaign, false},
        {MenuPage::Options, core::Mode::Classic, false},
    };
    for (const Case& c : cases) {
        OnlineWorld o;
        o.menu().page = c.page;
        // The second view finds the room page already open, so it must neither push another back
        // entry nor play sound 18 again.
        o.events({view(c.mode), view(c.mode)});
        EXPECT_EQ(o.menu().page, c.opens ? MenuPage::Room : c.page) << int(c.page);
        EXPECT_EQ(o.menu().back.size(), c.opens ? 1u : 0u) << "two views open the page once";
        EXPECT_EQ(o.sounds(), c.opens ? std::vector<std::uint8_t>{18} : std::vector<std::uint8_t>{});
    }
}

TEST(MenuNetEvents, LeavingTakesTheRoomOffThePageOrTheBackStack) {
    OnlineWorld o;
    // The back stack starts empty, so opening the room pushes Players and leaving pops it again,
    // which ends with Players shown over an empty stack.
    o.menu().page = MenuPage::Players;
    o.events({view()});
    o.events({{net::event::RoomLeft{}}});
    EXPECT_EQ(o.menu().page, MenuPage::Players);
    EXPECT_TRUE(o.menu().back.empty());

    // From Friends: the room page goes above it; leaving while Friends shows
    // again removes it from the back stack and leaves the page alone.
    o.menu().page = MenuPage::Friends;
    o.menu().back = {{MenuPage::Home, 0, 2}};
    o.events({view()});
    ASSERT_EQ(o.menu().page, MenuPage::Room);
    // Sets up a player who went from the room to Friends. The stack is now Home, Friends, Room
    // with Friends shown, and leaving must take out just the last entry.
    o.menu().back.push_back({MenuPage::Room, 0, 0});
    o.menu().page = MenuPage::Friends;
    o.events({{net::event::RoomLeft{}}});
    EXPECT_EQ(o.menu().page, MenuPage::Friends);
    EXPECT_EQ(o.menu().back, (std::vector<menu::BackEntry>{{MenuPage::Home, 0, 2}, {MenuPage::Friends, 0, 0}}));

    // A view arriving after the player left is not kept.
    o.ui().left_room = true;
    // The events helper writes only the message and does not touch Net, so the room that came with
    // the late view is put there by hand.
    o.net().room = room();
    o.events({view()});
    EXPECT_FALSE(o.net().room);
}

TEST(MenuNetEvents, ARankedMatchFoundReplacesTheSearchPage) {
    OnlineWorld o;
    o.menu().page = MenuPage::RankedSearch;
    o.menu().back = {{MenuPage::Home, 0, 0}, {MenuPage::Ranked, 0, 1}};
    o.ui().searching = true;
    o.events({view(core::Mode::Classic, true)});
    EXPECT_EQ(o.menu().page, MenuPage::Room);
    // Still two entries: the room takes the place of the search page instead of going above it, so
    // going back does not lead to a search that has ended.
    EXPECT_EQ(o.menu().back.size(), 2u);
    EXPECT_TRUE(o.ui().room_ranked);
    EXPECT_FALSE(o.ui().searching);
}

TEST(MenuNetEvents, ABadTokenSignsOutAndLeavesFriends) {
    OnlineWorld o;
    o.settings().account_token = std::string(32, 'a');
    o.ui().account = protocol::Account{};
    o.ui().friends = protocol::FriendsView{};
    o.menu().page = MenuPage::Friends;
    // Friends needs an account, so signing out has to leave it; Home is the one entry to fall back
    // to.
    o.menu().back = {{MenuPage::Home, 0, 0}};
    o.ui().room_busy = true;
    o.events({{net::event::Disconnected{net::reason::Server{{protocol::ServerErrorKind::BadToken}}}}});
    EXPECT_FALSE(o.settings().account_token);
    EXPECT_FALSE(o.ui().account);
    EXPECT_FALSE(o.ui().friends);
    EXPECT_FALSE(o.ui().room_busy);
    EXPECT_EQ(o.menu().page, MenuPage::Home);
    EXPECT_EQ(o.ui().status, (Status{"Your session expired: sign in again", true})) << "said, not silent";

    // A lost link with no room left takes the room page down.
    o.menu().page = MenuPage::Room;
    o.menu().back = {{MenuPage::Home, 0, 0}, {MenuPage::Players, 0, 0}};
    // Takes the sounds made so far, so that the check below sees those of the lost link alone.
    o.sounds();
    o.events({{net::event::Disconnected{net::reason::Lost{}}}});
    EXPECT_EQ(o.menu().page, MenuPage::Players);
    EXPECT_EQ(o.sounds(), std::vector<std::uint8_t>{19});
}

// Outside the menu (a match, the editor) the refusal signs out as well, so
// the presence link stops offering the dead token every few seconds.
TEST(MenuNetEvents, ABadTokenOutsideTheMenuSignsOutToo) {
    for (const AppState state : {AppState::InGame, AppState::Editor}) {
        OnlineWorld o;
        o.app.init_state(state);
        o.settings().account_token = std::string(32, 'a');
        o.ui().account = protocol::Account{};
        o.w().write_message(net::NetEvent{
            net::event::Disconnected{net::reason::Server{{protocol::ServerErrorKind::BadToken}}}});
        // Runs a whole frame instead of calling the handler directly, which also shows that the
        // plugin handles the event in this state.
        o.app.update();
        EXPECT_FALSE(o.settings().account_token) << int(state);
        EXPECT_FALSE(o.ui().account) << int(state);
        EXPECT_EQ(o.ui().status, (Status{"Your session expired: sign in again", true})) << int(state);
    }
}

TEST(MenuNetEvents, EachDistinctNoticeShowsSixSeconds) {
    OnlineWorld o;
    const net::DisconnectReason full = net::reason::Server{{protocol::ServerErrorKind::RoomFull}};
    // The same notice is set again at each second from 0 to 6. The time it was first seen must
    // stay 0, or a repeated error would never go away.
    for (int s = 0; s <= 6; ++s) {  // the server repeats it every second
        o.at(float(s));
        o.net().last_error = full;
        apply_net_events_to_menu(o.w());
        ASSERT_TRUE(o.ui().error_seen) << s;
        EXPECT_EQ(o.ui().error_seen->at, 0.0f);
    }
    // Half a second past the limit and with no new error set, both the notice and the stored error
    // are cleared.
    o.at(6.5f);
    apply_net_events_to_menu(o.w());
    EXPECT_FALSE(o.ui().error_seen);
    EXPECT_FALSE(o.net().last_error);

    o.at(7.0f);
    o.net().last_error = full;
    apply_net_events_to_menu(o.w());
    o.at(8.0f);
    // A different error arrives one second into the notice from 7.0, so the time seen moves to 8.0
    // without waiting for the first to run out.
    o.net().last_error = net::reason::Server{{protocol::ServerErrorKind::RoomNotFound}};
    apply_net_events_to_menu(o.w());
    EXPECT_EQ(o.ui().error_seen->at, 8.0f) << "a new notice starts its own six seconds";
}

}  // namespace
}  // namespace kestrova::client::online_menu
