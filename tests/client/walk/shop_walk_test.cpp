// The shop and the progression in the real program against our web service,
// with real keys: Ana (signed in here by her development token) goes
// through the Looks filters, buys a coin item with two presses and wears it
// (Home's hero wears it), goes back to the usual look, buys on the
// Showcase, gives a Showcase item to Bia with G, buys an item her coins
// cannot cover through the exchange dialog, exchanges diamonds and watches
// the stand-in ad on the Diamonds tab, buys the pass's paid track at level
// 12, claims the trophy road's 200 and 800 milestones and opens their
// crates (three taps; Back). Then the faults: a buy whose answer is lost, a
// buy answered after the program's time-out, a buy refused by its code, a
// gift and an exchange whose answers are lost, the shop, the trophy road
// and the clan page with the service gone, a claim and a crate opening
// whose answers are lost; each ends in its text and the page showing what
// the service holds, which counts each purchase once. Then Home's Crates
// entry, the results' crate button after a local match, and the claim of
// a campaign level the save holds as won. Stills under
// KESTROVA_RENDER_SHOTS.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/api/reply.hpp"
#include "client/api/transport/api.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/page_stream.hpp"
#include "client/campaign/campaign.hpp"
#include "client/clan_menu/clan_menu.hpp"
#include "client/crate_open/crate_open.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/page_rows.hpp"
#include "client/records/online_ui.hpp"
#include "client/records/shop_state.hpp"
#include "client/results/offers.hpp"
#include "client/results/results.hpp"
#include "client/service_texts.hpp"
#include "client/shop/claim.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "client/walk/service_walk.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window_plugin.hpp"
#include "protocol/cosmetics.hpp"
#include "support/x_input.hpp"

namespace kestrova::testing {
namespace {

using engine::KeyCode;
namespace menu = client::menu;
namespace shop = client::shop;
using shop::ShopRowKind;

class ShopWalk : public ServiceWalk {
protected:
    webservice::DevAccount ana, bia;

