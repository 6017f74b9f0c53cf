/*
 * Turns menu actions into changes of MenuView or into calls of the campaign's commands. navigate
 * takes the actions one by one, moves the selection itself when the page's list answers to the
 * action, and hands the rest to the page's key handler. The handlers change focus and columns
 * through edit_view and leave starting, erasing and leaving to the commands. The map page has two
 * states, the map itself and the side items from map_items, and view.focus tells which one the
 * keys act on. Since an action can change the page, the page is read again for each one.
 */
#include "client/campaign/campaign_menu/navigation.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/boss_rush.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/page_table.hpp"
#include "client/campaign/campaign_menu/pages.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign_online/campaign_online.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_menu {

namespace {

using A = input::NavAction;

// Writes the view only when the move changed it.
template <typename F>
void edit_view(engine::World& world, F&& change) {
    // The change runs on a copy, which is compared with the stored view as a whole. A move that
    // ends where it began, such as Right in the last column, therefore leaves the resource
    // untouched.
    MenuView v = world.resource<MenuView>();
    change(v);
    world.resource_mut<MenuView>().set_if_neq(std::move(v));
}

// Counts only the seats connected now; a world without the pads resource counts as zero.
std::uint64_t phones(const engine::World& world) {
    const auto* pads = world.get_resource<remote_pad::RemotePads>();
    if (!pads) return 0;
    return std::uint64_t(std::count_if(pads->seats.begin(), pads->seats.end(),
                                       [](const remote_pad::PadSeat& s) { return s.connected; }));
}

// The new game's rows in order: the difficulty, friendly fire and Start. A
// row's step is its Left and Right, and Enter steps it on; Enter on Start
// begins the game.
struct NewGameRow {
    // Null for a row with nothing to step, so callers test it first.
    void (*step)(MenuView& view, int step) = nullptr;
    bool starts = false;
};
void step_difficulty(MenuView& v, int step) {
    v.difficulty = static_cast<std::uint8_t>(ui::step_selection(kDifficultyCount, v.difficulty, step));
}
// A switch has two states, so Left and Right do the same and the step is ignored.
void toggle_friendly_fire(MenuView& v, int) { v.friendly_fire = !v.friendly_fire; }
// The position is the value of view.selected, and the page draws by the same numbers: 0 lights a
// difficulty card, 1 the friendly fire row and 2 the start button. A row added or moved here must
// be moved there too.
constexpr NewGameRow kNewGameRows[] = {{step_difficulty}, {toggle_friendly_fire}, {nullptr, true}};

}  // namespace

std::size_t slots_items(const engine::World&) { return campaign::kSlotCount + 1; }  // and the challenges
std::size_t new_game_items(const engine::World&) { return std::size(kNewGameRows); }
// One item for each entry of historia. Without a graph the count is 0, and navigate then ignores
// list moves.
std::size_t journal_items(const engine::World&) {
    const auto graph = core::campaign_graph(core::campaign_data());
    return graph ? graph.value()->historia.size() : 0;
}
std::size_t credit_slot_items(const engine::World&) { return campaign::kSlotCount; }

// Another slot's columns start afresh.
void slot_stepped(MenuView& v) {
    // An erase armed on one slot must not carry over to the slot the cursor moves to.
    v.erase_armed.reset();
    v.erase_column = v.rush_column = false;
}

void slots_keys(engine::World& world, A action) {
    const MenuView& view = world.resource<MenuView>();
    switch (action) {
        case A::Left:
        case A::Right: {
            const campaign::Campaign& c = world.resource<campaign::Campaign>();
            // The challenges row and empty slots have no columns to move between. The range test
            // must come first, because the challenges row's index is one past the last slot.
            if (view.selected >= campaign::kSlotCount || !c.saves.slots[view.selected]) return;
            const int right = action == A::Right ? 1 : -1;
            // The two flags are read as one column number: 0 the slot itself, 1 the Boss Rush, 2
            // erase. They are written back together below, so at most one of them is set.
            int column = view.erase_column ? 2 : view.rush_column ? 1 : 0;
            column = std::clamp(column + right, 0, 2);
            // A locked rush column is jumped over in the direction of travel: Right from 0 lands
            // on 2, and Left from 2 lands on 0.
            if (column == 1 && !boss_rush_unlocked(c, view.selected)) column = right > 0 ? 2 : 0;
            edit_view(world, [&](MenuView& v) {
                v.rush_column = column == 1;
                v.erase_column = column == 2;
                // Moving off the erase column disarms it, so coming back means arming it again.
                if (!v.erase_column) v.erase_armed.reset();
            });
            campaign::sound(world, campaign::kSelectSound);
            return;
        }
        case A::Confirm:
            slot_confirm_cmd(world, view.selected, view.erase_column, view.rush_column);
            return;
        case A::Back:
            leave_campaign_cmd(world);
            return;
        default:
            return;
    }
}

