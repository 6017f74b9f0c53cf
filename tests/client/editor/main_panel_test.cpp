// The editor's main panel built under a bare root: what each document kind
// and state shows and which controls can act, the status line in three
// languages, the palette's rules, the tool options and the panel widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/main_panel.hpp"
#include "client/editor/panels/palette.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/panels/tool_options.hpp"
#include "client/editor/panels/widgets.hpp"
#include "client/editor/tool_table.hpp"
#include "client/editor/tools.hpp"
#include "client/editor/view/frame.hpp"
#include "client/glyph_names.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/widget_test_support.hpp"
#include "engine/text/text.hpp"

namespace {

using namespace kestrova;
using namespace kestrova::client::editor;
using client::Lang;
using kestrova::client::editor::testing::blank_doc;
namespace er = kestrova::engine::render;
namespace eui = kestrova::engine::ui;

// Holds all the state the panel is built from and reads the built tree back. A test changes the
// editor, frame, language or pad, calls build_panel() or build_options(), and then asks about
// actions, texts, colours or plates. The answers come from the last built root, so a change shows
// up only after another build.
struct Panel : widget_test::WidgetWorld {
    Editor editor;
    view::Frame frame;
    icons::Icons icons;
    Lang lang = Lang::En;
    bool pad = false;
    engine::Entity root{};