    void SetUp() override {
        demo_players = 0;
        program_env.emplace_back("KESTROVA_AD_DELAY", "0");
        // For looking at the pages by eye, the pictures' run may take
        // another window, the touch layout and another language (a locale
        // such as pt_BR.UTF-8); the checks are the same.
        std::string lang = "en_US.UTF-8";
        if (const char* shots = std::getenv("KESTROVA_RENDER_SHOTS"); shots && *shots) {
            if (const char* w = std::getenv("KESTROVA_WALK_WINDOW"); w && *w) window_size = w;
            if (const char* t = std::getenv("KESTROVA_WALK_TOUCH"); t && std::string(t) == "1") touch = true;
            if (const char* l = std::getenv("KESTROVA_WALK_LANG"); l && *l) lang = l;
        }
        program_env.emplace_back("LANG", lang);
        ServiceWalk::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ana = *service().add_dev_account("Ana");
        bia = *service().add_dev_account("Bia");
        service().set_gift_wait(0);
        service().make_friends(ana.id, bia.id);
        // A gift goes to a friend of a week or more.
        service().advance(8 * 24 * 3600);
        service().grant(ana.id, 3000, 2000, {}, {}, 12'000);
        service().grant_trophies(ana.id, 850);
        // Signed in on this machine before this run, as the token a sign-in
        // left behind.
        world().resource_mut<client::settings::Settings>()->account_token = ana.token;
        frames(2);
    }

    const client::online_menu::OnlineUi& online() { return world().resource<client::online_menu::OnlineUi>(); }
    const client::crate_open::CrateOpenState& crate() {
        return world().resource<client::crate_open::CrateOpenState>();
    }
    const menu::MenuEntry* entry() {
        const auto& rows = menu::page_rows(world());
        return menu().selected < rows.entries.size() ? &rows.entries[menu().selected] : nullptr;
    }
    // The shop row selected now (none off the shop's rows).
    std::optional<shop::ShopRow> shop_row() {
        const menu::MenuEntry* e = entry();
        if (!e || e->kind != menu::EntryKind::ShopRow) return std::nullopt;
        return shop::row_from_tag(e->row.tag, e->row.value);
    }
    // Presses each key in turn until the selected entry is one `seen` takes
    // or the key no longer moves the selection; false when none was.
    bool reach(const std::function<bool(const menu::MenuEntry&)>& seen, std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys) {
            for (int i = 0; i < 40; ++i) {
                if (const menu::MenuEntry* e = entry(); e && seen(*e)) return true;
                const std::size_t before = menu().selected;
                press(key);
                if (menu().selected == before) break;
            }
        }
        const menu::MenuEntry* e = entry();
        return e && seen(*e);
    }
    bool reach_kind(menu::EntryKind kind, std::initializer_list<KeyCode> keys) {
        return reach([kind](const menu::MenuEntry& e) { return e.kind == kind; }, keys);
    }
    bool reach_row(const std::function<bool(const shop::ShopRow&)>& seen, std::initializer_list<KeyCode> keys) {
        return reach(
            [&](const menu::MenuEntry& e) {
                return e.kind == menu::EntryKind::ShopRow && seen(shop::row_from_tag(e.row.tag, e.row.value));
            },
            keys);
    }
    // Walks the shop's cards as a snake, row by row, from the selected one
    // down (the tab and filter rows step their values sideways, so those
    // are left downwards); false when the grid ended first.
    bool reach_card(const std::function<bool(const shop::ShopRow&)>& seen) {
        KeyCode along = KeyCode::ArrowRight;
        for (int i = 0; i < 200; ++i) {
            const auto row = shop_row();
            if (row && seen(*row)) return true;
            const bool sideways = row && row->kind != ShopRowKind::Tabs && row->kind != ShopRowKind::Filter;
            const std::size_t before = menu().selected;
            if (sideways) press(along);
            if (sideways && menu().selected != before) continue;
            press(KeyCode::ArrowDown);
            if (menu().selected == before) return false;
            along = along == KeyCode::ArrowRight ? KeyCode::ArrowLeft : KeyCode::ArrowRight;
        }
        return false;
    }
    // An item of the tab shown that is for sale at a price the balance
    // covers (or, with `covered` false, does not), in that currency.
    std::function<bool(const shop::ShopRow&)> for_sale(std::uint8_t currency, bool covered) {
        return [this, currency, covered](const shop::ShopRow& r) {
            if (r.kind != ShopRowKind::Cosmetic) return false;
            const auto s = shop::item_shop_status(online(), static_cast<std::size_t>(r.id));
            return s.kind == shop::ShopItemStatus::Kind::ForSale && s.currency == currency && s.affordable == covered;
        };
    }
    static std::string key_of(std::uint64_t item) { return std::string(protocol::cosmetic_catalogue()[item].key); }
    bool owns(std::uint64_t item) {
        const auto& v = online().shop;
        return v && std::ranges::find(v->owned, key_of(item)) != v->owned.end();
    }
    // Worn in one of the looks' slots, as the program keeps them.
    bool wears(std::uint64_t item) {
        const auto& l = settings().looks;
        return std::ranges::count(std::array{l.skin, l.dynamite, l.celebration, l.frame, l.tombstone},
                                  std::optional(key_of(item))) == 1;
    }
    // The service's shop view of an account, read through its own routes.
    protocol::ShopView service_shop(const webservice::DevAccount& who) {
        peer::HttpRequest r;
        r.method = "GET";
        r.target = r.path = "/api/shop";
        r.headers = {{"Authorization", "Bearer " + who.token}};
        const peer::HttpReply reply = service().handle(r);
        EXPECT_EQ(reply.status, 200) << reply.body;
        auto v = client::api::shop_view_from_json(reply.body);
        return v ? *v : protocol::ShopView{};
    }
    // How many times the account owns the item on the service (once at most).
    std::size_t owned_on_service(const webservice::DevAccount& who, std::uint64_t item) {
        const auto v = service_shop(who);
        return std::size_t(std::ranges::count(v.owned, key_of(item)));
    }
    // The crates waiting on the service, read through its own route.
    std::size_t crates_on_service(const webservice::DevAccount& who) {
        peer::HttpRequest r;
        r.method = "GET";
        r.target = r.path = "/api/crates";
        r.headers = {{"Authorization", "Bearer " + who.token}};
        const peer::HttpReply reply = service().handle(r);
        EXPECT_EQ(reply.status, 200) << reply.body;
        std::size_t ids = 0;
        for (std::size_t at = reply.body.find("\"id\""); at != std::string::npos; at = reply.body.find("\"id\"", at + 1))
            ++ids;
        return ids;
    }
    // A press of the pointer in the middle of the first shown node that
    // carries `Marker`; false when none is shown.
    template <typename Marker>
    bool click_on() {
        std::optional<std::pair<int, int>> at;
        world().query<const Marker, const engine::ui::ComputedNode>().each(
            [&](const Marker&, const engine::ui::ComputedNode& n) {
                if (!at && n.width > 0 && n.height > 0)
                    at = std::pair{static_cast<int>(n.x + n.width / 2), static_cast<int>(n.y + n.height / 2)};
            });
        if (!at) return false;
        int x = 0, y = 0;
        SDL_GetWindowPosition(engine::primary_native_window(world()), &x, &y);
        if (!x_move_pointer(x + at->first, y + at->second)) return false;
        frames(2);
        const bool pressed = x_button(1, true);
        frames(2);
        const bool released = x_button(1, false);
        frames(2);
        return pressed && released;
    }
    std::string status() { return online().status ? online().status->text : std::string(); }
    bool settle(const std::function<bool()>& seen) { return live_until(seen, std::chrono::seconds(30)); }
    void open_page(menu::EntryKind kind, menu::MenuPage page) {
        // Down to the shortcuts' bar, then along it both ways.
        ASSERT_TRUE(reach_kind(kind, {KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowLeft, KeyCode::ArrowRight}))
            << "no entry " << int(kind) << " on page " << int(menu().page);
        press(KeyCode::Enter);
        ASSERT_TRUE(frames_until([&] { return menu().page == page; }, 20));
    }
    void open_shop() {
        open_page(menu::EntryKind::Shop, menu::MenuPage::Shop);
        ASSERT_TRUE(settle([&] { return online().shop.has_value() && !online().shop_ui.busy; }));
    }
    void back_home() {
        for (int i = 0; i < 4 && menu().page != menu::MenuPage::Home; ++i) press(KeyCode::Escape);
        ASSERT_EQ(menu().page, menu::MenuPage::Home);
    }
    void tab(std::uint8_t want) {
        for (int i = 0; i < 4 && online().shop_ui.tab != want; ++i) press(KeyCode::KeyE);
        ASSERT_EQ(online().shop_ui.tab, want);
    }
    // Every animated figure on show (the cards' and the preview's) draws its
    // own page's cell once the pages asked for are in, and the renderer's
    // image of that page holds drawn texels there: a figure whose piece
    // never came, whose cell lies past the kept texels or whose texels are
    // blank shows its card's frame with nothing in it.
    void expect_figures_drawn(std::size_t at_least, const char* tab_name) {
        ASSERT_TRUE(pages_in()) << tab_name << ": the pages asked for never came in";
        engine::gpu::Renderer& gpu = *world().resource<engine::render::RenderContext>().gpu;
        const auto& layouts = world().resource<engine::render::AtlasLayouts>();
        std::map<std::uint32_t, engine::gpu::Pixels> read;  // each page's image read back once
        std::size_t figures = 0;
        world().query<const client::ui::UiAnim, const engine::ui::ImageNode>().each(
            [&](const client::ui::UiAnim& anim, const engine::ui::ImageNode& image) {
                // The frame on show: an outfit's frames may run on to the next page.
                std::optional<client::sprites::SpriteEntry> cell;
                for (std::uint64_t f = 0; !cell && f < std::max<std::uint64_t>(anim.frames, 1); ++f) {
                    const auto e = client::sprites::resolve_sprite(static_cast<client::sprites::SpriteId>(anim.first + f));
                    const auto page = client::assets::atlas_page(e.page);
                    if (page && image.image == page->image && image.atlas && image.atlas->index == e.index) cell = e;
                }
                ASSERT_TRUE(cell.has_value()) << tab_name << ": figure " << anim.first << " draws none of its frames";
                EXPECT_TRUE(client::assets::cell_in(world(), cell->page, cell->index))
                    << tab_name << ": figure " << anim.first << " not in";
                const auto* layout = layouts.get(image.atlas->layout);
                ASSERT_TRUE(layout && image.atlas->index < layout->cells.size()) << anim.first;
                auto [texels, fresh] = read.try_emplace(image.image.value);
                if (fresh) {
                    auto back = gpu.read_target(engine::gpu::Target{image.image});
                    ASSERT_TRUE(back.has_value()) << back.error();
                    texels->second = std::move(*back);
                }
                const engine::gpu::Pixels& px = texels->second;
                const engine::render::Rect& r = layout->cells[image.atlas->index];
                std::size_t drawn = 0;
                for (auto y = std::uint32_t(r.min[1]); y < std::min(std::uint32_t(r.max[1]), px.height); ++y)
                    for (auto x = std::uint32_t(r.min[0]); x < std::min(std::uint32_t(r.max[0]), px.width); ++x)
                        drawn += px.rgba[(std::size_t(y) * px.width + x) * 4 + 3] != 0;
                EXPECT_GT(drawn, 0u) << tab_name << ": figure " << anim.first << " (cell " << image.atlas->index
                                     << " of page " << int(cell->page) << ") draws no texel";
                ++figures;
            });
        EXPECT_GE(figures, at_least) << "the " << tab_name << " tab's cards and preview draw no figures";
    }
    // Two presses of Enter on an item: the first arms it, the second buys;
    // then the answer, and (a buy wears what it bought) the wearing.
    void buy_selected() {
        const std::uint64_t item = shop_row()->id;
        press(KeyCode::Enter);
        ASSERT_TRUE(online().shop_ui.confirm.has_value()) << "the first press arms the buy";
        EXPECT_FALSE(owns(item));
        press(KeyCode::Enter);
        ASSERT_TRUE(settle([&] { return owns(item) && !online().shop_ui.busy; })) << status();
    }
};

TEST_F(ShopWalk, ShopAndProgressThenTheirFaults) {
    // ---- the shop: the Looks tab and its filters ----
    ASSERT_NO_FATAL_FAILURE(open_shop());
    ASSERT_NO_FATAL_FAILURE(expect_figures_drawn(9, "Looks"));
    shot("shop-looks");
    ASSERT_TRUE(reach_row([](const shop::ShopRow& r) { return r.kind == ShopRowKind::Filter; },
                          {KeyCode::ArrowUp, KeyCode::ArrowDown}));
    std::vector<std::uint8_t> filters{online().shop_ui.rarity_filter};
    for (int i = 0; i < 5; ++i) {
        press(KeyCode::ArrowRight);
        filters.push_back(online().shop_ui.rarity_filter);
        shot("shop-filter-" + std::to_string(i));
    }
    EXPECT_EQ(filters, (std::vector<std::uint8_t>{shop::kAllRarities, 0, 1, 2, 3, shop::kAllRarities}));

    // A coin item bought with two presses and worn; Home's hero wears it.
    ASSERT_TRUE(reach_card(for_sale(0, true))) << "no coin item the balance covers";
    const std::uint64_t first = shop_row()->id;
    const std::uint32_t coins_before = online().shop->coins;
    const std::uint32_t first_price = shop::item_shop_status(online(), first).price;
    ASSERT_NO_FATAL_FAILURE(buy_selected());
    ASSERT_TRUE(settle([&] { return online().shop->equipped == key_of(first); })) << status();
    EXPECT_EQ(online().shop->coins, coins_before - first_price);
    shot("shop-bought");
    ASSERT_NO_FATAL_FAILURE(back_home());
    EXPECT_EQ(settings().looks.skin, key_of(first)) << "Home's hero wears it";
    shot("home-worn");

    // Back to the usual look.
    ASSERT_NO_FATAL_FAILURE(open_shop());
    ASSERT_TRUE(reach_row([](const shop::ShopRow& r) { return r.kind == ShopRowKind::Filter; }, {KeyCode::ArrowUp}));
    ASSERT_TRUE(reach_card([](const shop::ShopRow& r) { return r.kind == ShopRowKind::Usual; }));
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return !online().shop->equipped && !online().shop_ui.busy; })) << status();

    // ---- the Showcase: a diamond item, and a gift to Bia ----
    ASSERT_NO_FATAL_FAILURE(tab(1));
    ASSERT_NO_FATAL_FAILURE(expect_figures_drawn(9, "Showcase"));
    shot("shop-showcase");
    ASSERT_TRUE(reach_card(for_sale(1, true))) << "no diamond item the balance covers";
    const std::uint64_t gem = shop_row()->id;
    const std::int32_t diamonds_before = online().shop->diamonds;
    const std::uint32_t gem_price = shop::item_shop_status(online(), gem).price;
    ASSERT_NO_FATAL_FAILURE(buy_selected());
    EXPECT_EQ(online().shop->diamonds, diamonds_before - static_cast<std::int32_t>(gem_price));

    ASSERT_TRUE(reach_card(for_sale(1, true))) << "no second diamond item";
    const std::uint64_t present = shop_row()->id;
    press(KeyCode::KeyG);
    ASSERT_EQ(online().shop_ui.gift.state, 0) << "G opens the gift dialog";
    ASSERT_TRUE(settle([&] {
        return std::ranges::any_of(menu::page_rows(world()).entries, [&](const menu::MenuEntry& e) {
            return e.kind == menu::EntryKind::ShopRow && (e.row.tag & 0xff) == std::uint64_t(ShopRowKind::GiftFriend) &&
                   e.row.value == std::uint64_t(bia.id);
        });
    })) << "Bia listed";
    shot("shop-gift");
    ASSERT_TRUE(reach_row([&](const shop::ShopRow& r) { return r.kind == ShopRowKind::GiftFriend; },
                          {KeyCode::ArrowDown, KeyCode::ArrowUp}));
    press(KeyCode::Enter);
    EXPECT_EQ(online().shop_ui.gift.state, 1) << "armed on Bia";
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return online().shop_ui.gift.state == 2 && !online().shop_ui.busy; })) << status();
    const auto bias = service_shop(bia);
    EXPECT_NE(std::ranges::find(bias.owned, key_of(present)), bias.owned.end()) << status();

    // ---- a coin purchase the coins do not cover, through the exchange ----
    {
        const protocol::ShopView now = service_shop(ana);
        service().grant(ana.id, 50, now.diamonds);
    }
    ASSERT_NO_FATAL_FAILURE(back_home());
    ASSERT_NO_FATAL_FAILURE(open_shop());
    ASSERT_TRUE(settle([&] { return online().shop->coins == 50u; }));
    ASSERT_NO_FATAL_FAILURE(tab(0));
    ASSERT_TRUE(reach_card(for_sale(0, false))) << "no coin item above 50 coins";
    const std::uint64_t dear = shop_row()->id;
    press(KeyCode::Enter);
    ASSERT_TRUE(online().shop_ui.exchange_dialog.has_value()) << "the balance dialog";
    shot("shop-exchange-dialog");
    ASSERT_TRUE(reach_row([](const shop::ShopRow& r) { return r.kind == ShopRowKind::ExchangeConfirm; },
                          {KeyCode::ArrowUp, KeyCode::ArrowDown}));
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return owns(dear) && !online().shop_ui.busy; })) << status();

    // ---- the Diamonds tab: an exchange and the stand-in ad, paid once ----
    std::uint32_t exchanged = 0;
    ASSERT_NO_FATAL_FAILURE(tab(3));
    ASSERT_TRUE(reach_row([](const shop::ShopRow& r) { return r.kind == ShopRowKind::Exchange; },
                          {KeyCode::ArrowDown, KeyCode::ArrowUp}));
    {
        const std::int32_t diamonds = online().shop->diamonds;
        const std::uint32_t coins = online().shop->coins;
        press(KeyCode::Enter);
        press(KeyCode::Enter);
        ASSERT_TRUE(settle([&] { return online().shop->diamonds < diamonds && !online().shop_ui.busy; })) << status();
        exchanged = static_cast<std::uint32_t>(diamonds - online().shop->diamonds);
        EXPECT_EQ(online().shop->coins, coins + exchanged * 10);
    }
    ASSERT_TRUE(settle([&] { return online().rewarded.state == 2; })) << "the stand-in's ad";
    shot("shop-diamonds");
    ASSERT_TRUE(reach_row([](const shop::ShopRow& r) { return r.kind == ShopRowKind::RewardedAd; },
                          {KeyCode::ArrowDown, KeyCode::ArrowRight, KeyCode::ArrowUp}));
    {
        const std::uint32_t coins = online().shop->coins;
        press(KeyCode::Enter);
        ASSERT_TRUE(settle([&] { return online().shop->coins == coins + 50; })) << status();
        EXPECT_EQ(service_shop(ana).coins, coins + 50) << "paid once";
    }

    // ---- the Pass tab at level 12: the paid track ----
    ASSERT_NO_FATAL_FAILURE(tab(2));
    ASSERT_TRUE(settle([&] { return online().shop_ui.pass.view.has_value(); }));
    EXPECT_EQ(online().shop_ui.pass.view->level, 12);
    shot("shop-pass");
    ASSERT_TRUE(reach_row([](const shop::ShopRow& r) { return r.kind == ShopRowKind::PassBuy; },
                          {KeyCode::ArrowUp, KeyCode::ArrowDown}));
    press(KeyCode::Enter);
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return online().shop_ui.pass.view->premium; })) << status();
    shot("shop-pass-bought");
    ASSERT_NO_FATAL_FAILURE(back_home());

    // ---- progress: the trophy road at a peak of 850, two claims, two crates ----
    ASSERT_NO_FATAL_FAILURE(open_page(menu::EntryKind::TrophyRoad, menu::MenuPage::TrophyRoad));
    ASSERT_TRUE(settle([&] { return online().road.has_value(); }));
    EXPECT_EQ(online().road->all_time_peak, 850);
    shot("trophy-road");
    // A milestone's entry is numbered by its place on the road.
    const auto milestone = [this](std::int32_t trophies) {
        const auto& road = online().road->milestones;
        const auto at = std::ranges::find_if(road, [&](const protocol::MilestoneView& m) { return m.trophies == trophies; });
        EXPECT_NE(at, road.end()) << trophies;
        return [place = std::uint64_t(at - road.begin())](const menu::MenuEntry& e) {
            return e.kind == menu::EntryKind::Milestone && e.number == place;
        };
    };
    ASSERT_TRUE(reach(milestone(200), {KeyCode::ArrowLeft, KeyCode::ArrowUp, KeyCode::ArrowRight, KeyCode::ArrowDown}));
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return crate().phase == client::crate_open::CratePhase::Sealed; })) << status();
    shot("crate-wood");
    for (int tap = 0; tap < 3; ++tap) press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return crate().phase == client::crate_open::CratePhase::Opened; })) << status();
    shot("crate-wood-opened");
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return crate().phase == client::crate_open::CratePhase::Idle; }, 20));

    ASSERT_TRUE(reach(milestone(800), {KeyCode::ArrowRight, KeyCode::ArrowDown, KeyCode::ArrowLeft, KeyCode::ArrowUp}));
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return crate().phase == client::crate_open::CratePhase::Sealed; })) << status();
    press(KeyCode::Escape);
    ASSERT_TRUE(settle([&] { return crate().phase == client::crate_open::CratePhase::Opened; }))
        << "Back on a sealed crate opens it at once";
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return crate().phase == client::crate_open::CratePhase::Idle; }, 20));
    ASSERT_TRUE(settle([&] { return online().crates.empty(); }));
    ASSERT_NO_FATAL_FAILURE(back_home());

    // ---- faults ----
    const client::Lang lang = settings().lang;
    const std::string offline = client::api_error_text(lang, client::api::ApiFailure{client::api::failure::Network{}});

    // A buy applied with its answer lost: the text, then the view asked
    // again holds the item, charged once, and the line says it was bought.
    service().grant(ana.id, 3000, 2000);
    ASSERT_NO_FATAL_FAILURE(open_shop());
    ASSERT_TRUE(settle([&] { return online().shop->coins == 3000u; }));
    ASSERT_NO_FATAL_FAILURE(tab(0));
    service().set_fault("/api/shop/buy", {webservice::FaultKind::Closed, 0});
    ASSERT_TRUE(reach_card(for_sale(0, true)));
    const std::uint64_t lost = shop_row()->id;
    const std::uint32_t lost_price = shop::item_shop_status(online(), lost).price;
    press(KeyCode::Enter);
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return status() == offline; })) << status();
    service().clear_faults();
    ASSERT_TRUE(settle([&] { return owns(lost); })) << "the view asked again";
    EXPECT_EQ(status(), shop::item_received_text(lang, shop::cosmetic_name(lang, key_of(lost))));
    frames(2);
    EXPECT_TRUE(shows(status())) << "on the status line";
    // Worn as an answered buy's item is; the shop takes the next press once
    // that is done.
    ASSERT_TRUE(settle([&] { return wears(lost) && !online().shop_ui.busy; })) << status();
    shot("fault-buy-lost");
    EXPECT_EQ(service_shop(ana).coins, 3000u - lost_price) << "charged once";

    // A buy whose answer comes after the program's time-out (1.5 s here):
    // the time-out's text, then the view asked again holds the item,
    // charged once.
    world().resource_mut<client::api::Api>()->timeout = std::chrono::milliseconds(1500);
    service().set_fault("/api/shop/buy", {webservice::FaultKind::Slow, 4000});
    ASSERT_TRUE(reach_card(for_sale(0, true)));
    const std::uint64_t late = shop_row()->id;
    const std::uint32_t late_price = shop::item_shop_status(online(), late).price;
    press(KeyCode::Enter);
    ASSERT_TRUE(online().shop_ui.confirm.has_value()) << "the first press arms the buy";
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return status() == offline; })) << status();
    service().clear_faults();
    world().resource_mut<client::api::Api>()->timeout = client::api::kApiTimeout;
    ASSERT_TRUE(settle([&] { return owns(late) && !online().shop_ui.busy; })) << "the view asked again";
    shot("fault-buy-late");
    const std::uint32_t after_late = 3000u - lost_price - late_price;
    EXPECT_EQ(service_shop(ana).coins, after_late) << "charged once";
    EXPECT_EQ(owned_on_service(ana, late), 1u);

    // A buy refused by its code: its text, nothing applied.
    service().set_fault("/api/shop/buy", {webservice::FaultKind::Refuse, 0, "price_changed"});
    ASSERT_TRUE(reach_card(for_sale(0, true)));
    const std::uint64_t refused = shop_row()->id;
    press(KeyCode::Enter);
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return !online().shop_ui.busy && online().status && online().status->error; }));
    service().clear_faults();
    shot("fault-buy-refused");
    EXPECT_NE(status(), offline);
    EXPECT_FALSE(owns(refused));
    EXPECT_EQ(service_shop(ana).coins, after_late) << "nothing charged";

    // A gift applied with its answer lost: the text; Bia owns it once and
    // Ana paid once.
    ASSERT_NO_FATAL_FAILURE(tab(1));
    ASSERT_TRUE(reach_row([](const shop::ShopRow& r) { return r.kind == ShopRowKind::Filter || r.kind == ShopRowKind::Tabs; },
                          {KeyCode::ArrowUp}));
    ASSERT_TRUE(reach_card([&](const shop::ShopRow& r) {
        return for_sale(1, true)(r) && owned_on_service(bia, r.id) == 0;
    })) << "no diamond item Bia lacks";
    {
        const std::uint64_t given = shop_row()->id;
        const std::int32_t diamonds = service_shop(ana).diamonds;
        const std::uint32_t price = shop::item_shop_status(online(), given).price;
        press(KeyCode::KeyG);
        ASSERT_TRUE(settle([&] {
            return std::ranges::any_of(menu::page_rows(world()).entries, [&](const menu::MenuEntry& e) {
                return e.kind == menu::EntryKind::ShopRow &&
                       (e.row.tag & 0xff) == std::uint64_t(ShopRowKind::GiftFriend) && e.row.value == std::uint64_t(bia.id);
            });
        })) << "Bia listed";
        ASSERT_TRUE(reach_row([&](const shop::ShopRow& r) { return r.kind == ShopRowKind::GiftFriend; },
                              {KeyCode::ArrowDown, KeyCode::ArrowUp}));
        service().set_fault("/api/shop/gift", {webservice::FaultKind::Closed, 0});
        press(KeyCode::Enter);
        press(KeyCode::Enter);
        ASSERT_TRUE(settle([&] { return status() == offline && !online().shop_ui.busy; })) << status();
        service().clear_faults();
        frames(2);
        shot("fault-gift-lost");
        EXPECT_EQ(owned_on_service(bia, given), 1u) << "given once";
        EXPECT_EQ(service_shop(ana).diamonds, diamonds - static_cast<std::int32_t>(price)) << "paid once";
    }

    // An exchange applied with its answer lost: the text, the balances the
    // service holds then shown, the diamonds exchanged once.
    ASSERT_NO_FATAL_FAILURE(back_home());
    ASSERT_NO_FATAL_FAILURE(open_shop());
    ASSERT_NO_FATAL_FAILURE(tab(3));
    ASSERT_TRUE(reach_row([](const shop::ShopRow& r) { return r.kind == ShopRowKind::Exchange; },
                          {KeyCode::ArrowDown, KeyCode::ArrowUp}));
    {
        const protocol::ShopView was = service_shop(ana);
        service().set_fault("/api/shop/exchange", {webservice::FaultKind::Closed, 0});
        press(KeyCode::Enter);
        press(KeyCode::Enter);
        ASSERT_TRUE(settle([&] { return status() == offline && !online().shop_ui.busy; })) << status();
        service().clear_faults();
        const protocol::ShopView now = service_shop(ana);
        EXPECT_EQ(now.diamonds, was.diamonds - static_cast<std::int32_t>(exchanged)) << "exchanged once";
        EXPECT_EQ(now.coins, was.coins + exchanged * 10);
        ASSERT_TRUE(settle([&] { return online().shop->coins == now.coins && online().shop->diamonds == now.diamonds; }))
            << "the page shows what the service holds";
        shot("fault-exchange-lost");
    }

    // The service gone while the shop is open (every link cut as it
    // answers): the shop keeps the view it holds, a buy ends in the text,
    // and the shop opened again once the service is back shows what it
    // holds, charged once.
    ASSERT_NO_FATAL_FAILURE(tab(0));
    ASSERT_TRUE(reach_card(for_sale(0, true)));
    {
        const std::uint64_t item = shop_row()->id;
        const std::uint32_t price = shop::item_shop_status(online(), item).price;
        const std::uint32_t was = service_shop(ana).coins;
        service().set_fault("/api/", {webservice::FaultKind::Closed, 0});
        press(KeyCode::Enter);
        press(KeyCode::Enter);
        ASSERT_TRUE(settle([&] { return status() == offline && !online().shop_ui.busy; })) << status();
        frames(2);
        EXPECT_TRUE(shows(offline)) << "on the shop's status line";
        EXPECT_TRUE(online().shop.has_value()) << "the view held stays";
        shot("fault-shop-offline");
        service().clear_faults();
        ASSERT_NO_FATAL_FAILURE(back_home());
        ASSERT_NO_FATAL_FAILURE(open_shop());
        ASSERT_TRUE(settle([&] { return owns(item); })) << "the view the service holds";
        EXPECT_EQ(online().shop->coins, was - price);
        EXPECT_EQ(service_shop(ana).coins, was - price) << "charged once";
    }
    ASSERT_NO_FATAL_FAILURE(back_home());

    // The service gone while the trophy road opens: its text; then a claim
    // whose answer is lost: its text, and the road asked again shows it
    // claimed, paid once.
    service().set_fault("/api/", {webservice::FaultKind::Closed, 0});
    ASSERT_NO_FATAL_FAILURE(open_page(menu::EntryKind::TrophyRoad, menu::MenuPage::TrophyRoad));
    ASSERT_TRUE(settle([&] { return status() == offline; })) << status();
    frames(2);
    EXPECT_TRUE(shows(offline)) << "on the road's status line";
    shot("fault-road-offline");
    service().clear_faults();
    const std::uint32_t coins = service_shop(ana).coins;
    service().set_fault("/api/trophy-road/claim", {webservice::FaultKind::Closed, 0});
    ASSERT_TRUE(reach(milestone(450), {KeyCode::ArrowRight, KeyCode::ArrowDown, KeyCode::ArrowLeft, KeyCode::ArrowUp}));
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return !online().trophy_claiming && status() == offline; })) << status();
    service().clear_faults();
    ASSERT_TRUE(settle([&] {
        return online().road && std::ranges::any_of(online().road->milestones, [](const protocol::MilestoneView& m) {
                   return m.trophies == 450 && m.claimed;
               });
    })) << "the road asked again";
    frames(2);
    const char* ready = lang == client::Lang::Pt ? "3 PRONTO(S)" : lang == client::Lang::Es ? "3 LISTO(S)" : "3 READY";
    EXPECT_TRUE(shows(ready)) << "the cards redrawn from the road the service holds";
    EXPECT_TRUE(shows(offline));
    shot("fault-claim-lost");
    EXPECT_EQ(service_shop(ana).coins, coins + 100u) << "the 450 milestone's coins, once";
    ASSERT_NO_FATAL_FAILURE(back_home());

    // ---- crates: Home's Crates entry, and an opening whose answer is lost ----
    service().give_crate(ana.id, protocol::CrateTier::Wood, "walk", 77);
    ASSERT_NO_FATAL_FAILURE(open_page(menu::EntryKind::TrophyRoad, menu::MenuPage::TrophyRoad));
    ASSERT_TRUE(settle([&] { return online().crates.size() == 1; })) << "the crate the service gave";
    ASSERT_NO_FATAL_FAILURE(back_home());
    // Up to the header's bar, then along it.
    ASSERT_TRUE(reach_kind(menu::EntryKind::Crates,
                           {KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::ArrowLeft, KeyCode::ArrowRight}));
    shot("home-crates");
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return crate().phase == client::crate_open::CratePhase::Sealed; })) << status();
    {
        const std::uint32_t was = service_shop(ana).coins;
        service().set_fault("/api/crates/", {webservice::FaultKind::Closed, 0});
        for (int tap = 0; tap < 3; ++tap) press(KeyCode::Enter);
        ASSERT_TRUE(settle([&] { return status() == offline; }))
            << status() << " phase " << int(crate().phase);
        service().clear_faults();
        frames(2);
        shot("fault-crate-lost");
        ASSERT_TRUE(settle([&] { return online().crates.empty(); })) << "the crates asked again";
        EXPECT_EQ(crates_on_service(ana), 0u);
        EXPECT_EQ(service_shop(ana).coins, was + 77u) << "opened once";
        for (int i = 0; i < 3 && crate().phase != client::crate_open::CratePhase::Idle; ++i) press(KeyCode::Escape);
        EXPECT_EQ(crate().phase, client::crate_open::CratePhase::Idle);
    }
    ASSERT_NO_FATAL_FAILURE(back_home());

    // The service gone while the clan page opens: its text.
    service().set_fault("/api/", {webservice::FaultKind::Closed, 0});
    ASSERT_NO_FATAL_FAILURE(open_page(menu::EntryKind::Clan, menu::MenuPage::Clan));
    ASSERT_TRUE(settle([&] { return status() == offline; })) << status();
    frames(2);
    EXPECT_TRUE(shows(offline)) << "on the clan page";
    const auto failed_row = client::clan_menu::to_menu_entry({client::clan_menu::ClanRow::LoadFailed, 0});
    ASSERT_TRUE(entry() && *entry() == failed_row) << "the page says it failed, not that it is loading";
    shot("fault-clan-offline");
    service().clear_faults();
    press(KeyCode::Enter);
    ASSERT_TRUE(settle([&] { return online().my_clan.has_value(); })) << "Enter asked again: " << status();
    frames(2);
    EXPECT_FALSE(entry() && *entry() == failed_row);
    ASSERT_NO_FATAL_FAILURE(back_home());

    // ---- the results' crate button after a local match ----
    service().give_crate(ana.id, protocol::CrateTier::Wood, "walk", 33);
    ASSERT_NO_FATAL_FAILURE(open_page(menu::EntryKind::TrophyRoad, menu::MenuPage::TrophyRoad));
    ASSERT_TRUE(settle([&] { return online().crates.size() == 1; }));
    ASSERT_NO_FATAL_FAILURE(back_home());
    ASSERT_TRUE(reach_kind(menu::EntryKind::Play, {KeyCode::ArrowUp, KeyCode::ArrowLeft, KeyCode::ArrowRight}));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, menu::MenuPage::NewMatch);
    {
        auto local = world().resource_mut<client::session::LocalSetup>();
        local->mode = core::Mode::Classic;
        local->bots = 0;
    }
    ASSERT_TRUE(reach_kind(menu::EntryKind::Start, {KeyCode::ArrowDown, KeyCode::ArrowUp}));
    press(KeyCode::Enter);
    ASSERT_EQ(app_state(), client::AppState::InGame);
    // One match played to its end is the local walk's: this one ends at once.
    world().resource_mut<client::session::Match>().bypass_change_detection().game.phase =
        core::Phase::match_over(std::uint8_t{0});
    ASSERT_TRUE(play_to_results(40));
    fast(true);
    frames(5);  // the options come a second after the podium opens
    fast(false);
    ASSERT_TRUE(frames_until([&] { return world().query<const client::results::CrateOption>().count() > 0; }, 60))
        << "the crate button";
    EXPECT_TRUE(shows(client::results::crate_option_text(lang, 1)));
    shot("results-crate");
    {
        const std::uint32_t was = service_shop(ana).coins;
        ASSERT_TRUE(click_on<client::results::CrateOption>());
        ASSERT_TRUE(settle([&] { return crate().phase == client::crate_open::CratePhase::Sealed; })) << status();
        press(KeyCode::Escape);
        ASSERT_TRUE(settle([&] { return crate().phase == client::crate_open::CratePhase::Opened; })) << status();
        shot("results-crate-opened");
        press(KeyCode::Escape);
        ASSERT_TRUE(frames_until([&] { return crate().phase == client::crate_open::CratePhase::Idle; }, 20));
        EXPECT_EQ(service_shop(ana).coins, was + 33u);
        EXPECT_EQ(crates_on_service(ana), 0u);
    }
    ASSERT_TRUE(results_open()) << "the crate screen closes over the results";
    world().resource_mut<client::results::ResultsState>()->selected = 0;
    press(KeyCode::ArrowDown);
    press(KeyCode::Enter);  // Quit to menu
    ASSERT_EQ(app_state(), client::AppState::Menu);
    ASSERT_NO_FATAL_FAILURE(back_home());

    // ---- a campaign claim: a level the campaign's save holds as won ----
    {
        const std::uint32_t was = service_shop(ana).coins;
        {
            auto run = world().resource_mut<client::campaign::Campaign>();
            core::CampaignRun won;
            won.node = "1-2";
            won.cleared = {"1-1"};
            run->saves.slots[0] = won;
        }
        ASSERT_TRUE(settle([&] {
            const auto& c = world().resource<client::shop::ClaimState>();
            return c.acked.has_value() && !c.pending;
        })) << status();
        const std::uint32_t now = service_shop(ana).coins;
        EXPECT_GT(now, was) << "the level's coins";
        frames(2);
        EXPECT_TRUE(shows(status())) << status();
        EXPECT_NE(status().find(std::to_string(now - was)), std::string::npos) << status();
        shot("campaign-claim");
        // Nothing new to claim: nothing more is sent, nothing paid twice.
        frames(30);
        EXPECT_EQ(service_shop(ana).coins, now);
    }
}

