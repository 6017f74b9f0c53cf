/*
 * Builds small game states, runs the match lighting over them and checks the colour, size, place
 * and order of the lights that come out. One helper pushes the corner lights and then the frame's
 * own lights into the same Lighting, so its counts include both. The flame and tile tests call
 * light_match_frame directly at time 0, which makes index 0 the first light of the match itself.
 * The last test follows an overfull list into the light map's parameters and checks the cell range
 * of a masked view.
 */
#include <gtest/gtest.h>

#include "client/camera/lighting.hpp"
#include "client/camera/materials.hpp"
#include "client/render/match_lights.hpp"
#include "client/render/players_support.hpp"

namespace kestrova::client::render {
namespace {

using settings::EffectsLevel;
using testing::four_players;
using testing::still;

camera::Lighting lit(const core::Game& g, EffectsLevel e, const camera::View& view = {}) {
    camera::Lighting l;
    push_corner_lights(l, g, 0, e, 1.0f);
    light_match_frame(l, g, still(g), view, e, 1.0f);
    return l;
}

// The helper runs both light sources even at Minimal, so an empty list shows that each of them
// respects the effects level.
TEST(RenderLights, MinimalIsPlainAndDark) {
    const camera::Lighting l = lit(four_players(), EffectsLevel::Minimal);
    EXPECT_TRUE(l.lights.empty());
    EXPECT_EQ(l.ambient, (std::array{1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(l.outside, 0.8f);
    EXPECT_EQ(l.vignette, 0);
}

TEST(RenderLights, CornersPlayersAndPause) {
    core::Game g = four_players();
    EXPECT_EQ(lit(g, EffectsLevel::Low).lights.size(), 4u);      // corners only
    EXPECT_EQ(lit(g, EffectsLevel::High).lights.size(), 4u + 4);  // and a lamp per player
    g.paused = true;
    EXPECT_FLOAT_EQ(lit(g, EffectsLevel::Low).saturation, 0.25f);
    g.mode = core::Mode::BattleRoyale;
    EXPECT_EQ(lit(g, EffectsLevel::Low).lights.size(), 0u);
}

TEST(RenderLights, FlamesFadeAndCentresShineWider) {
    core::Game g = four_players();
    g.flames[core::cell_index(g, 5, 5)] = core::Flame{1, 6, core::kFlameCentre, 0, false};
    g.flames[core::cell_index(g, 6, 5)] = core::Flame{1, 30, core::kFlameRight, 0, false};
    camera::Lighting l;
    light_match_frame(l, g, still(g), {}, EffectsLevel::Low, 0);
    ASSERT_EQ(l.lights.size(), 2u);
    EXPECT_FLOAT_EQ(l.lights[0].intensity, 0.5f * 0.45f);
    EXPECT_FLOAT_EQ(l.lights[0].radius, 46 * 0.96f);
    EXPECT_FLOAT_EQ(l.lights[1].intensity, 0.4f * 0.45f);
    // Cells are 16 units wide and y grows upwards, so the centre of cell (5, 5) is (88, -88).
    EXPECT_FLOAT_EQ(l.lights[0].x, 16 * 5 + 8);
    EXPECT_FLOAT_EQ(l.lights[0].y, -16 * 5 - 8);
}

TEST(RenderLights, TilesBombsAndRespawns) {
    core::Game g = four_players();
    g.tiles[core::cell_index(g, 2, 3)] = core::Tile{core::TileKind::ItemTile, static_cast<std::uint8_t>(core::Item::Life), 0};
    g.tiles[core::cell_index(g, 4, 3)] = core::Tile{core::TileKind::BurningGold, 3, 0};
    core::Bomb b;
    b.remote = true;
    g.bombs.push_back(b);
    g.players[2].alive = false;
    g.players[2].respawn_found = true;
    g.players[2].respawn_cell = {7, 7};
    camera::Lighting l;
    light_match_frame(l, g, still(g), {}, EffectsLevel::Low, 0);
    // The order is bomb, item tile, burning gold, respawn spot; the index checks below depend on
    // it.
    ASSERT_EQ(l.lights.size(), 4u);
    EXPECT_EQ(l.lights[0].color, (std::array{1.0f, 0.25f, 0.2f}));  // the remote's diode, lit at t = 0
    EXPECT_FLOAT_EQ(l.lights[0].intensity, 0.4f * 0.45f);
    EXPECT_EQ(l.lights[1].color, item_light(static_cast<std::uint8_t>(core::Item::Life)));
    // Row 3 has its centre at -56, and the gold's light sits 6 units above it, at -50.
    EXPECT_FLOAT_EQ(l.lights[2].y, -16 * 3 - 8 + 6);
    EXPECT_FLOAT_EQ(l.lights[3].radius, 26);
    // Out-of-range values share one fallback colour instead of reading past a table.
    EXPECT_EQ(item_light(0), item_light(200));
    EXPECT_EQ(theme_lantern(255), theme_lantern(250));
}

TEST(RenderLights, NeverMoreThanTheMapTakesAndOnlyTheWindowInBattleRoyale) {
    core::Game g = four_players();
    for (auto& f : g.flames) f = core::Flame{1, 20, 0, 0, false};
    const camera::Lighting l = lit(g, EffectsLevel::High);
    EXPECT_GT(l.lights.size(), camera::kMaxLights);
    const camera::LitParams p = camera::lit_params_for(l, {480, 270}, {0, 0}, camera::arena_rect(nullptr, {480, 270}, {0, 0}), 0);
    EXPECT_EQ(p.effects[1], static_cast<float>(camera::kMaxLights));  // the light map takes the first 96
    camera::View view;
    view.masked = true;
    view.cols = 3;
    view.rows = 2;
    view.scroll = {32, 16};
    const CellRange r = light_cells(g, view);
    // The scroll of (32, 16) puts the window at columns 2 to 4 and rows 1 to 2. Each range starts
    // one cell before the window and its end is one past the window's own end: 2 - 1 = 1 and 2 + 3
    // + 1 = 6.
    EXPECT_EQ(r.col0, 1);
    EXPECT_EQ(r.col1, 6);
    EXPECT_EQ(r.row0, 0);
    EXPECT_EQ(r.row1, 4);
    EXPECT_TRUE(in_view(view, 2, 1));
    // Column 5 is the first one right of the window: in_view gives no margin there, unlike
    // light_cells.
    EXPECT_FALSE(in_view(view, 5, 1));
}

}  // namespace
}  // namespace kestrova::client::render
