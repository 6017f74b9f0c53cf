#pragma once
// The one way the keyboard, the mouse, touches and gamepads reach the
// editor: the keys' part here, the devices' gestures in pointer.hpp, and the
// system that reads the devices each frame and queues the actions it
// collected as one list.

#include <cstdint>
#include <span>
#include <vector>

#include "client/editor/editor.hpp"
#include "engine/window/input.hpp"

namespace kestrova::engine {
class World;
struct Gamepads;
}  // namespace kestrova::engine
namespace kestrova::client::editor {
struct EditorTools;
}
namespace kestrova::client::input {
enum class NavAction : std::uint8_t;
}

namespace kestrova::client::editor::view {

// The keys of this frame over an open document with nothing open over it.
// Brushes, enemy kinds and arrow panning change the document at once; the
// rest comes back as actions, in order.
// The tools' keys are those of the tool table and of the tools `added` after it.
std::vector<EditorAction> key_actions(const engine::KeyInput& keys, const engine::Gamepads* pads, EditorDoc& doc,
                                      float dt, const EditorTools* added = nullptr);

// While a dialog is open over the document: the frame's navigation as the
// dialog's actions, and Ctrl+Z (with Shift, redo).
std::vector<EditorAction> dialog_actions(const EditorDialog& dialog, std::span<const input::NavAction> nav,
                                         bool command, bool shift, bool z_pressed);

// On the hub's challenge play sheet: its choice moves, its start and close.
std::vector<EditorAction> challenge_sheet_actions(std::span<const input::NavAction> nav);

// The floating panel the map leaves free: a Challenge map's item banner or
// actor inspector, else none.
std::optional<LayoutRect> floating_panel_rect(const EditorDoc& doc, const LayoutRect& canvas, float button_size);

// System.
void editor_input(engine::World& world);

}  // namespace kestrova::client::editor::view
