#pragma once
// The panel of who is in the room: a card per seat (figure, name, clan,
// league, status), a bots card for the seats the room's bots fill, a chip
// list in large battle royales, and at its foot the player's own team and
// name rows when the page offers them.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/online/lobby/layout.hpp"
#include "client/online/lobby/slots.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::lobby {

// What one build of the panel is drawn from.
struct RoomPanel {
    float inner_width = 0;                 // W
    std::vector<menu::EntryKind> foot;     // Your team, Your name: those the page lists
    bool any_rank = false;
    float portrait_height = 60;            // H
    std::vector<RoomSlot> seats;
    bool royale = false;
    bool compact = false;                  // battle royale with five seats or more
    bool highlight = false;                // a foot row holds the selection
    // The chips the compact list has room for (the last of them then tells
    // how many more there are); none without a rectangle.
    std::optional<std::size_t> chip_room;
};
RoomPanel room_panel_values(const menu::PageBuild& b, const protocol::RoomView& room, const LobbyLayout& layout,
                            std::optional<Box> rect);

// "1/4", or in battle royale "1 pessoa + 15 bots".
std::string room_count_text(Lang lang, const protocol::RoomView& room);
// Characters of a seat's name in a card `cell` wide, or a chip.
std::size_t card_name_limit(float cell, bool touch_input);
std::size_t chip_name_limit(float chip, bool touch_input);
// Chips a row of the compact list holds.
std::size_t chip_columns(float inner_width);
// Chip rows of the compact list that fit a panel `inner_height` high with
// `foot_rows` rows of `row_height` at its foot.
std::size_t chip_rows_fitting(float inner_height, std::size_t foot_rows, float row_height);

void build_room_panel(engine::ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                      const LobbyLayout& layout, std::optional<Box> rect);
void fill_room_panel(engine::ChildSpawner& panel, const menu::PageBuild& b, const protocol::RoomView& room,
                     const RoomPanel& values, const LobbyLayout& layout);
// A small label at the top-left (side 0) or top-right (1) corner of a box.
engine::EntityCommands spawn_corner_badge(engine::ChildSpawner& parent, std::string text, engine::render::Color colour,
                                          int side);

}  // namespace kestrova::client::lobby
