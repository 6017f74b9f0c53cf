// The members card on a tall touch screen, in the whole program: the card
// takes the height the page leaves under the clan's column, and the
// selection scrolls the list only once a member falls outside that view;
// on a portrait page played with keys it is as wide as the column.

#include <gtest/gtest.h>

#include "client/clan_menu/clan_menu.hpp"
#include "client/clan_screen/clan_screen.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/page_rows.hpp"
#include "client/records/online_ui.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::clan_screen {
namespace {

class ClanCardProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    ClanCardProgram() {
        small_window = "405x720";
        // Boxes of the layout are checked, never a picture.
        no_pictures = true;
    }
    // The touch layout is process-wide: the next test must not inherit it.
    void TearDown() override {
        ui::set_touch_layout(false);
        HeadlessProgramTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    float offset() { return world().resource<touch::ScrollDrag>().offset; }
    void show_clan_of(std::int64_t members) {
        auto online = world().resource_mut<online_menu::OnlineUi>();
        online->account = protocol::Account{};
        online->account->id = 1;
        protocol::ClanView clan;
        clan.id = 3;
        clan.name = "Picaretas";
        clan.owner = 1;
        for (std::int64_t i = 0; i < members; ++i)
            clan.members.push_back({i + 1, "Membro" + std::to_string(i), static_cast<std::uint32_t>(12 - i),
                                    protocol::Race::Humano, std::nullopt});
        online->my_clan = protocol::MyClan{clan, {}, {}};
        auto state = world().resource_mut<menu::MenuState>();
        state->back = {{menu::MenuPage::Home, 0, 0}};
        state->page = menu::MenuPage::Clan;
    }
    // Selects the entry as a key would, and lets the page follow it.
    void select(std::size_t entry) {
        world().resource_mut<menu::MenuState>()->selected = entry;
        world().resource_mut<touch::ScrollDrag>()->follow_selection = true;
        frames(2);
    }
};

TEST_F(ClanCardProgram, TheMembersCardTakesTheTallScreensHeight) {
    *world().resource_mut<input::InputKind>() = input::InputKind::Touch;
    ui::set_touch_layout(true);
    show_clan_of(12);
    frames(4);
    const auto members = clan_menu::clan_list_positions(menu::page_rows(world()).entries);
    ASSERT_EQ(members.size(), 12u);
    select(members[0]);
    const float view = members_viewport(world(), true, true);
    EXPECT_GT(view, members_viewport(true, true) + 28) << "at least one member more than the least card shows";

    // Rows are 28 apart from 16 down; each that ends 6 above the view's
    // bottom is shown without scrolling, the next one scrolls.
    std::size_t shown = 0;
    while (shown + 1 < members.size() && 16 + 28 * static_cast<float>(shown + 1) + 24 <= view - 6) ++shown;
    ASSERT_LT(shown + 1, members.size()) << "twelve members overflow the card";
    EXPECT_GE(shown, 4u) << "the fourth member and the next one fit";
    select(members[shown]);
    EXPECT_EQ(offset(), 0) << "member " << shown << " is in view";
    select(members[shown + 1]);
    EXPECT_GT(offset(), 0) << "member " << shown + 1 << " scrolls the list";
}

TEST_F(ClanCardProgram, OnAPortraitPagePlayedWithKeysTheCardIsAsWideAsTheColumn) {
    *world().resource_mut<input::InputKind>() = input::InputKind::Keyboard;
    show_clan_of(4);
    frames(4);
    std::vector<engine::Entity> lists;
    world().query<const engine::ui::Node, engine::With<touch::DragScroll>>().each(
        [&](engine::Entity e, const engine::ui::Node&) { lists.push_back(e); });
    ASSERT_EQ(lists.size(), 1u) << "the members' list";
    const engine::Entity card = world().get<engine::ChildOf>(lists.front())->parent;
    const engine::Entity pair = world().get<engine::ChildOf>(card)->parent;
    const auto& children = world().get<engine::Children>(pair)->list;
    ASSERT_EQ(children.size(), 2u) << "the clan's column and the members' card";
    const auto& column = *world().get<engine::ui::ComputedNode>(children.front());
    const auto& members = *world().get<engine::ui::ComputedNode>(card);
    EXPECT_LT(members.y, column.y + column.height + 40) << "under the column";
    EXPECT_GE(members.y, column.y + column.height);
    EXPECT_FLOAT_EQ(members.width, column.width);
    EXPECT_FLOAT_EQ(members.x, column.x);
}

}  // namespace
}  // namespace kestrova::client::clan_screen
