/*
 * Adapts the scroll, restyle and status rules of single page modules to the signatures that the
 * page table stores as function pointers. Each scroll function turns the menu's KeepInViewInput
 * into the layout, rows or viewport its module expects and returns the offset that module
 * computes. The functions keep no state of their own, and the input's entries pointer is
 * dereferenced unchecked, so it must be set.
 */
#include "client/menu_tables/page_columns.hpp"

#include <utility>
#include <vector>

#include "client/account_pages/league_page.hpp"
#include "client/clan_screen/clan_screen.hpp"
#include "client/friends_menu/page.hpp"
#include "client/menu/layout.hpp"
#include "client/menu_hub/leaderboard.hpp"
#include "client/menu_hub/music_gallery.hpp"
#include "client/net/net.hpp"
#include "client/online/status.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/rows.hpp"
#include "client/shop_screen/nav.hpp"
#include "client/trophy_road/panel.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu_tables {

// Picks the viewport height in three steps: the one handed in, then one measured from the world,
// then one worked out from touch and orientation alone.
float clan_scroll(const menu::KeepInViewInput& in, float offset) {
    if (!in.clan_loaded) return menu::scroll_touch_rows(in, offset);
    const bool portrait = in.height > in.width;
    float view = in.clan_view;
    // A view of zero or less means that no height is known yet. The measured one may also come
    // back that way, hence the second test below.
    if (view <= 0 && in.world) view = clan_screen::members_viewport(*in.world, in.touch, portrait);
    return clan_screen::clan_members_offset(*in.entries, in.selected, offset,
                                            view > 0 ? view : clan_screen::members_viewport(in.touch, portrait));
}

float board_scroll(const menu::KeepInViewInput& in, float offset) {
    return menu_hub::board_scroll(menu::board_layout(in.width, in.height, in.touch), *in.entries, in.selected,
                                  offset);
}

float shop_scroll(const menu::KeepInViewInput& in, float offset) {
    // The rows are rebuilt from the entries' tags and values in the same order, so in.selected
    // points at the same item in both lists.
    std::vector<shop::ShopRow> rows;
    for (const menu::MenuEntry& e : *in.entries) rows.push_back(shop::row_from_tag(e.row.tag, e.row.value));
    return shop_screen::shop_card_scroll(rows, in.selected, in.width, in.height, in.touch, offset);
}

float friends_scroll(const menu::KeepInViewInput& in, float offset) {
    return friends_menu::friends_row_offset(menu::list_detail_layout(in.width, in.height, in.touch), *in.entries,
                                            in.selected, offset);
}

float trophy_road_scroll(const menu::KeepInViewInput& in, float offset) {
    return trophy_road::scroll_to_selected(in.width, in.height, in.touch, *in.entries, in.selected, offset);
}

float ranked_scroll(const menu::KeepInViewInput& in, float offset) {
    return account_pages::ranked_rows_scroll(menu::ranked_page_layout(in.width, in.height, in.touch), *in.entries,
                                             in.selected, offset);
}

bool sound_test_restyle(engine::World& world, const menu::PageBuild& build, std::size_t was_selected) {
    return menu_hub::restyle_gallery_focus(world, menu_hub::gallery_page(build), was_selected);
}

std::optional<menu::StatusLine> link_status(const engine::World& world, menu::MenuPage page, Lang lang) {
    const auto* net = world.get_resource<net::Net>();
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    // Without both resources there is nothing to word, so the page gets no status line instead of
    // an empty one.
    if (!net || !online) return std::nullopt;
    auto label = online_menu::connection_status_label(*net, *online, static_cast<std::uint8_t>(lang), page, false);
    if (!label) return std::nullopt;
    // The style becomes a plain tone number: an error gives 1, a hint 2 and the other styles 0.
    const std::uint8_t tone = label->style == online_menu::StatusStyle::Error  ? 1
                              : label->style == online_menu::StatusStyle::Hint ? 2
                                                                               : 0;
    return menu::StatusLine{std::move(label->text), tone};
}

}  // namespace kestrova::client::menu_tables
