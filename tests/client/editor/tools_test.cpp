/*
 * Runs the map editor's tools on a blank in-memory document with no app or window. A test sets the
 * tool, brush or mode straight on the document, then sends a press, moves and a release through
 * apply_tool_at, drag_tool_to and finish_drag, and reads the glyphs, preview, undo list, events
 * and selection back. In these tests a press returns true when it opens a drag, and false when it
 * is refused or has done its whole work at once, as the bucket, the dropper, a paste and an item
 * do. State stays in the document between steps, so the later checks of a test rest on the earlier
 * ones.
 */
#include "client/editor/tools.hpp"

#include <gtest/gtest.h>

#include "client/editor/challenge.hpp"
#include "client/editor/editor_fixture.hpp"
#include "core/campaign/read/custom_read.hpp"

namespace {

namespace core = kestrova::core;
using namespace kestrova::client::editor;
using kestrova::client::editor::testing::blank_doc;
using kestrova::client::editor::testing::glyph_of;
using kestrova::client::editor::testing::map_text;
using kestrova::client::editor::testing::put_glyph;

// Press, moves through the cells, release.
void stroke_through(EditorDoc& doc, const std::vector<Cell>& cells, Button button = Button::Primary) {
    // The list must hold at least one cell, since front() is read first. A refused press leaves
    // this helper before any move or release, but not the calling test, which runs on to its own
    // checks.
    ASSERT_TRUE(apply_tool_at(doc, cells.front().col, cells.front().row, button));
    for (std::size_t i = 1; i < cells.size(); ++i) drag_tool_to(doc, cells[i].col, cells[i].row);
    finish_drag(doc);
}

TEST(EditorTools, TrickGlyphsBeyondTwoAreRefused) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    put_glyph(doc, 3, 3, U'/');
    put_glyph(doc, 5, 5, U'=');
    recheck_doc(doc);
    // Tricks are held as numbers, not glyphs: here '/' stands as 1 and '=' as 4. With two in use,
    // a glyph that brings a third is refused.
    ASSERT_EQ(doc.tricks_in_use, (std::vector<std::uint8_t>{1, 4}));
    struct Case {
        char32_t glyph;
        std::optional<std::uint8_t> refused;
    };
    // The number is the trick that the refusal names. A backslash is accepted though the map has
    // none, so the check does not ask whether that very glyph is already placed.
    const Case cases[] = {{U'~', 7}, {U'\\', std::nullopt}, {U'@', std::nullopt}, {U'o', 0},
                          {U'b', std::nullopt}, {U'w', 6}, {U'L', 2}};
    for (const Case& c : cases) {
        // Both are reset for each case: the brush starts at a glyph that no case picks, so a kept
        // brush and a changed one can be told apart, and an earlier refusal cannot be counted
        // again.
        doc.brush = U'#';
        doc.events.clear();
        pick_brush_glyph(doc, c.glyph);
        if (c.refused) {
            EXPECT_EQ(doc.events, (std::vector<EditorEvent>{trick_refused_event(*c.refused)})) << char(c.glyph);
            EXPECT_EQ(doc.brush, U'#') << char(c.glyph);
        } else {
            EXPECT_TRUE(doc.events.empty()) << char(c.glyph);
            EXPECT_EQ(doc.brush, c.glyph) << char(c.glyph);
        }
    }
    EXPECT_EQ(trick_refusal(std::vector<std::uint8_t>{1}, U'~'), std::nullopt) << "a second trick is allowed";

    // A refused brush paints nothing; the eraser never looks at tricks.
    doc.brush = U'~';
    doc.events.clear();
    // The brush was set directly, past pick_brush_glyph, so this refusal comes from the press
    // itself.
    EXPECT_FALSE(apply_tool_at(doc, 7, 7, Button::Primary));
    EXPECT_EQ(doc.events, (std::vector<EditorEvent>{trick_refused_event(7)}));
    EXPECT_EQ(glyph_of(doc, 7, 7), U'.');
    doc.eraser_glyph = U'~';
    stroke_through(doc, {{7, 7}}, Button::Secondary);
    EXPECT_EQ(glyph_of(doc, 7, 7), U'~');
}

