// The level editor in the program with its real window, driven through the
// X server. A map made from Home's Maps by the keys and the Create tab by the
// mouse is painted with the Pencil, a Rectangle of crates, a mirrored stroke
// and a barrel from the palette, undone and redone, erased with the right
// button after E, zoomed by the wheel and panned with the middle button; the
// properties name it and give it a theme, and the drafts file holds it;
// its test is played twice, back by the pause and by the results. A broken
// border and a second spawn show in the problems sheet, which leads to their
// cells in three languages until both are mended.
//
// Stills under KESTROVA_RENDER_SHOTS; there KESTROVA_WALK_WINDOW (e.g.
// 1440x810), KESTROVA_WALK_TOUCH=1 and KESTROVA_WALK_LANG (a locale such as
// en_US.UTF-8) walk it again at another size and language for looking at.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>

#include "client/editor/drafts.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/panels/main_panel.hpp"
#include "client/editor/panels/problem_text.hpp"
#include "client/editor/publish.hpp"
#include "client/editor/view/frame.hpp"
#include "client/input/input.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/page_rows.hpp"
#include "client/menu/texts.hpp"
#include "client/settings/settings.hpp"
#include "client/testrun/testrun.hpp"
#include "client/text_lookup.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/sizes.hpp"
#include "client/walk/hub_buttons.hpp"
#include "client/walk/walk_program.hpp"
#include "engine/window/window.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window_plugin.hpp"
#include "support/x_input.hpp"

