// The drawn shop page in the headless program: Q and E step the shop's tabs
// wherever the selection is, and leave an open dialog alone; a tab click and
// the shortcut beside the balances; a move between the grid's cards drawn as
// a rebuild draws it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/grid.hpp"
#include "client/shop_screen/shop_screen.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/sizes.hpp"
#include "engine/render/transform.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/web_records.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
using namespace kestrova::client::menu;
using engine::KeyCode;

// Shared helpers that drive the whole program frame by frame: they inject input, run an update and
// read back the sounds, the open tab or the drawn nodes.
class ShopPage : public kestrova::testing::HeadlessProgramTest {
  protected:
    ShopPage() { no_pictures = true; }
    // Taps the keys one at a time with one frame for each, and returns the ids of the sounds
    // played, in order. Messages are read right after each update, so a sound is tied to the frame
    // that made it.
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
        // Stays the default entity when no text matches, which callers test for before they use
        // the result.
        engine::Entity found{};
        world().query<const engine::text::Text, const engine::ChildOf>().each(
            [&](engine::Entity, const engine::text::Text& t, const engine::ChildOf& up) {
                // The whole string must match, and if several nodes show it the last one visited
                // wins, so the value looked up should stand on the page once. The parent is
                // returned because the text is a child of the node that tests click or measure.
                if (t.value == value) found = up.parent;
            });
        return found;
    }
    // A click on `e`, and the sounds of the frames it took.
    std::vector<int> click_sounds(engine::Entity e) {
        std::vector<int> out;
        // The box is copied before any frame runs, because the click may rebuild the page and take
        // the node with it. The entity must already have been laid out.
        const auto box = *world().get<engine::ui::ComputedNode>(e);
        auto& in = *world().resource_mut<engine::InjectedInput>();
        engine::inject_cursor(in, {box.x + box.width / 2, box.y + box.height / 2});
        // The cursor rests on the node for two frames, the button goes down in the third and up in
        // the fourth, and the fifth lets the effects of the release show. Pressing in the first
        // frame would leave no time for the hover to settle.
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
    // Puts the selection off the tab row, which is row 0, so the keys are tried where they do not
    // act on the selected row.
    world().resource_mut<MenuState>()->selected = 2;
    application.update();
    keys({});
    // Compares the whole list: one tab step plays sound 17 once and nothing else.
    EXPECT_EQ(keys({KeyCode::KeyE}), std::vector<int>{17});
    EXPECT_EQ(tab(), 1);
    keys({KeyCode::KeyQ, KeyCode::KeyQ});
    EXPECT_EQ(tab(), 3) << "Q from Looks wraps to Diamonds";

    // An open dialog lists no tab row: the keys leave the tab as it is.
    world().resource_mut<client::online_menu::OnlineUi>()->shop_ui.exchange_dialog = kestrova::protocol::purchase_target::Item{0, kestrova::protocol::Currency::Coins, 1000};
    // Lets the page take up the dialog before the key arrives.
    application.update();
    keys({KeyCode::KeyE});
    EXPECT_EQ(tab(), 3);
}

TEST_F(ShopPage, ATabClickSelectsItsTabAndTheShortcutOpensDiamonds) {
    world().resource_mut<client::settings::Settings>()->account_token = "token";
    {
        // The braces end the mutable handle on OnlineUi before the frames below run.
        auto ui = world().resource_mut<client::online_menu::OnlineUi>();
        ui->shop.emplace();
        ui->shop->coins = 640;
        ui->shop->diamonds = 35;
    }
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Shop, 0);
    application.update();
    application.update();
    const client::Lang lang = world().resource<client::settings::Settings>().lang;
    // Finds the tab by its label in the language the program is set to, so the test does not
    // depend on the default language.
    const auto showcase = text_holder(client::shop::shop_text(lang, client::shop::ShopText::TabShowcase));
    ASSERT_NE(showcase, engine::Entity{});
    const auto sounds = click_sounds(showcase);
    EXPECT_EQ(tab(), 1);
    // Only asks that 17 is among the sounds, since the five frames of a click may bring others,
    // such as one for the hover.
    EXPECT_NE(std::ranges::find(sounds, 17), sounds.end());

    // The shortcut: the last of the balances' row.
    const auto plus = [&] {
        // Looked up afresh on each call, because a tab change or a dialog may rebuild the page and
        // leave an older entity stale. The diamonds figure, 35, leads to its row, and the shortcut
        // is the row's last child.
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
        // Moves off the Diamonds tab first; with the tab still at 3, a shortcut that wrongly
        // worked would go unnoticed.
        ui->shop_ui.tab = 1;
        ui->shop_ui.exchange_dialog = kestrova::protocol::purchase_target::Item{0, kestrova::protocol::Currency::Coins, 1000};
    }
    application.update();
    application.update();
    ASSERT_NE(plus(), engine::Entity{});
    click_sounds(plus());
    EXPECT_EQ(tab(), 1);
}

