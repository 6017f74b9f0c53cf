/*
 * Turns presses and drags on the grid into edits of an `EditorDoc`. A press enters through
 * `apply_tool_at`, which settles the tool, the layer and the refusals before calling the tool's
 * row. If that leaves a `Stroke` or an `ActorDrag` in the document, `drag_tool_to` carries it on
 * and `finish_drag` closes it. Freehand strokes paint as they go and gather their changes, shapes
 * show a preview and paint at the end, and the bucket and a paste edit at once. The remaining
 * functions change the brush, the selection or the clipboard.
 */
#include "client/editor/tools.hpp"

#include <algorithm>
#include <memory>

#include "client/editor/challenge.hpp"
#include "client/editor/tool_table.hpp"

namespace kestrova::client::editor {

namespace {

// Brushes compare with every belt as ">" and every vent as "n".
char32_t brush_family(char32_t g) {
    switch (g) {
        case U'<':
        case U'>':
        case U'^':
        case U'v': return U'>';
        case U'e':
        case U'n':
        case U's':
        case U'w': return U'n';
        default: return g;
    }
}

// The revision rises once a call, however many cells are listed. No undo step is made here; a
// freehand stroke makes its own when it finishes.
void report_changes(EditorDoc& doc, const std::vector<core::CellChange>& changes) {
    for (const core::CellChange& c : changes) doc.changed_cells.push_back({c.column, c.row});
    ++doc.revision;
}

// A placed pick-up replaces whatever pick-up the cell held.
void place_fixed_item(EditorDoc& doc, std::uint64_t item, Cell cell) {
    if (item >= kItemKeys.size() || !cell_inside(doc.map, cell.col, cell.row) || !doc.map.level) return;
    // The work is done on a copy, and the document's level is replaced only if the normalized
    // result differs. A placement that changes nothing thus adds neither a revision nor an undo
    // step.
    auto before = std::make_shared<const core::CustomLevel>(*doc.map.level);
    auto after = std::make_shared<core::CustomLevel>(*before);
    std::erase_if(after->itens_fixos,
                  [&](const core::MapFixedItem& f) { return f.column == cell.col && f.row == cell.row; });
    after->itens_fixos.push_back({std::string(kItemKeys[item]), cell.col, cell.row});
    normalize_level(*after);
    if (*after == *before) return;
    doc.map.level = *after;
    ++doc.revision;
    push_undo(doc, edit::Level{std::move(before), std::move(after)});
}

void drag_actor(EditorDoc& doc, Cell cell) {
    ActorDrag& drag = *doc.actor_drag;
    if (drag.kind == ActorDrag::Erase) {
        // The whole line from the last cell is cleared, so a fast pointer does not skip the actors
        // between two positions.
        for (const Cell c : core::line_cells(drag.last.col, drag.last.row, cell.col, cell.row))
            remove_actors_at(doc, c.col, c.row);
        drag.last = cell;
        return;
    }
    if (!cell_inside(doc.map, cell.col, cell.row) || !doc.map.level) return;
    core::CustomLevel& level = *doc.map.level;
    // `drag.last` is where the actor stands, not where the pointer is, and it is how the actor is
    // found again. It therefore stays put when the target is taken or outside: an actor at column
    // 2 kept out of column 3 can still jump to a free column 4.
    if (actor_at(level, cell)) return;
    const auto it = std::find_if(level.atores.begin(), level.atores.end(), [&](const core::PlacedActor& a) {
        return a.column == drag.last.col && a.row == drag.last.row;
    });
    if (it == level.atores.end()) return;
    it->column = cell.col;
    it->row = cell.row;
    doc.selected_actor = cell;
    ++doc.revision;
    drag.last = cell;
}

// A shape's far corner is taken at most one cell outside the map: the map
// cells of the shape stay the same, and a pointer far away costs no more.
Cell near_map(const core::CustomMap& map, Cell c) {
    // On a map 20 wide, column 500 becomes 20 and column -9 becomes -1. Stopping at 19 would draw
    // an outline's far side on the last column. The `max` keeps the bounds in the order
    // `std::clamp` requires.
    return {std::clamp(c.col, -1, std::max(map.width, 0)), std::clamp(c.row, -1, std::max(map.height, 0))};
}

std::vector<Cell> shape_cells(const EditorDoc& doc, const Stroke& stroke) {
    // A line keeps its true end, because pulling the end in would change its slant. Any other tool
    // that uses the shape handlers gets a rectangle.
    if (stroke.tool == Tool::Line)
        return core::line_cells(stroke.start.col, stroke.start.row, stroke.last.col, stroke.last.row);
    const Cell far = near_map(doc.map, stroke.last);
    return core::rect_cells(stroke.start.col, stroke.start.row, far.col, far.row, doc.rect_filled);
}

core::LayoutPattern transformed(const core::LayoutPattern& p, SelectionTransform kind) {
    switch (kind) {
        case SelectionTransform::Rotate: return core::rotate_pattern(p);
        case SelectionTransform::FlipHorizontal: return core::mirror_pattern(p, true);
        case SelectionTransform::FlipVertical: return core::mirror_pattern(p, false);
    }
    return p;
}

}  // namespace

// Gives the group that would be one too many, or nothing when the glyph may be used. With groups 0
// and 2 in use, a glyph of group 2 passes and one of group 1 returns 1; with only group 0 in use
// both pass.
std::optional<std::uint8_t> trick_refusal(std::span<const std::uint8_t> tricks_in_use, char32_t glyph) {
    const auto group = trick_group(glyph);
    if (!group || tricks_in_use.size() < 2) return std::nullopt;
    if (std::find(tricks_in_use.begin(), tricks_in_use.end(), *group) != tricks_in_use.end()) return std::nullopt;
    return group;
}

Cell clamp_cell(std::int32_t width, std::int32_t height, std::int32_t column, std::int32_t row) {
    // Without any cells there is no range to clamp to, and `std::clamp` must not be given an upper
    // bound below the lower.
    if (width <= 0 || height <= 0) return {column, row};
    return {std::clamp(column, 0, width - 1), std::clamp(row, 0, height - 1)};
}

// A cell appears once in the stroke, with the glyph it had before the stroke and the latest one
// painted: '.' to '#' followed by '#' to '_' is kept as '.' to '_'. `index` holds positions in
// `changes`, so entries must not be removed while the stroke is still gathering.
void merge_stroke_changes(Stroke& stroke, const std::vector<core::CellChange>& changes) {
    for (const core::CellChange& c : changes) {
        const Cell cell{c.column, c.row};
        if (const auto it = stroke.index.find(cell); it != stroke.index.end()) {
            stroke.changes[it->second].new_glyph = c.new_glyph;
        } else {
            stroke.index.emplace(cell, stroke.changes.size());
            stroke.changes.push_back(c);
        }
    }
}

void select_pencil(EditorDoc& doc) {
    // An edit in progress is cancelled when another tool was held; with the pencil already in hand
    // it goes on undisturbed.
    if (doc.tool != Tool::Pencil) {
        cancel_edit(doc);
        doc.paste_mode = false;
        clear_preview(doc);
    }
    doc.tool = Tool::Pencil;
}

bool turnable_glyph(char32_t g) {
    switch (g) {
        case U'/':
        case U'\\':
        case U'<':
        case U'>':
        case U'^':
        case U'v':
        case U'e':
        case U'n':
        case U's':
        case U'w': return true;
        default: return false;
    }
}

// Returns true when a drag began and further cells should be sent to `drag_tool_to`. False covers
// both a refusal and an edit that was complete with the press.
bool apply_tool_at(EditorDoc& doc, std::int32_t column, std::int32_t row, Button button) {
    const Cell cell{column, row};
    const bool inside = cell_inside(doc.map, column, row);
    if (!inside && !(button == Button::Primary && doc.tool.desc().outside_map)) return false;

    if (doc.item_brush) {
        if (doc.read_only) return false;
        const std::uint64_t item = *doc.item_brush;
        // The item brush serves for one press, whichever button is used, and is spent even if the
        // placement changes nothing. A read-only document returns earlier and keeps it.
        doc.item_brush.reset();
        place_fixed_item(doc, item, cell);
        return false;
    }

    const Tool effective = button == Button::Secondary ? Tool::Eraser : doc.tool;
    const ToolDesc& tool = effective.desc();
    if (on_actor_layer(doc)) {
        // The actor handlers use the level without testing it, so its presence is made sure of
        // here.
        if (doc.read_only || !inside || !doc.map.level || !tool.actor_press) return false;
        return tool.actor_press(doc, cell);
    }

    if (doc.read_only && tool.paints) return false;
    const char32_t glyph = tool.glyph == ToolGlyph::EraserGround ? doc.eraser_glyph : doc.brush;
    // The trick limit applies to tools that paint the brush; the eraser paints its own ground
    // glyph and is not held to it.
    if (tool.paints && tool.glyph == ToolGlyph::Brush) {
        if (const auto group = trick_refusal(doc.tricks_in_use, glyph)) {
            doc.events.push_back(trick_refused_event(*group));
            return false;
        }
    }
    // The tool in effect is passed on and kept in the stroke, so a secondary-button drag goes on
    // erasing although `doc.tool` is another tool.
    return tool.press(doc, effective, cell, glyph);
}

namespace tool {

bool freehand_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph) {
    // This is a notice, not a refusal: the piece is painted all the same.
    if (!core::cell_symmetric(doc.mirror, doc.map.width, doc.map.height, cell.col, cell.row, glyph))
        doc.events.push_back(EditorEvent::PieceBreaksMirror);
    const auto changes = core::paint_cells(doc.map, {cell}, glyph, doc.mirror);
    doc.stroke = Stroke{{}, {}, cell, cell, glyph, self};
    report_changes(doc, changes);
    merge_stroke_changes(*doc.stroke, changes);
    return true;
}

// Painting along the line from the last cell closes the gaps a fast pointer leaves. Cells painted
// a second time are folded together by `merge_stroke_changes`.
void freehand_drag(EditorDoc& doc, Stroke& stroke, Cell cell) {
    const auto changes = core::paint_cells(
        doc.map, core::line_cells(stroke.last.col, stroke.last.row, cell.col, cell.row), stroke.glyph, doc.mirror);
    report_changes(doc, changes);
    merge_stroke_changes(stroke, changes);
    stroke.last = cell;
}

void freehand_finish(EditorDoc& doc, Stroke& stroke) {
    // Cells that ended with the glyph they began with are dropped, and a stroke left with none
    // makes no undo step.
    std::erase_if(stroke.changes, [](const core::CellChange& c) { return c.old_glyph == c.new_glyph; });
    if (!stroke.changes.empty()) push_undo(doc, edit::Cells{std::move(stroke.changes)});
}

// The map is untouched until `shape_finish`; up to then the shape exists as a preview.
bool shape_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph) {
    doc.stroke = Stroke{{}, {}, cell, cell, glyph, self};
    refresh_shape_preview(doc);
    return true;
}

