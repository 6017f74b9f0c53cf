// The ranked league page built under a bare root: which cards stand where,
// what shows focus and ticks, the pass box and header by state, the footer's
// band and its league lines, the points texts, and the widgets' bars and
// boxes.
#include "client/account_pages/league_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/account_pages/account_pages.hpp"
#include "client/account_pages/league_widgets.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/scroll.hpp"
#include "client/records/online_ui.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/widget_test_support.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::account_pages {
namespace {

using T = AccountRowTag;
namespace eui = engine::ui;

// Only the mode key, points, games and wins are set; floor, shield and position keep the struct's
// defaults, so a test that needs them assigns them afterwards. One game is the default because a
// rating with zero games is drawn as "no games yet".
protocol::ModeRating standing(const char* mode, std::int32_t points, std::uint32_t games = 1, std::uint32_t wins = 0) {
    protocol::ModeRating r;
    r.mode = mode;
    r.points = points;
    r.games = games;
    r.wins = wins;
    return r;
}

// Packs the tag and its value into the row payload as integers. For a mode row the value is the
// mode number, which the page uses to place the card.
menu::MenuEntry row(T tag, std::uint64_t value = 0) {
    menu::MenuEntry e;
    e.kind = menu::EntryKind::AccountRow;
    e.row = menu::RowPayload{static_cast<std::uint64_t>(tag), value};
    return e;
}

// Takes the rows from the menu's own builder, so the indices in these tests follow its order:
// modes 0 to 3, any mode 4, find match 5, squads 6. Reordering that builder shifts the selections
// used below.
std::vector<menu::MenuEntry> all_rows() {
    std::vector<menu::MenuEntry> out;
    menu::ranked_rows(out, {});
    return out;
}

// The contexts handed out point at this fixture's entries, assets and online state rather than
// copying them. A test therefore changes those members first and builds afterwards, and must build
// again to see a later change.
struct LeaguePage : widget_test::WidgetWorld {
    online_menu::OnlineUi online;
    std::vector<menu::MenuEntry> entries = all_rows();
    engine::Entity root{};

