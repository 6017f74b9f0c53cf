#pragma once
// The UI kit every screen is built from. Its builders queue nodes and keep
// nothing: texts (text.hpp), node shapes (nodes.hpp), frames and pictures
// (frame.hpp), the look every screen shares (style.hpp, palette.hpp) and its
// touch sizes (sizes.hpp), the selection model (select.hpp, and on screens
// laid out in two dimensions select_spatial.hpp), lists
// (list.hpp), the widgets of the menu pages (header, heading, boxes,
// captions, emblem, fields, icons, meter, arrow_button) and the
// compare-then-write setters (writes.hpp). The plugin animates the markers of
// anim.hpp.

#include <cstdint>

namespace kestrova::engine {
class App;
}

namespace kestrova::client::ui {

// Pictures pulse and figures step in Animate, before the screens of the
// frame are rebuilt; sparkles fade in Sparkle, which a screen that spawns
// them orders after its build, so a new sparkle shows its phase at once.
enum class UiSet : std::uint8_t { Animate, Sparkle };

void plugin(engine::App& app);

}  // namespace kestrova::client::ui
