// The settings preview's loop: what each piece shows at a moment for the
// shown settings, and the system writing only what changed.
#include <gtest/gtest.h>

#include <cmath>

#include "client/options_screen/options_screen.hpp"
#include "client/options_screen/preview.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
using client::options_screen::Piece;
using client::options_screen::Preview;
using client::options_screen::preview_frame;

// Checks the settings preview in two layers. The PreviewFrame tests call preview_frame, which
// turns a moment and a Preview into what to show, so they need neither world nor clock. The
// PreviewSystem test runs the plugin in an app whose clock moves in fixed steps, spawns pieces and
// reads back what was written to them. There count_writes adds the changes it sees to the Writes
// resource, and the test compares two readings of it. kBlast is the moment in the loop when the
// blast starts.
constexpr float kBlast = 1.6f;

TEST(PreviewFrame, FlashOnlyWithFlashesAndInItsWindow) {
    struct Case {
        float e;
        bool flashes;
        float alpha;
    };
    // The values follow a straight fade from 0.6 at 0.08 s to 0 at 0.33 s. At 0.14 s, 0.06 of the
    // 0.25 s are gone, so 0.6 * (1 - 0.24) = 0.456.
    const Case cases[] = {
        {0.079f, true, 0}, {0.08f, true, 0.6f}, {0.14f, true, 0.456f}, {0.3299f, true, 0.0012f},
        {0.33f, true, 0},  {0.5f, true, 0},     {0.14f, false, 0},     {0.08f, false, 0},
    };
    for (const Case& c : cases) {
        const auto f = preview_frame(kBlast + c.e, Preview{c.flashes, 1, 3});
        EXPECT_NEAR(f.flash_alpha, c.alpha, 2e-3) << "e " << c.e << " flashes " << c.flashes;
    }
}

TEST(PreviewFrame, ShakeFallsFromFourPixelsToNothing) {
    // Shake 10: the jitter's largest offset over the first moments is 4 px, and none after 0.4 s.
    float most = 0;
    // One sample could catch the jitter at a small offset, so the peak is taken over both axes and
    // about twenty moments.
    for (float e = 0; e < 0.02f; e += 0.001f) {
        const auto f = preview_frame(kBlast + e, Preview{false, 1, 10});
        most = std::max({most, std::abs(f.jitter[0]), std::abs(f.jitter[1])});
    }
    EXPECT_EQ(most, 4);
    // The last value, -0.5, is 1.1 s into the loop, when the fuse still burns.
    for (float e : {0.4f, 0.6f, 1.0f, -0.5f}) {
        const auto f = preview_frame(kBlast + e, Preview{false, 1, 10});
        EXPECT_EQ(f.jitter[0], 0) << e;
        EXPECT_EQ(f.jitter[1], 0) << e;
    }
    for (float t = 0; t < 2.8f; t += 0.01f) {
        const auto f = preview_frame(t, Preview{true, 2, 0});
        ASSERT_EQ(f.jitter[0], 0) << t;
        ASSERT_EQ(f.jitter[1], 0) << t;
    }
}

TEST(PreviewFrame, EffectsLevelGivesSparksAndGlow) {
    const float t = kBlast + 0.1f;
    EXPECT_EQ(preview_frame(t, Preview{false, 0, 3}).sparks, 0);
    EXPECT_EQ(preview_frame(t, Preview{false, 0, 3}).glow_alpha, 0);
    EXPECT_EQ(preview_frame(t, Preview{false, 1, 3}).sparks, 4);
    EXPECT_EQ(preview_frame(t, Preview{false, 2, 3}).sparks, 10);
    // The glow is read at the very start of the blast, where level 2 gives twice the alpha of
    // level 1.
    EXPECT_NEAR(preview_frame(kBlast, Preview{false, 2, 3}).glow_alpha, 0.16f, 1e-6);
    EXPECT_NEAR(preview_frame(kBlast, Preview{false, 1, 3}).glow_alpha, 0.08f, 1e-6);
    EXPECT_EQ(preview_frame(1.0f, Preview{false, 2, 3}).glow_alpha, 0) << "outside the blast";
}

TEST(PreviewFrame, BombBlastAndVictimThroughTheLoop) {
    const Preview p{};
    struct Case {
        float t;
        bool bomb, blast, victim;
        std::uint32_t base;
    };
    // The blast lasts from 1.6 to 2.2 s and the loop 2.8 s, so the last row, 4.4 s, is the blast's
    // start again. The base is compared only while the blast shows; in the other rows it is a
    // filler.
    const Case cases[] = {
        {0.0f, true, false, true, 60},     {1.59f, true, false, true, 60},  {1.6f, false, true, true, 60},
        {1.7f, false, true, false, 60},    {1.8f, false, true, false, 67},  {2.1f, false, true, false, 81},
        {2.199f, false, true, false, 81},  {2.2f, false, false, false, 81}, {2.79f, false, false, false, 81},
        {2.8f + 1.6f, false, true, true, 60},
    };
    for (const Case& c : cases) {
        const auto f = preview_frame(c.t, p);
        EXPECT_EQ(f.bomb_shown, c.bomb) << c.t;
        EXPECT_EQ(!f.outside, c.blast) << c.t;
        EXPECT_EQ(f.victim_shown, c.victim) << c.t;
        if (c.blast) {
            EXPECT_EQ(f.blast_base, c.base) << c.t;
        }
    }
    // The fuse turns through 51, 52, 53 six times a second.
    EXPECT_EQ(preview_frame(0.0f, p).fuse, 51u);
    // 0.2 s * 6 = 1.2, so one whole step has passed: 51 + 1. At 0.5 s three steps have passed and
    // the cell is 51 again.
    EXPECT_EQ(preview_frame(0.2f, p).fuse, 52u);
    EXPECT_EQ(preview_frame(0.35f, p).fuse, 53u);
    EXPECT_EQ(preview_frame(0.5f, p).fuse, 51u);
    EXPECT_NEAR(preview_frame(-0.4f, p).t, 2.4f, 1e-5) << "a negative clock wraps into the loop";
}