void shape_drag(EditorDoc& doc, Stroke& stroke, Cell cell) {
    stroke.last = cell;
    refresh_shape_preview(doc);
}

void shape_finish(EditorDoc& doc, Stroke& stroke) {
    // The cells are worked out from the stroke passed in, since `finish_drag` has already emptied
    // `doc.stroke`. The fill mode is read now, so a change during the drag counts.
    const std::vector<Cell> cells = shape_cells(doc, stroke);
    clear_preview(doc);
    record_cell_edit(doc, core::paint_cells(doc.map, cells, stroke.glyph, doc.mirror));
}

bool bucket_press(EditorDoc& doc, Tool, Cell cell, char32_t glyph) {
    // The region is gathered in full before any cell is painted, so the fill does not meet its own
    // paint.
    const std::vector<Cell> region = core::flood_region(doc.map, cell.col, cell.row);
    record_cell_edit(doc, core::paint_cells(doc.map, region, glyph, doc.mirror));
    return false;
}

// In paste mode the press puts the clipboard down with its top left at the unclamped cell, and no
// drag follows. Otherwise it starts a one-cell selection, pulled to the nearest map cell.
bool select_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph) {
    if (!doc.paste_mode) {
        const Cell c = clamp_cell(doc.map.width, doc.map.height, cell.col, cell.row);
        doc.selection = std::pair{c, c};
        doc.stroke = Stroke{{}, {}, c, c, glyph, self};
        return true;
    }
    if (doc.clipboard)
        record_cell_edit(doc, core::paste_pattern(doc.map, *doc.clipboard, cell.col, cell.row, doc.mirror));
    return false;
}

