// The editor's input: the mouse, fingers and a gamepad over the map, the
// keys, the brush steps, and the system's guards (a dialog open, a text
// field in edit), each over small documents.
#include <gtest/gtest.h>

#include <vector>

#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/tools.hpp"
#include "client/editor/view/frame.hpp"
#include "client/editor/view/input.hpp"
#include "client/editor/view/pointer.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"
#include "engine/window/window.hpp"

namespace {

using namespace kestrova;
using namespace kestrova::client::editor;
using engine::KeyCode;
using kestrova::client::editor::testing::blank_doc;
using kestrova::client::editor::testing::glyph_of;
using kestrova::client::editor::testing::put_glyph;
using kestrova::client::editor::testing::map_text;
using view::Vec2;

// 300 x 242 area centred on (240, 149); at zoom 16 over a centre of (7.5, 6.5)
// the cell (c, r) has its middle at (240 + (c - 7) * 16, 149 + (r - 6) * 16 + ...).
const LayoutRect kRect{90, 28, 390, 270};

EditorDoc arena() {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    doc.zoom = 16;
    doc.view_centre = {7.5f, 6.5f};
    return doc;
}

// The layout point at the middle of a cell.
Vec2 at_cell(const EditorDoc& doc, std::int32_t c, std::int32_t r) {
    return {240 + (c + 0.5f - doc.view_centre.x) * doc.zoom, 149 + (r + 0.5f - doc.view_centre.y) * doc.zoom};
}

struct Mouse {
    view::Pointer pointer;
    void frame(EditorDoc& doc, Vec2 p, bool left, bool right = false, view::MouseState extra = {}) {
        view::MouseState m = extra;
        m.cursor = p;
        m.left_pressed = left && !was_left;
        m.right_pressed = right && !was_right;
        m.left = left;
        m.right = right;
        was_left = left;
        was_right = right;
        view::pointer_input(pointer, m, doc, kRect);
    }
    bool was_left = false, was_right = false;
};

TEST(EditorInput, MouseStrokesPicksAndPans) {
    {  // A left drag paints along the cells, one edit on release.
        EditorDoc doc = arena();
        Mouse mouse;
        mouse.frame(doc, at_cell(doc, 3, 3), true);
        mouse.frame(doc, at_cell(doc, 4, 3), true);
        mouse.frame(doc, at_cell(doc, 4, 3), false);
        EXPECT_EQ(glyph_of(doc, 3, 3), U'#');
        EXPECT_EQ(glyph_of(doc, 4, 3), U'#');
        EXPECT_EQ(doc.undo.size(), 1u);
        EXPECT_EQ(mouse.pointer.mouse_mode, 0u);
    }
    {  // The right button erases with the eraser's glyph.
        EditorDoc doc = arena();
        doc.eraser_glyph = U'_';
        put_glyph(doc, 5, 5, U'#');
        Mouse mouse;
        mouse.frame(doc, at_cell(doc, 5, 5), false, true);
        mouse.frame(doc, at_cell(doc, 5, 5), false, false);
        EXPECT_EQ(glyph_of(doc, 5, 5), U'_');
    }
    {  // Alt-click picks without starting a drag.
        EditorDoc doc = arena();
        put_glyph(doc, 2, 2, U'b');
        Mouse mouse;
        view::MouseState alt;
        alt.alt = true;
        mouse.frame(doc, at_cell(doc, 2, 2), true, false, alt);
        EXPECT_EQ(doc.brush, U'b');
        EXPECT_EQ(mouse.pointer.mouse_mode, 0u);
        EXPECT_FALSE(doc.stroke);
    }
    {  // With the hand a left drag pans and never paints.
        EditorDoc doc = arena();
        doc.hand = true;
        const std::string before = map_text(doc.map);
        Mouse mouse;
        mouse.frame(doc, {200, 100}, true);
        mouse.frame(doc, {232, 100}, true);
        EXPECT_FLOAT_EQ(doc.view_centre.x, 7.5f - 2.0f);
        mouse.frame(doc, {232, 100}, false);
        EXPECT_EQ(map_text(doc.map), before);
        EXPECT_EQ(mouse.pointer.mouse_mode, 0u);
    }
}

struct Fingers {
    view::Pointer pointer;
    float now = 0;
    std::optional<Vec2> frame(EditorDoc& doc, std::vector<view::TouchPoint> touches, float dt = 0.05f) {
        now += dt;
        return view::touch_input(pointer, touches, now, 2.0f, doc, kRect);
    }
};

TEST(EditorInput, TouchTapHoldDragPinchAndHand) {
    {  // A tap that stays within 3 layout units (6 window pixels) paints one cell.
        EditorDoc doc = arena();
        Fingers f;
        const Vec2 p = at_cell(doc, 3, 4);
        f.frame(doc, {{1, p, 0}});
        f.frame(doc, {{1, {p.x + 2.9f, p.y}, 1}});
        f.frame(doc, {{1, {p.x + 2.9f, p.y}, 2}});
        EXPECT_EQ(glyph_of(doc, 3, 4), U'#');
        EXPECT_EQ(doc.undo.size(), 1u);
        EXPECT_EQ(f.pointer.touch_mode, 0u);
    }
    {  // With the line tool the same tap is a one-cell line; a tap within one frame counts.
        EditorDoc doc = arena();
        doc.tool = Tool::Line;
        Fingers f;
        const Vec2 p = at_cell(doc, 6, 2);
        f.frame(doc, {{4, p, 0}, {4, p, 2}});
        EXPECT_EQ(glyph_of(doc, 6, 2), U'#');
        EXPECT_EQ(glyph_of(doc, 7, 2), U'.');
    }
    {  // Held 0.4 s it picks instead, then waits for the lift.
        EditorDoc doc = arena();
        put_glyph(doc, 3, 4, U'_');
        Fingers f;
        const Vec2 p = at_cell(doc, 3, 4);
        f.frame(doc, {{1, p, 0}});
        f.frame(doc, {{1, p, 1}}, 0.39f);
        EXPECT_EQ(doc.brush, U'#');
        f.frame(doc, {{1, p, 1}}, 0.02f);
        EXPECT_EQ(doc.brush, U'_');
        EXPECT_EQ(f.pointer.touch_mode, 5u);
        f.frame(doc, {{1, p, 2}});
        EXPECT_EQ(glyph_of(doc, 3, 4), U'_');
        EXPECT_EQ(f.pointer.touch_mode, 0u);
    }
    {  // A drag paints from the start cell and shows the magnifier until the lift.
        EditorDoc doc = arena();
        Fingers f;
        const Vec2 a = at_cell(doc, 2, 6), b = at_cell(doc, 4, 6);
        EXPECT_FALSE(f.frame(doc, {{1, a, 0}}));
        const auto shown = f.frame(doc, {{1, {a.x + 10, a.y}, 1}});
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->x, a.x + 10);
        EXPECT_TRUE(f.frame(doc, {{1, b, 1}}));
        EXPECT_FALSE(f.frame(doc, {{1, b, 2}}));
        for (const std::int32_t c : {2, 3, 4}) EXPECT_EQ(glyph_of(doc, c, 6), U'#') << c;
        EXPECT_EQ(doc.undo.size(), 1u);
    }
    {  // Two fingers pinch: twice the distance, twice the zoom; nothing painted.
        EditorDoc doc = arena();
        const std::string before = map_text(doc.map);
        Fingers f;
        f.frame(doc, {{1, {220, 149}, 0}});
        f.frame(doc, {{1, {220, 149}, 1}, {2, {260, 149}, 0}});
        EXPECT_EQ(f.pointer.touch_mode, 3u);
        f.frame(doc, {{1, {200, 149}, 1}, {2, {280, 149}, 1}});
        EXPECT_FLOAT_EQ(doc.zoom, 32.0f);
        EXPECT_NEAR(doc.view_centre.x, 7.5f, 1e-4);
        f.frame(doc, {{1, {200, 149}, 2}, {2, {280, 149}, 1}});
        EXPECT_EQ(f.pointer.touch_mode, 5u);
        f.frame(doc, {{2, {280, 149}, 2}});
        EXPECT_EQ(f.pointer.touch_mode, 0u);
        EXPECT_EQ(map_text(doc.map), before);
    }
    {  // With the hand one finger pans and never paints.
        EditorDoc doc = arena();
        doc.hand = true;
        const std::string before = map_text(doc.map);
        Fingers f;
        f.frame(doc, {{1, {240, 149}, 0}});
        f.frame(doc, {{1, {208, 149}, 1}});
        f.frame(doc, {{1, {208, 149}, 2}});
        EXPECT_FLOAT_EQ(doc.view_centre.x, 9.5f);
        EXPECT_EQ(map_text(doc.map), before);
    }
}

