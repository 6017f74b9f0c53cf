#pragma once
// The level being edited: one player-made map and everything the editor keeps
// about it while it is open. Every change of the map goes through the
// operations here and in tools.hpp and challenge.hpp, so that it is recorded
// for undo, counted for saving and reported to the view.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "core/game/grid.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/custom_edit.hpp"
#include "core/maps/problems.hpp"

namespace kestrova::client::editor {

using Cell = core::GridCell;
// The editor's mirror modes are the core's painting symmetries, in the same order.
using Mirror = core::Symmetry;

struct CellHash {
    std::size_t operator()(const Cell& c) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{static_cast<std::uint32_t>(c.col)} << 32) |
                                          static_cast<std::uint32_t>(c.row));
    }
};
using CellGlyphs = std::unordered_map<Cell, char32_t, CellHash>;
using CellSet = std::unordered_set<Cell, CellHash>;

struct ToolDesc;

// A tool is its row of the tool table (tool_table.hpp), which says what it
// is called, how it is chosen and what it does on the grid. The program's
// own tools are named here; a test app's are added after them.
class Tool {
public:
    constexpr explicit Tool(const ToolDesc& row) : row_(&row) {}
    const ToolDesc& desc() const { return *row_; }
    friend constexpr bool operator==(Tool, Tool) = default;

    static const Tool Pencil, Eraser, Bucket, Line, Rectangle, Select, Dropper;

private:
    const ToolDesc* row_;
};

inline constexpr std::size_t kUndoLimit = 200;

// A pending cell drag. `index` finds a cell's change, so each cell occurs
// once with the glyph it had before the stroke and the one it has now.
struct Stroke {
    std::vector<core::CellChange> changes;
    std::unordered_map<Cell, std::size_t, CellHash> index;
    Cell start;
    Cell last;
    char32_t glyph = U'#';
    Tool tool = Tool::Pencil;
};

// A pending drag on the actor layer.
struct ActorDrag {
    enum Kind : std::uint8_t { Move = 0, Erase = 1 };
    std::shared_ptr<const core::CustomLevel> before;
    Cell last;
    std::uint8_t kind = Move;
};

// History entries. Snapshots are immutable and shared, so an entry is cheap
// to move between the two histories.
namespace edit {
struct Cells {
    std::vector<core::CellChange> changes;
};
struct Level {
    std::shared_ptr<const core::CustomLevel> before;
    std::shared_ptr<const core::CustomLevel> after;
};
struct Map {
    std::shared_ptr<const core::CustomMap> before;
    std::shared_ptr<const core::CustomMap> after;
};
}  // namespace edit
using Edit = std::variant<edit::Cells, edit::Level, edit::Map>;

// Notice codes queued by the document and its tools; the editor's actions
// turn them into status notices and add codes of their own.
enum class EditorEvent : std::uint8_t {
    TrickRefusedFirst = 0,  // 0..7: a glyph of that trick group, refused beside two others
    TrickRefusedLast = 7,
    OneAxisMirrorOnArena = 8,
    PieceBreaksMirror = 9,
    Copied = 11,
    CutDone = 12,
    NoSelection = 13,
    NothingCopied = 14,
};
inline EditorEvent trick_refused_event(std::uint8_t group) { return static_cast<EditorEvent>(group); }

struct ViewPoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

