/*
 * Answers what the menu needs to know about a page by looking up one constant row per MenuPage. A
 * row joins the titles, in Portuguese, English and Spanish, and the key hints with pointers to the
 * functions that list, navigate, scroll, key and build the page and ask for its data. Those
 * pointers lead straight into the page modules, or to the adapters of menu_tables where a module's
 * arguments differ. page_desc uses the enum's value as the array index, so the order of the rows
 * is the lookup itself and is checked while compiling. Nothing here changes at run time.
 */
#include "client/menu/page_table.hpp"

#include "base/check.hpp"
#include "client/account_pages/account_pages.hpp"
#include "client/account_pages/league_page.hpp"
#include "client/account_pages/profile_page.hpp"
#include "client/clan_menu/clan_menu.hpp"
#include "client/clan_screen/clan_screen.hpp"
#include "client/comp/comp.hpp"
#include "client/friends_menu/page.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/scroll.hpp"
#include "client/menu_hub/board_focus.hpp"
#include "client/menu_hub/leaderboard.hpp"
#include "client/menu_hub/menu_hub.hpp"
#include "client/menu_hub/play_hub.hpp"
#include "client/menu_hub/ranked_search.hpp"
#include "client/menu_tables/page_columns.hpp"
#include "client/online/lobby/page.hpp"
#include "client/online/lobby/room_nav.hpp"
#include "client/online/page_rows.hpp"
#include "client/online/play_page/nav.hpp"
#include "client/online/play_page/page.hpp"
#include "client/options_screen/pages.hpp"
#include "client/shop/shop.hpp"
#include "client/shop_screen/focus.hpp"
#include "client/shop_screen/nav.hpp"
#include "client/shop_screen/panel.hpp"
#include "client/trophy_road/panel.hpp"
#include "client/trophy_road/trophy_road.hpp"