// The balances lie clear of the four tabs and inside the window, wide and
// tall, with keys and with a finger: on a wide touch screen the fourth tab
// once lay under them.
TEST_F(ShopPage, TheBalancesCoverNoTab) {
    world().resource_mut<client::settings::Settings>()->account_token = "token";
    {
        auto ui = world().resource_mut<client::online_menu::OnlineUi>();
        ui->shop.emplace();
        // Long figures make the balances' row wide, which is the harder case for the tabs next to
        // it.
        ui->shop->coins = 123456;
        ui->shop->diamonds = 98765;
    }
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Shop, 0);
    const client::Lang lang = world().resource<client::settings::Settings>().lang;
    const auto box = [&](engine::Entity e) { return *world().get<engine::ui::ComputedNode>(e); };
    struct Case {
        std::uint32_t width, height;
        bool touch;
    };
    for (const Case c : {Case{1440, 810, false}, Case{1440, 810, true}, Case{810, 1440, false}, Case{810, 1440, true},
                         Case{800, 600, false}, Case{800, 600, true}}) {
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.touch ? " touch" : "");
        {
            // The page is pushed once and then resized in place, so each case also covers the
            // change from the size before it.
            auto window = world().resource_mut<engine::Window>();
            window->physical_width = c.width;
            window->physical_height = c.height;
        }
        // Touch is held in two places, the input kind in the world and the layout flag set on the
        // next line; both must agree for the page to be drawn as on a real touch screen.
        world().insert_resource(c.touch ? client::input::InputKind::Touch : client::input::InputKind::Keyboard);
        client::ui::set_touch_layout(c.touch);
        // Gives the page some frames to rebuild and lay itself out at the new size before the
        // boxes are read.
        for (int i = 0; i < 4; ++i) application.update();
        const engine::Entity balances = text_holder("98765");
        ASSERT_NE(balances, engine::Entity{}) << where;
        const auto b = box(balances);
        EXPECT_GE(b.x, 0.0f) << where;
        EXPECT_LE(b.x + b.width, static_cast<float>(c.width)) << where;
        for (std::uint8_t id = 0; id < 4; ++id) {
            // Counts up from TabLooks, so the four tab labels must stay next to each other in
            // ShopText, in tab order.
            const auto label = static_cast<client::shop::ShopText>(static_cast<std::uint8_t>(client::shop::ShopText::TabLooks) + id);
            const engine::Entity tab = text_holder(client::shop::shop_text(lang, label));
            ASSERT_NE(tab, engine::Entity{}) << where << " tab " << int(id);
            const auto t = box(tab);
            // Two boxes are apart when one ends before the other begins on at least one axis.
            // Touching edges count as apart: a tab over 100..176 clears balances that start at
            // 176.
            const bool apart = t.x + t.width <= b.x || b.x + b.width <= t.x || t.y + t.height <= b.y || b.y + b.height <= t.y;
            EXPECT_TRUE(apart) << where << ": tab " << int(id) << " at " << t.x << ".." << t.x + t.width << " x "
                               << t.y << ".." << t.y + t.height << ", the balances at " << b.x << ".." << b.x + b.width
                               << " x " << b.y << ".." << b.y + b.height;
        }
    }
    // Put back by hand, since this flag is set through a free function and not through the test's
    // world.
    client::ui::set_touch_layout(false);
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
        // Offers just the sold items of set 1, priced in diamonds, which are the ones the Showcase
        // tab lists.
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i].sold && c[i].set == 1)
                ui->shop->offers.push_back({std::string(c[i].key), protocol::Currency::Diamonds, c[i].price, std::nullopt});
        ui->shop_ui.tab = 1;
    }
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Shop, 0);
    application.update();
    // A reference to the live resource, so the checks below see what each key changed without
    // fetching it again.
    const auto& ui = world().resource<client::online_menu::OnlineUi>();
    // The same row list the page is built from, so a position in it serves as the menu's selected
    // index.
    const auto rows = client::shop::shop_rows(ui, true);
    const auto at = std::ranges::find_if(
        rows, [&](const client::shop::ShopRow& r) { return r.kind == client::shop::ShopRowKind::Cosmetic; });
    ASSERT_NE(at, rows.end());
    const std::uint64_t showcase_item = at->id;
    world().resource_mut<MenuState>()->selected = 0;
    application.update();
    keys({KeyCode::KeyG});
    // The state stays at 2 while no gift dialog is open; the key on an item brings it to 0.
    EXPECT_EQ(ui.shop_ui.gift.state, 2) << "the tab row is no item";
    world().resource_mut<MenuState>()->selected = static_cast<std::size_t>(at - rows.begin());
    application.update();
    keys({KeyCode::KeyG});
    EXPECT_EQ(ui.shop_ui.gift.state, 0);
    // The dialog must hold the id of the selected row, not merely be open.
    EXPECT_EQ(ui.shop_ui.gift.skin, showcase_item);
}

