// The rules under the shop's item grid: which picture a row shows, how the
// arrows move over the cards, which card the detail panel shows and keeping
// a card in view, the showcase's sparkles and the detail's action button.
#include <gtest/gtest.h>

#include <vector>

#include "client/records/online_ui.hpp"
#include "client/shop/rows.hpp"
#include "client/shop_screen/context.hpp"
#include "client/shop_screen/detail.hpp"
#include "client/shop_screen/grid.hpp"
#include "client/shop_screen/nav.hpp"
#include "client/shop_screen/panel.hpp"
#include "client/shop_screen/preview.hpp"
#include "protocol/cosmetics.hpp"

namespace {

namespace client = kestrova::client;
namespace protocol = kestrova::protocol;
using client::Lang;
using client::menu::NavMove;
using client::menu::NavOutcome;
using client::shop::ShopItemStatus;
using client::shop::ShopRow;
using client::shop::ShopRowKind;
using namespace client::shop_screen;
using K = ShopRowKind;
using O = NavOutcome::Kind;

std::size_t index_of(std::string_view key) { return *protocol::cosmetic_exists(key); }

TEST(ShopRowLooks, KindsArtAndNamesByRow) {
    struct Case {
        ShopRow row;
        std::optional<PreviewKind> kind;
        std::uint16_t art;
        std::uint8_t rarity;
        const char* name;
    };
    const std::size_t oi = index_of("emote_oi");
    const Case cases[] = {
        {{K::Usual, 0}, PreviewKind::Skin, 148, kUsualRarity, "The usual"},
        {{K::Usual, 9}, PreviewKind::Skin, 148, kUsualRarity, "The usual"},  // any other slot: the skin
        {{K::Usual, 1}, PreviewKind::Dynamite, 51, kUsualRarity, "The usual"},
        {{K::Usual, 3}, PreviewKind::Frame, 0, kUsualRarity, "No frame"},
        {{K::Usual, 4}, PreviewKind::Emote, 9785, kUsualRarity, "The usual wheel"},
        {{K::Usual, 5}, PreviewKind::Tombstone, 0, kUsualRarity, "No tombstone"},
        {{K::Cosmetic, 0, 0}, PreviewKind::Skin, 4963, 0, "Caramel"},
        {{K::Cosmetic, 0, oi}, PreviewKind::Emote, 9785, protocol::cosmetic_catalogue()[oi].rarity, nullptr},
        {{K::Cosmetic, 0, 106}, std::nullopt, 0, kUsualRarity, ""},
        {{K::RewardedAd}, std::nullopt, 0, kUsualRarity, ""},
        {{K::Tabs}, std::nullopt, 0, kUsualRarity, ""},
    };
    for (const Case& c : cases) {
        const ShopRowLook look = shop_row_look(Lang::En, c.row);
        SCOPED_TRACE(::testing::Message() << int(c.row.kind) << " " << int(c.row.arg) << " " << c.row.id);
        EXPECT_EQ(look.kind, c.kind);
        if (!c.kind) continue;
        EXPECT_EQ(look.art, c.art);
        EXPECT_EQ(look.rarity, c.rarity);
        if (c.name) {
            EXPECT_EQ(look.name, c.name);
        }
    }
}

TEST(ShopRowLooks, CatalogueKindsAgreeWithTheSlotsAndStayInTheirRanges) {
    // The index table and the entries' slots say the same, and every picture
    // lies inside its kind's range of the sprite table.
    using S = protocol::CosmeticSlot;
    for (std::size_t i = 0; i < protocol::kCosmeticCount; ++i) {
        const ShopRowLook look = shop_row_look(Lang::Pt, {K::Cosmetic, 0, i});
        ASSERT_TRUE(look.kind) << i;
        EXPECT_FALSE(look.name.empty()) << i;
        const S slot = protocol::cosmetic_catalogue()[i].slot;
        switch (*look.kind) {
            case PreviewKind::Skin:
                EXPECT_EQ(slot, S::Skin) << i;
                EXPECT_LE(look.art, 4963 + 68 * 67) << i;
                EXPECT_EQ((look.art - 4963) % 68, 0) << i;
                break;
            case PreviewKind::Dynamite:
                EXPECT_EQ(slot, S::Dynamite) << i;
                EXPECT_TRUE(look.art >= 9725 && look.art <= 9737) << i;
                break;
            case PreviewKind::Frame:
                EXPECT_EQ(slot, S::Frame) << i;
                EXPECT_TRUE(look.detail >= 9740 && look.detail <= 9748) << i;
                break;
            case PreviewKind::Emote:
                EXPECT_EQ(slot, S::Emote) << i;
                EXPECT_TRUE(look.art >= 9785 && look.art <= 9798) << i;
                break;
            case PreviewKind::Celebration: EXPECT_EQ(slot, S::Celebration) << i; break;
            case PreviewKind::Tombstone:
                EXPECT_EQ(slot, S::Tombstone) << i;
                EXPECT_TRUE(look.detail >= 9799 && look.detail <= 9802) << i;
                break;
        }
    }
}

TEST(ShopRowLooks, CelebrationBoxGrowsOnlyPastScaleTwo) {
    EXPECT_EQ(celebration_side(1), 32);
    EXPECT_EQ(celebration_side(2), 32);
    EXPECT_EQ(celebration_side(3), 64);
    EXPECT_EQ(celebration_side(4), 96);
}

// Tabs, chips, the usual look and seven items: a grid of 8 cards.
std::vector<ShopRow> looks_rows() {
    std::vector<ShopRow> rows{{K::Tabs}, {K::Filter}, {K::Usual, 0}};
    for (std::uint64_t i = 0; i < 7; ++i) rows.push_back({K::Cosmetic, 0, i});
    return rows;
}

TEST(ShopNav, TheShopTable) {
    const auto looks = looks_rows();  // cards at 2..9, three columns: lines 2-4, 5-7, 8-9
    const std::vector<ShopRow> diamonds{{K::Tabs}, {K::Exchange}, {K::RewardedAd}};
    const std::vector<ShopRow> signed_out{{K::Tabs}, {K::SignIn}};
    struct Case {
        const std::vector<ShopRow>* rows;
        std::size_t selected;
        bool narrow;
        NavMove move;
        NavOutcome want;
    };
    const Case cases[] = {
        {&looks, 0, false, NavMove::Up, {}},
        {&looks, 0, false, NavMove::Down, {O::Select, 1}},
        {&looks, 0, false, NavMove::Right, {O::ValueStep, 0, 1}},
        {&looks, 1, false, NavMove::Up, {O::Select, 0}},  // the chips up to the tab row
        {&looks, 1, false, NavMove::Left, {O::ValueStep, 0, -1}},
        {&looks, 1, false, NavMove::Down, {O::Select, 2}},
        {&looks, 2, false, NavMove::Up, {O::Select, 1}},  // the top line up to the row before the grid
        {&looks, 3, false, NavMove::Up, {O::Select, 1}},
        {&looks, 6, false, NavMove::Up, {O::Select, 3}},  // a line up by the columns
        {&looks, 3, false, NavMove::Down, {O::Select, 6}},
        {&looks, 7, false, NavMove::Down, {O::Select, 9}},  // off the grid: its last item
        {&looks, 8, false, NavMove::Down, {}},               // already on the last line
        {&looks, 2, false, NavMove::Left, {}},
        {&looks, 5, false, NavMove::Left, {O::Select, 4}},  // across lines, not wrapping around
        {&looks, 9, false, NavMove::Right, {}},
        {&looks, 4, false, NavMove::Confirm, {O::Confirm}},
        {&diamonds, 1, false, NavMove::Right, {O::ValueStep, 0, 1}},
        {&diamonds, 2, false, NavMove::Left, {O::Select, 1}},
        {&diamonds, 2, true, NavMove::Left, {}},
        {&diamonds, 2, false, NavMove::Down, {}},
        {&signed_out, 1, false, NavMove::Up, {O::Select, 0}},
        {&signed_out, 1, false, NavMove::Right, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selected << " move " << int(c.move) << " narrow " << c.narrow);
        EXPECT_EQ(shop_nav(*c.rows, c.selected, 3, c.narrow, c.move), c.want);
    }
}

TEST(ShopNav, DialogRowsMoveAsAList) {
    const std::vector<ShopRow> dialog{{K::ExchangeConfirm}, {K::ExchangeCancel}};
    EXPECT_EQ(shop_nav(dialog, 0, 3, false, NavMove::Down), (NavOutcome{O::Select, 1}));
    EXPECT_EQ(shop_nav(dialog, 1, 3, false, NavMove::Down), NavOutcome{});
    EXPECT_EQ(shop_nav(dialog, 1, 3, false, NavMove::Up), (NavOutcome{O::Select, 0}));
}

TEST(ShopNav, KeepsTheSelectedCardInView) {
    // 1440 x 810 without touch: 6 columns of 80-high cards in a view 700 high.
    std::vector<ShopRow> rows{{K::Tabs}, {K::Filter}};
    for (std::uint64_t i = 0; i < 60; ++i) rows.push_back({K::Cosmetic, 0, i});
    EXPECT_EQ(shop_card_scroll(rows, 2, 1440, 810, false, 0), 0);
    // A card far below the view brings its line's foot into view.
    const float down = shop_card_scroll(rows, 2 + 6 * 9, 1440, 810, false, 0);
    EXPECT_GT(down, 0);
    // Back on the first line the view returns to the top.
    EXPECT_EQ(shop_card_scroll(rows, 3, 1440, 810, false, down), 0);
    // Rows other than cards leave the offset alone.
    EXPECT_EQ(shop_card_scroll(rows, 1, 1440, 810, false, 37), 37);
    // A card already in view does not move it.
    EXPECT_EQ(shop_card_scroll(rows, 2 + 6 * 9, 1440, 810, false, down), down);
}

TEST(ShopDetail, TheCursorCardElseTheWornOneElseTheFirst) {
    client::online_menu::OnlineUi ui;
    const auto rows = looks_rows();
    EXPECT_EQ(shop_detail_row(ui, rows, 5, false), rows[5]);
    // Off the cards with nothing worn: the usual look of the shown kind.
    EXPECT_EQ(shop_detail_row(ui, rows, 1, false), rows[2]);
    // The worn skin's card.
    ui.shop.emplace();
    ui.shop->equipped = std::string(protocol::cosmetic_catalogue()[4].key);
    EXPECT_EQ(shop_detail_row(ui, rows, 0, false), (ShopRow{K::Cosmetic, 0, 4}));
    // While a dialog is open the cursor is the dialog's.
    EXPECT_EQ(shop_detail_row(ui, rows, 5, true), (ShopRow{K::Cosmetic, 0, 4}));
    // A worn item the list does not show: the first card.
    ui.shop->equipped = std::string(protocol::cosmetic_catalogue()[40].key);
    EXPECT_EQ(shop_detail_row(ui, rows, 0, false), rows[2]);
    EXPECT_EQ(shop_detail_row(ui, {{K::Tabs}, {K::Exchange}}, 0, false).kind, kNoRow);
}

TEST(ShowcaseSparkles, SameAtEveryBuildAndNoneOnASmallGrid) {
    EXPECT_TRUE(showcase_sparkles(50, 51).empty());  // 2550 units²
    const auto a = showcase_sparkles(418, 600);
    EXPECT_EQ(a.size(), 418u * 600u / 2600u);
    EXPECT_EQ(a, showcase_sparkles(418, 600));
    for (const Sparkle& s : a) {
        EXPECT_GE(s.side, 3);
        EXPECT_LE(s.side, 5);
        EXPECT_GE(s.left, 0);
        EXPECT_LE(s.left, 410);
        EXPECT_GE(s.alpha, 0.1f);
        EXPECT_LE(s.alpha, 0.18f);
    }
}

TEST(ShopDetail, ActionButtonStates) {
    using S = ShopItemStatus::Kind;
    using A = ActionLook::Art;
    struct Case {
        bool signed_in, busy;
        ShopItemStatus status;
        bool listed;
        ActionLook want;
    };
    const Case cases[] = {
        {false, false, {S::Worn}, true, {A::Accent, false, true}},  // signed out: always the sign-in
        {true, true, {S::ForSale, 10, 0, true}, true, {A::Inert, true, false}},
        {true, false, {S::Worn}, true, {A::Inert, true, false}},
        {true, false, {S::Owned}, true, {A::Row, false, true}},
        {true, false, {S::NotSold}, true, {A::Inert, true, false}},
        {true, false, {S::Confirming, 30, 1}, true, {A::Accent, false, true}},
        {true, false, {S::ForSale, 30, 1, true}, true, {A::Accent, false, true}},
        {true, false, {S::ForSale, 30, 1, false}, true, {A::Row, false, true}},
        {true, false, {S::Unavailable}, true, {A::Inert, true, false}},
        {true, false, {S::Owned}, false, {A::Row, false, false}},  // no longer listed: shown, not pressable
    };
    for (const Case& c : cases)
        EXPECT_EQ(action_look(c.signed_in, c.busy, c.status, c.listed), c.want) << int(c.status.kind);
}

TEST(ShopGridGeometry, TopAndCardsStart) {
    EXPECT_EQ(grid_top(51, false), 51);
    EXPECT_EQ(grid_top(65, true), 181);  // the detail panel and its gap above
    EXPECT_EQ(cards_top(51, true, false), 67);
    EXPECT_EQ(cards_top(51, true, true), 76);
    EXPECT_EQ(cards_top(51, false, true), 51);
}

}  // namespace
