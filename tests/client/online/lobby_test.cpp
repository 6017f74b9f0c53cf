// The room page's pure parts: its regions at the sizes players meet, the
// seats a room view becomes, the member panel's counts and sizes, the
// buttons' waiting lines, the header's code and countdown, the footer's
// hint for the selected row, and how the arrows move between its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/lobby/action_row.hpp"
#include "client/online/lobby/buttons.hpp"
#include "client/online/lobby/header.hpp"
#include "client/online/lobby/layout.hpp"
#include "client/online/lobby/members.hpp"
#include "client/online/lobby/page.hpp"
#include "client/online/lobby/room_nav.hpp"
#include "client/online/lobby/slots.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/ui/palette.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::lobby {
namespace {

using K = menu::EntryKind;

// Only name, readiness, connection and team are set; slot, looks and rank keep their defaults. The
// member counts as connected because a seat whose member is not connected shows as Dropped, which
// would hide the Ready, Waiting and Host states the tests look for.
protocol::MemberView member(std::string name, bool ready = false, std::optional<std::uint8_t> team = std::nullopt) {
    protocol::MemberView m;
    m.name = std::move(name);
    m.ready = ready;
    m.connected = true;
    m.team = team;
    return m;
}

// The rules come from the mode's own defaults, so a test changes only the rule it is about. Bots
// are turned off explicitly, which makes the seats without a member Open until a test turns the
// bots on.
protocol::RoomView room_of(std::vector<protocol::MemberView> members, core::Mode mode = core::Mode::Classic) {
    protocol::RoomView r;
    r.code = "ABCD";
    r.settings.mode = mode;
    r.settings.rules = online_menu::room_default_rules(mode);
    r.settings.bots = false;
    r.members = std::move(members);
    return r;
}

// The skip count goes down only on entries of the wanted slot, because the slot is compared first
// and the && stops there otherwise. So skip 3 gives the fourth skin, wherever other kinds of
// cosmetic stand between. With too few entries the result is empty, which callers check before
// relying on the key.
std::string_view first_key(protocol::CosmeticSlot slot, std::size_t skip = 0) {
    for (const protocol::Cosmetic& c : protocol::cosmetic_catalogue())
        if (c.slot == slot && skip-- == 0) return c.key;
    return {};
}

TEST(LobbyLayout, TheRegionsAtTheSizesPlayersMeet) {
    // The margin is taken off once, not per side: 399 - 10 = 389 and 400 - 12 = 388. The content
    // therefore gets one unit narrower as the page passes the 400 threshold.
    EXPECT_TRUE(compute_lobby_layout(399, 600, false).narrow);
    EXPECT_EQ(compute_lobby_layout(399, 600, false).content_width, 389) << "margin 10";
    EXPECT_FALSE(compute_lobby_layout(400, 600, false).narrow);
    EXPECT_EQ(compute_lobby_layout(400, 600, false).content_width, 388) << "margin 12";

    const LobbyLayout l = compute_lobby_layout(800, 600, false);
    // 800 - 12 = 788 is over the cap, so 560 is used and the rest is halved: (800 - 560) / 2 = 120
    // on the left.
    EXPECT_EQ(l.content_width, 560) << "never wider than 560";
    EXPECT_EQ(l.x0, 120);
    EXPECT_EQ(l.footer_top, 568);
    EXPECT_EQ(l.side, 224);
    // The boxes are min x, min y, max x, max y. The heights add up to the block: header 38, gap 4,
    // members 166, gap 4, bar 24, together 236. Centred between 31 and the footer at 568, that
    // starts at 31 + (568 - 31 - 236) / 2 = 181, rounded down. Across, 332 + 4 + 224 makes the
    // 560.
    EXPECT_EQ(l.block, (Box{120, 181, 680, 417}));
    EXPECT_EQ(l.header, (Box{120, 181, 452, 219}));
    EXPECT_EQ(l.members, (Box{120, 223, 452, 389}));
    EXPECT_EQ(l.card, (Box{456, 181, 680, 389}));
    EXPECT_EQ(l.bar, (Box{120, 393, 680, 417}));

    const LobbyLayout tall = compute_lobby_layout(800, 2000, false);
    EXPECT_EQ(tall.block.max_y - tall.block.min_y, 236) << "a tall area keeps the block's height";
    EXPECT_EQ(tall.block.min_y, 31 + 850) << "centred below the header: (1968 - 31 - 236) / 2 rounded down";

    // The same page with touch on: the bar grows from 24 to 28 and the header from 38 to 52, so a
    // change to either size has to be made for both kinds of input.
    const LobbyLayout touch = compute_lobby_layout(800, 600, true);
    EXPECT_EQ(touch.footer_top, 600 - 4 - 10 - 1);
    EXPECT_EQ(touch.bar.max_y - touch.bar.min_y, 28);
    EXPECT_EQ(touch.header.max_y - touch.header.min_y, 52);
    EXPECT_EQ(touch.row_height, 22);

    // Below 400 wide the header, members and card share one rectangle, which ends 4 above the bar.
    // The layout gives no separate edges between the three here, so their boxes must not be used
    // to tell them apart.
    const LobbyLayout narrow = compute_lobby_layout(270, 480, true);
    EXPECT_EQ(narrow.header, narrow.members) << "the panels stack in one column";
    EXPECT_EQ(narrow.header, narrow.card);
    EXPECT_EQ(narrow.header.max_y, narrow.bar.min_y - 4);
}

TEST(RoomSeats, FourSeatsEmptyOnesOpenOrBots) {
    // Ana is not ready and still comes out as Host, so in an unranked room being host is decided
    // before readiness.
    protocol::RoomView room = room_of({member("Ana"), member("Bia", true)});
    room.you = 1;
    auto seats = room_seats(room);
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_EQ(seats[0].state, SlotState::Host);
    EXPECT_EQ(seats[1].state, SlotState::Ready);
    EXPECT_TRUE(seats[1].is_me);
    // An empty seat takes its figure and colour from its own index, so seats 2 and 3 look the same
    // whether they are open or filled by a bot.
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(seats[i].state, SlotState::Open);
        EXPECT_EQ(seats[i].figure, i);
        EXPECT_TRUE(seats[i].name.empty());
    }
    EXPECT_EQ(seats[2].colour, ui::palette_colour(2)) << "green";
    EXPECT_EQ(seats[3].colour, ui::palette_colour(3)) << "purple";
    room.settings.bots = true;
    EXPECT_EQ(room_seats(room)[3].state, SlotState::Bot);

