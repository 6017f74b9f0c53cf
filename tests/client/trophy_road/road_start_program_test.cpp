// Where the trophy road opens in the program, and where the clan page puts a
// selection its list no longer holds.

#include <gtest/gtest.h>

#include <limits>

#include "client/api/transport/api.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/page_rows.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/window/inject.hpp"
#include "protocol/trophy_road.hpp"

namespace {

namespace api = kestrova::client::api;
namespace menu = kestrova::client::menu;
namespace protocol = kestrova::protocol;
using menu::EntryKind;
using menu::MenuPage;

// Runs the whole program without pictures, opens a menu page, steps frames and reads back which
// entry the menu holds as selected. The fixture plays a signed-in account whose requests all fail
// with a network failure, so the trophy road on the page is the built-in one until road_arrives
// writes another into OnlineUi. The menu reacts while frames run, so the tests change a resource
// or press a key, step some frames and then read the selection. The clan test shares the fixture
// and forces an out-of-range selection straight into MenuState.
class RoadStart : public kestrova::testing::HeadlessProgramTest {
  protected:
    RoadStart() { no_pictures = true; }
    void SetUp() override {
        HeadlessProgramTest::SetUp();
        // A skip raised in the base SetUp does not end this function, so it has to return before
        // it touches the world.
        if (IsSkipped()) return;
        // Signed in, and nothing leaves the program.
        {
            auto s = world().resource_mut<kestrova::client::settings::Settings>();
            s->account_token = "token";
            s->server_url = "ws://127.0.0.1:9/ws";
        }
        world().resource_mut<api::Api>()->answer_hook = [](const api::ApiRequest&) -> std::optional<api::ApiResult> {
            return api::ApiResult{kestrova::Err{api::ApiFailure{api::failure::Network{}}}};
        };
        // The clock never gets as far as the largest double, so the next attempt to connect does
        // not fall due during a test.
        world().resource_mut<kestrova::client::net::Net>()->next_attempt = std::numeric_limits<double>::max();
        auto ui = world().resource_mut<kestrova::client::online_menu::OnlineUi>();
        ui->account.emplace().all_time_peak = 650;  // 100 to 600 reached
    }
    void open(MenuPage page) {
        push_menu_page(*world().resource_mut<menu::MenuState>(), page, 0);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // The number of the selected Milestone, -1 off the milestones.
    long long selected_milestone() {
        const auto& entries = menu::page_rows(world()).entries;
        const std::size_t s = world().resource<menu::MenuState>().selected;
        return s < entries.size() && entries[s].kind == EntryKind::Milestone ? static_cast<long long>(entries[s].number)
                                                                            : -1;
    }
    // The service's road: the first `claimed` milestones claimed.
    void road_arrives(std::size_t claimed) {
        protocol::TrophyRoadView road;
        for (const protocol::RoadMilestone& m : protocol::kDefaultRoad)
            road.milestones.push_back(protocol::milestone_view(m, 650, 650));
        for (std::size_t i = 0; i < claimed; ++i) road.milestones[i].claimed = true;
        world().resource_mut<kestrova::client::online_menu::OnlineUi>()->road = road;
        frames(2);
    }
    // Down and up get a frame of their own. Without the release in between, a second KeyE would
    // not count as a new press.
    void press(kestrova::engine::KeyCode key) {
        auto& in = *world().resource_mut<kestrova::engine::InjectedInput>();
        kestrova::engine::inject_key(in, key, true);
        frames(1);
        kestrova::engine::inject_key(in, key, false);
        frames(1);
    }
};

TEST_F(RoadStart, OpensOnTheFirstClaimableMilestoneAndMovesWhenTheRoadArrives) {
    open(MenuPage::TrophyRoad);
    EXPECT_EQ(selected_milestone(), 0) << "the built-in road: 100 reached and not claimed";
    road_arrives(3);
    // Indexes 0 to 2 are claimed, so the first one left to claim is index 3.
    EXPECT_EQ(selected_milestone(), 3) << "the service's road: 100 to 300 claimed";
    // The tab keys go three milestones, held at the road's ends.
    press(kestrova::engine::KeyCode::KeyE);
    EXPECT_EQ(selected_milestone(), 6);
    press(kestrova::engine::KeyCode::KeyE);
    press(kestrova::engine::KeyCode::KeyE);
    // From 6 the two presses go to 9 and then towards 12, held at 10, the last index; Q then goes
    // back three to 7.
    EXPECT_EQ(selected_milestone(), 10);
    press(kestrova::engine::KeyCode::KeyQ);
    EXPECT_EQ(selected_milestone(), 7);
}

TEST_F(RoadStart, APlayerWhoMovedBeforeTheRoadCameKeepsTheirMilestone) {
    open(MenuPage::TrophyRoad);
    ASSERT_EQ(selected_milestone(), 0);
    press(kestrova::engine::KeyCode::ArrowRight);
    ASSERT_EQ(selected_milestone(), 1);
    road_arrives(3);
    // Index 1 is claimed in the new road, yet the selection stays, because the player had already
    // moved it.
    EXPECT_EQ(selected_milestone(), 1);
    // Leaving and coming back opens on the start again.
    menu::menu_back(world());
    frames(2);
    open(MenuPage::TrophyRoad);
    // The road is still in OnlineUi, so the page opens straight on index 3 this time.
    EXPECT_EQ(selected_milestone(), 3);
}

TEST_F(RoadStart, AClanSelectionPastTheListComesBackToTheFirstMember) {
    {
        auto ui = world().resource_mut<kestrova::client::online_menu::OnlineUi>();
        protocol::ClanView clan;
        clan.name = "Veio";
        clan.owner = 99;  // someone else: no join button
        clan.members.resize(3);
        ui->my_clan.emplace().clan = clan;
    }
    open(MenuPage::Clan);
    world().resource_mut<menu::MenuState>()->selected = 500;  // a list that shrank
    frames(1);
    const auto& entries = menu::page_rows(world()).entries;
    const std::size_t s = world().resource<menu::MenuState>().selected;
    // Fatal on failure, since the lines below index the entries with s.
    ASSERT_LT(s, entries.size());
    EXPECT_EQ(entries[s].kind, EntryKind::ClanRow);
    EXPECT_EQ(entries[s].row.tag, 14u) << "a member, not the Leave button at the list's end";
    EXPECT_EQ(entries[s].row.value, 0u);
}

}  // namespace
