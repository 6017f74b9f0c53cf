// The text fields: what they show at rest and while typed into, their caret
// span, their widths and the touch layout's sizes; and in the running
// program, where a long text and its caret end up.
#include "client/ui/fields.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/text_input.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "widget_test_support.hpp"

namespace menu = kestrova::client::menu;
namespace input = kestrova::client::input;
namespace text_input = kestrova::client::text_input;
namespace tx = kestrova::engine::text;
using namespace widget_test;

namespace {

class Fields : public WidgetWorld {
  protected:
    // The touch layout is not part of the test's world, so it would outlast the test that sets it.
    // Resetting it here, even after a failed check, keeps later tests on the keyboard sizes.
    void TearDown() override { ui::set_touch_layout(false); }
    struct Parts {
        engine::Entity field, plate, text;
    };
    // The callback must spawn exactly one field, since the field is taken as the only child of a
    // new root.
    template <typename F>
    Parts built(F&& fill) {
        Parts p;
        p.field = only_child(build(fill));
        const auto list = kids(p.field);
        // An ASSERT can't be used in a function that returns a value, so the count is expected and
        // then tested again before indexing. On a wrong count, plate and text stay default
        // entities.
        EXPECT_EQ(list.size(), 2u);  // the plate, then the text
        if (list.size() == 2) p.plate = list[0], p.text = list[1];
        return p;
    }
    // The caret spans of a text: their values, each checked to be white and
    // to carry the blinking marker.
    std::vector<std::string> carets(engine::Entity text) {
        // One entry for each caret span, so comparing with {"_"} also catches a second caret, and
        // an empty list means there is none.
        std::vector<std::string> out;
        for (const engine::Entity k : kids(text)) {
            const auto* span = world.get<tx::TextSpan>(k);
            if (!span) continue;
            out.push_back(span->value);
            EXPECT_TRUE(world.has<ui::Caret>(k));
            EXPECT_EQ(world.get<tx::TextColor>(k)->color, ui::colors::kWhite);
            EXPECT_FALSE(world.has<eui::Node>(k));  // inline, not a box of its own
        }
        return out;
    }
    // This and text_size dereference directly, so they are for the text entity, which carries the
    // colour and font, and not for the field or plate.
    engine::render::Color text_color(engine::Entity e) { return world.get<tx::TextColor>(e)->color; }
    float text_size(engine::Entity e) { return world.get<tx::TextFont>(e)->size; }
};

using Carets = std::vector<std::string>;

// The muted colour belongs to the placeholder alone: it needs both an empty text and a field at
// rest. An empty field being typed into shows just the caret.
TEST_F(Fields, CodeFieldShowsTextPlaceholderOrCaret) {
    struct Case {
        const char* text;
        bool editing;
        const char* shown;
        bool muted;
        Carets caret;
    };
    const Case cases[] = {
        {"", false, "Código da sala", true, {}},
        {"", true, "", false, {"_"}},  // the placeholder goes once typing starts
        {"AB12", false, "AB12", false, {}},
        {"AB12", true, "AB12", false, {"_"}},
    };
    for (const Case& c : cases) {
        const Parts p = built([&](engine::ChildSpawner& parent) {
            ui::spawn_code_field(parent, assets, {c.text, std::nullopt, "Código da sala", 16, 7, c.editing});
        });
        EXPECT_EQ(text(p.text), c.shown) << c.text << c.editing;
        EXPECT_EQ(text_color(p.text), c.muted ? ui::colors::kMuted : ui::colors::kWhite)
            << c.text << c.editing;
        // The caret is a child span and not part of the text's value, so "AB12" stays "AB12" while
        // typing and "_" is found separately.
        EXPECT_EQ(carets(p.text), c.caret) << c.text << c.editing;
        EXPECT_EQ(world.get<eui::ImageNode>(p.plate)->color,
                  c.editing ? ui::colors::kGold : ui::colors::kWhite);
    }
}

// Text and plate swap colours: at rest the text is gold on a white plate, while typing it is white
// on a gold one. A code field's text, by contrast, is never gold.
TEST_F(Fields, TextFieldAtRestAndBeingTypedInto) {
    for (const bool editing : {false, true}) {
        const Parts p = built(
            [&](engine::ChildSpawner& parent) { ui::spawn_text_field(parent, assets, "Ana", editing, 13); });
        EXPECT_EQ(text(p.text), "Ana");
        EXPECT_EQ(text_color(p.text), editing ? ui::colors::kWhite : ui::colors::kGold);
        EXPECT_EQ(world.get<eui::ImageNode>(p.plate)->color,
                  editing ? ui::colors::kGold : ui::colors::kWhite);
        EXPECT_EQ(carets(p.text), editing ? Carets{"_"} : Carets{});
        const eui::Node& n = node(p.field);
        EXPECT_EQ(px(n.height), 13);
        // This is a least width, so a longer text can widen the field, and the shrink of 0 keeps a
        // crowded row from pressing it narrower.
        EXPECT_EQ(px(n.min_width), 60);
        EXPECT_EQ(n.flex_shrink, 0);
        // Content is packed against the right end, which is what keeps the caret at the right edge
        // whatever the text's length.
        EXPECT_EQ(n.justify_content, eui::JustifyContent::End);
    }
}

// A given width is final, with no growth. Without one the width is auto and the field grows into
// the free room of its row, starting from at least 54.
TEST_F(Fields, WidthsAndTouchSizes) {
    const Parts fixed = built([&](engine::ChildSpawner& parent) {
        ui::spawn_code_field(parent, assets, {"x", 80.0f, "", 16, 6, false});
    });
    EXPECT_EQ(px(node(fixed.field).width), 80);
    EXPECT_EQ(node(fixed.field).flex_grow, 0);
    const Parts free = built([&](engine::ChildSpawner& parent) {
        ui::spawn_code_field(parent, assets, {"x", std::nullopt, "", 16, 6, false});
    });
    EXPECT_EQ(node(free.field).width.kind, eui::Val::Kind::Auto);
    EXPECT_EQ(node(free.field).flex_grow, 1);
    EXPECT_EQ(px(node(free.field).min_width), 54);

    struct Case {
        bool touch;
        float asked, code_size, text_size;
    };
    // Touch raises an asked size of 6 to 7.5 and 11 to 12, but leaves 14 as it is. The text field
    // takes no size from its caller: it uses 6.5, or 8 for touch.
    const Case cases[] = {{false, 6, 6, 6.5f}, {true, 6, 7.5f, 8}, {true, 11, 12, 8}, {true, 14, 14, 8}};
    for (const Case& c : cases) {
        // Set before either field is spawned, so that both are built under the layout of this
        // case.
        ui::set_touch_layout(c.touch);
        const Parts code = built([&](engine::ChildSpawner& parent) {
            ui::spawn_code_field(parent, assets, {"x", std::nullopt, "", 16, c.asked, true});
        });
        EXPECT_EQ(text_size(code.text), c.code_size) << c.touch << " " << c.asked;
        const Parts field =
            built([&](engine::ChildSpawner& parent) { ui::spawn_text_field(parent, assets, "x", true, 13); });
        EXPECT_EQ(text_size(field.text), c.text_size) << c.touch;
    }
}

// Laid out by the program's own fonts: a short text sits in a field of the
// least width, a long one widens the field, and either way the caret ends
// at the right padding edge.
class FieldLayout : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    FieldLayout() { no_pictures = true; }
};