    // Each change adds one condition and keeps the earlier ones, which fixes their order. Bia, not
    // ready, is Waiting; not connected as well, she is Dropped, so the connection is checked
    // before readiness. Under ranked she is Ready although both still hold, so ranked is decided
    // before either.
    room.members[1].ready = false;
    EXPECT_EQ(room_seats(room)[1].state, SlotState::Waiting);
    room.members[1].connected = false;
    EXPECT_EQ(room_seats(room)[1].state, SlotState::Dropped);
    room.ranked = true;
    EXPECT_EQ(room_seats(room)[0].state, SlotState::Ready) << "a ranked room: everyone ready, the host too";
    EXPECT_EQ(room_seats(room)[1].state, SlotState::Ready);
}

TEST(RoomSeats, SkinsAndFramesFromTheCatalogue) {
    const std::string_view skin = first_key(protocol::CosmeticSlot::Skin, 3);
    const std::string_view frame = first_key(protocol::CosmeticSlot::Frame, 2);
    ASSERT_FALSE(skin.empty());
    ASSERT_FALSE(frame.empty());
    protocol::RoomView room = room_of({member("Ana")});
    // A reference into the room's own member, so each edit below is seen by the next
    // make_room_slot call. It would dangle if the member list were resized in between.
    auto& looks = room.members[0].looks;
    looks.skin = std::string(skin);
    looks.frame = std::string(frame);
    // The 5 is the fallback figure of the seat. A known skin replaces it with 32 plus the skin's
    // position among the skins, here 35, and a frame's sprite is 9740 plus its position among the
    // frames.
    RoomSlot s = make_room_slot(room, 0, 5, ui::palette_colour(0));
    EXPECT_EQ(s.figure, 32 + 3);
    EXPECT_TRUE(s.has_frame);
    EXPECT_EQ(s.frame_sprite, 9740 + 2);

    // Both keys are wrong in different ways: one is in no catalogue entry, the other exists but
    // under another slot. The lookup has to match the slot as well as the key, or the skin's key
    // would draw a frame.
    looks.skin = "no_such_skin";
    looks.frame = std::string(skin);  // a skin's key in the frame's place
    s = make_room_slot(room, 0, 5, ui::palette_colour(0));
    EXPECT_EQ(s.figure, 5) << "unknown skin: the seat's figure";
    EXPECT_FALSE(s.has_frame) << "not a frame";
    // Position 67 gives 32 + 67 = 99, the highest figure checked. The frame check after it runs
    // only if the catalogue has a tenth frame, since positions count from 0; with a shorter
    // catalogue it is skipped without failing.
    looks.skin = std::string(first_key(protocol::CosmeticSlot::Skin, 67));
    if (const std::string_view ninth = first_key(protocol::CosmeticSlot::Frame, 9); !ninth.empty()) {
        looks.frame = std::string(ninth);
        EXPECT_FALSE(make_room_slot(room, 0, 5, ui::palette_colour(0)).has_frame) << "frame 9 has no picture";
    }
    EXPECT_EQ(make_room_slot(room, 0, 5, ui::palette_colour(0)).figure, 99) << "the last skin";
}

