// The battle-royale minimap: what the camera has seen, what was heard, the
// picture, the marks over it and the panel that shows it.

#include <gtest/gtest.h>

#include "client/records/app_state.hpp"
#include "client/camera/resources.hpp"
#include "client/hud/hud.hpp"
#include "client/input/input.hpp"
#include "client/hud/minimap/minimap.hpp"
#include "client/render/br_scenery.hpp"
#include "client/session/session.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace mm = kestrova::client::minimap;
namespace eui = kestrova::engine::ui;
using client::camera::Spectate;
using client::camera::View;

namespace {

// A battle royale on an n-cell floor with a wall ring, player s at cell (s + 1, 1).
core::Game royale(std::int32_t n, std::size_t players = 4, std::uint8_t team_size = 1) {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    g.width = g.height = n;
    g.rules.team_size = team_size;
    g.tiles.assign(static_cast<std::size_t>(n * n), core::floor_tile());
    for (std::int32_t i = 0; i < n; ++i)
        for (const auto& [c, r] : {std::pair{i, 0}, {i, n - 1}, {0, i}, {n - 1, i}})
            g.tiles[core::cell_index(g, c, r)] = core::wall_tile();
    core::BrState br;
    br.zones = {{0, 0, n, n}, {2, 2, 4, 3}};
    br.stages = {{0, 100, 200, 300, 0, 0}};  // start, reveal, shrink start and end, radar period, gas
    g.mode_state = br;
    g.players.resize(players);
    for (std::size_t s = 0; s < players; ++s) {
        g.players[s].slot = static_cast<std::uint8_t>(s);
        g.players[s].team = static_cast<std::uint8_t>(s / team_size);
        g.players[s].x = static_cast<std::int32_t>(s + 1) * 256 + 128;
        g.players[s].y = 256 + 128;
    }
    return g;
}

core::BrState& minimap_br(core::Game& g) { return std::get<core::BrState>(g.mode_state); }

View view_at(float left, float top, std::int32_t cols, std::int32_t rows) {
    View v;
    v.scroll = {left, top};
    v.cols = cols;
    v.rows = rows;
    return v;
}

mm::MiniMap fresh_map(std::int32_t n) {
    mm::MiniMap m;
    m.size = n;
    m.cells.assign(static_cast<std::size_t>(n * n), mm::kUnseen);
    return m;
}

using Px = std::array<int, 4>;
Px pixel(const std::vector<std::uint8_t>& px, std::int32_t n, std::int32_t c, std::int32_t r) {
    const std::size_t i = (static_cast<std::size_t>(r * n + c)) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}
int tint(int channel, int gas) { return (2 * channel + 3 * gas) / 5; }

}  // namespace

TEST(MinimapRules, ScalesOfTheSmallAndTheLargeMap) {
    struct Case {
        std::int32_t side;
        std::int32_t small;
    };
    for (const Case c : {Case{31, 2}, {45, 1}, {55, 1}, {63, 1}}) EXPECT_EQ(mm::small_scale(c.side), c.small) << c.side;
    EXPECT_EQ(mm::large_scale(view_at(0, 0, 30, 17), 63), 4);  // min(456, 256) / 63
    EXPECT_EQ(mm::large_scale(view_at(0, 0, 30, 17), 31), 8);
    EXPECT_EQ(mm::large_scale(view_at(0, 0, 2, 2), 63), 1);    // never below 1
}