    // Needs an open document, so open() comes first.
    EditorDoc& doc() { return *editor.doc; }
    // Replaces the document outright, so undo steps, layer and brush from the previous case are
    // gone. The page flag is set with it, as the panel is that of an open map.
    void open(EditorDoc d) {
        editor.doc = std::move(d);
        editor.doc_page = true;
    }
    // Points at the fixture's own members but copies the language and the pad flag, so it is made
    // anew for each build.
    panels::PanelContext context() {
        panels::PanelContext c;
        c.assets = &assets;
        c.icons = &icons;
        c.frame = &frame;
        c.editor = &editor;
        c.lang = lang;
        c.gamepad_hints = pad;
        return c;
    }
    void build_panel() {
        const panels::PanelContext c = context();
        root = build([&](engine::ChildSpawner& p) { panels::build_editor_main_panel(p, c, 0); });
    }
    // Builds the tool options alone, so that the list of actions holds nothing from the header,
    // tools or palette.
    void build_options() {
        const panels::PanelContext c = context();
        root = build([&](engine::ChildSpawner& p) { panels::spawn_tool_options(p, c, doc()); });
    }
    // Visits a node before its children and the children in order. The lists gathered with it
    // therefore follow the order of the tree, which the tests of button order depend on.
    void walk(engine::Entity e, const auto& visit) const {
        visit(e);
        for (const engine::Entity k : kids(e)) walk(k, visit);
    }
    // Collects the action of each node that carries a Nav. A button that is drawn but cannot act
    // has none, and that is how the tests tell the two apart.
    std::vector<EditorAction> actions() const {
        std::vector<EditorAction> out;
        walk(root, [&](engine::Entity e) {
            if (const auto* nav = world.get<hub_nav::Nav>(e)) out.push_back(nav->action);
        });
        return out;
    }
    bool acts(const EditorAction& a) const {
        const auto list = actions();
        return std::find(list.begin(), list.end(), a) != list.end();
    }
    std::vector<std::string> all_texts() const { return texts(root); }
    // Matches a whole text, not a part of one.
    bool shows(const std::string& t) const {
        const auto list = all_texts();
        return std::find(list.begin(), list.end(), t) != list.end();
    }
    // The first node with this text decides. An empty result means the text was not found, and it
    // compares unequal to any expected colour.
    std::optional<er::Color> colour_of(const std::string& t) const {
        std::optional<er::Color> found;
        walk(root, [&](engine::Entity e) {
            const auto* text = world.get<engine::text::Text>(e);
            if (text && text->value == t && !found) found = world.get<engine::text::TextColor>(e)->color;
        });
        return found;
    }
    // The buttons that carry `a` and stand on the highlighted plate.
    bool highlighted(const EditorAction& a) const {
        // The highlighted plate is recognised by its picture, so both the atlas and the image
        // within it are compared.
        const eui::ImageNode want = client::ui::backdrop(assets, panels::kPlateHighlighted, 4).image;
        bool on = false;
        walk(root, [&](engine::Entity e) {
            const auto* nav = world.get<hub_nav::Nav>(e);
            if (!nav || !(nav->action == a)) return;
            // The plate's picture sits on a child of the button, not on the node that carries the
            // action.
            for (const engine::Entity k : kids(e))
                if (const auto* image = world.get<eui::ImageNode>(k))
                    on |= image->atlas == want.atlas && image->image == want.image;
        });
        return on;
    }
};

EditorDoc challenge() { return blank_doc(core::MapKind::Desafio, 15, 13); }

void add_actors(EditorDoc& doc, int n) {
    // Fills the inner columns 1 to 13 of a 15-wide map row by row: the first actor stands at (1,
    // 1), the fourteenth at (1, 2). Each call starts again at (1, 1), so a second call stacks
    // actors on used cells. The document must have a level, as the Challenge ones do.
    for (int i = 0; i < n; ++i) doc.map.level->atores.push_back({enemy_kind_key(0), 1 + i % 13, 1 + i / 13, false, 1});
}

TEST(EditorStatusLine, PiecesByKindLayerAndState) {
    EditorDoc doc = challenge();
    doc.mirror = Mirror::BothAxes;
    doc.hand = true;
    // The map is marked as not symmetric, and the line leaves that piece out instead of naming it.
    doc.symmetric = false;
    doc.tape_state = 0;
    EXPECT_EQ(panels::status_line(doc, Lang::En),
              "Scenery  /  Pencil  /  Wall  /  both axes  /  Hand  /  must be won to publish");
    // The wall's name is taken from the glyph table by language index, 0 for Portuguese and 2 for
    // Spanish, so a renamed glyph does not break this test.
    EXPECT_EQ(panels::status_line(doc, Lang::Pt), std::string("Cenário  /  Lápis  /  ") +
                                                      std::string(client::glyph_name(0, U'#')) +
                                                      "  /  os dois eixos  /  Mão  /  precisa vencer para publicar");
    EXPECT_EQ(panels::status_line(doc, Lang::Es), std::string("Escenario  /  Lápiz  /  ") +
                                                      std::string(client::glyph_name(2, U'#')) +
                                                      "  /  los dos ejes  /  Mano  /  hay que ganarlo para publicar");
    // The actor layer names the kind and counts the actors.
    doc.mirror = Mirror::NoMirror;
    doc.hand = false;
    // On this layer the brush's place is taken by the actor kind, and with the mirror and the hand
    // switched off their pieces disappear too.
    toggle_actor_layer(doc);
    add_actors(doc, 3);
    EXPECT_EQ(panels::status_line(doc, Lang::Pt),
              "Atores  /  Lápis  /  " + panels::enemy_display_name(Lang::Pt, enemy_kind_key(doc.actor_kind)) +
                  "  /  Inimigos 3/24  /  precisa vencer para publicar");
    // An arena map: no layer, no win state; a read-only one ends with its note.
    EditorDoc arena = blank_doc(core::MapKind::Arena, 15, 13);
    arena.symmetric = true;
    EXPECT_EQ(panels::status_line(arena, Lang::En), "Pencil  /  Wall  /  Symmetric");
    arena.read_only = true;
    // Only the end is compared, so the pieces before the note may change freely.
    EXPECT_TRUE(panels::status_line(arena, Lang::Pt).ends_with("  /  Só para olhar. Salvar cópia no menu."));
}


// The one test here that builds without open(); the builder has to return before it reads the
// document.
TEST_F(Panel, NothingWithoutADocument) {
    build_panel();
    EXPECT_TRUE(kids(root).empty());
}

// The number is errors and warnings together, while the colour follows the worse of the two: 2
// errors and 3 warnings show a red 5, a single warning is yellow, and none gives green.
TEST_F(Panel, FindingsCountInItsColour) {
    const struct {
        std::uint64_t errors, warnings;
        std::string shown;
        er::Color colour;
    } cases[] = {{2, 3, "5", er::srgb(1.0f, 0.35f, 0.3f)},
                 {0, 1, "1", er::srgb(1.0f, 0.8f, 0.25f)},
                 {0, 0, "0", er::srgb(0.5f, 0.9f, 0.55f)}};
    for (const auto& c : cases) {
        // A new document for each case, so that no count is left from the one before.
        open(blank_doc(core::MapKind::Arena, 15, 13));
        doc().error_count = c.errors;
        doc().warning_count = c.warnings;
        build_panel();
        EXPECT_EQ(colour_of(c.shown), c.colour) << c.shown;
    }
}

TEST_F(Panel, ControlsThatCannotAct) {
    open(blank_doc(core::MapKind::Arena, 15, 13));
    build_panel();
    EXPECT_TRUE(acts(action::OpenTest{}));
    // Nothing has been edited, so there is no step to take back or repeat.
    EXPECT_FALSE(acts(action::Undo{}));
    EXPECT_FALSE(acts(action::Redo{}));
    EXPECT_FALSE(acts(action::Challenge{{ChallengeOpKind::ToggleLayer}}));  // arena maps have one layer
    // After one edit the undo acts.
    ASSERT_TRUE(apply_tool_at(doc(), 3, 3, Button::Primary));
    // The stroke has to be finished before the panel is rebuilt, as it would be by releasing the
    // button.
    finish_drag(doc());
    build_panel();
    EXPECT_TRUE(acts(action::Undo{}));
    // A read-only map's Test button is drawn and cannot act.
    doc().read_only = true;
    build_panel();
    // Both checks are needed: the label proves the button is still drawn, the missing action that
    // it is inert.
    EXPECT_TRUE(shows("Test"));
    EXPECT_FALSE(acts(action::OpenTest{}));
    // On a Challenge map's actor layer four tools cannot act.
    open(challenge());
    toggle_actor_layer(doc());
    build_panel();
    // Single actors can be placed, removed and picked up; the tools that work on areas have no
    // meaning on this layer and lose their action.
    for (const Tool t : {Tool::Pencil, Tool::Eraser, Tool::Dropper}) EXPECT_TRUE(acts(action::SetTool{t}));
    for (const Tool t : {Tool::Bucket, Tool::Line, Tool::Rectangle, Tool::Select}) EXPECT_FALSE(acts(action::SetTool{t}));
    // The layer button, absent on the arena map above, acts here and is lit while the actor layer
    // is on.
    EXPECT_TRUE(highlighted(action::Challenge{{ChallengeOpKind::ToggleLayer}}));
}

TEST_F(Panel, AnAddedToolHasItsButtonAfterTheProgramsOwn) {
    EditorTools tools;
    // The press function does nothing and reports no change; the test is about the button and the
    // name and does not press the tool.
    const auto nothing = [](EditorDoc&, Tool, Cell, char32_t) { return false; };
    const ToolDesc& row =
        tools.added.emplace_back(ToolDesc{.text = hub::EditorText::ToolLine, .icon = 16, .press = nothing});
    // The tool is made from the row held in tools.added, and the status line later finds its name
    // without being given the table. The table must therefore stay alive as long as the document
    // uses the tool.
    const Tool added{row};
    open(blank_doc(core::MapKind::Arena, 15, 13));
    panels::PanelContext c = context();
    // context() does not set the tools, so the panel is built by hand here instead of through
    // build_panel().
    c.tools = &tools;
    root = build([&](engine::ChildSpawner& p) { panels::build_editor_main_panel(p, c, 0); });
    const auto list = actions();
    const auto dropper = std::find(list.begin(), list.end(), EditorAction{action::SetTool{Tool::Dropper}});
    ASSERT_NE(dropper, list.end());
    // Checked before dropper[1] is read, which would otherwise run past the end of the list.
    ASSERT_NE(dropper + 1, list.end());
    EXPECT_EQ(dropper[1], EditorAction{action::SetTool{added}});
    doc().tool = added;
    EXPECT_EQ(panels::status_line(doc(), Lang::En).substr(0, 4), "Line") << "the status line names it by its row";
}

TEST_F(Panel, HeaderHintSheetsAndTheTestLabel) {
    open(blank_doc(core::MapKind::Arena, 15, 13));
    build_panel();
    EXPECT_TRUE(shows("Esc"));
    EXPECT_TRUE(shows("Maps"));
    EXPECT_TRUE(shows("TESTE"));  // the map's name, as a title
    // With a gamepad the key hint for going back changes from "Esc" to "B".
    pad = true;
    build_panel();
    EXPECT_TRUE(shows("B"));
    // A sheet stands at the right in the wide layout, along the bottom in the narrow one.
    const auto sheet_box = [&] {
        // Finds an open sheet by its NavScope and returns its box, or nothing when no node has
        // one.
        std::optional<eui::Node> found;
        walk(root, [&](engine::Entity e) {
            if (world.has<hub_nav::NavScope>(e)) found = node(e);
        });
        return found;
    };
    editor.dialog = dialog::Problems{};
    build_panel();
    ASSERT_TRUE(sheet_box());
    // The wide sheet ends 3 pixels before the right edge of the 480-wide canvas.
    EXPECT_FLOAT_EQ(widget_test::px(sheet_box()->left) + widget_test::px(sheet_box()->width), 480 - 3);
    EXPECT_TRUE(acts(action::CloseDialog{}));
    EXPECT_TRUE(shows("Problems"));
    // The frame is altered by hand instead of through frame_for, so only these fields change. The
    // canvas rectangle and the header height keep their defaults, and the sizes expected further
    // down depend on that.
    frame.narrow = true;
    frame.width = 270;
    frame.height = 480;
    build_panel();
    ASSERT_TRUE(sheet_box());
    EXPECT_FLOAT_EQ(widget_test::px(sheet_box()->left), 3);
    // The narrow sheet starts at about a third of the height: 0.34 * 480 = 163.2.
    EXPECT_FLOAT_EQ(widget_test::px(sheet_box()->top), 0.34f * 480);
    // Touch at 400 wide: the Test button shows only its icon; at 401 its label too.
    editor.dialog = dialog::None{};
    frame.touch = true;
    frame.width = 400;
    build_panel();
    EXPECT_FALSE(shows("Test"));
    frame.width = 401;
    build_panel();
    EXPECT_TRUE(shows("Test"));
    // "Probar" and "Testar" are wider than the plate's least width: the Test
    // plate grows with its label, the Problems plate keeps its width.
    const auto plate = [&](const EditorAction& a) {
        // Finds the node that carries the action, which is the button's plate, so its width
        // settings can be read.
        std::optional<eui::Node> found;
        walk(root, [&](engine::Entity e) {
            if (const auto* nav = world.get<hub_nav::Nav>(e); nav && nav->action == a) found = node(e);
        });
        return found;
    };
    lang = Lang::Es;
    build_panel();
    ASSERT_TRUE(plate(action::OpenTest{}) && plate(action::OpenProblems{}));
    // The width follows the label, and the least width of 1.5 * 25 = 37.5 keeps a short label from
    // shrinking the plate. The Problems plate stays fixed at 1.6 * 25 = 40.
    EXPECT_TRUE(plate(action::OpenTest{})->width.is_auto());
    EXPECT_FLOAT_EQ(widget_test::px(plate(action::OpenTest{})->min_width), 1.5f * 25);  // h: the header less 3
    EXPECT_FLOAT_EQ(widget_test::px(plate(action::OpenProblems{})->width), 1.6f * 25);
}

TEST_F(Panel, StatusLineStopsAtAnOpenSheetAndWraps) {
    EditorDoc d = challenge();
    d.tape_state = 1;
    open(std::move(d));
    // Taken from the same function the panel uses, so the row can be found in the tree whatever
    // its wording is.
    const std::string line = panels::status_line(doc(), lang);
    // The status row (the node around the line) and the line's breaking.
    const auto status = [&] {
        // Position and size belong to the row, but the line breaking is a setting of the text
        // inside it, so both nodes are read.
        std::optional<std::pair<eui::Node, engine::text::LineBreak>> found;
        walk(root, [&](engine::Entity e) {
            for (const engine::Entity k : kids(e))
                if (text(k) == line)
                    found = {node(e), world.get<engine::text::TextLayoutSettings>(k)->linebreak};
        });
        return found;
    };
    // Without a sheet beside it the line may run to 3 pixels before the canvas's right edge.
    const float right_of_canvas = frame.canvas_rect.x1 - 3;
    // A wide sheet takes 0.46 of the 480 width and stands 3 from the edge, so it begins at 480 - 3
    // - 220.8 = 256.2 and the line must end at 254.2. Where the sheet is below, or there is none,
    // the canvas is the limit.
    const struct {
        EditorDialog dialog;
        bool narrow;
        float right;
        bool wraps;
    } cases[] = {
        {dialog::None{}, false, right_of_canvas, true},
        {dialog::Publish{}, false, 480 - 3 - 0.46f * 480 - 2, true},  // the sheet's left edge, less a gap
        {dialog::Problems{}, true, right_of_canvas, true},            // the narrow sheet stands below
        {dialog::None{}, true, right_of_canvas, true},                // a narrow canvas cuts no end off
    };
    for (const auto& c : cases) {
        editor.dialog = c.dialog;
        frame.narrow = c.narrow;
        build_panel();
        const auto row = status();
        ASSERT_TRUE(row);
        // A small tolerance, because the edge is the sum of rounded fractions of the width.
        EXPECT_NEAR(widget_test::px(row->first.left) + widget_test::px(row->first.width), c.right, 0.01f);
        EXPECT_EQ(row->second == engine::text::LineBreak::WordBoundary, c.wraps);
        // Wrapping needs the height left open: a fixed height would hold a single line.
        EXPECT_EQ(row->first.height.is_auto(), c.wraps);  // it grows upwards from the canvas's foot
    }
}

TEST_F(Panel, NoticeStopsAtAnOpenSheet) {
    open(blank_doc(core::MapKind::Arena, 15, 13));
    // Long enough to reach an open sheet if its box were not limited.
    editor.notice = "With the mirror on one axis only, the map gets no Symmetric badge.";
    // The notice's box (the node around its text).
    const auto box = [&] {
        // The box is found through its text, since it carries no action to look for.
        std::optional<eui::Node> found;
        walk(root, [&](engine::Entity e) {
            for (const engine::Entity k : kids(e))
                if (text(k) == *editor.notice) found = node(e);
        });
        return found;
    };
    const float right_of_canvas = frame.canvas_rect.x1 - 6;
    // The same limits as for the status line, except that the notice keeps 6 from the canvas's
    // edge. Beside a wide sheet it also ends at 254.2.
    const struct {
        EditorDialog dialog;
        bool narrow;
        float right;
    } cases[] = {
        {dialog::None{}, false, right_of_canvas},
        {dialog::Menu{}, false, 480 - 3 - 0.46f * 480 - 2},  // the sheet's left edge, less a gap
        {dialog::Problems{}, true, right_of_canvas},         // the narrow sheet stands below
    };
    for (const auto& c : cases) {
        editor.dialog = c.dialog;
        frame.narrow = c.narrow;
        build_panel();
        const auto found = box();
        ASSERT_TRUE(found);
        EXPECT_NEAR(widget_test::px(found->left) + widget_test::px(found->width), c.right, 0.01f);
    }
}

TEST_F(Panel, ChallengeBanners) {
    open(challenge());
    // An item brush brings up a banner with the item's name and a button to drop the brush.
    doc().item_brush = 2;
    build_panel();
    EXPECT_TRUE(shows("Max fire"));
    EXPECT_TRUE(acts(action::Challenge{{ChallengeOpKind::ClearItemBrush}}));
    // The actor inspector: the kind at its cell, its party sizes and the hard-only switch.
    doc().item_brush.reset();
    toggle_actor_layer(doc());
    add_actors(doc(), 1);
    // Set to 3 so that the party-size button with the value 3 is the one to light up below.
    doc().map.level->atores[0].a_partir_de = 3;
    // The selection is a cell, not an index. (1, 1) is where add_actors puts its first actor, and
    // the inspector's title repeats that cell.
    doc().selected_actor = Cell{1, 1};
    build_panel();
    const std::string inspector = panels::enemy_display_name(Lang::En, enemy_kind_key(0)) + "  (1, 1)";
    EXPECT_TRUE(shows(inspector));
    // Its box takes the row's width, the larger touch buttons' too, up to the canvas's.
    std::optional<eui::Node> box;
    walk(root, [&](engine::Entity e) {
        for (const engine::Entity k : kids(e))
            if (text(k) == inspector) box = node(e);
    });
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->width.is_auto());
    // The box grows with its content, so it is this limit, the canvas's width less 6, that keeps
    // it from covering the tools or the palette.
    EXPECT_FLOAT_EQ(widget_test::px(box->max_width), frame.canvas_rect.x1 - frame.canvas_rect.x0 - 6);
    ChallengeOp three{ChallengeOpKind::SetActorFrom};
    // The value is part of the action being compared, so the button for another party size would
    // not count as a match.
    three.value = 3;
    EXPECT_TRUE(highlighted(action::Challenge{three}));
    EXPECT_TRUE(acts(action::Challenge{{ChallengeOpKind::ToggleHardOnly}}));
}