TEST(EditorInput, PadCursorRepeatsAndPaints) {
    EditorDoc doc = arena();
    doc.cursor = {2, 2};
    view::Pointer pt;
    view::PadState right;
    right.dir_x = 1;
    // (time, d-pad right held) -> the cursor's column after that frame.
    const struct {
        float now;
        bool held;
        std::int32_t column;
    } script[] = {{0.0f, true, 3},  {0.1f, true, 3},  {0.29f, true, 3}, {0.3f, true, 4}, {0.36f, true, 4},
                  {0.37f, true, 5}, {0.40f, false, 5}, {0.41f, true, 6}, {0.5f, true, 6}};
    for (const auto& s : script) {
        view::pad_cursor_input(pt, s.held ? right : view::PadState{}, s.now, 0.016f, doc, kRect);
        EXPECT_EQ(doc.cursor.col, s.column) << s.now;
    }
    EXPECT_EQ(doc.hover, doc.cursor);
    // South paints where the cursor is and drags with it; East alone erases.
    view::PadState south;
    south.south = south.south_pressed = true;
    view::pad_cursor_input(pt, south, 1.0f, 0.016f, doc, kRect);
    EXPECT_TRUE(pt.pad_painting);
    south.south_pressed = false;
    south.dir_y = 1;
    view::pad_cursor_input(pt, south, 1.1f, 0.016f, doc, kRect);
    view::pad_cursor_input(pt, view::PadState{}, 1.2f, 0.016f, doc, kRect);
    EXPECT_FALSE(pt.pad_painting);
    EXPECT_EQ(glyph_of(doc, 6, 2), U'#');
    EXPECT_EQ(glyph_of(doc, 6, 3), U'#');
    view::PadState east;
    east.east = east.east_pressed = true;
    view::pad_cursor_input(pt, east, 1.3f, 0.016f, doc, kRect);
    view::pad_cursor_input(pt, view::PadState{}, 1.4f, 0.016f, doc, kRect);
    EXPECT_EQ(glyph_of(doc, 6, 3), U'.');
}

