#include <gtest/gtest.h>

#include "client/render/player_figures.hpp"
#include "client/render/players_support.hpp"

namespace kestrova::client::render {
namespace {

using testing::four_players;
using testing::still;

TEST(RenderPlayerFigures, BodySheets) {
    EXPECT_EQ(body_sprite(5, std::nullopt, default_race(6)), 9803 + 161 * 2 + 3 + 5);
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
    EXPECT_FALSE(layer_look(Layer::Clothing, Race::Goblin, p, false, Face::Hurt, 60).shown);
}

TEST(RenderPlayerFigures, FacingUpHidesTheFaceAndBringsTheBackForward) {
    core::Player p;
    p.facing = core::Dir::Up;
    const std::uint32_t r = race_block(Race::Anao);
    EXPECT_FALSE(layer_look(Layer::Face, Race::Anao, p, true, Face::Neutral, 16).shown);
    const LayerLook back = layer_look(Layer::Back, Race::Anao, p, true, Face::Neutral, 16);
    EXPECT_EQ(back.sprite, r + 1);
    EXPECT_GT(back.dz, layer_look(Layer::Clothing, Race::Anao, p, true, Face::Neutral, 16).dz);
    EXPECT_LT(back.dz, layer_look(Layer::Hat, Race::Anao, p, true, Face::Neutral, 16).dz);
    p.facing = core::Dir::Left;
    EXPECT_EQ(layer_look(Layer::Face, Race::Anao, p, true, Face::Grin, 32).sprite, r + 139 + 4 + 1);
    EXPECT_EQ(layer_look(Layer::Hat, Race::Anao, p, true, Face::Cheer, 54).sprite, r + 154);
    EXPECT_EQ(layer_look(Layer::Hat, Race::Anao, p, true, Face::Grin, 32).sprite, r + 153);
    EXPECT_EQ(layer_look(Layer::Clothing, Race::Anao, p, true, Face::Grin, 32).sprite, r + 71 + 32);
}

TEST(RenderPlayerFigures, ColoursByModeAndTeam) {
    core::Game g = four_players();
    EXPECT_EQ(player_color(g, 9), player_color(g, 3));
    g.mode = core::Mode::BattleRoyale;
    EXPECT_EQ(player_color(g, 12), player_color(g, 4));
    EXPECT_NE(player_color(g, 4), player_color(g, 3));
    g.rules.team_size = 2;
    g.players[3].team = 1;
    EXPECT_EQ(player_color(g, 3), player_color(g, 1));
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
    p.body = core::body::Riding{0, 30, {}};
    EXPECT_FALSE(shadow_place(in, 0, p, 0).shown);
}

}  // namespace
}  // namespace kestrova::client::render
