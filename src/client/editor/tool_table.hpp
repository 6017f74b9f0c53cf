#pragma once
// The editor's tools, one row a tool: what it is called and shows, how it is
// chosen, what it does on the grid and what it offers beside the tool bar and
// in the menu. The program's own are the rows of tool_table.cpp, in the order
// of the tool bar and of the gamepad's tool cycle; a tool without its press
// stops the build. A test app's tool is added after them from its plugin
// (`add_editor_tool`), and every part of the editor that lists the tools (the
// tool bar, the keys, the gamepad) finds it there.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "client/editor/doc.hpp"
#include "client/editor/editor.hpp"
#include "engine/window/key_code.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::editor {

namespace hub {
enum class EditorText : std::uint8_t;
}

// The glyph a tool paints.
enum class ToolGlyph : std::uint8_t { Brush, EraserGround };

// A button of the tool's options: an icon, or a swatch of a glyph's colour.
struct ToolOption {
    std::uint8_t icon = 0;
    std::optional<char32_t> swatch;
    bool selected = false;
    std::optional<EditorAction> action;  // none: drawn, cannot act
    friend bool operator==(const ToolOption&, const ToolOption&) = default;
};

struct ToolDesc {
    std::string_view name{};               // what a capture's start calls it (empty: no name)
    hub::EditorText text{};                // its name on the status line
    std::uint8_t icon = 0;                 // its tool-bar picture
    std::optional<engine::KeyCode> key{};  // the key that takes it
    ToolGlyph glyph = ToolGlyph::Brush;
    // It changes cells: refused on a read-only map, and with the brush it is
    // held to the two tricks a map may use.
    bool paints = true;
    // A primary press outside the map still reaches it (it clamps or clips).
    bool outside_map = false;
    // Choosing a brush while it is held keeps it; otherwise the pencil takes over.
    bool keeps_brush_choice = true;
    // The press on the map's scenery, given the tool that presses (the
    // eraser for any tool's secondary button) and the glyph it paints; true
    // when a drag began (a stroke of that tool), which `drag` follows and
    // `finish` ends as one edit. A drag's cells painted as it goes are put
    // back when it is cancelled.
    bool (*press)(EditorDoc&, Tool self, Cell, char32_t glyph) = nullptr;
    void (*drag)(EditorDoc&, Stroke&, Cell) = nullptr;
    void (*finish)(EditorDoc&, Stroke&) = nullptr;
    // The press on a Challenge map's actor layer; none: not offered there.
    bool (*actor_press)(EditorDoc&, Cell) = nullptr;
    // Its buttons beside the tool bar; none: the brush's turn when the brush turns.
    void (*options)(const EditorDoc&, std::vector<ToolOption>&) = nullptr;
    // What it adds to the editor's menu.
    void (*menu)(const EditorDoc&, std::vector<EditorAction>&) = nullptr;
};

// The program's own tools, in the tool bar's order.
std::span<const ToolDesc> own_tools();

// A resource of the editor plugin: the tools added after the program's own.
// A deque, so that a row keeps its address while more are added.
struct EditorTools {
    std::deque<ToolDesc> added;
};

// Adds a tool after the program's own; called from a plugin that requires the editor's.
Tool add_editor_tool(engine::App& app, ToolDesc row);

// Every tool, the program's own first; `added` may be absent.
std::vector<Tool> editor_tools(const EditorTools* added);

// The tools offered on the document's layer: on a Challenge map's actor layer
// those that place, erase or pick actors.
bool offered_on_layer(const EditorDoc& doc, Tool tool);

// The tool's name for a capture's start, among the program's own.
std::optional<Tool> tool_named(std::string_view name);

// The current tool's buttons beside the tool bar; none on the actor layer.
std::vector<ToolOption> tool_options(const EditorDoc& doc);

}  // namespace kestrova::client::editor
