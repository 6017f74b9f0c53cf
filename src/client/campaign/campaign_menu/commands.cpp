/*
 * Turns the campaign menu's presses and keys into changes of two shared resources: MenuView, which
 * holds page, row, map node and focus, and Campaign, which holds the active slot. Larger work goes
 * to the menu's actions or to the online module. Commands that call one of this menu's actions
 * finish with apply_commands, while those that only write the view need no such step. Several
 * commands are thin wrappers over another one, so a change to go_down_cmd or active_rush_cmd
 * reaches more than one button.
 */
#include "client/campaign/campaign_menu/commands.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/boss_rush.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/party.hpp"
#include "client/campaign_online/campaign_online.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/entries.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/records/app_state.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_menu {

namespace {

// The saved games' first row, with neither side button focused.
void to_slots(MenuView& view) {
    view.page = CampaignPage::Slots;
    view.selected = 0;
    view.erase_column = view.rush_column = false;
}

}  // namespace

// Erase is tested before rush, so it wins if both flags are set. With neither, `selected` goes to
// open_save_entry, which also takes kChallengesEntry: slots and the challenges entry share one
// numbering.
void slot_confirm_cmd(engine::World& world, std::size_t selected, bool erase_column, bool rush_column) {
    if (erase_column) delete_slot(world, selected);
    else if (rush_column) start_boss_rush(world, selected);
    else open_save_entry(world, selected);
    world.apply_commands();
}

void slot_click_cmd(engine::World& world, std::size_t slot) {
    // The focus moves before the entry opens, so whatever open_save_entry reads from the view
    // already names the clicked slot.
    world.resource_mut<MenuView>()->selected = slot;
    open_save_entry(world, slot);
    world.apply_commands();
}

void challenge_click_cmd(engine::World& world) {
    open_save_entry(world, kChallengesEntry);
    world.apply_commands();
}

void erase_slot_cmd(engine::World& world, std::size_t slot) {
    delete_slot(world, slot);
    world.apply_commands();
}

void slot_rush_cmd(engine::World& world, std::size_t slot) {
    start_boss_rush(world, slot);
    world.apply_commands();
}

void leave_campaign_cmd(engine::World& world) {
    engine::set_next_state(world, AppState::Menu);
    campaign::sound(world, campaign::kRefuseSound);
    world.apply_commands();
}

void pad_hosting_cmd(engine::World& world) {
    // Hosting phones is the phone-pad module's; its hook refuses while empty.
    menu::run_menu_action(world, menu::entry(menu::EntryKind::PhoneControllers), +1, true);
    world.apply_commands();
}

// A click also moves the keyboard focus to the row it hit: row 0 here, row 1 for friendly fire.
// Keys pressed afterwards go on from there.
void difficulty_click_cmd(engine::World& world, std::uint8_t difficulty) {
    auto view = world.resource_mut<MenuView>();
    view->selected = 0;
    view->difficulty = difficulty;
}

void friendly_fire_click_cmd(engine::World& world) {
    auto view = world.resource_mut<MenuView>();
    view->selected = 1;
    view->friendly_fire = !view->friendly_fire;
}

void new_game_cmd(engine::World& world, std::size_t slot) {
    start_new_game(world, slot);
    world.apply_commands();
}

void slots_from_options_cmd(engine::World& world) { to_slots(*world.resource_mut<MenuView>()); }

// The first click on a node only moves the cursor, and a click on the node already chosen plays
// it. With the cursor on 1-2, clicking 1-3 selects it, and clicking 1-3 again goes down. A co-op
// guest's click does nothing at all.
void node_click_cmd(engine::World& world, const std::string& node) {
    const bool coop = world.resource<campaign::Campaign>().coop.has_value();
    // The cursor of a co-op game is the host's alone.
    if (coop && !campaign_online::is_coop_host(world)) return;
    if (world.resource<MenuView>().node != node) {
        {
            // The inner block ends the mutable hold on the view before the sound and the co-op
            // message are handed the whole world.
            auto view = world.resource_mut<MenuView>();
            view->node = node;
            view->focus = MapItem::Map;
        }
        campaign::sound(world, campaign::kSelectSound);
        // Guests have returned above, so in co-op it is the host that sends the new cursor.
        if (coop) campaign_online::send_coop_select_node(world, node);
        return;
    }
    go_down_cmd(world);
}

void go_down_cmd(engine::World& world) {
    play_selected_node(world);
    world.apply_commands();
}

