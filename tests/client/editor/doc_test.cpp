/*
 * Calls the editor's document functions directly, with no app or clock, and reads the outcome from
 * the document's own fields. Nearly all of it starts from a blank 15 x 13 map, '.' inside a border
 * of '#', so the expected cells and counts follow from that size. Two kinds of counter are
 * watched: edits rises with records, undos and redos, while revision and changed_cells tell which
 * cells need showing again. Tests that write glyphs straight into the map must then call the
 * recording or re-checking function themselves, because nothing else notices the write.
 */
#include "client/editor/doc.hpp"

#include <gtest/gtest.h>

#include "client/editor/editor_fixture.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/maps/map_ids.hpp"

namespace {

namespace core = kestrova::core;
using namespace kestrova::client::editor;
using kestrova::client::editor::testing::blank_doc;
using kestrova::client::editor::testing::glyph_of;
using kestrova::client::editor::testing::map_text;
using kestrova::client::editor::testing::put_glyph;

// The change lies in row 1 and touches no map. The column serves as a tag, so a test that pushes
// many records can tell which ones are left.
edit::Cells one_cell_edit(char32_t from, char32_t to, std::int32_t column) { return {{{from, to, column, 1}}}; }

// The cursor is a whole cell, 15 / 2 = 7 and 13 / 2 = 6 rounded down, while the view centre is the
// exact middle of the map, 7.5 and 6.5.
TEST(EditorDoc, NewDocumentStartsFromTheTable) {
    const EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    EXPECT_EQ(doc.cursor, (Cell{7, 6}));
    EXPECT_EQ(doc.view_centre, (ViewPoint{7.5f, 6.5f}));
    EXPECT_EQ(doc.zoom, 16.0f);
    EXPECT_EQ(doc.brush, U'#');
    EXPECT_EQ(doc.eraser_glyph, U'.');
    EXPECT_EQ(doc.tool, Tool::Pencil);
    EXPECT_EQ(doc.mirror, Mirror::NoMirror);
    EXPECT_TRUE(doc.rect_filled);
    // A fresh document already counts one edit but no revision, so totals expected further down
    // are one higher than the number of edits made.
    EXPECT_EQ(doc.edits, 1u);
    EXPECT_EQ(doc.revision, 0u);
    EXPECT_EQ(doc.crate_rolls, 1u);
    EXPECT_EQ(doc.new_actor_from, 1);
    EXPECT_TRUE(doc.scenery_dirty);
    EXPECT_TRUE(doc.undo.empty());
    EXPECT_EQ(doc.tape_state, 0);
    // A blank arena has no spawns: the check ran and found errors.
    EXPECT_GT(doc.error_count, 0u);
    // Each finding is either an error or a warning, so the two counts must add up to the list.
    EXPECT_EQ(doc.error_count + doc.warning_count, doc.findings.size());
}

TEST(EditorDoc, UndoKeepsTheNewest200AndANewEditEmptiesRedo) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    // The records are tagged with columns 0 to 200. The 201st push drops the one tagged 0, which
    // leaves column 1 at the front.
    for (int i = 0; i < 201; ++i) push_undo(doc, one_cell_edit(U'.', U'#', i));
    ASSERT_EQ(doc.undo.size(), 200u);
    EXPECT_EQ(std::get<edit::Cells>(doc.undo.front()).changes[0].column, 1) << "the oldest was dropped";
    // 1 at the start plus 201 pushes: the dropped record still counts as an edit.
    EXPECT_EQ(doc.edits, 202u);

    ASSERT_TRUE(undo_edit(doc));
    ASSERT_TRUE(undo_edit(doc));
    EXPECT_EQ(doc.redo.size(), 2u);
    push_undo(doc, one_cell_edit(U'.', U'b', 3));
    EXPECT_TRUE(doc.redo.empty());
    // 200 records less the 2 undone are 198, and the new one makes 199. The undone records cannot
    // be redone after a different edit, hence the empty redo list.
    EXPECT_EQ(doc.undo.size(), 199u);
}

