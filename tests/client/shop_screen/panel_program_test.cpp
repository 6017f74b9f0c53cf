// The drawn shop page in the headless program: Q and E step the shop's tabs
// wherever the selection is, and leave an open dialog alone.

#include <gtest/gtest.h>

#include <vector>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/online/online_menu.hpp"
#include "engine/window/inject.hpp"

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

}  // namespace
