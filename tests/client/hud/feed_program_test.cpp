// The kill feed, the floating texts, the map banner, the paint bar and the
// touch panel's slot in the whole program, headless. A short film of a
// deathmatch when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/resources.hpp"
#include "client/hud/feed/feed.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/headless_program.hpp"
#include "client/hud/hud.hpp"
#include "client/input/input.hpp"
#include "client/looks.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/sprites/sprites.hpp"
#include "core/game/events.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace feed = kestrova::client::feed;
namespace hud = kestrova::client::hud;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
namespace ev = kestrova::core::ev;
using engine::render::Visibility;

struct FeedRun {
    engine::App application;
    engine::World& world() { return application.world(); }

    explicit FeedRun(core::Mode mode, std::uint8_t humans = 1) {
        app::build(application, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(application);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        client::session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = humans;
        setup.bots = std::uint8_t(4 - humans);
        setup.maps[mode] = core::map_choice::Fixed{core::Trick::Galeria};
        world().insert_resource(setup);
        engine::set_next_state(world(), client::AppState::InGame);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    core::Game& game() {
        return world().resource_mut<client::session::Match>().bypass_change_detection().game;
    }
    // Events as if this frame's steps had made them.
    void happen(std::vector<core::GameEvent> events) {
        auto frame = world().resource_mut<client::session::FrameEvents>();
        for (auto& e : events) frame->events.push_back(std::move(e));
    }
    float now() { return world().resource<engine::Time>().raw_elapsed.as_secs_f32(); }

    // The feed's rows, oldest first, each as its portraits (the faces on
    // their slot tiles), the tiles, and whether it has the ">" between them.
    struct Row {
        std::vector<engine::Entity> pictures;
        std::vector<engine::Entity> tiles;
        bool arrow = false;
    };
    std::vector<Row> rows() {
        std::vector<Row> out;
        const auto strip = world().query<engine::With<feed::KillFeed>>().single();
        if (!strip) return out;
        const auto* children = world().get<engine::Children>(*strip);
        if (!children) return out;
        for (const engine::Entity r : children->list) {
            if (!world().has<feed::KillFeedRow>(r)) continue;
            Row row;
            if (const auto* parts = world().get<engine::Children>(r))
                for (const engine::Entity part : parts->list) {
                    if (world().has<feed::PortraitFrame>(part)) {
                        row.tiles.push_back(part);
                        row.pictures.push_back(world().get<engine::Children>(part)->list.back());
                    }
                    if (const auto* t = world().get<tx::Text>(part)) row.arrow = row.arrow || t->value == ">";
                }
            out.push_back(row);
        }
        return out;
    }
    // The colour of a portrait's tile: the picture behind the face.
    engine::render::Color tile_colour(engine::Entity tile) {
        return world().get<eui::ImageNode>(world().get<engine::Children>(tile)->list.front())->color;
    }
    bool shows(engine::Entity picture, std::uint32_t sprite) {
        return !client::sprites::node_sprite_differs(*world().get<eui::ImageNode>(picture), sprite);
    }
    std::optional<std::size_t> outfit(std::size_t slot) {
        return client::looks::outfit_of(world().resource<client::looks::Outfits>(), slot);
    }
    std::array<float, 4> box(engine::Entity e) {
        const auto& n = *world().get<eui::ComputedNode>(e);
        const float k = n.inverse_scale_factor;
        return {n.x * k, n.y * k, n.width * k, n.height * k};
    }
};

core::DeathCause flame_of(std::uint8_t owner) { return {core::DeathCauseKind::Flame, owner}; }

class FeedProgram : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"})
            env_.unset(n);
        env_.set("KESTROVA_WINDOW", "1440x810");
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    kestrova::testing::ScopedSwitches env_;
};

}  // namespace