TEST(BrushPalette, TricksDimHeadersAndSelectTheirGlyphs) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    doc.tricks_in_use = {1, 6};  // Crystal Grotto and Hot Springs
    std::vector<std::uint8_t> dimmed;
    // Groups whose tricks the map already uses keep a normal header; the others are dimmed. With 1
    // and 6 in use, that leaves 0, 2, 3, 4, 5 and 7.
    for (const panels::PaletteRun& r : panels::palette_runs(doc))
        if (r.dimmed) dimmed.push_back(r.group);
    EXPECT_EQ(dimmed, (std::vector<std::uint8_t>{0, 2, 3, 4, 5, 7}));
    doc.brush = U'/';
    EXPECT_TRUE(panels::palette_selected(doc, U'/'));
    doc.brush = U's';
    // One button can stand for several glyphs: the brush 's' lights the button of 'n', and below
    // '<' lights that of '>'.
    EXPECT_TRUE(panels::palette_selected(doc, U'n'));
    doc.brush = U'o';
    // Being equal to the brush is not enough by itself: 'o' does not light up here.
    EXPECT_FALSE(panels::palette_selected(doc, U'o'));
    doc.tricks_in_use = {};
    doc.brush = U'<';
    EXPECT_TRUE(panels::palette_selected(doc, U'>'));
    // Pictures by theme.
    EXPECT_EQ(panels::glyph_picture(U'=', core::kNoTheme).floor, 2445u);
    // The same glyph has another floor picture under a theme than without one, so a picture can't
    // be kept by glyph alone.
    EXPECT_EQ(panels::glyph_picture(U'=', 3).floor, 4697u);
    EXPECT_EQ(panels::glyph_picture(U'#', 0).over, 3713u);
    // This glyph is drawn by mirroring a picture, so the flip has to travel with the picture's
    // number.
    EXPECT_TRUE(panels::glyph_picture(U'<', 0).flip_x);
    // The headers follow the groups.
    const auto headers = [](core::MapKind kind) {
        std::vector<std::string> out;
        for (const panels::PaletteRun& r : panels::palette_runs(blank_doc(kind, 15, 13)))
            out.emplace_back(panels::palette_header(r.group, Lang::Pt));
        return out;
    };
    EXPECT_EQ(headers(core::MapKind::Desafio).back(), "Objetivo");
    // The whole list is compared: this kind offers two groups and none of the trick groups.
    EXPECT_EQ(headers(core::MapKind::Br), (std::vector<std::string>{"Básico", "Poço de largada"}));
}

