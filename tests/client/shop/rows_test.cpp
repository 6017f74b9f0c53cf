// The shop page's rows, one cosmetic's status and the row words, over a small
// shop view; and the tab and filter steps driven through the menu.

#include "client/shop/rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/menu/actions.hpp"
#include "client/menu/entries.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/shop.hpp"
#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

using K = ShopRowKind;
using protocol::CosmeticSlot;

// Catalogue entries picked by what they are, so the fixture reads as its intent.
std::vector<std::size_t> entries(bool (*pick)(const protocol::Cosmetic&)) {
    std::vector<std::size_t> out;
    const auto c = protocol::cosmetic_catalogue();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (pick(c[i])) out.push_back(i);
    return out;
}
std::string key(std::size_t i) { return std::string(protocol::cosmetic_catalogue()[i].key); }

const std::vector<std::size_t> kCoinSkins =
    entries([](const protocol::Cosmetic& c) { return c.slot == CosmeticSlot::Skin && c.set == 0 && c.sold == 1; });
// The dynamite the shop may show (the first five of the kind).
std::vector<std::size_t> shown_dynamite() {
    // Its own loop instead of a call to entries(), because that helper hands its test the
    // catalogue entry alone, and the place within the kind can only be asked by index.
    std::vector<std::size_t> out;
    const auto c = protocol::cosmetic_catalogue();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].slot == CosmeticSlot::Dynamite && c[i].sold == 1 && protocol::cosmetic_kind_index(i) < 5)
            out.push_back(i);
    return out;
}
const std::vector<std::size_t> kDynamite = shown_dynamite();

protocol::Offer offer(std::size_t i, std::uint32_t price, std::optional<std::uint32_t> full = std::nullopt) {
    // The currency follows from the entry's set, as set 1 is priced in diamonds and the rest in
    // coins. Leaving out the full price makes a plain offer; offer(i, 20, 40) is one marked down
    // from 40 to 20.
    const auto& c = protocol::cosmetic_catalogue()[i];
    return {std::string(c.key), c.set == 1 ? protocol::Currency::Diamonds : protocol::Currency::Coins, price, full};
}

std::vector<K> kinds(const std::vector<ShopRow>& rows) {
    std::vector<K> out;
    for (const ShopRow& r : rows) out.push_back(r.kind);
    return out;
}
std::vector<std::size_t> items(const std::vector<ShopRow>& rows) {
    std::vector<std::size_t> out;
    for (const ShopRow& r : rows)
        if (r.kind == K::Cosmetic) out.push_back(r.id);
    return out;
}

// The positions in the first case fit (place + 0.5) / group size: three entries give 0.5/3, 1.5/3
// and 2.5/3, and a single entry gives 0.5/1. Entries 1 and 10 therefore meet at 0.5, and the lower
// group goes first. The empty third group adds nothing.
TEST(ShopItemList, GroupsAreSpreadEvenlyWithTiesToTheLowerGroup) {
    // Positions 0.1667, 0.5, 0.5 (group 1 after group 0), 0.8333.
    EXPECT_EQ(blend_groups({{{0, 1, 2}, {10}, {}}}), (std::vector<std::size_t>{0, 1, 10, 2}));
    EXPECT_TRUE(blend_groups({}).empty());
}

