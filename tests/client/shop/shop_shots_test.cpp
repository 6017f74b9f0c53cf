// Pictures of the shop page for looking at by eye, skipped unless
// KESTROVA_RENDER_SHOTS names a folder: signed out, the Looks tab with
// prices, owned and worn items and an armed buy, the rare filter, a
// legendary item in focus, the Showcase, the Diamonds
// tab, the exchange dialog and the gift dialog; wide, at 800 x 600 and as
// the portrait touch layout, in the three languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/shop/rows.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"
#include "protocol/cosmetics.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace menu = kestrova::client::menu;
namespace protocol = kestrova::protocol;
using client::Lang;
using menu::MenuPage;

// A week's view: every sold entry on offer, a few owned, one skin worn.
protocol::ShopView week_view() {
    protocol::ShopView v;
    v.coins = 640;
    v.diamonds = 35;
    v.gifts_left = 5;
    std::size_t skins = 0;
    for (const protocol::Cosmetic& c : protocol::cosmetic_catalogue()) {
        if (!c.sold) continue;
        protocol::Offer o{std::string(c.key), c.set == 1 ? protocol::Currency::Diamonds : protocol::Currency::Coins,
                          c.price, std::nullopt};
        // The test looks at the offers gathered so far, so which frames are marked down shifts
        // when the catalogue gains or loses a sold entry.
        if (c.set == 1 && c.slot == protocol::CosmeticSlot::Frame && !v.offers.empty() && v.offers.size() % 3 == 0) {
            // full keeps the undiscounted price beside the lowered one, which is what marks the
            // offer as reduced. Multiplying first keeps the integer result right: 25 * 7 / 10 is
            // 17, where 7 / 10 alone would be 0.
            o.full = c.price;
            o.price = c.price * 7 / 10;
        }
        v.offers.push_back(o);
        // Picks the second and the fourth coin skin. The count rises only for coin skins, as the
        // earlier tests cut the line short. On the second, skins++ reads 1; on the fourth it reads
        // 3, and the right side then sees 4.
        if (c.slot == protocol::CosmeticSlot::Skin && c.set == 0 && (skins++ == 1 || skins == 4))
            v.owned.emplace_back(c.key);
    }
    // Needs an owned entry, so the catalogue must hold at least two sold coin skins; front() on an
    // empty list is undefined.
    v.equipped = v.owned.front();
    return v;
}

class ShopShots : public kestrova::testing::DataFolderTest {};

