#pragma once
// The online play page (menu page 3): a card to create a private room, a
// card to join one by its four-letter code, the friends column beside them
// and, for a player without an account, the name others see. Rebuilt from
// the menu's state on every redraw; it keeps nothing of its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/entries.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::menu {
struct PageBuild;
struct PageKeyInput;
}  // namespace kestrova::client::menu

namespace kestrova::client::play_page {

void build_online_panel(engine::ChildSpawner& root, const menu::PageBuild& b);

// The strip at a card's foot: style 0 plain, 1 the call to action, 2 greyed
// (its label in slate). `font` names a font of the game's table; the UI font
// stands for every number today.
void spawn_card_button(engine::ChildSpawner& parent, const menu::PageBuild& b, float height, std::uint8_t style,
                       bool selected, std::string label, std::uint8_t font = 255);

// The position of the first entry of that kind, none without one.
std::optional<std::size_t> first_of_kind(const std::vector<menu::MenuEntry>& entries, menu::EntryKind kind);
// Whether the element of that entry kind is drawn selected: the focus shows
// (never on touch) and the kind's first entry is the selected one.
bool shown_selected(const menu::PageBuild& b, menu::EntryKind kind);

// The hint under the page for the selected entry; none past the list or for
// an entry without one.
std::optional<std::string> page_hint(const menu::PageBuild& b);

// What the page shows besides its rows, for the key its rebuild is decided
// by: the code being typed or kept, the worn skin, the friends' presences
// and the invitations kept.
void online_page_key(std::string& out, const menu::PageKeyInput& in);

}  // namespace kestrova::client::play_page