TEST(RoomSeats, BattleRoyaleSeatsByTeam) {
    protocol::RoomView room =
        room_of({member("A", false, 1), member("B", false, 1), member("C", false, 0), member("D")},
                core::Mode::BattleRoyale);
    // Seats are ordered by team, those without one first, and members of the same team keep their
    // order in the room: D, C, A, B. D has no team, so its figure and colour come from its place 3
    // in the member list, not from seat 0 where it ends up.
    auto seats = room_seats(room);
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_EQ(seats[0].name, "D") << "no team first";
    EXPECT_EQ(seats[0].figure, 3);
    EXPECT_EQ(seats[0].colour, ui::palette_colour(3));
    EXPECT_EQ(seats[1].name, "C");
    EXPECT_EQ(seats[2].name, "A");
    // Within a team the figure is the team number plus 8 for each teammate already seated: A is 1
    // and B is 1 + 8 = 9, while both keep team 1's colour.
    EXPECT_EQ(seats[2].figure, 1);
    EXPECT_EQ(seats[3].figure, 9);
    EXPECT_EQ(seats[3].colour, ui::palette_colour(1));

    std::vector<protocol::MemberView> five;
    // Five on team 2 show the wrap: 2, 10, 18, 26, then 2 again, because the steps of 8 start over
    // after four teammates.
    for (int i = 0; i < 5; ++i) five.push_back(member("M" + std::to_string(i), false, 2));
    std::vector<std::uint8_t> figures;
    for (const RoomSlot& s : room_seats(room_of(five, core::Mode::BattleRoyale))) figures.push_back(s.figure);
    EXPECT_EQ(figures, (std::vector<std::uint8_t>{2, 10, 18, 26, 2}));
}

TEST(RoomSeats, StatusLabels) {
    EXPECT_EQ(member_status_label(Lang::Pt, SlotState::Host).text, "anfitrião");
    EXPECT_EQ(member_status_label(Lang::Pt, SlotState::Host).icon, 35);
    EXPECT_EQ(member_status_label(Lang::Es, SlotState::Dropped).text, "se cayó");
    EXPECT_EQ(member_status_label(Lang::Es, SlotState::Dropped).icon, 24);
    EXPECT_EQ(member_status_label(Lang::En, SlotState::Bot).text, "CPU");
    EXPECT_EQ(member_status_label(Lang::En, SlotState::Waiting).icon, 255);
}