TEST(ShopRows, TabsListWhatTheStateOffers) {
    // Fatal checks, since the fixture below reads the first three of both lists and would run past
    // the end of a shorter one.
    ASSERT_GE(kCoinSkins.size(), 3u);
    ASSERT_GE(kDynamite.size(), 3u);
    const std::size_t worn = kCoinSkins[0], owned = kCoinSkins[1], sold = kCoinSkins[2];
    protocol::ShopView view;
    view.coins = 100;
    // The first dynamite is owned, disabled and on offer at once, so its absence from the Showcase
    // further down shows that being disabled outweighs both other states. The worn skin is listed
    // as owned too.
    view.owned = {key(worn), key(owned), key(kDynamite[0])};
    view.equipped = key(worn);
    view.disabled = {key(kDynamite[0])};
    view.offers = {offer(sold, 500), offer(kDynamite[0], 10), offer(kDynamite[1], 30)};

    struct Case {
        const char* what;
        bool with_view;
        bool signed_in;
        std::uint8_t tab, rarity, slot;
        std::vector<K> head;  // the rows before the items
    };
    const Case cases[] = {
        {"signed out, no view: tabs, filter, the sold looks", false, false, 0, 255, 0, {K::Tabs, K::Filter}},
        {"signed in: the usual look", true, true, 0, 255, 0, {K::Tabs, K::Filter, K::Usual}},
        {"a rarity filter drops the usual look", true, true, 0, 0, 0, {K::Tabs, K::Filter}},
        {"pass signed out", false, false, 2, 255, 0, {K::Tabs, K::SignIn}},
        {"diamonds signed out", true, false, 3, 255, 0, {K::Tabs, K::SignIn}},
        {"diamonds signed in", true, true, 3, 255, 0, {K::Tabs, K::Exchange}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        online_menu::OnlineUi ui;
        if (c.with_view) ui.shop = view;
        ui.shop_ui.tab = c.tab;
        ui.shop_ui.rarity_filter = c.rarity;
        const auto rows = shop_rows(ui, c.signed_in);
        auto head = kinds(rows);
        // The remove and erase pair keeps the order of what is left, so head is compared with each
        // non-item row on the page, even one that came after the items.
        head.erase(std::remove(head.begin(), head.end(), K::Cosmetic), head.end());
        EXPECT_EQ(head, c.head);
        for (std::size_t i : items(rows)) {
            const auto& entry = protocol::cosmetic_catalogue()[i];
            if (!c.with_view) {
                EXPECT_EQ(entry.sold, 1);
            }
            if (c.rarity != 255) {
                EXPECT_EQ(entry.rarity, c.rarity);
            }
        }
    }

    online_menu::OnlineUi ui;
    ui.shop = view;
    const auto looks = items(shop_rows(ui, true));
    for (std::size_t i : {worn, owned, sold}) EXPECT_NE(std::find(looks.begin(), looks.end(), i), looks.end());
    // The lambda holds ui by reference and names the row by catalogue index alone, so the words
    // depend on the view: worn beats owned, and an item that is only on offer shows its bare
    // price.
    auto value = [&](std::size_t i) { return shop_row_text({K::Cosmetic, 0, i}, Lang::Pt, ui).value; };
    EXPECT_EQ(value(worn), "Em uso");
    EXPECT_EQ(value(owned), "Seu");
    EXPECT_EQ(value(sold), "500");
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, worn}, Lang::Es, ui).value, "En uso");
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, 200}, Lang::Pt, ui), ShopRowText{});

    // Showcase on dynamite: the withdrawn one is gone though owned, the
    // discounted offer comes first, and the free emotes make a second kind.
    ui.shop_ui.tab = 1;
    ui.shop_ui.chosen_slot = 1;
    // Offers now hold the disabled dynamite at 10, the second at 30 and the third at 20 down from
    // 40. The first drops out, which leaves two items with the third in front.
    ui.shop->offers.push_back(offer(kDynamite[2], 20, 40));
    const auto showcase = shop_rows(ui, true);
    // Row 0 is the tabs; the filter comes next because dynamite and the free emotes are two kinds
    // to choose between.
    EXPECT_EQ(kinds(showcase)[1], K::Filter);
    EXPECT_EQ(kinds(showcase)[2], K::Usual);
    const auto dynamite = items(showcase);
    EXPECT_EQ(std::count(dynamite.begin(), dynamite.end(), kDynamite[0]), 0);
    ASSERT_EQ(dynamite.size(), 2u);
    EXPECT_EQ(dynamite.front(), kDynamite[2]);
}

