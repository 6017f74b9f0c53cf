// The online play page's rules over plain data: where the cards, the name
// row and the friends column go, the miners' spacing, the join card's boxes
// and button, the friends column's rows and counts, the player's own miner,
// and where the arrows take the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/friends_menu/friends_menu.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/nav_rules.hpp"
#include "client/online/page_rows.hpp"
#include "client/online/play_page/column.hpp"
#include "client/online/play_page/layout.hpp"
#include "client/online/play_page/nav.hpp"
#include "client/records/online_ui.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/looks.hpp"

namespace kestrova::client::play_page {
namespace {

namespace pr = protocol::presence;
using friends_menu::RowKind;
using menu::EntryKind;
using menu::MenuEntry;
using menu::NavMove;
using menu::NavOutcome;

// The 389 px are centred, 5 px on each side, and the cards share them with a 4 px gap: (389 - 4) /
// 2 = 192.5, so the create card takes 192 and the join card is held to the right edge. The cards
// end at 31 + 130 = 161 and the column starts 4 px lower, at 165.
TEST(PlayLayout, NarrowWideAndCentred) {
    const PlayLayout narrow = play_layout(399, 700, false, true);
    EXPECT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.content, 389) << "10 px margin below 400";
    EXPECT_EQ(narrow.create, (BoxRect{5, 31, 5 + 192, 161}));
    EXPECT_EQ(narrow.join.max_x, narrow.right);
    EXPECT_EQ(narrow.column.min_y, 35 + 130) << "signed in: the column right under the cards";
    EXPECT_EQ(narrow.column.max_y - narrow.column.min_y, 240) << "at most 240 high";

    // The larger margin makes the block 1 px narrower at 400 than at 399.
    const PlayLayout wide = play_layout(400, 700, false, true);
    EXPECT_FALSE(wide.narrow);
    EXPECT_EQ(wide.content, 388) << "12 px margin from 400";