TEST(EditorInput, PadNorthWalksToolsThenMirrors) {
    view::PadState north;
    north.north_pressed = true;
    {  // The dropper is the cycle's last: North moves the mirror, and on 15 x 13 the quarter turn is skipped.
        EditorDoc doc = arena();
        doc.tool = Tool::Dropper;
        view::Pointer pt;
        const Mirror expected[] = {Mirror::Horizontal, Mirror::Vertical, Mirror::BothAxes, Mirror::HalfTurn,
                                   Mirror::NoMirror};
        for (const Mirror m : expected) {
            view::pad_cursor_input(pt, north, 0, 0.016f, doc, kRect);
            EXPECT_EQ(doc.mirror, m);
        }
        EXPECT_EQ(doc.tool, Tool::Pencil);  // back to the pencil with the mirror off
        EXPECT_EQ(doc.events.front(), EditorEvent::OneAxisMirrorOnArena);
    }
    {  // On a square map the quarter turn comes after the half turn.
        EditorDoc doc = blank_doc(core::MapKind::Br, 31, 31);
        doc.tool = Tool::Dropper;
        doc.mirror = Mirror::HalfTurn;
        view::Pointer pt;
        view::pad_cursor_input(pt, north, 0, 0.016f, doc, kRect);
        EXPECT_EQ(doc.mirror, Mirror::QuarterTurn);
        EXPECT_TRUE(doc.events.empty());
    }
    {  // On the actor layer the cycle has three tools.
        EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
        toggle_actor_layer(doc);
        ASSERT_TRUE(on_actor_layer(doc));
        view::Pointer pt;
        std::vector<Tool> seen;
        for (int i = 0; i < 3; ++i) {
            view::pad_cursor_input(pt, north, 0, 0.016f, doc, kRect);
            seen.push_back(doc.tool);
        }
        EXPECT_EQ(seen, (std::vector<Tool>{Tool::Eraser, Tool::Dropper, Tool::Dropper}));
        EXPECT_EQ(doc.mirror, Mirror::Horizontal);
    }
}

