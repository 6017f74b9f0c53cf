#pragma once
// The ranked league page: the player's season in each ranked mode as cards
// (wide) or rows (narrow) with the ticks matchmaking may pick, any mode and
// "Find match" under them, and beside them the season header, the pass
// summary and the squads' queue; a band under it all with the status or
// the selected row's hint, which the search page shares.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/account_rows.hpp"
#include "client/menu/nav_rules.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::protocol {
struct ModeRating;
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
struct RankedPageLayout;
}

namespace kestrova::client::account_pages {

// What the league and search pages are built from. Made from the menu's
// `RankedPageLayout`:
//   card_width    quarter_width   (narrow: a mode row's width)
//   card_height   box_height      (narrow: a mode row's height)
//   side_width    side_width
//   band_width    main_width
//   gap           gap
//   action_height bar_height
//   any_width     wide_width
//   content_width content; left, top, bottom as they are.
struct RankedPageContext {
    const std::vector<menu::MenuEntry>* entries = nullptr;
    std::size_t selected = 0;
    bool focus = true;  // rows show focus (not on touch)
    const assets::GameAssets* assets = nullptr;
    const online_menu::OnlineUi* online = nullptr;
    const net::Net* net = nullptr;
    bool signed_in = false;
    float card_width = 0, card_height = 0;
    float left = 0, top = 0, bottom = 0, window_height = 0;
    float content_width = 0, side_width = 0, band_width = 0;
    float gap = 0, action_height = 0, any_width = 0;
    bool touch = false, narrow = false, short_page = false;
    float scroll = 0;  // the narrow column's
    Lang lang = Lang::En;
};
RankedPageContext ranked_page_context(const menu::PageBuild& build);

// The entry of that tag (and, for a mode, that mode), if listed.
std::optional<std::size_t> ranked_entry(const RankedPageContext& c, menu::AccountRowTag tag, std::uint64_t value = 0);
bool ranked_focused(const RankedPageContext& c, std::optional<std::size_t> index);

void build_league_panel(engine::ChildSpawner& parent, const RankedPageContext& c);
void league_header(engine::ChildSpawner& parent, const RankedPageContext& c, float width);
void pass_summary_box(engine::ChildSpawner& parent, const RankedPageContext& c, float width);
void squads_card(engine::ChildSpawner& parent, const RankedPageContext& c, float width);
// A dark panel `width` wide; its content goes under the returned node.
engine::EntityCommands spawn_info_panel(engine::ChildSpawner& parent, float width);
// `page` 6 or 7.
void ranked_footer(engine::ChildSpawner& parent, const RankedPageContext& c, menu::MenuPage page);
// How far a narrow page's controls stand above their place so that the
// footer's band, wrapped onto more lines, does not cover them; 0 when wide.
float footer_lift(const RankedPageContext& c, menu::MenuPage page);

// The text of the footer's band on page 6 when no status is shown: the
// selected row's hint and its mode's league line, " · " between.
std::optional<std::string> ranked_band_text(const RankedPageContext& c);
// "Shield: 2 more games…", the gate, else the points to the next league.
std::optional<std::string> league_line(Lang lang, const protocol::ModeRating& rating);
// "3 wins in 5", "no games yet"; empty without a rating.
std::string wins_line(Lang lang, const protocol::ModeRating* rating);

// The page's builder and rebuild key, for the page table.
void build_ranked_page(engine::ChildSpawner& root, const menu::PageBuild& build);
void ranked_key(std::string& out, const menu::PageKeyInput& in);

// The page's arrows: wide, the mode cards in a row ending at the squads
// card with any mode and "Find match" under them; narrow, one column.
std::optional<std::size_t> ranked_grid_neighbour(const std::vector<menu::MenuEntry>& entries, std::size_t selected,
                                                 menu::NavMove move, bool narrow);
menu::NavOutcome ranked_page_rule(const menu::NavContext& context, menu::NavMove move);

// The narrow column's scroll offset that keeps the selected mode row or the
// squads card in view; a wide page, or any other row, keeps `offset`.
float ranked_rows_scroll(const menu::RankedPageLayout& layout, const std::vector<menu::MenuEntry>& entries,
                         std::size_t selected, float offset);

}  // namespace kestrova::client::account_pages
