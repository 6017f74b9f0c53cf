/*
 * Checks where each navigation key leads on the menu's pages, by calling page_rule with a list of
 * rows, a selected index and a canvas size. Most tests take the rows from page_entries, so they
 * also notice when a page's row order changes. An expected result is a selection, a value step, a
 * confirm, or a default NavOutcome when the key does nothing. The last test covers how a selection
 * is put back on a usable row.
 */
#include "client/menu/nav_rules.hpp"

#include <gtest/gtest.h>

#include "client/menu/entries.hpp"
#include "client/menu/input_system.hpp"

namespace kestrova::client::menu {
// GoogleTest finds PrintTo through the argument's namespace, so it must stand beside NavOutcome
// and not in the anonymous namespace below.
inline void PrintTo(const NavOutcome& o, std::ostream* os) {
    *os << "{kind " << int(o.kind) << ", index " << o.index << ", step " << o.step << "}";
}
}  // namespace kestrova::client::menu

namespace {

using namespace kestrova::client::menu;
using K = EntryKind;
using M = NavMove;

// Both helpers leave the field they don't use at 0, because the comparisons cover the whole
// outcome.
NavOutcome sel(std::size_t i) { return {NavOutcome::Kind::Select, i, 0}; }
NavOutcome val(int step) { return {NavOutcome::Kind::ValueStep, 0, step}; }

NavOutcome move(MenuPage page, const std::vector<MenuEntry>& entries, std::size_t from, M m,
                float width = 480, float height = 270, bool touch = false, std::uint64_t controls_slot = 0) {
    // The input holds a pointer to the rows, which is fine here since the caller's vector outlives
    // the call.
    return page_rule({page, &entries, from, width, height, touch, controls_slot}, m);
}

// Looks rows up by kind so that tests need not fix positions. A missing kind records a failure and
// returns 0, so the test goes on and later checks may fail as a consequence.
std::size_t at(const std::vector<MenuEntry>& entries, K kind) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == kind) return i;
    ADD_FAILURE() << "no " << entry_kind_name(kind);
    return 0;
}

std::vector<MenuEntry> page(MenuPage p, std::uint64_t arg = 0) {
    return page_entries(p, arg, kestrova::core::Mode::Classic, PageContext{}, false);
}

TEST(NavRules, DefaultListWrapsAndStepsValues) {
    const auto entries = page(MenuPage::NewMatch);  // Mode, MapChoice, Humans, Bots, Rules, Start
    EXPECT_EQ(move(MenuPage::NewMatch, entries, 0, M::Up), sel(entries.size() - 1));
    EXPECT_EQ(move(MenuPage::NewMatch, entries, entries.size() - 1, M::Down), sel(0));
    EXPECT_EQ(move(MenuPage::NewMatch, entries, 2, M::Left), val(-1));
    EXPECT_EQ(move(MenuPage::NewMatch, entries, 2, M::Right), val(+1));
    // Just the kind is compared, leaving the other fields of a confirm open.
    EXPECT_EQ(move(MenuPage::NewMatch, entries, 5, M::Confirm).kind, NavOutcome::Kind::Confirm);
}

TEST(NavRules, SoundTestGridCrossesItsTwoSections) {
    const auto entries = page(MenuPage::SoundTest);
    // The indices below hold for four columns only, so another count stops the test here. The
    // first section is 0 to 26, ending in a short row of 24, 25 and 26; the second starts at 27.
    ASSERT_EQ(sound_test_columns(480, 270, false), 4u);
    EXPECT_EQ(move(MenuPage::SoundTest, entries, 27, M::Up), sel(24));
    EXPECT_EQ(move(MenuPage::SoundTest, entries, 24, M::Down), sel(27));
    EXPECT_EQ(move(MenuPage::SoundTest, entries, 2, M::Up), NavOutcome{});
    EXPECT_EQ(move(MenuPage::SoundTest, entries, 22, M::Down), sel(26)) << "into the short last row";
    // Left and right follow the list order, even across the border between sections, but stop at
    // the first and last entries.
    EXPECT_EQ(move(MenuPage::SoundTest, entries, 27, M::Left), sel(26));
    EXPECT_EQ(move(MenuPage::SoundTest, entries, 159, M::Right), NavOutcome{});
    EXPECT_EQ(move(MenuPage::SoundTest, entries, 159, M::Down), NavOutcome{});
    EXPECT_EQ(move(MenuPage::SoundTest, entries, 0, M::Left), NavOutcome{});
}