TEST(ShopRows, FreeEmotesAloneMakeAOneKindShowcase) {
    online_menu::OnlineUi ui;
    ui.shop.emplace();  // nothing owned, nothing offered
    ui.shop_ui.tab = 1;
    ui.shop_ui.chosen_slot = 1;  // not offered: the first present kind shows
    EXPECT_EQ(shop_shown_slot(ui), 4);
    const auto rows = shop_rows(ui, true);
    EXPECT_EQ(kinds(rows)[1], K::Usual);  // no filter over one kind
    EXPECT_EQ(rows[1].arg, 4);
    EXPECT_EQ(items(rows).size(), protocol::kFreeEmotes.size());
    // Free emotes count as owned although the view's owned list is empty.
    for (std::size_t i : items(rows)) EXPECT_EQ(item_shop_status(ui, i).kind, ShopItemStatus::Kind::Owned);
    // The emote slot's usual wheel is in use only while no emote is worn.
    EXPECT_EQ(shop_row_text(rows[1], Lang::En, ui).value, "In use");
    ui.shop->emotes = {"emote_oi"};
    EXPECT_EQ(shop_row_text(rows[1], Lang::En, ui).value, std::nullopt);
}

TEST(ItemShopStatus, BalancesArePricesComparedSigned) {
    const auto diamond = entries([](const protocol::Cosmetic& c) { return c.set == 1 && c.sold == 1; });
    ASSERT_FALSE(diamond.empty());
    const std::size_t i = diamond[0];
    online_menu::OnlineUi ui;
    EXPECT_EQ(item_shop_status(ui, i).kind, ShopItemStatus::Kind::Unavailable);  // no view
    EXPECT_EQ(item_shop_status(ui, 106).kind, ShopItemStatus::Kind::Unavailable);
    ui.shop.emplace();
    // A negative balance next to a price of 0 tells signed from unsigned comparison. Read as
    // 32-bit unsigned, -5 would be 4294967291 and would cover the price; signed, it is below 0 and
    // the item is not affordable.
    ui.shop->diamonds = -5;
    ui.shop->offers = {offer(i, 0)};
    EXPECT_EQ(item_shop_status(ui, i), (ShopItemStatus{ShopItemStatus::Kind::ForSale, 0, 1, false}));
    ui.shop->diamonds = 0;
    EXPECT_TRUE(item_shop_status(ui, i).affordable);
    // An armed buy remembers item, currency and price, and counts only while the current offer
    // still agrees. At price 0 it matches; once the offer says 5 the same deal no longer does, so
    // the question is not asked at an outdated price.
    ui.shop_ui.confirm = protocol::shop_deal::Buy{i, protocol::Currency::Diamonds, 0};
    EXPECT_EQ(item_shop_status(ui, i).kind, ShopItemStatus::Kind::Confirming);
    EXPECT_EQ(shop_row_text({K::Cosmetic, 0, i}, Lang::Es, ui).value, "¿Comprar por 0 diamantes?");
    ui.shop->offers = {offer(i, 5)};  // the price moved: armed no more
    EXPECT_EQ(item_shop_status(ui, i).kind, ShopItemStatus::Kind::ForSale);
}