TEST_F(FeedProgram, RowsShowKillerAndVictimAndLeaveInTurn) {
    FeedRun p(core::Mode::Deathmatch);
    p.game().paused = true;  // only the events below happen
    p.happen({ev::PlayerDied{2, flame_of(1)}});
    p.frames(1);
    auto rows = p.rows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].pictures.size(), 2u);
    EXPECT_TRUE(rows[0].arrow);
    // Whatever the slots wear decides the pictures.
    EXPECT_TRUE(p.shows(rows[0].pictures[0], feed::killer_portrait(p.outfit(1), 1)));
    EXPECT_TRUE(p.shows(rows[0].pictures[1], feed::victim_portrait(p.outfit(2), 2)));
    const auto picture = p.box(rows[0].pictures[1]);
    EXPECT_EQ(picture[2], 14.0f);
    EXPECT_EQ(picture[3], 14.0f);
    // Each face on its slot's colour: the greyed face of the fallen says
    // who fell by its tile, as the HUD cards tell the slots apart.
    const auto colour_of = [](std::size_t slot) {
        const auto c = kestrova::client::ui::palette_rgb(slot);
        return engine::render::srgb(c[0], c[1], c[2], 1);
    };
    EXPECT_EQ(p.tile_colour(rows[0].tiles[0]), colour_of(1));
    EXPECT_EQ(p.tile_colour(rows[0].tiles[1]), colour_of(2));
    EXPECT_NE(colour_of(1), colour_of(2));
    const auto tile = p.box(rows[0].tiles[1]);
    EXPECT_EQ(tile[3], 16.0f);  // the strip's own height

    // The row sits at the bottom right of the arena, inside the frame.
    const auto frame = p.box(*p.world().query<engine::With<hud::HudFrame>>().single());
    const auto row_box = p.box(*p.world().query<engine::With<feed::KillFeed>>().single());
    EXPECT_NEAR(row_box[0] + row_box[2], frame[0] + frame[2] - 2, 0.01f);
    EXPECT_NEAR(row_box[1] + row_box[3], frame[1] + frame[3], 0.01f);

    // Own bomb, then gas: the victim alone.
    p.happen({ev::PlayerDied{3, flame_of(3)}});
    p.frames(1);
    p.happen({ev::PlayerDied{0, {core::DeathCauseKind::Gas, 0}}});
    p.frames(1);
    rows = p.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].pictures.size(), 1u);
    EXPECT_FALSE(rows[1].arrow);
    EXPECT_TRUE(p.shows(rows[2].pictures[0], feed::victim_portrait(p.outfit(0), 0)));

    // A fourth death pushes out the oldest; two at once the two oldest.
    p.happen({ev::PlayerDied{1, flame_of(0)}});
    p.frames(1);
    rows = p.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].pictures.size(), 1u);  // the own-bomb row is now the oldest
    EXPECT_EQ(rows[2].pictures.size(), 2u);
    const engine::Entity fourth = rows[2].pictures[0];
    p.happen({ev::PlayerDied{2, flame_of(0)}, ev::PlayerDied{3, flame_of(0)}});
    p.frames(1);
    rows = p.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].pictures[0], fourth);
    // More deaths in one frame than rows: the newest three.
    p.happen({ev::PlayerDied{0, flame_of(1)}, ev::PlayerDied{1, flame_of(2)}, ev::PlayerDied{2, flame_of(3)},
              ev::PlayerDied{3, flame_of(0)}});
    p.frames(1);
    rows = p.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(p.shows(rows[0].pictures[1], feed::victim_portrait(p.outfit(1), 1)));
    EXPECT_TRUE(p.shows(rows[2].pictures[1], feed::victim_portrait(p.outfit(3), 3)));

    // Three seconds of the real clock, the match still paused: gone. Long
    // frames get there sooner.
    p.world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(100);
    const float made = p.now();
    while (p.now() - made <= 2.95f) p.frames(1);
    EXPECT_EQ(p.rows().size(), 3u);
    while (p.now() - made <= 3.05f) p.frames(1);
    EXPECT_EQ(p.rows().size(), 0u);
}