TEST(MinimapRules, TheViewMarksWhatItOverlapsStrictly) {
    core::Game g = royale(20);
    g.tiles[core::cell_index(g, 5, 3)] = core::crate_tile();
    g.tiles[core::cell_index(g, 6, 3)] = core::gold_tile(2);
    mm::MiniMap map = fresh_map(20);
    g.total_steps = 77;
    mm::explore(map, g, view_at(5 * 16, 2 * 16, 4, 3));  // left and top edges on cell boundaries
    EXPECT_EQ(map.last_step, 77u);
    const auto at = [&](std::int32_t c, std::int32_t r) { return map.cells[static_cast<std::size_t>(r * 20 + c)]; };
    EXPECT_EQ(at(4, 3), mm::kUnseen);  // left of the view's edge
    EXPECT_EQ(at(5, 1), mm::kUnseen);
    EXPECT_EQ(at(9, 3), mm::kUnseen);  // the loop's extra column lies outside
    EXPECT_EQ(at(5, 5), mm::kUnseen);
    EXPECT_EQ(at(5, 3), mm::kObstacle);
    EXPECT_EQ(at(6, 3), mm::kGround);
    EXPECT_EQ(at(8, 4), mm::kGround);

    // Half a cell in: the extra column and row do overlap; the wall ring is a wall.
    mm::explore(map, g, view_at(-8, -8, 2, 2));
    EXPECT_EQ(at(0, 0), mm::kWall);
    EXPECT_EQ(at(2, 2), mm::kUnseen);
    EXPECT_EQ(at(1, 1), mm::kGround);
    // A crate blown away is seen as ground; what was seen elsewhere stays.
    g.tiles[core::cell_index(g, 5, 3)] = core::floor_tile();
    mm::explore(map, g, view_at(5 * 16, 3 * 16, 1, 1));
    EXPECT_EQ(at(5, 3), mm::kGround);
    EXPECT_EQ(at(0, 0), mm::kWall);

    struct Kind {
        core::TileKind tile;
        std::uint8_t kind;
    };
    for (const Kind k : {Kind{core::TileKind::ItemTile, mm::kGround}, {core::TileKind::Cart, mm::kWall},
                         {core::TileKind::Door, mm::kWall}, {core::TileKind::Barrel, mm::kObstacle},
                         {core::TileKind::BurningItem, mm::kObstacle}, {core::TileKind::Prop, mm::kObstacle}})
        EXPECT_EQ(mm::minimap_kind(k.tile), k.kind) << int(k.tile);
}

TEST(MinimapRules, ExplosionsHeardNearTheFollowedPlayer) {
    core::Game g = royale(63, 4);
    g.players[0].x = 10 * 256 + 128;
    g.players[0].y = 10 * 256 + 128;
    mm::Noise noise;
    client::session::FrameEvents events;
    const Spectate me{std::size_t{3}, 0};  // watching slot 3 once out
    const auto boom = [&](std::vector<std::pair<int, int>> cells, float now) {
        events.events.clear();
        for (const auto& [c, r] : cells) events.events.push_back(core::ev::Explosion{c, r});
        mm::hear(noise, g, events, me, now);
        return noise.blips.size();
    };
    EXPECT_EQ(boom({{12, 10}, {14, 10}}, 1.0f), 1u);  // 2 apart: one blip
    noise.blips.clear();
    EXPECT_EQ(boom({{12, 10}, {16, 10}}, 1.0f), 2u);  // 4 apart: two
    noise.blips.clear();
    EXPECT_EQ(boom({{40, 40}, {-20, 10}}, 1.0f), 2u);  // 30 away on both axes
    noise.blips.clear();
    EXPECT_EQ(boom({{41, 10}, {10, -21}}, 1.0f), 0u);  // 31 away
    EXPECT_EQ(boom({{12, 12}}, 1.0f), 1u);
    EXPECT_EQ(boom({{13, 12}}, 1.6f), 2u);  // near, but the first is half a second old
    EXPECT_EQ(boom({}, 2.99f), 2u);
    EXPECT_EQ(boom({}, 3.0f), 1u);  // the first is 2 s old
    EXPECT_EQ(noise.blips[0], (mm::Blip{13, 12, 1.6f}));
    noise.blips.clear();

    // Out for 59 steps the player still listens; from 60 on, the watched slot 3 at (4, 1).
    g.players[0].x = g.players[0].y = 50 * 256;
    g.players[0].alive = false;
    g.players[0].dead_steps = 59;
    EXPECT_EQ(boom({{4, 1}}, 5.0f), 0u);
    g.players[0].dead_steps = 60;
    EXPECT_EQ(boom({{4, 1}}, 5.0f), 1u);

    core::Game classic = g;
    classic.mode = core::Mode::Classic;
    events.events = {core::ev::Explosion{4, 1}};
    mm::hear(noise, classic, events, me, 10.0f);  // neither added nor aged
    EXPECT_EQ(noise.blips.size(), 1u);
}

