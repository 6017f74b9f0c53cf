/*
 * Keeps one open map, its undo history and the facts derived from the map in step. Cell edits
 * arrive here already written into the map: record_cell_edit reports their cells and push_undo
 * stores them. Undo and redo first cancel a pending stroke or drag, then move one entry between
 * the two histories and install what it holds. Changes are reported through changed_cells,
 * revision, preview_revision and scenery_dirty. Findings, badge and tape state change in
 * recheck_doc, which the edit operations here do not call.
 */
#include "client/editor/doc.hpp"
#include "client/editor/tool_table.hpp"

#include <algorithm>
#include <array>

#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/custom_check.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/map_ids.hpp"

namespace kestrova::client::editor {

namespace {

// The symmetry value of a built map that earns no badge.
constexpr std::uint8_t kNotSymmetric = 2;
// Odd, so multiplying by it modulo 2^64 gives different roll numbers different starting states in
// roll_crates.
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// Row-major: on a map 13 wide, column 2 of row 3 is 3 * 13 + 2 = 41. A negative coordinate would
// turn into a huge index, so callers test the cell first.
std::size_t cell_index(const core::CustomMap& map, std::int32_t column, std::int32_t row) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(map.width) + static_cast<std::size_t>(column);
}

void append_cells(EditorDoc& doc, const std::vector<core::CellChange>& changes) {
    for (const core::CellChange& c : changes) doc.changed_cells.push_back({c.column, c.row});
}

void append_overlay_cells(EditorDoc& doc, const CellGlyphs& overlay) {
    for (const auto& entry : overlay) doc.changed_cells.push_back(entry.first);
}

// After a level part came back from the history: what pointed into the old
// one may point at nothing now.
void after_level_installed(EditorDoc& doc) {
    // The selection survives only if the level now in place still has an actor on that cell.
    if (doc.selected_actor && (!doc.map.level || !actor_at(*doc.map.level, *doc.selected_actor)))
        doc.selected_actor.reset();
    doc.item_brush.reset();
    ++doc.revision;
}

// Installs the state from before the entry. Snapshots are copied out, not moved, because redo_one
// needs the same entry intact later.
void undo_one(EditorDoc& doc, const Edit& entry) {
    if (const auto* cells = std::get_if<edit::Cells>(&entry)) {
        core::revert_changes(doc.map, cells->changes);
        for (auto it = cells->changes.rbegin(); it != cells->changes.rend(); ++it)
            doc.changed_cells.push_back({it->column, it->row});
        ++doc.revision;
    } else if (const auto* level = std::get_if<edit::Level>(&entry)) {
        doc.map.level = *level->before;
        after_level_installed(doc);
    } else if (const auto* whole = std::get_if<edit::Map>(&entry)) {
        doc.map = *whole->before;
        // A map replaced whole is reported through scenery_dirty, which this call sets, and not
        // through a list of cells.
        fit_view_to_map(doc);
    }
}

void redo_one(EditorDoc& doc, const Edit& entry) {
    if (const auto* cells = std::get_if<edit::Cells>(&entry)) {
        core::apply_changes(doc.map, cells->changes);
        append_cells(doc, cells->changes);
        ++doc.revision;
    } else if (const auto* level = std::get_if<edit::Level>(&entry)) {
        doc.map.level = *level->after;
        after_level_installed(doc);
    } else if (const auto* whole = std::get_if<edit::Map>(&entry)) {
        doc.map = *whole->after;
        fit_view_to_map(doc);
    }
}

}  // namespace

bool cell_inside(const core::CustomMap& map, std::int32_t column, std::int32_t row) {
    return column >= 0 && row >= 0 && column < map.width && row < map.height;
}

// Also false when the glyphs are fewer than width times height. The bounds test comes first, so
// cell_index gets no negative coordinate.
bool cell_exists(const core::CustomMap& map, std::int32_t column, std::int32_t row) {
    return cell_inside(map, column, row) && cell_index(map, column, row) < map.glyphs.size();
}

