/*
 * Opens online pages on behalf of menu entries and other screens, checking the session where a
 * page needs one. The friends and clan pages go through open_menu_page when signed in and through
 * the sign-in page otherwise, while the players page edits the menu state directly. The prompt and
 * trophy road functions take only the world, so they can be queued as commands.
 */
#include "client/comp/pages.hpp"

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/online_ui.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::comp {
namespace {

constexpr std::uint8_t kTrophyRoadJingle = 7;

void open_or_sign_in(engine::World& world, menu::MenuPage page, std::uint64_t arg) {
    if (signed_in(world))
        open_menu_page(world, page, arg);
    else
        open_sign_in_then(world, page);
}

}  // namespace

void open_players_page(engine::World& world) {
    if (const auto* n = world.get_resource<Neighbours>(); n && n->reset_online_ui) n->reset_online_ui(world);
    // Without a menu state only the page change is skipped; the account is still asked for below.
    if (auto state = world.get_resource_mut<menu::MenuState>()) {
        // The argument stays: the players page reads none of its own.
        state->back.push_back({state->page, state->arg, state->selected});
        // The back entry above must be stored first, since these two lines overwrite the page and
        // row it remembers.
        state->page = menu::MenuPage::Players;
        state->selected = 0;
    }
    if (signed_in(world)) send_api_request(world, api::GetAccount{});
}

void open_friends_page(engine::World& world, std::uint64_t arg) {
    open_or_sign_in(world, menu::MenuPage::Friends, arg);
}

void open_clan_page(engine::World& world, std::uint64_t arg) {
    open_or_sign_in(world, menu::MenuPage::Clan, arg);
}

// Reads the prompts before writing and leaves the state alone when neither is up. Without an
// OnlineUi it returns instead of creating one.
void clear_row_prompts(engine::World& world) {
    auto ui = world.get_resource_mut<online_menu::OnlineUi>();
    if (!ui || (ui.get().action_index == 0 && !ui.get().remove_confirm)) return;
    ui->action_index = 0;
    ui->remove_confirm.reset();
}

// No session check here: signed out, the page still opens, and request_trophy_road_data sends
// nothing.
void trophy_road_command(engine::World& world) {
    world.write_message(audio::PlaySynth{kTrophyRoadJingle});
    open_menu_page(world, menu::MenuPage::TrophyRoad);
}

}  // namespace kestrova::client::comp