namespace kestrova::client::menu {

namespace {

namespace tables = menu_tables;
using G = HintGroup;
using T = MenuText;

// For pages where all four arrows move the selection. It never stands beside kChange, because left
// and right would then be promised for two different things.
constexpr HintRow kSelect{G::AllArrows, T::HintSelect};
// For pages whose selection moves only up and down. That leaves left and right free for kChange,
// though sign-in and the shop's dialog use this hint without it.
constexpr HintRow kSelectRow{G::UpDown, T::HintSelect};
// Each hint list that holds this one also holds kSelectRow, so the two together describe the four
// arrows: up and down pick the row, left and right change its value.
constexpr HintRow kChange{G::LeftRight, T::HintChange};
// Pages where confirming does something more specific pair G::Confirm with a text of their own
// instead, as PlayerControls does for changing a binding and SoundTest for playing.
constexpr HintRow kConfirm{G::Confirm, T::HintConfirm};
// Home is the one page whose hints leave this out; a new page reached from another one should list
// it.
constexpr HintRow kBack{G::Back, T::HintBack};

// Shared by pages that are browsed and confirmed without values to step, such as Ranked, Clan and
// Controls. A change here shows on all of them.
constexpr HintRows kBrowse{kSelect, kConfirm, kBack};
// Shared by Rules and Room, whose rows hold values that left and right change. NewMatch and
// Options need a tab hint in between and so spell out their own lists.
constexpr HintRows kSettings{kSelectRow, kChange, kConfirm, kBack};
// Shared by Friends and Shop. Leaderboard has the same shape but words its tab hint as switching
// the board, so it does not use this list.
constexpr HintRows kTabs{kSelect, {G::Tabs, T::HintSwitchTab}, kConfirm, kBack};

// In the order of MenuPage: the check below stops the build when a page has
// no row or a row stands out of place.
constexpr PageDesc kPages[] = {
    {.page = MenuPage::Home,
     .title = {"Início", "Home", "Inicio"},
     .hints = {kSelect, kConfirm},
     .rows = home_rows,
     .nav = home_page_rule,
     .tab = PageTab::Race,
     .scroll = scroll_touch_rows,
     .header = false,
     .key = home_key,
     .build = menu_hub::build_play_hub_page,
     .status = tables::link_status,
     .request_data = comp::request_home_data},
    {.page = MenuPage::NewMatch,
     .title = {"Nova partida", "New match", "Nueva partida"},
     .hints = {kSelectRow, kChange, {G::Tabs, T::HintMode}, kConfirm, kBack},
     .rows = new_match_rows,
     .tab = PageTab::Mode,
     .scroll = scroll_touch_rows,
     .describes_rows = true,
     .key = new_match_key,
     .build = menu_hub::build_new_match_page},
    {.page = MenuPage::Rules,
     .title = {"Regras", "Rules", "Reglas"},
     .live_title = rules_title,
     .hints = kSettings,
     .rows = rules_rows,
     .nav = rules_page_rule,
     .scroll = scroll_touch_rows,
     .describes_rows = true,
     .key = rules_key,
     .build = menu_hub::build_rules_page},
    {.page = MenuPage::Players,
     .title = {"Jogar com amigos", "Play with friends", "Jugar con amigos"},
     .hints = kBrowse,
     .rows = online_menu::players_rows,
     .nav = play_page::online_page_rule,
     .key = play_page::online_page_key,
     .build = play_page::build_online_panel,
     .status = tables::link_status,
     .request_data = comp::request_account_data},
    {.page = MenuPage::Room,
     .title = {"Sala privada", "Private room", "Sala privada"},
     .live_title = room_title,
     .hints = kSettings,
     .rows = online_menu::room_rows,
     .nav = lobby::room_page_rule,
     .key = lobby::room_key,
     .build = lobby::build_lobby_panel,
     .status = tables::link_status},
    {.page = MenuPage::SignIn,
     .title = {"Entrar", "Sign in", "Entrar"},
     .hints = {kSelectRow, kConfirm, kBack},
     .rows = sign_in_rows,
     .key = account_pages::sign_in_key,
     .build = account_pages::build_sign_in_panel},
    {.page = MenuPage::Ranked,
     .title = {"Ranqueada", "Ranked", "Clasificatoria"},
     .hints = kBrowse,
     .rows = ranked_rows,
     .nav = account_pages::ranked_page_rule,
     .scroll = tables::ranked_scroll,
     .key = account_pages::ranked_key,
     .build = account_pages::build_ranked_page,
     .request_data = comp::request_ranked_data},
    {.page = MenuPage::RankedSearch,
     .title = {"Ranqueada", "Ranked", "Clasificatoria"},
     .hints = {kConfirm, kBack},
     .rows = ranked_search_rows,
     .key = menu_hub::ranked_search_key,
     .build = menu_hub::build_ranked_search_page},
    {.page = MenuPage::Leaderboard,
     .title = {"Ranking", "Leaderboard", "Ranking"},
     .hints = {kSelect, {G::Tabs, T::HintSwitchBoard}, kConfirm, kBack},
     .rows = leaderboard_rows,
     .nav = menu_hub::leaderboard_page_rule,
     .tab = PageTab::Board,
     .scroll = tables::board_scroll,
     .list_rows = 16,
     .key = menu_hub::leaderboard_key,
     .build = menu_hub::build_leaderboard_page,
     .request_data = comp::request_board_data},
    // Titled with the player's nickname, which arrives with the profile
    // page's own state (page_title).
    {.page = MenuPage::Profile,
     .title = {"", "", ""},
     .hints = {kConfirm, kBack},
     .rows = profile_rows,
     .key = account_pages::profile_key,
     .build = account_pages::build_profile_panel},
    {.page = MenuPage::Account,
     .title = {"Conta", "Account", "Cuenta"},
     .hints = kBrowse,
     .rows = account_page_rows,
     .nav = account_pages::account_page_rule,
     .key = account_pages::account_key,
     .build = account_pages::build_account_panel,
     .request_data = comp::request_account_data},
    {.page = MenuPage::Friends,
     .title = {"Amigos", "Friends", "Amigos"},
     .hints = kTabs,
     .rows = friends_menu::friends_rows,
     .nav = friends_menu::friends_page_rule,
     .tab = PageTab::Groups,
     .scroll = tables::friends_scroll,
     .key = friends_menu::friends_page_key,
     .group_step = friends_menu::friends_group_step,
     .build = friends_menu::build_friends_panel,
     .status = tables::link_status,
     .request_data = comp::request_friends_data},
    {.page = MenuPage::Shop,
     .title = {"Loja", "Shop", "Tienda"},
     .hints = kTabs,
     .dialog_hints = {kSelectRow, kConfirm, kBack},
     .rows = shop::shop_page_entries,
     .nav = shop_screen::shop_page_rule,
     .tab = PageTab::Shop,
     .scroll = tables::shop_scroll,
     .key = shop_screen::shop_page_key,
     .build = shop_screen::build_shop_panel,
     .restyle = shop_screen::restyle_shop_focus,
     .status = online_outcome_status,
     .request_data = comp::request_shop_data},
    {.page = MenuPage::Clan,
     .title = {"Clã", "Clan", "Clan"},
     .hints = kBrowse,
     .rows = clan_menu::clan_page_entries,
     .nav = clan_screen::clan_page_rule,
     .scroll = tables::clan_scroll,
     .key = clan_key,
     .build = clan_screen::build_clan_page,
     .status = online_outcome_status,
     .request_data = comp::request_clan_data},
    {.page = MenuPage::TrophyRoad,
     .title = {"Trilha de Troféus", "Trophy Road", "Senda de Trofeos"},
     .hints = kBrowse,
     .rows = trophy_road::trophy_road_entries,
     .nav = trophy_road::trophy_road_rule,
     .tab = PageTab::Groups,
     .scroll = tables::trophy_road_scroll,
     .key = trophy_road::trophy_road_key,
     .group_step = trophy_road::milestones_step,
     .build = trophy_road::build_trophy_road_page,
     .status = online_outcome_status,
     .request_data = comp::request_trophy_road_data,
     .start = trophy_road::road_start},
    {.page = MenuPage::Options,
     .title = {"Opções", "Options", "Opciones"},
     .hints = {kSelectRow, kChange, {G::Tabs, T::HintSection}, kConfirm, kBack},
     .rows = options_rows,
     .nav = options_page_rule,
     .tab = PageTab::Section,
     .scroll = scroll_option_grid,
     .list_rows = 0,
     .describes_rows = true,
     .key = options_key,
     .build = options_screen::build_settings_page},
    {.page = MenuPage::Controls,
     .title = {"Controles", "Controls", "Controles"},
     .hints = kBrowse,
     .rows = controls_rows,
     .nav = controls_page_rule,
     .key = controls_key,
     .build = options_screen::build_controls_page},
    {.page = MenuPage::PlayerControls,
     .title = {"", "", ""},
     .live_title = player_controls_title,
     .hints = {kSelect, {G::Confirm, T::HintChangeBinding}, kBack},
     .rows = player_controls_rows,
     .nav = player_controls_page_rule,
     .build = options_screen::build_player_controls_page},
    {.page = MenuPage::SoundTest,
     .title = {"Teste de som", "Sound test", "Prueba de sonido"},
     .hints = {kSelect, {G::Confirm, T::HintPlay}, kBack},
     .rows = sound_test_rows,
     .nav = sound_test_page_rule,
     .scroll = scroll_sound_grid,
     .key = sound_test_key,
     .build = menu_hub::build_sound_test_page,
     .restyle = tables::sound_test_restyle},
};

// Walks the table with a counter and compares each row's page with its position. With Rules at
// index 1, for example, its enum value 2 would differ from 1 and the result would be false.
constexpr bool in_page_order() {
    std::size_t i = 0;
    for (const PageDesc& d : kPages)
        if (static_cast<std::size_t>(d.page) != i++) return false;
    // The loop alone would accept a table that ends too early, since the rows present would still
    // be in order. Comparing the count with kMenuPageCount catches a page added at the end of the
    // enum without a row.
    return i == static_cast<std::size_t>(kMenuPageCount);
}
// page_desc relies on this: it returns the row at the enum's value without comparing the row's own
// page field. To add a page, put its row at the same position as its enumerator.
static_assert(in_page_order(), "every MenuPage has one row of the page table, in the enum's order");

}  // namespace

// The reference is to a constant with static lifetime, so callers may keep it and may compare the
// addresses of two descriptions.
const PageDesc& page_desc(MenuPage page) {
    const auto i = static_cast<std::size_t>(page);
    // The order check covers the named pages only. A number cast to MenuPage could still lie past
    // the table, and this stops it before the array is indexed.
    KESTROVA_CHECK(i < std::size(kPages), "menu page out of range");
    return kPages[i];
}

// Goes to the hub's builder for all pages alike, without reading the table here; the page to build
// is carried in the PageBuild.
void build_page(engine::ChildSpawner& root, const PageBuild& build) { menu_hub::build_hub_content(root, build); }

}  // namespace kestrova::client::menu
