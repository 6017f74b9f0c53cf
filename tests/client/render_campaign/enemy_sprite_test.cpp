#include "client/render_campaign/enemy_sprite.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/level_state.hpp"

namespace {

namespace rc = kestrova::client::render_campaign;
namespace core = kestrova::core;
using core::Dir;

core::Enemy enemy(std::uint8_t state, Dir dir, std::uint32_t age, std::uint16_t timer = 0) {
    core::Enemy e;
    e.state = state;
    e.dir = dir;
    e.age = age;
    e.timer = timer;
    return e;
}

struct Case {
    const char* key;
    std::uint8_t state;
    Dir dir;
    std::uint32_t age;
    std::uint16_t timer;
    std::uint32_t sprite;
    bool mirror;
};

TEST(EnemySprite, KindsFacingsStatesAndFrames) {
    const Case cases[] = {
        // The mole's walk, by facing; every unknown kind and the empty key borrow it.
        {"toupeira", 0, Dir::Down, 0, 0, 2497, false},
        {"toupeira", 0, Dir::Up, 4, 0, 2506, false},
        {"toupeira", 0, Dir::Right, 31, 0, 2520, false},
        {"toupeira", 0, Dir::Left, 8, 0, 2515, true},
        {"", 3, Dir::Left, 25, 0, 2526, false},
        {"nada", 3, Dir::Down, 30, 0, 2521, false},
        // The rat's warning, charge and daze; a dazed rat is the one single sprite mirrored.
        {"rato", 1, Dir::Up, 11, 0, 2551 + 6 + 5, false},
        {"rato", 2, Dir::Down, 2, 0, 2576, false},
        {"rato", 2, Dir::Up, 0, 0, 2581, false},
        {"rato", 2, Dir::Left, 4, 0, 2571, true},
        {"rato", 4, Dir::Left, 8, 0, 2589, true},
        {"rato", 4, Dir::Right, 8, 0, 2589, false},
        {"rato", 0, Dir::Right, 3, 0, 2527 + 16 + 1, false},
        // Single-sprite kinds ignore the facing.
        {"morcego", 0, Dir::Left, 23, 0, 2600, false},
        {"vagalume", 5, Dir::Left, 3, 0, 2865, false},
        {"roda", 4, Dir::Left, 4, 0, 3009, false},
        {"nuvem", 21, Dir::Right, 0, 0, 3418, false},
        {"olho", 0, Dir::Left, 7, 0, 2871, false},
        // Landing and crouching frames by the timer.
        {"aranha", 14, Dir::Down, 0, 24, 3118, false},
        {"aranha", 14, Dir::Down, 0, 0, 3123, false},
        {"clandestino", 14, Dir::Left, 0, 4, 3223 + 12 + 5, true},
        {"sapo", 14, Dir::Up, 0, 0, 3526 + 8, false},
        {"sapo", 0, Dir::Down, 7, 0, 3494, false},
        // "alma" fading out and back in over its absence (ausencia 180 without a definition).
        {"alma", 19, Dir::Down, 0, 180, 3265, false},
        {"alma", 19, Dir::Down, 0, 100, 3270, false},
        {"alma", 19, Dir::Down, 0, 0, 3265, false},
        {"alma", 19, Dir::Down, 0, 9, 3267, false},
        {"falso", 27, Dir::Left, 12, 0, 3548, false},
        {"ninho", 31, Dir::Down, 0, 40, 3696, false},
        {"ninho", 31, Dir::Down, 0, 0, 3701, false},
        {"ninho", 0, Dir::Down, 6, 0, 3677, false},
    };
    for (const Case& c : cases) {
        const auto got = rc::enemy_sprite(c.key, enemy(c.state, c.dir, c.age, c.timer), false, nullptr);
        EXPECT_EQ(got, (rc::EnemyPicture{c.sprite, c.mirror}))
            << c.key << " state " << int(c.state) << " age " << c.age << " timer " << c.timer;
    }
}

TEST(EnemySprite, DefinitionsDriveWoundsSpeedsAndLengths) {
    core::EnemyDef def;
    def.vida = 3;
    const core::Enemy walking = enemy(0, Dir::Down, 4);
    EXPECT_EQ(rc::enemy_sprite("besouro", walking, false, &def).sprite, 2602u);
    EXPECT_EQ(rc::enemy_sprite("besouro", walking, true, &def).sprite, 2627u);

    // The hound walks until its ramp has brought it past 7 units a step.
    def.velocidade = 4;
    def.velocidade_max = 10;
    def.rampa = 180;
    EXPECT_EQ(rc::enemy_sprite("cao", enemy(0, Dir::Down, 719), false, &def).sprite, 3610u + 719 / 3 % 8);
    EXPECT_EQ(rc::enemy_sprite("cao", enemy(0, Dir::Down, 720), false, &def).sprite, 3652u + 720 / 2 % 8);
    def.rampa = 0;
    EXPECT_EQ(rc::enemy_sprite("cao", enemy(0, Dir::Down, 100000), false, &def).sprite, 3610u + 100000 / 3 % 8);

    // A warning or leap of length 0 shows the first frame of its range.
    def.aviso = 0;
    def.salto = 0;
    EXPECT_EQ(rc::enemy_sprite("sapo", enemy(25, Dir::Down, 0, 0), false, &def).sprite, 3517u);
    EXPECT_EQ(rc::enemy_sprite("sapo", enemy(26, Dir::Down, 0, 0), false, &def).sprite, 3520u);
    EXPECT_EQ(rc::enemy_sprite("enguia", enemy(23, Dir::Down, 0, 0), false, &def).sprite, 3457u);
    def.aviso = 30;
    EXPECT_EQ(rc::enemy_sprite("falso", enemy(28, Dir::Down, 0, 0), false, &def).sprite, 3558u);

    // A nest's wounds pick its set.
    def.vida = 3;
    core::Enemy nest = enemy(0, Dir::Down, 0);
    nest.lives = 2;
    EXPECT_EQ(rc::enemy_sprite("ninho", nest, true, &def).sprite, 3684u);
    nest.lives = 0;
    EXPECT_EQ(rc::enemy_sprite("ninho", nest, true, &def).sprite, 3690u);
}

}  // namespace