void select_drag(EditorDoc& doc, Stroke& stroke, Cell cell) {
    const Cell c = clamp_cell(doc.map.width, doc.map.height, cell.col, cell.row);
    // The first corner stays where the press was, so the pair may run in either direction;
    // `transform_selection` puts it in order.
    if (doc.selection) doc.selection->second = c;
    stroke.last = c;
}

bool dropper_press(EditorDoc& doc, Tool, Cell cell, char32_t) {
    pick_glyph_at(doc, cell.col, cell.row);
    select_pencil(doc);
    return false;
}

bool place_actor(EditorDoc& doc, Cell cell) {
    // The level is copied before an actor is added, so adding it and dragging it on become one
    // undo step. On an occupied cell nothing is added and the actor there is taken up for moving.
    auto before = std::make_shared<const core::CustomLevel>(*doc.map.level);
    if (!actor_at(*doc.map.level, cell)) {
        doc.map.level->atores.push_back(core::PlacedActor{enemy_kind_key(doc.actor_kind), cell.col, cell.row,
                                                          doc.new_actor_hard_only, doc.new_actor_from});
        ++doc.revision;
    }
    doc.selected_actor = cell;
    doc.actor_drag = ActorDrag{std::move(before), cell, ActorDrag::Move};
    return true;
}