// The shop's rows as the menu runs them.
struct ShopWorld {
    engine::World world;
    // The parts the row actions reach for: a sound queue, settings, menu state and the page's
    // state. No plugin is added, so the hook for shop rows has to be put in by hand.
    ShopWorld() {
        world.add_message<audio::PlaySfx>();
        world.insert_resource(settings::Settings{});
        world.insert_resource(menu::MenuState{});
        world.insert_resource(online_menu::OnlineUi{});
        menu::Hooks hooks;
        // row_from_tag undoes the row_tag call in run(), as a menu entry carries the shop row only
        // as a tag and a value. The entry kind is the index under which run_menu_action finds this
        // hook.
        hooks.actions[static_cast<std::size_t>(menu::EntryKind::ShopRow)] = [](engine::World& w, const menu::MenuEntry& e,
                                                                               int step, bool confirm) {
            return run_shop_row_action(w, row_from_tag(e.row.tag, e.row.value), step, confirm);
        };
        world.insert_resource(hooks);
    }
    std::vector<int> run(ShopRow row, int step, bool confirm = false) {
        menu::run_menu_action(world, menu::row_entry(menu::EntryKind::ShopRow, row_tag(row), row.id), step, confirm);
        std::vector<int> out;
        for (const auto& m : world.read_messages<audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    ShopUi& shop() { return world.resource_mut<online_menu::OnlineUi>()->shop_ui; }
};

TEST(ShopRowActions, TabsAndFiltersStepCyclically) {
    ShopWorld w;
    std::vector<std::uint8_t> tabs;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.run({K::Tabs}, +1), std::vector<int>{17});
        tabs.push_back(w.shop().tab);
    }
    EXPECT_EQ(tabs, (std::vector<std::uint8_t>{1, 2, 3, 0}));
    w.run({K::Tabs}, -1);
    EXPECT_EQ(w.shop().tab, 3);
    w.shop().tab = 0;

    // The cursor starts away from the filter to show that a change of filter brings it to row 1,
    // where the filter stands.
    w.world.resource_mut<menu::MenuState>()->selected = 7;
    w.run({K::Filter}, -1);
    EXPECT_EQ(w.shop().rarity_filter, 3);  // from all back to legendary
    EXPECT_EQ(w.world.resource<menu::MenuState>().selected, 1u);
    // The cycle is all, 0, 1, 2, 3 and round again, so stepping cannot be plain arithmetic on the
    // stored byte: one step up from 3 has to give kAllRarities, not 4.
    w.run({K::Filter}, +1);
    EXPECT_EQ(w.shop().rarity_filter, kAllRarities);
    // A press moves the filter forward like a step of +1, with sound 18 in place of 17. It also
    // drops the armed deal, so a confirmation does not outlive the list it was asked on.
    w.shop().confirm = protocol::shop_deal::Exchange{10};
    EXPECT_EQ(w.run({K::Filter}, 0, true), std::vector<int>{18});
    EXPECT_EQ(w.shop().rarity_filter, 0);
    EXPECT_FALSE(w.shop().confirm);
    EXPECT_TRUE(w.run({K::Cosmetic, 0, 3}, +1).empty());  // items ignore steps
}

TEST(ShopLooks, EqualLooksAreNoSettingsChangeAndNewRacesMerge) {
    engine::World world;
    world.insert_resource(settings::Settings{});
    world.insert_resource(online_menu::OnlineUi{});
    protocol::Account account;
    // Humano, a repeated Goblin and an already stored Anao: the merge keeps the stored races
    // first, adds Goblin once and leaves Humano out.
    account.races_unlocked = {protocol::Race::Humano, protocol::Race::Goblin, protocol::Race::Goblin,
                              protocol::Race::Anao};
    world.resource_mut<settings::Settings>()->unlocked_races = {protocol::Race::Anao};
    apply_profile_looks(world, account);
    EXPECT_EQ(world.resource<settings::Settings>().unlocked_races,
              (std::vector<protocol::Race>{protocol::Race::Anao, protocol::Race::Goblin}));
    // The tick is how a write to the settings shows. Storing looks equal to the present ones must
    // leave it alone, or an unchanged look would count as a settings change.
    const auto before = world.resource_tick<settings::Settings>();
    store_worn_looks(world, world.resource<settings::Settings>().looks);
    EXPECT_EQ(world.resource_tick<settings::Settings>(), before);
    protocol::Looks goblin;
    goblin.race = protocol::Race::Goblin;
    store_worn_looks(world, goblin);
    EXPECT_EQ(world.resource<settings::Settings>().looks, goblin);
}

}  // namespace
}  // namespace kestrova::client::shop