EditorDoc new_editor_doc(std::uint64_t id, std::string name, std::string description, core::CustomMap map) {
    EditorDoc doc;
    doc.id = id;
    doc.name = std::move(name);
    doc.description = std::move(description);
    doc.map = std::move(map);
    // Integer halves put the cursor on a cell while the view centre keeps the fraction: 13 columns
    // give column 6 and x 6.5.
    doc.cursor = {doc.map.width / 2, doc.map.height / 2};
    doc.view_centre = {static_cast<float>(doc.map.width) * 0.5f, static_cast<float>(doc.map.height) * 0.5f};
    // The tape is still empty here, so the tape state comes out 0; whoever sets a tape afterwards
    // has to work it out again.
    recheck_doc(doc);
    return doc;
}

// The numbers index the eight flags in trick_groups_in and double as the refusal codes 0..7 of
// EditorEvent, so a new group means changing both.
std::optional<std::uint8_t> trick_group(char32_t glyph) {
    switch (glyph) {
        case U'o': return 0;
        case U'/':
        case U'\\': return 1;
        case U'<':
        case U'>':
        case U'L':
        case U'^':
        case U'v': return 2;
        case U'E': return 3;
        case U'=':
        case U'@': return 4;
        case U'A':
        case U'B': return 5;
        case U'e':
        case U'n':
        case U's':
        case U'w': return 6;
        case U'~': return 7;
        default: return std::nullopt;
    }
}

std::vector<std::uint8_t> trick_groups_in(const core::CustomMap& map) {
    std::array<bool, 8> seen{};
    for (const char32_t g : map.glyphs)
        if (const auto group = trick_group(g)) seen[*group] = true;
    std::vector<std::uint8_t> out;
    for (std::uint8_t i = 0; i < seen.size(); ++i)
        if (seen[i]) out.push_back(i);
    return out;
}

std::uint8_t draft_tape_state(const core::CustomMap& map, std::string_view tape) {
    if (map.kind != core::MapKind::Desafio || tape.empty()) return 0;
    const auto parsed = core::parse_challenge(tape);
    // A tape that parses but was not played on a custom map counts as stale, like one that does
    // not parse.
    if (!parsed || !parsed->on_map) return 2;
    const auto id = core::custom_map_id(map);
    return id && parsed->map == *id ? 1 : 2;
}

// Works in two stages: the level check needs the map that the legend check builds, so when the
// legend fails its problems are the whole list and the badge is off.
void recheck_doc(EditorDoc& doc) {
    auto built = core::check_custom_legend(doc.map);
    if (built) {
        doc.findings = core::check_custom_level(*built);
        doc.symmetric = built->symmetry != kNotSymmetric;
    } else {
        doc.findings = std::move(built).error();
        doc.symmetric = false;
    }
    doc.warning_count = static_cast<std::uint64_t>(
        std::count_if(doc.findings.begin(), doc.findings.end(), [](const core::MapProblem& p) { return p.warning; }));
    // Both counts come from the same list, so the subtraction cannot wrap: 5 findings with 2
    // warnings leave 3 errors.
    doc.error_count = doc.findings.size() - doc.warning_count;
    doc.tape_state = draft_tape_state(doc.map, doc.tape);
    doc.tricks_in_use = trick_groups_in(doc.map);
}

char32_t doc_tile_at(const EditorDoc& doc, std::int32_t column, std::int32_t row) {
    // The preview is asked before the bounds, so an overlay cell outside the map still shows its
    // own glyph.
    if (const auto it = doc.preview.find({column, row}); it != doc.preview.end()) return it->second;
    if (!cell_exists(doc.map, column, row)) return U'#';
    const char32_t g = doc.map.glyphs[cell_index(doc.map, column, row)];
    // The sample may be older than the map. A sampled cell painted since then is no longer floor
    // and shows what was painted.
    if (g == U'.' && doc.crate_sample && doc.crate_sample->contains({column, row})) return U'b';
    return g;
}

// Undone entries describe a state the new edit has left behind, so redo is emptied. At the limit
// the oldest entry goes: the 201st push drops the first.
void push_undo(EditorDoc& doc, Edit edit) {
    doc.undo.push_back(std::move(edit));
    if (doc.undo.size() > kUndoLimit) doc.undo.pop_front();
    doc.redo.clear();
    ++doc.edits;
}

