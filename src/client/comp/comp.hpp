#pragma once
// The road every online page takes to the web service: requests sent
// through the api module, the one status line of the online menus, the
// pages opened with the data they need, and each answer applied in one
// place. The online menus' plugin registers what runs every frame.

#include <cstdint>
#include <string>

#include "client/api/api_request.hpp"
#include "client/menu/menu.hpp"

namespace kestrova::engine {
class World;
}  // namespace kestrova::engine

namespace kestrova::client::api {
struct ApiEvent;
}  // namespace kestrova::client::api

namespace kestrova::client::comp {

// The id of the request; 0 when the program has no api module.
std::uint64_t send_api_request(engine::World& world, api::ApiRequest request);

void show_status_text(engine::World& world, std::string text, bool error);

// Pushes the back stack, clears the status, resets what the page showed
// last, then asks for its data.
void open_menu_page(engine::World& world, menu::MenuPage page, std::uint64_t arg = 0);
// The page's "ask for its data on open" from its row of the page table.
void request_page_data(engine::World& world, menu::MenuPage page);
// What each page asks for as it opens, for the page table: most only while
// signed in; Players and Account ask for the account alone.
void request_home_data(engine::World& world);
void request_account_data(engine::World& world);
void request_ranked_data(engine::World& world);
void request_board_data(engine::World& world);
void request_friends_data(engine::World& world);
void request_shop_data(engine::World& world);
void request_clan_data(engine::World& world);
void request_trophy_road_data(engine::World& world);
void request_board_page(engine::World& world);

// One finished request, applied to the online menus' state.
void apply_api_event(engine::World& world, const api::ApiEvent& event);

// The account rows by their entry codes: the sign-in form's (0-7, on a
// press), the league page's ticks (8 a mode, 9 any mode) and searches (10,
// 11, on a press), the leaderboard's selectors (13 board, 14 season, 18 page) and the
// account page's (19-28, on a press); false for a code that is not handled
// here.
bool run_comp_menu_entry(engine::World& world, std::uint8_t code, std::uint64_t value, int step, bool confirm);

}  // namespace kestrova::client::comp