engine::KeyInput pressed(std::initializer_list<KeyCode> keys) {
    engine::KeyInput k;
    for (const KeyCode key : keys) k.press(key);
    return k;
}

TEST(EditorInput, KeysChooseToolsBrushesAndCommands) {
    {
        EditorDoc doc = arena();
        const auto got = view::key_actions(pressed({KeyCode::KeyB, KeyCode::KeyX, KeyCode::KeyT}), nullptr, doc, 0.016f);
        EXPECT_EQ(got, (std::vector<EditorAction>{action::SetTool{Tool::Pencil}, action::CycleMirror{},
                                                  action::OpenTest{}}));
    }
    {  // With command held the letters and arrows do nothing; C, X, V, Y and Z act.
        EditorDoc doc = arena();
        const auto got = view::key_actions(pressed({KeyCode::ControlLeft, KeyCode::KeyB, KeyCode::KeyE, KeyCode::KeyC,
                                                    KeyCode::KeyX, KeyCode::KeyV, KeyCode::KeyY, KeyCode::KeyZ,
                                                    KeyCode::ArrowRight, KeyCode::Digit2}),
                                           nullptr, doc, 0.1f);
        EXPECT_EQ(got, (std::vector<EditorAction>{action::Undo{}, action::Redo{}, action::CopySelection{},
                                                  action::CutSelection{}, action::Paste{}}));
        EXPECT_EQ(doc.view_centre.x, 7.5f);
        EXPECT_EQ(doc.brush, U'#');
        const auto redo = view::key_actions(pressed({KeyCode::MetaRight, KeyCode::ShiftLeft, KeyCode::KeyZ}), nullptr,
                                            doc, 0.1f);
        EXPECT_EQ(redo, (std::vector<EditorAction>{action::Redo{}}));
    }
    {  // Digits pick palette entries, brackets step the brush, arrows pan 9 cells a second.
        EditorDoc doc = arena();
        view::key_actions(pressed({KeyCode::Digit4}), nullptr, doc, 0.016f);
        EXPECT_EQ(doc.brush, U'b');
        view::key_actions(pressed({KeyCode::BracketRight}), nullptr, doc, 0.016f);
        EXPECT_EQ(doc.brush, U'1');
        view::key_actions(pressed({KeyCode::ArrowLeft}), nullptr, doc, 0.1f);
        EXPECT_FLOAT_EQ(doc.view_centre.x, 7.5f - 0.9f);
    }
    {  // On the actor layer the digits choose enemy kinds; Tab toggles the layer; Escape leaves a paste first.
        EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
        toggle_actor_layer(doc);
        ASSERT_GE(enemy_kind_count(), 9u);
        view::key_actions(pressed({KeyCode::Digit9}), nullptr, doc, 0.016f);
        EXPECT_EQ(doc.actor_kind, 8u);
        EXPECT_EQ(doc.brush, U'#');
        const auto tab = view::key_actions(pressed({KeyCode::Tab}), nullptr, doc, 0.016f);
        EXPECT_EQ(tab, (std::vector<EditorAction>{action::Challenge{{ChallengeOpKind::ToggleLayer}}}));
        doc.paste_mode = true;
        EXPECT_TRUE(view::key_actions(pressed({KeyCode::Escape}), nullptr, doc, 0.016f).empty());
        EXPECT_FALSE(doc.paste_mode);
        EXPECT_EQ(view::key_actions(pressed({KeyCode::Escape}), nullptr, doc, 0.016f),
                  (std::vector<EditorAction>{action::OpenMenu{}}));
    }
}