TEST_F(FeedProgram, ClassicMakesNoRowsAndPickUpsFloatTheirNames) {
    FeedRun p(core::Mode::Classic);
    p.game().paused = true;
    p.game().players[0].y = 5 * 256 + 128;  // clear of the top rows, where the text is kept under the clock
    p.happen({ev::PlayerDied{1, flame_of(0)}, ev::ItemPicked{0, core::Item::FullFire}});
    p.frames(1);
    EXPECT_EQ(p.rows().size(), 0u);
    std::vector<engine::Entity> boxes;
    p.world().query<const feed::Floating>().each(
        [&](engine::Entity e, const feed::Floating&) { boxes.push_back(e); });
    ASSERT_EQ(boxes.size(), 1u);
    const engine::Entity box = boxes[0];
    const engine::Entity text = p.world().get<engine::Children>(box)->list.at(0);
    EXPECT_EQ(p.world().get<tx::Text>(text)->value, "MAX FIRE!");
    EXPECT_EQ(p.world().get<tx::TextFont>(text)->size, 7.0f);
    EXPECT_EQ(p.world().get<tx::TextColor>(text)->color, engine::render::srgb(1.0f, 0.8f, 0.3f, 1));

    // Centred on the player, its top 34 above the player's point.
    const core::Player& pl = p.game().players[0];
    const auto& view = p.world().resource<client::camera::View>();
    const float sx = float(pl.x) / 16 - view.scroll[0], sy = float(pl.y) / 16 - view.scroll[1] + 24;
    const auto frame = p.box(*p.world().query<engine::With<hud::HudFrame>>().single());
    const auto first = p.box(box);
    EXPECT_NEAR(first[0] + first[2] / 2, frame[0] + sx, 0.01f);
    EXPECT_NEAR(first[1], frame[1] + sy - 34, 0.01f);

    // Rising 20 pixels a life for its first 60 %, opaque; then fading.
    p.world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(40);
    const float made = p.world().get<feed::Floating>(box)->created;
    while (p.now() - made < 0.45f) p.frames(1);
    p.frames(1);  // the layout follows the node a frame later
    const float u = (p.now() - made) / 0.9f;
    EXPECT_NEAR(p.box(box)[1], first[1] - 20 * std::min(u, 0.6f), 0.5f);
    EXPECT_EQ(p.world().get<tx::TextColor>(text)->color.a, 1.0f);
    while (p.now() - made < 0.8f) p.frames(1);
    const float a = p.world().get<tx::TextColor>(text)->color.a;
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, 0.6f);
    EXPECT_EQ(p.world().get<tx::TextShadow>(text)->color.a, a);
    EXPECT_EQ(p.world().get<tx::TextOutline>(text)->color.a, a);
    while (p.now() - made < 0.92f) p.frames(1);
    EXPECT_FALSE(p.world().alive(box));
}

