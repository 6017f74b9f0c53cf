#pragma once
// Who sits in the room, seat by seat, as the member panel draws it: each
// seat's state, colour, figure, frame and status line, from the room view
// the server sent. Pure data; no nodes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"
#include "engine/render/color.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::lobby {

enum class SlotState : std::uint8_t { Host, Ready, Waiting, Dropped, Bot, Open };

// Figures 0..31 are the seat figures, 32..98 the skins (32 + the skin's
// place among the skins), 99 a skin past those.
inline constexpr std::uint8_t kSkinFigures = 32;
inline constexpr std::uint8_t kLateSkinFigure = 99;
inline constexpr sprites::SpriteId kProfileFrames = 9740;

struct RoomSlot {
    bool has_frame = false;
    sprites::SpriteId frame_sprite = 0;
    std::string name;  // empty for an empty seat
    std::uint8_t figure = 0;
    std::optional<protocol::RankBadge> rank;
    engine::render::Color colour{1, 1, 1, 1};
    std::optional<std::uint8_t> team;
    bool is_me = false;
    std::optional<protocol::ClanEmblem> clan;
    SlotState state = SlotState::Open;
    friend bool operator==(const RoomSlot&, const RoomSlot&) = default;
};

struct StatusLabel {
    std::string text;
    std::uint8_t icon = 255;  // a key of the menus' icon set; 255 none
    engine::render::Color colour{1, 1, 1, 1};
};

// The eight seat and team colours.
engine::render::Color seat_colour(std::size_t index);

// Member `index` (below the member count) in a seat of `figure` and `colour`.
RoomSlot make_room_slot(const protocol::RoomView& room, std::size_t index, std::uint8_t figure,
                        engine::render::Color colour);
// The seats in the order drawn: battle royale one per member, by team;
// every other mode four, the empty ones bots or open.
std::vector<RoomSlot> room_seats(const protocol::RoomView& room);
StatusLabel member_status_label(Lang lang, SlotState state);

}  // namespace kestrova::client::lobby
