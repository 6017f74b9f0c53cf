// The benchmark mode: its switches' values, and the whole program built
// headless under KELMIT_BENCH: settings fixed, nothing written, the bots'
// match from the first frame, and no quality drop on slow frames.
#include "client/bench.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "client/app/app.hpp"
#include "client/camera/resources.hpp"
#include "client/editor/editor.hpp"
#include "client/headless_program.hpp"
#include "client/maps_cache.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"

namespace {

namespace bench = kestrova::client::bench;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using client::AppState;
using client::settings::EffectsLevel;
using client::settings::Resolution;

TEST(BenchSwitches, ExactLowerCaseValuesOnly) {
    EXPECT_EQ(bench::effects_from_switch("minimal"), EffectsLevel::Minimal);
    EXPECT_EQ(bench::effects_from_switch("low"), EffectsLevel::Low);
    EXPECT_EQ(bench::effects_from_switch("high"), EffectsLevel::High);
    EXPECT_EQ(bench::resolution_from_switch("high"), Resolution::High);
    EXPECT_EQ(bench::resolution_from_switch("medium"), Resolution::Medium);
    EXPECT_EQ(bench::resolution_from_switch("low"), Resolution::Low);
    // Nothing is trimmed, shortened or matched without regard to case; each of these gives no
    // value, so the caller can keep the setting it has.
    for (const char* other : {"High", "LOW", " low", "", "med", "minimal "}) {
        EXPECT_EQ(bench::effects_from_switch(other), std::nullopt) << other;
        EXPECT_EQ(bench::resolution_from_switch(other), std::nullopt) << other;
    }
}

TEST(BenchSwitches, TheLoadsMatches) {
    // These two loads run without a match, so they have no setup at all.
    EXPECT_EQ(bench::bench_match_setup("menu"), std::nullopt);
    EXPECT_EQ(bench::bench_match_setup("editor"), std::nullopt);
    // Values other than the exact lower-case names count as the classic load, even an empty one or
    // "Menu" and "BR".
    for (const char* classic : {"1", "", "classic", "Menu", "BR"}) {
        const auto setup = bench::bench_match_setup(classic);
        ASSERT_TRUE(setup) << classic;
        EXPECT_EQ(setup->mode, core::Mode::Classic);
        EXPECT_EQ(setup->humans, 0);
        EXPECT_EQ(setup->bots, 4);
        EXPECT_TRUE(setup->maps.empty());
        // Compared as a whole, so the load may differ from the default rules in the number of wins
        // and in nothing else.
        core::Rules rules = core::default_rules(core::Mode::Classic);
        rules.wins_to_match = 9;
        EXPECT_EQ(setup->rules.at(core::Mode::Classic), rules);
    }
    const auto br = bench::bench_match_setup("br");
    ASSERT_TRUE(br);
    EXPECT_EQ(br->mode, core::Mode::BattleRoyale);
    EXPECT_EQ(br->humans, 0);
    EXPECT_EQ(br->rules.at(core::Mode::BattleRoyale).slots, 32);
}

// Builds the whole program without a window for each test and steps it by a clock set by hand.
// Tests choose touch_ and frame_ first, then call start(), then frames(), because start() copies
// both into the program.
class BenchProgram : public kestrova::testing::DataFolderTest {
protected:
    // A null leaves that switch unset, which is how a test runs the program without the benchmark.
    void start(const char* bench, const char* effects = nullptr, const char* res = nullptr) {
        // Cleared under both prefixes, since either form may carry a value in from outside.
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED",
                              "KESTROVA_BENCH", "KELMIT_BENCH", "KESTROVA_EFFECTS", "KELMIT_EFFECTS", "KESTROVA_RES",
                              "KELMIT_RES", "KELMIT_DRIVE", "KESTROVA_BENCH_STILL", "KELMIT_BENCH_STILL"})
            env_.unset(n);
        env_.set("KESTROVA_WINDOW", "480x270");
        // The benchmark goes in under its KESTROVA_ name and the other two under KELMIT_, so these
        // tests also show that both forms are read.
        if (bench) env_.set("KESTROVA_BENCH", bench);
        if (effects) env_.set("KELMIT_EFFECTS", effects);
        if (res) env_.set("KELMIT_RES", res);
        if (touch_) env_.set("KELMIT_TOUCH", "1");
        // The switches must be in place by now: tests find the settings already fixed straight
        // after start(), before a single frame.
        client::app::build(app_, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(app_);
        auto clock = world().resource_mut<engine::Clock>();
        // Each update now advances time by frame_ whatever the real time taken, so the number of
        // frames decides how many seconds pass.
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = frame_;
        // Raises the cap on a single step where needed; otherwise a half-second frame could be cut
        // short and the seconds would no longer add up.
        if (clock->max_delta.ns < frame_.ns) clock->max_delta = frame_;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_.update();
    }
    engine::World& world() { return app_.world(); }
    const client::settings::Settings& settings() { return world().resource<client::settings::Settings>(); }
    // Null while no match is running, so tests check it before looking inside.
    const client::session::Match* match() { return world().get_resource<client::session::Match>(); }