namespace {

namespace editor = kestrova::client::editor;
using kestrova::client::Lang;
using kestrova::engine::KeyCode;

class EditorWalk : public kestrova::testing::WalkProgram {
protected:
    void SetUp() override {
        window_size = "800x450";
        // For looking at the editor by eye, the pictures' run may take
        // another window, the touch layout and another language; the checks
        // are the same, in that language's words.
        if (const char* shots = std::getenv("KESTROVA_RENDER_SHOTS"); shots && *shots) {
            if (const char* w = std::getenv("KESTROVA_WALK_WINDOW"); w && *w) window_size = w;
            if (const char* t = std::getenv("KESTROVA_WALK_TOUCH"); t && std::string(t) == "1") touch = true;
            if (const char* l = std::getenv("KESTROVA_WALK_LANG"); l && *l)
                lang = kestrova::client::settings::lang_from_tag(l);
        }
        WalkProgram::SetUp();
    }
    // The language the walk reads and checks the screens in.
    Lang lang = Lang::Pt;
    // The drafts file once it holds what `wanted` looks for. The settings'
    // writer writes it on a thread of its own, so this waits on the wall
    // clock (ten seconds at most), running frames meanwhile.
    std::optional<std::vector<editor::Draft>> stored_drafts(
        const std::function<bool(const std::vector<editor::Draft>&)>& wanted) {
        std::optional<std::vector<editor::Draft>> drafts;
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             std::chrono::steady_clock::now() < until;) {
            auto parsed = editor::parse_drafts(read(file("kestrova", "editor.json")));
            if (parsed) drafts = std::move(*parsed);
            if (parsed && wanted(*drafts)) break;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return drafts;
    }
    void speak(Lang l) { world().resource_mut<kestrova::client::settings::Settings>()->lang = l; }
    std::string said(std::uint8_t community_key) {
        return std::string(kestrova::client::text_lookup::text_lookup(
            static_cast<std::uint8_t>(kestrova::client::lang_column(lang)),
            static_cast<kestrova::client::text_lookup::CommunityText>(community_key)));
    }
    std::string editor_said(editor::hub::EditorText key) {
        return std::string(editor::hub::editor_text(lang, key));
    }
    std::string back_to_editor() {
        return std::string(
            kestrova::client::menu::menu_text(lang, kestrova::client::menu::MenuText::BackToEditor));
    }
    // The walk's keys and mouse turn a touch screen into a keyboard one, and
    // its pointer aims at the keyboard layout's places; a still of the touch
    // run shows the touch layout for that frame only.
    void shot(const std::string& name) {
        if (!touch || shots.empty()) return WalkProgram::shot(name);
        namespace input = kestrova::client::input;
        const input::InputKind was = world().resource<input::InputKind>();
        const auto take = [&](input::InputKind kind) {
            world().resource_mut<input::InputKind>().set_if_neq(kind);
            kestrova::client::ui::set_touch_layout(kind == input::InputKind::Touch);
            frames(4);
        };
        take(input::InputKind::Touch);
        WalkProgram::shot(name);
        take(was);
    }
    // Presses `key` until the menu's selected entry is of `kind`.
    bool select_entry(kestrova::client::menu::EntryKind kind, KeyCode key) {
        for (int tries = 0; tries < 40; ++tries) {
            const auto& rows = kestrova::client::menu::page_rows(world());
            if (menu().selected < rows.entries.size() && rows.entries[menu().selected].kind == kind)
                return true;
            press(key);
        }
        ADD_FAILURE() << "no entry " << kestrova::client::menu::entry_kind_name(kind) << " (at "
                      << selected_row() << ")";
        return false;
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
    // A left click on the middle of the button that runs `action`. The
    // pointer follows the button while it moves: the first frame back from
    // a test match lays the editor out at the match's scale where the two
    // differ.
    void click(const editor::EditorAction& action) {
        const auto find = [&] {
            std::optional<kestrova::engine::ui::ComputedNode> at;
            world().query<const editor::hub_nav::Nav, const kestrova::engine::ui::ComputedNode>().each(
                [&](const editor::hub_nav::Nav& nav, const kestrova::engine::ui::ComputedNode& n) {
                    if (nav.action == action && n.height > 0) at = n;
                });
            return at;
        };
        std::optional<kestrova::engine::ui::ComputedNode> at = find();
        // A button the last click brings (a card's Open, a tab's rows) comes
        // with the page's next rebuild, which waits for other threads'
        // answers and pages: on the wall clock, which fast frames outrun on a
        // loaded machine, so the wait is bounded by both.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; !at && (i < 120 || std::chrono::steady_clock::now() < end); ++i) {
            frame();
            at = find();
        }
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(at) << "no button for the action " << action.index();
            int x = 0, y = 0;
            SDL_GetWindowPosition(kestrova::engine::primary_native_window(world()), &x, &y);
            const int px = static_cast<int>(at->x + at->width / 2), py = static_cast<int>(at->y + at->height / 2);
            ASSERT_TRUE(kestrova::testing::x_move_pointer(x + px, y + py));
            // The X server delivers the motion late on a loaded machine: a
            // press that came with it in one frame would go to what lay
            // under the pointer before. Wait until the program has it there.
            const auto seen = [&] {
                const auto& w = world().resource<kestrova::engine::Window>();
                return w.cursor_position && std::abs(w.cursor_position->x * w.scale_factor - float(px)) < 1.5f &&
                       std::abs(w.cursor_position->y * w.scale_factor - float(py)) < 1.5f;
            };
            for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                 !seen() && std::chrono::steady_clock::now() < until;) {
                SDL_Delay(1);
                frame();
            }
            frames(2);
            const auto now = find();
            if (now && now->x == at->x && now->y == at->y && now->width == at->width &&
                now->height == at->height)
                break;
            at = now;
        }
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
    // Wheels the list that holds the button that runs `action` (the open
    // sheet's, or the palette, which a tall window leaves short) until the
    // button shows whole in it, then clicks it.
    void click_in_list(const editor::EditorAction& action) {
        namespace eui = kestrova::engine::ui;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < 40; ++i) {
            std::optional<eui::ComputedNode> list, at;
            const auto find = [&] {
                world().query<const editor::hub_nav::Nav, const eui::ComputedNode>().each(
                    [&](const editor::hub_nav::Nav& nav, const eui::ComputedNode& n) {
                        if (nav.action == action && n.height > 0) at = n;
                    });
            };
            // The sheet that holds it may still be on its way (see click).
            for (find(); !at && std::chrono::steady_clock::now() < end; find()) frame();
            ASSERT_TRUE(at) << "no button for the action " << action.index();
            const float middle = at->x + at->width / 2;
            world().query<const kestrova::client::touch::DragScroll, const eui::ComputedNode>().each(
                [&](const kestrova::client::touch::DragScroll&, const eui::ComputedNode& n) {
                    if (n.height > 0 && middle >= n.x && middle <= n.x + n.width) list = n;
                });
            ASSERT_TRUE(list) << "no list under the button for the action " << action.index();
            if (at->y >= list->y && at->y + at->height <= list->y + list->height) return click(action);
            int x = 0, y = 0;
            SDL_GetWindowPosition(kestrova::engine::primary_native_window(world()), &x, &y);
            ASSERT_TRUE(kestrova::testing::x_move_pointer(x + static_cast<int>(list->x + list->width / 2),
                                                          y + static_cast<int>(list->y + list->height / 2)));
            const unsigned wheel = at->y < list->y ? 4 : 5;
            button(wheel, true);
            button(wheel, false);
        }
        FAIL() << "the button never came into its list's view";
    }
    // A key with Control held, as a shortcut is pressed.
    void ctrl_key(const char* name) {
        ASSERT_TRUE(kestrova::testing::x_key("LCTL", true));
        frame();
        key(name);
        ASSERT_TRUE(kestrova::testing::x_key("LCTL", false));
        frames(2);
    }
    // A drag of the left button from one cell to another.
    void drag(editor::Cell from, editor::Cell to) {
        point_at_cell(from.col, from.row);
        button(1, true);
        point_at_cell((from.col + to.col) / 2, (from.row + to.row) / 2);
        point_at_cell(to.col, to.row);
        button(1, false);
    }
    void click_cell(int c, int r) {
        point_at_cell(c, r);
        button(1, true);
        button(1, false);
    }
    // A left click on the community action `code` of the open sheet.
    void click_code(std::uint8_t code, std::uint8_t a) {
        click(editor::EditorAction{editor::action::Community{editor::CommunityCommand{code, a, 0, 0}}});
    }
    const editor::Editor& ed() { return world().resource<editor::Editor>(); }
    std::string findings() {
        std::string out;
        for (const auto& f : doc().findings) out += editor::panels::problem_text(0, f) + "; ";
        return out;
    }
    // The menu's last row, Sair, back to the hub.
    void leave_map() {
        press(KeyCode::Escape);
        ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::Menu{}});
        press(KeyCode::ArrowUp);
        press(KeyCode::Enter);
        ASSERT_TRUE(frames_until([&] { return !ed().doc_page; }, 30));
    }
    // Moves the keys' focus among the open sheet's rows onto the one that
    // runs `action`: down first, then up.
    bool focus_row(const editor::EditorAction& action) {
        const auto focused = [&] { return world().resource<editor::hub_nav::HubFocus>().focus; };
        if (!frames_until([&] { return focused().has_value(); }, 10)) return false;
        for (const KeyCode way : {KeyCode::ArrowDown, KeyCode::ArrowUp})
            for (int i = 0; i < 12 && focused() != action; ++i) press(way);
        return focused() == action;
    }
    bool shows_part(const std::string& part) {
        for (const std::string& t : texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

// The data folder starts with a Challenge draft its test can win.
class EditorWalkWithADraft : public EditorWalk {
protected:
    static constexpr std::uint64_t kEscape = 1;
    void SetUp() override {
        const auto body = kestrova::core::write_custom_map(editor::testing::escape_map());
        ASSERT_TRUE(body);
        const editor::Draft draft{kEscape, "Fuga da Mina", "", *body, 1762560000, "", "", ""};
        program_files = {{"kestrova/editor.json", editor::drafts_text(std::span(&draft, 1))}};
        // Signed in, the publish form opens; the service named is on this
        // machine and answers nothing.
        program_env = {{"KELMIT_SERVER", "ws://127.0.0.1:9/ws"}};
        EditorWalk::SetUp();
    }
};

TEST_F(EditorWalk, MakesALevelWithTheMouseAndPlaysItsTests) {
    speak(lang);
    // Home's Maps by the keys: the hub opens on Create, the data folder
    // being empty; the mouse picks the arena, the pillar grid and Create.
    ASSERT_TRUE(
        select_entry(kestrova::client::menu::EntryKind::Clan, KeyCode::ArrowDown));  // the shortcuts' row
    ASSERT_TRUE(select_entry(kestrova::client::menu::EntryKind::Maps, KeyCode::ArrowRight));
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == kestrova::client::AppState::Editor; }, 30));
    ASSERT_EQ(ed().hub_tab, editor::HubTab::Create);
    frames(3);
    shot("editor-hub-create");
    click(editor::action::SetNewType{kestrova::core::MapKind::Arena});
    click(editor::action::SetGenerator{editor::NewGenerator::PillarGrid});
    click(editor::action::CreateMap{});
    ASSERT_TRUE(frames_until([&] { return ed().doc.has_value() && ed().doc_page; }, 30));
    EXPECT_EQ(doc().map.kind, kestrova::core::MapKind::Arena);
    EXPECT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}});
    frames(3);

    // The Pencil's wall.
    ASSERT_EQ(glyph(7, 5), U'.');
    click_cell(7, 5);
    EXPECT_EQ(glyph(7, 5), U'#');
    // A Rectangle of crates: U, the crate from the palette, a drag.
    press(KeyCode::KeyU);
    EXPECT_EQ(doc().tool, editor::Tool::Rectangle);
    click_in_list(editor::action::PickGlyph{U'b'});
    drag({3, 3}, {5, 5});
    EXPECT_EQ(glyph(3, 3), U'b');
    EXPECT_EQ(glyph(5, 5), U'b');
    EXPECT_EQ(glyph(5, 3), U'b');
    // The mirror button round to both axes: one stroke paints four cells.
    for (int i = 0; i < 6 && doc().mirror != editor::Mirror::BothAxes; ++i) click(editor::action::CycleMirror{});
    ASSERT_EQ(doc().mirror, editor::Mirror::BothAxes);
    press(KeyCode::KeyB);
    click_in_list(editor::action::PickGlyph{U'#'});
    click_cell(5, 1);
    for (const auto& [c, r] : {std::pair{5, 1}, {9, 1}, {5, 11}, {9, 11}}) EXPECT_EQ(glyph(c, r), U'#') << c << "," << r;
    for (int i = 0; i < 6 && doc().mirror != editor::Mirror::NoMirror; ++i) click(editor::action::CycleMirror{});
    ASSERT_EQ(doc().mirror, editor::Mirror::NoMirror);
    // A barrel from the palette; Ctrl+Z takes it back, Ctrl+Y puts it again.
    click_in_list(editor::action::PickGlyph{U'o'});
    click_cell(7, 7);
    EXPECT_EQ(glyph(7, 7), U'o');
    shot("editor-painted");
    ctrl_key("AB01");
    EXPECT_EQ(glyph(7, 7), U'.');
    ctrl_key("AD06");
    EXPECT_EQ(glyph(7, 7), U'o');

    // E, then a right drag along row 2 clears its pillars to the eraser's ground.
    press(KeyCode::KeyE);
    EXPECT_EQ(doc().tool, editor::Tool::Eraser);
    ASSERT_EQ(glyph(8, 2), U'#');
    point_at_cell(8, 2);
    button(3, true);
    point_at_cell(9, 2);
    point_at_cell(10, 2);
    button(3, false);
    EXPECT_EQ(glyph(8, 2), U'.');
    EXPECT_EQ(glyph(10, 2), U'.');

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

    // The menu's Properties: the name typed, the theme Paiol.
    press(KeyCode::Escape);
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::Menu{}});
    press(KeyCode::ArrowDown);
    press(KeyCode::ArrowDown);
    shot("editor-menu");
    press(KeyCode::Enter);
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::Properties{}});
    click(editor::action::EditName{});
    ASSERT_TRUE(frames_until([&] { return menu().edit.has_value(); }, 10));
    for (std::size_t i = 0; i < 30; ++i) key("BKSP");
    ASSERT_TRUE(frames_until([&] { return menu().edit && menu().edit->buffer.empty(); }, 20));
    ASSERT_TRUE(kestrova::testing::type_text("Ponte Velha"));
    ASSERT_TRUE(frames_until([&] { return menu().edit && menu().edit->buffer == "Ponte Velha"; }, 200))
        << (menu().edit ? menu().edit->buffer : std::string("no field"));
    shot("editor-typing-name");
    key("RTRN");
    EXPECT_EQ(ed().doc->name, "Ponte Velha");
    click(editor::action::SetTheme{0});
    EXPECT_EQ(doc().map.theme, 0u);
    shot("editor-properties");
    press(KeyCode::Escape);
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}});
    EXPECT_TRUE(shows("PONTE VELHA")) << "the header's title";
    // Two seconds on, the drafts file holds the map as it stands.
    frames(150);
    const auto drafts = stored_drafts([&](const std::vector<editor::Draft>& d) {
        if (d.size() != 1 || d.front().name != "Ponte Velha") return false;
        const auto map = kestrova::core::read_custom_map(d.front().body);
        return map && map->glyphs == doc().map.glyphs;
    });
    ASSERT_TRUE(drafts);
    ASSERT_EQ(drafts->size(), 1u);
    EXPECT_EQ(drafts->front().name, "Ponte Velha");
    const auto stored = kestrova::core::read_custom_map(drafts->front().body);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->theme, 0u);
    EXPECT_EQ(stored->glyphs, doc().map.glyphs) << "every cell as painted";

    // Testar → Classic, one bot → Jogar o teste: a Classic match on the map.
    click(editor::action::OpenTest{});
    ASSERT_TRUE(std::holds_alternative<editor::dialog::Test>(ed().dialog));
    shot("editor-test-sheet");
    click_code(38, 0);  // the first mode: Classic
    click_code(39, 1);  // one bot
    click_code(41, 0);  // Jogar o teste
    ASSERT_TRUE(frames_until([&] { return app_state() == kestrova::client::AppState::InGame; }, 60));
    ASSERT_TRUE(world().has_resource<kestrova::client::testrun::TestRun>());
    EXPECT_EQ(match().game.mode, kestrova::core::Mode::Classic);
    EXPECT_EQ(match().game.players.size(), 2u) << "the person and one bot";
    frames(10);
    shot("editor-test-match");
    // The pause's last row leads back to the same document, nothing over it.
    press(KeyCode::Escape);
    ASSERT_TRUE(pause().open);
    for (int i = 0; i < 6 && !shows(back_to_editor()); ++i) frame();
    ASSERT_TRUE(shows(back_to_editor()));
    press(KeyCode::ArrowUp);
    shot("editor-test-pause");
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == kestrova::client::AppState::Editor; }, 60));
    ASSERT_TRUE(ed().doc);
    EXPECT_TRUE(ed().doc_page);
    EXPECT_EQ(ed().doc->name, "Ponte Velha");
    EXPECT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}});
    EXPECT_EQ(doc().map.glyphs, stored->glyphs);

    // A second test played to its results, and back from there.
    click(editor::action::OpenTest{});
    click_code(39, 1);
    click_code(41, 0);
    ASSERT_TRUE(frames_until([&] { return app_state() == kestrova::client::AppState::InGame; }, 60));
    ASSERT_TRUE(play_to_results(2000)) << "the test match never ended";
    // The options take keys a second after the screen opens (the manual clock's second).
    frames(70);
    ASSERT_TRUE(shows(back_to_editor()));
    shot("editor-test-results");
    // The second of the two options, side by side.
    const auto option = [&] { return world().resource<kestrova::client::results::ResultsState>().selected; };
    for (int i = 0; i < 3 && option() != 1; ++i) press(KeyCode::ArrowRight);
    ASSERT_EQ(option(), 1u);
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == kestrova::client::AppState::Editor; }, 60));
    ASSERT_TRUE(ed().doc);
    EXPECT_EQ(ed().doc->name, "Ponte Velha");
    EXPECT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}});
    frames(3);
    shot("editor-back-from-results");
}