TEST(EditorTools, CancellingAPencilStrokeRestoresWhatItPainted) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    const std::string before = map_text(doc.map);
    doc.brush = U'b';
    ASSERT_TRUE(apply_tool_at(doc, 3, 3, Button::Primary));
    drag_tool_to(doc, 4, 3);
    // A new glyph in the middle of the stroke makes the second pass over (3, 3) a real change,
    // from 'b' to '#'. Cancelling must then go back past both changes to the '.' that stood there
    // before the press, not to the 'b' between them.
    doc.stroke->glyph = U'#';
    drag_tool_to(doc, 3, 3);  // paints (3, 3) a second time
    EXPECT_EQ(glyph_of(doc, 3, 3), U'#');
    // Taken after the painting: putting the old glyphs back is a change too, so cancelling must
    // end above this value.
    const auto revision = doc.revision;
    cancel_edit(doc);
    EXPECT_EQ(map_text(doc.map), before);
    EXPECT_FALSE(doc.stroke);
    EXPECT_TRUE(doc.undo.empty());
    EXPECT_GT(doc.revision, revision);
}

TEST(EditorTools, ChoosingADirectionalPieceAgainTurnsIt) {
    struct Case {
        char32_t brush, picked, result;
    };
    // The turn starts from the brush in hand, not from the glyph picked: with 'v' in hand, picking
    // '>' gives '<', the next after 'v' in the cycle > v < ^. A pick from another family is taken
    // as it is, so '>' then 'n' gives 'n', and '/' has no turn.
    const Case cases[] = {
        {U'>', U'>', U'v'}, {U'v', U'>', U'<'}, {U'<', U'>', U'^'}, {U'^', U'>', U'>'},
        {U'n', U'n', U'e'}, {U'w', U'n', U'n'}, {U'/', U'/', U'/'}, {U'#', U'>', U'>'},
        {U'>', U'n', U'n'}, {U'L', U'>', U'>'},
    };
    for (const Case& c : cases) {
        EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
        doc.brush = c.brush;
        pick_brush_glyph(doc, c.picked);
        EXPECT_EQ(doc.brush, c.result) << char(c.brush) << " then " << char(c.picked);
    }
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    doc.tool = Tool::Dropper;
    pick_brush_glyph(doc, U'b');
    EXPECT_EQ(doc.tool, Tool::Pencil) << "a palette choice leaves the dropper";
}

TEST(EditorTools, APencilStrokeOverItsOwnCellsIsOneEdit) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    const std::string before = map_text(doc.map);
    doc.brush = U'b';
    // The path closes a loop at (2, 2), and its last leg runs again over (2, 2) to (4, 2), which
    // are already painted.
    stroke_through(doc, {{2, 2}, {4, 2}, {4, 4}, {2, 2}, {6, 2}});
    ASSERT_EQ(doc.undo.size(), 1u);
    const auto& changes = std::get<edit::Cells>(doc.undo.back()).changes;
    // A cell crossed twice must not be recorded with 'b' as its old glyph, or undo could leave
    // paint behind.
    for (const core::CellChange& c : changes) {
        EXPECT_EQ(c.old_glyph, U'.');
        EXPECT_EQ(c.new_glyph, U'b');
    }
    EXPECT_EQ(glyph_of(doc, 3, 2), U'b') << "the line between two moves is painted";
    EXPECT_EQ(glyph_of(doc, 4, 3), U'b');
    ASSERT_TRUE(undo_edit(doc));
    EXPECT_EQ(map_text(doc.map), before);
}

