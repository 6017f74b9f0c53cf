/*
 * Moves the menu between pages by rewriting MenuState: the open page with its argument and
 * selected row, over a stack holding the same three values for the pages beneath. Opening pushes
 * onto that stack, going back pops it, and a jump either cuts it down to an earlier entry or lays
 * a short path from Home. Entering the menu builds a new state and copies over at most the kept
 * page, argument and selection. Clean-up that belongs to one page goes through the optional Hooks
 * resource.
 */
#include "client/menu/navigation.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

// The argument counts for PlayerControls alone: arguments 1 and 2 make two different pages there,
// but the same page anywhere else.
bool same_page(MenuPage a, std::uint64_t arg_a, MenuPage b, std::uint64_t arg_b) {
    return a == b && (a != MenuPage::PlayerControls || arg_a == arg_b);
}

// The entry must be pushed before the fields are overwritten, since it saves where the player was.
void push_menu_page(MenuState& state, MenuPage page, std::uint64_t arg) {
    state.back.push_back({state.page, state.arg, state.selected});
    state.page = page;
    state.arg = arg;
    state.selected = 0;
}

void return_to_menu_page(MenuState& state, MenuPage page) {
    if (state.page == page) return;
    // Searching from the top finds the latest visit. With Home, Players, Room stacked, a jump to
    // Players leaves only Home on the stack.
    const auto top = std::find_if(state.back.rbegin(), state.back.rend(),
                                  [&](const BackEntry& e) { return e.page == page; });
    if (top != state.back.rend()) {
        // base() points one past the element a reverse iterator stands for, so prev lands on the
        // entry itself.
        const auto at = std::prev(top.base());
        // Copied out, because the erase below destroys the entry along with those above it.
        const BackEntry restored = *at;
        state.back.erase(at, state.back.end());
        state.page = restored.page;
        state.arg = restored.arg;
        state.selected = restored.selected;
        state.edit.reset();
        return;
    }
    state.back.clear();
    if (page == MenuPage::Room)
        state.back = {{MenuPage::Home, 0, 0}, {MenuPage::Players, 0, 0}};
    else if (page != MenuPage::Home)
        state.back = {{MenuPage::Home, 0, 0}};
    state.page = page;
    state.arg = 0;
    state.edit.reset();
    state.capture.reset();
    state.selected = 0;
}

MenuPage online_hub_page(const online_menu::OnlineUi* online) {
    return online && online->room_ranked ? MenuPage::Ranked : MenuPage::Players;
}

MenuState menu_state_on_entry(const MenuState& kept, const net::Net* net,
                              const online_menu::OnlineUi* online) {
    // Rules opened from a room counts as being in it, so a room that has ended does not bring its
    // rules back.
    const bool was_in_room =
        kept.page == MenuPage::Room ||
        (kept.page == MenuPage::Rules && !kept.back.empty() && kept.back.back().page == MenuPage::Room);
    MenuState state;
    const MenuPage hub = online_hub_page(online);
    // The order is the priority: a live room wins over a running search, and both win over the
    // page that was left.
    if (net && net->room) {
        state.back = {{MenuPage::Home, 0, 0}, {hub, 0, 0}};
        state.page = MenuPage::Room;
    } else if (online && online->searching) {
        state.back = {{MenuPage::Home, 0, 0}, {MenuPage::Ranked, 0, 0}};
        state.page = MenuPage::RankedSearch;
    } else if (was_in_room) {
        state.back = {{MenuPage::Home, 0, 0}};
        state.page = hub;
    } else if (kept.page != MenuPage::Home) {
        push_menu_page(state, kept.page, kept.arg);
        // Set after the push, which resets the selection to 0.
        state.selected = kept.selected;
    }
    return state;
}

void menu_back(engine::World& world) {
    const MenuPage left = world.resource<MenuState>().page;
    const auto* hooks = world.get_resource<Hooks>();
    // A hook answering true has used up the press on a dialog, so the page stays open and no
    // clean-up runs.
    if (hooks && hooks->close_page_dialog && hooks->close_page_dialog(world, left)) return;
    // The online pages' clean-ups belong to their modules; of the local
    // pages only the sound test leaves something behind.
    if (hooks && hooks->leave_page) hooks->leave_page(world, left);
    auto state = world.resource_mut<MenuState>();
    if (left == MenuPage::SoundTest)
        if (auto music = world.get_resource_mut<audio::MusicOverride>())
            music.set_if_neq(audio::MusicOverride{});
    if (!state->back.empty()) {
        const BackEntry top = state->back.back();
        state->back.pop_back();
        state->page = top.page;
        state->arg = top.arg;
        state->selected = top.selected;
        state->edit.reset();
    }
    // Runs only on arriving at Home, not when back is pressed there. The page data is requested
    // only while no account is loaded.
    if (left != MenuPage::Home && state->page == MenuPage::Home) {
        if (hooks && hooks->back_home) hooks->back_home(world);
        const auto* online = world.get_resource<online_menu::OnlineUi>();
        const bool account_loaded = online && online->account.has_value();
        if (!account_loaded && hooks && hooks->request_page_data)
            hooks->request_page_data(world, MenuPage::Home);
    }
}

MenuState& begin_binding_capture(engine::World& world, std::uint8_t device, std::uint8_t action,
                                 std::uint64_t slot) {
    const float now = world.resource<engine::Time>().elapsed_secs();
    auto state = world.resource_mut<MenuState>();
    // Replaces a capture already in progress and starts unarmed, timed from the engine's clock.
    state->capture =
        BindCapture{.device = device, .action = action, .slot = slot, .started_at = now, .armed = false};
    return *state;
}

}  // namespace kestrova::client::menu
