// The level editor in the program with its real window, driven through the
// X server: a map created from the hub is painted with the mouse, erased
// with the right button after E, zoomed by the wheel and panned with the
// middle button, and the painted cell reaches the drafts file; the menu and
// the properties rename the map, and a broken border shows in the problems
// sheet, which leads to the cell.
#include <SDL2/SDL.h>

#include <string>
#include <utility>

#include "client/editor/editor.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/view/frame.hpp"
#include "client/walk/walk_program.hpp"
#include "engine/ui/ui.hpp"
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
    void create_arena() {
        world().commands().queue([](kestrova::engine::World& w) {
            editor::open_editor_hub(w);
            editor::run_action(w, editor::action::SetNewType{kestrova::core::MapKind::Arena});
            editor::run_action(w, editor::action::SetGenerator{editor::NewGenerator::PillarGrid});
            editor::run_action(w, editor::action::CreateMap{});
        });
        ASSERT_TRUE(frames_until([&] { return world().resource<editor::Editor>().doc.has_value(); }, 30));
        frames(3);
    }
    // A left click on the middle of the button that runs `action`.
    void click(const editor::EditorAction& action) {
        std::optional<kestrova::engine::ui::ComputedNode> at;
        world().query<const editor::hub_nav::Nav, const kestrova::engine::ui::ComputedNode>().each(
            [&](const editor::hub_nav::Nav& nav, const kestrova::engine::ui::ComputedNode& n) {
                if (nav.action == action && n.height > 0) at = n;
            });
        ASSERT_TRUE(at) << "no button for the action " << action.index();
        int x = 0, y = 0;
        SDL_GetWindowPosition(kestrova::engine::primary_native_window(world()), &x, &y);
        ASSERT_TRUE(kestrova::testing::x_move_pointer(x + static_cast<int>(at->x + at->width / 2),
                                                      y + static_cast<int>(at->y + at->height / 2)));
        frames(2);
        button(1, true);
        button(1, false);
        frames(2);
    }
    void key(const char* name, bool shift = false) {
        if (shift) {
            ASSERT_TRUE(kestrova::testing::x_key("LFSH", true));
        }
        // Down and straight up: a key held over slow frames would repeat.
        ASSERT_TRUE(kestrova::testing::x_key(name, true));
        ASSERT_TRUE(kestrova::testing::x_key(name, false));
        // The server delivers asynchronously.
        SDL_Delay(2);
        frames(2);
        if (shift) {
            ASSERT_TRUE(kestrova::testing::x_key("LFSH", false));
        }
        frame();
    }
    const editor::Editor& ed() { return world().resource<editor::Editor>(); }
    bool shows_part(const std::string& part) {
        for (const std::string& t : texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(EditorWalk, PaintsErasesZoomsAndPansWithTheMouse) {
    create_arena();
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

TEST_F(EditorWalk, TheMenuRenamesAndTheProblemsLeadToTheirCell) {
    world().resource_mut<kestrova::client::settings::Settings>()->lang = kestrova::client::Lang::Pt;
    create_arena();
    press(KeyCode::Escape);
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::Menu{}});
    press(KeyCode::ArrowDown);
    press(KeyCode::ArrowDown);
    shot("editor-menu");
    press(KeyCode::Enter);
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::Properties{}});

    // The name row opens the field; the old name is rubbed out and the new one typed.
    click(editor::action::EditName{});
    for (std::size_t i = 0; i < 24; ++i) key("BKSP");
    const std::pair<const char*, bool> letters[] = {{"AD10", true},  {"AD09", false}, {"AB06", false}, {"AD05", false},
                                                    {"AD03", false}, {"SPCE", false}, {"AB04", true},  {"AD03", false},
                                                    {"AC09", false}, {"AC06", false}, {"AC01", false}};
    for (const auto& [name, shift] : letters) key(name, shift);
    shot("editor-typing-name");
    key("RTRN");
    EXPECT_EQ(ed().doc->name, "Ponte Velha");
    frames(150);
    EXPECT_TRUE(shows("PONTE VELHA")) << "the header's title";
    EXPECT_NE(read(file("kestrova", "editor.json")).find("Ponte Velha"), std::string::npos);

    // A wall of the border erased to floor: the problems say where.
    press(KeyCode::Escape);
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}});
    press(KeyCode::KeyE);
    point_at_cell(0, 3);
    button(1, true);
    button(1, false);
    ASSERT_EQ(glyph(0, 3), U'.');
    frames(10);
    EXPECT_GT(ed().doc->error_count, 0u);
    click(editor::action::OpenProblems{});
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::Problems{}});
    EXPECT_TRUE(shows("A borda precisa ser toda de parede (0, 3)"));
    shot("editor-problems");
    click(editor::action::GoToCell{0, 3});
    EXPECT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}});
    EXPECT_EQ(ed().doc->cursor, (editor::Cell{0, 3}));
    EXPECT_GE(ed().doc->zoom, 16.0f);
    EXPECT_FLOAT_EQ(ed().doc->view_centre.x, 0.5f);
    EXPECT_FLOAT_EQ(ed().doc->view_centre.y, 3.5f);

    world().resource_mut<kestrova::client::settings::Settings>()->lang = kestrova::client::Lang::Es;
    click(editor::action::OpenProblems{});
    frames(2);
    EXPECT_TRUE(shows("El borde debe ser todo pared (0, 3)"));
    shot("editor-problems-es");
}

}  // namespace
