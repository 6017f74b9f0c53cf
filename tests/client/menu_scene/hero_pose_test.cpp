// The hero's look, clocks and pose frame by frame: the two hops of a cheer,
// the idle loop's restart, the looks the catalogue has or lacks, and where
// the pedestal and shadows stand.
#include <gtest/gtest.h>

#include <vector>

#include "client/menu_scene/hero_pose.hpp"
#include "protocol/cosmetics.hpp"

namespace {

namespace protocol = kestrova::protocol;
using namespace kestrova::client::menu_scene;

// Checks the menu hero as plain calculations, without a window or world. A look and the remaining
// cheer time drive the clock, the clock and cheer give a pose, and the pose with the look gives a
// sprite and, together with the stage metrics, the places and scales of hero, pedestal and
// shadows. The clock keeps state between calls, so its tests step it frame by frame in order; the
// others pass fixed times straight in.
TEST(MenuHero, CheerHopsTwiceAndTheIdleLoopRestarts) {
    const HeroLook look{};
    HeroClock clock;
    advance_hero_clock(clock, look, true, 0, 1.0f / 60);  // first sight: reset
    // Thirty frames of 1/60 s make about 0.5 s, comfortably past the 0.4 asked for.
    for (int i = 0; i < 30; ++i) advance_hero_clock(clock, look, true, 0, 1.0f / 60);
    EXPECT_GT(clock.idle, 0.4f);

    // The cheer value is time remaining: it starts at 1.05 and counts down to 0, and the idle
    // clock is held at 0 meanwhile.
    float cheer = 1.05f;
    const float dt = 1.0f / 60;
    std::vector<float> hops;
    std::vector<std::uint32_t> frames;
    while (cheer > 0) {
        advance_hero_clock(clock, look, true, cheer, dt);
        const HeroPose pose = hero_pose(cheer, clock.idle);
        EXPECT_TRUE(pose.cheering);
        EXPECT_EQ(clock.idle, 0);
        hops.push_back(pose.hop);
        frames.push_back(pose.frame);
        cheer = std::max(cheer - dt, 0.0f);
    }
    // 1.05 s at 60 frames a second is 63 steps; the two frames of tolerance cover rounding from
    // the repeated subtraction.
    EXPECT_NEAR(static_cast<float>(hops.size()) * dt, 1.05f, 2 * dt) << "1.05 s of frame time";
    int peaks = 0;
    // A strict rise before and no rise after counts a flat top shared by two frames once. The
    // limit of 7 sits just under the full hop of 7.5, so small bumps do not count.
    for (std::size_t i = 1; i + 1 < hops.size(); ++i)
        if (hops[i] > hops[i - 1] && hops[i] >= hops[i + 1] && hops[i] > 7) ++peaks;
    EXPECT_EQ(peaks, 2);
    int wraps = 0;
    // A falling frame number marks a restart of the cheer frames. Two runs of 0 to 5 have one
    // restart between them, and it must come straight after frame 5.
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i] < frames[i - 1]) {
            ++wraps;
            EXPECT_EQ(frames[i - 1], 5u);
        }
    EXPECT_EQ(wraps, 1) << "the six cheer frames play through twice";

    advance_hero_clock(clock, look, true, 0, dt);
    const HeroPose idle = hero_pose(0, clock.idle);
    EXPECT_FALSE(idle.cheering);
    EXPECT_EQ(idle.frame, 0u);
    EXPECT_EQ(idle.hop, 0);
}

TEST(MenuHero, PeakOfAHop) {
    // Progress is p = 1 - remaining / 1.05, so three quarters remaining is p = 0.25, the top of
    // the first hop; p = 0.75 is the top of the second.
    const HeroPose peak = hero_pose(1.05f * 0.75f, 0);  // p = 0.25
    EXPECT_FLOAT_EQ(peak.hop, 7.5f);
    EXPECT_FLOAT_EQ(peak.squash, 1.04f);
    const StageMetrics m = stage_metrics({480, 270, 0, 0}, false, 0);
    const HeroStage s = hero_stage(m, HeroLook{}, peak);
    // At the top of the hop the shadow shrinks to 0.7 of its resting size: 2.8 becomes 1.96 and
    // 1.35 becomes 0.945.
    EXPECT_FLOAT_EQ(s.hero_shadow.sx, 2.8f * 0.7f);
    EXPECT_FLOAT_EQ(s.hero_shadow.sy, 1.35f * 0.7f);
    EXPECT_EQ(hero_pose(1.05f * 0.25f, 0).hop, peak.hop) << "p = 0.75";
}

TEST(MenuHero, IdleFramesAndSprites) {
    EXPECT_EQ(hero_pose(0, 0).frame, 0u);
    // The idle loop lasts 1.35 s over eight frames. Half of it gives 0.5 * 8 = 4, and 0.99 * 8 =
    // 7.92 is cut to 7.
    EXPECT_EQ(hero_pose(0, 1.35f * 0.5f).frame, 4u);
    EXPECT_EQ(hero_pose(0, 1.35f * 0.99f).frame, 7u);
    EXPECT_EQ(hero_pose(0, 1.35f * 1.01f).frame, 0u) << "the loop wraps";

    HeroPose idle;
    idle.frame = 3;
    HeroPose cheer;
    cheer.cheering = true;
    cheer.frame = 5;
    EXPECT_EQ(hero_sprite({0, false, 0}, idle), 10547u);
    // Each race takes 14 sprites, eight idle then six cheering, so race 2 starts 28 further on.
    // The cheer base 10552 is eight past the idle base 10544, which is the 10547 above less its
    // frame 3.
    EXPECT_EQ(hero_sprite({2, false, 0}, cheer), 10552u + 28 + 5);
    EXPECT_EQ(hero_sprite({1, true, 2}, idle), 4963u + 136 + 3);
    EXPECT_EQ(hero_sprite({1, true, 2}, cheer), 5017u + 136 + 5);
}