bool erase_actors(EditorDoc& doc, Cell cell) {
    // The copy comes before the first removal, so that undoing brings back the actor under the
    // press as well.
    auto before = std::make_shared<const core::CustomLevel>(*doc.map.level);
    remove_actors_at(doc, cell.col, cell.row);
    doc.actor_drag = ActorDrag{std::move(before), cell, ActorDrag::Erase};
    return true;
}

bool pick_actor(EditorDoc& doc, Cell cell) {
    pick_actor_at(doc, cell.col, cell.row);
    select_pencil(doc);
    return false;
}

}  // namespace tool

// An actor drag goes ahead of a stroke. A pointer still on the last handled cell causes no work.
void drag_tool_to(EditorDoc& doc, std::int32_t column, std::int32_t row) {
    const Cell cell{column, row};
    if (doc.actor_drag) {
        if (cell != doc.actor_drag->last) drag_actor(doc, cell);
        return;
    }
    if (!doc.stroke || cell == doc.stroke->last) return;
    // The handler is that of the tool that began the stroke, not of the tool now held.
    if (const auto drag = doc.stroke->tool.desc().drag) drag(doc, *doc.stroke, cell);
}

void refresh_shape_preview(EditorDoc& doc) {
    if (!doc.stroke) return;
    CellGlyphs overlay;
    // Images of map cells are map cells; what lies outside is never shown.
    for (const Cell c : shape_cells(doc, *doc.stroke)) {
        if (!cell_inside(doc.map, c.col, c.row)) continue;
        for (const Cell image : core::mirror_cells(doc.mirror, doc.map.width, doc.map.height, c.col, c.row))
            overlay.emplace(image, doc.stroke->glyph);
    }
    set_preview(doc, std::move(overlay));
}

void finish_drag(EditorDoc& doc) {
    if (doc.actor_drag) {
        // The drag is taken out of the document before it is closed, so the document no longer
        // counts as being dragged while the edit is recorded.
        const ActorDrag drag = std::move(*doc.actor_drag);
        doc.actor_drag.reset();
        if (!doc.map.level) return;
        auto after = std::make_shared<core::CustomLevel>(*doc.map.level);
        normalize_level(*after);
        doc.map.level = *after;
        // The comparison follows normalizing, so a drag that leaves an equal level, such as
        // erasing on empty cells, makes no undo step.
        if (*after == *drag.before) return;
        ++doc.revision;
        push_undo(doc, edit::Level{drag.before, std::move(after)});
        return;
    }
    if (!doc.stroke) return;
    // As with the actor drag, the stroke leaves the document first; a tool without a `finish`
    // simply ends here.
    Stroke stroke = std::move(*doc.stroke);
    doc.stroke.reset();
    if (const auto finish = stroke.tool.desc().finish) finish(doc, stroke);
}

void set_hover_cell(EditorDoc& doc, std::optional<Cell> hover) {
    doc.hover = hover;
    // The floating paste is shown with its top left at the hovered cell, and the part beyond the
    // map is left out. Glyphs lie row by row: in a pattern 3 wide, i = 2 and j = 1 read index 5.
    if (doc.paste_mode && doc.tool == Tool::Select && doc.clipboard && hover) {
        const core::LayoutPattern& p = *doc.clipboard;
        CellGlyphs overlay;
        for (std::int32_t j = 0; j < p.height; ++j)
            for (std::int32_t i = 0; i < p.width; ++i)
                if (cell_inside(doc.map, hover->col + i, hover->row + j))
                    overlay.emplace(Cell{hover->col + i, hover->row + j},
                                    p.glyphs[static_cast<std::size_t>(j) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(i)]);
        set_preview(doc, std::move(overlay));
    } else if (!doc.stroke && !doc.preview.empty()) {
        clear_preview(doc);
    }
}

