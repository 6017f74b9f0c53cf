// The level editor in the program with its real window, driven through the
// X server: a map created from the hub is painted with the mouse, erased
// with the right button after E, zoomed by the wheel and panned with the
// middle button, and the painted cell reaches the drafts file.
#include <SDL2/SDL.h>

#include <string>

#include "client/editor/editor.hpp"
#include "client/editor/view/frame.hpp"
#include "client/walk/walk_program.hpp"
#include "engine/window/window_plugin.hpp"
#include "support/x_input.hpp"

namespace {

namespace editor = kestrova::client::editor;
using kestrova::engine::KeyCode;

class EditorWalk : public kestrova::testing::WalkProgram {
protected:
    void SetUp() override {
        window_size = "800x450";
        WalkProgram::SetUp();
    }
    const editor::EditorDoc& doc() { return *world().resource<editor::Editor>().doc; }
    char32_t glyph(int c, int r) { return doc().map.glyphs[static_cast<std::size_t>(r * doc().map.width + c)]; }
    // The pointer over the middle of a map cell, in screen pixels.
    void point_at_cell(int c, int r) {
        const auto& f = world().resource<editor::view::Frame>();
        const float lx = (f.canvas_rect.x0 + f.canvas_rect.x1) / 2 + (c + 0.5f - doc().view_centre.x) * doc().zoom;
        const float ly = (f.canvas_rect.y0 + f.canvas_rect.y1) / 2 + (r + 0.5f - doc().view_centre.y) * doc().zoom;
        int x = 0, y = 0;
        SDL_GetWindowPosition(kestrova::engine::primary_native_window(world()), &x, &y);
        ASSERT_TRUE(kestrova::testing::x_move_pointer(x + static_cast<int>(f.offset.x + lx * f.ui_scale),
                                                      y + static_cast<int>(f.offset.y + ly * f.ui_scale)));
        frames(2);
    }
    void button(unsigned b, bool down) {
        ASSERT_TRUE(kestrova::testing::x_button(b, down));
        frames(2);
    }
};

TEST_F(EditorWalk, PaintsErasesZoomsAndPansWithTheMouse) {
    world().commands().queue([](kestrova::engine::World& w) {
        editor::open_editor_hub(w);
        editor::run_action(w, editor::action::SetNewType{kestrova::core::MapKind::Arena});
        editor::run_action(w, editor::action::SetGenerator{editor::NewGenerator::PillarGrid});
        editor::run_action(w, editor::action::CreateMap{});
    });
    ASSERT_TRUE(frames_until([&] { return world().resource<editor::Editor>().doc.has_value(); }, 30));
    frames(3);
    ASSERT_EQ(glyph(7, 5), U'.');
    point_at_cell(7, 5);
    button(1, true);
    button(1, false);
    EXPECT_EQ(glyph(7, 5), U'#');
    shot("editor-painted");
    // Two seconds on the drafts file holds the painted row.
    frames(150);
    EXPECT_NE(read(file("kestrova", "editor.json")).find("#......#......#"), std::string::npos);

    // E, then a right drag along row 2 clears its pillars to the eraser's ground.
    press(KeyCode::KeyE);
    EXPECT_EQ(doc().tool, editor::Tool::Eraser);
    ASSERT_EQ(glyph(2, 2), U'#');
    point_at_cell(2, 2);
    button(3, true);
    point_at_cell(3, 2);
    point_at_cell(4, 2);
    button(3, false);
    EXPECT_EQ(glyph(2, 2), U'.');
    EXPECT_EQ(glyph(4, 2), U'.');

    // The wheel zooms in about the pointer, the middle button pans.
    point_at_cell(10, 8);
    const float zoom = doc().zoom;
    button(4, true);
    button(4, false);
    EXPECT_GT(doc().zoom, zoom);
    const auto centre = doc().view_centre;
    button(2, true);
    point_at_cell(8, 8);
    button(2, false);
    EXPECT_NE(doc().view_centre.x, centre.x);
    shot("editor-panned");
}

}  // namespace
