// The UI kit's rules, its selection model and its setters;
// gallery_program_test.cpp shows its widgets on one screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/texts.hpp"
#include "client/ui/list.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace ui = kestrova::client::ui;
namespace eui = kestrova::engine::ui;
using client::Names;

namespace {

TEST(UiKit, PicksTheTextOfTheLanguage) {
    // The texts are given in the order Portuguese, English, Spanish.
    const Names n{"Jogar", "Play", "Jugar"};
    EXPECT_EQ(client::pick(n, client::Lang::Pt), "Jogar");
    EXPECT_EQ(client::pick(n, client::Lang::En), "Play");
    EXPECT_EQ(client::pick(n, client::Lang::Es), "Jugar");
}

TEST(UiKit, ListWindowKeepsTheSelectionInTheMiddle) {
    struct Case {
        std::size_t count, shown, selected;
        ui::ListWindow window;
    };
    // A window holds its first row, its number of rows, and whether more lie above and below. Half
    // of the 12 rows go before the selection, so 20 starts at 20 - 6 = 14. Near an end the start
    // is held within the list: 2 gives 0, and 29 gives 30 - 12 = 18. A list shorter than the
    // window shows only its own rows.
    const Case cases[] = {
        {30, 12, 20, {14, 12, true, true}},
        {30, 12, 2, {0, 12, false, true}},
        {30, 12, 29, {18, 12, true, false}},
        {30, 16, 0, {0, 16, false, true}},
        {10, 12, 9, {0, 10, false, false}},
        {12, 12, 5, {0, 12, false, false}},
        {0, 12, 0, {0, 0, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::list_window(c.count, c.shown, c.selected), c.window)
            << c.count << " " << c.shown << " " << c.selected;
}

TEST(UiKit, TouchLayoutGrowsSmallTextsAndLiftsLargeOnes) {
    // The rule is 1.5 more, at least 7 and at most 12, but never less than was asked: 4 would be
    // 5.5 and becomes 7, 11 would be 12.5 and becomes 12, and 14 stays.
    EXPECT_FLOAT_EQ(ui::large_text(7), 8.5f);
    EXPECT_FLOAT_EQ(ui::large_text(10), 11.5f);
    EXPECT_FLOAT_EQ(ui::large_text(4), 7.0f);
    EXPECT_FLOAT_EQ(ui::large_text(11), 12.0f);
    EXPECT_FLOAT_EQ(ui::large_text(14), 14.0f);
    ui::set_touch_layout(true);
    EXPECT_FLOAT_EQ(ui::text_size(7), 8.5f);
    EXPECT_FLOAT_EQ(ui::touch_or(6, 7.5f), 7.5f);
    // This test has no fixture to reset the global switch, so it turns touch off itself, and then
    // checks that sizes come back unchanged.
    ui::set_touch_layout(false);
    EXPECT_FLOAT_EQ(ui::text_size(7), 7.0f);
    EXPECT_FLOAT_EQ(ui::touch_or(6, 7.5f), 6.0f);
}

TEST(UiKit, SelectionStepsWrapAndPassOverItemsThatCannotHoldIt) {
    // Items 0 and 3 of five cannot hold the selection.
    const auto can_hold = [](std::size_t i) { return i != 0 && i != 3; };
    // Shared by both tables. The second one is for keep_selection, which takes no step, so its
    // step is 0 and goes unused.
    struct Case {
        std::size_t count, selected;
        int step;
        std::size_t stepped;
    };
    // Stepping back from 1 meets 0, which refuses, and wraps to 4. A selection of 9 among five
    // counts as 9 - 5 = 4, so one step on reaches 0, refuses it and lands on 1.
    const Case steps[] = {
        {5, 1, +1, 2}, {5, 2, +1, 4}, {5, 4, +1, 1},  // past the end, over 0, to the top
        {5, 1, -1, 4}, {5, 4, -1, 2}, {5, 9, +1, 1},  // a selection past the end counts from its rest
        {0, 3, +1, 3},                                // no items: kept
    };
    for (const Case& c : steps)
        EXPECT_EQ(ui::step_selection(c.count, c.selected, c.step, can_hold), c.stepped)
            << c.count << " " << c.selected << " " << c.step;
    // Without a predicate every item can hold the selection, so only the wrapping is left.
    EXPECT_EQ(ui::step_selection(4, 3, +1), 0u);
    EXPECT_EQ(ui::step_selection(4, 0, -1), 3u);
    EXPECT_EQ(ui::step_selection(3, 1, +1, [](std::size_t) { return false; }), 1u) << "none can: kept";

    // Here an index past the end is clamped, not wrapped as in stepping: 9 among five becomes 4. A
    // refused item passes the selection forward, so 3 goes to 4, and among four items 9 becomes 3,
    // then 0, then 1.
    const Case kept[] = {
        {5, 1, 0, 1}, {5, 3, 0, 4}, {5, 9, 0, 4},  // clamped to the last, which can hold it
        {4, 9, 0, 1},                              // the last cannot: wraps to the first that can
        {0, 5, 0, 0},
    };
    for (const Case& c : kept)
        EXPECT_EQ(ui::keep_selection(c.count, c.selected, can_hold), c.stepped)
            << c.count << " " << c.selected;
    EXPECT_EQ(ui::keep_selection(3, 7, [](std::size_t) { return false; }), 2u)
        << "none can: the clamped index";
}

// An empty mark on the root node. It tells item_count and highlight_selected_frames which tree to
// work in.
struct Screen {};
struct ScreenState {
    std::size_t selected = 0;
};

TEST(UiKit, PointerHoversAndPressesItemsAndFramesShowTheSelection) {
    engine::World world;
    world.insert_resource(ScreenState{});
    std::vector<std::size_t> hovered, pressed;
    bool reached_root = false;
    engine::Entity item, frame, outside;
    const engine::Entity root = world.spawn(Screen{}, eui::Node{});
    // This observer would run if a press on an item travelled up to its parent.
    world.observe<eui::Activate>(
        root, [&](engine::Trigger<eui::Activate>&, engine::World&) { reached_root = true; });
    {
        engine::ChildSpawner children(world, root);
        for (std::size_t i = 0; i < 3; ++i) {
            auto row = children.spawn(ui::Selectable{i}, eui::Node{});
            // Item 1 gets an empty press call, so the setup also covers an item that only reacts
            // to hovering.
            ui::watch_item(
                row, i, [&](engine::World&, std::size_t at) { hovered.push_back(at); },
                i == 1 ? ui::ItemCall{}
                       : ui::ItemCall([&](engine::World&, std::size_t at) { pressed.push_back(at); }));
            engine::ChildSpawner inside(world, row.id());
            // The frame is a child of its row, not of the root, so highlighting has to search
            // below the first level.
            const engine::Entity f = inside.spawn(ui::SelectFrame{i}, eui::ImageNode{}, eui::Node{}).id();
            if (i == 2) {
                item = row.id();
                frame = f;
            }
        }
    }
    // A frame of another screen is not this screen's to light.
    outside = world.spawn(ui::SelectFrame{2}, eui::ImageNode{}, eui::Node{});
    world.apply_commands();
    EXPECT_EQ(ui::item_count<Screen>(world), 3u);

    world.trigger(item, eui::PointerOver{});
    world.trigger(item, eui::Activate{});
    world.apply_commands();
    EXPECT_EQ(hovered, std::vector<std::size_t>{2});
    EXPECT_EQ(pressed, std::vector<std::size_t>{2});
    EXPECT_FALSE(reached_root) << "a press is its item's own";
    // The row was spawned without a Button, so watch_item must have added it.
    EXPECT_TRUE(world.has<eui::Button>(item));

    // The selection is set directly in the resource: hovering only ran the callback and changed no
    // state.
    world.resource_mut<ScreenState>()->selected = 2;
    ui::highlight_selected_frames<ScreenState, Screen>(world);
    const auto sprite_of = [&](engine::Entity e) { return world.get<eui::ImageNode>(e)->atlas; };
    EXPECT_FALSE(kestrova::client::sprites::node_sprite_differs(*world.get<eui::ImageNode>(frame),
                                                                ui::pictures::kRowFocused));
    // The outside frame carries the same index 2, so only its place in the tree can keep it unlit.
    EXPECT_FALSE(sprite_of(outside)) << "left as it was";
}

TEST(UiKit, SettersWriteOnlyWhatDiffers) {
    // The ticks are held by hand to make writes visible. A slot stamps its own tick, 5 for the
    // text, into changed when it is written, so a value still at 1 proves that nothing was.
    engine::Tick changed = 1, added = 1;
    engine::text::Text text{"Play"};
    const engine::Mut<engine::text::Text> text_slot(&text, &changed, &added, 5, 4);
    ui::set_text(text_slot, "Play");
    EXPECT_EQ(changed, 1u);
    ui::set_text(text_slot, "Jogar");
    EXPECT_EQ(changed, 5u);
    EXPECT_EQ(text.value, "Jogar");

    // Shown follows the parent; not shown hides the whole subtree.
    engine::render::Visibility vis = engine::render::Visibility::Inherited;
    // Put back to 1, as the text write above left it at 5. Each slot also has its own tick, so a
    // stamp shows which one wrote.
    changed = 1;
    const engine::Mut<engine::render::Visibility> vis_slot(&vis, &changed, &added, 6, 4);
    ui::set_shown(vis_slot, true);
    EXPECT_EQ(changed, 1u);
    ui::set_shown(vis_slot, false);
    EXPECT_EQ(vis, engine::render::Visibility::Hidden);
    ui::set_shown(vis_slot, true);
    EXPECT_EQ(vis, engine::render::Visibility::Inherited);

    eui::ImageNode image;
    changed = 1;
    const engine::Mut<eui::ImageNode> image_slot(&image, &changed, &added, 7, 4);
    // A new image is already white, so this asks for the tint it has.
    ui::set_tint(image_slot, {1, 1, 1, 1});
    EXPECT_EQ(changed, 1u);
    ui::set_tint(image_slot, ui::colors::kGold);
    EXPECT_EQ(changed, 7u);
}

}  // namespace