TEST(BrushPalette, EnemyCounterTurnsRedPastTwentyFour) {
    EditorDoc doc = challenge();
    add_actors(doc, 24);
    // The limit itself still counts as allowed: 24 keeps the normal colour and 25 is the first to
    // turn red.
    EXPECT_EQ(panels::enemy_counter_color(24), er::srgb(1.0f, 0.831f, 0.298f));
    add_actors(doc, 1);
    // The text counts the actors in the document, while the colour is chosen from the number
    // alone. Going past the limit is shown and not cut back to 24.
    EXPECT_EQ(panels::enemy_counter_text(doc, Lang::En), "Enemies 25/24");
    EXPECT_EQ(panels::enemy_counter_color(25), er::srgb(1.0f, 0.4f, 0.35f));
}

TEST_F(Panel, PaletteOnTheActorLayerListsEnemyKinds) {
    open(challenge());
    toggle_actor_layer(doc());
    build_panel();
    std::size_t kinds = 0;
    for (const EditorAction& a : actions())
        if (const auto* c = std::get_if<action::Challenge>(&a); c && c->op.kind == ChallengeOpKind::PickActorKind) ++kinds;
    // One button for each known kind, so a kind added to the table must show up in the palette
    // without a change here.
    EXPECT_EQ(kinds, enemy_kind_count());
    // The glyphs make way for the kinds; they are not listed beside them.
    EXPECT_FALSE(acts(action::PickGlyph{U'#'}));
}

