// A campaign level's pages: its goal (numbered as the help numbers them, the
// level's title as the caption), teamwork and the controls.
#include <gtest/gtest.h>

#include "client/campaign_fixture.hpp"
#include "client/pause/help_topics.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/page_text.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
using client::pause::HelpTopic;

// Sets up a match on one hunt and one escape level from the fixture campaign and checks which help
// pages it gets and what they say. The stage's index goes into a LevelState inside the match, from
// which both the topics and the stage for the caption are read.
TEST(TutorialCampaign, LevelPagesAreGoalTeamAndControls) {
    const kestrova::testing::FixtureCampaign fixtures;
    struct Case {
        const char* stage;
        std::uint8_t code;  // hunt 0, escape 7
    };
    for (const Case c : {Case{"caverna", 0}, Case{"galeria", 7}}) {
        const auto index = kestrova::testing::campaign_stage_index(c.stage);
        // Checked before the index is dereferenced below.
        ASSERT_TRUE(index) << c.stage;
        client::session::Match m;
        m.local_players = 1;
        m.game.mode = core::Mode::Campaign;
        core::LevelState level;
        level.stage = *index;
        // mode_state has to hold a LevelState, or the std::get further down throws.
        m.game.mode_state = level;
        // The order matters: the goal under the level's own code, then teamwork, then the
        // controls.
        EXPECT_EQ(client::pause::match_help_topics(m.game, 1),
                  (std::vector<HelpTopic>{{6, c.code}, {7, 0}, {5, 1}}))
            << c.stage;

        client::settings::Settings s;
        s.lang = client::Lang::En;
        const core::Stage* stage = core::current_level(std::get<core::LevelState>(m.game.mode_state));
        const auto page = client::tutorial::tutorial_page_text({6, c.code}, m, s, client::input::InputKind::Keyboard,
                                                               {stage, false});
        EXPECT_EQ(page.title, "Stage goal");
        // The separator shows that the caption has more than one part; the next check keeps it on
        // one line.
        EXPECT_NE(page.caption.find(" · "), std::string::npos) << page.caption;
        EXPECT_EQ(page.caption.find('\n'), std::string::npos);
        // No stage is passed here, so the caption is the mode's name alone.
        const auto controls = client::tutorial::tutorial_page_text({5, 0}, m, s, client::input::InputKind::Keyboard);
        EXPECT_EQ(controls.caption, "Campaign");
        EXPECT_EQ(controls.hints.size(), 1u) << "no glove hint in a campaign level";
    }
    // The objective's number is not the page's code: 3 becomes 8, and 4 takes the 3 left free.
    EXPECT_EQ(client::pause::objective_code(3), 8u) << "the boss comes last on the pages";
    EXPECT_EQ(client::pause::objective_code(4), 3u);
}

}  // namespace
