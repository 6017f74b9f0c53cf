#pragma once
// The editable text fields of the menu pages, drawn as they stand when the
// page is built: at rest (gold text on a white plate) or being typed into
// (white text on a gold plate, followed by a caret span the text-entry
// systems blink). The typing itself belongs to the text-entry systems.

#include <optional>
#include <string>

#include "engine/app/commands.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

// A field of a settings or account row: at least 60 wide, its text's end
// (and the caret) held at the right edge.
void spawn_text_field(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::string text,
                      bool editing, float height);

struct CodeFieldDesc {
    std::string text;
    std::optional<float> width;  // none: the field takes the free width of its row
    std::string placeholder;     // shown while the text is empty and nobody types
    float height = 0;
    float font_size = 0;  // before the touch layout's rule
    bool editing = false;
};
// The code and name fields of the lobby and social pages.
void spawn_code_field(engine::ChildSpawner& parent, const assets::GameAssets& assets, CodeFieldDesc desc);

}  // namespace kestrova::client::ui