TEST(MenuHero, LooksTheCatalogueHasOrLacks) {
    protocol::Looks looks;
    looks.race = protocol::Race::Anao;
    EXPECT_EQ(hero_look(looks), (HeroLook{2, false, 0}));
    looks.skin = "no_such_skin";
    EXPECT_EQ(hero_look(looks), (HeroLook{2, false, 0})) << "a missing skin shows the race";
    std::optional<std::string> skin, other;
    // Takes the first skin and the first emote the catalogue lists, so the test does not depend on
    // particular keys.
    for (const auto& row : protocol::cosmetic_catalogue()) {
        if (row.slot == protocol::CosmeticSlot::Skin && !skin) skin = std::string(row.key);
        if (row.slot == protocol::CosmeticSlot::Emote && !other) other = std::string(row.key);
    }
    ASSERT_TRUE(skin && other);
    looks.skin = *other;
    EXPECT_FALSE(hero_look(looks).skin) << "a row of another slot shows the race";
    looks.skin = *skin;
    // The race index stays 2 beside the skin; the flag says which of the two is shown.
    EXPECT_EQ(hero_look(looks), (HeroLook{2, true, *protocol::skin_ordinal(*skin)}));
}

TEST(MenuHero, ChangingLooksRestartsTheIdleLoop) {
    HeroClock clock;
    const HeroLook race{1, false, 0};
    // The first of the 40 calls only resets the clock, leaving 39 * 0.02 = 0.78 s.
    for (int i = 0; i < 40; ++i) advance_hero_clock(clock, race, true, 0, 0.02f);
    EXPECT_GT(clock.idle, 0.7f);
    // The call that sees the new look sets the clock to 0 without adding its own 0.02.
    advance_hero_clock(clock, {2, false, 0}, true, 0, 0.02f);
    EXPECT_EQ(clock.idle, 0);
    for (int i = 0; i < 5; ++i) advance_hero_clock(clock, {2, false, 0}, true, 0, 0.02f);
    advance_hero_clock(clock, {2, false, 0}, false, 0, 0.02f);
    EXPECT_EQ(clock.idle, 0) << "off home it stays at the start";
}

TEST(MenuHero, PedestalAndShadowsStandOnTheBaseLine) {
    const HeroPose idle = hero_pose(0, 0);
    const StageMetrics m = stage_metrics({480, 270, -120, 43}, false, 0);
    const HeroStage s = hero_stage(m, HeroLook{}, idle);
    EXPECT_FLOAT_EQ(s.base, snap(43 - 158));
    EXPECT_FLOAT_EQ(s.pedestal.y, s.base);
    EXPECT_FLOAT_EQ(s.pedestal.sx, 1.36f);
    EXPECT_FLOAT_EQ(s.pedestal_shadow.y, snap(s.base + 5.5f));
    EXPECT_FLOAT_EQ(s.hero.y, snap(s.base + 6.5f));
    EXPECT_FLOAT_EQ(s.hero.z, 27);
    EXPECT_FLOAT_EQ(s.hero.sx, 0.92f);

    // A view 20 units shorter moves the base by 12, from 43 - 158 = -115 to -103.
    const StageMetrics short_view = stage_metrics({480, 250, -120, 43}, false, 0);
    EXPECT_FLOAT_EQ(hero_stage(short_view, HeroLook{}, idle).base, snap(43 - 158 + 12));

    const StageMetrics tall = stage_metrics({270, 600, 0, 300}, true, 0);
    const HeroStage t = hero_stage(tall, HeroLook{1, true, 0}, idle);
    // Here v' is 42 - 8 = 34, so the base is 300 - 34 - 198 = 68.
    EXPECT_FLOAT_EQ(t.base, snap(300 - 34 - 198)) << "v' = round((600 - 516) / 2 - 8)";
    EXPECT_FLOAT_EQ(t.pedestal.sx, 1.44f);
    EXPECT_FLOAT_EQ(t.pedestal_shadow.sx, 7.4f);
    EXPECT_FLOAT_EQ(t.hero_shadow.sx, 3.0f);
    EXPECT_FLOAT_EQ(t.hero.sx, 2.05f);
    EXPECT_FLOAT_EQ(t.hero.y, snap(t.base + 8.5f));
}

TEST(MenuHero, ClockCountsSaturate) {
    EXPECT_EQ(clock_count(-1, 60), 0u);
    EXPECT_EQ(clock_count(0.999, 1000), 999u);
    // Seconds times rate would be 1e15, beyond 32 bits, so the count stops at the largest value
    // instead of wrapping; negative time stops at 0.
    EXPECT_EQ(clock_count(1e12, 1000), 0xFFFFFFFFu);
}

}  // namespace