TEST(NavRules, RulesPowerUpGrid) {
    std::vector<MenuEntry> entries{entry(K::SuddenDeath), entry(K::WhichItems)};
    // Seventeen items in six columns make rows of 6, 6 and 5, at offsets 0, 6 and 12 from g.
    // RestoreRules follows at g + 17.
    for (std::uint8_t k = 0; k < 17; ++k) entries.push_back(indexed(K::PowerUp, k));
    entries.push_back(entry(K::RestoreRules));
    const std::size_t g = 2;  // the grid's first entry
    ASSERT_EQ(power_up_columns(180, 270, false), 6u);
    // Passes the width of 180 that the six columns were checked for; the default of 480 could give
    // another grid.
    const auto m = [&](std::size_t from, M dir) { return move(MenuPage::Rules, entries, from, dir, 180); };
    EXPECT_EQ(m(g + 10, M::Down), sel(g + 16));
    // Nothing lies below offset 11. Plainly adding 6 would give g + 17 and land on RestoreRules,
    // so the move is held to the last item, g + 16.
    EXPECT_EQ(m(g + 11, M::Down), sel(g + 16));
    EXPECT_EQ(m(g + 12, M::Down), sel(g + 17)) << "the row after the grid";
    EXPECT_EQ(m(g + 17, M::Up), sel(g + 12)) << "back into the grid's last row";
    EXPECT_EQ(m(g + 3, M::Up), sel(1)) << "the WhichItems row";
    EXPECT_EQ(m(1, M::Down), sel(g));
    EXPECT_EQ(m(1, M::Confirm), sel(g)) << "confirm enters the grid without stepping the row";
    EXPECT_EQ(m(1, M::Left), val(-1));
    EXPECT_EQ(m(g, M::Left), NavOutcome{});
    EXPECT_EQ(m(g + 16, M::Right), NavOutcome{});
}

TEST(NavRules, OptionsTwoColumnsWhenWide) {
    const auto entries = page(MenuPage::Options);
    // Controls has no value to change, so right crosses to the other column. Language, below,
    // keeps left and right for its value, and at width 300 there is one column, so Controls gets a
    // value step too.
    EXPECT_EQ(move(MenuPage::Options, entries, at(entries, K::Controls), M::Right),
              sel(at(entries, K::Shake)))
        << "the second row of the right column";
    EXPECT_EQ(move(MenuPage::Options, entries, at(entries, K::ServerField), M::Left),
              sel(at(entries, K::SoundTest)));
    EXPECT_EQ(move(MenuPage::Options, entries, at(entries, K::Language), M::Right), val(+1)) << "steppable";
    EXPECT_EQ(move(MenuPage::Options, entries, at(entries, K::Controls), M::Right, 300), val(+1)) << "narrow";
    // The page-switch keys go to the first row of the next section, wrapping.
    EXPECT_EQ(options_section_step(entries, at(entries, K::Controls), +1), at(entries, K::MusicVolume));
    EXPECT_EQ(options_section_step(entries, at(entries, K::Language), -1), at(entries, K::ServerField));
}

TEST(NavRules, ControlsTilesAndButtons) {
    const auto entries = page(MenuPage::Controls);
    const std::size_t restore = at(entries, K::RestoreControls);
    // The last argument, 2, is the remembered tile. Up goes there whatever the button's own
    // position, so that value decides the result.
    EXPECT_EQ(move(MenuPage::Controls, entries, restore, M::Up, 480, 270, false, 2), sel(2))
        << "the tile selected last";
    EXPECT_EQ(move(MenuPage::Controls, entries, 1, M::Down), sel(restore));
    EXPECT_EQ(move(MenuPage::Controls, entries, 3, M::Right), NavOutcome{});
    EXPECT_EQ(move(MenuPage::Controls, entries, 1, M::Left), sel(0));
    EXPECT_EQ(move(MenuPage::Controls, entries, restore, M::Right), sel(restore + 1));
    EXPECT_EQ(move(MenuPage::Controls, entries, restore, M::Down), NavOutcome{});
}