// The server killed in the middle of a purchase it made: the program is
// told nothing but "cannot reach the server", and the shop it holds is the
// old one. Once the server is back and the game's link with it, the shop
// is read again: the item owned and worn, the balance the service holds.
TEST_F(ShopWalk, APurchaseMadeAsTheServerWentShowsAsOwnedOnceItIsBack) {
    const client::Lang lang = settings().lang;
    const std::string offline = client::api_error_text(lang, client::api::ApiFailure{client::api::failure::Network{}});
    // The link's next attempt after the loss goes by the program's clock.
    world().resource_mut<engine::Clock>()->mode = engine::ClockMode::Real;
    ASSERT_TRUE(live_until([&] { return !links_of(ana.id).empty(); })) << "Ana's game is online";
    ASSERT_NO_FATAL_FAILURE(open_shop());
    ASSERT_NO_FATAL_FAILURE(tab(0));
    ASSERT_TRUE(reach_card(for_sale(0, true)));
    const std::uint64_t item = shop_row()->id;
    const std::uint32_t was = online().shop->coins;
    const std::uint32_t price = shop::item_shop_status(online(), item).price;
    // Every answer lost from here, the server gone before the next.
    service().set_fault("/api/", {webservice::FaultKind::Closed, 0});
    press(KeyCode::Enter);
    press(KeyCode::Enter);
    ASSERT_TRUE(live_until([&] { return owned_on_service(ana, item) == 1; })) << "the service made the purchase";
    stop_server();
    service().clear_faults();
    ASSERT_TRUE(live_until([&] { return status() == offline && !online().shop_ui.busy; })) << status();
    EXPECT_FALSE(owns(item));
    EXPECT_EQ(online().shop->coins, was);
    frames(2);
    shot("cut-purchase-offline");

    restart_server(false);
    ASSERT_TRUE(live_until([&] { return owns(item); }, std::chrono::seconds(60)))
        << "read again once the link is back: " << status();
    EXPECT_EQ(online().shop->coins, was - price);
    EXPECT_EQ(status(), shop::item_received_text(lang, shop::cosmetic_name(lang, key_of(item))));
    ASSERT_TRUE(live_until([&] { return wears(item); })) << "and worn";
    EXPECT_EQ(owned_on_service(ana, item), 1u);
    EXPECT_EQ(service_shop(ana).coins, was - price) << "charged once";
    frames(2);
    EXPECT_TRUE(shows(status()));
    shot("cut-purchase-owned");
}

