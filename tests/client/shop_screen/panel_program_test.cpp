// The drawn shop page in the headless program: Q and E step the shop's tabs
// wherever the selection is, and leave an open dialog alone; a tab click and
// the shortcut beside the balances.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop_texts.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/web_records.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
using namespace kestrova::client::menu;
using engine::KeyCode;

class ShopPage : public kestrova::testing::HeadlessProgramTest {
  protected:
    ShopPage() { no_pictures = true; }
    std::vector<int> keys(std::initializer_list<KeyCode> list) {
        std::vector<int> out;
        for (KeyCode k : list) {
            engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), k);
            application.update();
            for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        }
        return out;
    }
    std::uint8_t tab() { return world().resource<client::online_menu::OnlineUi>().shop_ui.tab; }
    // The node holding the text `value`, as drawn now.
    engine::Entity text_holder(std::string_view value) {
        engine::Entity found{};
        world().query<const engine::text::Text, const engine::ChildOf>().each(
            [&](engine::Entity, const engine::text::Text& t, const engine::ChildOf& up) {
                if (t.value == value) found = up.parent;
            });
        return found;
    }
    // A click on `e`, and the sounds of the frames it took.
    std::vector<int> click_sounds(engine::Entity e) {
        std::vector<int> out;
        const auto box = *world().get<engine::ui::ComputedNode>(e);
        auto& in = *world().resource_mut<engine::InjectedInput>();
        engine::inject_cursor(in, {box.x + box.width / 2, box.y + box.height / 2});
        for (int frame = 0; frame < 5; ++frame) {
            if (frame == 2) engine::inject_mouse_button(in, engine::MouseButton::Left, true);
            if (frame == 3) engine::inject_mouse_button(in, engine::MouseButton::Left, false);
            application.update();
            for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        }
        return out;
    }
};

TEST_F(ShopPage, TabKeysStepTheShopTabsFromAnyRow) {
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Shop, 0);
    application.update();
    world().resource_mut<MenuState>()->selected = 2;
    application.update();
    keys({});
    EXPECT_EQ(keys({KeyCode::KeyE}), std::vector<int>{17});
    EXPECT_EQ(tab(), 1);
    keys({KeyCode::KeyQ, KeyCode::KeyQ});
    EXPECT_EQ(tab(), 3) << "Q from Looks wraps to Diamonds";

    // An open dialog lists no tab row: the keys leave the tab as it is.
    world().resource_mut<client::online_menu::OnlineUi>()->shop_ui.exchange_dialog = kestrova::protocol::purchase_target::Item{0, kestrova::protocol::Currency::Coins, 1000};
    application.update();
    keys({KeyCode::KeyE});
    EXPECT_EQ(tab(), 3);
}

TEST_F(ShopPage, ATabClickSelectsItsTabAndTheShortcutOpensDiamonds) {
    world().resource_mut<client::settings::Settings>()->account_token = "token";
    {
        auto ui = world().resource_mut<client::online_menu::OnlineUi>();
        ui->shop.emplace();
        ui->shop->coins = 640;
        ui->shop->diamonds = 35;
    }
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Shop, 0);
    application.update();
    application.update();
    const client::Lang lang = world().resource<client::settings::Settings>().lang;
    const auto showcase = text_holder(client::shop::shop_text(lang, client::shop::ShopText::TabShowcase));
    ASSERT_NE(showcase, engine::Entity{});
    const auto sounds = click_sounds(showcase);
    EXPECT_EQ(tab(), 1);
    EXPECT_NE(std::ranges::find(sounds, 17), sounds.end());

    // The shortcut: the last of the balances' row.
    const auto plus = [&] {
        const auto* row = world().get<engine::Children>(text_holder("35"));
        return row && !row->list.empty() ? row->list.back() : engine::Entity{};
    };
    ASSERT_NE(plus(), engine::Entity{});
    const auto shortcut = click_sounds(plus());
    EXPECT_EQ(tab(), 3);
    EXPECT_NE(std::ranges::find(shortcut, 17), shortcut.end());

    // While the exchange dialog is open it does nothing.
    {
        auto ui = world().resource_mut<client::online_menu::OnlineUi>();
        ui->shop_ui.tab = 1;
        ui->shop_ui.exchange_dialog = kestrova::protocol::purchase_target::Item{0, kestrova::protocol::Currency::Coins, 1000};
    }
    application.update();
    application.update();
    ASSERT_NE(plus(), engine::Entity{});
    click_sounds(plus());
    EXPECT_EQ(tab(), 1);
}

// G on a Showcase item opens the gift dialog for it; on any other row it
// does nothing.
TEST_F(ShopPage, TheGiftKeyOpensTheGiftDialogOnAShowcaseItem) {
    namespace protocol = kestrova::protocol;
    world().resource_mut<client::settings::Settings>()->account_token = "token";
    {
        auto ui = world().resource_mut<client::online_menu::OnlineUi>();
        ui->shop.emplace();
        ui->shop->diamonds = 300;
        ui->shop->gifts_left = 5;
        const auto& c = protocol::cosmetic_catalogue();
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i].sold && c[i].set == 1)
                ui->shop->offers.push_back({std::string(c[i].key), protocol::Currency::Diamonds, c[i].price, std::nullopt});
        ui->shop_ui.tab = 1;
    }
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Shop, 0);
    application.update();
    const auto& ui = world().resource<client::online_menu::OnlineUi>();
    const auto rows = client::shop::shop_rows(ui, true);
    const auto at = std::ranges::find_if(
        rows, [&](const client::shop::ShopRow& r) { return r.kind == client::shop::ShopRowKind::Cosmetic; });
    ASSERT_NE(at, rows.end());
    const std::uint64_t showcase_item = at->id;
    world().resource_mut<MenuState>()->selected = 0;
    application.update();
    keys({KeyCode::KeyG});
    EXPECT_EQ(ui.shop_ui.gift.state, 2) << "the tab row is no item";
    world().resource_mut<MenuState>()->selected = static_cast<std::size_t>(at - rows.begin());
    application.update();
    keys({KeyCode::KeyG});
    EXPECT_EQ(ui.shop_ui.gift.state, 0);
    EXPECT_EQ(ui.shop_ui.gift.skin, showcase_item);
}

}  // namespace