TEST_F(EditorWalkWithADraft, TheProblemsLeadToTheirCellsAndAChallengeIsWonForPublishing) {
    speak(lang);
    create_arena();
    // Walls of its own: the pillar grid as it comes is a copy of a map there is.
    click_cell(7, 1);
    click_cell(7, 11);
    ASSERT_EQ(glyph(7, 1), U'#');
    ASSERT_EQ(glyph(7, 11), U'#');
    // The map is checked again a little after an edit, on the wall clock.
    const auto checked = [&](const std::function<bool()>& seen) { return frames_until(seen, 400); };
    ASSERT_TRUE(checked([&] { return ed().doc->error_count == 0; })) << (doc().findings.empty() ? std::string() : editor::panels::problem_text(0, doc().findings.front()));
    EXPECT_EQ(editor::panels::findings_color(doc()), kestrova::engine::render::srgb(0.5f, 0.9f, 0.55f)) << findings();

    // A wall of the border erased to floor, and a second spawn 1.
    press(KeyCode::KeyE);
    click_cell(0, 3);
    ASSERT_EQ(glyph(0, 3), U'.');
    // The Pencil moves a spawn rather than repeat it: a second spawn 1 comes
    // only with a map's text (a draft stored so, a pasted map), as here.
    {
        auto e = world().resource_mut<editor::Editor>();
        e->doc->map.glyphs[static_cast<std::size_t>(7 * e->doc->map.width + 9)] = U'1';
        ++e->doc->edits;
    }
    ASSERT_EQ(glyph(9, 7), U'1');
    ASSERT_TRUE(checked([&] { return ed().doc->error_count >= 2; })) << findings();
    EXPECT_EQ(editor::panels::findings_color(doc()), kestrova::engine::render::srgb(1.0f, 0.35f, 0.3f))
        << "the Problems button in red";
    std::optional<editor::Cell> spawn_cell;
    std::string spawn_row;
    const auto column = static_cast<std::uint8_t>(kestrova::client::lang_column(lang));
    for (const auto& f : doc().findings) {
        const std::string text = editor::panels::problem_text(column, f);
        if (text.rfind(editor_said(editor::hub::EditorText::ProblemSpawnRepeated), 0) == 0 && f.cell) {
            spawn_cell = editor::Cell{f.cell->col, f.cell->row};
            spawn_row = text;
        }
    }
    ASSERT_TRUE(spawn_cell) << "a row for the repeated spawn, with its cell";
    click(editor::action::OpenProblems{});
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::Problems{}});
    EXPECT_TRUE(shows(editor_said(editor::hub::EditorText::ProblemBorder) + " (0, 3)"));
    EXPECT_TRUE(shows(spawn_row)) << spawn_row;
    shot("editor-problems");
    // The rows take the keys: the first that leads to a cell has the focus,
    // the arrows move it, Enter goes to the cell.
    ASSERT_TRUE(focus_row(editor::action::GoToCell{0, 3}));
    shot("editor-problems-focus");
    press(KeyCode::Enter);
    EXPECT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}});
    EXPECT_EQ(ed().doc->cursor, (editor::Cell{0, 3}));
    EXPECT_GE(ed().doc->zoom, 16.0f);
    EXPECT_FLOAT_EQ(ed().doc->view_centre.x, 0.5f);
    EXPECT_FLOAT_EQ(ed().doc->view_centre.y, 3.5f);

    // The spawn's row centres the view on the spawn.
    click(editor::action::OpenProblems{});
    ASSERT_TRUE(focus_row(editor::action::GoToCell{spawn_cell->col, spawn_cell->row}));
    press(KeyCode::Enter);
    EXPECT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}});
    EXPECT_EQ(ed().doc->cursor, *spawn_cell);
    EXPECT_FLOAT_EQ(ed().doc->view_centre.x, static_cast<float>(spawn_cell->col) + 0.5f);
    EXPECT_FLOAT_EQ(ed().doc->view_centre.y, static_cast<float>(spawn_cell->row) + 0.5f);

    // The rows in the other languages.
    speak(Lang::En);
    click(editor::action::OpenProblems{});
    frames(2);
    EXPECT_TRUE(shows("The border must be all wall (0, 3)"));
    EXPECT_TRUE(shows_part("Repeated spawn"));
    shot("editor-problems-en");
    press(KeyCode::Escape);
    speak(Lang::Es);
    click(editor::action::OpenProblems{});
    frames(2);
    EXPECT_TRUE(shows("El borde debe ser todo pared (0, 3)"));
    shot("editor-problems-es");
    press(KeyCode::Escape);

    // Both mended: the button green with 0, and the sheet says the map is ready.
    // The view rests on the spawn: erased first, then the sheet leads to the border.
    speak(lang);
    press(KeyCode::KeyE);
    click_cell(spawn_cell->col, spawn_cell->row);
    click(editor::action::OpenProblems{});
    click(editor::action::GoToCell{0, 3});
    press(KeyCode::KeyB);
    click_in_list(editor::action::PickGlyph{U'#'});
    click_cell(0, 3);
    ASSERT_TRUE(checked([&] { return ed().doc->error_count + ed().doc->warning_count == 0; }))
        << (doc().findings.empty() ? std::string() : editor::panels::problem_text(0, doc().findings.front()));
    EXPECT_EQ(editor::panels::findings_color(doc()), kestrova::engine::render::srgb(0.5f, 0.9f, 0.55f));
    click(editor::action::OpenProblems{});
    frames(2);
    EXPECT_TRUE(shows(editor_said(editor::hub::EditorText::NoProblems)));
    shot("editor-no-problems");
    press(KeyCode::Escape);

    // A Challenge from Create: 21 x 13, its level set on the Properties
    // sheet, three enemies placed on the actor layer.
    using Op = editor::ChallengeOpKind;
    const auto op = [](Op kind, std::int32_t delta, std::uint8_t value = 0) {
        editor::ChallengeOp o{kind};
        o.delta = delta;
        o.value = value;
        return editor::EditorAction{editor::action::Challenge{o}};
    };
    leave_map();
    click(editor::action::SetHubTab{editor::HubTab::Create});
    click(editor::action::SetNewType{kestrova::core::MapKind::Desafio});
    click(editor::action::SetSizeIndex{1});
    shot("editor-hub-create-challenge");
    click(editor::action::CreateMap{});
    ASSERT_TRUE(frames_until([&] { return ed().doc && ed().doc_page; }, 30));
    ASSERT_EQ(doc().map.kind, kestrova::core::MapKind::Desafio);
    EXPECT_EQ(doc().map.width, 21);
    EXPECT_EQ(doc().map.height, 13);
    ASSERT_TRUE(doc().map.level);
    press(KeyCode::Escape);
    click(editor::action::OpenProperties{});
    ASSERT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::Properties{}});
    click_in_list(op(Op::SetObjective, 0, 6));
    EXPECT_TRUE(std::holds_alternative<kestrova::core::objective::Ouro>(doc().map.level->objetivo));
    click_in_list(op(Op::SetObjective, 0, 0));
    EXPECT_TRUE(std::holds_alternative<kestrova::core::objective::Cacada>(doc().map.level->objetivo));
    const std::uint16_t time = doc().map.level->tempo;
    click_in_list(op(Op::AdjustTime, 10));
    EXPECT_EQ(doc().map.level->tempo, time + 10);
    for (int i = 0; i < 60 && doc().map.level->tempo != 120; ++i)
        click_in_list(op(Op::AdjustTime, doc().map.level->tempo > 120 ? -10 : 10));
    EXPECT_EQ(doc().map.level->tempo, 120);
    shot("editor-challenge-level");
    press(KeyCode::Escape);
    press(KeyCode::Tab);
    ASSERT_TRUE(doc().actor_layer);
    for (const auto& [c, r] : {std::pair{5, 5}, {9, 7}, {13, 3}}) click_cell(c, r);
    ASSERT_EQ(doc().map.level->atores.size(), 3u);
    frames(10);  // the enemies' atlas pages come in on demand
    EXPECT_EQ((std::pair{doc().map.level->atores[0].column, doc().map.level->atores[0].row}), (std::pair{13, 3}))
        << "the actors by row, then column";
    shot("editor-challenge-actors");

    // The draft the folder began with, from My maps: its test won by one
    // person holding right makes it publishable.
    world().resource_mut<kestrova::client::settings::Settings>()->account_token = "walk-token";
    leave_map();
    click(editor::action::SetHubTab{editor::HubTab::MyMaps});
    click(editor::action::SelectCard{{editor::HubCard::Draft, kEscape}});
    click(editor::action::OpenDraft{kEscape});
    ASSERT_TRUE(frames_until([&] { return ed().doc && ed().doc_page; }, 30));
    ASSERT_EQ(doc().name, "Fuga da Mina");
    EXPECT_EQ(doc().tape_state, 0);
    // Publishing waits for the win.
    press(KeyCode::Escape);
    press(KeyCode::ArrowDown);
    press(KeyCode::Enter);
    ASSERT_TRUE(std::holds_alternative<editor::dialog::Publish>(ed().dialog));
    frames(2);
    EXPECT_TRUE(shows(said(88)));
    press(KeyCode::Escape);
    click(editor::action::OpenTest{});
    const auto* test = std::get_if<editor::dialog::Test>(&ed().dialog);
    ASSERT_TRUE(test);
    EXPECT_EQ(test->choices[2], 1) << "one person";
    shot("editor-challenge-test-sheet");
    click_code(41, 0);
    ASSERT_TRUE(frames_until([&] { return app_state() == kestrova::client::AppState::InGame; }, 60));
    hold(KeyCode::KeyD, true);
    const bool ended = play_to_results(400);
    hold(KeyCode::KeyD, false);
    ASSERT_TRUE(ended) << "the Challenge never ended";
    frames(70);
    EXPECT_TRUE(shows(said(111)));
    shot("editor-challenge-won");
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == kestrova::client::AppState::Editor; }, 60));
    ASSERT_TRUE(ed().doc);
    EXPECT_EQ(doc().tape_state, 1);
    frames(3);
    EXPECT_TRUE(shows_part(said(114)));
    press(KeyCode::Escape);
    press(KeyCode::ArrowDown);
    press(KeyCode::Enter);
    ASSERT_TRUE(std::holds_alternative<editor::dialog::Publish>(ed().dialog));
    frames(2);
    EXPECT_EQ(editor::publish_blocker(doc()), std::nullopt);
    EXPECT_FALSE(shows(said(88)));
    EXPECT_TRUE(kestrova::testing::hub_button(world(), kestrova::testing::community_code(50), said(84)))
        << said(84) << " can be pressed";
    shot("editor-challenge-publish");
    const auto escape = [](const editor::Draft& d) { return d.id == kEscape; };
    const auto drafts = stored_drafts([&](const std::vector<editor::Draft>& d) {
        const auto it = std::find_if(d.begin(), d.end(), escape);
        return it != d.end() && !it->tape.empty();
    });
    ASSERT_TRUE(drafts);
    const auto stored = std::find_if(drafts->begin(), drafts->end(), escape);
    ASSERT_NE(stored, drafts->end());
    EXPECT_FALSE(stored->tape.empty());
    EXPECT_EQ(stored->tape, doc().tape) << "the winning tape kept with the draft";
}

}  // namespace
