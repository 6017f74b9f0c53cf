// The scenery pieces frame by frame: dust and shadows of struck shoring,
// steam and jets of the vents, crystal flames, cage doors and lamps, the
// over-paint, splashes, and the lights of them all.

#include <gtest/gtest.h>

#include <cmath>

#include "client/render/render_maps_rules.hpp"
#include "client/render/cell_tiles.hpp"
#include "core/tricks/vent_queries.hpp"
#include "core/maps/layout_in_force.hpp"
#include "render_maps_support.hpp"

using namespace kestrova::testing::scenery;

namespace {

// Runs check on the pieces that pick accepts. Entities lacking a sprite, transform or visibility
// are passed over, and with no match check never runs, so callers also count or collect what they
// saw.
template <typename Piece, typename Pick, typename Check>
void each_piece(engine::World& world, Pick pick, Check check) {
    world.query<const Piece, const client::sprites::Sprite, const er::Transform, const er::Visibility>().each(
        [&](const Piece& p, const client::sprites::Sprite& s, const er::Transform& t, const er::Visibility& v) {
            if (pick(p)) check(p, s, t, v);
        });
}

}  // namespace

TEST_F(Scenery, StruckShoringDropsDustOverItsShadow) {
    start(match_on(core::Trick::Escorada));
    auto& shoring = std::get<core::trick_state::Escorada>(game().trick_state);
    const core::GridCell prop{4, 3};
    // 66 is where the countdown starts: collapse_progress(66, 0) is 0, so this frame must show the
    // first dust sprite and the starting alphas, 0.55 for dust and 0.2 for the shadow.
    shoring.props_hit.push_back({prop.col, prop.row, 66, 0});
    frame();
    std::size_t dust = 0, shadows = 0;
    each_piece<rm::CeilingDust>(world(), [](const rm::CeilingDust&) { return true; },
                                [&](const rm::CeilingDust& d, const client::sprites::Sprite& s, const er::Transform&,
                                    const er::Visibility& v) {
                                    EXPECT_EQ(shown(v), d.prop == prop);
                                    if (!shown(v)) return;
                                    ++dust;
                                    EXPECT_FLOAT_EQ(s.color.a, 0.55f);
                                    EXPECT_TRUE(shows(s, 94));
                                });
    world().query<const rm::CeilingShadow, const client::sprites::Sprite, const er::Visibility>().each(
        [&](const rm::CeilingShadow& d, const client::sprites::Sprite& s, const er::Visibility& v) {
            EXPECT_EQ(shown(v), d.prop == prop);
            if (!shown(v)) return;
            ++shadows;
            EXPECT_FLOAT_EQ(s.color.a, 0.2f);
        });
    EXPECT_EQ(dust, 3u);  // the open cells around (4, 3): the walls above and below cover the rest
    EXPECT_EQ(shadows, dust);

    // A covered cell turned solid hides its pieces at once; the collapse
    // itself hides all of them.
    game().tiles[core::cell_index(game(), 4, 3)].kind = core::TileKind::Wall;
    frame();
    std::size_t left = 0;
    world().query<const rm::CeilingDust, const er::Visibility>().each(
        [&](const rm::CeilingDust& d, const er::Visibility& v) {
            // The struck prop's own cell is one of the three its pieces cover, so walling it up
            // leaves 3 - 1 = 2 dust pieces.
            if (d.covered == prop) {
                EXPECT_FALSE(shown(v));
            }
            left += shown(v);
        });
    EXPECT_EQ(left, 2u);
    shoring.props_hit.clear();
    frame();
    world().query<const rm::CeilingDust, const er::Visibility>().each(
        [&](const rm::CeilingDust&, const er::Visibility& v) { EXPECT_FALSE(shown(v)); });
    world().query<const rm::CeilingShadow, const er::Visibility>().each(
        [&](const rm::CeilingShadow&, const er::Visibility& v) { EXPECT_FALSE(shown(v)); });
}

