// The UI kit's rules and its setters; gallery_program_test.cpp shows its
// widgets on one screen.
#include <gtest/gtest.h>

#include <string>

#include "client/texts.hpp"
#include "client/ui/list.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/writes.hpp"
#include "engine/text/text.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace ui = kestrova::client::ui;
namespace eui = kestrova::engine::ui;
using client::Names;

namespace {

TEST(UiKit, PicksTheTextOfTheLanguage) {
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
    EXPECT_FLOAT_EQ(ui::large_text(7), 8.5f);
    EXPECT_FLOAT_EQ(ui::large_text(10), 11.5f);
    EXPECT_FLOAT_EQ(ui::large_text(4), 7.0f);
    EXPECT_FLOAT_EQ(ui::large_text(11), 12.0f);
    EXPECT_FLOAT_EQ(ui::large_text(14), 14.0f);
    ui::set_touch_layout(true);
    EXPECT_FLOAT_EQ(ui::text_size(7), 8.5f);
    EXPECT_FLOAT_EQ(ui::touch_or(6, 7.5f), 7.5f);
    ui::set_touch_layout(false);
    EXPECT_FLOAT_EQ(ui::text_size(7), 7.0f);
    EXPECT_FLOAT_EQ(ui::touch_or(6, 7.5f), 6.0f);
}

TEST(UiKit, SettersWriteOnlyWhatDiffers) {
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
    ui::set_tint(image_slot, {1, 1, 1, 1});
    EXPECT_EQ(changed, 1u);
    ui::set_tint(image_slot, ui::colors::kGold);
    EXPECT_EQ(changed, 7u);
}

}  // namespace