    bool touch_ = false;
    // One sixtieth of a second in nanoseconds; slower fixtures replace it before start().
    engine::Duration frame_{16'666'666};
    engine::App app_;
};

TEST_F(BenchProgram, TheMenuLoadFixesTheSettingsAndWritesNothing) {
    start("menu", "high", "low");
    EXPECT_EQ(settings().effects, EffectsLevel::High);
    EXPECT_EQ(settings().resolution, Resolution::Low);
    EXPECT_TRUE(world().has_resource<bench::Benchmarking>());
    EXPECT_TRUE(world().has_resource<client::settings::NoSave>());
    frames(3);
    // Changes the settings and marks the map cache dirty, so both would have something to save.
    // The missing files below then show that saving is off.
    world().resource_mut<client::settings::Settings>()->bots = 1;
    world().resource_mut<client::maps_cache::MapCache>()->dirty = true;
    frames(3);
    EXPECT_EQ(engine::current_state<AppState>(world()), AppState::Menu);
    EXPECT_EQ(match(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(file("kestrova", "settings.json")));
    EXPECT_FALSE(std::filesystem::exists(file("kestrova", "mapas.json")));
}

TEST_F(BenchProgram, OtherSpellingsLeaveTheSettings) {
    // The capitals don't match, so the settings keep their defaults even though the benchmark
    // runs.
    start("menu", "High", "Low");
    const auto defaults = client::settings::default_settings();
    EXPECT_EQ(settings().effects, defaults.effects);
    EXPECT_EQ(settings().resolution, defaults.resolution);
}

TEST_F(BenchProgram, WithoutTheSwitchNothingChanges) {
    start(nullptr, "high", "low");
    EXPECT_FALSE(world().has_resource<bench::Benchmarking>());
    EXPECT_FALSE(world().has_resource<client::settings::NoSave>());
    EXPECT_EQ(settings().effects, client::settings::default_settings().effects) << "read only when benchmarking";
    frames(3);
    // The same edit as in the menu load test, but here it must reach the disk. This shows that the
    // edit does cause a save when no benchmark runs.
    world().resource_mut<client::settings::Settings>()->bots = 1;
    frames(3);
    EXPECT_TRUE(std::filesystem::exists(file("kestrova", "settings.json")));
}

TEST_F(BenchProgram, AnyOtherValuePlaysClassicBetweenFourBotsToNineWins) {
    start("1");
    frames(2);
    EXPECT_EQ(engine::current_state<AppState>(world()), AppState::InGame) << "from the first frame";
    // Ends the test if there is no match, because the next line dereferences the pointer.
    ASSERT_NE(match(), nullptr);
    const core::Game& game = match()->game;
    EXPECT_EQ(game.mode, core::Mode::Classic);
    EXPECT_EQ(game.rules.wins_to_match, 9);
    EXPECT_EQ(game.player_count, 4);
    EXPECT_EQ(game.bot_count, 4);
    // The bots hold all four seats, so no player sits at this machine.
    EXPECT_EQ(match()->local_players, 0u);
}

TEST_F(BenchProgram, BrPlaysABattleRoyaleOf32Bots) {
    start("br");
    frames(2);
    ASSERT_NE(match(), nullptr);
    const core::Game& game = match()->game;
    EXPECT_EQ(game.mode, core::Mode::BattleRoyale);
    EXPECT_EQ(game.player_count, 32);
    EXPECT_EQ(game.bot_count, 32);
    EXPECT_EQ(match()->local_players, 0u);
}

// 40 ms frames for 26 s on a touch device already at its lowest render
// scale: the watch lowers the settings unless a benchmark runs.
class SlowFrames : public BenchProgram {
protected:
    // Runs the slow session with or without the benchmark and returns the effects level it ends
    // on, so the two tests differ in nothing but the switch.
    EffectsLevel effects_after(const char* bench) {
        // Touch and frame length have to be set before start(), which reads them.
        touch_ = true;
        frame_ = engine::Duration{40'000'000};
        start(bench);
        // Set after start() and to the top level, so that there is room to fall.
        world().resource_mut<client::settings::Settings>()->effects = EffectsLevel::High;
        *world().resource_mut<client::camera::WorldRenderScale>() = client::camera::WorldRenderScale::Low;
        // 650 frames of 40 ms make 26 seconds.
        frames(650);
        return settings().effects;
    }
};

TEST_F(SlowFrames, LowerNothingWhileBenchmarking) { EXPECT_EQ(effects_after("menu"), EffectsLevel::High); }

TEST_F(SlowFrames, LowerTheEffectsOtherwise) { EXPECT_EQ(effects_after(nullptr), EffectsLevel::Low); }

}  // namespace