void transform_selection(EditorDoc& doc, SelectionTransform kind) {
    if (doc.read_only) return;
    // A floating paste is turned in the clipboard and the map stays as it is. The preview is then
    // drawn again at the hovered cell, or at the cursor when nothing is hovered.
    if (doc.paste_mode) {
        if (!doc.clipboard) return;
        doc.clipboard = transformed(*doc.clipboard, kind);
        set_hover_cell(doc, doc.hover ? doc.hover : std::optional<Cell>(doc.cursor));
        return;
    }
    if (!doc.selection) {
        doc.events.push_back(EditorEvent::NoSelection);
        return;
    }
    const auto [a, b] = *doc.selection;
    const Cell lo{std::min(a.col, b.col), std::min(a.row, b.row)};
    const Cell hi{std::max(a.col, b.col), std::max(a.row, b.row)};
    // The pattern is copied before the area is cleared, or the eraser's ground would be turned
    // instead.
    const core::LayoutPattern turned = transformed(core::copy_pattern(doc.map, lo.col, lo.row, hi.col, hi.row), kind);
    // Clearing and pasting are merged, so they form one edit that remembers the glyphs from before
    // both. Mirroring is off for both, which keeps the change to this selection.
    Stroke scratch;
    merge_stroke_changes(scratch, core::paint_cells(doc.map, core::rect_cells(lo.col, lo.row, hi.col, hi.row, true),
                                                    doc.eraser_glyph, Mirror::NoMirror));
    merge_stroke_changes(scratch, core::paste_pattern(doc.map, turned, lo.col, lo.row, Mirror::NoMirror));
    record_cell_edit(doc, std::move(scratch.changes));
    // The selection follows the new size: a result 2 wide and 4 high at column 3, row 5 ends at
    // column 4, row 8.
    doc.selection = std::pair{lo, Cell{lo.col + turned.width - 1, lo.row + turned.height - 1}};
}

void pick_glyph_at(EditorDoc& doc, std::int32_t column, std::int32_t row) {
    if (on_actor_layer(doc)) {
        pick_actor_at(doc, column, row);
        return;
    }
    if (!cell_inside(doc.map, column, row)) return;
    // A cell within the bounds that does not exist is picked as '#'.
    doc.brush = cell_exists(doc.map, column, row)
                    ? doc.map.glyphs[static_cast<std::size_t>(row) * static_cast<std::size_t>(doc.map.width) +
                                     static_cast<std::size_t>(column)]
                    : U'#';
    // The eraser does not paint with the brush, so the pencil takes over to make the picked glyph
    // usable.
    if (doc.tool == Tool::Eraser) doc.tool = Tool::Pencil;
}

void pick_actor_at(EditorDoc& doc, std::int32_t column, std::int32_t row) {
    if (!doc.map.level) return;
    const core::PlacedActor* actor = actor_at(*doc.map.level, {column, row});
    if (!actor) return;
    // An unknown kind leaves the chosen kind as it was; the other settings are still taken from
    // the actor.
    if (const auto kind = enemy_kind_index(actor->tipo)) doc.actor_kind = *kind;
    doc.new_actor_hard_only = actor->so_dificil;
    doc.new_actor_from = actor->a_partir_de;
    doc.selected_actor = Cell{column, row};
}

void rotate_brush_glyph(EditorDoc& doc) { doc.brush = core::turn_glyph(doc.brush, 1); }

// A refused glyph leaves both brush and tool unchanged.
void pick_brush_glyph(EditorDoc& doc, char32_t glyph) {
    if (on_actor_layer(doc)) return;
    if (const auto group = trick_refusal(doc.tricks_in_use, glyph)) {
        doc.events.push_back(trick_refused_event(*group));
        return;
    }
    // Choosing '>' or 'n' while a brush of that family is held turns the brush instead of
    // resetting it. From '/' a choice of '>' is a plain change, as the families differ.
    if (brush_family(doc.brush) == brush_family(glyph) && turnable_glyph(doc.brush) &&
        (glyph == U'n' || glyph == U'>')) {
        rotate_brush_glyph(doc);
        return;
    }
    doc.brush = glyph;
    if (!doc.tool.desc().keeps_brush_choice) select_pencil(doc);
}

}  // namespace kestrova::client::editor