    // Geometry comes from the real layout function, so expectations can be written in terms of
    // card width and gap instead of fixed pixels. The selection and language stay at their
    // defaults, and tests set them on the returned value. The default size gives the wide page;
    // 300 by 500 gives the narrow one.
    RankedPageContext context(float width = 480, float height = 270, bool touch = false) {
        const menu::RankedPageLayout l = menu::ranked_page_layout(width, height, touch);
        RankedPageContext c;
        c.entries = &entries;
        c.assets = &assets;
        c.online = &online;
        c.signed_in = true;
        c.card_width = l.quarter_width;
        c.card_height = l.box_height;
        c.left = l.left;
        c.top = l.top;
        c.bottom = l.bottom;
        c.window_height = height;
        c.content_width = l.content;
        c.side_width = l.side_width;
        c.band_width = l.main_width;
        c.gap = l.gap;
        c.action_height = l.bar_height;
        c.any_width = l.wide_width;
        c.narrow = l.narrow;
        c.touch = touch;
        return c;
    }
    // Replaces root, and the lookups below start from root, so they see only the latest page. An
    // entity taken from an earlier build has to be looked up again.
    void page(const RankedPageContext& c) {
        root = build([&](engine::ChildSpawner& p) { build_league_panel(p, c); });
    }
    // Compares whole strings, not parts: "#12" is found only where a text is exactly that, and not
    // inside "Silver I · 45/100 · #12".
    bool shows(const std::string& t) const {
        const auto list = texts(root);
        return std::find(list.begin(), list.end(), t) != list.end();
    }
    // The first match in tree order wins. With no match the result is empty, so comparing it with
    // a colour fails the test.
    std::optional<engine::render::Color> colour_of(const std::string& t) const {
        std::optional<engine::render::Color> found;
        walk(root, [&](engine::Entity e) {
            const auto* text = world.get<engine::text::Text>(e);
            if (text && text->value == t && !found) found = world.get<engine::text::TextColor>(e)->color;
        });
        return found;
    }
    // Visits the parent before its children, depth first, which is what gives "first" its meaning
    // in the searches built on it.
    void walk(engine::Entity e, const auto& visit) const {
        visit(e);
        for (const engine::Entity k : kids(e)) walk(k, visit);
    }
    // The root's children marked as rows, by their entry index.
    std::vector<std::pair<std::size_t, engine::Entity>> rows() const {
        // Searches the full depth under root, so a row nested in a column or a scroll area is
        // found too. Pairs come out in tree order, and the index is the one stored in the row's
        // Selectable.
        std::vector<std::pair<std::size_t, engine::Entity>> out;
        walk(root, [&](engine::Entity e) {
            if (const auto* s = world.get<ui::Selectable>(e)) out.emplace_back(s->index, e);
        });
        return out;
    }
    // Empty when no built row carries the index. Tests dereference the result directly, so they
    // may only ask for entries that are in the list.
    std::optional<engine::Entity> row_of(std::size_t index) const {
        for (const auto& [i, e] : rows())
            if (i == index) return e;
        return std::nullopt;
    }
    // Vertical shift in pixels, negative being upwards. A missing transform counts as zero, so a
    // card at rest passes whether or not it carries the component.
    float raised(engine::Entity e) const {
        const auto* t = world.get<eui::UiTransform>(e);
        return t ? t->translation[1] : 0;
    }
};

// A card's place follows its mode number, not its position in the list. The second entry here has
// index 1 but mode 2, so it stands two card-and-gap steps from the left edge.
TEST_F(LeaguePage, EntriesZeroAndTwoLeaveCardOnesPlaceEmpty) {
    entries = {row(T::RankedMode, 0), row(T::RankedMode, 2)};
    const RankedPageContext c = context();
    page(c);
    const auto list = rows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(widget_test::px(node(list[0].second).left), c.left);
    EXPECT_FLOAT_EQ(widget_test::px(node(list[1].second).left), c.left + 2 * (c.card_width + c.gap));
    EXPECT_FLOAT_EQ(widget_test::px(node(list[0].second).top), c.top);
    EXPECT_FALSE(shows("Any mode")) << "no entry, no toggle";
    EXPECT_FALSE(shows("Battle Royale squads"));
}

TEST_F(LeaguePage, OnlyTheSelectedValidEntryIsRaised) {
    RankedPageContext c = context();
    c.selected = 2;
    page(c);
    EXPECT_FLOAT_EQ(raised(*row_of(2)), -2.0f);
    EXPECT_FLOAT_EQ(raised(*row_of(0)), 0.0f);
    // With seven entries this selects index 7, one past the last. The page has to accept it and
    // draw without focus.
    c.selected = entries.size();
    page(c);
    for (const auto& [i, e] : rows()) EXPECT_FLOAT_EQ(raised(e), 0.0f) << "a selection past the list focuses nothing";
}

TEST_F(LeaguePage, AnyModeTicksEveryModeFaintly) {
    // The first value is the any-mode flag, the second the ticks per mode. Only mode 0 is ticked
    // itself, so the words on the other three cards can come only from the flag.
    online.ranked = {true, {true, false, false, false}};
    page(context());
    const auto list = texts(root);
    EXPECT_EQ(std::count(list.begin(), list.end(), "Selected"), 4);
    // Mode 1's outline is the faint one of a tick by any mode.
    std::optional<float> ring;
    // Stops at the first border with alpha under 0.5, passing over stronger ones, so the check
    // does not depend on which node of the card holds the outline.
    walk(*row_of(1), [&](engine::Entity e) {
        if (const auto* b = world.get<eui::BorderColor>(e); b && !ring && b->color.a < 0.5f) ring = b->color.a;
    });
    ASSERT_TRUE(ring);
    EXPECT_NEAR(*ring, 0.4f, 1e-3);
    online.ranked = {false, {false, false, false, false}};
    page(context());
    const auto none = texts(root);
    // The count matches whole texts, so "Select" and "Selected" are told apart even though one
    // begins with the other.
    EXPECT_EQ(std::count(none.begin(), none.end(), "Selected"), 0);
    EXPECT_EQ(std::count(none.begin(), none.end(), "Select"), 4);
}

TEST_F(LeaguePage, CardsAndRowsFromTheAccount) {
    online.account = protocol::Account{};
    online.account->season.name = "Temporada 3";
    // A negative total is shown as it is, unlike the points inside a division, which stop at zero.
    online.account->total = -12;
    auto classic = standing("classic", 945, 5, 3);
    classic.position = 12;
    // Paint is left out on purpose: a mode with no rating reads "Loading…", while gold, present
    // with zero games, reads "no games yet". Classic's 945 points are 45 into the division that
    // starts at 900, hence "45/100".
    online.account->modes = {classic, standing("deathmatch", 20, 9, 1), standing("gold", 0, 0)};
    page(context());
    for (const char* t : {"Temporada 3", "-12", "45/100", "#12", "3 wins in 5", "1 win in 9", "no games yet", "Loading…"})
        EXPECT_TRUE(shows(t)) << t;
    EXPECT_FALSE(shows("#12 overall")) << "no overall place, no row";
    online.account->total_position = 7;
    page(context());
    EXPECT_TRUE(shows("#7 overall"));

    // The narrow rows join the tier, the points and the place.
    page(context(300, 500));
    EXPECT_TRUE(shows("Silver I · 45/100 · #12"));
    EXPECT_TRUE(shows("Gravel I · 0/100"));
}

// The box is built alone, so "Pass" and "Loading…" cannot come from another part of the page. A
// hidden "Pass" stands for the whole box being absent.
TEST_F(LeaguePage, ThePassBoxByItsState) {
    struct Case {
        const char* what;
        bool signed_in;
        shop::PassUi pass;
        std::vector<std::string> shown, hidden;
    };
    protocol::PassView other;
    // The box draws a view of season 2 but treats this one as still loading, so the level of
    // another season never appears, not even as "Lv 0".
    other.season = 3;
    protocol::PassView view;
    view.season = 2;
    view.level = 4;
    // Level 4 accounts for 4000 of the 4250 XP, which leaves "250/1000 XP". The day's 1500 is
    // shown capped, as "1000/1000".
    view.xp = 4250;
    view.day_xp = 1500;
    protocol::PassView top = view;
    // Only the level changes and the XP stays at 4250, which shows that "Max level" is chosen by
    // the level and replaces the remainder text.
    top.level = 50;
    const auto with = [](std::optional<protocol::PassView> v, bool loading = false, bool unavailable = false) {
        shop::PassUi p;
        p.view = std::move(v);
        p.loading = loading;
        p.unavailable = unavailable;
        return p;
    };
    // Signed out and unavailable both carry a view that would otherwise be drawn, so those cases
    // prove that the state outranks the data.
    const Case cases[] = {
        {"no view, not loading", true, {}, {}, {"Pass"}},
        {"signed out", false, with(view), {}, {"Pass"}},
        {"unavailable", true, with(view, false, true), {}, {"Pass"}},
        {"loading", true, with(std::nullopt, true), {"Pass", "Loading…"}, {}},
        {"another season", true, with(other), {"Pass", "Loading…"}, {"Lv 0"}},
        {"shown", true, with(view), {"Lv 4", "250/1000 XP", "Today: 1000/1000 match XP"}, {}},
        {"the top level", true, with(top), {"Lv 50", "Max level"}, {"250/1000 XP"}},
    };
    for (const Case& k : cases) {
        online.shop_ui.pass = k.pass;
        RankedPageContext c = context();
        c.signed_in = k.signed_in;
        root = build([&](engine::ChildSpawner& p) { pass_summary_box(p, c, 120); });
        for (const auto& t : k.shown) EXPECT_TRUE(shows(t)) << k.what << ": " << t;
        for (const auto& t : k.hidden) EXPECT_FALSE(shows(t)) << k.what << ": " << t;
    }
    online.shop_ui.pass = with(view);
    root = build([&](engine::ChildSpawner& p) { pass_summary_box(p, context(), 120); });
    EXPECT_EQ(colour_of("Today: 1000/1000 match XP"), engine::render::srgb(1.0f, 0.831f, 0.298f)) << "gold at the cap";
}

TEST_F(LeaguePage, TheBandJoinsTheHintAndTheLeagueLine) {
    online.account = protocol::Account{};
    auto gated = standing("classic", 1000);
    gated.floor = 900;
    // This rating has both a gate floor and a shield. The shield's line is the one expected, so
    // the order of the two checks matters.
    auto shielded = standing("deathmatch", 1000);
    shielded.floor = 900;
    shielded.shield = 1;
    online.account->modes = {gated, shielded, standing("gold", 1800)};
    RankedPageContext c = context();
    c.lang = Lang::Pt;
    // Captures the context by reference: the selection is overwritten on each call, and a language
    // set later in the test takes effect without a new lambda.
    const auto band = [&](std::size_t selected) {
        c.selected = selected;
        return ranked_band_text(c);
    };
    EXPECT_EQ(band(0), "Marque os modos que você aceita jogar · Portão do Prata: você não cai abaixo dele nesta temporada");
    EXPECT_EQ(band(1), "Marque os modos que você aceita jogar · Escudo: mais 1 partida sem cair de liga");
    EXPECT_EQ(band(2), "Marque os modos que você aceita jogar") << "the top league: the hint alone";
    // Entry 3 is paint, which has no rating in this account. The hint is dropped along with the
    // league line, instead of being shown alone as for the top league.
    EXPECT_EQ(band(3), std::nullopt) << "no rating, no band";
    EXPECT_EQ(band(4), "Aceitar qualquer modo acha partida mais rápido");
    EXPECT_EQ(band(5), std::nullopt) << "Find match has no hint";
    // Index 9 lies past the seven entries and gives no text.
    EXPECT_EQ(band(9), std::nullopt);

    // The two hints word for word.
    struct Hint {
        Lang lang;
        const char *modes, *any;
    };
    const Hint hints[] = {
        {Lang::Pt, "Marque os modos que você aceita jogar", "Aceitar qualquer modo acha partida mais rápido"},
        {Lang::En, "Tick the modes you are willing to play", "Accepting any mode finds a match faster"},
        {Lang::Es, "Marca los modos que aceptas jugar", "Aceptar cualquier modo encuentra partida más rápido"},
    };
    for (const Hint& h : hints) {
        c.lang = h.lang;
        // Entry 2 is used because its 1800 points have no league line, so the band equals the bare
        // hint.
        EXPECT_EQ(band(2), h.modes);
        EXPECT_EQ(band(4), h.any);
    }
}

// The choice runs in order: a shield if any games are left on it, then a gate, then the distance
// to the next league, and nothing in the top league.
TEST(LeagueLine, ShieldGateOrThePointsToTheNextLeague) {
    struct Case {
        std::int32_t points, floor;
        std::uint8_t shield;
        Lang lang;
        std::optional<std::string> line;
    };
    // A floor of 1200 is no gate, so 1000 points fall through to 1200 - 1000 = 200 missing. With
    // -5 points the distance is counted from zero, giving 300 and not 305. One shield game and one
    // missing point cover the singular wording.
    const Case cases[] = {
        {1000, 900, 1, Lang::En, "Shield: 1 more game without dropping a league"},
        {1000, 0, 3, Lang::Es, "Escudo: 3 partidas más sin bajar de liga"},
        {1000, 900, 0, Lang::En, "Silver gate: you won't drop below it this season"},
        {1000, 1200, 0, Lang::En, "200 points to Gold"},
        {1799, 0, 0, Lang::Pt, "Falta 1 ponto para Diamante Negro"},
        {-5, 250, 0, Lang::Es, "Faltan 300 puntos para Cobre"},
        {1800, 0, 0, Lang::En, std::nullopt},
    };
    for (const Case& c : cases) {
        protocol::ModeRating r = standing("classic", c.points);
        r.floor = c.floor;
        r.shield = c.shield;
        EXPECT_EQ(league_line(c.lang, r), c.line) << c.points << " floor " << c.floor;
    }
}

// Below the top league the text is the remainder within a 100-point division: 1799 lies in the one
// starting at 1700, so "99/100". Negative points read as "0/100", and from 1800 there is no
// division, so the full number is shown.
TEST(ModePoints, InsideTheDivisionThenPlainPoints) {
    struct Case {
        std::optional<protocol::ModeRating> r;
        Lang lang;
        ModePoints want;
    };
    auto placed = standing("gold", 1850);
    placed.position = 3;
    const Case cases[] = {
        {std::nullopt, Lang::Pt, {"Carregando…", std::nullopt}},
        {standing("classic", 945), Lang::En, {"45/100", std::nullopt}},
        {standing("classic", -40), Lang::En, {"0/100", std::nullopt}},
        {standing("classic", 1799), Lang::En, {"99/100", std::nullopt}},
        {placed, Lang::Pt, {"1850 pontos", "#3"}},
    };
    // The function takes a pointer, with null meaning that no rating has arrived; the empty
    // optional in the table is turned into that null.
    for (const Case& c : cases) EXPECT_EQ(mode_points_text(c.lang, c.r ? &*c.r : nullptr), c.want);
    EXPECT_EQ(wins_line(Lang::Pt, nullptr), "");
    EXPECT_EQ(wins_line(Lang::Pt, &placed), "0 vitórias em 1");
}

struct LeagueWidgets : widget_test::WidgetWorld {
    // The fill's width of each bar under `e`, in percent.
    std::vector<float> fills(engine::Entity e) const {
        std::vector<float> out;
        for (const engine::Entity bar : kids(e)) {
            const auto fill = kids(bar);
            out.push_back(fill.empty() ? -1 : node(fill[0]).width.value);
        }
        return out;
    }
};

TEST_F(LeagueWidgets, DivisionBarsAndProgressBars) {
    const auto bars = [&](std::int32_t points) {
        // Three bars of 20 take 60 of the 62 pixels and leave two for the gaps between them.
        const engine::Entity root = build([&](engine::ChildSpawner& p) { division_bars(p, 62, points, {1, 1, 1, 1}); });
        const engine::Entity r = only_child(root);
        for (const engine::Entity bar : kids(r)) EXPECT_FLOAT_EQ(widget_test::px(node(bar).width), 20.0f);
        return fills(r);
    };
    // The fatal size check leaves only this lambda, but it does keep the loop from indexing past
    // the shorter list.
    const auto near = [](const std::vector<float>& a, const std::vector<float>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-3) << i;
    };
    // 1799 points are in the third division of their league: two bars full and the last at 99. At
    // 1800 there are no divisions, so the bars are empty rather than full.
    near(bars(1799), {100, 100, 99});
    near(bars(945), {45, 0, 0});
    near(bars(-5), {0, 0, 0});
    near(bars(1800), {0, 0, 0});
    // Fractions outside 0 to 1 are clamped before they become a percentage, so 1.7 gives 100 and
    // -0.2 gives 0.
    for (const auto& [fraction, want] : {std::pair{1.7f, 100.0f}, {-0.2f, 0.0f}, {0.25f, 25.0f}}) {
        const engine::Entity root =
            build([&](engine::ChildSpawner& p) { spawn_progress_bar(p, 30, 3, fraction, {1, 1, 1, 1}); });
        near(fills(root), {want});
    }
}