void slot_delete_key(engine::World& world) {
    const MenuView& view = world.resource<MenuView>();
    // The row after the slots is the challenges, which Delete must not touch.
    if (view.selected < campaign::kSlotCount) erase_slot_cmd(world, view.selected);
}

void new_game_keys(engine::World& world, A action) {
    const MenuView& view = world.resource<MenuView>();
    // A selection past the table gives no row, and the keys that depend on a row then change
    // nothing.
    const NewGameRow* row = view.selected < std::size(kNewGameRows) ? &kNewGameRows[view.selected] : nullptr;
    switch (action) {
        case A::Left:
        case A::Right:
            edit_view(world, [&](MenuView& v) {
                if (row && row->step) row->step(v, action == A::Left ? -1 : 1);
            });
            campaign::sound(world, campaign::kSelectSound);
            return;
        case A::Confirm:
            // Only the row marked as starting begins the game, in the slot the view remembers for
            // it. On the other rows Confirm is a step of 1, the same as Right.
            if (row && row->starts) new_game_cmd(world, view.new_game_slot);
            else if (row && row->step) edit_view(world, [&](MenuView& v) { row->step(v, 1); });
            return;
        case A::Back:
            slots_from_options_cmd(world);
            return;
        default:
            return;
    }
}

void journal_keys(engine::World& world, A action) {
    switch (action) {
        case A::Confirm:
            replay_journal_story(world, world.resource<MenuView>().selected);
            return;
        case A::Back:
            map_from_list_cmd(world);
            return;
        default:
            return;
    }
}

void credits_keys(engine::World& world, A action) {
    if (action == A::Confirm || action == A::Back) campaign_story::credits_close_cmd(world);
}

namespace {

// Only these three items have a value to step. For any other item Left and Right do nothing,
// without a sound from here.
void step_item(engine::World& world, MapItem item, int step) {
    if (item == MapItem::Character) character_step_cmd(world, step);
    else if (item == MapItem::People) people_step_cmd(world, step);
    else if (item == MapItem::Bots) bots_step_cmd(world, step);
}

}  // namespace

void map_keys(engine::World& world, A action) {
    const MenuView& view = world.resource<MenuView>();
    const bool coop = world.resource<campaign::Campaign>().coop.has_value();
    // The host is asked for only inside a group, so in local play this is false.
    const bool host = coop && campaign_online::is_coop_host(world);
    if (view.focus == MapItem::Map) {
        if (action == A::Confirm) {
            go_down_cmd(world);
            return;
        }
        if (action == A::Back) {
            if (!coop) {
                map_back_cmd(world);
                return;
            }
            // In a group Back does not leave at once: it puts the focus on the leave item, which
            // still has to be confirmed. Back from there returns to the map.
            edit_view(world, [](MenuView& v) { v.focus = MapItem::LeaveRoom; });
            campaign::sound(world, campaign::kSelectSound);
            return;
        }
        if (action != A::Up && action != A::Down && action != A::Left && action != A::Right) return;
        // A guest's map follows the host's cursor: only Down, to the options.
        if (coop && !host) {
            if (action != A::Down) return;
            // Invite is the first item map_items gives a guest, so the next Down or Up finds the
            // focus in the list.
            edit_view(world, [](MenuView& v) { v.focus = MapItem::Invite; });
            campaign::sound(world, campaign::kSelectSound);
            return;
        }
        // Down leaves for the options, as the footer says; Left and Right
        // walk every discovered node in the map's order, so none is out of
        // reach of the keys.
        if (action == A::Down) {
            const std::vector<MapItem> items = map_items(world);
            if (items.empty()) return;
            edit_view(world, [&](MenuView& v) { v.focus = items.front(); });
            campaign::sound(world, campaign::kSelectSound);
            return;
        }
        if (action == A::Up) return;
        const auto graph = core::campaign_graph(core::campaign_data());
        const core::CampaignRun* run = campaign::active_run(world.resource<campaign::Campaign>());
        std::optional<std::string> next;
        // Without a graph or an active run there is no neighbour, and the press passes silently.
        // The same happens when neighbour_node finds none.
        if (graph && run) next = neighbour_node(*graph.value(), *run, view.node, action == A::Left ? -1 : 1, 0);
        if (next) {
            edit_view(world, [&](MenuView& v) { v.node = *next; });
            campaign::sound(world, campaign::kSelectSound);
            // Guests follow the host's cursor, so a move made here has to be sent to them.
            if (host) campaign_online::send_coop_select_node(world, *next);
        }
        return;
    }
    // Built anew on each press, because the list depends on the group, the unlocked races and the
    // connected phones. The focused item may have dropped out since, in which case the search
    // gives end().
    const std::vector<MapItem> items = map_items(world);
    const auto at = std::find(items.begin(), items.end(), view.focus);
    switch (action) {
        case A::Up:
            edit_view(world, [&](MenuView& v) {
                // The map lies above the first item. The test also keeps at - 1 from stepping
                // before the start of the list.
                v.focus = (at == items.end() || at == items.begin()) ? MapItem::Map : *(at - 1);
            });
            campaign::sound(world, campaign::kSelectSound);
            return;
        case A::Down:
            // The list does not wrap: Down on the last item leaves the focus there.
            edit_view(world, [&](MenuView& v) {
                if (at == items.end()) v.focus = items.size() > 1 ? items[1] : v.focus;
                else if (at + 1 != items.end()) v.focus = *(at + 1);
            });
            campaign::sound(world, campaign::kSelectSound);
            return;
        case A::Left:
        case A::Right:
            step_item(world, view.focus, action == A::Left ? -1 : 1);
            return;
        case A::Confirm:
            switch (view.focus) {
                case MapItem::Invite:
                    invite_cmd(world);
                    return;
                case MapItem::LeaveRoom:
                    leave_room_cmd(world);
                    return;
                case MapItem::Character:
                case MapItem::People:
                case MapItem::Bots:
                    // Confirm steps these rows forward by one, so they can be changed without Left
                    // and Right.
                    step_item(world, view.focus, 1);
                    return;
                case MapItem::GoDown:
                    go_down_cmd(world);
                    return;
                case MapItem::Journal:
                    open_journal_cmd(world);
                    return;
                case MapItem::BossRush:
                    map_boss_rush_cmd(world);
                    return;
                case MapItem::WithFriends:
                    with_friends_cmd(world);
                    return;
                default:
                    return;
            }
        case A::Back:
            edit_view(world, [](MenuView& v) { v.focus = MapItem::Map; });
            return;
        default:
            return;
    }
}

