#pragma once
// Keeps the editor menu's highlighted row in view: once for each cursor it
// is moved to, so a pointer that scrolls the list afterwards is not fought.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor {

// System.
void scroll_menu_to_cursor(engine::World& world);

}  // namespace kestrova::client::editor