TEST(EditorTools, MirroredStrokesUndoAndRedoByteForByte) {
    const Mirror modes[] = {Mirror::NoMirror, Mirror::Horizontal, Mirror::Vertical,
                            Mirror::BothAxes, Mirror::HalfTurn,   Mirror::QuarterTurn};
    const std::vector<Cell> path = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}};
    // A quarter turn carries the square 15 x 15 map onto itself but not the 15 x 13 one, so both
    // shapes are tried with every mode in the list.
    for (const std::int32_t height : {15, 13}) {
        for (const Mirror mode : modes) {
            EditorDoc doc = blank_doc(core::MapKind::Arena, 15, height);
            doc.mirror = mode;
            // A directional glyph, since mirroring can turn it: redo has to bring back the turned
            // glyphs as well as the right cells.
            doc.brush = U'>';
            const std::string before = map_text(doc.map);
            stroke_through(doc, path);
            const std::string painted = map_text(doc.map);
            const auto label = ::testing::Message() << "mode " << int(mode) << " on 15 x " << height;
            // Without this check, a stroke that painted nothing could pass the text comparisons
            // below.
            EXPECT_NE(painted, before) << label;
            ASSERT_EQ(doc.undo.size(), 1u) << label;
            ASSERT_TRUE(undo_edit(doc));
            EXPECT_EQ(map_text(doc.map), before) << label;
            ASSERT_TRUE(redo_edit(doc));
            EXPECT_EQ(map_text(doc.map), painted) << label;
        }
    }
}

TEST(EditorTools, ARectangleDragPreviewsUntilRelease) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    const std::string before = map_text(doc.map);
    doc.tool = Tool::Rectangle;
    doc.mirror = Mirror::Horizontal;
    doc.brush = U'>';
    ASSERT_TRUE(apply_tool_at(doc, 2, 2, Button::Primary));
    drag_tool_to(doc, 3, 3);
    EXPECT_EQ(map_text(doc.map), before);
    // On 15 columns, column c mirrors to 14 - c, so 2 and 3 become 12 and 11. The images show '>'
    // here, while the release below paints '<' at (11, 3).
    const CellGlyphs expected = {{{2, 2}, U'>'},  {{3, 2}, U'>'},  {{2, 3}, U'>'},  {{3, 3}, U'>'},
                                 {{12, 2}, U'>'}, {{11, 2}, U'>'}, {{12, 3}, U'>'}, {{11, 3}, U'>'}};
    EXPECT_EQ(doc.preview, expected) << "mirror images in the stroke's own glyph";
    cancel_edit(doc);
    EXPECT_EQ(map_text(doc.map), before);
    EXPECT_TRUE(doc.preview.empty());
    EXPECT_TRUE(doc.undo.empty());

    // Released, it paints through the mirror (which turns the belts) as one edit.
    ASSERT_TRUE(apply_tool_at(doc, 2, 2, Button::Primary));
    drag_tool_to(doc, 3, 3);
    finish_drag(doc);
    EXPECT_TRUE(doc.preview.empty());
    ASSERT_EQ(doc.undo.size(), 1u);
    EXPECT_EQ(glyph_of(doc, 3, 3), U'>');
    EXPECT_EQ(glyph_of(doc, 11, 3), U'<');

    // An outline dragged far outside the map draws only its cells inside.
    doc.rect_filled = false;
    doc.mirror = Mirror::NoMirror;
    doc.brush = U'b';
    ASSERT_TRUE(apply_tool_at(doc, 5, 5, Button::Primary));
    // From (5, 5) the outline runs up column 5 and right along row 5, and its other two sides lie
    // off the map. So (5, 1) and (13, 5) are painted, while (6, 4) is inside the outline and stays
    // empty.
    drag_tool_to(doc, 1000000, -1000000);
    finish_drag(doc);
    EXPECT_EQ(glyph_of(doc, 5, 5), U'b');
    EXPECT_EQ(glyph_of(doc, 5, 1), U'b');
    EXPECT_EQ(glyph_of(doc, 13, 5), U'b');
    EXPECT_EQ(glyph_of(doc, 6, 4), U'.');
}