// One entity of the page as drawn: where it stands in the tree and what it shows.
struct PagePart {
    // The parts are listed parent first, so the order together with the depth fixes the shape of
    // the tree: a node moved to another parent shows up as a difference.
    std::size_t depth = 0;
    // Empty means the entity lacks the component, which is kept distinct from having one with
    // default values.
    std::optional<engine::ui::Node> node;
    std::optional<engine::ui::ImageNode> image;
    std::optional<engine::ui::UiTransform> transform;
    std::optional<engine::ui::BackgroundColor> back;
    std::optional<engine::ui::BorderColor> border;
    std::optional<engine::ui::ScrollPosition> scroll;
    std::optional<engine::render::Visibility> visibility;
    std::optional<engine::text::TextColor> colour;
    std::optional<std::string> text;
    std::optional<client::ui::UiAnim> anim;
    std::optional<client::shop_screen::ShopCard> card;
    // Only whether the node pulses is kept, as its phase follows the clock.
    bool pulse = false;
    // Compares each member exactly, floats included, so a member added here must also be filled in
    // parts_under or it will never differ.
    friend bool operator==(const PagePart&, const PagePart&) = default;
};

// Adds snapshots of the drawn page, so that a page updated in place can be compared with one built
// anew.
class ShopFocus : public ShopPage {
  protected:
    template <typename C>
    std::optional<C> part(engine::Entity e) {
        // Copies the component, so the snapshot outlives the entity when the page is rebuilt.
        const C* c = world().get<C>(e);
        return c ? std::optional<C>(*c) : std::nullopt;
    }
    void parts_under(engine::Entity e, std::size_t depth, std::vector<PagePart>& out) {
        const auto* text = world().get<engine::text::Text>(e);
        // A pulse's tint, an animation's or a figure's frame and a sparkle's
        // alpha follow the clock, not the build: a page rebuilt a frame later shows them
        // otherwise.
        auto image = part<engine::ui::ImageNode>(e);
        // These changes are made to the copies, not to the world: the tint becomes white, the
        // frame 0 and the sparkle's alpha 1, on both sides of the comparison.
        if (image && world().get<client::ui::Pulse>(e)) image->color = {1, 1, 1, 1};
        if (image && image->atlas && (world().get<client::ui::UiAnim>(e) || world().get<client::shop_screen::Stage>(e)))
            image->atlas->index = 0;
        auto back = part<engine::ui::BackgroundColor>(e);
        if (back && world().get<client::ui::Twinkle>(e)) back->color.a = 1;
        // The values follow the order in which PagePart declares its members; many are optionals,
        // so keep the two in step.
        out.push_back({depth, part<engine::ui::Node>(e), image,
                       part<engine::ui::UiTransform>(e), back,
                       part<engine::ui::BorderColor>(e), part<engine::ui::ScrollPosition>(e),
                       part<engine::render::Visibility>(e), part<engine::text::TextColor>(e),
                       text ? std::optional<std::string>(text->value) : std::nullopt, part<client::ui::UiAnim>(e),
                       part<client::shop_screen::ShopCard>(e), world().get<client::ui::Pulse>(e) != nullptr});
        // Children are visited in their listed order, so two siblings that swap places count as a
        // difference.
        if (const auto* c = world().get<engine::Children>(e))
            for (const engine::Entity k : c->list) parts_under(k, depth + 1, out);
    }
    std::vector<PagePart> page_parts() {
        std::vector<PagePart> out;
        for (const engine::Entity root : world().query<engine::With<MenuRoot>>().entities()) parts_under(root, 0, out);
        return out;
    }
    engine::Entity page_root() {
        const auto roots = world().query<engine::With<MenuRoot>>().entities();
        // Gives null unless there is exactly one root, so a leftover second page is not taken for
        // the current one.
        return roots.size() == 1 ? roots.front() : engine::Entity::null();
    }
    std::vector<PagePart> rebuilt_parts() {
        // No page has the number -1, so the next update finds the view out of date and builds the
        // page again from unchanged state.
        world().resource_mut<MenuView>()->page = -1;
        application.update();
        return page_parts();
    }
    float cards_scroll() {
        // Remains -1 if no node scrolls by dragging.
        float y = -1;
        world().query<const engine::ui::ScrollPosition, engine::With<client::touch::DragScroll>>().each(
            [&](const engine::ui::ScrollPosition& p) { y = p.y; });
        return y;
    }
    bool on_card() {
        const auto rows = client::shop::shop_rows(world().resource<client::online_menu::OnlineUi>(), true);
        const std::size_t i = world().resource<MenuState>().selected;
        // The index is tested first, since the selection may lie past the end of the rows.
        return i < rows.size() && (rows[i].kind == client::shop::ShopRowKind::Usual ||
                                   rows[i].kind == client::shop::ShopRowKind::Cosmetic);
    }
};