// In co-op it takes two presses: the first puts the focus on LeaveRoom, the second finds it there
// and leaves. Alone, one press goes back to the saved games and leaves no slot active.
void map_back_cmd(engine::World& world) {
    if (world.resource<campaign::Campaign>().coop) {
        // The first back only points at the way out; the second takes it.
        if (world.resource<MenuView>().focus == MapItem::LeaveRoom) {
            campaign_online::leave_room_cmd(world);
            return;
        }
        world.resource_mut<MenuView>()->focus = MapItem::LeaveRoom;
        campaign::sound(world, campaign::kSelectSound);
        return;
    }
    world.resource_mut<campaign::Campaign>()->selected.reset();
    auto view = world.resource_mut<MenuView>();
    to_slots(*view);
    // The map's focus is reset too, otherwise the next game opened could start on a side item left
    // focused here.
    view->focus = MapItem::Map;
    campaign::sound(world, campaign::kRefuseSound);
}

void people_up_cmd(engine::World& world) { people_step_cmd(world, +1); }

void people_step_cmd(engine::World& world, int step) {
    cycle_people(world, step);
    world.apply_commands();
}

void character_step_cmd(engine::World& world, int step) {
    campaign::cycle_party_race(world, step);
    world.apply_commands();
}

void bots_step_cmd(engine::World& world, int step) {
    campaign_online::cycle_bots(world, step);
    world.apply_commands();
}

// Without an active slot nothing happens, not even a sound. The test must stay ahead of the
// dereference, as reading an empty optional is undefined.
void active_rush_cmd(engine::World& world) {
    const campaign::Campaign& c = world.resource<campaign::Campaign>();
    if (!c.selected) return;
    start_boss_rush(world, *c.selected);
    world.apply_commands();
}

void map_boss_rush_cmd(engine::World& world) { active_rush_cmd(world); }

// Opens the journal on the first chapter already unlocked: if chapters 0 and 1 are locked and 2 is
// not, row 2 is selected. Row 0 is the fallback when none is unlocked or the graph is not
// available. Without a run for the active slot the page does not change.
void open_journal_cmd(engine::World& world) {
    const core::CampaignRun* run = campaign::slot_run(world.resource<campaign::Campaign>());
    if (!run) return;
    std::size_t first = 0;
    if (const auto graph = core::campaign_graph(core::campaign_data())) {
        const auto& stories = graph.value()->historia;
        for (std::size_t i = 0; i < stories.size(); ++i)
            if (campaign::story_unlocked(run->story_seen, stories[i].id)) {
                first = i;
                break;
            }
    }
    auto view = world.resource_mut<MenuView>();
    view->page = CampaignPage::Journal;
    view->selected = first;
    view->frame.reset();
    campaign::sound(world, campaign::kConfirmSound);
}

void map_from_list_cmd(engine::World& world) {
    auto view = world.resource_mut<MenuView>();
    view->page = CampaignPage::Map;
    view->focus = MapItem::Map;
    campaign::sound(world, campaign::kRefuseSound);
}

// Locked rows arrive here as well, since the journal's rows register their press whether open or
// not. The choice between replaying and refusing is left to replay_journal_story.
void journal_click_cmd(engine::World& world, std::size_t chapter) {
    if (world.resource<MenuView>().selected != chapter) world.resource_mut<MenuView>()->selected = chapter;
    replay_journal_story(world, chapter);
    world.apply_commands();
}

void list_page_up_cmd(engine::World& world, std::size_t step) {
    const std::size_t s = world.resource<MenuView>().selected;
    // The comparison comes before the subtraction because the index is unsigned: from row 2 a step
    // of 3 gives 0 instead of wrapping to a huge number. From row 5 it gives 2.
    const std::size_t to = s > step ? s - step : 0;
    // At the end of the list neither the selection nor the sound is triggered.
    if (to == s) return;
    world.resource_mut<MenuView>()->selected = to;
    campaign::sound(world, campaign::kSelectSound);
}

void list_page_down_cmd(engine::World& world, std::size_t count, std::size_t step) {
    // An empty list must leave early, as `count - 1` would wrap round and stop limiting anything.
    if (count == 0) return;
    const std::size_t s = world.resource<MenuView>().selected;
    // With 16 rows and a step of 3, row 14 goes to 15 and not 17. From 15 the result is 15 again,
    // so the command ends silently.
    const std::size_t to = std::min(s + step, count - 1);
    if (to == s) return;
    world.resource_mut<MenuView>()->selected = to;
    campaign::sound(world, campaign::kSelectSound);
}

void with_friends_cmd(engine::World& world) { campaign_online::host_with_friends_cmd(world); }

void invite_cmd(engine::World& world) {
    online_menu::copy_room_link(world);
    world.apply_commands();
}

void leave_room_cmd(engine::World& world) { campaign_online::leave_room_cmd(world); }

}  // namespace kestrova::client::campaign_menu