TEST(EditorDoc, RecordingOnlyNoOpChangesChangesNothing) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    // A change whose old and new glyph are equal is filtered out. When none is left, no record is
    // made and neither counter moves, so an empty stroke cannot wipe the redo history.
    record_cell_edit(doc, {{U'.', U'.', 2, 2}, {U'#', U'#', 0, 0}});
    EXPECT_TRUE(doc.undo.empty());
    EXPECT_TRUE(doc.redo.empty());
    EXPECT_EQ(doc.revision, 0u);
    EXPECT_EQ(doc.edits, 1u);
    EXPECT_TRUE(doc.changed_cells.empty());

    // In a mixed list the real change survives alone, both in the record and in changed_cells.
    record_cell_edit(doc, {{U'.', U'.', 2, 2}, {U'.', U'b', 3, 2}});
    ASSERT_EQ(doc.undo.size(), 1u);
    EXPECT_EQ(std::get<edit::Cells>(doc.undo.back()).changes, (std::vector<core::CellChange>{{U'.', U'b', 3, 2}}));
    EXPECT_EQ(doc.changed_cells, (std::vector<Cell>{{3, 2}}));
    EXPECT_EQ(doc.revision, 1u);
}

TEST(EditorDoc, PreviewReportsOldAndNewCellsOnlyWhenItChanges) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    set_preview(doc, {{{2, 2}, U'#'}, {{3, 2}, U'#'}});
    const auto revision = doc.revision, preview_revision = doc.preview_revision;
    // The first preview has reported its own cells already; clearing them here lets the checks
    // below see just what the later calls add.
    doc.changed_cells.clear();

    // The same two cells in the other order are the same preview, so nothing is reported and no
    // counter moves.
    set_preview(doc, {{{3, 2}, U'#'}, {{2, 2}, U'#'}});
    EXPECT_TRUE(doc.changed_cells.empty());
    EXPECT_EQ(doc.revision, revision);
    EXPECT_EQ(doc.preview_revision, preview_revision);

    // The old cells (2,2) and (3,2) and the new cells (2,2) and (4,4) are reported, four entries
    // with (2,2) listed twice. (3,2) has to be among them although it left the preview, or whoever
    // redraws from this list would keep showing it.
    set_preview(doc, {{{2, 2}, U'#'}, {{4, 4}, U'b'}});
    EXPECT_EQ(doc.revision, revision + 2);
    EXPECT_EQ(doc.preview_revision, preview_revision + 1);
    EXPECT_EQ(doc.changed_cells.size(), 4u);
    EXPECT_NE(std::find(doc.changed_cells.begin(), doc.changed_cells.end(), Cell{3, 2}), doc.changed_cells.end());
    EXPECT_NE(std::find(doc.changed_cells.begin(), doc.changed_cells.end(), Cell{4, 4}), doc.changed_cells.end());
}

// The preview wins over the map's glyph, and a sampled crate shows only where the map has floor.
// Cells off the map read as wall, so callers may ask for a neighbour without checking the bounds
// first.
TEST(EditorDoc, TileShownAtACell) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    doc.crate_sample = CellSet{{2, 2}, {0, 0}};
    set_preview(doc, {{{5, 5}, U'~'}, {{0, 1}, U'b'}});
    EXPECT_EQ(doc_tile_at(doc, 2, 2), U'b') << "sampled floor";
    EXPECT_EQ(doc_tile_at(doc, 0, 0), U'#') << "a sampled wall stays a wall";
    EXPECT_EQ(doc_tile_at(doc, 5, 5), U'~') << "preview over floor";
    EXPECT_EQ(doc_tile_at(doc, 0, 1), U'b') << "preview over wall";
    EXPECT_EQ(doc_tile_at(doc, 3, 3), U'.');
    EXPECT_EQ(doc_tile_at(doc, -1, 0), U'#');
    EXPECT_EQ(doc_tile_at(doc, 15, 0), U'#');
    // Cell (3,3) has index 3 * 15 + 3 = 48, past the 20 glyphs left. The width still says the cell
    // is on the map, so the length of the list has to be checked as well.
    doc.map.glyphs.resize(20);
    EXPECT_EQ(doc_tile_at(doc, 3, 3), U'#') << "beyond the glyph list";
}