// The page's rows and the room for the builders' values.
struct Page {
    // The room has to be in net before page_entries runs, since the rows are built from what the
    // context points at. The Classic argument stays the same for every room: a battle royale room
    // still gets its team search row, so the rows follow the room's own mode.
    explicit Page(protocol::RoomView room, bool signed_in = false) {
        net.room = std::move(room);
        context.net = &net;
        context.online = &ui;
        context.signed_in = signed_in;
        entries = menu::page_entries(menu::MenuPage::Room, 0, core::Mode::Classic, context, false);
        b.page = menu::MenuPage::Room;
        b.entries = &entries;
        b.net = &net;
        b.online = &ui;
        b.context = context;
        b.setup = &setup;
        b.lang = Lang::Pt;
    }
    // The loop does not stop at a match, so with several rows of one kind the last is selected. If
    // the kind is not on the page, the previous selection stays.
    void select(K kind) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].kind == kind) b.selected = i;
    }
    net::Net net;
    online_menu::OnlineUi ui;
    session::LocalSetup setup;
    menu::PageContext context;
    std::vector<menu::MenuEntry> entries;
    // Holds pointers to the members above, so a Page must stay where it was built and not be
    // copied or moved. Changing the room, the UI state or the entries in place is fine, and later
    // calls on b see it.
    menu::PageBuild b;
};

TEST(RoomPanel, CountsCardsChipsAndSizes) {
    EXPECT_EQ(room_count_text(Lang::Pt, room_of({member("Ana")})), "1/4");
    // A battle royale room counts against its slots rather than four seats: 16 - 1 = 15 bots,
    // although the bots setting is off.
    protocol::RoomView royale = room_of({member("Ana")}, core::Mode::BattleRoyale);
    royale.settings.rules.slots = 16;
    EXPECT_EQ(room_count_text(Lang::Pt, royale), "1 pessoa + 15 bots");
    EXPECT_EQ(room_count_text(Lang::En, royale), "1 person + 15 bots");
    royale.members.resize(20);
    EXPECT_EQ(room_count_text(Lang::Es, royale), "20 personas + 0 bots") << "never below 0";

    const LobbyLayout l = compute_lobby_layout(800, 600, false);
    royale.members.resize(4);
    // Page takes its own copy of the room, so growing royale afterwards does not reach it. That is
    // why the fifth member needs a second Page.
    Page four(royale);
    EXPECT_FALSE(room_panel_values(four.b, royale, l, l.members).compact) << "four members: cards";
    royale.members.resize(5);
    Page five(royale);
    EXPECT_TRUE(room_panel_values(five.b, royale, l, l.members).compact) << "five: the chip list";
    EXPECT_EQ(chip_columns(239), 2u);
    EXPECT_EQ(chip_columns(240), 3u);
    // What fits: at 480 × 270 the panel holds five rows of chips over the team row.
    EXPECT_EQ(chip_rows_fitting(127, 1, 15), 5u);
    EXPECT_EQ(chip_rows_fitting(20, 1, 15), 0u);
    // The members' box is 452 - 120 = 332 wide, past the 240 where three columns begin, so eight
    // rows hold 24 chips.
    EXPECT_EQ(room_panel_values(five.b, royale, l, l.members).chip_room, 8u * 3) << "800 x 600, no foot row: eight rows";
    EXPECT_EQ(room_panel_values(five.b, royale, l, std::nullopt).chip_room, std::nullopt) << "the column: every chip";

    // Portrait heights: none without a rectangle; the rank rows and the foot rows take their room.
    Page guest(room_of({member("Ana"), member("Bia")}));
    // The constructor built the rows before this member was made the viewer, so they are built
    // again with you set to 1. The context points at net and sees the change without being set up
    // anew.
    guest.net.room->you = 1;
    guest.entries = menu::page_entries(menu::MenuPage::Room, 0, core::Mode::Classic, guest.context, false);
    const protocol::RoomView& r = *guest.net.room;
    EXPECT_EQ(room_panel_values(guest.b, r, l, std::nullopt).portrait_height, 60);
    const RoomPanel values = room_panel_values(guest.b, r, l, l.members);
    EXPECT_EQ(values.foot, (std::vector<K>{K::NameField})) << "a guest without an account names itself";
    EXPECT_EQ(values.portrait_height, 80) << "166 high: clamped";
    const Box short_box{0, 0, 200, 120};
    // The fixed parts add up to 69, leaving 120 - 69 = 51 for the portrait. The same sum explains
    // the clamps around it: 166 - 69 = 97 is cut to 80, and 60 - 69 is negative and raised to 30.
    EXPECT_EQ(room_panel_values(guest.b, r, l, short_box).portrait_height, 120 - 8 - 2 - 8 - 3 - 27 - 18 - 3);
    protocol::RoomView ranked = r;
    // One ranked member is enough to take the 14 off the height, so the portraits stay the same
    // size across the cards.
    ranked.members[0].rank = protocol::RankBadge{500, std::nullopt};
    EXPECT_EQ(room_panel_values(guest.b, ranked, l, short_box).portrait_height, 51 - 14) << "the rank rows";
    EXPECT_EQ(room_panel_values(guest.b, r, l, Box{0, 0, 200, 1000}).portrait_height, 80);
    EXPECT_EQ(room_panel_values(guest.b, r, l, Box{0, 0, 200, 60}).portrait_height, 30);

    EXPECT_EQ(card_name_limit(100, false), 26u);
    EXPECT_EQ(card_name_limit(10, false), 4u) << "never below four characters";
    EXPECT_EQ(chip_name_limit(20, true), 4u);
}