namespace {

TEST(BenchEditorLoad, ZoomPanAndStrokesByTheClock) {
    struct Zoom {
        float t, size;
    };
    // The cell size swings between 3 and 40 and back every 12 seconds by equal ratios, not equal
    // steps: halfway up, at 3 s, it is 3 * sqrt(40 / 3), about 10.95, and not 21.5.
    for (const Zoom z : {Zoom{0, 3}, Zoom{6, 40}, Zoom{12, 3}, Zoom{18, 40}, Zoom{24, 3}, Zoom{3, 3 * std::sqrt(13.333333f)}})
        EXPECT_NEAR(bench::bench_cell_size(z.t), z.size, 1e-3f) << z.t;
    const auto centre = bench::bench_view_centre(0, 63, 63);
    EXPECT_FLOAT_EQ(centre[0], 0.8f * 63);
    EXPECT_FLOAT_EQ(centre[1], 0.5f * 63);

    using S = bench::BenchStroke;
    struct Case {
        std::uint32_t n;
        float t;
        std::optional<S> stroke;
    };
    // The centre (30.9, 20.2) is first cut down to cell (30, 20). Strokes fall on frames divisible
    // by six, and k is the frame number over six. The last second of each four is quiet, which
    // covers both 3.5 and 7.0.
    const Case cases[] = {
        {6, 1.0f, S{30 - 1, 20 + 2, U'.', false}},  // k 1: "." downwards
        {12, 2.5f, S{30 + 4, 20 - 1, U'b', true}},  // k 2: "b" to the right
        {7, 1.0f, std::nullopt},                    // not a sixth frame
        {6, 3.5f, std::nullopt},                    // the quiet second of four
        {6, 7.0f, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bench::bench_stroke(c.n, c.t, {30.9f, 20.2f}), c.stroke) << c.n << " at " << c.t;
    // With the centre taken as 0, the sideways offset of -1 from the first case gives -1.
    EXPECT_EQ(bench::bench_stroke(6, 1.0f, {std::nanf(""), 20.2f})->x, -1) << "a NaN centre reads as 0";
}

class BenchEditor : public BenchProgram {
protected:
    // Half-second frames reach the editor's opening at 3 s within a few updates.
    BenchEditor() { frame_ = engine::Duration{500'000'000}; }
    float now() { return world().resource<engine::Time>().raw_elapsed.as_secs_f32(); }
    const client::editor::EditorDoc* doc() {
        // The pointer leads into the live document, so a test that wants the state before a frame
        // has to copy it.
        const auto& ed = world().resource<client::editor::Editor>();
        return ed.doc ? &*ed.doc : nullptr;
    }
};

TEST_F(BenchEditor, TheLoadOpensBancadaAfterThreeSecondsAndKeepsMovingAndPainting) {
    start("editor");
    // Steps until the clock reaches 3 s and checks after each earlier frame that no document
    // exists. The frame that ends the loop is the one that must have made it.
    for (frames(1); now() < 3.0f; frames(1)) ASSERT_EQ(doc(), nullptr) << "not before 3 s, at " << now();
    ASSERT_NE(doc(), nullptr) << "made at 3 s";
    frames(1);
    EXPECT_EQ(doc()->name, "Bancada");
    EXPECT_EQ(doc()->description, "");
    EXPECT_EQ(doc()->map.width, 63);
    EXPECT_EQ(doc()->map.height, 63);
    EXPECT_EQ(engine::current_state<AppState>(world()), AppState::Editor);

    // Every frame in the editor follows the clock; every sixth frame of the
    // painting seconds lays a seven-cell line of the stroke's glyph.
    // The load's own frame count: its first run was the frame the editor opened.
    std::uint32_t n = 1, painted = 0;
    for (int i = 0; i < 30; ++i) {
        // Counted up before the frame runs, so n is the number the load itself uses during that
        // frame.
        ++n;
        // A full copy, because the next frame changes the document in place.
        const client::editor::EditorDoc before = *doc();
        frames(1);
        // Read after the frame, since the load works with the time that this frame has just
        // reached.
        const float t = now();
        EXPECT_NEAR(doc()->zoom, bench::bench_cell_size(t), 1e-4f) << t;
        const auto centre = bench::bench_view_centre(t, 63, 63);
        EXPECT_EQ(doc()->view_centre.x, centre[0]) << t;
        EXPECT_EQ(doc()->view_centre.y, centre[1]) << t;
        const auto stroke = bench::bench_stroke(n, t, centre);
        // Without a stroke the map must be untouched, not merely lack a line.
        if (!stroke) {
            EXPECT_EQ(doc()->map.glyphs, before.map.glyphs) << "frame " << n;
            continue;
        }
        ++painted;
        for (int s = 0; s <= 6; ++s) {
            // Only one coordinate moves along the line: x for a stroke to the right, y for one
            // going down.
            const std::int32_t x = stroke->x + (stroke->rightwards ? s : 0);
            const std::int32_t y = stroke->y + (stroke->rightwards ? 0 : s);
            // The outermost cells, 0 and 62, and those off the map aren't checked, so a stroke
            // near the edge may show fewer than seven cells.
            if (x <= 0 || y <= 0 || x >= 62 || y >= 62) continue;
            // Glyphs are stored row by row: cell (10, 2) is at 2 * 63 + 10 = 136.
            EXPECT_EQ(doc()->map.glyphs[static_cast<std::size_t>(y * 63 + x)], stroke->glyph)
                << "frame " << n << " cell " << x << "," << y;
        }
        EXPECT_NE(doc()->map.glyphs, before.map.glyphs);
    }
    // Frames 2 to 31 hold five multiples of six, some of which may fall in a quiet second. This
    // keeps the loop from passing without strokes to check.
    EXPECT_GT(painted, 2u);

    // Held still, nothing moves or changes.
    env_.set("KESTROVA_BENCH_STILL", "");
    const client::editor::EditorDoc held = *doc();
    // These are frames 32 to 44, with strokes due at 36 and 42. The two lie 3 s apart, so at most
    // one can fall in a quiet second and the other would show.
    frames(13);
    EXPECT_EQ(doc()->zoom, held.zoom);
    EXPECT_EQ(doc()->view_centre, held.view_centre);
    EXPECT_EQ(doc()->map.glyphs, held.map.glyphs);
    EXPECT_FALSE(std::filesystem::exists(file("kestrova", "editor.json"))) << "the drafts stay unwritten";
}

}  // namespace
