// A tool added to the editor of a test app by its row and its behaviour: the
// keys, the pointer, the gamepad and the layers find it as they find the
// program's own, and it paints as one edit.
#include "client/editor/tool_table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/camera/camera.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/tools.hpp"
#include "client/editor/view/input.hpp"
#include "client/editor/view/pointer.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"
#include "engine/window/input.hpp"

namespace {

using namespace kestrova;
using namespace kestrova::client::editor;
using engine::KeyCode;
using kestrova::client::editor::testing::blank_doc;
using kestrova::client::editor::testing::glyph_of;
using kestrova::client::editor::testing::map_text;

// The added tool: a drag lays the brush on every other cell of the line from
// the press to the release, painted at the release.
bool dots_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph) {
    doc.stroke = Stroke{{}, {}, cell, cell, glyph, self};
    return true;
}
void dots_drag(EditorDoc&, Stroke& stroke, Cell cell) { stroke.last = cell; }
void dots_finish(EditorDoc& doc, Stroke& stroke) {
    std::vector<Cell> dots;
    const auto line = core::line_cells(stroke.start.col, stroke.start.row, stroke.last.col, stroke.last.row);
    for (std::size_t i = 0; i < line.size(); i += 2) dots.push_back(line[i]);
    record_cell_edit(doc, core::paint_cells(doc.map, dots, stroke.glyph, doc.mirror));
}

const ToolDesc kDots{.text = hub::EditorText::ToolLine,
                     .icon = 3,
                     .key = KeyCode::KeyO,
                     .press = dots_press,
                     .drag = dots_drag,
                     .finish = dots_finish};

const LayoutRect kRect{90, 28, 390, 270};

// The middle of a cell at zoom 16 over the centre of a 15 x 13 map, in kRect.
view::Vec2 at_cell(std::int32_t c, std::int32_t r) { return {240 + (c - 7) * 16.0f, 149 + (r - 6) * 16.0f}; }

class AddedTool : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        app_ = std::make_unique<engine::App>();
        app_->init_state(client::AppState::Menu);
        app_->insert_resource(client::settings::Settings{});
        app_->insert_resource(client::camera::View{});
        plugin(*app_);
        dots_ = add_editor_tool(*app_, kDots);
        Editor& ed = *world().resource_mut<Editor>();
        ed.doc = blank_doc(core::MapKind::Arena, 15, 13);
        ed.doc->zoom = 16;
        ed.doc->view_centre = {7.5f, 6.5f};
        ed.doc_page = true;
    }
    engine::World& world() { return app_->world(); }
    EditorDoc& doc() { return *world().resource_mut<Editor>()->doc; }
    const EditorTools& tools() { return world().resource<EditorTools>(); }
    void mouse(std::int32_t c, std::int32_t r, bool left) {
        view::MouseState m;
        m.cursor = at_cell(c, r);
        m.left_pressed = left && !held_;
        m.left = held_ = left;
        view::pointer_input(pointer_, m, doc(), kRect);
    }

    std::unique_ptr<engine::App> app_;
    Tool dots_ = Tool::Pencil;
    view::Pointer pointer_;
    bool held_ = false;
};

TEST(OwnTools, EachHasItsPress) {
    for (const ToolDesc& t : own_tools()) EXPECT_NE(t.press, nullptr) << int(t.text);
}

TEST_F(AddedTool, ItsKeyTakesItAndADragPaintsWithItAsOneEdit) {
    const std::vector<Tool> all = editor_tools(&tools());
    ASSERT_EQ(all.size(), own_tools().size() + 1);
    EXPECT_EQ(all.back(), dots_) << "an added tool comes after the program's own";

    engine::KeyInput keys;
    keys.press(KeyCode::KeyO);
    EXPECT_EQ(view::key_actions(keys, nullptr, doc(), 0.016f, &tools()),
              (std::vector<EditorAction>{action::SetTool{dots_}}));
    run_action(world(), action::SetTool{dots_});
    ASSERT_EQ(doc().tool, dots_);

    const std::string before = map_text(doc().map);
    mouse(2, 3, true);
    mouse(5, 3, true);
    mouse(8, 3, true);
    EXPECT_EQ(map_text(doc().map), before) << "nothing is painted before the release";
    mouse(8, 3, false);
    for (std::int32_t c = 2; c <= 8; ++c) EXPECT_EQ(glyph_of(doc(), c, 3), c % 2 == 0 ? U'#' : U'.') << c;
    EXPECT_EQ(doc().undo.size(), 1u);
    run_action(world(), action::Undo{});
    EXPECT_EQ(map_text(doc().map), before);

    // It paints, so a read-only map refuses it as it refuses the pencil.
    doc().read_only = true;
    EXPECT_FALSE(apply_tool_at(doc(), 4, 4, Button::Primary));
}

TEST_F(AddedTool, TheGamepadWalksToItAndTheActorLayerLeavesItOut) {
    view::PadState north;
    north.north_pressed = true;
    doc().tool = Tool::Dropper;
    view::pad_cursor_input(pointer_, north, 0, 0.016f, doc(), kRect, &tools());
    EXPECT_EQ(doc().tool, dots_) << "North goes on from the program's last tool to the added one";

    // It has no press for actors: a Challenge map's actor layer offers it not.
    Editor& ed = *world().resource_mut<Editor>();
    ed.doc = blank_doc(core::MapKind::Desafio, 15, 13);
    toggle_actor_layer(*ed.doc);
    EXPECT_FALSE(offered_on_layer(*ed.doc, dots_));
    run_action(world(), action::SetTool{dots_});
    EXPECT_EQ(doc().tool, Tool::Pencil);
    doc().tool = Tool::Dropper;
    view::pad_cursor_input(pointer_, north, 0, 0.016f, doc(), kRect, &tools());
    EXPECT_EQ(doc().tool, Tool::Dropper) << "the actor layer's cycle ends at the dropper";
}

}  // namespace
