// The online pages' ways in and out: the With friends card, leaving the room
// page, coming back to Home, the room's rules changed from its Rules page,
// the room's map row as the keys and the pointer reach it, the leaderboard's
// chips, and the status line the pages show.
#include <gtest/gtest.h>

#include "client/audio/audio.hpp"
#include "client/editor/drafts.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu_hub/leaderboard.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace kestrova::client::online_menu {
namespace {

namespace cm = protocol::client_msg;
using menu::EntryKind;
using menu::MenuPage;

// The online menus over a bare App with no server behind them. The tests run no frames: each
// action does its work within the call, and what it would send stays in `net().queue`, where the
// messages add up over a test and can be counted.
struct PagesWorld {
    PagesWorld() {
        app.add_plugin(plugin);
        app.insert_resource(net::Net{});
        app.insert_resource(settings::Settings{});
        app.insert_resource(session::LocalSetup{});
        app.init_resource<menu::MenuState>();
        app.add_message<audio::PlaySfx>();
        app.init_resource<engine::Time>();
    }
    engine::World& w() { return app.world(); }
    net::Net& net() { return *w().resource_mut<net::Net>(); }
    OnlineUi& ui() { return *w().resource_mut<OnlineUi>(); }
    menu::MenuState& menu() { return *w().resource_mut<menu::MenuState>(); }
    // A room of two with this player as host (seat 0) or guest (seat 1).
    void in_room(bool host) {
        // Emplacing replaces a room already held, so each call starts from a new one.
        net().room.emplace();
        net().room->code = "ABCD";
        net().room->settings.rules = room_default_rules(core::Mode::Classic);
        net().room->members.resize(2);
        // Only the player's own seat is set. A test can therefore turn the guest into the host
        // later by writing 0 here, with the rest of the room unchanged.
        net().room->you = host ? 0 : 1;
    }
    // `below` goes from the bottom of the way back to its top: with {Home, Players} under Room,
    // the first step back shows Players and the second Home. Each entry returns to selection 0.
    void on(MenuPage page, std::vector<MenuPage> below) {
        menu().page = page;
        menu().back.clear();
        for (MenuPage p : below) menu().back.push_back({p, 0, 0});
    }
    // Goes through the menu's own dispatch, as a key press would, rather than calling the hook
    // itself.
    void run(EntryKind kind, int step, bool confirm) {
        menu::MenuEntry e;
        e.kind = kind;
        menu::run_menu_action(w(), e, step, confirm);
    }
    // Reading takes the messages, so the list holds just the sounds since the last call. Tests
    // call it once and drop the result to begin from silence.
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : w().read_messages<audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    engine::App app;
};

TEST(OnlinePages, WithFriendsOpensThePlayersPageAfresh) {
    PagesWorld p;
    // The selection, the busy flag and the old status are planted so that their reset shows; the
    // selection also has to be saved in the back entry before it goes to 0.
    p.menu().selected = 2;
    p.ui().room_busy = true;
    p.ui().status = Status{"old", true};
    p.run(EntryKind::WithFriends, 0, false);
    EXPECT_EQ(p.menu().page, MenuPage::Home) << "a side step does nothing";
    p.run(EntryKind::WithFriends, 0, true);
    EXPECT_EQ(p.menu().page, MenuPage::Players);
    EXPECT_EQ(p.menu().selected, 0u);
    ASSERT_EQ(p.menu().back.size(), 1u);
    EXPECT_EQ(p.menu().back[0].selected, 2u) << "Home's card comes back selected";
    EXPECT_FALSE(p.ui().room_busy);
    EXPECT_FALSE(p.ui().status);
}

TEST(OnlinePages, LeavingTheRoomPageLeavesTheRoomAndHomeDropsALinkWithoutAccount) {
    // The account token is the one difference between the two passes, and it decides whether the
    // link outlives the return to Home.
    for (const bool signed_in : {false, true}) {
        PagesWorld p;
        if (signed_in) p.w().resource_mut<settings::Settings>()->account_token = "t";
        p.in_room(true);
        p.net().state = net::Connected;
        p.ui().room_ranked = true;
        p.on(MenuPage::Room, {MenuPage::Home, MenuPage::Players});
        p.sounds();
        p.run(EntryKind::LeaveRoom, 0, true);
        EXPECT_EQ(p.menu().page, MenuPage::Players);
        // The room is gone at once, without waiting for an answer from the server; the Leave
        // message is queued beside it.
        EXPECT_FALSE(p.net().room);
        ASSERT_FALSE(p.net().queue.empty());
        EXPECT_EQ(p.net().queue.back(), protocol::ClientMsg{cm::Leave{}});
        EXPECT_FALSE(p.ui().room_ranked);
        EXPECT_EQ(p.sounds(), std::vector<std::uint8_t>{19}) << "the way back sounds like it";

        // Planted after the room was left, so that only the step from Players to Home can clear
        // it.
        p.ui().error_seen = ErrorSeen{net::DisconnectReason{net::reason::Lost{}}, 1.0f};
        menu::menu_back(p.w());
        EXPECT_EQ(p.menu().page, MenuPage::Home);
        EXPECT_EQ(p.net().state, signed_in ? net::Connected : net::Idle) << "signed in: " << signed_in;
        EXPECT_FALSE(p.ui().error_seen) << "the online menus start afresh";
    }
}

TEST(OnlinePages, BackFromTheRoomsRulesStaysInTheRoom) {
    PagesWorld p;
    p.in_room(false);
    p.on(MenuPage::Rules, {MenuPage::Home, MenuPage::Players, MenuPage::Room});
    menu::menu_back(p.w());
    EXPECT_EQ(p.menu().page, MenuPage::Room);
    EXPECT_TRUE(p.net().room);
    // An empty queue means no Leave was sent: backing out of Rules uncovers the Room page, and the
    // room is given up only when that page itself is left.
    EXPECT_TRUE(p.net().queue.empty());
}

TEST(OnlinePages, TheHostChangesTheRoomsRulesAndAGuestNothing) {
    PagesWorld p;
    p.in_room(false);
    p.on(MenuPage::Rules, {MenuPage::Home, MenuPage::Players, MenuPage::Room});
    p.sounds();
    p.run(EntryKind::RoundTime, 1, false);
    p.run(EntryKind::RestoreRules, 0, true);
    EXPECT_TRUE(p.net().queue.empty()) << "a guest's steps send nothing";
    EXPECT_TRUE(p.sounds().empty()) << "nor sound";
    // A guest's steps also leave the player's own remembered rules alone, not just the room's.
    EXPECT_TRUE(p.w().resource<session::LocalSetup>().rules.empty());

    p.net().room->you = 0;
    // Copied before the step, because the host's change is written into the local room at once and
    // the old time could not be read afterwards.
    const std::uint16_t before = p.net().room->settings.rules.time_secs;
    p.run(EntryKind::RoundTime, 1, false);
    ASSERT_EQ(p.net().queue.size(), 1u);
    const auto* sent = std::get_if<cm::UpdateSettings>(&p.net().queue.back());
    ASSERT_TRUE(sent);
    EXPECT_NE(sent->settings.rules.time_secs, before);
    // The local room already equals what was sent, with no reply from the server, so a further
    // step starts from the new value.
    EXPECT_EQ(sent->settings.rules, p.net().room->settings.rules);
    EXPECT_EQ(p.w().resource<session::LocalSetup>().rules.at(core::Mode::Classic), sent->settings.rules)
        << "the room's rules are remembered for its mode";

    p.run(EntryKind::RestoreRules, 0, true);
    ASSERT_EQ(p.net().queue.size(), 2u);
    sent = std::get_if<cm::UpdateSettings>(&p.net().queue.back());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->settings.rules, core::default_rules(core::Mode::Classic));
    // The room now holds the defaults, so restoring them changes nothing and the count stays at 2.
    p.run(EntryKind::RestoreRules, 0, true);
    EXPECT_EQ(p.net().queue.size(), 2u) << "the defaults again send nothing";

