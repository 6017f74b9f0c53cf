// The trophy road page's status line (a claim or the road lost on the way)
// sits inside the road's frame, clear of its lower border and of the cards,
// wide, at 800 x 600 and on the tall touch layout, in the three languages:
// the line once ran over the frame's border at every size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "client/trophy_road/trophy_road.hpp"
#include "client/ui/select.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace protocol = kestrova::protocol;

// Lays out the trophy road page headless at one window size and compares the computed boxes of the
// status line, the road's frame and the selectable entries. on_screen does all the work: it sets
// the environment, builds the program, fills in the account, road and menu by hand, then goes
// through the languages, running frames before it measures. The tests differ only in the window
// and in whether touch is on.
class RoadStatusFit : public kestrova::testing::DataFolderTest {
protected:
    void on_screen(const char* window, bool touch);
};

// One peak serves as both the season's and the all-time one, so seasonal and permanent milestones
// are lit alike.
protocol::TrophyRoadView road_at(std::int32_t peak) {
    protocol::TrophyRoadView v;
    for (const auto& m : client::trophy_road::DEFAULT_ROAD) v.milestones.push_back(protocol::milestone_view(m, peak, peak));
    v.all_time_peak = v.season_peak = peak;
    v.season_id = 3;
    return v;
}

void RoadStatusFit::on_screen(const char* window, bool touch) {
    env_.set("KELMIT_WINDOW", window);
    if (touch)
        env_.set("KELMIT_TOUCH", "1");
    else
        env_.unset("KELMIT_TOUCH");
    // The program is built after the environment is set, and the variable is unset for the other
    // layouts so that a value from the surrounding shell cannot turn touch on.
    engine::App program;
    client::app::build(program, {.headless = true, .before_plugin = {}});
    kestrova::testing::draw_no_pictures(program);
    engine::World& w = program.world();
    auto clock = w.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    // An update moves time on by exactly one fixed step, so the layout does not depend on how fast
    // the machine runs.
    clock->manual_delta = w.resource<engine::FixedTime>().timestep;
    program.update();
    w.resource_mut<client::settings::Settings>()->account_token = "t";
    w.resource_mut<client::online_menu::OnlineUi>()->road = road_at(850);
    {
        auto state = w.resource_mut<client::menu::MenuState>();
        state->back = {{client::menu::MenuPage::Home, 0, 0}};
        state->page = client::menu::MenuPage::TrophyRoad;
        // A card under the line's middle, focused: its ring is the lowest.
        state->selected = 2;
    }
    const std::pair<client::Lang, std::string> langs[] = {{client::Lang::Pt, "Sem conexão com o servidor"},
                                                         {client::Lang::En, "Cannot reach the server"},
                                                         {client::Lang::Es, "Sin conexión con el servidor"}};
    for (const auto& [lang, text] : langs) {
        w.resource_mut<client::settings::Settings>()->lang = lang;
        w.resource_mut<client::online_menu::OnlineUi>()->status = client::online_menu::Status{text, true};
        // The new language and status have to pass through text and layout before the computed
        // boxes can be read.
        for (int i = 0; i < 3; ++i) program.update();
        const std::string where = std::string(window) + " " + text;

        // These pointers lead into the world's own storage and may not outlive the next update, so
        // they are gathered again in each language.
        std::vector<const eui::ComputedNode*> frames;
        w.query<const eui::ComputedNode, engine::With<client::touch::DragScroll>>().each(
            [&](const eui::ComputedNode& n) { frames.push_back(&n); });
        // A fatal failure leaves on_screen, so the remaining languages are not measured; the front
        // element is read just below.
        ASSERT_EQ(frames.size(), 1u) << where << ": the road's frame";
        const eui::ComputedNode& frame = *frames.front();
        // The frame's box includes its border: with y 100, height 200 and a border of 4, the
        // inside ends at 296.
        const float inside_bottom = frame.y + frame.height - frame.border[3];

        const eui::ComputedNode* line = nullptr;
        w.query<const engine::text::Text, const eui::ComputedNode>().each(
            [&](const engine::text::Text& t, const eui::ComputedNode& n) {
                if (t.value == text) line = &n;
            });
        ASSERT_NE(line, nullptr) << where << ": the status line";
        EXPECT_GE(line->y, frame.y) << where;
        EXPECT_LE(line->y + line->height, inside_bottom) << where << ": over the frame's lower border";

        w.query<const client::ui::Selectable, const eui::ComputedNode>().each(
            [&](const client::ui::Selectable& s, const eui::ComputedNode& card) {
                // Two spans overlap when each starts before the other ends. The comparisons are
                // strict, so a card from 10 to 50 does not overlap a line from 50 to 90. Boxes
                // collide only when they overlap both across and down.
                const bool across = card.x < line->x + line->width && line->x < card.x + card.width;
                const bool within = card.y < line->y + line->height && line->y < card.y + card.height;
                EXPECT_FALSE(across && within) << where << ": over the entry " << s.index;
            });
    }
}

TEST_F(RoadStatusFit, WideInThreeLanguages) { on_screen("1440x810", false); }
TEST_F(RoadStatusFit, At800x600InThreeLanguages) { on_screen("800x600", false); }
TEST_F(RoadStatusFit, TallOnTouchInThreeLanguages) { on_screen("810x1440", true); }

}  // namespace
