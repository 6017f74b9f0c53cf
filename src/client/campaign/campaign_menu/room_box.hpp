#pragma once
// The co-op room at the mine map's top left: the room's code, then one row
// per member, a head and the name, this client's name in gold and a member
// whose link dropped greyed.

#include <string>
#include <vector>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::protocol {
struct RoomView;
}

namespace kestrova::client::campaign_menu {

struct BuildInput;

struct MemberRow {
    std::string name;
    sprites::SpriteId head = 0;
    engine::render::Color head_tint;
    engine::render::Color name_colour;
};
std::vector<MemberRow> room_box_rows(const protocol::RoomView& room);

void spawn_room_box(engine::ChildSpawner& root, const BuildInput& in, const protocol::RoomView& room);

}  // namespace kestrova::client::campaign_menu