// A guest's choice of the save slot the group's levels count for.
void credit_slot_keys(engine::World& world, A action) {
    switch (action) {
        case A::Confirm:
            // The selection is held to the last slot before it is narrowed to eight bits, so an
            // index past the slots is not sent.
            campaign_online::credit_slot_cmd(
                world, static_cast<std::uint8_t>(std::min(world.resource<MenuView>().selected, campaign::kSlotCount - 1)));
            return;
        case A::Back:
            leave_room_cmd(world);
            return;
        default:
            return;
    }
}

// Both arrow axes turn the story's pages: Down and Right go on like Confirm, Up and Left go back.
// Back skips.
void story_keys(engine::World& world, A action) {
    switch (action) {
        case A::Down:
        case A::Right:
        case A::Confirm:
            campaign_story::story_advance_cmd(world);
            return;
        case A::Up:
        case A::Left:
            campaign_story::story_back_cmd(world);
            return;
        case A::Back:
            campaign_story::story_skip_cmd(world);
            return;
        default:
            return;
    }
}

std::vector<MapItem> map_items(engine::World& world) {
    const campaign::Campaign& c = world.resource<campaign::Campaign>();
    if (c.coop) {
        // Go down comes first, since Down from the map focuses the front of the list. A guest gets
        // neither it nor the bots.
        if (campaign_online::is_coop_host(world)) return {MapItem::GoDown, MapItem::Invite, MapItem::Bots, MapItem::LeaveRoom};
        return {MapItem::Invite, MapItem::LeaveRoom};
    }
    std::vector<MapItem> items{MapItem::GoDown};
    if (campaign::unlocked_races(c).size() > 1) items.push_back(MapItem::Character);
    // A connected phone brings the row back on a touch screen. With touch, no phone and a single
    // race, the list is Go down, bots, journal, Boss Rush and with friends.
    if (!ui::touch_input() || phones(world) > 0) items.push_back(MapItem::People);
    for (MapItem i : {MapItem::Bots, MapItem::Journal, MapItem::BossRush, MapItem::WithFriends}) items.push_back(i);
    return items;
}

void navigate(engine::World& world, const std::vector<input::NavAction>& actions, bool delete_pressed) {
    for (const A action : actions) {
        const PageDesc& page = page_desc(world.resource<MenuView>().page);
        // Zero means the action does not move this page's list, and it goes on to the page's keys
        // below.
        if (const int step = list_step(page.list, action)) {
            const std::size_t count = page.items(world);
            // An empty list has no position to step to; the action is dropped without a sound.
            if (count == 0) continue;
            edit_view(world, [&](MenuView& v) {
                v.selected = ui::step_selection(count, v.selected, step);
                // Runs in the same edit as the new selection, so both reach the view in one write.
                if (page.stepped) page.stepped(v);
            });
            campaign::sound(world, campaign::kSelectSound);
            continue;
        }
        if (page.keys) page.keys(world, action);
    }
    // The page is looked up again after the loop, so Delete acts on the page the actions ended on.
    // A page without a delete key ignores it.
    if (const auto key = page_desc(world.resource<MenuView>().page).delete_key; delete_pressed && key) key(world);
}

}  // namespace kestrova::client::campaign_menu