// A friend's gift made while the shop is open: the game server tells Ana's
// game, whose toast names the giver and the look, and the shop read again
// shows it owned instead of for sale.
TEST_F(ShopWalk, AFriendsGiftShowsAsOwnedAtOnce) {
    world().resource_mut<engine::Clock>()->mode = engine::ClockMode::Real;
    ASSERT_TRUE(live_until([&] { return !links_of(ana.id).empty(); })) << "Ana's game is online";
    ASSERT_NO_FATAL_FAILURE(open_shop());
    service().grant(bia.id, 0, 2000);
    const protocol::ShopView theirs = service_shop(bia), mine = service_shop(ana);
    const auto given = std::ranges::find_if(theirs.offers, [&](const protocol::Offer& o) {
        return o.currency == protocol::Currency::Diamonds && std::ranges::find(mine.owned, o.key) == mine.owned.end();
    });
    ASSERT_NE(given, theirs.offers.end()) << "a diamond look Ana lacks";
    const auto item = protocol::cosmetic_exists(given->key);
    ASSERT_TRUE(item.has_value());
    EXPECT_FALSE(owns(*item));

    peer::HttpRequest r;
    r.method = "POST";
    r.target = r.path = "/api/shop/gift";
    r.headers = {{"Authorization", "Bearer " + bia.token}, {"Content-Type", "application/json"}};
    r.body = "{\"skin\":\"" + given->key + "\",\"to\":" + std::to_string(ana.id) +
             ",\"price\":" + std::to_string(given->price) + "}";
    const peer::HttpReply gift = service().handle(r);
    ASSERT_EQ(gift.status, 200) << gift.body;
    const client::Lang lang = settings().lang;
    const std::string toast = "Bia " + std::string(lang == client::Lang::En ? "gave you: " : lang == client::Lang::Pt ? "te deu: " : "te regaló: ") +
                              shop::cosmetic_name(lang, given->key);
    ASSERT_TRUE(live_until([&] { return shows(toast); })) << "the gift's toast: " << toast;
    ASSERT_TRUE(live_until([&] { return owns(*item); })) << "the shop read again";
    frames(2);
    shot("gift-received");
}

}  // namespace
}  // namespace kestrova::testing
