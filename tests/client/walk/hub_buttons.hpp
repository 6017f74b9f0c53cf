#pragma once
// The level hub's and the editor's buttons as the pointer finds them on the
// window: the middle of the first shown button whose action a walk names,
// optionally the one whose texts include a label (the order chips all carry
// one code; a card's type badge shares its word with a filter chip).

#include <functional>
#include <optional>
#include <string_view>

#include "client/editor/editor.hpp"
#include "engine/app/world.hpp"

namespace kestrova::testing {

struct WindowPoint {
    int x = 0, y = 0;  // window pixels
};

std::optional<WindowPoint> hub_button(engine::World& world,
                                      const std::function<bool(const client::editor::EditorAction&)>& wanted,
                                      std::string_view label = {});
// The level browser's action of `code`, whatever its arguments.
std::function<bool(const client::editor::EditorAction&)> community_code(std::uint8_t code);

}  // namespace kestrova::testing
