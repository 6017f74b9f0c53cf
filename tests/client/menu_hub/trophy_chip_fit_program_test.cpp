// Home's trophy bar with milestones to claim: the count's badge in its
// corner covers none of the bar's pictures, wide, at 800 x 600 and on the
// tall touch layout played with keys (a finger's portrait Home has no bar
// of its own). The badge once sat over the chevron, whose tip showed under
// it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/trophy_road/trophy_road.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace protocol = kestrova::protocol;

class TrophyChipFit : public kestrova::testing::DataFolderTest {
protected:
    void on_screen(const char* window, bool touch);
};

bool overlap(const eui::ComputedNode& a, const eui::ComputedNode& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void TrophyChipFit::on_screen(const char* window, bool touch) {
    env_.set("KELMIT_WINDOW", window);
    if (touch)
        env_.set("KELMIT_TOUCH", "1");
    else
        env_.unset("KELMIT_TOUCH");
    engine::App program;
    client::app::build(program, {.headless = true, .before_plugin = {}});
    kestrova::testing::draw_no_pictures(program);
    engine::World& w = program.world();
    auto clock = w.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = w.resource<engine::FixedTime>().timestep;
    program.update();
    w.resource_mut<client::settings::Settings>()->account_token = "t";
    w.resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Keyboard);
    protocol::TrophyRoadView road;
    for (const auto& m : client::trophy_road::DEFAULT_ROAD) road.milestones.push_back(protocol::milestone_view(m, 850, 850));
    road.all_time_peak = road.season_peak = 850;
    w.resource_mut<client::online_menu::OnlineUi>()->road = road;
    {
        auto state = w.resource_mut<client::menu::MenuState>();
        state->back.clear();
        state->page = client::menu::MenuPage::Home;
        state->selected = 0;
    }
    for (int i = 0; i < 3; ++i) program.update();

    // The bar: the node whose children hold the trophies' column ("x / y")
    // and the badge, drawn over its neighbours.
    engine::Entity bar{};
    w.query<const engine::text::Text>().each([&](engine::Entity e, const engine::text::Text& t) {
        if (t.value.find(" / ") == std::string::npos) return;
        const auto* column = w.get<engine::ChildOf>(e);
        const auto* chip = column ? w.get<engine::ChildOf>(column->parent) : nullptr;
        if (!chip) return;
        for (const engine::Entity k : w.get<engine::Children>(chip->parent)->list)
            if (const auto* z = w.get<eui::ZIndex>(k); z && z->value == 2) bar = chip->parent;
    });
    ASSERT_NE(bar, engine::Entity{}) << window << ": the trophy bar with its badge";
    const eui::ComputedNode* badge = nullptr;
    std::vector<const eui::ComputedNode*> pictures;
    for (const engine::Entity k : w.get<engine::Children>(bar)->list) {
        if (const auto* z = w.get<eui::ZIndex>(k); z && z->value == 2) badge = w.get<eui::ComputedNode>(k);
        if (w.get<eui::ImageNode>(k)) pictures.push_back(w.get<eui::ComputedNode>(k));
    }
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(pictures.size(), 2u) << window << ": the trophy and the chevron";
    for (const eui::ComputedNode* p : pictures)
        EXPECT_FALSE(overlap(*p, *badge)) << window << ": a picture at x " << p->x << " under the badge at x " << badge->x;
}

TEST_F(TrophyChipFit, Wide) { on_screen("1440x810", false); }
TEST_F(TrophyChipFit, At800x600) { on_screen("800x600", false); }
TEST_F(TrophyChipFit, TallOnTouch) { on_screen("810x1440", true); }

// The badge's number: the text of the bar's child drawn over the rest;
// none without a badge.
std::optional<std::string> badge_count(engine::World& w) {
    std::optional<std::string> count;
    w.query<const eui::ZIndex, const engine::Children>().each(
        [&](engine::Entity, const eui::ZIndex& z, const engine::Children& kids) {
            if (z.value != 2) return;
            for (const engine::Entity k : kids.list)
                if (const auto* t = w.get<engine::text::Text>(k)) count = t->value;
        });
    return count;
}

// After a restart the account is known before the service's road: the badge
// waits for the road, which alone says what was claimed, and then counts
// what is left to claim.
TEST_F(TrophyChipFit, TheBadgeCountsOnlyWhatTheRoadLeavesToClaim) {
    env_.set("KELMIT_WINDOW", "1440x810");
    engine::App program;
    client::app::build(program, {.headless = true, .before_plugin = {}});
    kestrova::testing::draw_no_pictures(program);
    engine::World& w = program.world();
    auto clock = w.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = w.resource<engine::FixedTime>().timestep;
    program.update();
    w.resource_mut<client::settings::Settings>()->account_token = "t";
    protocol::Account account;
    account.nick = "Ana";
    account.all_time_peak = 850;
    w.resource_mut<client::online_menu::OnlineUi>()->account = account;
    {
        auto state = w.resource_mut<client::menu::MenuState>();
        state->back.clear();
        state->page = client::menu::MenuPage::Home;
        state->selected = 0;
    }
    for (int i = 0; i < 3; ++i) program.update();
    EXPECT_EQ(badge_count(w), std::nullopt) << "no road yet";

    protocol::TrophyRoadView road;
    for (const auto& m : client::trophy_road::DEFAULT_ROAD) road.milestones.push_back(protocol::milestone_view(m, 850, 850));
    road.all_time_peak = road.season_peak = 850;
    std::size_t reached = 0, claimed = 0;
    for (auto& m : road.milestones) {
        if (!m.reached) continue;
        ++reached;
        if (claimed < 2) m.claimed = ++claimed > 0;
    }
    ASSERT_GT(reached, claimed);
    w.resource_mut<client::online_menu::OnlineUi>()->road = road;
    for (int i = 0; i < 3; ++i) program.update();
    EXPECT_EQ(badge_count(w), std::to_string(reached - claimed));
}

}  // namespace
