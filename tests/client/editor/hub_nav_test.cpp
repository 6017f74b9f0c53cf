// Moving the hub's focus by where its elements lie: the kit's spatial rules
// on fixtures of rectangles, and the hub's frame of navigation (defaults,
// layers that keep and give back the focus, back, the follow actions, tab
// switches, waiting for a rebuilt element) on fixtures of targets.
#include <gtest/gtest.h>

#include <vector>

#include "client/editor/drafts.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/input/input.hpp"
#include "client/ui/select_spatial.hpp"
#include "core/maps/generated.hpp"

namespace {

using namespace kestrova::client::editor;
namespace ui = kestrova::client::ui;
using kestrova::client::input::NavAction;
using ui::FocusStep;
using ui::ScreenRect;

// Takes a corner and a size and stores two corners, so box(50, 0, 40, 30) is the rectangle from
// (50, 0) to (90, 30).
ScreenRect box(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

TEST(SpatialFocus, StepsByPlaceOnTheScreen) {
    // Two rows of three 40 × 30 cards, then a wide button below.
    const std::vector<ScreenRect> grid{box(0, 0, 40, 30),  box(50, 0, 40, 30),  box(100, 0, 40, 30),
                                       box(0, 40, 40, 30), box(50, 40, 40, 30), box(100, 40, 40, 30),
                                       box(0, 80, 140, 20)};
    // An empty `to` means that the step finds nowhere to go, which differs from landing on index
    // 0.
    struct Case {
        std::size_t from;
        FocusStep step;
        std::optional<std::size_t> to;
        const char* why;
    };
    // Rows 2 and 3 pin the wrap between rows, which works for Left and Right but not for Up or
    // Down. In the last row the wide button's centre is x = 70, the same as card 4's (50 + 20),
    // while cards 3 and 5 are centred on 20 and 120.
    const Case cases[] = {
        {0, FocusStep::Right, 1, "the next, never the one beyond"},
        {1, FocusStep::Left, 0, ""},
        {2, FocusStep::Right, 3, "off the row's end: the next row's first"},
        {3, FocusStep::Left, 2, "back to the row above's last"},
        {6, FocusStep::Right, std::nullopt, "the very last stays"},
        {0, FocusStep::Left, std::nullopt, "the very first stays"},
        {1, FocusStep::Up, std::nullopt, "the top row stays"},
        {1, FocusStep::Down, 4, ""},
        {4, FocusStep::Down, 6, ""},
        {6, FocusStep::Up, 4, "the nearest by centre of the row above"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::step_focus(grid, c.from, c.step), c.to) << c.from << " " << int(c.step) << " " << c.why;

    // A card straight below and one below-right at the same depth: the
    // smaller sideways offset wins.
    const std::vector<ScreenRect> below{box(50, 0, 40, 30), box(90, 50, 40, 30), box(50, 50, 40, 30)};
    // Both candidates start at y = 50. Their centres lie 40 and 0 to the side of the start's
    // centre at x = 70, so index 2 must win although it is listed later.
    EXPECT_EQ(ui::step_focus(below, 0, FocusStep::Down), 2u);
    // Sideways only to an element level with it.
    const std::vector<ScreenRect> apart{box(0, 0, 40, 30), box(60, 35, 40, 30)};
    // The first box spans y 0 to 30 and the second 35 to 65, so they share no height and Right
    // falls back on reading order.
    EXPECT_EQ(ui::step_focus(apart, 0, FocusStep::Right), 1u) << "none level: the reading order's next";
    // Up has no such demand: the boxes share no x range either (0 to 40 against 60 to 100), yet
    // the step succeeds.
    EXPECT_EQ(ui::step_focus(apart, 1, FocusStep::Up), 0u);
}

TEST(SpatialFocus, ReadingOrderOfRaggedRows) {
    // Given out of order; the second row's cards differ in height.
    const std::vector<ScreenRect> items{box(100, 45, 40, 20), box(0, 0, 40, 30),  box(50, 2, 40, 26),
                                        box(0, 40, 40, 40),   box(100, 0, 40, 30), box(50, 45, 40, 30)};
    // The first row has tops 0, 2 and 0. Sorting by top alone would put item 4 before item 2, so
    // items must be grouped into rows first and then ordered by x.
    EXPECT_EQ(ui::reading_order(items), (std::vector<std::size_t>{1, 2, 4, 3, 5, 0}));
    EXPECT_TRUE(ui::reading_order({}).empty());
}

TEST(SpatialFocus, ScrollIntoViewAndNearest) {
    // 20 high, 90 below a 100-high list's top: it ends 6 above the bottom.
    EXPECT_EQ(ui::scroll_to_show(90, 20, 100, 6), 16.0f);
    // The margin of 6 holds at the top too: 3 - 6 = -3, a negative amount that scrolls back up.
    EXPECT_EQ(ui::scroll_to_show(3, 20, 100, 6), -3.0f) << "too near the top";
    // The element spans 30 to 50, inside the band from 6 to 94 that the margins leave, so nothing
    // moves.
    EXPECT_EQ(ui::scroll_to_show(30, 20, 100, 6), 0.0f);
    // Only 88 fits between the margins. Aligning the bottom would give 125 - 94 = 31 and hide the
    // start, so the top is aligned instead: 30 - 6 = 24.
    EXPECT_EQ(ui::scroll_to_show(30, 95, 100, 6), 24.0f) << "taller than the room: its top shows";
    // No height gives an empty result and not 0, so a caller can tell "cannot know yet" from
    // "already in view".
    EXPECT_EQ(ui::scroll_to_show(30, 0, 100, 6), std::nullopt) << "not laid out yet";
    const std::vector<ScreenRect> items{box(0, 0, 10, 10), box(20, 0, 10, 10), box(0, 20, 10, 10)};
    EXPECT_EQ(ui::nearest_item(items, 14, 5), 0u) << "a tie: the first";
    EXPECT_EQ(ui::nearest_item(items, 4, 24), 2u);
    EXPECT_EQ(ui::nearest_item({}, 0, 0), std::nullopt);
}

// A target is identified by the action it sends when pressed, so the tests compare the focus with
// actions rather than with indices.
const EditorAction kMyMapsTab = action::SetHubTab{HubTab::MyMaps};
EditorAction card(std::uint64_t id) { return action::SelectCard{{HubCard::Draft, id}}; }

// GoogleTest builds a new fixture for each test, so the focus starts blank there and then carries
// over from one frame() to the next within the test.
class HubNavigation : public ::testing::Test {
protected:
    // My maps: the tab button, two draft cards beside each other, their
    // pane's Open button below.
    std::vector<hub_nav::NavTarget> targets{{kMyMapsTab, box(200, 0, 80, 16)},
                                            {card(1), box(0, 40, 60, 50)},
                                            {card(2), box(70, 40, 60, 50)},
                                            {action::OpenDraft{1}, box(0, 100, 60, 14)}};
    // Rebuilt from the editor's present state on each call, so a test changes the hub's state just
    // by writing to `editor`. The two drafts, 1 and 2, are always there.
    hub_nav::HubView view() {
        Drafts drafts;
        drafts.list = {Draft{}, Draft{}};
        drafts.list[0].id = 1;
        drafts.list[1].id = 2;
        return hub_nav::hub_view(editor, drafts, false);
    }
    // Runs one frame of navigation. `tab` is the step to a neighbouring tab (-1, 0 or +1), and
    // `idle` stands for a frame whose keys belong to something else.
    hub_nav::NavResult frame(std::vector<NavAction> actions = {}, int tab = 0, bool idle = false) {
        return hub_nav::navigate(focus, view(), targets, {std::move(actions), idle, tab});
    }
    Editor editor;
    hub_nav::HubFocus focus;
};

TEST_F(HubNavigation, FirstFocusMovesAndConfirms) {
    editor.hub_tab = HubTab::MyMaps;
    auto r = frame();
    EXPECT_EQ(focus.focus, card(1)) << "the selected draft's card first";
    // Moving onto a card sends SetCardSelection, which only selects it. SelectCard, the card's own
    // action, is kept for Confirm.
    EXPECT_EQ(r.send, (std::vector<EditorAction>{action::SetCardSelection{{HubCard::Draft, 1}}}));
    EXPECT_FALSE(r.sound) << "no sound on the first focus";
    r = frame({NavAction::Right});
    EXPECT_EQ(focus.focus, card(2));
    EXPECT_EQ(r.send, (std::vector<EditorAction>{action::SetCardSelection{{HubCard::Draft, 2}}}));
    EXPECT_TRUE(r.sound);
    r = frame({NavAction::Confirm});
    EXPECT_EQ(r.send, (std::vector<EditorAction>{card(2)})) << "a second press on a card opens it";
    EXPECT_FALSE(r.sound);
    // Both keys are dropped, not saved up: the next frame starts from card 2 and obeys only its
    // own Up.
    r = frame({NavAction::Down, NavAction::Right}, 0, true);
    EXPECT_EQ(focus.focus, card(2)) << "a text field holds the keys";
    EXPECT_TRUE(r.send.empty());
    r = frame({NavAction::Up});
    // The tab button lies far to the right of card 2, but it is the only target above it, so Up
    // still reaches it.
    EXPECT_EQ(focus.focus, kMyMapsTab);
    EXPECT_TRUE(r.send.empty()) << "a plain button follows with nothing";
}

// The key that brings the hub back (Enter on the open map's Leave, Esc on
// a sheet) was meant for what went away: the first live frame only focuses.
TEST_F(HubNavigation, TheFrameThatBringsTheHubBackActsOnNoKey) {
    editor.hub_tab = HubTab::MyMaps;
    frame();
    frame({NavAction::Right});
    ASSERT_EQ(focus.focus, card(2));
    // An editor dialog suspends the hub's navigation while the remembered focus stays on card 2.
    editor.dialog = dialog::Menu{};
    EXPECT_TRUE(frame({NavAction::Confirm}).send.empty()) << "not navigating under a dialog";
    editor.dialog = dialog::None{};
    // Neither key may act here. If Confirm did, the press that closed the dialog would also open
    // card 2.
    auto r = frame({NavAction::Confirm, NavAction::Back});
    EXPECT_TRUE(r.send.empty());
    EXPECT_EQ(focus.focus, card(2));
    // The block lasts one frame only; the same key now works.
    r = frame({NavAction::Confirm});
    EXPECT_EQ(r.send, (std::vector<EditorAction>{card(2)}));
}

TEST_F(HubNavigation, BackAndTabSwitchByState) {
    struct Case {
        HubTab tab;
        bool armed;
        int step;
        std::vector<EditorAction> sent;
    };
    // Where a frame has both Back and a tab step, Back's action is sent first. With a delete
    // pending, Back cancels it and the step is ignored.
    const Case cases[] = {
        {HubTab::Create, false, 0, {action::Back{}}},
        {HubTab::MyMaps, true, 0, {action::CancelDelete{}}},
        {HubTab::Explore, false, -1, {action::Back{}, action::SetHubTab{HubTab::Create}}},
        {HubTab::Create, false, +1, {action::Back{}, action::SetHubTab{HubTab::Explore}}},
        {HubTab::MyMaps, true, +1, {action::CancelDelete{}}},  // a dialog keeps the tab
    };
    for (const Case& c : cases) {
        editor.hub_tab = c.tab;
        // The editor is shared by all the rows, so a delete armed by one row must be cleared
        // before the next.
        editor.pending_delete.reset();
        if (c.armed) editor.pending_delete = 1;
        // A blank focus makes each row start as if the hub had just appeared.
        focus = {};
        targets = {{action::SetHubTab{c.tab}, box(0, 0, 10, 10)}};
        if (c.armed) targets = {{action::CancelDelete{}, box(0, 0, 10, 10)}};
        // This frame settles the first focus and its result is thrown away, so `r` below holds
        // only the answer to Back and the tab step.
        frame();
        const auto r = frame({NavAction::Back}, c.step);
        EXPECT_EQ(r.send, c.sent) << int(c.tab) << " armed " << c.armed << " step " << c.step;
        // The sound belongs to a switch of tab that takes place; Back alone is silent.
        EXPECT_EQ(r.sound, c.step != 0 && !c.armed);
    }
    // The last row's pending delete is still set, and the editor's dialog overrides that as well.
    editor.dialog = dialog::Menu{};
    EXPECT_TRUE(frame({NavAction::Back}, 1).send.empty()) << "a dialog of the editor: no hub navigation";
}

TEST_F(HubNavigation, ADialogKeepsTheFocusAndGivesItBack) {
    editor.hub_tab = HubTab::MyMaps;
    frame();
    frame({NavAction::Right});
    ASSERT_EQ(focus.focus, card(2));
    // A pending delete opens a layer of its own above the cards. Its two buttons join the same
    // target list, while the cards beneath stay in it.
    editor.pending_delete = 2;
    targets.push_back({action::DeleteDraft{2}, box(40, 40, 60, 14)});
    targets.push_back({action::CancelDelete{}, box(40, 60, 60, 14)});
    frame();
    // Cancel is chosen although Delete is listed before it and lies higher, so a hasty Confirm
    // deletes nothing.
    EXPECT_EQ(focus.focus, EditorAction{action::CancelDelete{}}) << "the dialog's safe button";
    EXPECT_EQ(focus.saved_panel, card(2));
    editor.pending_delete.reset();
    // Drops the two dialog buttons, leaving the fixture's original four targets.
    targets.resize(4);
    frame();
    EXPECT_EQ(focus.focus, card(2));
    EXPECT_TRUE(focus.scroll_pending);
    // Another tab starts afresh.
    editor.hub_tab = HubTab::Create;
    // Card 2 is not among these targets. The focus goes to the type card and not to the tab
    // button, though that is listed first.
    targets = {{action::SetHubTab{HubTab::Create}, box(0, 0, 10, 10)},
               {action::SetNewType{kestrova::core::MapKind::Arena}, box(0, 20, 40, 40)}};
    const auto r = frame();
    EXPECT_EQ(focus.focus, EditorAction{action::SetNewType{kestrova::core::MapKind::Arena}});
    // For a type card, following the focus sends the card's own action, so moving onto it already
    // chooses the type.
    EXPECT_EQ(r.send, (std::vector<EditorAction>{action::SetNewType{kestrova::core::MapKind::Arena}}));
}

TEST_F(HubNavigation, AVanishedElementIsAwaitedThenReplaced) {
    editor.hub_tab = HubTab::MyMaps;
    frame();
    frame({NavAction::Right});
    ASSERT_EQ(focus.focus, card(2));
    // Kept so that the same element can come back at the same place in the list.
    const auto gone = targets[2];
    targets.erase(targets.begin() + 2);
    frame();
    frame();
    EXPECT_EQ(focus.focus, card(2)) << "two frames without input: still waited for";
    targets.insert(targets.begin() + 2, gone);
    frame();
    // The count must restart when the element returns. Otherwise the two earlier misses would add
    // up with the next one and the focus would move too soon.
    EXPECT_EQ(focus.misses, 0);
    targets.erase(targets.begin() + 2);
    frame();
    frame();
    frame();
    // Card 2's centre was (100, 65). Card 1's is 70 away, the Open button's about 82 and the tab
    // button's about 151.
    EXPECT_EQ(focus.focus, card(1)) << "the third: the nearest to where it was";
    // With a key pressed it is replaced at once, then the key moves on from
    // there (nothing lies below the Open button).
    targets.erase(targets.begin() + 1);
    // The Open button is the nearest to the lost card 1. Down is then tried from there and leaves
    // the focus in place.
    frame({NavAction::Down});
    EXPECT_EQ(focus.focus, EditorAction{action::OpenDraft{1}});
}

}  // namespace

namespace {

// What Back sends and what is focused first, by the hub's state.
TEST(HubView, BackAndDefaultsByState) {
    using namespace kestrova::client::editor;
    Drafts drafts;
    Editor e;
    e.hub_tab = HubTab::Explore;
    auto v = hub_nav::hub_view(e, drafts, true);
    const EditorAction close_sheet = action::Community{CommunityCommand{2, 0, 0, 0}};
    EXPECT_EQ(v.back, close_sheet) << "the filter sheet closes";
    // An open sheet confines the focus to itself and blocks switching tabs.
    EXPECT_TRUE(v.scope);
    EXPECT_FALSE(v.tab_switch);
    v = hub_nav::hub_view(e, drafts, false);
    EXPECT_EQ(v.back, EditorAction{action::Back{}});
    // The tab's own button comes last among the defaults, as the fallback when nothing better can
    // be focused.
    EXPECT_EQ(v.defaults.back(), EditorAction{action::SetHubTab{HubTab::Explore}});
    e.hub_tab = HubTab::MyMaps;
    v = hub_nav::hub_view(e, drafts, false);
    EXPECT_EQ(v.defaults, (std::vector<EditorAction>{action::SetHubTab{HubTab::MyMaps}})) << "no draft to select";
    // No drafts but published levels: the first level's card is focused first.
    v = hub_nav::hub_view(e, drafts, false, {}, 2);
    // A level is named by its place in the list, counted from 0, and the last argument of hub_view
    // is how many there are.
    EXPECT_EQ(v.defaults.front(), (EditorAction{action::SelectCard{HubCard{HubCard::Level, 0}}}));
    e.hub_selection = {HubCard::Level, 1};
    EXPECT_EQ(hub_nav::hub_view(e, drafts, false, {}, 2).defaults.front(),
              (EditorAction{action::SelectCard{HubCard{HubCard::Level, 1}}}));
    // With one level, the stored index 1 is out of range and the first level is used instead.
    EXPECT_EQ(hub_nav::hub_view(e, drafts, false, {}, 1).defaults.front(),
              (EditorAction{action::SelectCard{HubCard{HubCard::Level, 0}}}))
        << "a stored level past the list";
    // Clears the stored level so that it cannot affect the checks that follow.
    e.hub_selection = {};
    e.hub_tab = HubTab::Create;
    e.new_type = kestrova::core::MapKind::Br;
    v = hub_nav::hub_view(e, drafts, false);
    EXPECT_EQ(v.defaults.front(), EditorAction{action::SetNewType{kestrova::core::MapKind::Br}});
    e.doc_page = true;
    EXPECT_FALSE(hub_nav::hub_view(e, drafts, false).navigating) << "a map open without its publish form";
    // The map is still open; the publish form alone turns navigation back on, confined to the
    // form.
    e.dialog = dialog::Publish{};
    v = hub_nav::hub_view(e, drafts, false);
    EXPECT_TRUE(v.navigating);
    EXPECT_TRUE(v.scope);
    EXPECT_FALSE(v.back) << "Back on an open map is the editor's own";
    // The problems sheet: its first row with a cell is focused first, not the close button.
    e.dialog = dialog::Problems{};
    // The sheet can be asked for while no document exists, so the findings must not be read
    // without checking for one.
    EXPECT_TRUE(hub_nav::hub_view(e, drafts, false).defaults.empty()) << "no document, nothing to lead to";
    e.doc = new_editor_doc(1, "Poço", "", kestrova::core::classic_layout(kestrova::core::MapKind::Arena, 15, 13));
    kestrova::core::MapProblem no_cell, at_cell;
    at_cell.cell = kestrova::core::GridCell{0, 3};
    // The finding without a cell comes first, so the default has to skip it rather than take the
    // front of the list.
    e.doc->findings = {no_cell, at_cell};
    v = hub_nav::hub_view(e, drafts, false);
    EXPECT_TRUE(v.navigating);
    EXPECT_TRUE(v.scope);
    EXPECT_FALSE(v.back);
    EXPECT_EQ(v.defaults, (std::vector<EditorAction>{action::GoToCell{0, 3}}));
}

}  // namespace