TEST(MinimapPicture, DashedOutlineCountsEveryPosition) {
    std::vector<std::uint8_t> px(8 * 8 * 4, 0);
    mm::draw_outline(px, 8, {1, 1, 3, 2}, {9, 9, 9, 255}, true);
    const auto drawn = [&](std::int32_t c, std::int32_t r) { return pixel(px, 8, c, r)[0] == 9; };
    // top row 0 1 [2]; right column [3] 4; bottom row [5] 6 7; left column [8] [9]
    EXPECT_TRUE(drawn(1, 1));
    EXPECT_TRUE(drawn(2, 1));
    EXPECT_FALSE(drawn(3, 1));   // position 2, and again 3 on the right column
    EXPECT_TRUE(drawn(3, 2));    // position 4
    EXPECT_FALSE(drawn(0, 0));
    // Off the picture: positions still count, nothing is written outside.
    std::vector<std::uint8_t> small(4 * 4 * 4, 0);
    mm::draw_outline(small, 4, {-1, -1, 6, 6}, {9, 9, 9, 255}, false);
    EXPECT_EQ(pixel(small, 4, 0, 0)[0], 0);
    EXPECT_EQ(pixel(small, 4, 3, 3)[0], 0);
}

TEST(MinimapPicture, ThemesRoomsGasAndOutlines) {
    constexpr std::int32_t n = 10;
    core::Game g = royale(n);
    minimap_br(g).rooms = {{6, 6, 2, 2}};
    mm::MiniMap map = fresh_map(n);
    map.cells[static_cast<std::size_t>(2 * n + 2)] = mm::kGround;
    map.cells[static_cast<std::size_t>(6 * n + 7)] = mm::kObstacle;  // in the room
    map.cells[static_cast<std::size_t>(7 * n + 7)] = mm::kGround;    // in the room
    const View view = view_at(400, 400, 2, 2);  // off the picture
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));

    client::br_scenery::BrRegions regions;
    regions.width = n;
    regions.rock.assign(static_cast<std::size_t>(n * n), 0);
    regions.rock[static_cast<std::size_t>(4 * n + 4)] = 1;
    regions.rock[static_cast<std::size_t>(8 * n + 8)] = 1;
    regions.theme = 1;  // "cristal"
    mm::paint_pixels(px, map, regions, g, view);
    EXPECT_EQ(pixel(px, n, 0, 5), (Px{240, 240, 236, 255}));  // the whole zone's outline over the edge
    EXPECT_EQ(pixel(px, n, 1, 5), (Px{(2 * 78 + 3 * 22) / 5, (2 * 65 + 3 * 18) / 5, (2 * 121 + 3 * 28) / 5, 235}));
    EXPECT_EQ(pixel(px, n, 2, 2), (Px{78, 65, 121, 235}));  // seen ground
    EXPECT_EQ(pixel(px, n, 4, 4), (Px{72, 67, 96, 235}));   // the world's rock
    EXPECT_EQ(pixel(px, n, 3, 3), (Px{(2 * 78 + 3 * 22) / 5, (2 * 65 + 3 * 18) / 5, (2 * 121 + 3 * 28) / 5, 235}));
    EXPECT_EQ(pixel(px, n, 6, 6), (Px{78 + 52, 65 + 48, 121 + 42, 235}));  // unseen, in the room
    EXPECT_EQ(pixel(px, n, 7, 7), (Px{78 + 52, 65 + 48, 121 + 42, 235}));
    EXPECT_EQ(pixel(px, n, 7, 6), (Px{105, 116, 158, 235}));  // an obstacle in the room is an obstacle

    regions.theme = 255;  // "galeria": the colours without a theme
    mm::paint_pixels(px, map, regions, g, view);
    EXPECT_EQ(pixel(px, n, 2, 2), (Px{92, 70, 56, 235}));
    EXPECT_EQ(pixel(px, n, 3, 3), (Px{22, 18, 28, 235}));
    EXPECT_EQ(pixel(px, n, 6, 6), (Px{138, 124, 100, 235}));
    EXPECT_EQ(pixel(px, n, 4, 4), (Px{70, 70, 88, 235}));

    // Regions by cell: the theme of each cell.
    regions.theme = 254;
    regions.themes.assign(static_cast<std::size_t>(n * n), 0);
    regions.themes[static_cast<std::size_t>(2 * n + 2)] = 7;
    mm::paint_pixels(px, map, regions, g, view);
    EXPECT_EQ(pixel(px, n, 2, 2), (Px{60, 81, 85, 235}));

    // The zone shrunk to (2, 2, 4, 3): everything outside is tinted, edge and
    // rock included, the outline is not; the next zone shows from its reveal.
    regions.theme = 255;
    regions.themes.clear();
    g.round_steps = 300;
    mm::paint_pixels(px, map, regions, g, view);
    EXPECT_EQ(pixel(px, n, 2, 2), (Px{240, 240, 236, 255}));  // the zone's corner
    EXPECT_EQ(pixel(px, n, 3, 3), (Px{22, 18, 28, 235}));     // inside
    EXPECT_EQ(pixel(px, n, 0, 5), (Px{tint(48, 150), tint(48, 190), tint(62, 40), 235}));
    EXPECT_EQ(pixel(px, n, 8, 8), (Px{tint(70, 150), tint(70, 190), tint(88, 40), 235}));
    EXPECT_EQ(pixel(px, n, 4, 5), (Px{tint(22, 150), tint(18, 190), tint(28, 40), 235}));
    g.round_steps = 99;
    mm::paint_pixels(px, map, regions, g, view);
    EXPECT_EQ(pixel(px, n, 3, 2), (Px{22, 18, 28, 235}));     // no next zone yet
    g.round_steps = 100;
    mm::paint_pixels(px, map, regions, g, view);
    EXPECT_EQ(pixel(px, n, 2, 2), (Px{255, 218, 90, 255}));   // dashed: positions 0, 1 drawn
    EXPECT_EQ(pixel(px, n, 4, 2), (Px{22, 18, 28, 235}));     // 2 skipped

    // The view's outline, dashed.
    mm::paint_pixels(px, map, regions, g, view_at(16, 16, 5, 5));
    EXPECT_EQ(pixel(px, n, 1, 1), (Px{190, 200, 220, 255}));
    EXPECT_EQ(pixel(px, n, 3, 1), (Px{22, 18, 28, 235}));

    // No regions: rock follows the live walls until sudden death drops blocks.
    const client::br_scenery::BrRegions none;
    g.tiles[core::cell_index(g, 7, 3)] = core::wall_tile();
    mm::paint_pixels(px, map, none, g, view);
    EXPECT_EQ(pixel(px, n, 7, 3), (Px{70, 70, 88, 235}));
    g.wall_drops = 1;
    mm::paint_pixels(px, map, none, g, view);
    EXPECT_EQ(pixel(px, n, 7, 3), (Px{22, 18, 28, 235}));
}