// A pickup on the first rows would rise over the clock: its text starts low
// enough that, risen, it stays under the strip, straight above the player.
TEST_F(FeedProgram, PickUpTextsOnTheTopRowsStayUnderTheClock) {
    FeedRun p(core::Mode::Classic);
    p.game().paused = true;
    const auto frame = p.box(*p.world().query<engine::With<hud::HudFrame>>().single());
    const auto clock = p.box(*p.world().query<engine::With<hud::ClockBadge>>().single());
    ASSERT_LE(clock[1] + clock[3], frame[1] + feed::kArenaTop);
    p.world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(40);
    for (const int row : {0, 1}) {
        core::Player& pl = p.game().players[0];
        pl.x = 7 * 256 + 128;  // the middle column, under the clock
        pl.y = row * 256 + 128;
        p.happen({ev::ItemPicked{0, core::Item::BlackPowder}});
        p.frames(2);  // made, then laid out
        std::vector<engine::Entity> boxes;
        p.world().query<const feed::Floating>().each(
            [&](engine::Entity e, const feed::Floating&) { boxes.push_back(e); });
        ASSERT_EQ(boxes.size(), 1u) << "row " << row;
        const engine::Entity box = boxes[0];
        const auto& view = p.world().resource<client::camera::View>();
        const float sx = float(pl.x) / 16 - view.scroll[0];
        for (int f = 0; p.world().alive(box); ++f) {
            const auto at = p.box(box);
            const auto text = p.box(p.world().get<engine::Children>(box)->list.at(0));
            EXPECT_GE(text[1], frame[1] + feed::kArenaTop) << "row " << row << ", frame " << f;
            EXPECT_GE(text[1], clock[1] + clock[3]) << "row " << row << ", frame " << f;
            EXPECT_NEAR(at[0] + at[2] / 2, frame[0] + sx, 0.01f) << "row " << row;
            p.frames(1);
        }
    }
}

TEST_F(FeedProgram, BannerNamesTheArenaDuringTheCountdown) {
    FeedRun p(core::Mode::Deathmatch);
    const auto banner = *p.world().query<engine::With<hud::MapBanner>>().single();
    const auto alpha = [&] { return p.world().get<tx::TextColor>(banner)->color.a; };
    ASSERT_EQ(p.game().phase.kind, core::PhaseKind::Countdown);
    // Held at a countdown step: the banner reads the phase of its frame.
    p.game().paused = true;
    const auto at = [&](std::uint16_t timer) {
        p.game().phase = core::Phase::countdown(timer);
        p.frames(1);
    };
    at(150);
    EXPECT_EQ(p.world().get<tx::Text>(banner)->value, "Gallery");
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_NEAR(p.world().get<eui::BackgroundColor>(banner)->color.a, 0.6f, 1e-6f);
    at(100);
    EXPECT_NEAR(alpha(), 0.5f, 1e-6f);
    EXPECT_NEAR(p.world().get<tx::TextShadow>(banner)->color.a, 0.45f, 1e-6f);
    at(90);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(p.world().get<tx::Text>(banner)->value, "");
    // From round 2 on, lower under the two-line round count.
    p.game().round = 2;
    at(150);
    const auto box = *p.world().query<engine::With<hud::MapBannerBox>>().single();
    EXPECT_EQ(p.world().get<eui::Node>(box)->margin.top.value, 30.0f);
}

TEST_F(FeedProgram, PaintBarAndTheTouchPanelsSlot) {
    env_.set("KESTROVA_TOUCH", "1");
    FeedRun p(core::Mode::Paint);
    auto& paint = std::get<core::PaintState>(p.game().mode_state);
    paint.counts = {20, 10, 0, 0};
    p.game().paused = true;
    p.frames(2);
    const auto bar = *p.world().query<engine::With<hud::PaintBar>>().single();
    EXPECT_EQ(*p.world().get<Visibility>(bar), Visibility::Inherited);
    std::array<float, 4> widths{};
    std::array<engine::Entity, 4> segments{};
    p.world().query<const hud::PaintSegment>().each(
        [&](engine::Entity e, const hud::PaintSegment& s) { segments[s.team] = e; });
    for (std::size_t i = 0; i < 4; ++i) widths[i] = p.box(segments[i])[2];
    const auto& view = p.world().resource<client::camera::View>();
    const float cells = float(kestrova::core::open_cells_in_force(p.game()).size());
    const float full = 16 * float(view.cols);
    EXPECT_NEAR(p.world().get<eui::Node>(segments[0])->width.value, 20 / cells * full, 1e-3f);
    EXPECT_NEAR(p.world().get<eui::Node>(segments[1])->width.value, 10 / cells * full, 1e-3f);
    // Laid out to whole screen pixels, one after another from the bar's left.
    EXPECT_NEAR(widths[0], 20 / cells * full, 0.5f);
    EXPECT_NEAR(widths[1], 10 / cells * full, 0.5f);
    EXPECT_EQ(widths[2], 0.0f);
    EXPECT_NEAR(p.box(segments[1])[0], p.box(bar)[0] + widths[0], 0.5f);

    const auto touch_slots = [&] {
        std::vector<std::size_t> slots;
        const auto panel = *p.world().query<engine::With<hud::TouchPowers>>().single();
        for (const engine::Entity c : p.world().get<engine::Children>(panel)->list) {
            if (const auto* k = p.world().get<hud::PowerCount>(c)) slots.push_back(k->slot);
            if (const auto* i = p.world().get<hud::PowerIcon>(c)) slots.push_back(i->slot);
        }
        return slots;
    };
    EXPECT_EQ(touch_slots(), std::vector<std::size_t>(10, 0));
    auto& match = p.world().resource_mut<client::session::Match>().bypass_change_detection();
    match.online = client::session::Online{};
    match.online->seat = 3;
    p.frames(1);
    EXPECT_EQ(touch_slots(), std::vector<std::size_t>(10, 3));
}