    // The player is still the host here, so the running match alone is what blocks the step.
    p.net().room->status = protocol::RoomStatus::Playing;
    p.run(EntryKind::RoundTime, 1, false);
    EXPECT_EQ(p.net().queue.size(), 2u) << "not while the room's match runs";
}

// The keys reach the row as the menu sends them: an arrow as a step, Enter
// as a step forward with confirm, which sends the shown draft up.
TEST(OnlinePages, TheRoomsMapRowStepsWithTheArrowsAndEnterSendsTheDraft) {
    PagesWorld p;
    p.in_room(true);
    editor::Drafts drafts;
    editor::Draft draft;
    draft.name = "Grota";
    draft.body =
        "versao = 1\ntipo = \"arena\"\ncaixotes = 60\nlayout = '''\n"
        "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
        "#.............#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
        "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";
    // The draft has to be in the list before the row is stepped, since the row offers drafts
    // beside the built-in arenas.
    drafts.list.push_back(draft);
    p.app.insert_resource(std::move(drafts));
    p.net().room->settings.map = core::map_choice::Fixed{core::Trick::Galeria};
    // Stepping onto a draft only marks it in `map_upload`; the room's settings and the queue stay
    // as they were until Enter.
    p.run(EntryKind::RoomMap, -1, false);
    ASSERT_TRUE(std::holds_alternative<menu::room_map::Draft>(p.ui().map_upload)) << "left from galeria: the draft";
    EXPECT_TRUE(p.net().queue.empty());
    p.run(EntryKind::RoomMap, 1, true);
    ASSERT_EQ(p.net().queue.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<cm::UploadMap>(p.net().queue.back())) << "Enter sends it up";
    // Puts the row back on the room's own map. The upload left that at Galeria, so the same Enter
    // now steps from there to the next arena, `Trick(1)`, and sends settings instead of a map.
    p.ui().map_upload = menu::room_map::Settings{};
    p.run(EntryKind::RoomMap, 1, true);
    ASSERT_EQ(p.net().queue.size(), 2u);
    const auto* sent = std::get_if<cm::UpdateSettings>(&p.net().queue.back());
    ASSERT_TRUE(sent) << "on a built-in arena, Enter steps on";
    EXPECT_EQ(sent->settings.map, core::MapChoice(core::map_choice::Fixed{core::Trick(1)}));
}

