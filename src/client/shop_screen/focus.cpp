/*
 * Redraws a move of the selection between two shop cards without building the page again.
 * restyle_shop_focus first checks what could make this shortcut wrong and returns before the first
 * change; then it respawns both cards and the detail panel through the grid's own builders and
 * sets the list's scroll. A false result leaves the drawing to the caller.
 */
#include "client/shop_screen/focus.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "client/menu/draw.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/page_ops.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop.hpp"
#include "client/shop_screen/context.hpp"
#include "client/shop_screen/detail.hpp"
#include "client/shop_screen/grid.hpp"
#include "client/shop_screen/panel.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::shop_screen {

namespace {

namespace eui = engine::ui;
using engine::Entity;
using engine::World;

bool is_card_row(const std::vector<shop::ShopRow>& rows, std::size_t i) {
    return i < rows.size() && (rows[i].kind == shop::ShopRowKind::Usual || rows[i].kind == shop::ShopRowKind::Cosmetic);
}

// Despawns `old` and spawns what `spawn` makes in its place among its
// parent's children, so the drawing order and the flow stay as they were.
template <typename F>
void respawn_in_place(World& world, Entity old, F&& spawn) {
    // old must have a parent, and spawn must add exactly one child, since only the last child is
    // moved below. The position is read while old is still in the list.
    const Entity parent = world.parent_of(old);
    const auto& kids = world.children_of(parent);
    const auto at = static_cast<std::size_t>(std::ranges::find(kids, old) - kids.begin());
    world.commands().entity(old).despawn();
    engine::ChildSpawner children(world, parent);
    spawn(children);
    // Queued after the despawn. For children A B C D with B replaced by N, the list is then A C D
    // N, and rotating from 1 gives A N C D. If old was the last child, N already stands in its
    // place.
    world.commands().queue([parent, at](World& w) {
        if (!w.alive(parent)) return;
        auto kids = w.get_mut<engine::Children>(parent);
        if (!kids || at + 1 >= kids->list.size()) return;
        auto& list = kids->list;
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(at), list.end() - 1, list.end());
    });
}

}  // namespace

bool restyle_shop_focus(World& world, const menu::PageBuild& build, std::size_t was) {
    if (!build.assets || !build.online || !build.entries || !build.row_texts) return false;
    const auto tab = static_cast<shop::ShopTab>(std::min<std::uint8_t>(build.online->shop_ui.tab, 3));
    if (tab != shop::ShopTab::Looks && tab != shop::ShopTab::Showcase) return false;
    const auto dialog_rows = shop::exchange_dialog_rows(*build.online);
    if (dialog_rows) return false;
    const std::vector<shop::ShopRow> rows = shop::shop_rows(*build.online, build.context.signed_in);
    // The focus of a filter row is drawn on the chips, which are not respawned here, so a move
    // from or to such a row needs the full page.
    if (was == build.selected || !is_card_row(rows, was) || !is_card_row(rows, build.selected)) return false;

    // Collected before any respawn, because the new cards carry the same indices and a later query
    // could find them too.
    std::vector<std::pair<Entity, std::size_t>> cards;
    world.query<const ShopCard>().each([&](Entity e, const ShopCard& card) {
        if (card.index == was || card.index == build.selected) cards.emplace_back(e, card.index);
    });
    const auto details = world.query<engine::With<ShopDetail>>().entities();
    const auto lists = world.query<engine::With<eui::ScrollPosition>, engine::With<touch::DragScroll>>().entities();
    if (cards.size() != 2 || details.size() != 1 || lists.size() != 1) return false;
    for (const auto& [card, index] : cards)
        if (world.parent_of(card).is_null()) return false;
    if (world.parent_of(details.front()).is_null()) return false;

    const ShopPanelContext c = shop_panel_context(build, rows, dialog_rows);
    for (const auto& [card, index] : cards)
        respawn_in_place(world, card, [&](engine::ChildSpawner& s) { spawn_shop_card(s, c, index); });
    respawn_in_place(world, details.front(), [&](engine::ChildSpawner& s) { spawn_shop_detail(s, c); });
    world.set_if_neq(lists.front(), eui::ScrollPosition{0, c.scroll});
    return true;
}

}  // namespace kestrova::client::shop_screen
