// The browser follows the account: what it holds as one player saw it (their
// own levels, the details with their votes and plays, the page asked with
// their filters) goes when the player signs in or out, wherever that
// happened, and the hub on screen asks again at once as the account stands.

#include <variant>

#include "client/api/transport/api.hpp"
#include "client/community/community.hpp"
#include "client/community/hub_links.hpp"
#include "client/editor/editor.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

bool hub_shown(const engine::World& world) {
    const auto* state = world.get_resource<engine::State<AppState>>();
    const auto* ed = world.get_resource<editor::Editor>();
    return state && state->value == AppState::Editor && ed && !ed->doc_page;
}

}  // namespace

void follow_account(engine::World& world) {
    const auto* seen = world.get_resource<LevelBrowser>();
    const bool signed_in = is_signed_in(world);
    if (!seen || seen->signed_in == signed_in) return;
    const bool can_ask = world.has_resource<api::Api>();
    {
        LevelBrowser& b = level_browser_mut(world);
        // Zeroed requests: an answer still on its way was asked for the
        // account before and changes nothing.
        b.my_levels.clear();
        b.my_levels_state = load::Idle{};
        b.my_levels_request = 0;
        b.details.clear();
        b.prefetch.reset();
        if (!std::holds_alternative<load::Idle>(b.page_state)) {
            b.page_state = load::Idle{};
            b.page_request = 0;
            b.append = false;
        }
    }
    // The open level is asked again, keeping what it shows meanwhile.
    if (const auto& view = world.resource<LevelBrowser>().view; view && can_ask) {
        const std::string code = view->code;
        const std::uint64_t id = community_send_api_request(world, api::GetLevel{code});
        LevelView& v = *level_browser_mut(world).view;
        v.request = id;
        v.state = load::Loading{};
    }
    if (hub_shown(world) && can_ask)
        refresh_level_browser(world);
    else
        refresh_explore_state(world);
}

}  // namespace kestrova::client::community