// The leaderboard's chips: a click on another chip steps the board there
// (by the difference, wrapping) with the select sound; on the chip shown it
// only moves the selection.
TEST(OnlinePages, ABoardChipStepsTheBoardToItselfAndTheShownOneOnlySelects) {
    PagesWorld p;
    p.on(MenuPage::Leaderboard, {MenuPage::Home});
    p.menu().selected = 4;
    // Chip 0 is the overall board and the others sit one above their board's number: board 3 is
    // chip 4, and chip 5 below gives board 4.
    p.ui().board.board = 3;  // Paint, chip 4
    p.ui().board.page = 3;
    p.sounds();
    menu_hub::select_board_tab(p.w(), 0, 0);
    EXPECT_EQ(p.ui().board.board, comp::kOverallBoard);
    EXPECT_EQ(p.ui().board.page, 1u);
    EXPECT_EQ(p.menu().selected, 0u);
    EXPECT_EQ(p.sounds(), std::vector<std::uint8_t>{17});
    menu_hub::select_board_tab(p.w(), 0, 5);
    EXPECT_EQ(p.ui().board.board, 4) << "battle royale";
    // Drops the sound of the step just made, so the empty list at the end speaks for the last
    // click alone.
    p.sounds();
    p.menu().selected = 2;
    // Page 2 and selection 2 are set by hand to tell the two effects apart: a reload would put the
    // page back to 1, while the click moves only the selection to 0.
    p.ui().board.page = 2;
    menu_hub::select_board_tab(p.w(), 0, 5);
    EXPECT_EQ(p.ui().board.board, 4);
    EXPECT_EQ(p.ui().board.page, 2u) << "the chip shown reloads nothing";
    EXPECT_EQ(p.menu().selected, 0u);
    EXPECT_TRUE(p.sounds().empty());
}

TEST(OnlinePages, TheStatusLineOfThePagesThatShowIt) {
    PagesWorld p;
    p.net().state = net::Connecting;
    p.menu().page = MenuPage::Home;
    auto line = menu::page_status(p.w(), p.w().resource<menu::MenuState>(), Lang::En);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, (menu::StatusLine{"Connecting…", 0}));
    p.net().state = net::Connected;
    // The error is set while the link is Connected, so the line has to come from the error and not
    // from the link's state.
    p.net().last_error = net::DisconnectReason{net::reason::Unreachable{}};
    p.menu().page = MenuPage::Players;
    line = menu::page_status(p.w(), p.w().resource<menu::MenuState>(), Lang::Pt);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->tone, 1) << "an error in the error tone";
    // Cleared so that the ping is what is left to show for the Room page.
    p.net().last_error.reset();
    p.net().ping = 42;
    p.in_room(true);
    p.menu().page = MenuPage::Room;
    line = menu::page_status(p.w(), p.w().resource<menu::MenuState>(), Lang::Es);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, (menu::StatusLine{"Ping: 42 ms", 2}));
    // Link, room and ping are unchanged from the check above; the page alone makes the line
    // disappear.
    p.menu().page = MenuPage::Options;
    EXPECT_FALSE(menu::page_status(p.w(), p.w().resource<menu::MenuState>(), Lang::En));
}

}  // namespace
}  // namespace kestrova::client::online_menu