TEST(EditorTools, RotatingASelectionAtTheRightEdge) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    const char32_t block[2][3] = {{U'L', U'b', U'#'}, {U'o', U'_', U'E'}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) put_glyph(doc, 12 + c, 4 + r, block[r][c]);
    doc.tool = Tool::Select;
    // The drag passes through column 16, off the 15-column map, and comes back. The selection
    // keeps the pressed corner first, so it reads (14, 5) then (12, 4), lower right before upper
    // left.
    stroke_through(doc, {{14, 5}, {16, 4}, {12, 4}});
    ASSERT_EQ(doc.selection, (std::pair{Cell{14, 5}, Cell{12, 4}}));
    // The 3 x 2 block becomes 2 x 3 about its upper-left cell (12, 4), and the selection is
    // rewritten with that corner first.
    transform_selection(doc, SelectionTransform::Rotate);
    ASSERT_EQ(doc.undo.size(), 1u);
    EXPECT_EQ(doc.selection, (std::pair{Cell{12, 4}, Cell{13, 6}}));
    // A quarter turn clockwise: the first column read from the bottom becomes the first row.
    EXPECT_EQ(glyph_of(doc, 12, 4), U'o');
    // Row r, column c of the turned block comes from row 1 - c, column r of the old one: here row
    // 0, column 1 takes old row 0, column 0, which is 'L'.
    EXPECT_EQ(glyph_of(doc, 13, 4), U'L');
    EXPECT_EQ(glyph_of(doc, 12, 5), U'_');
    EXPECT_EQ(glyph_of(doc, 13, 5), U'b');
    EXPECT_EQ(glyph_of(doc, 12, 6), U'E');
    EXPECT_EQ(glyph_of(doc, 13, 6), U'#');
    EXPECT_EQ(glyph_of(doc, 14, 4), U'.') << "the old block is erased";

    doc.selection.reset();
    transform_selection(doc, SelectionTransform::FlipHorizontal);
    EXPECT_EQ(doc.events, (std::vector<EditorEvent>{EditorEvent::NoSelection}));
}

TEST(EditorTools, SecondaryButtonErases) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    put_glyph(doc, 4, 4, U'b');
    doc.tool = Tool::Bucket;
    doc.brush = U'#';
    // The secondary button overrides the chosen tool, so the bucket erases the one pressed cell
    // and its fill does not run.
    stroke_through(doc, {{4, 4}}, Button::Secondary);
    EXPECT_EQ(glyph_of(doc, 4, 4), U'.');
    EXPECT_EQ(glyph_of(doc, 5, 5), U'.') << "no fill";
    ASSERT_EQ(doc.undo.size(), 1u);

    doc.map.level->atores = {{"rato", 3, 3, false, 1}, {"toupeira", 3, 4, false, 1}, {"rato", 6, 6, false, 1}};
    toggle_actor_layer(doc);
    doc.tool = Tool::Pencil;
    // The line from (3, 3) to (3, 5) also crosses (3, 4), so two actors go and the one at (6, 6)
    // stays. Both removals are one edit, and a single undo brings both back.
    stroke_through(doc, {{3, 3}, {3, 5}}, Button::Secondary);
    EXPECT_EQ(doc.map.level->atores, (std::vector<core::PlacedActor>{{"rato", 6, 6, false, 1}}));
    ASSERT_EQ(doc.undo.size(), 2u);
    ASSERT_TRUE(undo_edit(doc));
    EXPECT_EQ(doc.map.level->atores.size(), 3u);
}