TEST(MinimapMarks, SizesRingsAndRadar) {
    core::Game g = royale(63, 4, 1);
    // Radar sweeps every 600 steps from step 400: 1000, 1600, ...
    minimap_br(g).stages = {{400, 500, 1800, 3000, 600, 0}};
    client::session::Match match{g, std::nullopt, 1};
    const Spectate me{std::nullopt, 0};
    mm::Noise noise{{{20, 20, 9.0f}}};
    std::vector<mm::Marker> marks;

    mm::map_markers(match, me, noise, 10.0f, 1, marks);
    ASSERT_EQ(marks.size(), 2u);  // the ring and the followed player: no radar yet
    EXPECT_EQ(marks[0].size, 6.0f);
    EXPECT_FLOAT_EQ(marks[0].border->a, 0.5f);
    EXPECT_EQ(marks[0].fill.a, 0.0f);
    EXPECT_EQ(marks[1].size, 5.0f);

    auto& br = minimap_br(match.game);
    br.radar = std::vector<core::RadarBlip>{{1, 5, 5}, {0, 1, 1}, {2, 7, 7}};
    br.radar_step = 1000;
    match.game.round_steps = 1300;
    mm::map_markers(match, me, {}, 10.0f, 1, marks);
    ASSERT_EQ(marks.size(), 3u);  // two enemies from the sweep, not the followed player's own entry
    EXPECT_EQ(marks[0].col, 5);
    EXPECT_FLOAT_EQ(marks[0].fill.a, 0.5f);  // 1000 to 1600, half-way
    EXPECT_FALSE(marks[0].border);
    EXPECT_EQ(marks[0].size, 2.0f);
    match.game.round_steps = 1600;
    mm::map_markers(match, me, {}, 10.0f, 1, marks);
    EXPECT_EQ(marks.size(), 1u);

    // The plan over: every living enemy, wherever it is, at full alpha.
    match.game.round_steps = 3000;
    match.game.players[2].alive = false;
    mm::map_markers(match, me, {}, 10.0f, 4, marks);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].col, 2);
    EXPECT_EQ(marks[0].fill.a, 1.0f);
    EXPECT_EQ(marks[0].size, 6.0f);
    EXPECT_EQ(marks[2].size, 9.0f);
}

