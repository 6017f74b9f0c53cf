/*
 * Turns the ticked ranked modes, or the fixed squads mode, into a search message for the game
 * server and opens the search page. Both entry points require a signed-in player, then send the
 * search and record it in OnlineUi before the page changes. The tick helpers work on a
 * RankedChoice alone and touch no world state.
 */
#include "client/comp/ranked.hpp"

#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/texts.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::comp {
namespace {

using online_menu::OnlineUi;

OnlineUi& ranked_ui(engine::World& world) {
    if (!world.has_resource<OnlineUi>()) world.init_resource<OnlineUi>();
    return *world.resource_mut<OnlineUi>();
}

Lang ranked_lang(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// The search page over the league page; the argument stays.
void open_search_page(engine::World& world) {
    auto state = world.get_resource_mut<menu::MenuState>();
    if (!state) return;
    // The current place is saved before it is overwritten, selection included, so going back can
    // restore it.
    state->back.push_back({state->page, state->arg, state->selected});
    state->page = menu::MenuPage::RankedSearch;
    state->selected = 0;
}

void queue_and_search(engine::World& world, const std::vector<std::uint8_t>& modes) {
    enter_ranked_queue(world, modes);
    open_search_page(world);
}

}  // namespace

std::vector<std::uint8_t> checked_mode_ids(const online_menu::RankedChoice& choice) {
    // The switch wins over the ticks without reading them. With it off, ticks on 1 and 3 give {1,
    // 3}, and no ticks give an empty list.
    if (choice.any) return {0, 1, 2, 3};
    std::vector<std::uint8_t> out;
    for (std::uint8_t m = 0; m < choice.modes.size(); ++m)
        if (choice.modes[m]) out.push_back(m);
    return out;
}

void toggle_ranked_mode(online_menu::RankedChoice& choice, std::uint64_t mode) {
    if (mode >= choice.modes.size()) return;
    // The ticks hidden under the switch are wiped first: with 0 and 2 ticked underneath, choosing
    // 1 leaves 1 alone, not all three.
    if (choice.any) {
        choice.any = false;
        choice.modes = {};
        choice.modes[mode] = true;
        return;
    }
    choice.modes[mode] = !choice.modes[mode];
}

void flip_any_mode(online_menu::RankedChoice& choice) { choice.any = !choice.any; }

void start_ranked_search(engine::World& world) {
    const std::vector<std::uint8_t> ids = checked_mode_ids(ranked_ui(world).ranked);
    // Tested before the sign-in, so a signed-out player with nothing ticked gets this message and
    // not the sign-in page.
    if (ids.empty()) {
        show_status(world,
                    std::string(menu::Tri{"Marque pelo menos um modo", "Pick at least one mode",
                                          "Marca al menos un modo"}
                                    .pick(ranked_lang(world))),
                    true);
        return;
    }
    if (!signed_in(world)) {
        // No page is named to follow, so the search is not taken up again after signing in; the
        // player presses once more.
        open_sign_in_then(world, std::nullopt);
        return;
    }
    queue_and_search(world, ids);
}

void search_br_squads(engine::World& world) {
    if (!signed_in(world)) {
        open_sign_in_then(world, std::nullopt);
        return;
    }
    queue_and_search(world, {kSquadsMode});
}

void enter_ranked_queue(engine::World& world, const std::vector<std::uint8_t>& modes) {
    // Must come before the send, so that the message goes into a link that matches the settings.
    online_menu::sync_server_link(world);
    if (auto net = world.get_resource_mut<net::Net>()) {
        // The last search's error and found mode are cleared, or they could be taken for this
        // one's result.
        net->last_error.reset();
        net->found_mode = net::kNoMode;
        protocol::client_msg::SearchRanked search;
        // The ids are cast straight to core::Mode, so the two numberings must stay the same.
        for (const std::uint8_t m : modes) search.modes.push_back(static_cast<core::Mode>(m));
        net::net_send(*net, search);
    }
    const auto* time = world.get_resource<engine::Time>();
    const float now = time ? time->elapsed_secs() : 0.0f;
    OnlineUi& ui = ranked_ui(world);
    ui.status.reset();
    ui.ranked_modes = modes;
    ui.queued_modes = modes;
    // In seconds of app time, as the start for a waiting time; 0 when there is no clock.
    ui.queued_at = now;
    ui.searching = true;
}

}  // namespace kestrova::client::comp