// Records changes the caller has already made; it writes no glyph itself. When no cell really
// changed it returns early, which leaves redo and the edit count as they were.
void record_cell_edit(EditorDoc& doc, std::vector<core::CellChange> changes) {
    std::erase_if(changes, [](const core::CellChange& c) { return c.old_glyph == c.new_glyph; });
    if (changes.empty()) return;
    // Must come before the move below, which takes the changes away.
    append_cells(doc, changes);
    ++doc.revision;
    push_undo(doc, edit::Cells{std::move(changes)});
}

void set_preview(EditorDoc& doc, CellGlyphs overlay) {
    if (overlay == doc.preview) return;
    // The old overlay's cells are reported as well as the new ones, since a cell that leaves the
    // preview has to be drawn as map again.
    append_overlay_cells(doc, doc.preview);
    ++doc.revision;
    append_overlay_cells(doc, overlay);
    ++doc.revision;
    doc.preview = std::move(overlay);
    ++doc.preview_revision;
}

void clear_preview(EditorDoc& doc) { set_preview(doc, {}); }

// Nothing is added to the history: a drag restores its snapshot, a stroke reverts its cells. With
// neither pending the preview stays, so a caller that wants it gone clears it itself.
void cancel_edit(EditorDoc& doc) {
    if (doc.actor_drag) {
        doc.map.level = *doc.actor_drag->before;
        doc.actor_drag.reset();
        ++doc.revision;
        return;
    }
    if (!doc.stroke) return;
    // Only a freehand stroke holds changes before its release: its cells go back.
    if (!doc.stroke->changes.empty()) {
        append_cells(doc, doc.stroke->changes);
        ++doc.revision;
        core::revert_changes(doc.map, doc.stroke->changes);
    }
    doc.stroke.reset();
    clear_preview(doc);
}

// The cancel comes first because entries fit the map as it was recorded, without half a stroke on
// it. It happens even when the result is false.
bool undo_edit(EditorDoc& doc) {
    cancel_edit(doc);
    if (doc.undo.empty()) return false;
    Edit entry = std::move(doc.undo.back());
    doc.undo.pop_back();
    undo_one(doc, entry);
    doc.redo.push_back(std::move(entry));
    // Counts up on undo too, so the document differs from its saved count although the map went
    // back.
    ++doc.edits;
    return true;
}

bool redo_edit(EditorDoc& doc) {
    cancel_edit(doc);
    if (doc.redo.empty()) return false;
    Edit entry = std::move(doc.redo.back());
    doc.redo.pop_back();
    redo_one(doc, entry);
    // Not push_undo: the limit holds already, since every new edit empties redo.
    doc.undo.push_back(std::move(entry));
    ++doc.edits;
    return true;
}

// The sample depends on the roll number and the map alone, so the same pair gives the same crates.
// The count starts at 1 and is raised first, so a new document's first roll is number 2.
void roll_crates(EditorDoc& doc) {
    ++doc.crate_rolls;
    std::uint64_t state = doc.crate_rolls * kGolden;
    CellSet sample;
    const core::CustomMap& map = doc.map;
    for (std::int32_t row = 0; row < map.height; ++row) {
        for (std::int32_t column = 0; column < map.width; ++column) {
            if (!cell_exists(map, column, row) || map.glyphs[cell_index(map, column, row)] != U'.') continue;
            // Floor cells alone advance the state, so painting over one shifts the draws of the
            // floor cells after it.
            state += kGolden;
            std::uint64_t z = state;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z = z ^ (z >> 31);
            // The remainder is 0..99, so caixotes is a percentage: 70 accepts 0..69, and 0 places
            // no crate.
            if (z % 100 < map.caixotes) sample.insert({column, row});
        }
    }
    doc.crate_sample = std::move(sample);
    doc.crate_seed = doc.crate_rolls;
    doc.scenery_dirty = true;
}

// Leaves crate_rolls alone, so the next roll gives a new sample, not the hidden one.
void hide_crates(EditorDoc& doc) {
    doc.crate_sample.reset();
    doc.scenery_dirty = true;
}

