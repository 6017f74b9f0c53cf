// The shop's blocks as they are spawned: the pager caption, the purchase
// card's shortfall line and the item tile's size and picture.
#include "client/shop_screen/sections.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/records/online_ui.hpp"
#include "client/shop_screen/context.hpp"
#include "client/shop_screen/preview.hpp"
#include "client/shop_screen/shop_screen.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/ui/text.hpp"
#include "client/ui/widget_test_support.hpp"
#include "protocol/cosmetics.hpp"

namespace {

namespace client = kestrova::client;
namespace protocol = kestrova::protocol;
using namespace client::shop_screen;
using namespace widget_test;
using client::shop::ShopRowKind;

// Spawns one block of the shop at a time and searches the nodes under it by size, figure or text.
// The context it hands out points at the fixture's online state, so balances set there before a
// block is built are the ones it shows.
class ShopSections : public WidgetWorld {
  protected:
    // Leaves the rows and the layout at their defaults; the purchase card gets its width as an
    // argument.
    ShopPanelContext context() {
        ShopPanelContext c;
        c.assets = &assets;
        c.online = &online;
        c.signed_in = true;
        c.language = client::Lang::En;
        return c;
    }
    // Every node under `e` whose box is exactly w x h.
    std::size_t boxes(engine::Entity e, float w, float h) const {
        // Counts `e` itself as well as its descendants, and compares the sizes exactly.
        std::size_t n = px(node(e).width) == w && px(node(e).height) == h ? 1 : 0;
        for (const engine::Entity k : kids(e)) n += boxes(k, w, h);
        return n;
    }
    // Looks for a showcase figure with this base at `e` or at any depth below it.
    bool has_stage(engine::Entity e, std::uint64_t base) const {
        if (const auto* s = world.get<Stage>(e); s && s->base == base) return true;
        return std::ranges::any_of(kids(e), [&](engine::Entity k) { return has_stage(k, base); });
    }
    // Matches a node's whole text, so "500" is not found inside "500 coins".
    bool shows(engine::Entity e, const std::string& t) const {
        const auto all = texts(e);
        return std::ranges::find(all, t) != all.end();
    }
    client::online_menu::OnlineUi online;
};

TEST_F(ShopSections, PagerCaptionOnlyWhenShown) {
    const auto hidden = build([](engine::ChildSpawner& p) { spawn_pager_caption(300, p, "More friends", false, 4, false); });
    // A hidden caption spawns no node at all, not even an empty one that would hold its space.
    EXPECT_TRUE(kids(hidden).empty());
    const auto shown = build([](engine::ChildSpawner& p) { spawn_pager_caption(300, p, "More friends", true, 4, false); });
    const auto caption = only_child(shown);
    EXPECT_EQ(px(node(caption).width), 220);  // never wider than 220
    EXPECT_EQ(px(node(caption).height), 12);
    EXPECT_EQ(texts(caption), std::vector<std::string>{"More friends"});
}

TEST_F(ShopSections, PurchaseCardShowsTheShortfallUnlessCovered) {
    online.shop.emplace();
    online.shop->coins = 40;
    // A balance can be negative; the card is expected to print it with its sign.
    online.shop->diamonds = -5;
    const ShopPanelContext c = context();
    const client::shop::Purchase item = protocol::purchase_target::Item{0, protocol::Currency::Coins, 500};
    const auto covered = build([&](engine::ChildSpawner& p) { spawn_purchase_card(p, c, item, Cover::Covered, 0, 240); });
    const auto all = texts(covered);
    // Searches for the word inside each text, so a shortfall in either currency would be caught.
    EXPECT_EQ(std::ranges::count_if(all, [](const std::string& t) { return t.find("short") != std::string::npos; }), 0);
    EXPECT_TRUE(shows(covered, "Caramel"));
    EXPECT_TRUE(shows(covered, "-5"));

    // The shortfall is handed in and not computed by this call: 500 coins less a balance of 40
    // leaves 460.
    const auto short_coins = build([&](engine::ChildSpawner& p) { spawn_purchase_card(p, c, item, Cover::Short, 460, 240); });
    EXPECT_TRUE(shows(short_coins, "460 coins short"));
    const client::shop::Purchase pass = protocol::purchase_target::Pass{};
    // A purchase that an exchange could cover names its shortfall too. With a balance of -5 the
    // debt adds to the price: 500 + 5 = 505.
    const auto short_pass = build([&](engine::ChildSpawner& p) { spawn_purchase_card(p, c, pass, Cover::Exchange, 505, 240); });
    EXPECT_TRUE(shows(short_pass, "Paid track"));
    EXPECT_TRUE(shows(short_pass, "500"));  // the pass's price
    EXPECT_TRUE(shows(short_pass, "505 diamonds short"));
}

TEST_F(ShopSections, ItemTileSizeAndFigure) {
    const ShopRowLook celebration = shop_row_look(client::Lang::En, {ShopRowKind::Usual, 2});
    const auto plain = build([&](engine::ChildSpawner& p) {
        spawn_item_tile(p, assets, celebration, {1, 1, 1, 1}, false, 80, 1, std::nullopt, false);
    });
    const auto tile = only_child(plain);
    // 39 in all, with no label.
    EXPECT_EQ(px(node(tile).height), 24 + 6 + 9);
    EXPECT_EQ(boxes(tile, 32, 32), 1u);  // the celebration never below 32
    const auto labelled = build([&](engine::ChildSpawner& p) {
        spawn_item_tile(p, assets, celebration, {1, 1, 1, 1}, true, 80, 1, TileLabel{"", "The usual", {1, 1, 1, 1}},
                        false);
    });
    // The label adds 16, making 55, even though the first of its two texts is empty.
    EXPECT_EQ(px(node(only_child(labelled)).height), 24 + 6 + 9 + 16);

    // A skin stands as the showcase figure on its sheet.
    const ShopRowLook skin = shop_row_look(client::Lang::En, {ShopRowKind::Cosmetic, 0, 0});
    const auto figure = build([&](engine::ChildSpawner& p) {
        spawn_item_tile(p, assets, skin, {1, 1, 1, 1}, true, 136, 4, std::nullopt, false);
    });
    EXPECT_TRUE(has_stage(figure, 4963));
    // Exactly one box has this size, so the figure is not drawn twice.
    EXPECT_EQ(boxes(figure, 64, 96), 1u);
}

}  // namespace
