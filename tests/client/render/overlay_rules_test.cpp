// Which cells carry gas, warnings, paint and markers, and where drops fly.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "client/records/match.hpp"
#include "client/render/cell_markers.hpp"
#include "client/render/danger_tiles.hpp"
#include "client/render/drops.hpp"
#include "client/render/gas_overlay.hpp"
#include "client/render/paint_tiles.hpp"
#include "client/render/player_marks.hpp"
#include "client/render/render.hpp"

namespace render = kestrova::client::render;
namespace core = kestrova::core;
namespace er = kestrova::engine::render;
using SpriteId = kestrova::client::sprites::SpriteId;

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// Builds a bare game with blank tiles and players numbered by slot. The mode state is set only for
// GoldRush and Paint, so a test for another mode must not std::get a state from it without storing
// one first.
core::Game arena(core::Mode mode = core::Mode::Classic, int players = 2) {
    core::Game g;
    g.mode = mode;
    g.tiles.assign(static_cast<std::size_t>(g.width * g.height), core::Tile{});
    g.players.resize(static_cast<std::size_t>(players));
    for (int i = 0; i < players; ++i) g.players[static_cast<std::size_t>(i)].slot = static_cast<std::uint8_t>(i);
    if (mode == core::Mode::GoldRush) g.mode_state = core::GoldRushState{};
    if (mode == core::Mode::Paint) g.mode_state = core::PaintState{};
    return g;
}

// The zone is column, row, width and height in a 15 by 13 arena. The collapse stays empty, so the
// zone alone decides where gas lies.
render::GasFrame br_frame(core::CellRect zone) {
    return {.battle_royale = true, .zone = zone, .collapse = {}, .width = 15, .height = 13, .t = 0};
}

}  // namespace

TEST(RenderOverlayGas, PiecesAroundTheZone) {
    const auto frame = br_frame({4, 3, 5, 4});  // columns 4..8, rows 3..6
    struct Case {
        int c, r;
        std::optional<SpriteId> sprite;
        float rotation;
    };
    // Unrotated art fits the left edge and the top left corner. With y upwards, a positive quarter
    // turn is counter-clockwise and carries left to bottom and top left to bottom left. Cells two
    // or more steps out get the interior piece, while cells in the zone or off the arena get
    // nothing.
    const Case cases[] = {
        {3, 2, render::kGasCorner, 0},           {3, 7, render::kGasCorner, kHalfPi},
        {9, 2, render::kGasCorner, -kHalfPi},    {9, 7, render::kGasCorner, 2 * kHalfPi},
        {3, 4, render::kGasEdge, 0},             {9, 4, render::kGasEdge, 2 * kHalfPi},
        {6, 2, render::kGasEdge, -kHalfPi},      {6, 7, render::kGasEdge, kHalfPi},
        {2, 3, render::kGasInterior, 0},         {0, 0, render::kGasInterior, 0},
        {5, 4, std::nullopt, 0},                 {-1, 4, std::nullopt, 0},
        {15, 4, std::nullopt, 0},
    };
    for (const Case& k : cases) {
        const auto look = render::gas_tile_look(frame, k.c, k.r);
        // A mismatch ends the test here, so a look that exists below implies that k.sprite holds a
        // value to compare with.
        ASSERT_EQ(look.has_value(), k.sprite.has_value()) << k.c << "," << k.r;
        if (!look) continue;
        EXPECT_EQ(look->sprite, *k.sprite) << k.c << "," << k.r;
        EXPECT_FLOAT_EQ(look->rotation, k.rotation) << k.c << "," << k.r;
        // The interior is slightly more transparent than the pieces that border the zone.
        EXPECT_FLOAT_EQ(look->alpha, *k.sprite == render::kGasInterior ? 0.86f : 0.94f);
        EXPECT_FALSE(look->flip_x);
        EXPECT_FLOAT_EQ(look->x, 16.0f * k.c + 8);
        EXPECT_FLOAT_EQ(look->y, -(16.0f * k.r + 8));
    }
}

