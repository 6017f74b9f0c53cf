// The told scenes' pure rules: the picture's size, the portrait's side and
// pictures, the typing (never cutting a character), the picture's and the
// portrait's motion, the label that goes on, and which bosses leave words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/story_page.hpp"
#include "client/campaign/campaign_story/animation.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "core/campaign/read/campaign_file.hpp"

namespace {

namespace cm = kestrova::client::campaign_menu;
namespace cs = kestrova::client::campaign_story;
namespace core = kestrova::core;
using kestrova::client::campaign::CampaignText;

// Sizes keep the 200 by 112 shape and drop the fraction at the end: a height of 178 gives a width
// of 317.86, expected as 317. Cutting the width too early loses a pixel, since 264 * 112 / 200 is
// 147.84 and would end as 147 instead of 148.
TEST(StoryRules, PictureSizeFollowsTheCanvas) {
    struct Case {
        float w, h;
        bool touch;
        cm::PictureSize size;
    };
    const Case cases[] = {
        {400, 300, false, {317, 178}},  // the height limits: 178 * 200 / 112
        {400, 150, false, {120, 67}},   // too low: never under 120 wide
        {480, 270, false, {264, 148}},  // 1440 x 810: the height from the unrounded width
        {480, 270, true, {217, 122}},   // the touch layout keeps more room
        {200, 900, false, {184, 103}},  // a narrow canvas: the width limits
    };
    for (const Case& c : cases)
        EXPECT_EQ(cm::story_picture_size(c.w, c.h, c.touch), c.size) << c.w << " x " << c.h << " touch " << c.touch;
}

// Builds a story with one frame per entry, in order, setting nothing but the speaker. A nullopt
// entry gives a frame that has no portrait.
core::Story spoken_by(std::vector<std::optional<std::string>> portraits) {
    core::Story story;
    for (auto& p : portraits) {
        core::Frame frame;
        frame.retrato = p;
        story.quadro.push_back(frame);
    }
    return story;
}

// The side flips when a known race differs from the last known one. A frame without a portrait, or
// with an unknown id, keeps the side and does not reset the race: goblin-1 after the gap is still
// the same goblin side, and humano-1 then flips back to 0.
TEST(StoryRules, ThePortraitChangesSideWhenTheRaceDoes) {
    // humano, goblin, (none), goblin-1, an unknown one, humano-1
    const core::Story story =
        spoken_by({"humano", "goblin", std::nullopt, "goblin-1", "ninguem", "humano-1"});
    const std::vector<std::size_t> frames{0, 1, 2, 3, 4, 5};
    const std::vector<std::uint8_t> sides{0, 1, 1, 1, 1, 0};
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(cm::portrait_side(story, frames, i), sides[i]) << i;
    // Only the frames shown count: skipping the goblin leaves humano left.
    EXPECT_EQ(cm::portrait_side(story, {0, 2, 5}, 2), 0);
}

// The suffix -1 keeps the race and swaps the two sprites of the pair; capataz shares both race and
// sprites with humano. A suffix without a name, another suffix number or a capital letter makes
// the id unknown, which must give kNoRace and no sprites together.
TEST(StoryRules, PortraitsByRaceWithTheOneFormSwapped) {
    struct Case {
        const char* id;
        std::uint8_t race;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> sprites;
    };
    const Case cases[] = {
        {"humano", 0, {{4045, 4046}}},        {"humano-1", 0, {{4046, 4045}}},
        {"capataz", 0, {{4045, 4046}}},       {"capataz-1", 0, {{4046, 4045}}},
        {"goblin", 1, {{10538, 10539}}},      {"goblin-1", 1, {{10539, 10538}}},
        {"anao", 2, {{10540, 10541}}},        {"anao-1", 2, {{10541, 10540}}},
        {"esqueleto", 3, {{10542, 10543}}},   {"esqueleto-1", 3, {{10543, 10542}}},
        {"-1", cs::kNoRace, std::nullopt},    {"goblin-2", cs::kNoRace, std::nullopt},
        {"", cs::kNoRace, std::nullopt},      {"Goblin", cs::kNoRace, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cs::portrait_race(c.id), c.race) << c.id;
        EXPECT_EQ(cs::portrait_sprites(c.id), c.sprites) << c.id;
    }
}

TEST(StoryRules, TypingCountsCharactersNotBytes) {
    EXPECT_EQ(cs::typed_chars(0.5f, 100), 31u);
    EXPECT_EQ(cs::typed_chars(0, 100), 0u);
    EXPECT_EQ(cs::typed_chars(-1, 100), 0u);
    EXPECT_EQ(cs::typed_chars(10, 100), 100u);
    // Converting a float this large straight to an integer is undefined in C++, so the limit has
    // to apply before the conversion.
    EXPECT_EQ(cs::typed_chars(1e30f, 100), 100u) << "a long stay saturates";

    const std::string line = "Coração é ação";  // ç, ã, é, ç, ã: two bytes each
    EXPECT_EQ(cs::utf8_length(line), 14u);
    // Runs one past the 14 characters, so asking for more than there is must return the whole
    // line.
    for (std::size_t n = 0; n <= 15; ++n) {
        const std::string_view cut = cs::utf8_prefix(line, n);
        EXPECT_EQ(cs::utf8_length(cut), std::min<std::size_t>(n, 14)) << n;
        // In UTF-8 the bytes after a character's first have 10 as their top bits, which the mask
        // 0xC0 picks out. A cut is good when the next byte starts a character or the line has
        // ended.
        EXPECT_TRUE(cut.size() == line.size() || (static_cast<unsigned char>(line[cut.size()]) & 0xC0) != 0x80)
            << "cut inside a character at " << n;
    }
    // Five characters take six bytes here, because ç needs two; a cut at five bytes would split
    // it.
    EXPECT_EQ(cs::utf8_prefix(line, 5), "Coraç");
}

// Without an impact the zoom grows evenly from 1 to 1.045 over six seconds, so 3 s gives 1.0225,
// and then holds. An impact starts at the full zoom, because the shifted picture needs the margin.
TEST(StoryRules, PictureZoomsAndShakesOnlyAtAnImpact) {
    EXPECT_FLOAT_EQ(cs::picture_motion(0, false).scale, 1.0f);
    EXPECT_FLOAT_EQ(cs::picture_motion(3, false).scale, 1.0225f);
    EXPECT_FLOAT_EQ(cs::picture_motion(6, false).scale, 1.045f);
    EXPECT_FLOAT_EQ(cs::picture_motion(60, false).scale, 1.045f);
    const cs::PictureMotion shaken = cs::picture_motion(0.1f, true);
    EXPECT_FLOAT_EQ(shaken.scale, 1.045f) << "shaking zooms in enough to hide the edges";
    EXPECT_NE(shaken.dx, 0.0f);
    EXPECT_NE(shaken.dy, 0.0f);
    // By 0.36 s the shake has ended: the offsets are exactly zero, not merely small.
    const cs::PictureMotion calm = cs::picture_motion(0.36f, true);
    EXPECT_EQ(calm.dx, 0.0f);
    EXPECT_EQ(calm.dy, 0.0f);
    EXPECT_EQ(cs::picture_motion(0.1f, false).dx, 0.0f);
}

// The portrait starts at 0.84, overshoots to 1.06 at 0.14 s, has lost half of the overshoot by
// 0.18 s and rests at 1. Typing adds its bob on top of that resting size.
TEST(StoryRules, PortraitPopsSettlesAndTalksWhileTyping) {
    EXPECT_FLOAT_EQ(cs::portrait_scale(0, true), 0.84f);
    EXPECT_FLOAT_EQ(cs::portrait_scale(0.14f, false), 1.06f);
    EXPECT_NEAR(cs::portrait_scale(0.18f, false), 1.03f, 1e-5);
    EXPECT_FLOAT_EQ(cs::portrait_scale(0.5f, false), 1.0f);
    EXPECT_GT(cs::portrait_scale(0.5f, true), 1.0f) << "the speaker bobs while the line is typed";
    struct Case {
        float t;
        bool talks;
    };
    // The samples follow a cycle of 0.6 s whose middle third opens the mouth: 0.8 is 0.2 into the
    // second cycle and talks, 1.0 is 0.4 into it and does not, 1.4 is 0.2 into the third and
    // talks.
    for (const Case& c : {Case{0.1f, false}, {0.2f, true}, {0.39f, true}, {0.4f, false}, {0.59f, false},
                          {0.8f, true}, {1.0f, false}, {1.4f, true}})
        EXPECT_EQ(cs::portrait_talks(c.t, true), c.talks) << c.t;
    EXPECT_FALSE(cs::portrait_talks(0.3f, false)) << "a complete line rests the mouth";
}

// Before the last frame the label is GoOn for both Map and Play; what follows the story matters
// only on the last one.
TEST(StoryRules, ContinueLabelByWhatFollows) {
    using K = cm::StoryThen::Kind;
    struct Case {
        K then;
        bool last;
        CampaignText label;
    };
    const Case cases[] = {
        {K::Map, false, CampaignText::GoOn},   {K::Play, false, CampaignText::GoOn},
        {K::Map, true, CampaignText::Close},   {K::Play, true, CampaignText::GoDown},
        {K::Credits, true, CampaignText::GoOn}, {K::Journal, true, CampaignText::Close},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cm::continue_label(cm::StoryThen{c.then, {}, 0}, c.last), c.label) << int(c.then) << c.last;
}

TEST(StoryRules, BossesWithAndWithoutLastWords) {
    for (const char* none : {"perfuratriz", "falso-coracao", "mae-kelmita", "1-1", ""})
        EXPECT_FALSE(cs::boss_epilogue(none, 0)) << none;
    int count = 0;
    for (const char* boss : {"estopim", "drusa", "mandibula", "cupim-rei", "maria-fumaca", "mao-do-poco", "salamandra",
                             "bagre"}) {
        const auto frame = cs::boss_epilogue(boss, 4.5f);
        // Stops the test before an empty result would be dereferenced below.
        ASSERT_TRUE(frame) << boss;
        EXPECT_EQ(frame->shown_at, 4.5f);
        // The portrait has to be an id that portrait_race knows, or the frame would have no
        // sprites to draw.
        EXPECT_NE(cs::portrait_race(frame->portrait), cs::kNoRace) << boss;
        ++count;
    }
    EXPECT_EQ(count, 8);
    // The loop has already shown that this id and mandibula yield a frame, so both results are
    // read without another check.
    const auto fuse = cs::boss_epilogue("estopim", 0);
    EXPECT_EQ(fuse->text.pt, "Aquele Estopim quase competiu comigo! Mas ninguém vence um estopim curto original.");
    EXPECT_EQ(fuse->voice, 3);
    EXPECT_EQ(cs::boss_epilogue("mandibula", 0)->voice, 0);
}

}  // namespace
