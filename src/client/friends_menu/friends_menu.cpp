/*
 * Connects the friends page to the rest of the client by storing its functions in the shared
 * `menu::Hooks` and `comp::Neighbours` resources when the plugin is set up. Presses on member rows
 * then reach `run_friends_entry`, and the button count and highlight come from the same
 * `entry_actions` list that the press uses.
 */
#include "client/friends_menu/friends_menu.hpp"

#include "client/comp/neighbours.hpp"
#include "client/comp/pages.hpp"
#include "client/friends_menu/actions.hpp"
#include "client/friends_menu/model.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::friends_menu {

namespace {

using K = menu::EntryKind;

bool run_member_row(engine::World& world, const menu::MenuEntry& e, int step, bool confirm) {
    const auto entry = friends_entry_of(e);
    // An entry that is not a valid member row leaves the press unused.
    return entry && run_friends_entry(world, *entry, step, confirm);
}

bool open_page(engine::World& world, const menu::MenuEntry&, int, bool confirm) {
    // Sideways presses are left unused, since this entry has only one thing to do.
    if (!confirm) return false;
    comp::open_friends_page(world);
    return true;
}

std::array<std::uint8_t, 2> row_buttons(const engine::World& world, const menu::MenuEntry& e) {
    const auto entry = friends_entry_of(e);
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    if (!entry || !ui) return {0, 0};
    const std::size_t n = entry_actions(social_context(world), *entry).size();
    // The clamp here is the one `run_friends_entry` applies, so the highlight reported is the
    // button that a confirm runs.
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(highlighted_action(*ui, n))};
}

}  // namespace

void plugin(engine::App& app) {
    auto& hooks = app.world().init_resource<menu::Hooks>();
    hooks.actions[static_cast<std::size_t>(K::MemberRow)] = run_member_row;
    hooks.actions[static_cast<std::size_t>(K::Friends)] = open_page;
    // The room's Invite friends opens the same page over the room, whose
    // friend rows then invite into it.
    hooks.actions[static_cast<std::size_t>(K::InviteFriends)] = open_page;
    hooks.row_buttons = row_buttons;
    // These pointers let code that holds `Neighbours` call into this module without including its
    // model.
    auto& n = app.world().init_resource<comp::Neighbours>();
    n.apply_friends_view = apply_friends_view;
    n.friends_entries = friends_entries;
}

}  // namespace kestrova::client::friends_menu
