/*
 * Checks the rules that choose which sprites make up a player, in which colour, and where the
 * shadow lies. Most cases start from the shared four-player match or a lone default player, change
 * a few fields, and compare the sprite number, depth or colour that comes back. The colour check
 * goes further: it turns the tint into the colour seen on the cloth and measures how far apart two
 * slots look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "client/render/player_figures.hpp"
#include "client/render/players_support.hpp"

namespace kestrova::client::render {
namespace {

using testing::four_players;
using testing::still;

TEST(RenderPlayerFigures, BodySheets) {
    EXPECT_EQ(body_sprite(5, std::nullopt, default_race(6)), 9803 + 161 * 2 + 3 + 5);
    // The outfit's first number picks a block of 68 sprites and the frame is added to it: 4963 +
    // 136 + 5 = 5104. With 106 as the second number the first block is used instead, and a first
    // number of 90 ends at block 67.
    EXPECT_EQ(body_sprite(5, WornOutfit{2, 40}, Race::Humano), 4963 + 68 * 2 + 5);
    EXPECT_EQ(body_sprite(5, WornOutfit{2, 106}, Race::Humano), 4963 + 5);
    EXPECT_EQ(body_sprite(0, WornOutfit{90, 10}, Race::Humano), 4963 + 68 * 67);
}

TEST(RenderPlayerFigures, DyingLayersDropInTurn) {
    core::Player p;
    p.alive = false;
    struct Case {
        std::uint16_t dead;
        bool back, face, hat, clothing;
    };
    // The cases sit on both sides of each limit: the face goes between steps 17 and 18, the back
    // and hat between 29 and 30, while the clothing stays throughout.
    const Case cases[] = {{17, true, true, true, true},
                          {18, true, false, true, true},
                          {29, true, false, true, true},
                          {30, false, false, false, true}};
    for (const Case& c : cases) {
        p.dead_steps = c.dead;
        EXPECT_EQ(layer_look(Layer::Back, Race::Goblin, p, true, Face::Hurt, 60).shown, c.back) << c.dead;
        EXPECT_EQ(layer_look(Layer::Face, Race::Goblin, p, true, Face::Hurt, 60).shown, c.face) << c.dead;
        EXPECT_EQ(layer_look(Layer::Hat, Race::Goblin, p, true, Face::Hurt, 60).shown, c.hat) << c.dead;
        EXPECT_EQ(layer_look(Layer::Clothing, Race::Goblin, p, true, Face::Hurt, 60).shown, c.clothing) << c.dead;
    }
    // The player is still at 30 dead steps, where the loop found clothing, so only the changed
    // flag can hide it here.
    EXPECT_FALSE(layer_look(Layer::Clothing, Race::Goblin, p, false, Face::Hurt, 60).shown);
}

TEST(RenderPlayerFigures, FacingUpHidesTheFaceAndBringsTheBackForward) {
    core::Player p;
    p.facing = core::Dir::Up;
    const std::uint32_t r = race_block(Race::Anao);
    EXPECT_FALSE(layer_look(Layer::Face, Race::Anao, p, true, Face::Neutral, 16).shown);
    // Seen from behind, the back layer must cover the clothing but stay under the hat, so its
    // depth is checked against both neighbours.
    const LayerLook back = layer_look(Layer::Back, Race::Anao, p, true, Face::Neutral, 16);
    EXPECT_EQ(back.sprite, r + 1);
    EXPECT_GT(back.dz, layer_look(Layer::Clothing, Race::Anao, p, true, Face::Neutral, 16).dz);
    EXPECT_LT(back.dz, layer_look(Layer::Hat, Race::Anao, p, true, Face::Neutral, 16).dz);
    p.facing = core::Dir::Left;
    EXPECT_EQ(layer_look(Layer::Face, Race::Anao, p, true, Face::Grin, 32).sprite, r + 139 + 4 + 1);
    // The hat takes a different sprite with a cheering face at frame 54 than with a grin at frame
    // 32. The clothing adds the frame itself, here 71 + 32 = 103 past the start of the race's
    // block.
    EXPECT_EQ(layer_look(Layer::Hat, Race::Anao, p, true, Face::Cheer, 54).sprite, r + 154);
    EXPECT_EQ(layer_look(Layer::Hat, Race::Anao, p, true, Face::Grin, 32).sprite, r + 153);
    EXPECT_EQ(layer_look(Layer::Clothing, Race::Anao, p, true, Face::Grin, 32).sprite, r + 71 + 32);
}

TEST(RenderPlayerFigures, ColoursByModeAndTeam) {
    core::Game g = four_players();
    // Slots 9 and 12 have no player in this match and still get a colour, the one of slot 3 here
    // and of slot 4 in battle royale.
    EXPECT_EQ(player_color(g, 9), player_color(g, 3));
    g.mode = core::Mode::BattleRoyale;
    EXPECT_EQ(player_color(g, 12), player_color(g, 4));
    EXPECT_NE(player_color(g, 4), player_color(g, 3));
    // With teams of two the team decides the colour: slot 3 joins team 1, which slot 1 holds from
    // the start, and the two then match.
    g.rules.team_size = 2;
    g.players[3].team = 1;
    EXPECT_EQ(player_color(g, 3), player_color(g, 1));
}

// A colour as seen: OKLab lightness, chroma and hue angle in degrees.
struct Seen {
    // Lightness goes from 0 for black to 1 for white. Hue is kept within 0 to 360 and means little
    // when chroma is near zero.
    double lightness, chroma, hue;
};

Seen seen(std::array<float, 3> srgb) {
    // The clothing is drawn near white (0xf4) and the player colour tints it.
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The tint multiplies in linear light, so both sides are decoded from sRGB first. 0xf4 becomes
    // about 0.905, which darkens each channel by roughly a tenth.
    const double cloth = lin(0xf4 / 255.0);
    const double r = lin(srgb[0]) * cloth, g = lin(srgb[1]) * cloth, b = lin(srgb[2]) * cloth;
    // These are the two OKLab matrices with a cube root between them. Equal red, green and blue
    // give equal l, m and s, so A and B come out near 0 and the colour counts as grey.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    const double L = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
    const double A = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double B = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    const double hue = std::atan2(B, A) * 180 / 3.14159265358979;
    // The arc tangent gives -180 to 180 degrees, so negative angles are moved up by a full turn:
    // -30 becomes 330.
    return {L, std::hypot(A, B), hue < 0 ? hue + 360 : hue};
}

// Players must be told apart at a glance, in a crowd of 32 as well as four.
TEST(RenderPlayerFigures, SlotColoursAsDrawnAreClearlyApart) {
    core::Game g = four_players();
    struct Case {
        core::Mode mode;
        std::size_t slots;
    };
    for (const Case c : {Case{core::Mode::Classic, 4}, Case{core::Mode::BattleRoyale, 8}}) {
        g.mode = c.mode;
        // Starting j after i compares each pair once and no slot with itself: 6 pairs for four
        // slots, 28 for eight.
        for (std::size_t i = 0; i < c.slots; ++i)
            for (std::size_t j = i + 1; j < c.slots; ++j) {
                const Seen a = seen(player_color(g, i)), b = seen(player_color(g, j));
                // Hue is a circle, so the shorter way round counts: 350 and 10 degrees are 20
                // apart, not 340.
                const double dh = std::min(std::fabs(a.hue - b.hue), 360 - std::fabs(a.hue - b.hue));
                // A hue gap counts only when both colours are saturated enough to have a clear
                // hue. Otherwise lightness alone must separate them.
                const bool hue_apart = a.chroma >= 0.05 && b.chroma >= 0.05 && dh >= 30;
                const bool light_apart = std::fabs(a.lightness - b.lightness) >= 0.1;
                EXPECT_TRUE(hue_apart || light_apart) << "slots " << i << " and " << j << " in mode "
                                                      << static_cast<int>(c.mode) << ": hue " << dh << " lightness "
                                                      << a.lightness - b.lightness;
            }
    }
}

TEST(RenderPlayerFigures, FlyingShadowStaysOnTheGroundAndShrinks) {
    core::Game g = four_players();
    const session::Interp in = still(g);
    core::Player& p = g.players[0];
    const ShadowPlace ground = shadow_place(in, 0, p, 0);
    EXPECT_EQ(ground.z, 2.5f);
    EXPECT_EQ(ground.scale, 1);
    p.body = core::body::Launched{3, 6, 0};  // top of a six-cell arc: 60 pixels up
    const ShadowPlace up = shadow_place(in, 0, p, 0);
    EXPECT_EQ(up.y, ground.y);
    EXPECT_EQ(up.z, 20.6f);
    EXPECT_FLOAT_EQ(up.scale, 0.72f);
    // A riding player has no shadow of their own at all, unlike a flying one, whose shadow only
    // shrinks.
    p.body = core::body::Riding{0, 30, {}};
    EXPECT_FALSE(shadow_place(in, 0, p, 0).shown);
}

}  // namespace
}  // namespace kestrova::client::render