TEST_F(LeagueWidgets, TheCheckboxSaysWhetherItIsTicked) {
    for (const auto& [lang, ticked, word] :
         {std::tuple{Lang::Pt, true, "Marcado"}, {Lang::En, true, "Selected"}, {Lang::Pt, false, "Marcar"},
          {Lang::En, false, "Select"}}) {
        const engine::Entity root = build(
            [&](engine::ChildSpawner& p) { mode_checkbox(p, assets, lang, ticked, false, eui::px(60), 14); });
        const auto list = texts(root);
        // Comparing the whole list also proves that the checkbox writes one text and nothing else.
        EXPECT_EQ(list, std::vector<std::string>{word});
    }
}

TEST_F(LeagueWidgets, TheTileMarksAGateAndAShield) {
    auto r = standing("classic", 1000);
    r.floor = 900;
    // The largest value an eight-bit shield can hold, which must be printed as a number and not as
    // a character.
    r.shield = 255;
    const engine::Entity root =
        build([&](engine::ChildSpawner& p) { league_badge_tile(p, assets, &r, eui::Node{}, 1); });
    const engine::Entity tile = only_child(root);
    EXPECT_FLOAT_EQ(widget_test::px(node(tile).width), 40.0f) << "no pixel size given";
    // The gate from floor 900 adds no text of its own; the shield's count is the only one on the
    // tile.
    EXPECT_EQ(texts(tile), std::vector<std::string>{"255"});
    r.floor = 1200;
    r.shield = 0;
    const engine::Entity plain =
        build([&](engine::ChildSpawner& p) { league_badge_tile(p, assets, &r, ui::fixed_node(52, 60), 2); });
    EXPECT_TRUE(texts(plain).empty());
    EXPECT_FLOAT_EQ(widget_test::px(node(only_child(plain)).height), 60.0f);
}