TEST(EditorInput, DialogAndChallengeSheetNavigation) {
    using client::input::NavAction;
    const std::vector<NavAction> all{NavAction::Up, NavAction::Left, NavAction::Right, NavAction::Confirm,
                                     NavAction::Back};
    EXPECT_EQ(view::dialog_actions(dialog::Menu{}, all, false, false, false),
              (std::vector<EditorAction>{action::MenuMove{-1}, action::Undo{}, action::Redo{}, action::MenuActivate{},
                                         action::CloseDialog{}}));
    EXPECT_EQ(view::dialog_actions(dialog::Test{}, all, false, false, false),
              (std::vector<EditorAction>{action::Community{{40, -1, 0, 0}}, action::Community{{40, 0, -1, 0}},
                                         action::Community{{40, 0, 1, 0}}, action::Community{{41, 0, 0, 0}},
                                         action::CloseDialog{}}));
    EXPECT_EQ(view::dialog_actions(dialog::Properties{}, all, true, true, true),
              (std::vector<EditorAction>{action::CloseDialog{}, action::Redo{}}));
    EXPECT_EQ(view::challenge_sheet_actions(std::vector<NavAction>{NavAction::Down, NavAction::Confirm, NavAction::Back}),
              (std::vector<EditorAction>{action::Community{{46, 1, 0, 0}}, action::Community{{45, 0, 0, 0}},
                                         action::CloseDialog{}}));
}

TEST(EditorInput, BrushStepsFollowTheTricksInUse) {
    EditorDoc doc = arena();
    // "<" counts as the palette's belt; a map holding two other tricks skips the belts' group.
    doc.brush = U'<';
    view::cycle_brush(doc, +1);
    EXPECT_EQ(doc.brush, U'L');
    doc.tricks_in_use = {0, 7};
    doc.brush = U'o';
    view::cycle_brush(doc, +1);
    EXPECT_EQ(doc.brush, U'~');
    doc.brush = U'#';
    view::cycle_brush(doc, -1);
    EXPECT_EQ(doc.brush, U'~');
    // The pad's list holds every turn; a brush chosen while erasing returns to the pencil.
    doc.tricks_in_use = {};
    doc.brush = U'>';
    doc.tool = Tool::Eraser;
    view::cycle_brush_all(doc, +1);
    EXPECT_EQ(doc.brush, U'v');
    EXPECT_EQ(doc.tool, Tool::Pencil);
    doc.brush = U'w';
    view::cycle_brush_all(doc, +1);
    EXPECT_EQ(doc.brush, U'~');
    // The palettes by type.
    EXPECT_EQ(view::glyph_palette_groups(core::MapKind::Br).size(), 5u);
    EXPECT_EQ(view::glyph_palette_groups(core::MapKind::Br).back(), (view::PaletteEntry{U'P', 12}));
    EXPECT_EQ(view::glyph_palette_groups(core::MapKind::Arena).size(), 20u);
    EXPECT_EQ(view::glyph_palette_groups(core::MapKind::Desafio).back(), (view::PaletteEntry{U'C', 11}));
    // The view clamp.
    doc.zoom = 90;
    doc.view_centre = {-3, 40};
    view::clamp_view(doc);
    EXPECT_EQ(doc.zoom, 64.0f);
    EXPECT_EQ(doc.view_centre, (ViewPoint{0, 13}));
}

// The system over a world holding only what it reads.
struct InputWorld {
    engine::World world;
    InputWorld() {
        world.init_resource<Editor>();
        world.init_resource<view::Frame>();
        world.init_resource<view::Pointer>();
        world.init_resource<engine::Time>();
        world.init_resource<engine::KeyInput>();
        world.init_resource<engine::MouseButtons>();
        world.init_resource<engine::Gamepads>();
        world.init_resource<client::menu::MenuState>();
        world.insert_resource(client::input::InputKind::Keyboard);
        world.init_resource<engine::Window>();
        auto editor = world.resource_mut<Editor>();
        editor->doc = arena();
        editor->doc_page = true;
        frame();  // the map was already on screen
    }
    EditorDoc& doc() { return *world.resource_mut<Editor>()->doc; }
    void cursor_at_cell(std::int32_t c, std::int32_t r) {
        const Vec2 p = at_cell(doc(), c, r);  // layout units at scale 2
        world.resource_mut<engine::Window>()->cursor_position = engine::WindowPoint{p.x * 2, p.y * 2};
    }
    void frame() {
        view::editor_input(world);
        world.apply_commands();
        world.resource_mut<engine::KeyInput>()->clear();
        world.resource_mut<engine::MouseButtons>()->clear();
    }
};

