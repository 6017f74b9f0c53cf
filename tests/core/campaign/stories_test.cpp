// The told scenes: triggers, the story chosen for an event, the frames for
// the samples held and the numbers in the texts.
#include "core/campaign/run/stories.hpp"

#include <gtest/gtest.h>

#include "mine_fixture.hpp"

namespace kestrova::core {
namespace {

using Stories = testing::MineFixture;

// The text must match whole, so a trailing space is refused. Whatever follows "vencer:" is the id,
// further colons included, but it may not be empty. A depth is a decimal from 0 to 255 with an
// optional plus sign; 256, a minus or trailing letters give no trigger.
TEST(StoryTrigger, ParsesTheTriggerLanguage) {
    const std::pair<std::string_view, std::optional<StoryTrigger>> cases[] = {
        {"novo-jogo", new_game_trigger()},
        {"novo-jogo ", std::nullopt},
        {"vencer:perfuratriz", win_trigger("perfuratriz")},
        {"vencer:a:b", win_trigger("a:b")},
        {"vencer:", std::nullopt},
        {"entrar:2a", enter_trigger("2a")},
        {"entrar:", std::nullopt},
        {"vencer-profundidade:2", win_depth_trigger(2)},
        {"vencer-profundidade:+3", win_depth_trigger(3)},
        {"vencer-profundidade:255", win_depth_trigger(255)},
        {"vencer-profundidade:256", std::nullopt},
        {"vencer-profundidade:+", std::nullopt},
        {"vencer-profundidade:-1", std::nullopt},
        {"vencer-profundidade:", std::nullopt},
        {"vencer-profundidade:2a", std::nullopt},
        {"sair:2a", std::nullopt},
    };
    for (const auto& [text, trigger] : cases) EXPECT_EQ(parse_story_trigger(text), trigger) << text;
}

TEST_F(Stories, EachStoryIsToldOnceUnlessAlways) {
    const CampaignFile& g = graph();
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    ASSERT_NE(next_story(run, g, new_game_trigger()), nullptr);
    // The same story comes back on the second call: asking does not mark it as seen, which is left
    // to `mark_story_seen`.
    EXPECT_EQ(next_story(run, g, new_game_trigger())->id, "prologo");

    EXPECT_EQ(next_story(run, g, enter_trigger("2a"))->id, "paiol");
    mark_story_seen(run, "paiol");
    // Two stories share this trigger. The seen one is skipped and the next is offered, until none
    // is left and the result is null.
    EXPECT_EQ(next_story(run, g, enter_trigger("2a"))->id, "paiol-outra-vez");
    mark_story_seen(run, "paiol-outra-vez");
    EXPECT_EQ(next_story(run, g, enter_trigger("2a")), nullptr);

    EXPECT_EQ(story_after_win(run, g, "chefe-2b")->id, "profundidade-2") << "the depth's number tells it";
    mark_story_seen(run, "profundidade-2");
    // The other boss of the same depth finds the story already told, so whichever is beaten first
    // uses it up.
    EXPECT_EQ(story_after_win(run, g, "chefe-2a"), nullptr);
    EXPECT_EQ(story_after_win(run, g, "2a-1"), nullptr) << "a level has no depth story";
    mark_story_seen(run, "final-ouro");
    EXPECT_EQ(story_after_win(run, g, "coracao")->id, "final-ouro") << "told at every win";
    // Its trigger has no digits after the plus sign and does not parse, yet the story can still be
    // found by id.
    EXPECT_EQ(story_by_id(g, "quebrada")->quando, "vencer-profundidade:+");
    EXPECT_EQ(stories_for(g, win_depth_trigger(0)).size(), 0u) << "a trigger that does not parse never fires";
}

TEST_F(Stories, FramesAndTextsFollowTheSamples) {
    const Story& story = *story_by_id(graph(), "final-ouro");
    EXPECT_EQ(story_frames_for(story, 12, 30), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(story_frames_for(story, 30, 30), (std::vector<std::size_t>{1, 2}));
    // With no samples in the campaign, 0 of 0 counts as having them all, so the frames are those
    // of 30 of 30.
    EXPECT_EQ(story_frames_for(story, 0, 0), (std::vector<std::size_t>{1, 2}));

    const std::string_view text = story.quadro[0].texto.pt;
    EXPECT_EQ(fill_sample_placeholders(text, 12, 30), "Juntamos 12 de 30 Amostras. Faltam 18");
    // The number missing stops at 0 when more are held than exist; 30 - 31 must not show as
    // negative or wrap.
    EXPECT_EQ(fill_sample_placeholders(text, 31, 30), "Juntamos 31 de 30 Amostras. Faltam 0");
    // Every occurrence is filled, and an unknown placeholder stays as written.
    EXPECT_EQ(fill_sample_placeholders("{tem}{tem} {x}", 7, 1), "77 {x}");
    EXPECT_EQ(fill_sample_placeholders("sem números", 1, 2), "sem números");
}

}  // namespace
}  // namespace kestrova::core