TEST(LobbyButtons, WhomTheRoomWaitsFor) {
    protocol::RoomView room = room_of({member("Ana")});
    EXPECT_EQ(ready_wait_text(Lang::Pt, room), "Falta alguém: chame um amigo ou ligue os bots");
    // Ana is not ready either but is not counted, as the room does not wait for its host. That
    // leaves Caio alone and the singular wording; in the next room the three besides the host give
    // the plural.
    room.members = {member("Ana"), member("Bia", true), member("Caio")};
    EXPECT_EQ(ready_wait_text(Lang::Pt, room), "Esperando 1 ficar pronto");
    room.members = {member("Ana"), member("Bia"), member("Caio"), member("Duda")};
    EXPECT_EQ(ready_wait_text(Lang::Pt, room), "Esperando 3 ficarem prontos");
    EXPECT_EQ(ready_wait_text(Lang::En, room), "Waiting for 3 players to get ready");
    EXPECT_EQ(ready_wait_text(Lang::Es, room), "Esperando a que 3 estén listos");
}

TEST(LobbyButtons, TheTeamSearchsState) {
    // Ana is left not ready and the search is still Eligible, so only the members besides the host
    // must be ready, while everyone needs a rank.
    protocol::RoomView room = room_of({member("Ana"), member("Bia", true)}, core::Mode::BattleRoyale);
    room.settings.rules.team_size = 4;
    for (auto& m : room.members) m.rank = protocol::RankBadge{100, std::nullopt};
    EXPECT_EQ(team_search_state(room), SearchState::Eligible);
    room.members[1].ready = false;
    EXPECT_EQ(team_search_state(room), SearchState::Greyed) << "someone not ready";
    room.members[1].ready = true;
    room.members[1].rank.reset();
    EXPECT_EQ(team_search_state(room), SearchState::Greyed) << "someone without a rank";
    // A badge with default values counts as a rank, so this lifts the previous obstacle. The added
    // members are copies of Bia, ready and ranked, which leaves the head count, five against a
    // team size of four, as the only reason for Greyed.
    room.members[1].rank = protocol::RankBadge{};
    room.members.resize(5, room.members[1]);
    EXPECT_EQ(team_search_state(room), SearchState::Greyed) << "five members";
    // The five members are still there, so a running search is reported before any of the
    // conditions for starting one are looked at.
    room.searching = true;
    EXPECT_EQ(team_search_state(room), SearchState::Searching);
}