    // The block stops growing at 560 and the rest is split evenly: (2000 - 560) / 2 = 720.
    const PlayLayout big = play_layout(2000, 900, false, true);
    EXPECT_EQ(big.content, 560);
    EXPECT_EQ(big.left, 720);
    EXPECT_EQ(big.right, 1280);
}

TEST(PlayLayout, WideWindowSignedInAndOut) {
    // Across the block: 560 - 202 - 4 leaves 354 for the cards, and (354 - 4) / 2 = 175 for each.
    // That gives 440 to 615, 619 to 794, and the column from 798 to 1000, with 4 px between
    // neighbours.
    const PlayLayout in = play_layout(1440, 810, false, true);
    EXPECT_EQ(in.content, 560);
    EXPECT_EQ(in.left, 440);
    EXPECT_EQ(in.side, 202) << "0.36 x 560 = 201.6";
    EXPECT_EQ(in.left_part, 354);
    EXPECT_EQ(in.create, (BoxRect{440, 299, 615, 509}));
    EXPECT_EQ(in.join, (BoxRect{619, 299, 794, 509}));
    EXPECT_EQ(in.column, (BoxRect{798, 299, 1000, 509}));
    EXPECT_FALSE(in.name);

    // The name row takes its room from the cards, not from the column: 210 - 4 - 15 = 191. It
    // therefore ends at 509, level with the column's bottom.
    const PlayLayout out = play_layout(1440, 810, false, false);
    EXPECT_EQ(out.create.max_y - out.create.min_y, 191);
    ASSERT_TRUE(out.name);
    EXPECT_EQ(*out.name, (BoxRect{440, 299 + 191 + 4, 440 + 354, 299 + 191 + 4 + 15}));
    EXPECT_EQ(out.column, in.column) << "the column keeps the whole block";

    // A narrow window stacks the parts, so the name row pushes the column down instead of
    // shortening the cards. Touch makes the cards 150 high instead of 130 and the name row 22
    // instead of 15.
    const PlayLayout touch = play_layout(390, 844, true, false);
    EXPECT_EQ(touch.create.max_y - touch.create.min_y, 150);
    ASSERT_TRUE(touch.name);
    EXPECT_EQ(touch.name->max_y - touch.name->min_y, 22);
    EXPECT_EQ(touch.column.min_y, touch.name->max_y + 4);
    // The share alone would be too small: even the full 412 px give 0.36 x 412 = 148, so the lower
    // limit decides.
    EXPECT_EQ(play_layout(412, 810, true, true).side, 180) << "the touch layout's narrowest column";
}

TEST(CreateCard, MinersAndBackdrop) {
    // The gap jumps from -6 to 2 between 129 and 130, with no values in between.
    EXPECT_EQ(miner_gap(129), -6) << "overlapping on a narrow card";
    EXPECT_EQ(miner_gap(130), 2);
    const Backdrop d = miner_backdrop(175, 143);
    EXPECT_EQ(d.width, 110);
    EXPECT_EQ(d.left, 27);
    EXPECT_EQ(d.height, 145);
    EXPECT_EQ(miner_backdrop(20, 2).width, 16) << "never below 16";
    EXPECT_EQ(miner_backdrop(20, 2).height, 8);
    // The parts add up to 63, which puts the middle at 147 on a card 210 high. Taking the same 63
    // from a card of 60 would give -3, which is why there is a lower limit.
    EXPECT_EQ(card_rows(210, false).middle, 210 - 8 - 12 - 16 - 18 - 9);
    EXPECT_EQ(card_rows(60, true).middle, 30) << "at least 30";
}

// Outfit 0 is the fallback for no skin, an unknown key and a key of another slot, so bad saved
// looks still give a miner to draw. Catalogue skins are numbered from 32.
TEST(CreateCard, TheOwnMinerFromTheWornSkin) {
    protocol::Looks looks;
    EXPECT_EQ(own_outfit(looks), 0u) << "no skin";
    looks.skin = "no-such-skin";
    EXPECT_EQ(own_outfit(looks), 0u);
    std::string skin, other;
    // Takes the first skin and the first item of another slot from the catalogue itself, so the
    // test does not depend on particular keys. The empty() checks keep later items from replacing
    // the first.
    for (const auto& c : protocol::cosmetic_catalogue()) {
        if (c.slot == protocol::CosmeticSlot::Skin && skin.empty()) skin = std::string(c.key);
        if (c.slot != protocol::CosmeticSlot::Skin && other.empty()) other = std::string(c.key);
    }
    looks.skin = skin;
    EXPECT_EQ(own_outfit(looks), 32u) << "the first skin";
    looks.skin = other;
    EXPECT_EQ(own_outfit(looks), 0u) << "an item of another kind";
}

// Writes each box as G (gold) or w, then its letter or a dot, then an underscore if the cursor is
// there. "GA GB G._ w. " is A and B typed with the cursor in the third box. Every box ends with a
// space, the last one too.
std::string boxes(const JoinCode& j) {
    std::string out;
    for (const CodeBox& b : j.boxes) out += std::string(b.gold ? "G" : "w") + (b.letter.empty() ? "." : b.letter) +
                                           (b.cursor ? "_" : "") + " ";
    return out;
}

TEST(JoinCard, BoxesAndButton) {
    struct Case {
        const char* what;
        // No value means the field is not being edited and the stored code shows; an empty string
        // means it is open with nothing typed yet, so the first box has the cursor.
        std::optional<std::string_view> typed;
        std::string_view stored;
        const char* boxes;
        std::uint8_t style;
    };
    // Style 1 needs exactly four letters, other lengths while typing give 2, and a card that is
    // not being edited gives 0. Five letters fill the four boxes and leave no place for a cursor,
    // but do not count as a complete code. In the last case the dash is dropped and the two-byte Ñ
    // counts as one letter, so the cursor is in the third box and not further on.
    const Case cases[] = {
        {"typing AB", "AB", "", "GA GB G._ w. ", 2},
        {"typing ABCD", "ABCD", "", "GA GB GC GD ", 1},
        {"typing nothing", "", "", "G._ w. w. w. ", 2},
        {"typing five", "ABCDE", "", "GA GB GC GD ", 2},
        {"kept XY", std::nullopt, "XY", "wX wY w. w. ", 0},
        {"nothing kept", std::nullopt, "", "w. w. w. w. ", 0},
        {"the placeholder kept", std::nullopt, "—", "w. w. w. w. ", 0},
        {"a letter beyond ASCII", "Ñ—A", "", "GÑ GA G._ w. ", 2},
    };
    for (const Case& c : cases) {
        const JoinCode j = join_code(c.typed, c.stored);
        EXPECT_EQ(boxes(j), c.boxes) << c.what;
        EXPECT_EQ(j.style, c.style) << c.what;
        EXPECT_EQ(j.editing, c.typed.has_value()) << c.what;
    }
    EXPECT_EQ(card_button_sprite(2, true), 2467u);
    EXPECT_EQ(card_button_sprite(1, false), 2465u);
    EXPECT_EQ(card_button_sprite(1, true), 2466u);
    EXPECT_EQ(card_button_sprite(0, true), 139u);
}

protocol::Friend pal(std::int64_t id, protocol::Presence p) { return {id, "Pal" + std::to_string(id), p, false}; }

// Calls the page's row builder directly, with a signed-in context and no net. Using the real rows
// keeps these tests in step with which friends the page makes selectable.
std::vector<MenuEntry> page_rows(const online_menu::OnlineUi& ui) {
    menu::PageContext c;
    c.online = &ui;
    c.signed_in = true;
    std::vector<MenuEntry> out;
    online_menu::players_rows(out, {0, core::Mode::Classic, &c});
    return out;
}

// The plan holds pointers to the friends, so read them while the ui's list is alive and unchanged.
// The listed rows are indexes into the entries instead.
std::vector<std::int64_t> ids(const ColumnPlan& p) {
    std::vector<std::int64_t> out;
    for (const auto* f : p.plain) out.push_back(f->id);
    return out;
}

TEST(FriendsColumn, Capacity) {
    EXPECT_EQ(column_capacity(210, false), 7u);
    EXPECT_EQ(column_capacity(210, true), 5u);
    EXPECT_EQ(column_capacity(20, false), 0u) << "too short for any row";
    // The sum is 61.325 before rounding down.
    EXPECT_EQ(all_friends_width(11, 6.5f), 61) << "floor(11 x 6.5 x 0.55 + 22)";
}

TEST(FriendsColumn, LobbiesThenOnlineFriendsThenCounts) {
    online_menu::OnlineUi ui;
    ui.friends.emplace();
    ui.friends->friends = {pal(1, pr::Offline{}),
                           pal(2, pr::Playing{core::Mode::Paint}),
                           pal(3, pr::Lobby{"AAAA", core::Mode::Classic, 1, 4}),
                           pal(4, pr::Online{}),
                           pal(5, pr::Lobby{"BBBB", core::Mode::Paint, 2, 4}),
                           pal(6, pr::Offline{}),
                           pal(7, pr::Lobby{"CCCC", core::Mode::GoldRush, 3, 4})};
    const auto entries = page_rows(ui);
    // Lobbies 3, 5 and 7 are entries of the page, at indexes 2 to 4 after the two cards. Together
    // with the plain rows 4 and 2 they use five of the seven places, so nobody is left over and
    // the counts name only the offline friends, 1 and 6. The heading counts everyone online,
    // lobbies included.
    const ColumnPlan p = plan_column(entries, &ui, Lang::En, 210, false);
    ASSERT_EQ(p.listed.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(friends_menu::friends_entry_of(entries[p.listed[k]])->kind, RowKind::FriendLobby);
    EXPECT_EQ(ids(p), (std::vector<std::int64_t>{4, 2})) << "online before playing; no lobby twice";
    EXPECT_EQ(p.counts, "2 offline");
    EXPECT_EQ(p.heading_count, "5 Online");
    EXPECT_TRUE(p.empty_text.empty());
}

TEST(FriendsColumn, MoreOnlineThanRowsAndTheSpanishCounts) {
    online_menu::OnlineUi ui;
    ui.friends.emplace();
    for (std::int64_t id = 1; id <= 9; ++id) ui.friends->friends.push_back(pal(id, pr::Online{}));
    const auto entries = page_rows(ui);
    // Nine online friends in seven rows leave two for the "+2". A third language or another height
    // can reuse the entries, because only the plan depends on those.
    ColumnPlan p = plan_column(entries, &ui, Lang::En, 210, false);
    EXPECT_EQ(p.plain.size(), 7u);
    EXPECT_EQ(p.counts, "+2 online · 0 offline");
    p = plan_column(entries, &ui, Lang::Es, 210, false);
    EXPECT_EQ(p.counts, "+2 online · 0 desconectados");
    EXPECT_EQ(p.heading_count, "9 En línea");
    // With a capacity of 0 all nine friends move into the count instead of disappearing.
    p = plan_column(entries, &ui, Lang::En, 20, false);
    EXPECT_TRUE(p.plain.empty()) << "no room for a row";
    EXPECT_EQ(p.counts, "+9 online · 0 offline");
}

TEST(FriendsColumn, AFullLobbyIsAPlainRowAndInvitationsComeFirst) {
    online_menu::OnlineUi ui;
    ui.kept_invites = {{5, "Bia", "WXYZ", core::Mode::Paint, 0}};
    ui.friends.emplace();
    ui.friends->friends = {pal(8, pr::Lobby{"FULL", core::Mode::Classic, 4, 4})};
    const auto entries = page_rows(ui);
    // The page builder makes no entry for a lobby without a free place, so the friend falls to the
    // plain rows and is still shown. The invitation is the only selectable row.
    const ColumnPlan p = plan_column(entries, &ui, Lang::En, 210, false);
    ASSERT_EQ(p.listed.size(), 1u);
    EXPECT_EQ(friends_menu::friends_entry_of(entries[p.listed[0]])->kind, RowKind::Invite);
    EXPECT_EQ(ids(p), (std::vector<std::int64_t>{8}));
    EXPECT_EQ(p.counts, "0 offline");
}

TEST(FriendsColumn, LoadingAndNobodyOnline) {
    online_menu::OnlineUi ui;
    // An unset list means it has not arrived yet, which differs from a list with nobody online.
    // Passing temporary entries is fine here, since only the plan's texts are read afterwards.
    ColumnPlan p = plan_column(page_rows(ui), &ui, Lang::En, 210, false);
    EXPECT_EQ(p.empty_text, "Loading…");
    EXPECT_TRUE(p.counts.empty()) << "no counts before the list";
    EXPECT_TRUE(p.heading_count.empty());
    ui.kept_invites = {{5, "Bia", "WXYZ", core::Mode::Paint, 0}};
    p = plan_column(page_rows(ui), &ui, Lang::En, 210, false);
    EXPECT_TRUE(p.empty_text.empty()) << "the invitation shows before the list";
    ui.kept_invites.clear();
    ui.friends.emplace();
    ui.friends->friends = {pal(1, pr::Offline{})};
    // The list is now present but has nobody online: the text invites the player to make a room,
    // and the offline count is still given.
    p = plan_column(page_rows(ui), &ui, Lang::Pt, 210, false);
    EXPECT_EQ(p.empty_text, "Nenhum amigo online agora. Crie uma sala e mande o convite.");
    EXPECT_EQ(p.counts, "1 offline");
}

TEST(OnlinePageNav, TheTwoColumns) {
    const MenuEntry lobby = friends_menu::to_menu_entry({RowKind::FriendLobby, 3});
    const MenuEntry invite = friends_menu::to_menu_entry({RowKind::Invite, 5});
    // Signed in, the column is entries 2 to 4; signed out, entry 2 is the name row under the cards
    // and the column is entry 3 alone. The same index therefore needs different moves in the two
    // lists.
    const std::vector<MenuEntry> in = {menu::entry(EntryKind::CreateRoom), menu::entry(EntryKind::CodeField), invite,
                                       lobby, menu::entry(EntryKind::Friends)};
    const std::vector<MenuEntry> out = {menu::entry(EntryKind::CreateRoom), menu::entry(EntryKind::CodeField),
                                        menu::entry(EntryKind::NameField), menu::entry(EntryKind::SignIn)};
    const auto sel = [](std::size_t i) { return NavOutcome{NavOutcome::Kind::Select, i, 0}; };
    // A default outcome means the key does nothing: the selection stays where it is and does not
    // wrap round.
    const NavOutcome none{};
    struct Case {
        const char* what;
        const std::vector<MenuEntry>* entries;
        std::size_t selected;
        // The number of buttons on the selected row and the one in focus, counted from 0.
        std::uint8_t buttons, button;
        NavMove move;
        NavOutcome outcome;
    };
    // Left and right go through a row's buttons before they leave it. With two buttons, right from
    // button 0 steps to 1 and right from 1 does nothing, as the column is the last one; left from
    // 1 steps back to 0, and left from 0 goes to the code card. Up and down change rows whichever
    // list is used, but up from the name row or down from the create card crosses between card and
    // name row.
    const Case cases[] = {
        {"create → code", &in, 0, 0, 0, NavMove::Right, sel(1)},
        {"create down without a name row", &in, 0, 0, 0, NavMove::Down, none},
        {"create down to the name row", &out, 0, 0, 0, NavMove::Down, sel(2)},
        {"create left", &in, 0, 0, 0, NavMove::Left, none},
        {"code → first of the column", &in, 1, 0, 0, NavMove::Right, sel(2)},
        {"code → sign in", &out, 1, 0, 0, NavMove::Right, sel(3)},
        {"code → create", &in, 1, 0, 0, NavMove::Left, sel(0)},
        {"code up", &in, 1, 0, 0, NavMove::Up, none},
        {"name up", &out, 2, 0, 0, NavMove::Up, sel(0)},
        {"name right", &out, 2, 0, 0, NavMove::Right, sel(3)},
        {"name down", &out, 2, 0, 0, NavMove::Down, none},
        {"column up at the top", &in, 2, 2, 0, NavMove::Up, none},
        {"column down", &in, 2, 2, 0, NavMove::Down, sel(3)},
        {"column down to All friends", &in, 3, 1, 0, NavMove::Down, sel(4)},
        {"column down at the end", &in, 4, 0, 0, NavMove::Down, none},
        {"column up", &in, 4, 0, 0, NavMove::Up, sel(3)},
        {"row's next button", &in, 2, 2, 0, NavMove::Right, {NavOutcome::Kind::SubButtonStep, 0, +1}},
        {"row's last button", &in, 2, 2, 1, NavMove::Right, none},
        {"row's previous button", &in, 2, 2, 1, NavMove::Left, {NavOutcome::Kind::SubButtonStep, 0, -1}},
        {"first button → code", &in, 2, 2, 0, NavMove::Left, sel(1)},
        {"sign in → code", &out, 3, 0, 0, NavMove::Left, sel(1)},
        {"confirm", &in, 3, 1, 0, NavMove::Confirm, {NavOutcome::Kind::Confirm, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh context for each case, so no selection or button carries over. The rule only
        // returns an outcome, which is compared whole, including the index or step.
        menu::NavContext nav;
        nav.page = menu::MenuPage::Players;
        nav.entries = c.entries;
        nav.selected = c.selected;
        nav.buttons = c.buttons;
        nav.button = c.button;
        EXPECT_EQ(online_page_rule(nav, c.move), c.outcome) << c.what;
    }
}

}  // namespace
}  // namespace kestrova::client::play_page
