// The leaderboard page's own rules: where the arrows take the focus among
// chips, season, podium, standings, own row and page line; the layout that
// decides wide or narrow; and the words and numbers its parts show.

#include "client/menu_hub/leaderboard.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/comp/board.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/draw.hpp"
#include "client/menu_hub/board_focus.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/widget_test_support.hpp"

namespace kestrova::client::menu_hub {
namespace {

using T = AccountRowTag;
using D = FocusDirection;
using Kind = FocusStep::Kind;

// Payloads carry the tag as a plain number, so it is cast here. The value tells apart items that
// share a tag, such as the three cards.
menu::RowPayload item(T tag, std::uint64_t value = 0) { return {static_cast<std::uint64_t>(tag), value}; }

// Board 0, Season 1, cards first 2, second 3, third 4, rows 5 6 7, own 8, page 9.
std::vector<menu::RowPayload> full_page() {
    // Podium and standing values are row indexes within the page: the cards hold 0 to 2 and the
    // list carries on with 3 to 5. They are not the item's place in this vector, where the row
    // with value 3 is item 5. The cards are listed first, second, third, although the wide picture
    // puts second place on the left.
    return {item(T::Board),          item(T::Season),         item(T::Podium, 0),      item(T::Podium, 1),
            item(T::Podium, 2),      item(T::StandingRow, 3), item(T::StandingRow, 4), item(T::StandingRow, 5),
            item(T::OwnRow),         item(T::PageRow)};
}

// Whole steps are compared, so the field a kind does not use must hold zero: the step for a move,
// the index for a change.
FocusStep move(std::size_t i) { return {Kind::Move, i, 0}; }
FocusStep change(int step) { return {Kind::Change, 0, step}; }

TEST(BoardFocus, StepsFollowThePictureWideAndNarrow) {
    const auto full = full_page();
    // No rows and no own standing: the cards, then the page line.
    const std::vector<menu::RowPayload> empty_rows = {item(T::Board), item(T::Season), item(T::Podium, 0),
                                                      item(T::Podium, 1), item(T::PageRow)};
    // No podium: a later page of one row.
    const std::vector<menu::RowPayload> no_podium = {item(T::Board), item(T::Season), item(T::StandingRow, 0),
                                                     item(T::PageRow)};
    // Holds a pointer to one of the three lists above, so those must outlive the table. A want of
    // {} is a press that leads nowhere.
    struct Case {
        const std::vector<menu::RowPayload>* items;
        std::size_t at;
        D dir;
        bool narrow;
        FocusStep want;
        const char* what;
    };
    // On a wide page the cards stand as items 3, 2, 4 from left to right, with the list beside
    // them, so Left from a standing or the own row lands on 4, the card at the right end. Down
    // from the chips goes straight to the list when wide, but through the season when narrow,
    // where the parts form one column. Items 0, 1 and 9 are selectors, which change their value
    // sideways instead of passing the focus on. Item 10 is one past the end and must be answered
    // without reading the list.
    const Case cases[] = {
        // Wide, three cards: second, first, third left to right, then the list.
        {&full, 3, D::Left, false, {}, "second place is the leftmost"},
        {&full, 3, D::Right, false, move(2), "second → first"},
        {&full, 2, D::Right, false, move(4), "first → third"},
        {&full, 4, D::Right, false, move(5), "third → the first standing"},
        {&full, 4, D::Right, true, {}, "narrow: nothing right of third"},
        {&full, 2, D::Left, false, move(3), "first → second"},
        {&full, 5, D::Left, false, move(4), "a standing → the nearest card"},
        {&full, 8, D::Left, false, move(4), "the own row → the nearest card"},
        {&full, 5, D::Left, true, {}, "narrow: no card beside the list"},
        // Up from the first standing.
        {&full, 5, D::Up, true, move(2), "narrow: up to first place"},
        {&full, 5, D::Up, false, move(0), "wide: up to the board chips"},
        {&full, 6, D::Up, false, move(5), "a standing up"},
        {&no_podium, 2, D::Up, true, move(1), "narrow, no card: the season"},
        // Down the column.
        {&full, 0, D::Down, false, move(5), "wide: chips down to the list"},
        {&full, 0, D::Down, true, move(1), "narrow: chips down to the season"},
        {&full, 1, D::Down, false, move(2), "season down to first place"},
        {&full, 2, D::Down, false, {}, "wide: nothing under a card"},
        {&full, 7, D::Down, false, move(8), "last standing down to the own row"},
        {&full, 8, D::Down, false, move(9), "own row down to the page line"},
        {&full, 9, D::Down, false, {}, "nothing under the page line"},
        {&full, 9, D::Up, false, move(8), "page line up to the own row"},
        {&full, 8, D::Up, false, move(7), "own row up to the last standing"},
        {&full, 2, D::Up, false, move(1), "a card up to the season"},
        {&full, 1, D::Up, false, move(0), "season up to the chips"},
        {&full, 0, D::Up, false, {}, "nothing above the chips"},
        {&empty_rows, 1, D::Down, false, move(2), "no rows: season down to first place"},
        {&empty_rows, 2, D::Down, true, move(4), "no rows, narrow: a card down to the page line"},
        {&empty_rows, 4, D::Up, true, move(2), "no rows, narrow: page line up to first place"},
        {&empty_rows, 4, D::Up, false, move(0), "no rows, wide: page line up to the chips"},
        // The selectors change their values sideways.
        {&full, 9, D::Left, false, change(-1), "page line left"},
        {&full, 9, D::Right, true, change(+1), "page line right"},
        {&full, 0, D::Left, false, change(-1), "chips left"},
        {&full, 1, D::Right, false, change(+1), "season right"},
        {&full, 10, D::Up, false, {}, "past the list"},
    };
    for (const Case& c : cases) EXPECT_EQ(board_focus_step(*c.items, c.at, c.dir, c.narrow), c.want) << c.what;
}

TEST(BoardFocus, FindsCardsAndRowsByValueOthersByTag) {
    const auto full = full_page();
    // The cards start at item 2, so the card with value 1 is item 3.
    EXPECT_EQ(find_focus_item(full, item(T::Podium, 1)), 3u);
    EXPECT_EQ(find_focus_item(full, item(T::StandingRow, 5)), 7u);
    // The tag is present three times, but with the values 3, 4 and 5. A row that is not on this
    // page gives nothing, not the nearest one.
    EXPECT_EQ(find_focus_item(full, item(T::StandingRow, 9)), std::nullopt);
    EXPECT_EQ(find_focus_item(full, item(T::PageRow, 42)), 9u);  // the value is not compared
    EXPECT_EQ(find_focus_item(full, item(T::Email)), std::nullopt);
}

TEST(BoardLayout, WideAndNarrowWindows) {
    // The 560 units of content are centred: (1000 − 560) / 2 = 220. The side column takes 236 and
    // a gap of 6 follows, so the detail starts at 220 + 236 + 6 = 462. Its width of 318 ends it at
    // 780, the right edge of the content.
    const menu::BoardLayout wide = menu::board_layout(1000, 600, false);
    EXPECT_FALSE(wide.narrow);
    EXPECT_EQ(wide.content, 560);
    EXPECT_EQ(wide.left, 220);
    EXPECT_EQ(wide.side, 236);
    EXPECT_EQ(wide.detail_left, 462);
    EXPECT_EQ(wide.detail_width, 318);
    // Same window, but touch: the side column grows from 236 to 252. The window's width decides
    // narrow, so touch alone is tested here on a wide one.
    const menu::BoardLayout touch = menu::board_layout(1000, 600, true);
    EXPECT_EQ(touch.side, 252);
    EXPECT_EQ(touch.head, 24);
    EXPECT_EQ(touch.row[0], 20);
    // Narrow content leaves 5 units free on both sides: 390 − 10 = 380. The detail has the same
    // left edge and width as the content, because the parts share a single column.
    const menu::BoardLayout narrow = menu::board_layout(390, 600, false);
    EXPECT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.content, 380);
    EXPECT_EQ(narrow.left, 5);
    EXPECT_EQ(narrow.detail_left, 5);
    EXPECT_EQ(narrow.detail_width, 380);
    EXPECT_EQ(narrow.head, 30);
    // The limit itself counts as wide: 399 is narrow, 400 is not.
    EXPECT_TRUE(menu::board_layout(399, 600, false).narrow);
    EXPECT_FALSE(menu::board_layout(400, 600, false).narrow);
}

// The nick is made from the position, p1 for the first, so that a test can find a single row among
// the texts of a page.
protocol::BoardRow standing(std::uint32_t position, std::int32_t points = 100) {
    protocol::BoardRow r;
    r.position = position;
    r.nick = "p" + std::to_string(position);
    r.points = points;
    return r;
}

// A board that holds an answered page. The rows are numbered from 1 whatever the page, so page 2
// here also starts with p1. The kept top and the list of seasons stay empty, and tests that need
// them fill them in.
comp::BoardUi loaded(std::uint32_t page, std::uint32_t pages, std::size_t rows) {
    comp::BoardUi b;
    b.page = page;
    protocol::LeaderboardPage p;
    p.page = page;
    p.pages = pages;
    p.season.name = "Temporada 3";
    for (std::size_t i = 0; i < rows; ++i) p.rows.push_back(standing(static_cast<std::uint32_t>(i + 1)));
    b.data = p;
    return b;
}

// The expected pair is the first row that the list shows and the message in place of rows. Page 1
// hands up to three rows to the podium, so 20 rows start the list at 3 and two rows start it at 2,
// past the end, with nothing to say. Later pages have no podium rows of their own and start at 0.
TEST(BoardStandings, WhatTheListShows) {
    comp::BoardUi waiting;
    waiting.loading = true;
    const comp::BoardUi idle;
    struct Case {
        comp::BoardUi board;
        Lang lang;
        StandingsShown want;
    };
    const Case cases[] = {
        {waiting, Lang::Pt, {0, "Carregando…"}},
        {waiting, Lang::En, {0, "Loading…"}},
        {waiting, Lang::Es, {0, "Cargando…"}},
        {idle, Lang::Pt, {0, "Ninguém por aqui ainda"}},
        {idle, Lang::En, {0, "Nobody here yet"}},
        {idle, Lang::Es, {0, "Nadie por aquí todavía"}},
        {loaded(1, 1, 0), Lang::En, {0, "Nobody here yet"}},
        {loaded(1, 1, 2), Lang::En, {2, std::nullopt}},  // both on the podium, no message either
        {loaded(1, 3, 20), Lang::En, {3, std::nullopt}},
        {loaded(2, 3, 20), Lang::En, {0, std::nullopt}},  // page 2 starts with its first row
    };
    for (const Case& c : cases) EXPECT_EQ(standings_shown(c.board, c.lang), c.want);
}

// Negative points still get a sprite. The numbers rise with the points over these samples.
TEST(BoardStandings, TierSprites) {
    EXPECT_EQ(tier_sprite(-50), 2395u);
    EXPECT_EQ(tier_sprite(1799), 2400u);
    EXPECT_EQ(tier_sprite(9000), 2401u);
}

TEST(BoardLines, SeasonAndPageLines) {
    comp::BoardUi b = loaded(2, 3, 20);
    // The two flags tell whether a page back and a page forward exist; page 2 of 3 has both.
    EXPECT_EQ(page_line(b, Lang::Pt), (PageLine{"Página 2/3", true, true}));
    EXPECT_EQ(page_line(b, Lang::En).label, "Page 2/3");
    // While loading, the count of the held page is not used and reads as 1. Back stays possible
    // because the page number is above 1.
    b.loading = true;  // page n of 1, nothing forward
    EXPECT_EQ(page_line(b, Lang::Es), (PageLine{"Página 2/1", true, false}));
    comp::BoardUi none = loaded(1, 0, 0);  // no pages counted: 1
    EXPECT_EQ(page_line(none, Lang::En), (PageLine{"Page 1/1", false, false}));

    comp::BoardUi s;
    // Without a page or a list of seasons there is no name to show, hence the dash.
    EXPECT_EQ(season_line(s, Lang::En), "—");
    s = loaded(1, 1, 3);
    // With no list of seasons, the name comes from the held page and is marked as current.
    EXPECT_EQ(season_line(s, Lang::Pt), "Temporada 3 (atual)");
    // A page being loaded no longer vouches for its season, so the name falls back to the dash.
    s.loading = true;
    EXPECT_EQ(season_line(s, Lang::Pt), "—");
    // Once the list is there, the name is taken from it, even though loading is still set from the
    // step above.
    s.seasons = {{3, "Temporada 3", 0, {}}, {2, "Temporada 2", 0, {}}};
    EXPECT_EQ(season_line(s, Lang::Es), "Temporada 3 (actual)");
    // The season is a position in that list and not the season's own number: 1 picks the second
    // entry, Temporada 2, which is not marked as current.
    s.season = 1;
    EXPECT_EQ(season_line(s, Lang::En), "Temporada 2");
}

TEST(BoardChips, LabelsIconsAndTheCurrentChip) {
    // The overall board has the first chip, which moves the numbered boards along by one: board 0
    // is chip 1 and board 4 is chip 5.
    EXPECT_EQ(board_chip_index(comp::kOverallBoard), 0u);
    EXPECT_EQ(board_chip_index(0), 1u);
    EXPECT_EQ(board_chip_index(4), 5u);
    EXPECT_EQ(board_chip_icon(0), 2474);
    EXPECT_EQ(board_chip_icon(1), 2483);
    EXPECT_EQ(board_chip_icon(5), 2487);
    // Takes the chip's index, not the board's, followed by the width available and the text size.
    // A label that fits is shown in full.
    EXPECT_EQ(board_chip_label(Lang::Pt, 1, 80, 7), "Clássico");
    EXPECT_EQ(board_chip_label(Lang::Es, 3, 80, 7), "Fiebre del oro");
    // Battle Royale needs size × 13 × 0.55 = 50.05 at size 7.
    EXPECT_EQ(board_chip_label(Lang::En, 5, 50, 7), "BR");
    // The 13 are the characters of the name with its space. A width of 50 falls just short of
    // 50.05 and gets the short form; 51 holds the whole name.
    EXPECT_EQ(board_chip_label(Lang::En, 5, 51, 7), "Battle Royale");
}

TEST(BoardPodium, GeometryRowsAndItsLine) {
    // The backdrop stands in the middle with one column of 48 on either side: 48 + 64 + 48 = 160.
    const PodiumGeometry g = podium_geometry(160, 146);
    EXPECT_EQ(g.column, 48);
    EXPECT_EQ(g.backdrop_width, 64);
    EXPECT_EQ(g.backdrop_left, 48);
    EXPECT_EQ(g.backdrop_height, 101);
    EXPECT_EQ(podium_geometry(10, 20).backdrop_width, 16);  // never narrower than 16
    // The height has a floor as well, 8 units, so a tiny area never gives a zero or negative size.
    EXPECT_EQ(podium_geometry(10, 20).backdrop_height, 8);

    // Page 2 shows the top kept from page 1.
    comp::BoardUi b = loaded(2, 3, 20);
    // Set by hand, since the helper leaves the top empty. With it in place, the podium needs no
    // message on a later page.
    b.top = {standing(1), standing(2), standing(3)};
    EXPECT_EQ(podium_rows(b).front().position, 1u);
    EXPECT_EQ(podium_message(b, Lang::En), std::nullopt);
    b.top.clear();
    EXPECT_EQ(podium_message(b, Lang::En), "Loading…");  // the page has rows, the top is not kept yet
    EXPECT_EQ(podium_message(loaded(1, 1, 0), Lang::Pt), "Ninguém por aqui ainda");
    EXPECT_EQ(podium_message(comp::BoardUi{}, Lang::Es), "Cargando…");
    EXPECT_EQ(podium_rows(loaded(1, 1, 2)).size(), 2u);  // two players: the third place shows "…"
}

// The page as built, wide and narrow: what its podium and standings say
// while loading, for an empty board and after a failed page.
struct BoardPage : widget_test::WidgetWorld {
    // The page is built from pointers to these members, so they belong to the fixture and outlive
    // each build. Tests change online and then call page() to see the result.
    online_menu::OnlineUi online;
    net::Net net;
    std::vector<menu::MenuEntry> entries;
    // Goes the way of the real page: first the rows, then the layout, then the tree built from
    // both, of which every text is returned. A width below 400 gives the narrow layout.
    std::vector<std::string> page(float width, Lang lang = Lang::Pt) {
        menu::PageContext context;
        context.online = &online;
        menu::RowsInput in;
        in.context = &context;
        // The vector is reused between calls, so rows of the previous build must not remain in it.
        entries.clear();
        menu::leaderboard_rows(entries, in);
        menu::PageBuild b;
        b.page = menu::MenuPage::Leaderboard;
        b.entries = &entries;
        b.lang = lang;
        b.net = &net;
        b.online = &online;
        b.assets = &assets;
        b.width = width;
        b.height = 600;
        // Has to be computed from the same width and height as the build itself, or columns and
        // page would disagree.
        b.board = menu::board_layout(width, 600, false);
        return texts(build([&](engine::ChildSpawner& p) { build_leaderboard_page(p, b); }));
    }
    // Compares whole texts, so a lone "…" is not found inside "Carregando…". The count of three
    // empty places below depends on that.
    static int count(const std::vector<std::string>& list, std::string_view t) {
        return static_cast<int>(std::count(list.begin(), list.end(), t));
    }
};

TEST_F(BoardPage, LoadingEmptyAndFailedSayWhatHappened) {
    const std::string failure = "Resposta inesperada do servidor (503)";
    for (const float width : {800.0f, 390.0f}) {
        SCOPED_TRACE(width);
        // The second width starts afresh; the failure status of the first round would otherwise
        // still be shown.
        online = {};
        online.board.loading = true;
        auto shown = page(width);
        EXPECT_EQ(count(shown, "Carregando…"), 2) << "the podium and the standings";
        EXPECT_EQ(count(shown, "Ninguém por aqui ainda"), 0);

        online.board = loaded(1, 1, 0);
        shown = page(width);
        EXPECT_EQ(count(shown, "Ninguém por aqui ainda"), 2);
        EXPECT_EQ(count(shown, "Carregando…"), 0);

        // The page asked for on opening the board comes back as a 503.
        online.board = {};
        // The answer carries the number given when the page was sent, 4 both times, which ties the
        // failure to this request.
        comp::board_page_sent(online.board, 4);
        comp::apply_board_answer(online.board, 4, api::ApiResult{Err(api::ApiFailure{api::failure::Http{503}})});
        // The answer is applied to the board alone, so the status line's text has to be set here
        // by hand.
        online.status = online_menu::Status{failure, true};
        shown = page(width);
        EXPECT_EQ(count(shown, failure), 1);
        EXPECT_EQ(count(shown, "Carregando…"), 0) << "nothing is coming";
        EXPECT_EQ(count(shown, "Ninguém por aqui ainda"), 0) << "the board is not known to be empty";
        EXPECT_EQ(count(shown, "…"), 3) << "three places without a row";
        // No page was ever held, so there is no count to show and it reads as 1.
        EXPECT_EQ(count(shown, "Página 1/1"), 1);

        // A failed later page keeps what was held.
        online.board = loaded(2, 3, 20);
        online.board.top = {standing(1), standing(2), standing(3)};
        // The rows of the held page are also called p1, p2 and p3. The prefix makes sure that a
        // "top p1" can only come from the podium.
        for (auto& r : online.board.top) r.nick = "top " + r.nick;
        comp::board_page_sent(online.board, 5);
        // A failure of the connection this time, not an answer with an HTTP code.
        comp::apply_board_answer(online.board, 5, api::ApiResult{Err(api::ApiFailure{api::failure::Network{}})});
        shown = page(width);
        EXPECT_EQ(count(shown, "top p1"), 1) << "the kept podium";
        EXPECT_EQ(count(shown, "p20"), 1) << "the held page's rows";
        // The status set for the 503 was not cleared, so the same text must still appear, and only
        // once, beside the kept rows.
        EXPECT_EQ(count(shown, failure), 1);
    }
}

}  // namespace
}  // namespace kestrova::client::menu_hub
