#pragma once
// The small pieces every part of the shop page is made of: the currency
// icons, its labels, the row button that is a menu row of its own, the heap
// of diamonds, the caption above or below a window of rows, and the
// rarities' colours.

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/menu/texts.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::menu {
struct MenuEntry;
}

namespace kestrova::client::shop_screen {

using engine::ChildSpawner;
using engine::render::Color;

// A rarity 0..3; anything else (the usual looks) the grey of no rarity.
Color rarity_colour(std::uint8_t rarity);
// `a` mixed `amount` of the way toward `b`'s red, green and blue; `a`'s alpha.
Color mix_toward(Color a, Color b, float amount);

// The diamond (its own colours for the diamond blue, a stronger red for the
// warning red) or the coin, size x size, as the parent's last child.
void spawn_currency_icon(ChildSpawner& parent, const assets::GameAssets& assets, bool diamonds, float size,
                         Color tint);

// A text of the shop that wraps inside `max_width`, with the shop's shadow;
// the plain one has no shadow and keeps a pixel below it.
void spawn_shop_label(ChildSpawner& parent, std::string text, Color colour, float max_width, bool touch);
void spawn_shop_label_plain(ChildSpawner& parent, std::string text, Color colour, float max_width, bool touch);

// A button that is a menu row of its own: pointing at it selects the row,
// pressing it confirms. Without an entry it only shows.
void spawn_shop_row_button(ChildSpawner& parent, const assets::GameAssets& assets, bool tall, std::size_t index,
                           const menu::MenuEntry* entry, std::string label, bool emphasised, bool focused,
                           float width, bool touch);

// A pyramid of `rows` rows of diamonds of side `size`, one on top.
void spawn_diamond_heap(ChildSpawner& parent, const assets::GameAssets& assets, std::uint32_t rows, float size);

// The caption over or under a window of rows; a click selects `row`.
// Nothing while not shown.
void spawn_pager_caption(float width, ChildSpawner& parent, std::string text, bool shown, std::size_t row,
                         bool touch);

// The shared trilingual text in the language, as a string of its own.
std::string names_text(const menu::Tri& names, Lang lang);

}  // namespace kestrova::client::shop_screen