TEST_F(Panel, ToolOptions) {
    open(blank_doc(core::MapKind::Arena, 15, 13));
    doc().tool = Tool::Eraser;
    doc().eraser_glyph = U'_';
    build_options();
    // The three choices of glyph to erase with. Only the one in use may be lit, so the other two
    // are checked as well.
    EXPECT_EQ(actions().size(), 3u);
    EXPECT_FALSE(highlighted(action::SetEraserGlyph{U'.'}));
    EXPECT_TRUE(highlighted(action::SetEraserGlyph{U'_'}));
    EXPECT_FALSE(highlighted(action::SetEraserGlyph{U'#'}));
    // A selection, nothing copied, no paste floating: only the paste cannot act.
    doc().tool = Tool::Select;
    // The selection is given as two opposite corner cells.
    doc().selection = std::pair{Cell{1, 1}, Cell{3, 3}};
    build_options();
    // The list is compared complete and in order, so it also proves that no paste action is there
    // and that the buttons keep their sequence.
    EXPECT_EQ(actions(), (std::vector<EditorAction>{action::CopySelection{}, action::CutSelection{},
                                                    action::RotateSelection{}, action::FlipHorizontal{},
                                                    action::FlipVertical{}, action::DeleteSelection{}}));
    // A turnable brush with the pencil: its turn.
    doc().tool = Tool::Pencil;
    doc().brush = U'/';
    build_options();
    // '/' has a direction and can be turned; the pencil then offers this single action.
    EXPECT_EQ(actions(), (std::vector<EditorAction>{action::RotateBrush{}}));
    // Nothing on a Challenge map's actor layer, whatever the tool.
    open(challenge());
    // The eraser had options on the arena map, so an empty result shows that the layer, not the
    // tool, decides.
    toggle_actor_layer(doc());
    doc().tool = Tool::Eraser;
    build_options();
    EXPECT_TRUE(kids(root).empty());
}