TEST(EditorInput, SystemGuardsDialogsAndTextFields) {
    {  // A dialog opened mid-stroke cancels it and restores the cells.
        InputWorld w;
        w.cursor_at_cell(7, 5);
        w.world.resource_mut<engine::MouseButtons>()->press(engine::MouseButton::Left);
        w.frame();
        EXPECT_EQ(glyph_of(w.doc(), 7, 5), U'#');
        ASSERT_TRUE(w.doc().stroke);
        w.world.resource_mut<Editor>()->dialog = dialog::Menu{};
        w.frame();
        EXPECT_FALSE(w.doc().stroke);
        EXPECT_EQ(glyph_of(w.doc(), 7, 5), U'.');
        EXPECT_EQ(w.world.resource<view::Pointer>().mouse_mode, 0u);
    }
    {  // A text field in edit: the keys and the mouse are not read.
        InputWorld w;
        w.world.resource_mut<client::menu::MenuState>()->edit = client::text_input::TextEdit{};
        w.cursor_at_cell(7, 5);
        w.world.resource_mut<engine::MouseButtons>()->press(engine::MouseButton::Left);
        w.world.resource_mut<engine::KeyInput>()->press(KeyCode::KeyE);
        w.frame();
        EXPECT_EQ(glyph_of(w.doc(), 7, 5), U'.');
        EXPECT_EQ(w.doc().tool, Tool::Pencil);
    }
    {  // Otherwise a click paints and E takes the eraser, through the queued list.
        InputWorld w;
        w.cursor_at_cell(7, 5);
        w.world.resource_mut<engine::MouseButtons>()->press(engine::MouseButton::Left);
        w.frame();
        w.world.resource_mut<engine::MouseButtons>()->release(engine::MouseButton::Left);
        w.world.resource_mut<engine::KeyInput>()->press(KeyCode::KeyE);
        w.frame();
        EXPECT_EQ(glyph_of(w.doc(), 7, 5), U'#');
        EXPECT_EQ(w.doc().tool, Tool::Eraser);
        EXPECT_EQ(w.doc().undo.size(), 1u);
    }
}

// The press on a button that brings the map back (the level page's Edit, a
// sheet's button that closes it) lands in the same frame as the map; it is
// the button's, and the cell under the pointer stays as it was.
TEST(EditorInput, PressThatBringsTheMapBackIsNotPainted) {
    const struct {
        const char* name;
        void (*hide)(Editor&);
        bool finger;
    } cases[] = {
        {"document opened from the hub", [](Editor& e) { e.doc_page = false; }, false},
        {"sheet closed", [](Editor& e) { e.dialog = dialog::Menu{}; }, false},
        {"document opened by a finger's tap", [](Editor& e) { e.doc_page = false; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputWorld w;
        if (c.finger) {
            w.world.insert_resource(client::input::InputKind::Touch);
            w.world.init_resource<engine::Touches>();
        }
        c.hide(*w.world.resource_mut<Editor>());
        w.frame();
        auto tap = [&] {
            const Vec2 p = at_cell(w.doc(), 7, 5);
            if (!c.finger) {
                w.cursor_at_cell(7, 5);
                w.world.resource_mut<engine::MouseButtons>()->press(engine::MouseButton::Left);
                w.world.resource_mut<engine::MouseButtons>()->release(engine::MouseButton::Left);
                return;
            }
            engine::Touch t{1, {p.x * 2, p.y * 2}, {p.x * 2, p.y * 2}, {p.x * 2, p.y * 2}};
            auto touches = w.world.resource_mut<engine::Touches>();
            touches->just_pressed = {t};
            touches->just_released = {t};
        };
        auto after = [&] {
            w.frame();
            if (c.finger) {
                auto touches = w.world.resource_mut<engine::Touches>();
                touches->just_pressed.clear();
                touches->just_released.clear();
            }
            w.frame();
        };
        // The button's press and the map's return in one frame.
        {
            auto editor = w.world.resource_mut<Editor>();
            editor->doc_page = true;
            editor->dialog = dialog::None{};
        }
        tap();
        after();
        EXPECT_EQ(glyph_of(w.doc(), 7, 5), U'.');
        EXPECT_TRUE(w.doc().undo.empty());
        // The next press is the map's.
        tap();
        after();
        EXPECT_EQ(glyph_of(w.doc(), 7, 5), U'#');
        EXPECT_EQ(w.doc().undo.size(), 1u);
    }
}

}  // namespace
