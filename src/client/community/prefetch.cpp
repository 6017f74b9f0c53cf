// The detail of the card the selection rests on, asked for in the
// background so that opening it shows at once.

#include "client/community/hub_links.hpp"

#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {

// One prefetch runs at a time: `prefetch` holds the request under way, and nothing goes out while
// it is set, while a level is open or for a code whose detail is already held.
void prefetch_selected_level(engine::World& world) {
    const auto* state = world.get_resource<engine::State<AppState>>();
    const auto* ed = world.get_resource<editor::Editor>();
    const auto* time = world.get_resource<engine::Time>();
    if (!state || state->value != AppState::Editor || !ed || !time) return;
    if (ed->doc_page || ed->hub_tab != editor::HubTab::Explore) return;
    const LevelBrowser& b = world.resource<LevelBrowser>();
    // With no cards, `selected` is 0 or more against a size of 0, so this returns before the next
    // line indexes the list.
    if (b.view || b.selected >= b.cards.size()) return;
    const std::string& code = b.cards[b.selected].codigo;
    if (b.details.contains(code) || b.prefetch) return;
    if (time->elapsed_secs() - b.selected_at < kPrefetchRestSecs || b.offline) return;
    // `code` refers into the browser's card list; the copy keeps the value whatever the calls
    // below do to the world.
    const std::string wanted = code;
    const std::uint64_t id = community_send_api_request(world, api::GetLevel{wanted});
    level_browser_mut(world).prefetch = Prefetch{wanted, id};
}

}  // namespace kestrova::client::community