TEST(RenderOverlayGas, WholeArenaZoneAndEmptyZone) {
    const auto whole = br_frame({0, 0, 15, 13});
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 15; ++c) {
            EXPECT_FALSE(render::gas_tile_look(whole, c, r));
            EXPECT_FALSE(render::gas_puff_look(whole, c, r, 0));
        }
    // A zone of no width: every arena cell is gas and plain interior.
    const auto empty = br_frame({7, 6, 0, 3});
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 15; ++c) {
            // Cells such as (6, 7) would touch a border if the zone had any width, and they must
            // not turn into edges here.
            const auto look = render::gas_tile_look(empty, c, r);
            ASSERT_TRUE(look);
            EXPECT_EQ(look->sprite, render::kGasInterior);
        }
}

TEST(RenderOverlayGas, CollapseFromTheRight) {
    // Side 1 with three columns covers 15 - 3 = 12 up to 14, so column 11 stays clear and column
    // 12 is the front.
    render::GasFrame f{.battle_royale = false, .zone = {}, .collapse = {1, 3}, .width = 15, .height = 13, .t = 0};
    EXPECT_FALSE(render::gas_tile_look(f, 11, 5));
    const auto front = render::gas_tile_look(f, 12, 5);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->sprite, render::kGasEdge);
    // The edge art has its gas on the left. A collapse mirrors it for the right side, where the
    // battle royale border uses a half turn.
    EXPECT_TRUE(front->flip_x);
    EXPECT_FLOAT_EQ(front->alpha, 0.94f);
    for (int c : {13, 14}) {
        const auto deep = render::gas_tile_look(f, c, 5);
        ASSERT_TRUE(deep);
        EXPECT_EQ(deep->sprite, render::kGasInterior);
        EXPECT_FALSE(deep->flip_x);
        EXPECT_FLOAT_EQ(deep->alpha, 0.86f);
    }
    // Puffs: only column 14 is two deep; hash 0 carries a puff.
    EXPECT_FALSE(render::gas_puff_look(f, 12, 5, 0));
    // Column 13 already uses the interior piece, yet it is just one column behind the front, and a
    // puff needs two.
    EXPECT_FALSE(render::gas_puff_look(f, 13, 5, 0));
    const auto puff = render::gas_puff_look(f, 14, 5, 0);
    ASSERT_TRUE(puff);
    EXPECT_FLOAT_EQ(puff->alpha, 0.84f * 0.72f);  // t = 0
    EXPECT_EQ(puff->sprite, render::kGasPuff);
    EXPECT_FALSE(render::gas_puff_look(f, 14, 5, 1));  // hash not a multiple of 3

    // A collapse from the left: the front column is n - 1, not flipped.
    f.collapse = {0, 2};
    EXPECT_EQ(render::gas_tile_look(f, 1, 0)->sprite, render::kGasEdge);
    EXPECT_FALSE(render::gas_tile_look(f, 1, 0)->flip_x);
    EXPECT_EQ(render::gas_tile_look(f, 0, 0)->sprite, render::kGasInterior);
    EXPECT_FALSE(render::gas_tile_look(f, 2, 0));
    // No collapse under way: nothing.
    for (core::EscapeGas none : {core::EscapeGas{core::kNoEscape, 4}, core::EscapeGas{0, 0}}) {
        f.collapse = none;
        EXPECT_FALSE(render::gas_active(f));
        EXPECT_FALSE(render::gas_tile_look(f, 0, 0));
    }
}

