#pragma once
// The room page's one column in a narrow window scrolls: a finger or the
// wheel drags it, and the row the keys select is brought into view once,
// after the column is laid out, so a later drag is not fought.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::lobby {

// Component: the narrow room page's scrolling column.
struct RoomColumn {};

// System (the menu's update): shows the selected row of the column whole.
void keep_room_row_in_view(engine::World& world);

}  // namespace kestrova::client::lobby