// ---- the system ---------------------------------------------------------------------------

struct Writes {
    engine::Entity blast, spark;
    int blast_images = 0, spark_nodes = 0;
};

// Adds at most one for each watched piece per run, so the totals count frames with a change, not
// single writes.
void count_writes(engine::World& world) {
    auto w = world.resource_mut<Writes>();
    if (world.is_changed<eui::ImageNode>(w->blast)) ++w->blast_images;
    if (world.is_changed<eui::Node>(w->spark)) ++w->spark_nodes;
}

class PreviewSystem : public ::testing::Test {
  protected:
    void SetUp() override {
        app.init_state(client::AppState::Menu);
        client::options_screen::plugin(app);
        auto clock = app.world().resource_mut<engine::Clock>();
        // Each update moves time on by exactly 0.02 s, whatever the speed of the machine.
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::from_secs_f64(0.02);
    }
    // The pieces already show a cell of an atlas, as the page builds them: a
    // test process loads no atlas pages, so only the cell index can change.
    engine::Entity piece(Piece p) {
        eui::ImageNode image;
        image.atlas = engine::render::TextureAtlas{engine::render::AtlasLayoutId{0}, 0};
        // Every piece gets the same set of components whatever its kind, so the system finds each
        // one it may write.
        return app.world()
            .spawn(p, eui::Node{}, image, engine::render::Visibility::Inherited, eui::BackgroundColor{},
                   eui::UiTransform{});
    }
    // Only moves forward: a moment already reached runs no update. The small slack keeps rounding
    // from adding a frame, as when fifty steps sum to just under 1.0.
    void run_to(float secs) {
        while (app.world().resource<engine::Time>().elapsed_secs() + 0.0001f < secs) app.update();
    }
    engine::App app;
};

TEST_F(PreviewSystem, WritesThePiecesAndLeavesStillOnesAlone) {
    app.world().spawn(Preview{true, 1, 10});
    const auto bomb = piece({Piece::Kind::FuseBomb});
    const auto blast = piece({Piece::Kind::BlastCell, 6});
    const auto flash = piece({Piece::Kind::FlashOverlay});
    std::vector<engine::Entity> sparks;
    // Ten is what effects level 2 shows. All ten are spawned with equal values, and the -1 sends
    // them up, hence the negative top margin below.
    for (int n = 0; n < 10; ++n) sparks.push_back(piece({Piece::Kind::Spark, 0, 0.0f, -1.0f}));
    // Has to be in the world before the first update, because count_writes takes the resource on
    // every run.
    app.world().insert_resource(Writes{blast, sparks[0]});
    app.add_systems(engine::Last, engine::SystemConfigs(count_writes));
    run_to(1.0f);
    auto& w = app.world();
    EXPECT_EQ(*w.get<engine::render::Visibility>(blast), engine::render::Visibility::Hidden);
    EXPECT_EQ(*w.get<engine::render::Visibility>(bomb), engine::render::Visibility::Inherited);
    run_to(kBlast + 0.1f);
    EXPECT_EQ(*w.get<engine::render::Visibility>(bomb), engine::render::Visibility::Hidden);
    EXPECT_EQ(*w.get<engine::render::Visibility>(blast), engine::render::Visibility::Inherited);
    // 0.1 s after the blast starts is inside the flash's window, with an alpha of about 0.55.
    EXPECT_GT(w.get<eui::BackgroundColor>(flash)->color.a, 0);
    int shown = 0;
    for (auto s : sparks) shown += *w.get<engine::render::Visibility>(s) == engine::render::Visibility::Inherited;
    EXPECT_EQ(shown, 4) << "light effects: the first four sparks";
    EXPECT_LT(w.get<eui::Node>(sparks[0])->margin.top.value, 0) << "launched upwards";

    // After the blast its cells and sparks stay as they are: no writes.
    run_to(2.25f);
    // A copy, not a reference: a reference would follow the later counts and the comparison below
    // could not fail.
    const Writes before = w.resource<Writes>();
    EXPECT_GE(before.blast_images, 3) << "the blast's four stages";
    // Stays short of 2.8 s, where the loop starts again and the pieces would rightly be written.
    run_to(2.75f);
    EXPECT_EQ(w.resource<Writes>().blast_images, before.blast_images);
    EXPECT_EQ(w.resource<Writes>().spark_nodes, before.spark_nodes);
}

}  // namespace