TEST(RenderOverlayGas, PuffsStayNearTheirCellAndAnimate) {
    const auto base = br_frame({6, 5, 3, 3});
    // Depth: the first ring carries none, the second does.
    EXPECT_FALSE(render::gas_puff_look(base, 5, 6, 0));
    // The zone starts at column 6, so column 5 is the first ring and column 4 the second. Here the
    // second ring already puffs, whereas the collapse needs its third column.
    EXPECT_TRUE(render::gas_puff_look(base, 4, 6, 0));
    // The product is 0xC0906030. Being a multiple of 3 it earns a puff, and its second and third
    // bytes, 0x60 and 0x90, differ, so a mix-up of the two axes would show.
    const std::uint32_t h = 0x40302010u * 3;
    for (float t : {0.0f, 1.3f, 17.0f, 333.3f}) {
        auto f = base;
        f.t = t;
        const auto p = render::gas_puff_look(f, 1, 1, h);
        ASSERT_TRUE(p);
        // Each hash byte becomes a fixed offset of at most 4.4 units either way; 0x60 gives about
        // -1.09 in x. The hash, not the time, sets it, so a puff keeps its place between frames.
        const float jx = (static_cast<float>((h >> 8) & 0xFF) / 255 - 0.5f) * 8.8f;
        const float jy = (static_cast<float>((h >> 16) & 0xFF) / 255 - 0.5f) * 8.8f;
        // Cell (1, 1) has its centre at (24, -24). Time may move the puff no more than 2.4 units
        // sideways and 2 units up or down from its offset spot; the small extra allows for float
        // rounding.
        EXPECT_LE(std::abs(p->x - (24 + jx)), 2.4f + 1e-3f);
        EXPECT_LE(std::abs(p->y - (-24 + jy)), 2.0f + 1e-3f);
        EXPECT_GE(p->scale, 1.85f);
        EXPECT_LE(p->scale, 2.7f);
        // The hash is added to the frame number before the wrap to four pictures, so neighbouring
        // puffs need not animate in step.
        EXPECT_EQ(p->sprite, render::kGasPuff + (h + render::gas_anim_frame(t)) % 4);
    }
    // Negative time is held at frame 0, which keeps the unsigned frame number from wrapping.
    EXPECT_EQ(render::gas_anim_frame(-3.0f), 0u);
    EXPECT_EQ(render::gas_anim_frame(1.0f), 4u);
}

TEST(RenderOverlayDanger, WarnedPlayers) {
    kestrova::client::session::Match m;
    m.game = arena(core::Mode::Classic, 3);
    m.local_players = 2;
    for (auto& p : m.game.players) p.canary = true;
    // Positions count 256 units per cell, so 868 falls in column 3.
    m.game.players[0].x = 3 * 256 + 100;
    m.game.players[0].y = 2 * 256;
    // Plain integer division would round -1 towards zero and put the player in column 0.
    m.game.players[1].x = -1;  // floor division: column -1
    m.game.players[1].y = 0;
    EXPECT_EQ(render::warned_cells(m), (std::vector<core::GridCell>{{3, 2}, {-1, 0}}));
    m.game.players[1].alive = false;
    m.game.players[0].canary = false;
    EXPECT_TRUE(render::warned_cells(m).empty());  // slot 2 is not at this machine
    // Online: only this machine's seat counts, whatever the local count.
    m.online.emplace().seat = 2;
    m.game.players[2].x = 256 * 5;
    m.game.players[2].y = 256 * 5;
    m.game.players[0].canary = true;
    EXPECT_EQ(render::warned_cells(m), (std::vector<core::GridCell>{{5, 5}}));
}

