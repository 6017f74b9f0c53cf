#pragma once
// The party's two steppers the mine map binds: the race the selected slot's
// party plays and the bots in the empty seats (local play; co-op rooms send
// theirs through the room when they come).

namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign_menu {

// Steps the selected slot's party race through the unlocked races, with
// wrap-around, saves, and plays 17 with the race's voice; nothing with
// fewer than two races or without a selected slot.
void cycle_party_race(engine::World& world, int step);
// Bots stepped over 0 .. 4 - people with wrap-around; sound 17.
void cycle_bots(engine::World& world, int step);

}  // namespace kestrova::client::campaign_menu