TEST_F(FieldLayout, TheCaretEndsAtTheRightPaddingEdge) {
    const auto& assets = world().resource<kestrova::client::assets::GameAssets>();
    struct Case {
        const char* text;
        bool wider_than_least;
    };
    const Case cases[] = {{"Ana", false}, {"Um nome de jogador bem comprido demais", true}};
    for (const Case& c : cases) {
        eui::Node strip;
        // An absolute node with no width shrinks to fit its content, so the field's width comes
        // from its text and not from the menu page underneath.
        strip.position_type = eui::PositionType::Absolute;
        strip.left = eui::px(10);
        strip.top = eui::px(10);
        const engine::Entity holder = world()
                                          .commands()
                                          .spawn(strip)
                                          .with_children([&](engine::ChildSpawner& p) {
                                              ui::spawn_text_field(p, assets, c.text, true, 13);
                                          })
                                          .id();
        // The spawn is only queued until now. The update after it runs the layout that fills in
        // the ComputedNode values read below.
        world().apply_commands();
        application.update();
        const engine::Entity field = world().get<engine::Children>(holder)->list.at(0);
        const engine::Entity text = world().get<engine::Children>(field)->list.at(1);
        const auto& f = *world().get<eui::ComputedNode>(field);
        const auto& t = *world().get<eui::ComputedNode>(text);
        // Computed boxes are in physical pixels. This is how many of them one interface pixel
        // takes: an inverse factor of 0.5 gives 2, and the least width of 60 then measures 120.
        const float ui_px = 1 / f.inverse_scale_factor;
        // The margin of 1 matches the tolerance of the other branch, so no width can pass as both
        // widened and least.
        if (c.wider_than_least)
            EXPECT_GT(f.width, 60 * ui_px + 1) << c.text;
        else
            EXPECT_NEAR(f.width, 60 * ui_px, 1) << c.text;
        // The caret is an inline span inside the text, so the right edge of the text's box is the
        // caret's too. It should meet the field's right edge less the padding of 4.
        EXPECT_NEAR(t.x + t.width, f.x + f.width - 4 * ui_px, 1) << c.text;
        // Removed before the next case, so that two holders never lie over each other at the same
        // spot.
        world().commands().entity(holder).despawn();
        world().apply_commands();
    }
}

}  // namespace