TEST(RenderOverlayDanger, WhichCellsWarnAndHowStrongly) {
    struct Case {
        std::uint16_t v;
        std::optional<float> alpha;
    };
    // Strength falls in a straight line from 0.95 at 0 to 0.35 at 150 and then stays there; 75 is
    // halfway, at 0.65. The two top values stand apart: 0xFFFE warns at a fixed 0.65 and 0xFFFF
    // gives no warning.
    for (const Case& k : {Case{0, 0.95f}, Case{75, 0.65f}, Case{150, 0.35f}, Case{300, 0.35f},
                          Case{0xFFFE, 0.65f}, Case{0xFFFF, std::nullopt}}) {
        const auto a = render::warn_alpha(k.v);
        ASSERT_EQ(a.has_value(), k.alpha.has_value()) << k.v;
        if (a) {
            EXPECT_NEAR(*a, *k.alpha, 1e-6f) << k.v;
        }
    }
    const int w = 15, h = 13;
    // A uniform value of 10 would warn everywhere, so distance and arena bounds alone decide the
    // next checks.
    std::vector<std::uint16_t> map(static_cast<std::size_t>(w * h), 10);
    const std::vector<core::GridCell> corner{{0, 0}};
    // The reach is 4 cells on each axis, counted separately, so the diagonal cell (4, 4) is still
    // inside the square.
    EXPECT_TRUE(render::warn_tile_alpha(corner, map, w, h, 4, 4));
    EXPECT_FALSE(render::warn_tile_alpha(corner, map, w, h, 5, 0));   // out of reach
    EXPECT_FALSE(render::warn_tile_alpha(corner, map, w, h, -1, 0));  // near but off the arena
    EXPECT_FALSE(render::warn_tile_alpha(corner, {}, w, h, 0, 0));    // no map
    // Index 1 is column 1 of row 0: a cell well within reach stays dark when the map has no danger
    // for it.
    map[1] = 0xFFFF;
    EXPECT_FALSE(render::warn_tile_alpha(corner, map, w, h, 1, 0));
    // Two warned players: the union of both squares.
    const std::vector<core::GridCell> two{{0, 0}, {14, 12}};
    EXPECT_TRUE(render::warn_tile_alpha(two, map, w, h, 10, 8));
    EXPECT_TRUE(render::warn_tile_alpha(two, map, w, h, 2, 2));
    // Cell (7, 6) is 7 columns and 6 rows from both players, so it lies between the two squares.
    EXPECT_FALSE(render::warn_tile_alpha(two, map, w, h, 7, 6));
}

TEST(RenderOverlayPaint, TeamTilesAndPops) {
    auto g = arena(core::Mode::Paint);
    // Cells are stored row by row, 15 to a row, each with a painted flag and a team number.
    auto& cells = std::get<core::PaintState>(g.mode_state).cells;
    cells[3 + 15 * 2] = {true, 1};
    cells[14 + 15 * 12] = {true, 7};
    EXPECT_EQ(render::paint_team_at(g, 3, 2), std::optional<std::uint8_t>(1));
    EXPECT_EQ(render::paint_team_at(g, 14, 12), std::optional<std::uint8_t>(7));
    EXPECT_FALSE(render::paint_team_at(g, 4, 2));
    // Column 15 would be index 15, the first cell of row 1, so the column must be checked before
    // the index is formed.
    EXPECT_FALSE(render::paint_team_at(g, 15, 0));
    // The paint state is still stored, so the mode itself has to be tested and not just the kind
    // of state held.
    g.mode = core::Mode::Classic;
    EXPECT_FALSE(render::paint_team_at(g, 3, 2));

    // Four colours repeat, so team 7 shares one with team 3, although paint_team_at still reports
    // 7.
    EXPECT_EQ(render::paint_team_colour(7), render::paint_team_colour(3));
    EXPECT_EQ(render::paint_team_colour(1), er::srgb(0.02f, 0.56f, 1.0f, 0.82f));

    // These two variables are the tile's memory. Each step compares the new team with shown,
    // updates both on a change, and derives the scale from the time since changed, so the calls
    // below must keep their order.
    std::optional<std::uint8_t> shown;
    float changed = render::kNever;
    auto s = render::paint_tile_step(shown, changed, std::nullopt, 1.0f);
    EXPECT_FALSE(s.visible);
    EXPECT_FLOAT_EQ(s.scale, 1.0f);  // never changed
    s = render::paint_tile_step(shown, changed, 0, 2.0f);
    EXPECT_TRUE(s.visible && s.recolour);
    EXPECT_FLOAT_EQ(s.scale, 1.28f);
    s = render::paint_tile_step(shown, changed, 0, 2.07f);  // same team: no new pop
    EXPECT_FALSE(s.recolour);
    // After 0.07 s three quarters of the extra 0.28 is gone, leaving 1.07: the pop shrinks quickly
    // at first and then eases out.
    EXPECT_NEAR(s.scale, 1.28f - 0.28f * 0.75f, 1e-5f);
    s = render::paint_tile_step(shown, changed, 0, 2.5f);
    EXPECT_FLOAT_EQ(s.scale, 1.0f);
    s = render::paint_tile_step(shown, changed, 2, 3.0f);  // another team
    EXPECT_TRUE(s.recolour);
    EXPECT_FLOAT_EQ(s.scale, 1.28f);
    s = render::paint_tile_step(shown, changed, std::nullopt, 4.0f);  // cleared: hides, pops
    EXPECT_FALSE(s.visible);
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(changed, 4.0f);
}