TEST(RoomHeader, TheCodeAndTheCountdown) {
    EXPECT_EQ(spaced_code("ABCD"), "A B C D");
    EXPECT_EQ(spaced_code(""), "");
    // The first argument is when the start was announced and the last is now. With 1.2 of the
    // three seconds gone, 1.8 are left and 2 is shown. Without an announced start there is no
    // number at all, which differs from the 0 of a finished countdown.
    EXPECT_EQ(start_countdown(10, true, 11.2), 2u);
    EXPECT_EQ(start_countdown(10, true, 13), 0u);
    EXPECT_EQ(start_countdown(10, true, 9), 3u) << "a clock behind the announcement counts as none gone";
    EXPECT_EQ(start_countdown(10, false, 11.2), std::nullopt);
}

TEST(LobbyFooter, TheSelectedRowsHint) {
    protocol::RoomView room = room_of({member("Ana")});
    Page host(room);
    host.select(K::StartRoom);
    EXPECT_EQ(lobby_footer_hint(host.b), "Falta alguém: chame um amigo ou ligue os bots") << "alone, bots off";
    // The hint is worked out from the room behind b.net on each call, so editing the room is
    // enough and the page is not built again. With bots on, being alone no longer holds the start
    // back.
    host.net.room->settings.bots = true;
    EXPECT_EQ(lobby_footer_hint(host.b), "Começa quando todos estiverem prontos");
    host.select(K::RoomMode);
    EXPECT_EQ(lobby_footer_hint(host.b)->find('\n'), std::string::npos) << "the summary on one line";
    host.select(K::RoomMap);
    EXPECT_EQ(lobby_footer_hint(host.b), "um mapa diferente a cada partida");
    host.net.room->settings.map = core::map_choice::Fixed{core::Trick::Galeria};
    EXPECT_EQ(lobby_footer_hint(host.b),
              std::string(menu::trick_description(Lang::Pt, core::Trick::Galeria)));
    // A chosen draft takes the map row's hint over from the room's own map, which is still the
    // fixed one.
    host.ui.map_upload = menu::room_map::Draft{"Mina", false};
    EXPECT_EQ(lobby_footer_hint(host.b), "Enter manda o rascunho para a sala");
    // The upload choice is put back first, so that the draft's line cannot hide the next one. The
    // room still holds its fixed map, yet battle royale gives its own text: that mode does not use
    // the chosen map.
    host.ui.map_upload = menu::room_map::Settings{};
    host.net.room->settings.mode = core::Mode::BattleRoyale;
    EXPECT_EQ(lobby_footer_hint(host.b), "Um mapa novo a cada partida.");
    host.select(K::LeaveRoom);
    EXPECT_EQ(lobby_footer_hint(host.b), std::nullopt);
    // One past the last row is a selection the hint must answer for without reading the entry.
    host.b.selected = host.entries.size();
    EXPECT_EQ(lobby_footer_hint(host.b), std::nullopt) << "past the list";
}

TEST(LobbyRows, TheTeamSwatch) {
    // The text is a team number counted from 1, with a plus sign allowed, and the result counts
    // from 0. Zero and unreadable text fall back to the first colour. So does 256, where counting
    // on past the wrap would give the last colour, so numbers that large are not simply wrapped.
    EXPECT_EQ(team_swatch_index("3"), 2u);
    EXPECT_EQ(team_swatch_index("+1"), 0u);
    EXPECT_EQ(team_swatch_index("9"), 0u) << "wraps to the first colour";
    EXPECT_EQ(team_swatch_index("0"), 0u);
    EXPECT_EQ(team_swatch_index("x"), 0u);
    EXPECT_EQ(team_swatch_index("256"), 0u);
}