TEST(EditorDoc, CrateSamplesFollowTheCounterAndTheChance) {
    EditorDoc doc = blank_doc(core::MapKind::Arena, 15, 13);
    // At a chance of 50 some of the 13 x 11 = 143 floor cells inside the border get a crate, but
    // neither none nor all of them.
    doc.map.caixotes = 50;
    roll_crates(doc);
    ASSERT_TRUE(doc.crate_sample);
    EXPECT_EQ(doc.crate_seed, 2u);
    const CellSet first = *doc.crate_sample;
    EXPECT_FALSE(first.empty());
    EXPECT_LT(first.size(), 13u * 11u);
    for (const Cell c : first) EXPECT_EQ(glyph_of(doc, c.col, c.row), U'.');

    // With the counter put back to 1 the same roll is repeated exactly; the roll after it runs on
    // a new counter value and differs.
    doc.crate_rolls = 1;
    doc.scenery_dirty = false;
    roll_crates(doc);
    EXPECT_EQ(*doc.crate_sample, first);
    EXPECT_TRUE(doc.scenery_dirty);
    roll_crates(doc);
    EXPECT_NE(*doc.crate_sample, first);

    doc.map.caixotes = 0;
    roll_crates(doc);
    EXPECT_TRUE(doc.crate_sample->empty());
    doc.map.caixotes = 100;
    // '_' is not floor for a crate, so even at a chance of 100 one of the 143 cells stays out and
    // 142 are sampled.
    put_glyph(doc, 3, 3, U'_');
    roll_crates(doc);
    EXPECT_EQ(doc.crate_sample->size(), 13u * 11u - 1) << "every floor cell, and only floor";
}

// On an arena both ways onto the layer do nothing at all. On a challenge map, entering clears
// whatever belongs to tile editing: selection, paste mode, item brush and the Select tool.
TEST(EditorDoc, ActorLayerOnlyOnChallengeMaps) {
    EditorDoc arena = blank_doc(core::MapKind::Arena, 15, 13);
    arena.tool = Tool::Bucket;
    toggle_actor_layer(arena);
    enter_actor_layer(arena);
    EXPECT_FALSE(arena.actor_layer);
    EXPECT_EQ(arena.revision, 0u);
    EXPECT_EQ(arena.tool, Tool::Bucket);

    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    doc.tool = Tool::Select;
    doc.selection = std::pair{Cell{1, 1}, Cell{2, 2}};
    doc.paste_mode = true;
    doc.item_brush = 3;
    toggle_actor_layer(doc);
    EXPECT_TRUE(doc.actor_layer);
    EXPECT_EQ(doc.tool, Tool::Pencil);
    EXPECT_FALSE(doc.selection);
    EXPECT_FALSE(doc.paste_mode);
    EXPECT_FALSE(doc.item_brush);
    const auto revision = doc.revision;
    // Entering twice is harmless, unlike toggling twice, which would leave the layer again.
    enter_actor_layer(doc);
    EXPECT_EQ(doc.revision, revision) << "already on";
    doc.tool = Tool::Dropper;
    toggle_actor_layer(doc);
    EXPECT_FALSE(doc.actor_layer);
    EXPECT_EQ(doc.tool, Tool::Dropper);
}

TEST(EditorDoc, UndoAndRedoOfLevelAndMapEdits) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    auto before = std::make_shared<const core::CustomLevel>(*doc.map.level);
    auto after = std::make_shared<core::CustomLevel>(*before);
    after->atores.push_back({"toupeira", 4, 4, false, 1});
    // push_undo stores the two states but does not apply them, so the map is changed by hand
    // before the record is made.
    doc.map.level = *after;
    push_undo(doc, edit::Level{before, after});
    doc.selected_actor = Cell{4, 4};
    doc.item_brush = 2;

    ASSERT_TRUE(undo_edit(doc));
    EXPECT_TRUE(doc.map.level->atores.empty());
    EXPECT_FALSE(doc.selected_actor) << "no actor stands there any more";
    EXPECT_FALSE(doc.item_brush);
    ASSERT_TRUE(redo_edit(doc));
    EXPECT_EQ(doc.map.level->atores.size(), 1u);
    // The chain undoes, redoes, then fails on the second redo. The actor is back in the level
    // afterwards, which is the state the resize below starts from.
    EXPECT_FALSE(undo_edit(doc) && redo_edit(doc) && redo_edit(doc)) << "redo history ran out";

    // A resize is recorded whole; undoing it fits the view to the old size.
    auto small = std::make_shared<const core::CustomMap>(doc.map);
    auto big = std::make_shared<core::CustomMap>(core::blank_layout(core::MapKind::Desafio, 31, 21));
    doc.map = *big;
    push_undo(doc, edit::Map{small, big});
    // Cursor, view and selection are all placed where the 15 x 13 map has nothing. The cursor is
    // pulled back to the last cell, 14 and 12, the view centre to the map's edge, 15 and 13, and
    // the selection is dropped.
    doc.cursor = {30, 20};
    doc.view_centre = {31.0f, 21.0f};
    doc.selection = std::pair{Cell{20, 20}, Cell{21, 20}};
    ASSERT_TRUE(undo_edit(doc));
    EXPECT_EQ(doc.map, *small);
    EXPECT_EQ(doc.cursor, (Cell{14, 12}));
    EXPECT_EQ(doc.view_centre, (ViewPoint{15.0f, 13.0f}));
    EXPECT_FALSE(doc.selection);
    ASSERT_TRUE(redo_edit(doc));
    EXPECT_EQ(doc.map.width, 31);
    // 1 at the start, 2 records, 3 undos and 3 redos make 9; the redo that failed is not counted.
    EXPECT_EQ(doc.edits, 9u) << "each record, undo and redo counts";
}