TEST(EditorTools, ActorsArePlacedSelectedAndMoved) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    enter_actor_layer(doc);
    doc.actor_kind = 1;
    doc.new_actor_hard_only = true;
    doc.new_actor_from = 2;
    stroke_through(doc, {{5, 5}});
    const core::PlacedActor rato{enemy_kind_key(1), 5, 5, true, 2};
    ASSERT_EQ(doc.map.level->atores, (std::vector<core::PlacedActor>{rato}));
    EXPECT_EQ(doc.selected_actor, (Cell{5, 5}));
    EXPECT_EQ(doc.undo.size(), 1u);

    // Added straight to the level, so the undo list does not grow, and the selection is cleared so
    // that the next press has to set it.
    doc.map.level->atores.push_back({"toupeira", 8, 5, false, 1});
    doc.selected_actor.reset();
    ASSERT_TRUE(apply_tool_at(doc, 8, 5, Button::Primary));
    EXPECT_EQ(doc.selected_actor, (Cell{8, 5})) << "pressing an actor selects it";
    drag_tool_to(doc, 8, 6);
    drag_tool_to(doc, 5, 5);  // occupied: it stays at (8, 6)
    drag_tool_to(doc, 9, 6);
    finish_drag(doc);
    EXPECT_EQ(doc.selected_actor, (Cell{9, 6}));
    EXPECT_EQ(doc.map.level->atores,
              (std::vector<core::PlacedActor>{rato, {"toupeira", 9, 6, false, 1}}))
        << "moved and in normal form";

    const auto undos = doc.undo.size();
    ASSERT_TRUE(apply_tool_at(doc, 9, 6, Button::Primary));
    finish_drag(doc);
    EXPECT_EQ(doc.undo.size(), undos) << "a press that moved nothing records nothing";

    doc.tool = Tool::Dropper;
    // Set apart from the actor at (5, 5), which has kind 1 and is hard only, so that the dropper's
    // copy of both shows.
    doc.actor_kind = 0;
    doc.new_actor_hard_only = false;
    EXPECT_FALSE(apply_tool_at(doc, 5, 5, Button::Primary));
    EXPECT_EQ(doc.actor_kind, 1u);
    EXPECT_TRUE(doc.new_actor_hard_only);
    EXPECT_EQ(doc.tool, Tool::Pencil);

    doc.read_only = true;
    EXPECT_FALSE(apply_tool_at(doc, 2, 2, Button::Primary));
    EXPECT_EQ(doc.map.level->atores.size(), 2u);
}

TEST(EditorTools, FixedItemPlacement) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    doc.map.level->itens_fixos = {{"bomba", 4, 4}, {"vida", 6, 6}};
    doc.item_brush = 1;
    // The new item takes the place of the one on that cell and goes to the end of the list, after
    // the item at (6, 6). The item brush is used up by the tap.
    EXPECT_FALSE(apply_tool_at(doc, 4, 4, Button::Primary));
    EXPECT_EQ(doc.map.level->itens_fixos,
              (std::vector<core::MapFixedItem>{{"vida", 6, 6}, {"fogo", 4, 4}}));
    EXPECT_FALSE(doc.item_brush);
    EXPECT_EQ(doc.undo.size(), 1u);
    EXPECT_EQ(glyph_of(doc, 4, 4), U'.') << "the tap placed the item and painted nothing";

    // The item brush is spent even when the tap changes nothing, which is why the tap after it
    // paints.
    doc.item_brush = 1;
    EXPECT_FALSE(apply_tool_at(doc, 4, 4, Button::Primary));
    EXPECT_EQ(doc.undo.size(), 1u) << "the same item again records nothing";
    EXPECT_FALSE(doc.item_brush);
    EXPECT_TRUE(apply_tool_at(doc, 4, 4, Button::Primary)) << "the next tap paints again";
    finish_drag(doc);
    EXPECT_EQ(glyph_of(doc, 4, 4), U'#');

    doc.item_brush = 2;
    doc.read_only = true;
    EXPECT_FALSE(apply_tool_at(doc, 5, 5, Button::Primary));
    EXPECT_EQ(doc.item_brush, std::optional<std::uint64_t>(2)) << "kept while read-only";
}

