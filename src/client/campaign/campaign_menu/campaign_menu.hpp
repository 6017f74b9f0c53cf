#pragma once
// The campaign menu: the screen of the campaign outside a running level (the
// saved games, a new game's set-up, the mine map's side menu and the pages
// that follow them). What it shows lives in MenuView alone; the screen is
// rebuilt whole whenever the view, the campaign, the input device, the canvas
// or the count of paired phones changes.
//
// Words of the view, as the pages and actions use them:
//   page                          CampaignPage: Slots, NewGame (new_game_slot),
//                                 Story, Journal, Credits (ending), Map, CoopSlot
//   selected                      the highlighted row of Slots, NewGame,
//                                 Journal and CoopSlot (the journal's
//                                 selection too, never clamped when stored)
//   erase_column / rush_column    the focus on a slot's delete / Boss Rush button
//   erase_armed                   the slot whose delete was pressed once
//   focus                         the mine map's focus (MapItem)
//   node                          the node selected on the mine map
//   open_save_entry, delete_slot, cycle_people, play_selected_node,
//   neighbour_node, enter_campaign_menu: the operations (actions.hpp and the
//   plugin's set-up on entering the campaign)

#include "client/records/campaign_menu_view.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::campaign_menu {

// Component: the screen's root node, despawned on leaving the campaign.
struct Root {};

void plugin(engine::App& app);

}  // namespace kestrova::client::campaign_menu