TEST_F(Panel, ItemGridLaysTwoAButton) {
    open(challenge());
    std::vector<panels::ItemChoice> choices;
    // Each choice has its key, whether it is chosen, and an optional part left empty here. Only
    // "luva" is marked as chosen, and its name is the one looked for at the end.
    for (const std::string_view key : kItemKeys) choices.push_back({std::string(key), key == "luva", std::nullopt});
    const panels::PanelContext c = context();
    root = build([&](engine::ChildSpawner& p) { panels::spawn_item_grid(p, c, 123, choices); });
    const engine::Entity grid = only_child(root);
    ASSERT_EQ(kids(grid).size(), 16u);
    // Two of (123 - 3) / 2 = 60 with the 3 px gap fill the 123: 16 make 8 lines.
    for (const engine::Entity b : kids(grid)) EXPECT_FLOAT_EQ(widget_test::px(node(b).width), 60);
    // The lines come from wrapping, not from a fixed number of rows, so the width of the buttons
    // decides that two fit on each.
    EXPECT_EQ(node(grid).flex_wrap, eui::FlexWrap::Wrap);
    EXPECT_FLOAT_EQ(widget_test::px(node(grid).column_gap), 3);
    EXPECT_TRUE(shows("Glove"));
}

TEST(PanelWidgets, NamesSizesAndPlaceholders) {
    const std::string text = "Up to {} enemies per wave; the first starts after {} s and the last {} s before the end.";
    const std::vector<std::string> three{"12", "3", "10"};
    // The values fill the placeholders from left to right.
    EXPECT_EQ(panels::fill_placeholders(text, three),
              "Up to 12 enemies per wave; the first starts after 3 s and the last 10 s before the end.");
    // A missing value leaves a "?" in its place, so a text with too few values is still readable
    // and nothing is read past the end of the span.
    EXPECT_EQ(panels::fill_placeholders(text, std::span(three).first(2)),
              "Up to 12 enemies per wave; the first starts after 3 s and the last ? s before the end.");
    // An unknown kind is shown by its key in each language, and an empty key gives an empty name.
    for (const Lang l : {Lang::Pt, Lang::En, Lang::Es}) EXPECT_EQ(panels::enemy_display_name(l, "nada_assim"), "nada_assim");
    EXPECT_EQ(panels::enemy_display_name(Lang::En, ""), "");
    const struct {
        std::uint8_t kind;
        std::string_view pt, en, es;
    } names[] = {{0, "Dinamite +1", "Dynamite +1", "Dinamita +1"},
                 {11, "Capacete reforçado", "Hard hat", "Casco reforzado"},
                 {16, "Relógio", "Clock", "Reloj"},
                 {17, "?", "?", "?"}};
    // Looked up by number, and 17 has no name: it gives "?" instead of reading beyond the table.
    for (const auto& n : names) {
        EXPECT_EQ(panels::item_display_name(n.kind, Lang::Pt), n.pt);
        EXPECT_EQ(panels::item_display_name(n.kind, Lang::En), n.en);
        EXPECT_EQ(panels::item_display_name(n.kind, Lang::Es), n.es);
    }
    // The text button's touch sizes.
    client::ui::set_touch_layout(true);
    // The touch layout is a global setting. The sizes are read into an array first and the setting
    // is switched back before anything is checked, so it does not leak into other tests.
    const float sizes[] = {panels::text_button_size(6.0f), panels::text_button_size(5.5f),
                           panels::text_button_size(11.0f)};
    client::ui::set_touch_layout(false);
    // Sizes grow on touch, but not evenly: 6 and 5.5 gain 1.5 each, while 11 gains only 1.
    EXPECT_EQ(sizes[0], 7.5f);
    EXPECT_EQ(sizes[1], 7.0f);
    EXPECT_EQ(sizes[2], 12.0f);
    // Back in the normal layout the size passes through unchanged, which also shows that the
    // setting was restored.
    EXPECT_EQ(panels::text_button_size(6.0f), 6.0f);
}

}  // namespace
