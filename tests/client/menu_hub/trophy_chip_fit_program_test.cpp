// Home's trophy bar with milestones to claim: the count's badge in its
// corner covers none of the bar's pictures, wide and at 800 x 600; the badge
// once sat over the chevron, whose tip showed under it. A tall window, with
// keys as with a finger, shows the tall Home, whose badge sits on the Road
// tab and covers none of its icon.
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
    // The bar is the badge's holder whose texts include `bar_text`; it has
    // `pictures` pictures besides its frame.
    void on_screen(const char* window, bool touch, const char* bar_text, std::size_t pictures);
};

bool overlap(const eui::ComputedNode& a, const eui::ComputedNode& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether a text under `e` (itself included) contains `part`.
bool holds_text(engine::World& w, engine::Entity e, const char* part) {
    if (const auto* t = w.get<engine::text::Text>(e); t && t->value.find(part) != std::string::npos) return true;
    if (const auto* kids = w.get<engine::Children>(e))
        for (const engine::Entity k : kids->list)
            if (holds_text(w, k, part)) return true;
    return false;
}

void TrophyChipFit::on_screen(const char* window, bool touch, const char* bar_text, std::size_t picture_count) {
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

    // The bar: the node holding the badge, drawn over its neighbours, and
    // the bar's texts (the chip's trophies "x / y", the tab's name).
    engine::Entity bar{};
    w.query<const eui::ZIndex, const engine::ChildOf>().each(
        [&](engine::Entity, const eui::ZIndex& z, const engine::ChildOf& up) {
            if (z.value == 2 && holds_text(w, up.parent, bar_text)) bar = up.parent;
        });
    ASSERT_NE(bar, engine::Entity{}) << window << ": the trophy bar with its badge";
    const eui::ComputedNode& whole = *w.get<eui::ComputedNode>(bar);
    const eui::ComputedNode* badge = nullptr;
    std::vector<const eui::ComputedNode*> pictures;
    for (const engine::Entity k : w.get<engine::Children>(bar)->list) {
        const auto* n = w.get<eui::ComputedNode>(k);
        if (const auto* z = w.get<eui::ZIndex>(k); z && z->value == 2) badge = n;
        // A frame behind the whole bar is no picture the badge could hide.
        if (w.get<eui::ImageNode>(k) && n->width < whole.width - 1) pictures.push_back(n);
    }
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(pictures.size(), picture_count) << window << ": the bar's pictures";
    for (const eui::ComputedNode* p : pictures)
        EXPECT_FALSE(overlap(*p, *badge)) << window << ": a picture at x " << p->x << " under the badge at x " << badge->x;
}

// The trophy and the chevron.
TEST_F(TrophyChipFit, Wide) { on_screen("1440x810", false, " / ", 2); }
TEST_F(TrophyChipFit, At800x600) { on_screen("800x600", false, " / ", 2); }
// The tab's icon.
TEST_F(TrophyChipFit, TallOnTouch) { on_screen("810x1440", true, "Road", 1); }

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