TEST(EditorTools, ReadOnlyDocumentsOnlySelectAndPick) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    doc.read_only = true;
    const std::string before = map_text(doc.map);
    const std::pair<Tool, const char*> painting[] = {
        {Tool::Pencil, "pencil"}, {Tool::Eraser, "eraser"}, {Tool::Bucket, "bucket"}, {Tool::Line, "line"},
        {Tool::Rectangle, "rectangle"}};
    for (const auto& [t, name] : painting) {
        doc.tool = t;
        EXPECT_FALSE(apply_tool_at(doc, 3, 3, Button::Primary)) << name;
    }
    doc.tool = Tool::Select;
    EXPECT_FALSE(apply_tool_at(doc, 3, 3, Button::Secondary)) << "the secondary button erases";
    EXPECT_TRUE(apply_tool_at(doc, 3, 3, Button::Primary));
    drag_tool_to(doc, 5, 4);
    finish_drag(doc);
    // Turning blank cells would leave the map text as it was, so the selection is the proof of
    // refusal: a turn would have made the 3 x 2 area 2 x 3.
    transform_selection(doc, SelectionTransform::Rotate);
    EXPECT_EQ(map_text(doc.map), before);
    EXPECT_EQ(doc.selection, (std::pair{Cell{3, 3}, Cell{5, 4}}));
    doc.tool = Tool::Dropper;
    // The dropper works on a read-only map because it changes the brush and tool, not the map.
    apply_tool_at(doc, 3, 3, Button::Primary);
    EXPECT_EQ(doc.brush, U'.');
    EXPECT_EQ(doc.tool, Tool::Pencil);
}

TEST(EditorTools, PasteModeFollowsTheHoverCell) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    doc.tool = Tool::Select;
    doc.paste_mode = true;
    // Glyphs run row by row, so this is "bo" above "~_", and the hover cell is where its
    // upper-left glyph goes.
    doc.clipboard = core::LayoutPattern{U"bo~_", 2, 2};
    set_hover_cell(doc, Cell{13, 3});
    EXPECT_EQ(doc.preview, (CellGlyphs{{{13, 3}, U'b'}, {{14, 3}, U'o'}, {{13, 4}, U'~'}, {{14, 4}, U'_'}}));
    set_hover_cell(doc, Cell{14, 12});
    EXPECT_EQ(doc.preview, (CellGlyphs{{{14, 12}, U'b'}})) << "cells outside the map are left out";
    // Column 15 is off the map, so just the left column, 'b' and '~', is pasted. Paste mode stays
    // on for another press.
    EXPECT_FALSE(apply_tool_at(doc, 14, 11, Button::Primary));
    EXPECT_EQ(glyph_of(doc, 14, 11), U'b');
    EXPECT_EQ(glyph_of(doc, 14, 12), U'~');
    EXPECT_TRUE(doc.paste_mode);
    // In paste mode the flip acts on the clipboard, row by row, and needs no selection.
    transform_selection(doc, SelectionTransform::FlipHorizontal);
    EXPECT_EQ(doc.clipboard->glyphs, U"ob_~");
    doc.paste_mode = false;
    set_hover_cell(doc, Cell{2, 2});
    EXPECT_TRUE(doc.preview.empty());
}

TEST(EditorTools, ClampAndBucket) {
    // Columns run from 0 to 14 and rows from 0 to 12, so -4 becomes 0 and 20 becomes 12.
    EXPECT_EQ(clamp_cell(15, 13, -4, 20), (Cell{0, 12}));
    EXPECT_EQ(clamp_cell(15, 13, 7, 6), (Cell{7, 6}));
    EXPECT_EQ(clamp_cell(0, 0, -4, 20), (Cell{-4, 20})) << "an empty map clamps nothing";

    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    doc.tool = Tool::Bucket;
    doc.brush = U'_';
    EXPECT_FALSE(apply_tool_at(doc, 5, 5, Button::Primary));
    EXPECT_EQ(glyph_of(doc, 1, 1), U'_');
    EXPECT_EQ(glyph_of(doc, 0, 0), U'#');
    // The fill stops at the '#' border, leaving 15 - 2 columns by 13 - 2 rows, 143 cells, in one
    // edit.
    EXPECT_EQ(std::get<edit::Cells>(doc.undo.back()).changes.size(), 13u * 11u);
    EXPECT_FALSE(apply_tool_at(doc, 15, 5, Button::Primary)) << "outside the map";
}

}  // namespace
