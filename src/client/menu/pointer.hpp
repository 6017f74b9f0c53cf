#pragma once
// What the pointer does on a page: the commands that the page builders attach
// to rows, arrows, mode cards and the back button. Each runs with the whole
// world, and acts only while no text field is open and no binding is being
// listened for.

#include <cstddef>

#include "client/menu/entries.hpp"
#include "client/ui/arrow_button.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::menu {

// No binding is being captured and no text field is open.
bool menu_free(const MenuState& state);

// A click or tap on a row: select it and confirm it.
void row_press(engine::World& world, const MenuEntry& entry, std::size_t row);
// The pointer moved onto a row: it takes the selection once the mouse has
// moved since the page was built (never on touch).
void row_hover(engine::World& world, std::size_t row);
// A row's arrow: select it and step it.
void row_arrow(engine::World& world, const MenuEntry& entry, std::size_t row, int step);
// What the kit's arrow buttons of the entry's row run: row_arrow.
ui::ArrowPress arrow_press(const MenuEntry& entry);
// Row `index` of the page for the entry: the pointer over it hovers it; with
// `press`, pressing it selects and confirms it.
void watch_row(engine::EntityCommands& row, const MenuEntry& entry, std::size_t index, bool press = true);
// A game-mode card of the New match page.
void mode_card(engine::World& world, core::Mode mode);
// The page's back button; nothing on Home.
void page_back(engine::World& world);

}  // namespace kestrova::client::menu
