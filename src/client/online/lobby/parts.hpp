#pragma once
// What the room page's builders share: the page's texts in its one style,
// the row markers and icons, finding an entry among the page's rows, and a
// button linked to its row. Private to the room page.

#include <cstdint>
#include <optional>
#include <string>

#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"
#include "client/ui/boxes.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::lobby {

using engine::render::Color;

namespace tone {
Color label();      // 0.925, 0.949, 0.988
Color muted();      // 0.659, 0.714, 0.824
Color gold();       // 1.0, 0.831, 0.298
Color section();    // 0.95, 0.80, 0.45
Color grey();       // 0.55, 0.52, 0.62
Color white();
}  // namespace tone

// The text of the language among the three.
std::string say(Lang lang, const char* pt, const char* en, const char* es);

// `touch` while the last input came from a touch screen, else `other`.
float by_input(float touch, float other);
// A text of the page; `big` takes the deeper shadow of figures and codes.
engine::EntityCommands words(engine::ChildSpawner& parent, std::string text, float size, Color colour,
                             bool big = false);
// A panel's head: its title, a faint rule on to the right edge, and a muted
// note at the end unless `note` is empty.
void section_head(engine::ChildSpawner& parent, float width, std::string title, std::string note);
// The row marker picture behind a button's content.
void marker(engine::ChildSpawner& parent, const menu::PageBuild& b, sprites::SpriteId id, float border = 4,
            Color tint = {1, 1, 1, 1});
// An icon of the menus' icon set (the default picture for a key not drawn).
void set_icon(engine::ChildSpawner& parent, const menu::PageBuild& b, std::uint8_t key, float size, Color tint);
void sprite(engine::ChildSpawner& parent, const menu::PageBuild& b, sprites::SpriteId id, float width, float height,
            Color tint);

std::optional<std::size_t> entry_index(const menu::PageBuild& b, menu::EntryKind kind);
bool has_entry(const menu::PageBuild& b, menu::EntryKind kind);
// Keys or a pad move the selection and it rests on row `index`.
bool selected(const menu::PageBuild& b, std::size_t index);
const menu::MenuRowText* row_text(const menu::PageBuild& b, std::size_t index);

// A button for row `index`: the pointer over it selects the row, a press
// selects and confirms it (unless `press` is off); scaled while selected.
engine::EntityCommands linked_button(engine::ChildSpawner& parent, const menu::PageBuild& b, std::size_t index,
                                     engine::ui::Node node, bool press = true);
// A row node in the buttons' shape: centred content, gap 4, padding 5/5/0/2.
engine::ui::Node button_node();
engine::ui::Node at(const ui::BoxRect& r);

}  // namespace kestrova::client::lobby