// State 0 means that no tape applies, 1 that the tape was made on exactly this map, and 2 that it
// cannot be read or belongs elsewhere.
TEST(EditorDoc, TapeStateComparesTheTapesMapWithTheDocument) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    core::Tape tape;
    tape.on_map = true;
    tape.map = core::custom_map_id(doc.map).value();
    const std::string won = core::write_challenge(tape);
    core::Tape stage_tape;
    stage_tape.stage = "boca_1";

    EXPECT_EQ(draft_tape_state(doc.map, ""), 0);
    EXPECT_EQ(draft_tape_state(doc.map, won), 1);
    EXPECT_EQ(draft_tape_state(doc.map, "not a challenge"), 2);
    EXPECT_EQ(draft_tape_state(doc.map, core::write_challenge(stage_tape)), 2) << "a campaign stage's tape";
    // The same winning tape gives 0 here, not 2: the map's kind is looked at before the tape.
    core::CustomMap arena = doc.map;
    arena.kind = core::MapKind::Arena;
    EXPECT_EQ(draft_tape_state(arena, won), 0);

    doc.tape = won;
    recheck_doc(doc);
    EXPECT_EQ(doc.tape_state, 1);
    // The map's id depends on its glyphs, so a single changed cell is enough to part the map from
    // its tape.
    put_glyph(doc, 3, 3, U'b');
    recheck_doc(doc);
    EXPECT_EQ(doc.tape_state, 2) << "the map changed since the win";
}

TEST(EditorDoc, RecheckFindsTricksAndSymmetry) {
    EditorDoc doc = new_editor_doc(1, "Simétrico", "", core::classic_layout(core::MapKind::Arena, 15, 13));
    EXPECT_TRUE(doc.symmetric);
    EXPECT_TRUE(doc.tricks_in_use.empty());
    put_glyph(doc, 3, 1, U'~');
    put_glyph(doc, 5, 3, U'o');
    put_glyph(doc, 7, 3, U'o');
    recheck_doc(doc);
    // The two 'o' cells count once and the list is in rising order although '~' was placed first.
    // The lone '~' at (3,1) lies on neither middle line of the map, so it also ends the symmetry.
    EXPECT_EQ(doc.tricks_in_use, (std::vector<std::uint8_t>{0, 7}));
    EXPECT_FALSE(doc.symmetric);
}

TEST(EditorDoc, FindSwitchCellsRowByRow) {
    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    // Placed out of order on purpose: the result goes by row first, then by column.
    put_glyph(doc, 9, 2, U'S');
    put_glyph(doc, 3, 5, U'S');
    put_glyph(doc, 1, 2, U'S');
    EXPECT_EQ(find_switch_cells(doc), (std::vector<Cell>{{1, 2}, {9, 2}, {3, 5}}));
}

TEST(EditorDoc, EnemyKindsComeFromTheCampaign) {
    // Guarantees that index 1, selected further down, is a real kind.
    ASSERT_GT(enemy_kind_count(), 1u);
    const auto rato = enemy_kind_index("rato");
    ASSERT_TRUE(rato);
    EXPECT_EQ(enemy_kind_key(*rato), "rato");
    EXPECT_EQ(enemy_kind_key(enemy_kind_count()), "toupeira") << "past the last kind";
    EXPECT_EQ(enemy_kind_index("nenhum"), std::nullopt);

    EditorDoc doc = blank_doc(core::MapKind::Desafio, 15, 13);
    doc.tool = Tool::Eraser;
    // The count itself is one past the last index. It is refused and the tool stays, whereas a
    // valid choice also takes up the pencil.
    select_enemy_kind(doc, enemy_kind_count());
    EXPECT_EQ(doc.tool, Tool::Eraser);
    select_enemy_kind(doc, 1);
    EXPECT_EQ(doc.actor_kind, 1u);
    EXPECT_EQ(doc.tool, Tool::Pencil);
}

}  // namespace