// Drops whatever referred to cells of the former map and pulls cursor and view inside the new one.
void fit_view_to_map(EditorDoc& doc) {
    doc.scenery_dirty = true;
    doc.selection.reset();
    doc.selected_actor.reset();
    doc.crate_sample.reset();
    const std::int32_t w = doc.map.width, h = doc.map.height;
    // Skipped for an empty map, where the upper bound would be -1 and std::clamp undefined. A
    // cursor at column 20 on a map now 13 wide moves to 12.
    if (w > 0 && h > 0) doc.cursor = {std::clamp(doc.cursor.col, 0, w - 1), std::clamp(doc.cursor.row, 0, h - 1)};
    doc.view_centre = {std::clamp(doc.view_centre.x, 0.0f, static_cast<float>(std::max(w, 0))),
                       std::clamp(doc.view_centre.y, 0.0f, static_cast<float>(std::max(h, 0)))};
}

std::vector<Cell> find_switch_cells(const EditorDoc& doc) {
    std::vector<Cell> out;
    for (std::int32_t row = 0; row < doc.map.height; ++row)
        for (std::int32_t column = 0; column < doc.map.width; ++column)
            if (cell_exists(doc.map, column, row) && doc.map.glyphs[cell_index(doc.map, column, row)] == U'S')
                out.push_back({column, row});
    return out;
}

// The flag alone is not enough: undoing a whole-map entry can change the map's kind while the flag
// stays set.
bool on_actor_layer(const EditorDoc& doc) { return doc.actor_layer && doc.map.kind == core::MapKind::Desafio; }

void toggle_actor_layer(EditorDoc& doc) {
    if (doc.map.kind != core::MapKind::Desafio) return;
    cancel_edit(doc);
    doc.paste_mode = false;
    doc.selection.reset();
    // Needed besides cancel_edit, which clears the preview only when a stroke was pending.
    clear_preview(doc);
    doc.actor_layer = !doc.actor_layer;
    doc.item_brush.reset();
    // Asked after the flip, so the tool is judged against the layer just entered.
    if (!offered_on_layer(doc, doc.tool)) doc.tool = Tool::Pencil;
    ++doc.revision;
}

void enter_actor_layer(EditorDoc& doc) {
    if (doc.actor_layer) return;
    toggle_actor_layer(doc);
}

std::size_t enemy_kind_count() { return core::loaded_enemies(core::campaign_data()).size(); }

// An index past the end, which includes any index when no content loaded, gives the fallback key.
std::string enemy_kind_key(std::uint64_t index) {
    const auto defs = core::loaded_enemies(core::campaign_data());
    return index < defs.size() ? defs[index].id : std::string("toupeira");
}

std::optional<std::uint64_t> enemy_kind_index(std::string_view key) {
    const auto defs = core::loaded_enemies(core::campaign_data());
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].id == key) return i;
    return std::nullopt;
}

void select_enemy_kind(EditorDoc& doc, std::uint64_t index) {
    if (index >= enemy_kind_count()) return;
    doc.actor_kind = index;
    doc.tool = Tool::Pencil;
}

// Points into the level's own list, so the result must not be kept across a change of that list.
// If several actors share the cell, the first is returned.
const core::PlacedActor* actor_at(const core::CustomLevel& level, Cell cell) {
    for (const core::PlacedActor& a : level.atores)
        if (a.column == cell.col && a.row == cell.row) return &a;
    return nullptr;
}

// Neither records an undo entry nor raises the revision; both are left to the caller. A selection
// on the cell is dropped even if no actor stood there.
void remove_actors_at(EditorDoc& doc, std::int32_t column, std::int32_t row) {
    if (doc.map.level)
        std::erase_if(doc.map.level->atores,
                      [&](const core::PlacedActor& a) { return a.column == column && a.row == row; });
    if (doc.selected_actor == Cell{column, row}) doc.selected_actor.reset();
}

EditorDoc::EditorDoc() = default;
EditorDoc::EditorDoc(const EditorDoc&) = default;
EditorDoc::EditorDoc(EditorDoc&&) noexcept = default;
EditorDoc& EditorDoc::operator=(const EditorDoc&) = default;
EditorDoc& EditorDoc::operator=(EditorDoc&&) noexcept = default;
EditorDoc::~EditorDoc() = default;

}  // namespace kestrova::client::editor
