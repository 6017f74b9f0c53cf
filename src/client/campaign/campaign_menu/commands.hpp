#pragma once
// The commands the campaign menu's buttons and keys run: each takes the
// values it was queued with, changes the view or calls an action, and then
// applies the deferred work that caused, so the next system sees all of it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign_menu {

// Saved games.
void slot_confirm_cmd(engine::World& world, std::size_t selected, bool erase_column, bool rush_column);
void slot_click_cmd(engine::World& world, std::size_t slot);
void challenge_click_cmd(engine::World& world);
void erase_slot_cmd(engine::World& world, std::size_t slot);
// The saved games' Boss Rush button: that slot's own rush.
void slot_rush_cmd(engine::World& world, std::size_t slot);
void leave_campaign_cmd(engine::World& world);
void pad_hosting_cmd(engine::World& world);

// New game.
void difficulty_click_cmd(engine::World& world, std::uint8_t difficulty);
void friendly_fire_click_cmd(engine::World& world);
void new_game_cmd(engine::World& world, std::size_t slot);
void slots_from_options_cmd(engine::World& world);

// The mine map.
void node_click_cmd(engine::World& world, const std::string& node);
void go_down_cmd(engine::World& world);
void map_back_cmd(engine::World& world);
void people_up_cmd(engine::World& world);
void people_step_cmd(engine::World& world, int step);
void character_step_cmd(engine::World& world, int step);
void bots_step_cmd(engine::World& world, int step);
// The active slot's rush (the map's Boss Rush button and side item).
void active_rush_cmd(engine::World& world);
void map_boss_rush_cmd(engine::World& world);
void open_journal_cmd(engine::World& world);
void map_from_list_cmd(engine::World& world);

// The Mine Journal: a chapter's row focuses it and replays it (19 when
// locked); the page arrows move three chapters and stop at the ends.
void journal_click_cmd(engine::World& world, std::size_t chapter);
// The selection `step` rows up or down (half the journal's page).
void list_page_up_cmd(engine::World& world, std::size_t step = 3);
void list_page_down_cmd(engine::World& world, std::size_t count, std::size_t step = 3);
void with_friends_cmd(engine::World& world);
// The co-op room: its invitation link copied; leaving it and the co-op game.
void invite_cmd(engine::World& world);
void leave_room_cmd(engine::World& world);

}  // namespace kestrova::client::campaign_menu