TEST(MinimapMarks, TeammatesBlinkAndCarryLabels) {
    core::Game g = royale(63, 8, 4);  // slots 0-3 team 0
    client::session::Match match{g, std::nullopt, 1};
    for (std::size_t s = 1; s < 4; ++s) match.game.players[s].x = match.game.players[1].x;  // one cell
    match.game.players[2].downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 5};
    minimap_br(match.game).stages.clear();  // every enemy shows
    std::vector<mm::Marker> marks;
    const Spectate me{std::nullopt, 0};

    mm::map_markers(match, me, {}, 0.0f, 4, marks);
    ASSERT_EQ(marks.size(), 4u + 3 + 1);
    EXPECT_FALSE(marks[3].diamond);
    ASSERT_TRUE(marks[4].diamond);
    EXPECT_EQ(marks[4].size, 8.0f);
    EXPECT_EQ(marks[4].fill, er::srgb(0.84f, 0.25f, 0.25f));  // team 0
    EXPECT_EQ(marks[5].fill, er::srgb(1.0f, 0.3f, 0.25f));    // downed, blink bit 0
    EXPECT_EQ(marks[7].fill, er::linear(1, 1, 1, 1));          // the followed player, blink bit 0
    EXPECT_EQ(marks[0].fill, er::srgb(0.24f, 0.47f, 0.86f));  // an enemy in its team's colour
    match.game.total_steps = 15;
    mm::map_markers(match, me, {}, 0.0f, 4, marks);
    EXPECT_EQ(marks[5].fill, marks[5].label);
    EXPECT_EQ(marks[7].fill, er::srgb(1.0f, 0.85f, 0.3f));

    std::vector<mm::LabelSpot> labels;
    mm::label_spots(marks, 4, labels);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].x, 4 * 2.5f + 6 + 2);
    EXPECT_EQ(labels[0].y, 4 * 1.5f - 5);
    EXPECT_EQ(labels[1].y, labels[0].y + 8);
    EXPECT_EQ(labels[2].y, labels[0].y + 16);
    EXPECT_EQ(labels[2].slot, 3u);
}