TEST(RenderOverlayMarkers, GoldRushDust) {
    auto g = arena(core::Mode::GoldRush);
    auto& gr = std::get<core::GoldRushState>(g.mode_state);
    gr.spots = {{1, 1}, {2, 2}, {3, 3}};
    gr.next_cave_in = 1000;
    struct Case {
        std::uint32_t clock;
        SpriteId sprite;
    };
    // The picture depends on the steps left until 1000: 40 or more give 94, 39 down to 20 give 95,
    // and fewer give 96. At 1010 the time has passed, and the unsigned difference must not wrap to
    // a huge number and pick 94.
    for (const Case& k : {Case{940, 94}, Case{960, 94}, Case{961, 95}, Case{980, 95}, Case{981, 96}, Case{1000, 96},
                          Case{1010, 96}, Case{900, 94}}) {
        g.round_steps = k.clock;
        EXPECT_EQ(render::dust_sprite(g), k.sprite) << k.clock;
    }
    EXPECT_EQ(render::dust_cell(g, 2), (core::GridCell{3, 3}));
    EXPECT_FALSE(render::dust_cell(g, 3));
    gr.spots.clear();
    EXPECT_FALSE(render::dust_cell(g, 0));
    // The clock is still 900 from the last case, which gave 94 while spots existed. An empty list
    // alone switches the answer to 96.
    EXPECT_EQ(render::dust_sprite(g), 96u);
    // The base is the middle of a cell's bottom edge: 16 * 2 + 8 = 40 and -16 * (3 + 1) = -64.
    EXPECT_EQ(render::cell_base({2, 3}), (std::array<float, 2>{40, -64}));
}

TEST(RenderOverlayMarkers, DigCracks) {
    auto g = arena();
    g.tiles[5 + 15 * 4].kind = core::TileKind::Crate;
    auto& p = g.players[0];
    p.digging = true;
    p.dig_cell = {5, 4};
    p.dig_progress = 20;
    // A crack needs an existing player who is digging, progress above zero and a crate still in
    // the dug cell. The checks below remove one condition at a time and restore it before the
    // next.
    EXPECT_EQ(render::crack_cell(g, 0), (core::GridCell{5, 4}));
    EXPECT_FALSE(render::crack_cell(g, 5));  // no such player
    // Each of the three crack pictures lasts 15 steps, and the pairs sit on both sides of each
    // change.
    for (auto [progress, sprite] : {std::pair{1, 2414}, {14, 2414}, {15, 2415}, {29, 2415}, {30, 2416}, {44, 2416}})
        EXPECT_EQ(render::crack_sprite(static_cast<std::uint16_t>(progress)), static_cast<SpriteId>(sprite));
    p.dig_progress = 0;
    EXPECT_FALSE(render::crack_cell(g, 0));
    p.dig_progress = 20;
    g.tiles[5 + 15 * 4].kind = core::TileKind::Floor;  // blown up under the digger
    EXPECT_FALSE(render::crack_cell(g, 0));
    g.tiles[5 + 15 * 4].kind = core::TileKind::Crate;
    p.digging = false;
    EXPECT_FALSE(render::crack_cell(g, 0));
}

