#pragma once
// The ranked search page: a framed panel in the middle of the page with the
// searched modes (and the player's league in each), the waiting time and the
// queue, or "Match found" with the mode once the server has one; its Cancel
// button, and the league page's footer under it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/texts.hpp"

namespace kestrova::engine {
class ChildSpawner;
}
namespace kestrova::client::net {
struct Net;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}
namespace kestrova::client::menu {
struct PageBuild;
struct PageKeyInput;
}

namespace kestrova::client::menu_hub {

// The modes being searched: the queue entry's, else the last search's.
std::vector<std::uint8_t> searched_modes(const online_menu::OnlineUi& ui);
// Whole seconds since the queue entry at `now` (0 without one, never below
// 0), raised to the server's count when that is larger.
std::uint32_t search_wait_secs(const online_menu::OnlineUi& ui, const net::Net& net, double now);
// "1 person in the queue", "0 people in the queue".
std::string queue_count_text(Lang lang, std::uint32_t in_queue);
// "Classic" … "Battle Royale", and "Campaign" for any other mode.
std::string search_mode_name(Lang lang, std::uint8_t mode);

void build_ranked_search_page(engine::ChildSpawner& root, const menu::PageBuild& build);
void ranked_search_key(std::string& out, const menu::PageKeyInput& in);

}  // namespace kestrova::client::menu_hub