TEST(LobbyRows, LeagueNames) {
    // The two sides of the top league's limit: 1799 is 99 points into the last hundred below it,
    // and 1800 drops the progress and shows the full rating. The place is added only when the flag
    // before it is set, and a rating below 0 reads as 0.
    EXPECT_EQ(menu::league_name(Lang::En, 1799, false, 0), client::league_tier_label(Lang::En, 5, 3) + " · 99/100");
    EXPECT_EQ(menu::league_name(Lang::En, 1800, false, 0), "Black Diamond · 1800");
    EXPECT_EQ(menu::league_name(Lang::En, 1800, true, 7), "Black Diamond #7 · 1800");
    EXPECT_EQ(menu::league_name(Lang::Pt, -20, false, 0), menu::league_name(Lang::Pt, 0, false, 0));
}

// The arrows on the room page: the host's rows (share, mode, map, bots,
// rules, start, leave) and a signed-in squads host's search between leave
// and start.
TEST(RoomNav, TheArrowsMoveAsThePageIsLaidOut) {
    protocol::RoomView room = room_of({member("Ana")});
    room.settings.bots = true;
    Page host(room);
    const auto& e = host.entries;
    // A kind that is not on the page gives the size of the list, an index no row has, so a missing
    // row makes the comparison fail instead of pointing at the first one.
    const auto at = [&](K kind) {
        for (std::size_t i = 0; i < e.size(); ++i)
            if (e[i].kind == kind) return i;
        return e.size();
    };
    const auto move = [&](K from, menu::NavMove m) {
        return room_page_rule({menu::MenuPage::Room, &e, at(from), 800, 600, false, 0}, m);
    };
    using M = menu::NavMove;
    using O = menu::NavOutcome;
    const auto sel = [&](K kind) { return O{O::Kind::Select, at(kind), 0}; };
    // A default outcome, O{}, stands for a move that leads nowhere. Select carries the target's
    // index, and ValueStep leaves the index at 0 and carries the direction.
    EXPECT_EQ(move(K::ShareInvite, M::Down), sel(K::RoomMode));
    EXPECT_EQ(move(K::ShareInvite, M::Left), O{}) << "the first of its row";
    EXPECT_EQ(move(K::ShareInvite, M::Up), O{}) << "the first group";
    EXPECT_EQ(move(K::RoomMode, M::Up), sel(K::ShareInvite));
    EXPECT_EQ(move(K::RoomMode, M::Left), (O{O::Kind::ValueStep, 0, -1})) << "left steps the mode";
    EXPECT_EQ(move(K::Rules, M::Right), O{}) << "Rules does not step";
    // Down from the column enters the bottom row at Start, and Left from there reaches Leave. Up
    // from Leave returns to Rules, so the way down and the way up are not mirror images.
    EXPECT_EQ(move(K::Rules, M::Down), sel(K::StartRoom)) << "down into the bottom row lands on its last";
    EXPECT_EQ(move(K::StartRoom, M::Left), sel(K::LeaveRoom));
    EXPECT_EQ(move(K::LeaveRoom, M::Up), sel(K::Rules)) << "up from a row: the last of the column above";
    EXPECT_EQ(move(K::LeaveRoom, M::Down), O{}) << "the last group";
    EXPECT_EQ(move(K::StartRoom, M::Confirm), (O{O::Kind::Confirm, 0, 0}));

    protocol::RoomView squads = room_of({member("Ana")}, core::Mode::BattleRoyale);
    squads.settings.rules.team_size = 4;
    Page signed_in(squads, true);
    const auto& s = signed_in.entries;
    // The rows are found by kind because the arrows follow the order on the page, leave, search,
    // start, which need not be the order of the list.
    std::size_t leave = 0, search = 0, start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].kind == K::LeaveRoom) leave = i;
        if (s[i].kind == K::TeamSearch) search = i;
        if (s[i].kind == K::StartRoom) start = i;
    }
    EXPECT_EQ(room_page_rule({menu::MenuPage::Room, &s, leave, 800, 600, false, 0}, M::Right),
              (O{O::Kind::Select, search, 0}));
    EXPECT_EQ(room_page_rule({menu::MenuPage::Room, &s, search, 800, 600, false, 0}, M::Right),
              (O{O::Kind::Select, start, 0}));
}

}  // namespace
}  // namespace kestrova::client::lobby