struct LayoutRect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct EditorDoc {
    std::uint64_t id = 0;
    std::string name;
    std::string description;
    std::string tape;  // challenge text of a recorded win; empty when none
    std::string code;
    std::string base;
    core::CustomMap map;
    std::vector<core::MapProblem> findings;
    std::uint64_t error_count = 0;
    std::uint64_t warning_count = 0;
    bool symmetric = false;
    std::uint8_t tape_state = 0;  // 0 none, 1 won on this very map, 2 stale or unreadable
    std::vector<std::uint8_t> tricks_in_use;
    std::deque<Edit> undo;  // oldest first
    std::vector<Edit> redo;  // most recently undone last
    std::uint64_t edits = 1;
    std::vector<Cell> changed_cells;
    std::uint64_t revision = 0;
    std::uint64_t preview_revision = 0;
    bool scenery_dirty = true;
    std::optional<Stroke> stroke;
    std::optional<ActorDrag> actor_drag;
    std::optional<std::uint64_t> item_brush;  // index into kItemKeys
    CellGlyphs preview;
    std::optional<CellSet> crate_sample;
    std::uint64_t crate_seed = 0;
    std::uint64_t crate_rolls = 1;
    std::optional<std::pair<Cell, Cell>> selection;  // anchor, end
    std::optional<core::LayoutPattern> clipboard;
    bool paste_mode = false;
    std::optional<Cell> hover;
    Cell cursor;
    char32_t brush = U'#';
    char32_t eraser_glyph = U'.';
    Tool tool = Tool::Pencil;
    Mirror mirror = Mirror::NoMirror;
    bool rect_filled = true;
    bool hand = false;
    bool read_only = false;
    ViewPoint view_centre;
    float zoom = 16.0f;
    std::optional<LayoutRect> panel_rect;
    bool actor_layer = false;
    std::uint64_t actor_kind = 0;
    std::uint64_t wave_kind = 0;
    bool new_actor_hard_only = false;
    std::uint8_t new_actor_from = 1;
    std::optional<Cell> selected_actor;
    std::vector<EditorEvent> events;

    // Made, copied and ended in doc.cpp, once, not in every file that copies the record.
    EditorDoc();
    EditorDoc(const EditorDoc&);
    EditorDoc(EditorDoc&&) noexcept;
    EditorDoc& operator=(const EditorDoc&);
    EditorDoc& operator=(EditorDoc&&) noexcept;
    ~EditorDoc();
};

EditorDoc new_editor_doc(std::uint64_t id, std::string name, std::string description, core::CustomMap map);

// Refreshes the findings and their counts, the symmetry badge, the tape state
// and the trick groups in use.
void recheck_doc(EditorDoc& doc);

// Whether a draft's tape proves its map: 0 no tape or not a challenge map,
// 1 a tape won on exactly this map, 2 a stale or unreadable tape.
std::uint8_t draft_tape_state(const core::CustomMap& map, std::string_view tape);

// The trick group of a glyph (0..7), none for every glyph outside the tricks.
std::optional<std::uint8_t> trick_group(char32_t glyph);
// The trick groups the cells hold, ascending, each once.
std::vector<std::uint8_t> trick_groups_in(const core::CustomMap& map);

bool cell_exists(const core::CustomMap& map, std::int32_t column, std::int32_t row);
bool cell_inside(const core::CustomMap& map, std::int32_t column, std::int32_t row);
// The glyph the view shows at a cell: preview, then the map ("#" outside),
// with sampled floor shown as a crate.
char32_t doc_tile_at(const EditorDoc& doc, std::int32_t column, std::int32_t row);

void push_undo(EditorDoc& doc, Edit edit);
void record_cell_edit(EditorDoc& doc, std::vector<core::CellChange> changes);
void set_preview(EditorDoc& doc, CellGlyphs overlay);
void clear_preview(EditorDoc& doc);
// Aborts the pending stroke or actor drag and restores what it changed.
void cancel_edit(EditorDoc& doc);

// Takes back the newest recorded edit (or reapplies the newest undone one);
// false when the history is empty.
bool undo_edit(EditorDoc& doc);
bool redo_edit(EditorDoc& doc);

void roll_crates(EditorDoc& doc);
void hide_crates(EditorDoc& doc);
void fit_view_to_map(EditorDoc& doc);
std::vector<Cell> find_switch_cells(const EditorDoc& doc);

bool on_actor_layer(const EditorDoc& doc);
void toggle_actor_layer(EditorDoc& doc);
void enter_actor_layer(EditorDoc& doc);

// The enemy kinds are the campaign's enemy definitions in content order;
// none when the content failed to load.
std::size_t enemy_kind_count();
std::string enemy_kind_key(std::uint64_t index);
std::optional<std::uint64_t> enemy_kind_index(std::string_view key);
void select_enemy_kind(EditorDoc& doc, std::uint64_t index);

const core::PlacedActor* actor_at(const core::CustomLevel& level, Cell cell);
void remove_actors_at(EditorDoc& doc, std::int32_t column, std::int32_t row);

}  // namespace kestrova::client::editor
