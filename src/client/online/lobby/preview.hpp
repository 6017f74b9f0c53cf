#pragma once
// The room's map as a framed lit picture with its name along the bottom;
// for the host also the button of the map row. While a draft or the
// community maps are being chosen a collage of arenas stands in for it.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "client/arena_picture.hpp"
#include "client/menu/map_label.hpp"
#include "core/game/map_choice.hpp"
#include "engine/app/commands.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::lobby {

// The map the picture shows: an unregistered player-made map and a
// battle royale's built-in arena other than 0 show arena 0.
core::MapChoice effective_room_map(const protocol::RoomSettings& settings);

// The picture's scale in a w × h preview: whole steps up to 3 when the
// 136 × 120 picture fits, else shrunk to fit.
float preview_zoom(float w, float h);

// The picture's options for the room, before the player's skin and lighting.
arena_picture::PreviewRequest room_preview_request(const protocol::RoomView& room);

// A press on the host's picture: the map row (entry `index`) is selected and
// acts as its confirm would; nothing while a text field is being edited.
void run_lobby_map_entry(engine::World& world, std::size_t index, std::uint8_t value);

void build_map_preview_panel(engine::ChildSpawner& parent, const menu::PageBuild& b, const protocol::RoomView& room,
                             const menu::RoomMapChoice& draft, float w, float h, bool selected);

}  // namespace kestrova::client::lobby
