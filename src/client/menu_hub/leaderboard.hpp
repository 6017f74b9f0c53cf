#pragma once
// The leaderboard page: the board chips across the top, the season line and
// the podium, the standings with the player's own row and the page line, and
// the connection notice. A wide window puts the podium in a column beside the
// standings, a narrow one stacks everything in one scrolling column. The
// words and the geometry are pure functions; the builders only queue spawns.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/account_rows.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/texts.hpp"
#include "client/records/board_ui.hpp"
#include "client/service_texts.hpp"
#include "client/sprites/sprite_table.hpp"

namespace kestrova::engine {
class ChildSpawner;
class World;
}
namespace kestrova::client::assets {
struct GameAssets;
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

using menu::AccountRowTag;
using menu::Lang;

// What every part of the page draws from, for one rebuild.
struct BoardPageContext {
    const std::vector<menu::MenuEntry>* entries = nullptr;
    std::size_t selected = 0;  // past the last entry: nothing is highlighted
    const assets::GameAssets* assets = nullptr;
    const online_menu::OnlineUi* online = nullptr;
    const net::Net* net = nullptr;
    menu::BoardLayout layout;
    float row_height = 13;       // a standing
    float selector_height = 14;  // the season and page lines
    bool touch = false;          // the layout's touch sizes
    bool touch_input = false;    // the last input was a touch: the chips show no focus
    bool tall = false;           // the podium's taller form
    float scroll = 0;
    Lang lang = Lang::En;
};
BoardPageContext board_page_context(const menu::PageBuild& build);

void build_leaderboard_page(engine::ChildSpawner& root, const menu::PageBuild& build);
// What the page shows besides its rows' words: the board's state, the notice
// and who the player is.
void leaderboard_key(std::string& out, const menu::PageKeyInput& in);

// ---- the words and the pictures ---------------------------------------------

// The chip of the board (255 overall is chip 0, modes 0-4 chips 1-5).
std::size_t board_chip_index(comp::BoardKind board);
// A click on chip `tab`: the board row (entry `index`) is selected and the
// board steps to that chip, with the select sound; the chip shown only
// takes the selection.
void select_board_tab(engine::World& world, std::size_t index, std::size_t tab);
// Chip 5 reads "BR" when `room` holds fewer than size × 13 × 0.55 pixels.
std::string board_chip_label(Lang lang, std::size_t chip, float room, float size);
sprites::SpriteId board_chip_icon(std::size_t chip);

// "Temporada 3 (atual)", a past season's name, or while no list is held the
// loaded page's season, else "—".
std::string season_line(const comp::BoardUi& board, Lang lang);

struct PageLine {
    std::string label;
    bool back = false, forward = false;
    friend bool operator==(const PageLine&, const PageLine&) = default;
};
// "Página 2/3": the count is 1 while a request runs.
PageLine page_line(const comp::BoardUi& board, Lang lang);

// The badge of a points value's league tier.
inline sprites::SpriteId tier_sprite(std::int32_t points) {
    return static_cast<sprites::SpriteId>(2395 + league_of_points(points).league);
}

// What the standings list shows: the rows from `first` on, or a message;
// neither after a failed page with no rows held (the error line tells it).
struct StandingsShown {
    std::size_t first = 0;
    std::optional<std::string> message;
    friend bool operator==(const StandingsShown&, const StandingsShown&) = default;
};
StandingsShown standings_shown(const comp::BoardUi& board, Lang lang);

// The podium: page 1's first three, else the kept top three.
const std::vector<protocol::BoardRow>& podium_rows(const comp::BoardUi& board);
struct PodiumGeometry {
    float column = 0;
    float backdrop_width = 0, backdrop_height = 0, backdrop_left = 0;
    friend bool operator==(const PodiumGeometry&, const PodiumGeometry&) = default;
};
PodiumGeometry podium_geometry(float width, float height);
// The podium's line with no rows: loading, or nobody when the page came
// back empty; none while it has rows to show or after a failed page.
std::optional<std::string> podium_message(const comp::BoardUi& board, Lang lang);

// Whether the standing is the player's: the signed-in account's nickname,
// else the game server's name for the player.
bool own_nick(const BoardPageContext& c, const std::string& nick);

// ---- the parts --------------------------------------------------------------

void spawn_leaderboard_rows(engine::ChildSpawner& parent, const BoardPageContext& c, float width);
void spawn_leaderboard_row(engine::ChildSpawner& parent, const BoardPageContext& c, AccountRowTag tag,
                           std::size_t index, const protocol::BoardRow& row, float width);
void spawn_selector_row(engine::ChildSpawner& parent, const BoardPageContext& c, AccountRowTag tag,
                        std::string label, float width, bool back, bool forward);
void spawn_season_selector(engine::ChildSpawner& parent, const BoardPageContext& c, float width);
void spawn_own_board_row(engine::ChildSpawner& parent, const BoardPageContext& c, const protocol::BoardRow& row,
                         float width);
void build_board_podium(engine::ChildSpawner& parent, const BoardPageContext& c, float width, float height);

// ---- the list's scroll ------------------------------------------------------

// The scroll offset that keeps the selected row of the page in view, from
// the same geometry the builder draws with.
float board_scroll(const menu::BoardLayout& layout, const std::vector<menu::MenuEntry>& entries,
                   std::size_t selected, float offset);

}  // namespace kestrova::client::menu_hub