// A short film of a four-bot deathmatch from the countdown on, every 4th
// frame over 8 s, into the render tests' shots folder; skipped unless
// KESTROVA_RENDER_SHOTS names it.
TEST_F(FeedProgram, Film) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "feed-film";
    std::filesystem::create_directories(dir);
    FeedRun p(core::Mode::Deathmatch, 0);
    for (int frame = 0; frame < 8 * 60; ++frame) {
        p.frames(1);
        if (frame % 4 != 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%03d.png", frame);
        engine::render::screenshot(p.world(), (dir / name).string());
    }
    p.frames(2);  // the last picture is taken in a later frame
}

// A still with every kind of row and text at once, one pickup on the top row
// under the clock, in each language on a wide, a small and a tall touch
// window; skipped unless KESTROVA_RENDER_SHOTS names the shots folder.
TEST_F(FeedProgram, StillWithRowsAndTexts) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* window;
        bool touch;
        client::Lang lang;
        const char* name;
    };
    const Shot shots[] = {
        {"1440x810", false, client::Lang::En, "en"}, {"1440x810", false, client::Lang::Pt, "pt"},
        {"800x600", false, client::Lang::Es, "es"},  {"800x600", false, client::Lang::En, "en"},
        {"810x1440", true, client::Lang::Pt, "pt"},  {"810x1440", true, client::Lang::Es, "es"},
    };
    for (const Shot& shot : shots) {
        env_.set("KESTROVA_WINDOW", shot.window);
        if (shot.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        FeedRun p(core::Mode::Deathmatch, 0);
        p.world().resource_mut<client::settings::Settings>()->lang = shot.lang;
        p.frames(200);
        // Time held still: the match makes no events of its own and the
        // texts stay where they were made.
        p.world().resource_mut<engine::Clock>()->manual_delta = engine::Duration{};
        core::Player& top = p.game().players[1];
        top.x = 7 * 256 + 128;
        top.y = 1 * 256 + 128;
        p.happen({ev::PlayerDied{2, flame_of(1)}, ev::PlayerDied{3, flame_of(3)},
                  ev::PlayerDied{0, {core::DeathCauseKind::Gas, 0}}, ev::ItemPicked{0, core::Item::FullFire},
                  ev::ItemPicked{2, core::Item::Curse}, ev::ItemPicked{1, core::Item::BombUp}, ev::Scored{3, 1},
                  ev::MultiKill{3, 2}});
        p.frames(3);
        const std::string name = "feed-still-" + std::string(shot.window) + (shot.touch ? "-touch-" : "-") + shot.name;
        engine::render::screenshot(p.world(), (dir / (name + ".png")).string());
        p.frames(2);
    }
    kestrova::client::ui::set_touch_layout(false);
}
