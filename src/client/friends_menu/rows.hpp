#pragma once
// The row that stands for a person on the social pages (an invitation, a
// request, a friend, a friend's open lobby): a badge, the name and a
// caption, and the buttons of the row's actions.

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/friends_menu/actions.hpp"
#include "client/friends_menu/friends_menu.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::friends_menu {

// Full: every action; Compact: the dismiss button as an icon; Quiet: a row
// that is not current shows only its inviting and joining buttons.
enum class RowStyle : std::uint8_t { Full, Compact, Quiet };

// "Clássico · 2/4", "Garimpo · 4/4 (cheia)"; the presence's own words else.
std::string lobby_presence_text(Lang lang, const protocol::Presence& presence);
engine::render::Color presence_color(const protocol::Presence& presence);

// The portrait badge of a person, framed in `tint`.
void spawn_friend_badge(engine::ChildSpawner& parent, const assets::GameAssets& assets, std::uint64_t id,
                        engine::render::Color tint, bool greyed);

// The characters a name keeps on a text column `width` wide at `size`:
// between 4 and 16.
std::size_t name_chars(float width, float size);
// A label button's width.
float action_button_width(std::size_t chars, float font_size, bool touch);

void spawn_player_row(engine::ChildSpawner& parent, const menu::PageBuild& b, std::size_t position,
                      FriendsEntry entry, float width, float height, RowStyle style);

}  // namespace kestrova::client::friends_menu