namespace {

// The minimap plugin in a test App over a HUD frame, without a renderer.
class MinimapPanel : public ::testing::Test {
protected:
    void SetUp() override {
        app.init_state(client::AppState::InGame);
        app.insert_resource(engine::KeyInput{});
        app.insert_resource(engine::Gamepads{});
        app.insert_resource(client::input::TouchPad{});
        app.insert_resource(Spectate{});
        app.insert_resource(view_at(0, 0, 30, 17));
        app.add_plugin(mm::plugin);
        app.world().spawn(client::hud::HudFrame{}, eui::Node{});
        app.insert_resource(client::session::Match{royale(31), std::nullopt, 1});
        app.update();
        app.update();
    }
    engine::World& world() { return app.world(); }
    std::vector<engine::Entity> roots() {
        std::vector<engine::Entity> out;
        world().query<engine::With<mm::MapRoot>>().each([&](engine::Entity e) { out.push_back(e); });
        return out;
    }
    const eui::Node& node(engine::Entity e) { return *world().get<eui::Node>(e); }
    bool overlay_open() { return node(roots().at(2)).display == eui::Display::Flex; }
    engine::App app;
};

}  // namespace

TEST_F(MinimapPanel, BuiltUnderTheHudFrameAndOpenedByTheMapControl) {
    const auto r = roots();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(node(r[0]).width, eui::px(64));  // 31 cells at 2 px, and the border
    EXPECT_EQ(node(r[1]).top, eui::px(92));
    EXPECT_FALSE(overlay_open());
    const auto& hint = world().children_of(r[1]);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(world().get<engine::text::Text>(hint[0])->value, "Tab: map");

    struct Case {
        const char* what;
        void (*press)(engine::World&, bool);
    };
    const Case cases[] = {
        {"Tab", [](engine::World& w, bool on) {
             auto keys = w.resource_mut<engine::KeyInput>();
             if (on) keys->press(engine::KeyCode::Tab);
             else keys->release(engine::KeyCode::Tab);
         }},
        {"Select", [](engine::World& w, bool on) {
             auto pads = w.resource_mut<engine::Gamepads>();
             if (pads->list.empty()) pads->list.emplace_back();
             if (on) pads->list[0].buttons.press(engine::GamepadButton::Select);
             else pads->list[0].buttons.release(engine::GamepadButton::Select);
         }},
        {"touch", [](engine::World& w, bool on) { w.resource_mut<client::input::TouchPad>()->extra_held = on; }},
    };
    for (const Case& c : cases) {
        c.press(world(), true);
        app.update();
        EXPECT_TRUE(overlay_open()) << c.what;
        c.press(world(), false);
        app.update();
        EXPECT_FALSE(overlay_open()) << c.what;
    }
    cases[0].press(world(), true);
    world().resource_mut<client::session::Match>()->game.phase = core::Phase::match_over(std::nullopt);
    app.update();
    EXPECT_FALSE(overlay_open());
}

TEST_F(MinimapPanel, ANewMatchBuildsANewMinimapAndPoolsHideWhatIsNotNeeded) {
    auto match = [&] { return world().resource_mut<client::session::Match>(); };
    match()->game.total_steps = 5000;
    minimap_br(match()->game).stages.clear();  // every player shows
    app.update();
    app.update();
    const engine::Entity small_map = world().children_of(roots()[0]).at(0);
    const auto shown_marks = [&] {
        std::size_t n = 0;
        for (const engine::Entity e : world().get<mm::MapPanel>(small_map)->markers)
            if (node(e).display == eui::Display::Flex) ++n;
        return n;
    };
    EXPECT_EQ(shown_marks(), 4u);
    match()->game.players[1].alive = false;
    match()->game.players[2].alive = false;
    app.update();
    EXPECT_EQ(world().get<mm::MapPanel>(small_map)->markers.size(), 4u);
    EXPECT_EQ(shown_marks(), 2u);

    world().resource_mut<mm::MiniMap>()->cells[30 * 31 + 30] = mm::kWall;
    world().resource_mut<mm::Noise>()->blips.push_back({3, 3, 0.0f});
    match()->game.total_steps = 3;  // play again
    app.update();
    EXPECT_TRUE(world().resource<mm::Noise>().blips.empty());
    EXPECT_EQ(world().resource<mm::MiniMap>().cells[30 * 31 + 30], mm::kUnseen);
    EXPECT_EQ(roots().size(), 3u);
    EXPECT_FALSE(world().alive(small_map));

    engine::set_next_state(world(), client::AppState::Menu);
    app.update();
    EXPECT_FALSE(world().has_resource<mm::MiniMap>());
}