TEST_F(ShopShots, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "shop";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* window;
        bool touch;
        const char* suffix;
    };
    // Four screens, three languages and fourteen pictures for each pair make 168 files; the suffix
    // and the language tag keep their names apart.
    const Screen screens[] = {{"1440x810", false, "wide"},
                              {"800x600", false, "small"},
                              {"810x1440", true, "tall"},
                              {"320x240", false, "tiny"}};
    const Lang langs[] = {Lang::Pt, Lang::En, Lang::Es};
    const protocol::ShopView view = week_view();
    for (const Screen& screen : screens) {
        env_.set("KESTROVA_WINDOW", screen.window);
        // The switch outlives one pass of the loop, so it has to be taken away again, or the tiny
        // screen after the tall one would come out in the touch layout.
        if (screen.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        // Built anew for each screen, after the switches are set.
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        program.update();
        auto& w = program.world();
        const auto shoot = [&](const std::string& name) {
            // Twenty frames let the page take up the changed state. The two frames after the call
            // give a capture that finishes on a later frame its time before the next picture
            // changes the page.
            for (int i = 0; i < 20; ++i) program.update();
            engine::render::screenshot(w, (dir / (name + "-" + screen.suffix + ".png")).string());
            for (int i = 0; i < 2; ++i) program.update();
        };
        const auto open = [&](std::size_t selected) {
            auto st = w.resource_mut<menu::MenuState>();
            st->back = {{MenuPage::Home, 0, 0}};
            st->page = MenuPage::Shop;
            st->arg = 0;
            st->selected = selected;
            st->edit.reset();
        };
        // Each picture starts from the same view, a default page state and no status, and change()
        // then sets what differs. Friends and rewarded are not reset, so they keep what an earlier
        // picture gave them.
        const auto shop = [&](auto&& change) {
            auto ui = w.resource_mut<client::online_menu::OnlineUi>();
            ui->shop = view;
            ui->shop_ui = client::shop::ShopUi{};
            ui->status.reset();
            change(*ui);
        };
        for (std::size_t l = 0; l < 3; ++l) {
            // The tags follow the order of langs, so both must change together.
            const std::string tag = l == 0 ? "pt" : l == 1 ? "en" : "es";
            w.resource_mut<client::settings::Settings>()->lang = langs[l];
            // Signed out takes both steps: no account token, and no view, which the helper has
            // just put in.
            w.resource_mut<client::settings::Settings>()->account_token.reset();
            shop([](client::online_menu::OnlineUi& ui) { ui.shop.reset(); });
            open(0);
            shoot("signed-out-" + tag);

            w.resource_mut<client::settings::Settings>()->account_token = "token";
            shop([](client::online_menu::OnlineUi& ui) {
                const auto rows = client::shop::shop_rows(ui, true);
                for (const auto& r : rows)
                    if (r.kind == client::shop::ShopRowKind::Cosmetic &&
                        client::shop::item_shop_status(ui, r.id).kind == client::shop::ShopItemStatus::Kind::ForSale) {
                        const auto& o = *protocol::find_offer(ui.shop->offers, protocol::cosmetic_catalogue()[r.id].key);
                        // The armed deal copies currency and price from the offer itself, as a
                        // deal that disagrees with it shows as for sale, not as a question.
                        ui.shop_ui.confirm = protocol::shop_deal::Buy{r.id, o.currency, o.price};
                        break;
                    }
            });
            // Rows 0 to 2 are the tabs, the filter and the usual look, so 3 is the first item.
            open(3);
            shoot("looks-" + tag);
            shop([](client::online_menu::OnlineUi& ui) { ui.shop_ui.rarity_filter = 1; });
            open(1);
            shoot("looks-rare-" + tag);
            // A place in the row list, not in the catalogue, since that is what the cursor counts.
            // The callback fills it in, so open() has to come after shop(), and it stays 0, the
            // tabs row, if no legendary item is listed.
            std::size_t legendary = 0;
            shop([&](client::online_menu::OnlineUi& ui) {
                const auto rows = client::shop::shop_rows(ui, true);
                for (std::size_t i = 0; i < rows.size(); ++i)
                    if (rows[i].kind == client::shop::ShopRowKind::Cosmetic &&
                        protocol::cosmetic_catalogue()[rows[i].id].rarity == 3) {
                        legendary = i;
                        break;
                    }
            });
            open(legendary);
            shoot("looks-legendary-" + tag);
            shop([](client::online_menu::OnlineUi& ui) {
                ui.shop_ui.tab = 1;
                ui.shop_ui.chosen_slot = 3;
            });
            open(2);
            shoot("showcase-" + tag);
            shop([](client::online_menu::OnlineUi& ui) {
                ui.shop_ui.tab = 3;
                ui.shop_ui.exchange_amount = 30;
                ui.status = client::online_menu::Status{"Troca feita: 10 diamantes viraram 100 moedas", false};
            });
            open(1);
            shoot("diamonds-" + tag);
            shop([](client::online_menu::OnlineUi& ui) {
                // The view has 640 coins and 35 diamonds, worth 350 coins at the 10 to 100 rate in
                // the status above, so 990 at most. A price of 1000 stays out of reach; the later
                // 900 can be made up, and 600 is covered already.
                ui.shop_ui.exchange_dialog = protocol::purchase_target::Item{0, protocol::Currency::Coins, 1000};
            });
            open(0);
            shoot("exchange-" + tag);
            shop([](client::online_menu::OnlineUi& ui) {
                protocol::FriendsView f;
                // The second name, 19 characters long, tries the width of a friend's row.
                f.friends = {{1, "GabiPavio", {}, true}, {2, "UmNomeBemComprido19", {}, true}, {3, "Novato", {}, false}};
                ui.friends = f;
                ui.shop_ui.gift = client::shop::GiftDialog{1, 2, 0, 120};
            });
            open(1);
            shoot("gift-" + tag);
            // The balance dialog's other modes: an exchange makes up the
            // coins, the balance covers it now, the pass short of diamonds.
            shop([](client::online_menu::OnlineUi& ui) {
                ui.shop_ui.exchange_dialog = protocol::purchase_target::Item{0, protocol::Currency::Coins, 900};
            });
            open(0);
            shoot("exchange-covers-" + tag);
            shop([](client::online_menu::OnlineUi& ui) {
                ui.shop_ui.exchange_dialog = protocol::purchase_target::Item{0, protocol::Currency::Coins, 600};
            });
            open(0);
            shoot("exchange-covered-" + tag);
            shop([](client::online_menu::OnlineUi& ui) { ui.shop_ui.exchange_dialog = protocol::purchase_target::Pass{}; });
            open(0);
            shoot("exchange-pass-" + tag);
            // Twelve friends with the cursor on the eighth: both pagers.
            shop([](client::online_menu::OnlineUi& ui) {
                protocol::FriendsView f;
                for (std::int64_t id = 1; id <= 12; ++id)
                    f.friends.push_back({id, "Amigo" + std::to_string(id), {}, true});
                ui.friends = f;
                ui.shop_ui.gift = client::shop::GiftDialog{0, 0, 0, 120};
            });
            open(7);
            shoot("gift-pagers-" + tag);
            // The rewarded ad: ready, then none left today.
            shop([](client::online_menu::OnlineUi& ui) {
                ui.shop_ui.tab = 3;
                ui.rewarded.ads = protocol::AdsView{true, 2, 50};
                ui.rewarded.state = 2;
            });
            // Without an ad the tab holds only the tabs and the exchange, rows 0 and 1, so row 2
            // counts on the ready ad adding one.
            open(2);
            shoot("diamonds-ad-ready-" + tag);
            shop([](client::online_menu::OnlineUi& ui) {
                ui.shop_ui.tab = 3;
                ui.rewarded.ads = protocol::AdsView{true, 0, 50};
                ui.rewarded.state = 0;
            });
            open(1);
            shoot("diamonds-ad-done-" + tag);
        }
    }
}

}  // namespace