TEST(LeagueArrows, WideRowsAndTheNarrowColumn) {
    using menu::NavMove;
    using M = NavMove;
    const std::vector<menu::MenuEntry> entries = all_rows();  // modes 0-3, any 4, find 5, squads 6
    struct Case {
        std::size_t from;
        NavMove move;
        bool narrow;
        std::optional<std::size_t> to;
    };
    // The wide page is one row, 0 1 2 3 6, with 4 and 5 beneath it. The narrow page is a column in
    // that same order with 4 and 5 side by side under it, so Up from either reaches the squads
    // card, 6. Moves off an edge give no target.
    const Case cases[] = {
        {0, M::Down, false, 4}, {2, M::Down, false, 5}, {3, M::Down, false, 5}, {0, M::Left, false, std::nullopt},
        {3, M::Right, false, 6}, {1, M::Up, false, std::nullopt}, {4, M::Up, false, 0}, {4, M::Right, false, 5},
        {5, M::Up, false, 2}, {5, M::Left, false, 4}, {5, M::Right, false, 6}, {6, M::Left, false, 3},
        {6, M::Down, false, std::nullopt},
        {0, M::Up, true, std::nullopt}, {1, M::Down, true, 2}, {3, M::Down, true, 6}, {6, M::Up, true, 3},
        {6, M::Down, true, 4}, {4, M::Up, true, 6}, {4, M::Right, true, 5}, {5, M::Up, true, 6},
        {5, M::Left, true, 4}, {5, M::Right, true, std::nullopt}, {0, M::Right, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ranked_grid_neighbour(entries, c.from, c.move, c.narrow), c.to)
            << c.from << " move " << static_cast<int>(c.move) << (c.narrow ? " narrow" : " wide");
    // A missing target does nothing; the rule takes the layout's narrow flag.
    const std::vector<menu::MenuEntry> no_squads(entries.begin(), entries.begin() + 6);
    EXPECT_EQ(ranked_grid_neighbour(no_squads, 3, M::Right, false), std::nullopt);
    menu::NavContext nav;
    nav.page = menu::MenuPage::Ranked;
    nav.entries = &entries;
    nav.selected = 0;
    nav.width = 480;
    nav.height = 270;
    EXPECT_EQ(ranked_page_rule(nav, M::Down), (menu::NavOutcome{menu::NavOutcome::Kind::Select, 4, 0}));
    // Only the width changes, yet Down now goes to the next card instead of the any-mode toggle:
    // the rule works out the narrow flag from the window size.
    nav.width = 300;
    EXPECT_EQ(ranked_page_rule(nav, M::Down), (menu::NavOutcome{menu::NavOutcome::Kind::Select, 1, 0}));
    EXPECT_EQ(ranked_page_rule(nav, M::Confirm).kind, menu::NavOutcome::Kind::Confirm);
}

// A short narrow touch screen (the rows overflow the column): walking down to
// the squads card and back up scrolls just enough to show each row whole;
// the controls under the column, a wide page and a clear request keep it.
TEST(LeagueScroll, TheNarrowColumnKeepsTheSelectedRowInView) {
    const std::vector<menu::MenuEntry> entries = all_rows();  // modes 0-3, any 4, find 5, squads 6
    constexpr float w = 360, h = 300;
    const menu::RankedPageLayout l = menu::ranked_page_layout(w, h, true);
    ASSERT_TRUE(l.narrow);
    // Height left for the scrolling column once the controls at the bottom and their gap are taken
    // away.
    const float view = l.bottom - l.bar_height - l.gap - menu::kPageTop;
    // Takes a slot in the column, not an entry index: the squads card is entry 6 but stands fifth,
    // in slot 4.
    const auto row_top = [&](float slot) { return 64 + l.gap + slot * (l.box_height + l.gap); };
    // Works on its own copy of the offset and returns the result. The request must be cleared
    // after a call even when nothing scrolls, otherwise it would stay pending.
    const auto serve = [&](std::size_t selected, float offset, float width, bool asked = true) {
        menu::KeepInViewInput in;
        in.page = menu::MenuPage::Ranked;
        in.entries = &entries;
        in.selected = selected;
        in.width = width;
        in.height = h;
        in.touch = true;
        bool follow = asked;
        menu::serve_keep_in_view(in, offset, follow);
        EXPECT_FALSE(follow);
        return offset;
    };
    float offset = 0;
    const std::pair<int, int> walk[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {6, 4}, {3, 3}, {0, 0}};  // entry, slot
    for (const auto& [selected, slot] : walk) {
        // The offset is carried from one step to the next, so the walk tests scrolling from
        // wherever the last row left the column.
        offset = serve(static_cast<std::size_t>(selected), offset, w);
        const float top = row_top(static_cast<float>(slot)) - offset;
        EXPECT_GE(top, 4) << "row " << selected;
        EXPECT_LE(top + l.box_height, view - 4) << "row " << selected;
        if (selected == 6) {
            EXPECT_GT(offset, 0);
        }
    }
    EXPECT_EQ(offset, row_top(0) - 4);  // back up, the first row at the margin
    // Any offset other than zero would do here; it must come back untouched, because these
    // controls do not move with the column.
    EXPECT_EQ(serve(4, 37, w), 37);  // any mode: under the column
    EXPECT_EQ(serve(5, 37, w), 37);  // find match
    EXPECT_EQ(serve(6, 0, 800), 0);  // wide: the cards never scroll
    EXPECT_EQ(serve(6, 0, w, false), 0);  // nothing asked
}

}  // namespace
}  // namespace kestrova::client::account_pages