TEST(SceneryRules, DustGrowsTowardTheCollapse) {
    EXPECT_FLOAT_EQ(rm::collapse_progress(66, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(rm::collapse_progress(0, 0.5f), 1.0f);  // clamped
    // Countdown 1: frame 96 on a cell without delay; the shadow's alpha moves
    // from 0.613 to 0.62 with the step fraction.
    std::int32_t col = 0, row = 0;
    while (rm::dust_delay(col, row) != 0.0f) ++col;
    // The checked values fit (66 - countdown + fraction) / 66. At countdown 1, fraction 0 gives 65
    // / 66 = 0.985 and a shadow of 0.2 + 0.42 * 0.985 = 0.6136, while fraction 1 gives 66 / 66 and
    // 0.62. The upper bound of 0.6201 leaves room for float rounding.
    for (const float a : {0.0f, 0.5f, 1.0f}) {
        const float n = rm::collapse_progress(1, a);
        EXPECT_EQ(rm::dust_look(col, row, n, 100, a).sprite, 96u);
        const float shadow = 0.2f + 0.42f * n;
        EXPECT_GE(shadow, 0.613f);
        EXPECT_LE(shadow, 0.6201f);
    }
    EXPECT_FLOAT_EQ(rm::dust_look(col, row, 0.0f, 0, 0).alpha, 0.55f);
    // Delays differ by cell: a delayed cell is still on its first frame.
    std::int32_t late = 0;
    while (rm::dust_delay(late, 5) < 0.17f) ++late;
    // Column late has a delay of at least 0.17 and must still show the first sprite at progress
    // 0.3. The cell without delay has moved on to the second by 0.34.
    EXPECT_EQ(rm::dust_look(late, 5, 0.3f, 0, 0).sprite, 94u);
    EXPECT_EQ(rm::dust_look(col, row, 0.34f, 0, 0).sprite, 95u);
}

TEST(SceneryRules, VentsSteamBeforeAndJetAfterEachEruption) {
    core::MatchSetup setup;
    setup.map = core::map_choice::Fixed{core::Trick::Termal};
    setup.players = 4;
    setup.bots = 4;
    core::Game game = core::new_match(setup, 3);
    const core::GridCell vent{6, 2};  // 'w', blowing left
    // cell.second carries the blow direction that jet_look takes: 2 blows left, 3 blows right and
    // 255 stands for no direction.
    const core::TrickCell cell = core::trick_cell(game, vent.col, vent.row);
    ASSERT_EQ(cell.tag, core::TrickTag::Vent);
    const std::uint32_t p = core::vent_timing(game).period;
    ASSERT_EQ(p, 480u);
    std::uint32_t steam = 0, jets = 0, first_eruption = 0, first_jet = 0;
    for (std::uint32_t s = 0; s < 3 * p; ++s) {
        game.round_steps = s;
        const std::uint32_t c = core::vent_countdown(game, vent.col, vent.row).value();
        // The countdown jumps back to the whole period on the step of an eruption, so c == p marks
        // it and p - c is the number of steps since. A first_eruption of 0 means none found yet,
        // which the ASSERT_GT after the loop rules out.
        if (c == p && !first_eruption) first_eruption = s;
        const bool puff = rm::steam_look(vent, 0, c, 0.5f, static_cast<float>(s)).has_value();
        const bool jet = rm::jet_look(vent, 0, cell.second, p - c, s, 0.5f).has_value();
        if (jet && !first_jet) first_jet = s;
        // Whole periods after the first one, so the round's start is out of the count.
        if (s >= p) steam += puff, jets += jet;
    }
    ASSERT_GT(first_eruption, 0u);
    EXPECT_EQ(first_jet, first_eruption);  // nothing left over from before the round
    EXPECT_EQ(steam, 2u * 60);
    EXPECT_EQ(jets, 2u * 30);

    // Jet puff 0 stays 2 units over the vent's centre; puff 4 reaches 28.8
    // units along the blow and rises 8.
    const auto near = rm::jet_look(vent, 0, 2, 29, 1000, 1.0f).value();
    // Age 29 plus fraction 1 is the end of the 30-step jet. The centre of the vent at (6, 2) is
    // (104, -40), so puff 0 is at (104, -38). Puff 4 goes left to 104 - 28.8 = 75.2, rounded to
    // 75, or right to 132.8, rounded to 133, both at y -32.
    EXPECT_EQ(near.x, 16.0f * vent.col + 8);
    EXPECT_EQ(near.y, -(16.0f * vent.row + 8) + 2);
    const auto far_left = rm::jet_look(vent, 4, 2, 29, 1000, 1.0f).value();
    EXPECT_EQ(far_left.x, std::round(16.0f * vent.col + 8 - 28.8f));
    EXPECT_EQ(far_left.y, -(16.0f * vent.row + 8) + 8);
    const auto far_right = rm::jet_look(vent, 4, 3, 29, 1000, 1.0f).value();
    EXPECT_EQ(far_right.x, std::round(16.0f * vent.col + 8 + 28.8f));
    EXPECT_FALSE(rm::jet_look(vent, 0, 255, 3, 1000, 0.0f));  // a vent without direction never blows
}

TEST_F(Scenery, CrystalFlamesJoinOrEndInTips) {
    start(match_on(core::Trick::Cristal));
    const core::GridCell crystal{6, 3};  // '/'
    ASSERT_EQ(game().tiles[core::cell_index(game(), 6, 3)].kind, core::TileKind::Crystal);
    const auto flame_at = [&](std::int32_t c, std::int32_t r) -> core::Flame& {
        return game().flames[core::cell_index(game(), c, r)];
    };
    // Collects the shown pieces of this crystal by side. Hidden pieces are left out, so size()
    // counts what is visible. Side 2 is the left arm, and 255 is the piece that shows besides the
    // arms.
    const auto sides = [&] {
        std::map<int, client::sprites::Sprite> out;
        each_piece<rm::CrystalFlame>(world(), [&](const rm::CrystalFlame& f) { return f.cell == crystal; },
                                     [&](const rm::CrystalFlame& f, const client::sprites::Sprite& s,
                                         const er::Transform&, const er::Visibility& v) {
                                         if (shown(v)) out[f.side] = s;
                                     });
        return out;
    };
    frame();
    EXPECT_TRUE(sides().empty());  // not burning

    flame_at(6, 3) = core::Flame{1, 20, core::kFlameLeft, 0, false};
    frame();
    auto shown_now = sides();
    ASSERT_EQ(shown_now.size(), 2u);
    ASSERT_TRUE(shown_now.count(255) && shown_now.count(2));
    // Timer 20 gives frame 1, and each frame takes seven sprites from 60 on: the left tip is 60 +
    // 7 + 5 = 72, and the joined arm checked further down is 60 + 7 + 1 = 68.
    const std::uint32_t f = rm::flame_frame(20, false);
    EXPECT_TRUE(shows(shown_now[2], 60 + 7 * f + 5));  // the left tip
    EXPECT_FLOAT_EQ(shown_now[255].color.a, 0.7f);
    // The left piece covers 8 by 16 units of the cell. The rect is in the picture's own pixels,
    // hence the division by scale: at a scale of 0.5 it would be 16 by 32.
    const er::Rect left_half{{0, 0}, {8 / shown_now[2].scale, 16 / shown_now[2].scale}};
    EXPECT_EQ(shown_now[2].rect, left_half);

    // The cell to the left now burns with an arm pointing back at the crystal, so the left piece
    // turns from a tip into a joined arm.
    flame_at(5, 3) = core::Flame{1, 20, core::kFlameRight, 0, false};
    level(Level::High);
    frame();
    shown_now = sides();
    EXPECT_TRUE(shows(shown_now[2], 60 + 7 * f + 1));  // joined to the neighbour
    EXPECT_EQ(shown_now[2].color, er::linear(1.6f, 1.4f, 1.2f, 1));

    // All four arms alone: the four tips.
    flame_at(5, 3) = core::Flame{};
    flame_at(6, 3).shape = core::kFlameUp | core::kFlameDown | core::kFlameLeft | core::kFlameRight;
    frame();
    shown_now = sides();
    ASSERT_EQ(shown_now.size(), 5u);
    for (int side = 0; side < 4; ++side) EXPECT_TRUE(shows(shown_now[side], 60 + 7 * f + 3 + side)) << side;

    // The crystal gone: nothing, even while the cell burns.
    game().tiles[core::cell_index(game(), 6, 3)] = core::floor_tile();
    frame();
    EXPECT_TRUE(sides().empty());
}

TEST(SceneryRules, FlameFrames) {
    std::string normal;
    // Each step adds one digit, so the character at index i is the frame for timer 32 - i: index
    // 12 is timer 20 and reads 1. The last eight steps, timers 8 to 1, stay on frame 3.
    for (int t = 32; t >= 1; --t) normal += static_cast<char>('0' + rm::flame_frame(static_cast<std::uint16_t>(t), false));
    EXPECT_EQ(normal, "00002211122211122211122233333333");
    std::string long_flame;
    for (int t = 80; t >= 40; t -= 4) long_flame += static_cast<char>('0' + rm::flame_frame(static_cast<std::uint16_t>(t), true));
    EXPECT_EQ(long_flame, "02112112121");
}

TEST_F(Scenery, CageDoorsAndLampsShowTheRide) {
    start(match_on(core::Trick::Gaiolas));
    auto& cages = std::get<core::trick_state::Gaiolas>(game().trick_state).cages;
    ASSERT_FALSE(cages.empty());
    core::CagePair& pair = cages[0];
    const core::GridCell a = pair.end_a, b = pair.end_b;
    // Queries afresh on each call, so it reports the state after the latest frame(). door and lamp
    // stay false when no piece sits on the cell. The comma expressions keep flag and sprite under
    // the one if.
    const auto look = [&](core::GridCell cell) {
        struct Look {
            bool door = false, lamp = false;
            client::sprites::Sprite door_sprite, lamp_sprite;
        } out;
        world().query<const rm::CageDoor, const client::sprites::Sprite, const er::Visibility>().each(
            [&](const rm::CageDoor& d, const client::sprites::Sprite& s, const er::Visibility& v) {
                if (d.cell == cell) out.door = shown(v), out.door_sprite = s;
            });
        world().query<const rm::CageLamp, const client::sprites::Sprite, const er::Visibility>().each(
            [&](const rm::CageLamp& d, const client::sprites::Sprite& s, const er::Visibility& v) {
                if (d.cell == cell) out.lamp = shown(v), out.lamp_sprite = s;
            });
        return out;
    };
    const er::Color amber = er::srgb(1.0f, 0.72f, 0.3f), red = er::srgb(0.55f, 0.16f, 0.12f),
                    green = er::srgb(0.55f, 1.0f, 0.6f);

    // Travelling from a: 2435 there while the doors close, then 2436; 2436 at b.
    pair.rider = core::cage_rider::Miner{0};
    pair.from = a;
    pair.to = b;
    pair.closing = 8;
    frame();
    EXPECT_TRUE(shows(look(a).door_sprite, 2435));
    EXPECT_TRUE(shows(look(b).door_sprite, 2436));
    EXPECT_EQ(look(a).lamp_sprite.color, amber);
    EXPECT_EQ(look(b).lamp_sprite.color, amber);
    // One step is enough to change the picture: at 8 the starting cage shows 2435, at 7 already
    // 2436, although closing has not reached 0.
    pair.closing = 7;
    frame();
    EXPECT_TRUE(shows(look(a).door_sprite, 2436));

    // Resting after the ride: shut doors, red lamps, then green.
    pair.rider = core::cage_rider::Empty{};
    pair.closing = 0;
    pair.cooldown = 20;
    frame();
    EXPECT_TRUE(shows(look(a).door_sprite, 2434));
    EXPECT_EQ(look(b).lamp_sprite.color, red);
    pair.cooldown = 0;
    frame();
    EXPECT_EQ(look(a).lamp_sprite.color, green);

    // Jammed: grey doors, no lamps.
    pair.jammed = true;
    frame();
    EXPECT_TRUE(look(a).door && look(b).door);
    EXPECT_EQ(look(a).door_sprite.color, er::srgb(0.6f, 0.6f, 0.62f, 1.0f));
    EXPECT_FALSE(look(a).lamp || look(b).lamp);
    // A cage under a wall shows neither, whatever its pair does.
    pair.jammed = false;
    game().tiles[core::cell_index(game(), a.col, a.row)].kind = core::TileKind::Wall;
    frame();
    EXPECT_FALSE(look(a).door || look(a).lamp);
    EXPECT_TRUE(look(b).door && look(b).lamp);
}

TEST_F(Scenery, OverPaintShowsPaintedBeltsAndVents) {
    start(match_on(core::Trick::Britagem, core::Mode::Paint));
    ASSERT_EQ(world().query<const rm::OverPaint>().count(), 36u);
    auto& paint = std::get<core::PaintState>(game().mode_state);
    const core::GridCell belt{2, 3};  // '>'
    frame();
    world().query<const rm::OverPaint, const er::Visibility>().each(
        [](const rm::OverPaint&, const er::Visibility& v) { EXPECT_FALSE(shown(v)); });
    // Paint cells are stored row by row, 15 to a row: (2, 3) is entry 2 + 15 * 3 = 47.
    paint.cells[static_cast<std::size_t>(belt.col + 15 * belt.row)].painted = true;
    frame();
    const auto& theme = kestrova::client::render::arena_theme_row(game());
    const auto tile = kestrova::client::render::arena_cell_tile(game(), belt.col, belt.row, theme.themed,
                                                               theme.trick_base);
    ASSERT_TRUE(tile);
    std::size_t n = 0;
    each_piece<rm::OverPaint>(world(), [](const rm::OverPaint&) { return true; },
                              [&](const rm::OverPaint& o, const client::sprites::Sprite& s, const er::Transform& t,
                                  const er::Visibility& v) {
                                  EXPECT_EQ(shown(v), o.cell == belt);
                                  if (!shown(v)) return;
                                  ++n;
                                  EXPECT_TRUE(shows(s, tile->sprite));
                                  EXPECT_EQ(s.flip_x, tile->flip_x);
                                  EXPECT_FLOAT_EQ(s.color.a, 0.62f);
                                  // World y falls as rows go down, and the piece is placed at the
                                  // bottom edge of its cell: row 3 ends at 16 * (3 + 1) = 64.
                                  EXPECT_EQ(t.translation[1], -16.0f * 4);
                              });
    EXPECT_EQ(n, 1u);
}

TEST_F(Scenery, WadersSplashWhileTheyWalk) {
    start(match_on(core::Trick::Alagada));
    core::Player& p = game().players[1];
    // Find a water cell and stand the player there.
    const core::MapLayout& layout = core::trick_grid(game());
    std::int32_t wc = -1, wr = -1;
    // The break leaves the inner loop alone; the wc < 0 test ends the outer one, so the first
    // water cell in row order is kept. With no water wc stays -1, and the ASSERT_GE stops the test
    // before it is used as a position.
    for (std::int32_t r = 0; r < layout.height && wc < 0; ++r)
        for (std::int32_t c = 0; c < layout.width; ++c)
            if (core::trick_cell(game(), c, r).tag == core::TrickTag::Water) {
                wc = c, wr = r;
                break;
            }
    ASSERT_GE(wc, 0);
    p.x = core::cell_centre(wc);
    p.y = core::cell_centre(wr);
    p.body = core::body::OnFoot{};
    const auto splash = [&] {
        bool on = false;
        world().query<const rm::Splash, const er::Visibility>().each(
            [&](const rm::Splash& s, const er::Visibility& v) { on = on || (s.slot == 1 && shown(v)); });
        return on;
    };
    p.moved = false;
    frame();
    EXPECT_FALSE(splash());  // standing still
    p.moved = true;
    frame();
    EXPECT_TRUE(splash());
    p.alive = false;
    frame();
    EXPECT_FALSE(splash());
}

TEST(SceneryRules, MapLightsByEffectsLevel) {
    core::MatchSetup setup;
    setup.map = core::map_choice::Fixed{core::Trick::Cristal};
    setup.players = 4;
    setup.bots = 4;
    core::Game game = core::new_match(setup, 5);
    // Starts from an empty Lighting on each call and reads game by reference, so edits to the
    // match, and whole new matches assigned to it, show up in the next call.
    const auto lights_at = [&](Level level) {
        client::camera::Lighting l;
        rm::LightInputs in;
        in.effects = level;
        rm::push_map_lights(l, game, in);
        return l.lights;
    };
    EXPECT_TRUE(lights_at(Level::Minimal).empty());
    // Setting the timer is enough to make this crystal burn, and burning adds a second light
    // beside its own: 12 + 1 = 13.
    game.flames[core::cell_index(game, 6, 3)].timer = 6;
    const auto low = lights_at(Level::Low), high = lights_at(Level::High);
    ASSERT_EQ(low.size(), 13u);  // twelve crystals, one burning
    ASSERT_EQ(high.size(), low.size());
    // Both lists hold the same lights in the same order, so the factor between the levels can be
    // read off pair by pair: 0.8 / 0.45, about 1.78.
    for (std::size_t i = 0; i < low.size(); ++i)
        EXPECT_NEAR(high[i].intensity / low[i].intensity, 0.8f / 0.45f, 1e-5f) << i;
    // A broken crystal has no light.
    game.tiles[core::cell_index(game, 6, 3)] = core::floor_tile();
    // Two lights go, the crystal's own and the one for its burning, 13 - 2 = 11, although the
    // flame's timer is still 6.
    EXPECT_EQ(lights_at(Level::Low).size(), 11u);
    game.mode = core::Mode::BattleRoyale;
    EXPECT_TRUE(lights_at(Level::High).empty());

    // A struck prop flickers large until 30 steps are left, then glows small.
    setup.map = core::map_choice::Fixed{core::Trick::Escorada};
    game = core::new_match(setup, 5);
    auto& shoring = std::get<core::trick_state::Escorada>(game.trick_state);
    // 31 is the last countdown on the large side: at Low the intensity is 0.7 * 0.45 = 0.315 with
    // a radius over 27, and one step later the radius is exactly 18.
    shoring.props_hit.push_back({4, 3, 31, 0});
    EXPECT_FLOAT_EQ(lights_at(Level::Low).at(0).intensity, 0.7f * 0.45f);
    EXPECT_GT(lights_at(Level::Low).at(0).radius, 27.0f);
    shoring.props_hit[0].timer = 30;
    EXPECT_EQ(lights_at(Level::Low).at(0).radius, 18.0f);

    // Cages: a lamp per open cage cell, none under a wall.
    setup.map = core::map_choice::Fixed{core::Trick::Gaiolas};
    game = core::new_match(setup, 5);
    const auto cages = lights_at(Level::Low).size();
    EXPECT_EQ(cages, 4u);
    const core::GridCell a = std::get<core::trick_state::Gaiolas>(game.trick_state).cages.at(0).end_a;
    game.tiles[core::cell_index(game, a.col, a.row)].kind = core::TileKind::Wall;
    EXPECT_EQ(lights_at(Level::Low).size(), 3u);
}

TEST_F(Scenery, CartLightsFollowTheCart) {
    start(match_on(core::Trick::Ramal));
    auto& carts = std::get<core::trick_state::Ramal>(game().trick_state).trolleys;
    ASSERT_EQ(carts.size(), 2u);
    // Both carts stand on the same spot, so the side on which the lights fall tells which cart
    // they belong to. The cart with 0 in the third field rolls, the one with 61 is parked.
    carts[0] = {16 * 256, 8 * 256, 0, core::Dir::Left, false};
    carts[1] = {16 * 256, 8 * 256, 61, core::Dir::Right, false};
    frame();
    // Two lights, lamp and headlight, for the rolling cart; none for the
    // parked one. The lamp sits on the cart's left side as it faces left.
    ASSERT_EQ(lights().size(), 2u);
    // Cart positions have 16 units to a pixel: 16 * 256 becomes x 256 and 8 * 256 becomes y -128.
    // That puts the lamp at (250, -117) and the headlight at x 236.
    EXPECT_EQ(lights()[0].x, 16 * 16 - 6);
    EXPECT_EQ(lights()[0].y, -8 * 16 + 11);
    EXPECT_EQ(lights()[1].x, 16 * 16 - 20);

    // The fixed step records where the carts stood before it.
    world().resource_mut<engine::Clock>()->manual_delta = world().resource<engine::FixedTime>().timestep;
    // With the clock moved by exactly one timestep this frame runs a fixed step, and previous must
    // hold the places the carts had on entering it, wherever the step takes them.
    frame();
    EXPECT_EQ(world().resource<rm::TrolleyTrack>().previous,
              (std::vector<core::Position>{{16 * 256, 8 * 256}, {16 * 256, 8 * 256}}));
}