// Moving the selection between the cards of Looks and Showcase gives the two
// cards and the detail panel what a rebuild would give them, on the page
// already built: the same tree, part for part, as the page rebuilt from the
// same state, the cards scrolled as the rebuilt ones are.
TEST_F(ShopFocus, MovingBetweenCardsDrawsThePageAsARebuildWould) {
    namespace protocol = kestrova::protocol;
    world().resource_mut<client::settings::Settings>()->account_token = "token";
    {
        auto ui = world().resource_mut<client::online_menu::OnlineUi>();
        ui->shop.emplace();
        ui->shop->coins = 900;
        ui->shop->diamonds = 300;
        const auto& c = protocol::cosmetic_catalogue();
        // Offers all sold items, set 1 for diamonds and the rest for coins, so both tabs have
        // cards to move between.
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i].sold)
                ui->shop->offers.push_back({std::string(c[i].key), c[i].set == 1 ? protocol::Currency::Diamonds
                                                                                   : protocol::Currency::Coins,
                                            c[i].price, std::nullopt});
    }
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Shop, 0);
    application.update();
    for (const std::uint8_t shown : {std::uint8_t{0}, std::uint8_t{1}}) {
        world().resource_mut<client::online_menu::OnlineUi>()->shop_ui.tab = shown;
        application.update();
        const auto rows = client::shop::shop_rows(world().resource<client::online_menu::OnlineUi>(), true);
        const auto first = std::ranges::find_if(rows, [](const client::shop::ShopRow& r) {
            return r.kind == client::shop::ShopRowKind::Usual || r.kind == client::shop::ShopRowKind::Cosmetic;
        });
        ASSERT_NE(first, rows.end());
        // Starts on the first card; the rows before it are tabs and filters, where the arrows do
        // not move between cards.
        world().resource_mut<MenuState>()->selected = static_cast<std::size_t>(first - rows.begin());
        application.update();
        application.update();
        struct Move {
            const char* what;
            std::vector<KeyCode> keys;
        };
        bool scrolled = false;
        // The moves build on each other: right and back left, then 1 row down, 4 more to row 5,
        // and 2 up to row 3. Both tabs need enough cards for that, and on_card stops the test if
        // the selection leaves the grid.
        const Move moves[] = {
            {"a card right", {KeyCode::ArrowRight}},
            {"back left", {KeyCode::ArrowLeft}},
            {"a row down", {KeyCode::ArrowDown}},
            {"far down", std::vector<KeyCode>(4, KeyCode::ArrowDown)},
            {"back up", std::vector<KeyCode>(2, KeyCode::ArrowUp)},
        };
        for (const Move& m : moves) {
            // Read again for each move, because the comparison at the end of the previous one
            // replaced the page.
            const engine::Entity root = page_root();
            const std::size_t from = world().resource<MenuState>().selected;
            const float scroll = cards_scroll();
            for (KeyCode k : m.keys) {
                ASSERT_TRUE(on_card()) << m.what;
                keys({k});
            }
            application.update();
            // A move that changed nothing would match its rebuild trivially, so the selection must
            // differ first.
            ASSERT_NE(world().resource<MenuState>().selected, from) << m.what;
            ASSERT_TRUE(on_card()) << m.what;
            // A rebuild makes a new root, so the same entity shows that the page was changed in
            // place.
            EXPECT_EQ(page_root(), root) << m.what << ": the page was rebuilt";
            scrolled = scrolled || cards_scroll() != scroll;
            // Must be taken before rebuilt_parts, which throws away the page being examined.
            const auto shown_parts = page_parts();
            const auto rebuilt = rebuilt_parts();
            // Equal sizes are needed before the loop, which indexes both lists with one counter.
            ASSERT_EQ(shown_parts.size(), rebuilt.size()) << m.what;
            for (std::size_t i = 0; i < shown_parts.size(); ++i) {
                ASSERT_TRUE(shown_parts[i] == rebuilt[i])
                    << "tab " << int(shown) << ", " << m.what << ": part " << i << " differs from the rebuilt page's"
                    << (shown_parts[i].text ? " (" + *shown_parts[i].text + ")" : "");
            }
        }
        // At least one move must scroll, or the matching scroll positions would say nothing about
        // cards that start out of view.
        EXPECT_TRUE(scrolled) << "tab " << int(shown) << ": no move scrolled the cards";
    }
}

}  // namespace
