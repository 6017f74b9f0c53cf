// A list page's status line stays close under its panel, the two centred
// as one, at 1440 x 810 and 800 x 600: the clan page whose first load
// failed showed its one row high up and the line a third of the page
// further down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;

class ListStatusFit : public kestrova::testing::DataFolderTest {
protected:
    void on_screen(const char* window);
};

// Runs the whole program headless in a window of the given size, puts the clan page into its
// failed state and measures the gap between the laid out list and the status line.
void ListStatusFit::on_screen(const char* window) {
    env_.set("KELMIT_WINDOW", window);
    env_.unset("KELMIT_TOUCH");
    engine::App program;
    client::app::build(program, {.headless = true, .before_plugin = {}});
    kestrova::testing::draw_no_pictures(program);
    engine::World& w = program.world();
    // With a manual clock each update advances time by exactly one fixed step, so the layout does
    // not depend on how fast the machine is.
    auto clock = w.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = w.resource<engine::FixedTime>().timestep;
    program.update();
    w.resource_mut<client::settings::Settings>()->account_token = "t";
    const std::string text = "Cannot reach the server";
    {
        auto online = w.resource_mut<client::online_menu::OnlineUi>();
        // The failure is written straight into the state, so no request has to be made and to
        // fail. The text set with it is also how the line is found below.
        online->my_clan_failed = true;
        online->status = client::online_menu::Status{text, true};
    }
    {
        auto state = w.resource_mut<client::menu::MenuState>();
        state->back = {{client::menu::MenuPage::Home, 0, 0}};
        state->page = client::menu::MenuPage::Clan;
        state->selected = 0;
    }
    // The page has to be rebuilt from the new state and laid out before its nodes hold sizes worth
    // measuring.
    for (int i = 0; i < 3; ++i) program.update();

    std::vector<const eui::ComputedNode*> panels;
    w.query<const eui::ComputedNode, engine::With<client::menu::MenuPanel>>().each(
        [&](const eui::ComputedNode& n) { panels.push_back(&n); });
    // Guards the front() below. The pointers collected here stay usable because no update runs
    // after the queries.
    ASSERT_EQ(panels.size(), 1u) << window << ": the page's list";
    const eui::ComputedNode* line = nullptr;
    w.query<const engine::text::Text, const eui::ComputedNode>().each(
        [&](const engine::text::Text& t, const eui::ComputedNode& n) {
            if (t.value == text) line = &n;
        });
    ASSERT_NE(line, nullptr) << window << ": the status line";
    const eui::ComputedNode& panel = *panels.front();
    // Nodes are measured in scaled pixels. An inverse factor of 0.5 gives a unit of 2, so the
    // limit of 10 units becomes 20 pixels.
    const float unit = 1 / panel.inverse_scale_factor;
    // Negative when the line overlaps the panel, which the first check rejects; the second rejects
    // a line that has drifted away.
    const float gap = line->y - (panel.y + panel.height);
    EXPECT_GE(gap, 0) << window;
    EXPECT_LE(gap, 10 * unit) << window << ": the line stands " << gap / unit << " units under the list";
}

TEST_F(ListStatusFit, Wide) { on_screen("1440x810"); }
TEST_F(ListStatusFit, At800x600) { on_screen("800x600"); }

}  // namespace
