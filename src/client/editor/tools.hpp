#pragma once
// The editing tools: a press, drags and a release at map cells become
// changes of the open document, each drag one undoable edit. Painting goes
// through the core's cell operations, which apply the mirror mode. Nothing
// here knows about screens or devices.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "client/editor/doc.hpp"

namespace kestrova::client::editor {

// The secondary button always acts as the eraser.
enum class Button : std::uint8_t { Primary, Secondary };

enum class SelectionTransform : std::uint8_t { Rotate, FlipHorizontal, FlipVertical };

// The press; true when a drag began, to be followed by drag_tool_to and finish_drag.
bool apply_tool_at(EditorDoc& doc, std::int32_t column, std::int32_t row, Button button);
void drag_tool_to(EditorDoc& doc, std::int32_t column, std::int32_t row);
// The release: the drag becomes one edit.
void finish_drag(EditorDoc& doc);

void set_hover_cell(EditorDoc& doc, std::optional<Cell> hover);
void transform_selection(EditorDoc& doc, SelectionTransform kind);

void pick_glyph_at(EditorDoc& doc, std::int32_t column, std::int32_t row);
void pick_actor_at(EditorDoc& doc, std::int32_t column, std::int32_t row);
void pick_brush_glyph(EditorDoc& doc, char32_t glyph);
void rotate_brush_glyph(EditorDoc& doc);
// The mirror mode after the current one; the quarter turn only on square maps.
Mirror next_mirror(const EditorDoc& doc);
void select_pencil(EditorDoc& doc);

// The trick group a glyph would add beyond the two a map may hold.
std::optional<std::uint8_t> trick_refusal(std::span<const std::uint8_t> tricks_in_use, char32_t glyph);

// Clamped into the map; an empty map leaves the cell as it is.
Cell clamp_cell(std::int32_t width, std::int32_t height, std::int32_t column, std::int32_t row);

// Each cell keeps its first old glyph and takes the last new one.
void merge_stroke_changes(Stroke& stroke, const std::vector<core::CellChange>& changes);

void refresh_shape_preview(EditorDoc& doc);

// Whether a glyph is one of those a quarter turn changes.
bool turnable_glyph(char32_t glyph);

// The program's own tools' behaviours, which their rows of the tool table
// name: the press (as the tool pressed, the secondary button's eraser for
// the rest) with the glyph painted (true when a drag began), the drag
// on to a cell, the release; and the presses on a Challenge map's actors.
namespace tool {
bool freehand_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph);
void freehand_drag(EditorDoc& doc, Stroke& stroke, Cell cell);
void freehand_finish(EditorDoc& doc, Stroke& stroke);
bool shape_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph);
void shape_drag(EditorDoc& doc, Stroke& stroke, Cell cell);
void shape_finish(EditorDoc& doc, Stroke& stroke);
bool bucket_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph);
bool select_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph);
void select_drag(EditorDoc& doc, Stroke& stroke, Cell cell);
bool dropper_press(EditorDoc& doc, Tool self, Cell cell, char32_t glyph);
bool place_actor(EditorDoc& doc, Cell cell);
bool erase_actors(EditorDoc& doc, Cell cell);
bool pick_actor(EditorDoc& doc, Cell cell);
}  // namespace tool

}  // namespace kestrova::client::editor