TEST(RenderOverlayMarkers, RespawnSpots) {
    auto g = arena(core::Mode::Deathmatch);
    auto& p = g.players[1];
    p.alive = false;
    EXPECT_FALSE(render::respawn_cell(g, 1));  // no spot: no respawn in this mode
    p.respawn_found = true;
    p.respawn_cell = {6, 7};
    EXPECT_EQ(render::respawn_cell(g, 1), (core::GridCell{6, 7}));
    p.alive = true;
    EXPECT_FALSE(render::respawn_cell(g, 1));
    // Countdown 20 blinks every 6 steps, 19 every 3.
    EXPECT_EQ(render::respawn_sprite(5, 20), 97u);
    EXPECT_EQ(render::respawn_sprite(6, 20), 98u);
    EXPECT_EQ(render::respawn_sprite(3, 19), 98u);
    EXPECT_EQ(render::respawn_sprite(6, 19), 97u);
    // A fifth of the player's colour is added to 0.8 of white before the sRGB conversion, so even
    // a zero channel comes out at 0.8.
    const er::Color mixed = render::respawn_colour({0.0f, 0.5f, 1.0f});
    const er::Color want = er::srgb(0.8f, 0.9f, 1.0f, 1.0f);
    EXPECT_NEAR(mixed.r, want.r, 1e-5f);
    EXPECT_NEAR(mixed.g, want.g, 1e-5f);
    EXPECT_NEAR(mixed.b, want.b, 1e-5f);
}

TEST(RenderOverlayDrops, LaunchRules) {
    auto g = arena(core::Mode::GoldRush);
    g.players[1].x = 256 * 3 + 128;
    g.players[1].y = 256 * 2;
    for (auto [amount, sprite] : {std::pair{1, 88}, {3, 89}, {7, 90}}) {
        // The event names the landing cell first and the source cell second. The plan keeps the
        // target as a cell but turns the source into its centre in arena units, (1, 2) becoming
        // (24, -40).
        const auto plan = render::drop_plan(core::ev::GoldDropped{4, 5, 1, 2, static_cast<std::uint8_t>(amount)}, g);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->sprite, static_cast<SpriteId>(sprite));
        EXPECT_EQ(plan->gold, amount);
        EXPECT_EQ(plan->from, (std::array<float, 2>{24, -40}));
        EXPECT_EQ(plan->to, (std::array<std::int32_t, 2>{4, 5}));
        EXPECT_FLOAT_EQ(plan->duration, 0.3f);
        EXPECT_FALSE(plan->banked);
    }
    const auto item = render::drop_plan(core::ev::ItemDropped{2, 2, 0, 0, core::Item::FireUp}, g);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->item, core::Item::FireUp);
    EXPECT_EQ(item->gold, 0);

    const auto bank = render::drop_plan(core::ev::GoldBanked{1, 0}, g);
    ASSERT_TRUE(bank);
    // Banked gold flies to cell (7, 6), the middle of the 15 by 13 arena. It starts at the
    // player's exact position, 896 / 16 = 56 and -512 / 16 = -32, not at a cell centre.
    EXPECT_EQ(bank->to, (std::array<std::int32_t, 2>{7, 6}));
    EXPECT_EQ(bank->from, (std::array<float, 2>{56, -32}));
    EXPECT_TRUE(bank->banked);
    EXPECT_FLOAT_EQ(bank->duration, 0.25f);
    EXPECT_FALSE(render::drop_plan(core::ev::GoldBanked{9, 0}, g));  // no such slot
    for (core::Mode m : {core::Mode::Classic, core::Mode::Deathmatch, core::Mode::Paint, core::Mode::BattleRoyale}) {
        g.mode = m;
        EXPECT_FALSE(render::drop_plan(core::ev::GoldBanked{1, 0}, g));
    }
    EXPECT_FALSE(render::drop_plan(core::ev::CaveIn{1, 1}, g));
}

