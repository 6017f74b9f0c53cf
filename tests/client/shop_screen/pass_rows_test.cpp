// The Pass tab: which rows it lists, each row's looks (the purchase row by
// balance and question, tier cells by level and paid track, touch sizes),
// and the body's layouts and the selected row's hint.
#include "client/shop_screen/pass_rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/menu/draw.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop_screen/panel.hpp"
#include "client/shop_screen/pass_body.hpp"
#include "client/ui/text.hpp"
#include "client/ui/widget_test_support.hpp"
#include "engine/text/text.hpp"
#include "protocol/web_records.hpp"

namespace {

namespace client = kestrova::client;
namespace protocol = kestrova::protocol;
using namespace client::shop_screen;
using namespace widget_test;
using client::Lang;
using client::shop::ShopRow;
using K = client::shop::ShopRowKind;
using kestrova::engine::render::Color;
using kestrova::engine::render::srgb;

// The weekly mission is stored first and the daily one, already done, second, against the order
// the rows show them in, so the row tests can see the sorting. Season 2, the default, is one the
// tab lists; the tests pass 3 to get a pass that is turned away.
protocol::PassView view(std::uint8_t level, bool premium = false, std::int32_t season = 2) {
    protocol::PassView v;
    v.season = season;
    v.level = level;
    v.xp = level * 1000u;
    v.premium = premium;
    v.missions = {{protocol::MissionPeriod::Weekly, 0, protocol::mission_goal::Win{}, 5, 1, false},
                  {protocol::MissionPeriod::Daily, 0, protocol::mission_goal::Play{}, 3, 3, true}};
    return v;
}

// Drops each row's indices so that a list can be compared by order and kind alone.
std::vector<K> kinds(const std::vector<ShopRow>& rows) {
    std::vector<K> out;
    for (const ShopRow& r : rows) out.push_back(r.kind);
    return out;
}

TEST(PassTabRows, WhatThePassViewLists) {
    client::online_menu::OnlineUi ui;
    ui.shop_ui.tab = 2;
    // With the tab open but no pass loaded, the tabs row stands alone.
    EXPECT_EQ(kinds(client::shop::shop_rows(ui, true)), std::vector<K>{K::Tabs});
    ui.shop_ui.pass.view = view(12);
    auto rows = client::shop::shop_rows(ui, true);
    // This has to stop the test when it fails: the lines below step six rows into the vector and
    // read rows[6].
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(kinds({rows.begin(), rows.begin() + 6}),
              (std::vector<K>{K::Tabs, K::PassBuy, K::PassMission, K::PassMission, K::PassTrackHeader, K::PassPastToggle}));
    // The current level itself is not counted as past: at level 12 with the past hidden, the first
    // tier row is 12 and not 13.
    EXPECT_EQ(rows[6], (ShopRow{K::PassTier, 12}));
    // Levels 12 to 50 span 39 numbers but only 23 rows are expected, so a tier row's level has to
    // be read from the row and can't be worked out from its position.
    EXPECT_EQ(rows.size(), 6u + 23u);  // levels 12 to 50
    ui.shop_ui.pass.show_past = true;
    // Opening the past changes only what follows the toggle: the six rows above stay, and index 6
    // now holds level 1.
    EXPECT_EQ(client::shop::shop_rows(ui, true)[6], (ShopRow{K::PassTier, 1}));
    // At level 0 nothing is passed: no toggle; owned: no purchase row.
    ui.shop_ui.pass.view = view(0, true);
    // Index 4 follows from the two rows that are gone: tabs, two missions and the track header
    // take 0 to 3, and the first tier comes straight after them.
    EXPECT_EQ(kinds(client::shop::shop_rows(ui, true)).at(4), K::PassTier);
    EXPECT_EQ(std::ranges::count(kinds(client::shop::shop_rows(ui, true)), K::PassBuy), 0);
    // A pass of another season lists nothing.
    ui.shop_ui.pass.view = view(12, false, 3);
    // Level 12 listed a full tab with season 2 above, so the season alone empties the list here.
    EXPECT_EQ(kinds(client::shop::shop_rows(ui, true)), std::vector<K>{K::Tabs});
}

TEST(PassTierCells, ReachedNextFutureAndLocked) {
    // With c = 3 and the paid track owned, level 4 stands out (a paid
    // reward) and its paid cell is next; level 5's free cell is next.
    EXPECT_TRUE(tier_highlighted(4, 3, false));
    // Only the third argument differs between this line and the next, and it alone decides whether
    // level 5 stands out.
    EXPECT_FALSE(tier_highlighted(5, 3, false));
    EXPECT_TRUE(tier_highlighted(5, 3, true));
    // The arguments are whether the cell is the paid one, the tier's level, the current level and
    // whether the paid track is owned.
    EXPECT_EQ(tier_cell(true, 4, 3, true), TierCell::Next);
    EXPECT_EQ(tier_cell(false, 5, 3, true), TierCell::Next);
    // Paid level 4 is already the next one, so a later paid cell such as 6 is only a future one.
    EXPECT_EQ(tier_cell(true, 6, 3, true), TierCell::Future);
    // A level equal to the current one counts as reached: 3 against 3.
    EXPECT_EQ(tier_cell(false, 3, 3, true), TierCell::Reached);
    // Locked wins over the other states. Level 2 is below the current level 3 and would be reached
    // if the track were owned, and level 4 on the next line would be next.
    EXPECT_EQ(tier_cell(true, 2, 3, false), TierCell::Locked);
    EXPECT_EQ(tier_cell(true, 4, 3, false), TierCell::Locked);
    // Touch adds 1.5 to the size up to a ceiling of 12: 9 gives 10.5 and 5.5 gives 7, while 11
    // would give 12.5 and stops at 12. Without touch the size passes through unchanged.
    EXPECT_FLOAT_EQ(pass_text_size(9, true), 10.5f);
    EXPECT_FLOAT_EQ(pass_text_size(5.5f, true), 7.0f);
    EXPECT_FLOAT_EQ(pass_text_size(11, true), 12.0f);
    EXPECT_FLOAT_EQ(pass_text_size(9, false), 9.0f);
}

// Spawns single rows of the tab and reads back their texts, colours and sizes. The style points at
// the fixture's own online state, so a test changes that state and then spawns a new row to see
// the effect; a row spawned earlier is not looked at again.
class PassRows : public WidgetWorld {
  protected:
    PassRowStyle style(bool touch = false) {
        PassRowStyle s;
        s.assets = &assets;
        s.online = &online;
        s.width = 300;
        s.text_size = 9;
        // The plain row height. Mission rows and touch rows are expected to come out taller than
        // this, at 24 and 34.
        s.height = 16;
        s.language = Lang::En;
        s.touch = touch;
        return s;
    }
    // Spawns one row under a fresh root and returns it. A row that refuses to draw leaves the root
    // without children, which comes back as the default entity; the tests compare with that to see
    // that nothing was spawned.
    kestrova::engine::Entity row(ShopRow r, bool selected = false, bool touch = false) {
        const auto root = build([&](kestrova::engine::ChildSpawner& p) { spawn_pass_row(p, style(touch), 3, r, selected); });
        const auto list = kids(root);
        return list.empty() ? kestrova::engine::Entity{} : list[0];
    }
    // The text nodes under `e` with their colour.
    std::vector<std::pair<std::string, Color>> coloured(kestrova::engine::Entity e) const {
        std::vector<std::pair<std::string, Color>> out;
        if (const auto* t = world.get<kestrova::engine::text::Text>(e)) {
            // A text without a colour component is listed with the default colour instead of being
            // left out.
            const auto* c = world.get<kestrova::engine::text::TextColor>(e);
            out.emplace_back(t->value, c ? c->color : Color{});
        }
        // A node's own text comes before those of its children, and children are visited in order.
        for (const auto k : kids(e))
            for (auto& p : coloured(k)) out.push_back(std::move(p));
        return out;
    }
    // Returns the colour of the first node whose whole text matches, so a text that occurs twice
    // in a row answers for its first place only. A missing text is recorded as a failure and the
    // test goes on with a default colour.
    Color colour_of(kestrova::engine::Entity e, const std::string& text) const {
        for (const auto& [t, c] : coloured(e))
            if (t == text) return c;
        ADD_FAILURE() << "no text " << text;
        return {};
    }
    client::online_menu::OnlineUi online;
};

// The expected colours are written out here and not taken from the client, so a change of the
// client's palette has to be repeated in these constants.
const Color kGrey = srgb(0.6f, 0.57f, 0.68f);
const Color kGold = srgb(1.0f, 0.8313726f, 0.2980392f);
const Color kGreen = srgb(0.45f, 0.9f, 0.5f);
const Color kWhite{1, 1, 1, 1};

TEST_F(PassRows, ThePurchaseRowByBalanceAndQuestion) {
    online.shop.emplace();
    // One diamond under the price of 500, to pin the boundary: 499 is grey, and exactly 500 is
    // enough for gold.
    online.shop->diamonds = 499;
    auto e = row({K::PassBuy});
    EXPECT_EQ(texts(e), (std::vector<std::string>{"Paid track", "500"}));
    EXPECT_EQ(colour_of(e, "500"), kGrey);
    online.shop->diamonds = 500;
    EXPECT_EQ(colour_of(row({K::PassBuy}), "500"), kGold);
    // Selection overrides the colour that the balance would give.
    EXPECT_EQ(colour_of(row({K::PassBuy}, true), "500"), kWhite);
    online.shop_ui.pass.confirm = true;
    e = row({K::PassBuy});
    EXPECT_EQ(colour_of(e, "Buy for 500 diamonds?"), kWhite);
    // The question keeps the plain row's height, so asking doesn't move the rows below.
    EXPECT_EQ(widget_test::px(node(e).height), 16);
    // Without a shop view the account's balance counts, then the pass's.
    online.shop.reset();
    online.shop_ui.pass.confirm = false;
    online.shop_ui.pass.view = view(3);
    online.shop_ui.pass.view->diamonds = 700;
    // The two balances differ, 700 in the pass and 20 in the account, so the number returned tells
    // which source was used. The pass's counts only until the account is there.
    EXPECT_EQ(pass_diamonds(online), 700);
    online.account.emplace();
    online.account->diamonds = 20;
    EXPECT_EQ(pass_diamonds(online), 20);
}

TEST_F(PassRows, MissionsAndTiersNeedTheirViewAndSeason) {
    // No pass is loaded yet, so neither kind of row has anything to draw.
    EXPECT_EQ(row({K::PassMission, 0}), kestrova::engine::Entity{});
    EXPECT_EQ(row({K::PassTier, 4}), kestrova::engine::Entity{});
    online.shop_ui.pass.view = view(3, false, 3);
    EXPECT_EQ(row({K::PassTier, 4}), kestrova::engine::Entity{});
    online.shop_ui.pass.view = view(3, true);
    // The view holds two missions, so index 2 is the first one past the end; it draws nothing.
    EXPECT_EQ(row({K::PassMission, 2}), kestrova::engine::Entity{});
    // The daily mission sorts first and is done: green, with its word.
    const auto done = row({K::PassMission, 0});
    // A mission row's index counts in the sorted order: 0 gives the daily mission, though the view
    // stores it at 1.
    EXPECT_EQ(texts(done), (std::vector<std::string>{"Play 3 ranked matches", "Daily", "Done"}));
    EXPECT_EQ(colour_of(done, "Done"), kGreen);
    EXPECT_EQ(widget_test::px(node(done).height), 24);
    EXPECT_EQ(widget_test::px(node(row({K::PassMission, 1}, false, true)).height), 34);

    // Level 3 is the current level: both its rewards reached, its label green.
    const auto now = row({K::PassTier, 3});
    // The texts run level, free reward, paid reward. A track with no reward at that level shows a
    // dash, so the cells keep their places.
    EXPECT_EQ(texts(now), (std::vector<std::string>{"Lv 3", "150", "-"}));
    EXPECT_EQ(colour_of(now, "Lv 3"), kGreen);
    EXPECT_EQ(colour_of(now, "150"), kGreen);
    // Level 4: the paid cell next (gold), the free cell empty.
    const auto next = row({K::PassTier, 4});
    EXPECT_EQ(texts(next), (std::vector<std::string>{"Lv 4", "-", "250"}));
    EXPECT_EQ(colour_of(next, "250"), kGold);
    EXPECT_EQ(colour_of(next, "Lv 4"), kWhite);
    // Each track has its own next reward: free level 5 is gold although level 4, which pays only
    // on the paid track, comes before it.
    EXPECT_EQ(colour_of(row({K::PassTier, 5}), "25"), kGold);
    // Without the paid track every paid cell is grey, reached or not.
    online.shop_ui.pass.view->premium = false;
    // Level 2 is already reached at level 3 and level 4 is the next paid reward, so these two
    // lines cover both sides of the current level.
    EXPECT_EQ(colour_of(row({K::PassTier, 2}), "250"), kGrey);
    EXPECT_EQ(colour_of(row({K::PassTier, 4}), "250"), kGrey);
    // An item reward: its preview and name; the touch row is 34 high with
    // its base size 9 at 10.5.
    const auto item = row({K::PassTier, 50}, false, true);
    EXPECT_EQ(texts(item), (std::vector<std::string>{"Lv 50", "25", "Kelmite King"}));
    EXPECT_EQ(colour_of(item, "Kelmite King"), kGrey);
    EXPECT_EQ(widget_test::px(node(item).height), 34);
    // The helper for texts and colours carries no font, so the label's node is looked up among the
    // row's grandchildren to read its size.
    for (const auto k : kids(item)) {
        for (const auto t : kids(k)) {
            const auto* text = world.get<kestrova::engine::text::Text>(t);
            if (text && text->value == "Lv 50") {
                EXPECT_FLOAT_EQ(world.get<kestrova::engine::text::TextFont>(t)->size, 10.5f);
            }
        }
    }
}

// Builds the whole body from the same online state as the row tests, and asks for the hint of a
// chosen row.
class PassBody : public PassRows {
  protected:
    ShopPanelContext context(bool narrow) {
        ShopPanelContext c;
        c.assets = &assets;
        c.online = &online;
        c.signed_in = true;
        c.language = Lang::En;
        // The rows are computed when the context is made, so a test has to set the tab and the
        // pass first and make a new context after each change.
        c.rows = client::shop::shop_rows(online, true);
        c.layout.narrow = narrow;
        c.layout.content_left = 10;
        c.layout.content_width = narrow ? 300 : 700;
        c.layout.body_top = 50;
        c.layout.body_bottom = 500;
        return c;
    }
    // Returns the body's top-level nodes, whose number tells the layouts apart: one for a single
    // column, two for side-by-side columns.
    std::vector<kestrova::engine::Entity> body(const ShopPanelContext& c) {
        return kids(build([&](kestrova::engine::ChildSpawner& p) { build_pass_body(p, c); }));
    }
    // Gives the hint for any row without the tab having to list it: the context's own rows are
    // replaced by the tabs and `r`, and the cursor is put on `r`. Each call also starts a new shop
    // view with the given balance, while the pass view stays as the test left it.
    std::string hint_at(ShopRow r, std::int32_t diamonds = 0) {
        online.shop.emplace();
        online.shop->diamonds = diamonds;
        ShopPanelContext c = context(false);
        c.rows = {{K::Tabs}, r};
        c.cursor = 1;
        return pass_hint(c);
    }
};

TEST_F(PassBody, LayoutsByStateAndWidth) {
    // Without the pass tab selected, the context's rows would be those of another tab.
    online.shop_ui.tab = 2;
    EXPECT_EQ(body(context(false)).size(), 1u);  // not loaded: the head's box only
    EXPECT_EQ(body(context(true)).size(), 1u);
    online.shop_ui.pass.view = view(12);
    EXPECT_EQ(body(context(false)).size(), 2u);  // the left and the right columns
    EXPECT_EQ(body(context(true)).size(), 1u);
    // A newer season's pass: the head alone, no right column.
    online.shop_ui.pass.view = view(12, false, 3);
    const auto newer = body(context(false));
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_EQ(texts(newer[0]).front(), "This pass is from a newer version of the game. Update to see it");
    // Owned: no purchase row in the left column; the main look's card stays.
    online.shop_ui.pass.view = view(12, true);
    const auto owned = body(context(false));
    const auto left = texts(owned.at(0));
    EXPECT_EQ(std::ranges::count(left, "Paid track"), 0);
    EXPECT_EQ(std::ranges::count(left, "Kelmite King"), 1);
    EXPECT_EQ(std::ranges::count(left, "Lv 50 · Paid"), 1);
    // The narrow column shows no hint.
    ShopPanelContext narrow = context(true);
    narrow.cursor = 1;
    for (const auto& t : texts(body(narrow).at(0))) EXPECT_EQ(t.find("Free on the left"), std::string::npos);
}

TEST_F(PassBody, TheSelectedRowsHint) {
    const std::string unlock =
        "Unlocks the paid track and delivers what you've already reached. Enter asks; Enter again buys";
    // The shortfall is the price less the balance, 500 - 480 = 20, and is added after the
    // unchanged sentence.
    EXPECT_EQ(hint_at({K::PassBuy}, 480), unlock + " 20 diamonds short");
    EXPECT_EQ(hint_at({K::PassBuy}, 500), unlock);
    // A negative balance names no shortfall; the sentence stands alone instead of asking for 503.
    EXPECT_EQ(hint_at({K::PassBuy}, -3), unlock);
    // No pass is loaded at this point, so the tier hints can't depend on the view. The mission
    // hints further down do get one first.
    EXPECT_EQ(hint_at({K::PassTier, 10}), "Kelmite (Paid, Lv 10)");
    EXPECT_EQ(hint_at({K::PassTier, 50}), "Kelmite King (Paid, Lv 50). The pass's main look: it never comes back to the shop");
    EXPECT_EQ(hint_at({K::PassTier, 8}),
              "Lv 8 · Free: 150 coins · Paid: 250 coins. The reward lands on your account when the level goes up");
    EXPECT_EQ(hint_at({K::PassTier, 7}), "Lv 7 · . The reward lands on your account when the level goes up");
    EXPECT_EQ(hint_at({K::PassTrackHeader}),
              "Free on the left, paid on the right. Each reward lands on your account when the level goes up");
    online.shop_ui.pass.view = view(3);
    // rfind with position 0 can only match at the very start, so this checks the prefix and leaves
    // the rest of the hint open.
    EXPECT_EQ(hint_at({K::PassMission, 1}).rfind("Weekly mission", 0), 0u);
    EXPECT_EQ(hint_at({K::PassMission, 0}).rfind("Daily mission", 0), 0u);
    // A dialog over the tab takes the hint away.
    ShopPanelContext c = context(false);
    c.rows = {{K::Tabs}, {K::PassBuy}};
    c.cursor = 1;
    c.dialog_rows = {{K::ExchangeConfirm}};
    // The cursor still stands on the purchase row, which has a hint of its own, so the dialog's
    // row is what silences it.
    EXPECT_EQ(pass_hint(c), "");
}

TEST_F(PassBody, AChangeOfThePassOrTheBalancesRedrawsThePage) {
    // The page is redrawn when its key changes; a failed load changes no
    // row, so the key must carry it.
    world.insert_resource(client::online_menu::OnlineUi{});
    // Starts from an empty string each time, so two keys differ only through the state they were
    // built from.
    const auto key = [&] {
        std::string out;
        client::menu::PageKeyInput in;
        in.world = &world;
        shop_page_key(out, in);
        return out;
    };
    const std::string loading = key();
    world.resource_mut<client::online_menu::OnlineUi>()->shop_ui.pass.failed = true;
    const std::string failed = key();
    EXPECT_NE(failed, loading);
    world.resource_mut<client::online_menu::OnlineUi>()->shop_ui.pass.view = view(3);
    const std::string shown = key();
    world.resource_mut<client::online_menu::OnlineUi>()->shop_ui.pass.view->missions[0].progress = 2;
    EXPECT_NE(key(), shown);
    world.resource_mut<client::online_menu::OnlineUi>()->shop.emplace();
    // Taken once the shop view exists, so the next difference can come only from the coins and not
    // from the view appearing.
    const std::string zero = key();
    world.resource_mut<client::online_menu::OnlineUi>()->shop->coins = 40;
    EXPECT_NE(key(), zero);
}

}  // namespace