TEST(NavRules, PlayerControlsColumns) {
    const auto entries = page(MenuPage::PlayerControls, 1);  // PadSlot, 8 keys, 4 buttons
    // Up and down follow the order 1 to 8, then 0, then 9 to 12, and wrap, although PadSlot comes
    // first in the list.
    EXPECT_EQ(move(MenuPage::PlayerControls, entries, 8, M::Down), sel(0)) << "keys, then the pad rows";
    EXPECT_EQ(move(MenuPage::PlayerControls, entries, 1, M::Up), sel(12)) << "wraps";
    EXPECT_EQ(move(MenuPage::PlayerControls, entries, 0, M::Right), val(+1));
    // PadSlot heads the pad column, so its order is 0, 9, 10, 11, 12. Key 2 is second in its
    // column and meets 9; button 12 is fifth and leads back to key 5.
    EXPECT_EQ(move(MenuPage::PlayerControls, entries, 2, M::Right), sel(9))
        << "the same place in the pad column";
    EXPECT_EQ(move(MenuPage::PlayerControls, entries, 12, M::Left), sel(5));
    EXPECT_EQ(move(MenuPage::PlayerControls, entries, 12, M::Right), NavOutcome{});
    EXPECT_EQ(move(MenuPage::PlayerControls, entries, 2, M::Right, 300), NavOutcome{}) << "narrow";
}

TEST(NavRules, HomeWideWithoutCampaign) {
    const auto entries = page(MenuPage::Home);
    const std::size_t play = at(entries, K::Play);
    // Together the moves describe the arrangement: WithFriends, Play and Ranked from left to
    // right, Race above Play, and Shop, Clan and Maps underneath in the same columns.
    EXPECT_EQ(move(MenuPage::Home, entries, play, M::Left), sel(at(entries, K::WithFriends)));
    EXPECT_EQ(move(MenuPage::Home, entries, play, M::Right), sel(at(entries, K::Ranked)));
    EXPECT_EQ(move(MenuPage::Home, entries, play, M::Up), sel(at(entries, K::Race)));
    EXPECT_EQ(move(MenuPage::Home, entries, play, M::Down), sel(at(entries, K::Clan)));
    // Race has a value, so right steps it and does not move the selection.
    EXPECT_EQ(move(MenuPage::Home, entries, at(entries, K::Race), M::Right), val(+1));
    EXPECT_EQ(move(MenuPage::Home, entries, at(entries, K::Maps), M::Up), sel(at(entries, K::Ranked)));
    EXPECT_EQ(move(MenuPage::Home, entries, at(entries, K::Shop), M::Up), sel(at(entries, K::WithFriends)));
    EXPECT_EQ(move(MenuPage::Home, entries, at(entries, K::Options), M::Down), sel(at(entries, K::Ranked)));
    EXPECT_EQ(move(MenuPage::Home, entries, at(entries, K::Options), M::Up), NavOutcome{});
}

TEST(NavRules, HomePortraitTouch) {
    const auto entries = page(MenuPage::Home);
    const auto m = [&](K from, M dir) {
        // Taller than wide and with touch, Home uses another arrangement: up from Maps now reaches
        // WithFriends, where the wide page leads to Ranked.
        return move(MenuPage::Home, entries, at(entries, from), dir, 270, 480, true);
    };
    EXPECT_EQ(m(K::SignIn, M::Right), sel(at(entries, K::Options)));
    EXPECT_EQ(m(K::SignIn, M::Down), sel(at(entries, K::Race)));
    EXPECT_EQ(m(K::Race, M::Down), sel(at(entries, K::Play)));
    EXPECT_EQ(m(K::WithFriends, M::Down), sel(at(entries, K::Shop)));
    EXPECT_EQ(m(K::Play, M::Up), sel(at(entries, K::Race)));
    EXPECT_EQ(m(K::Maps, M::Up), sel(at(entries, K::WithFriends)));
}

TEST(NavRules, SelectionUpkeep) {
    // Section headings cannot be selected, which leaves Language at 1 as the one valid row. Index
    // 9 falls back to the last row, a heading, and from there to 1.
    const std::vector<MenuEntry> entries{indexed(K::Section, 0), entry(K::Language), indexed(K::Section, 1)};
    EXPECT_EQ(clamp_selection(entries, 1), 1u);
    EXPECT_EQ(clamp_selection(entries, 9), 1u) << "past the end: the last, else the first selectable";
    EXPECT_EQ(clamp_selection(entries, 0), 1u);
    // An empty list gives 0, which is not a valid index into it, so a caller must still check for
    // rows before reading one.
    EXPECT_EQ(clamp_selection({}, 4), 0u);
}

}  // namespace