TEST(RenderOverlayDrops, WhenADropLands) {
    const std::array<float, 2> from{8, -8};
    const std::array<std::int32_t, 2> to{2, 0};  // centre (40, -8)
    EXPECT_EQ(render::drop_position(from, to, 1.0f, 0.3f, 1.0f), (std::array<float, 2>{8, -8}));
    // Halfway through, x is midway between 8 and 40. The straight path would stay at y = -8, so
    // the arc adds 14 units at its top.
    EXPECT_EQ(render::drop_position(from, to, 1.0f, 0.5f, 1.25f), (std::array<float, 2>{24, 6}));  // arc top
    EXPECT_FALSE(render::drop_position(from, to, 1.0f, 0.3f, 1.31f));
    EXPECT_FALSE(render::drop_position(from, to, 1.0f, 0.3f, 9.0f));  // a long frame skips the landing
    // Quarter pixels.
    const auto p = render::drop_position({0, 0}, {0, 0}, 0.0f, 1.0f, 0.1f);
    ASSERT_TRUE(p);
    // Four times a position in quarter pixels is a whole number, so no fraction may remain.
    EXPECT_FLOAT_EQ(std::fmod((*p)[0] * 4, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(std::fmod((*p)[1] * 4, 1.0f), 0.0f);
}

TEST(RenderOverlayMarks, WhichMarksShow) {
    core::Player p;
    EXPECT_TRUE(render::ring_shown(p));
    p.downed_cause = core::DeathCause{};
    EXPECT_FALSE(render::ring_shown(p));
    p.downed_cause.reset();
    p.body = core::body::Launched{};
    EXPECT_FALSE(render::ring_shown(p));
    EXPECT_FALSE(render::celebration_body_shown(p));
    // A ride hides the ring while closing is 0, and a count of 3 still shows it.
    p.body = core::body::Riding{.closing = 0, .travel = 0, .to = {}};
    EXPECT_FALSE(render::ring_shown(p));
    p.body = core::body::Riding{.closing = 3, .travel = 0, .to = {}};
    EXPECT_TRUE(render::ring_shown(p));
    p.body = core::body::OnFoot{};
    // A player placed far outside the arena must not leave a ring behind.
    p.x = -1'000'000;
    EXPECT_FALSE(render::ring_shown(p));
    p.x = 0;

    EXPECT_FALSE(render::roller_icon_shown(p));
    // 480 / 6 = 80 is even and would be hidden by the blink rule, so this also checks that a long
    // timer shows steadily.
    p.roller_timer = 480;
    EXPECT_TRUE(render::roller_icon_shown(p));
    p.roller_timer = 119;  // blinking: 119 / 6 = 19, odd
    EXPECT_TRUE(render::roller_icon_shown(p));
    p.roller_timer = 115;  // 19 still
    EXPECT_TRUE(render::roller_icon_shown(p));
    p.roller_timer = 113;  // 18, even
    EXPECT_FALSE(render::roller_icon_shown(p));
    p.body = core::body::Launched{};
    p.roller_timer = 480;
    EXPECT_TRUE(render::roller_icon_shown(p));  // rises with the player

    auto g = arena(core::Mode::GoldRush, 5);
    std::get<core::GoldRushState>(g.mode_state).bag = {0, 4, 9, 10};
    EXPECT_EQ(render::carried_gold(g, 3), 10);
    // Slot 4 was given no gold, so it reads as zero.
    EXPECT_EQ(render::carried_gold(g, 4), 0);
    EXPECT_EQ(render::bag_sprite(4), 91u);
    EXPECT_EQ(render::bag_sprite(9), 92u);
    EXPECT_EQ(render::bag_sprite(10), 93u);
    // The tint needs both a full bag of 10 and the right moment of the clock: 16 lights it, 8 does
    // not, and a bag of 9 stays plain at 16.
    EXPECT_EQ(render::bag_tint(10, 16), (std::array<float, 3>{1.4f, 1.25f, 0.8f}));
    EXPECT_EQ(render::bag_tint(10, 8), (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(render::bag_tint(9, 16), (std::array<float, 3>{1, 1, 1}));
    g.mode = core::Mode::Classic;
    EXPECT_EQ(render::carried_gold(g, 3), 0);
    EXPECT_GT(render::bag_offset(core::Dir::Up)[2], 0);
    EXPECT_LT(render::bag_offset(core::Dir::Right)[2], 0);

    // Celebrations take six pictures each from 9749, so 2 starts at 9749 + 12 = 9761. The second
    // argument matters too: with 106 in place of 10, the same 2 falls back to 9749.
    EXPECT_EQ(render::celebration_sprite(2, 10, 0.0f), 9761u);
    EXPECT_EQ(render::celebration_sprite(9, 10, 0.9f), 9749u + 30 + 1);
    EXPECT_EQ(render::celebration_sprite(2, 106, 0.0f), 9749u);
}
