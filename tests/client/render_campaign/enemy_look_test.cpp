/*
 * Checks how an enemy's position, state, timers and effects level become the place, depth, pose
 * and colour it is drawn with, and those of its shadow. No program is run: the helpers build an
 * enemy and a definition, wrap them in a LookInput, and the numbers that come back are compared.
 * Game positions count 256 to a cell and grow downwards; drawn ones count 16 to a cell and grow
 * upwards, which is why expected heights are negative. The tests read the definition through
 * pointers and views, so it has to outlive the input made from it.
 */
#include "client/render_campaign/enemy_look.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/level_state.hpp"

namespace {

namespace rc = kestrova::client::render_campaign;
namespace core = kestrova::core;
using Level = kestrova::client::settings::EffectsLevel;

// An enemy at the centre of cell (3, 2).
core::Enemy at_cell(std::uint8_t state = 0) {
    core::Enemy e;
    // 3 * 256 + 128 is 896, the middle of column 3, and is drawn at 896 / 16 = 56. Row 2 gives 640
    // and is drawn at -40.
    e.x = 3 * 256 + 128;
    e.y = 2 * 256 + 128;
    e.state = state;
    return e;
}

core::EnemyDef def_of(const char* key) {
    core::EnemyDef d;
    d.id = key;
    d.vida = 1;
    // The absence of 180 and the leap of 32 steps are what the timers in the tests are measured
    // against. The test without a definition expects the same lengths as defaults.
    d.ausencia = 180;
    d.salto = 32;
    return d;
}

rc::LookInput input(const core::EnemyDef* def, Level effects = Level::High) {
    rc::LookInput in;
    in.def = def;
    // The key is a view into the definition's own id, so a definition made on the spot would leave
    // it dangling. Without a definition the key is empty.
    in.key = def ? std::string_view(def->id) : std::string_view{};
    in.effects = effects;
    return in;
}

TEST(EnemyLook, AVanishedSoulShowsOnlyAtTheEdgesOfItsAbsence) {
    const core::EnemyDef alma = def_of("alma");
    core::Enemy e = at_cell(19);
    for (int t = 0; t <= 180; ++t) {
        e.timer = static_cast<std::uint16_t>(t);
        // Of 180 steps the first and last 18 are drawn: 180 down to 163 as it fades, 18 down to 1
        // as it comes back. Timer 0 is already outside, so the loop walks over every boundary.
        const bool drawn = (t >= 163 && t <= 180) || (t >= 1 && t <= 18);
        EXPECT_EQ(rc::body_shown(e, &alma), drawn) << "timer " << t;
        EXPECT_EQ(rc::shade_shown(e, &alma), drawn) << "timer " << t;
    }
    // Not drawn as a body at all, and no shadow under water or in disguise.
    for (std::uint8_t s : {11, 12, 17, 18, 29}) EXPECT_FALSE(rc::body_shown(at_cell(s), &alma));
    for (std::uint8_t s : {22, 27}) {
        EXPECT_TRUE(rc::body_shown(at_cell(s), &alma));
        EXPECT_FALSE(rc::shade_shown(at_cell(s), &alma));
    }
}

TEST(EnemyLook, FallingAndLeapingRiseAboveAShadowThatStaysDown) {
    const core::EnemyDef spider = def_of("aranha");
    core::Enemy e = at_cell(13);
    e.timer = 16;
    const rc::EnemyLook fall = rc::enemy_look(e, input(&spider));
    // The line the feet stand on: the middle of row 2 at -40, less 4 units. The heights below are
    // measured from it.
    const float ay = -(2 * 16 + 8) - 4;
    EXPECT_FLOAT_EQ(fall.at[1], ay + 60);
    EXPECT_FLOAT_EQ(fall.at[2], 22.0f);
    // The shadow keeps to the floor, one unit above the foot line, while the body hangs 60 above
    // it. Their depths part as well: 22 for the body and 2.5 for the shadow.
    EXPECT_FLOAT_EQ(fall.shade_at[1], ay + 1);
    EXPECT_FLOAT_EQ(fall.shade_at[2], 2.5f);
    EXPECT_FLOAT_EQ(fall.shade_size, 1.0f);

    const core::EnemyDef toad = def_of("sapo");
    e = at_cell(26);
    e.timer = 16;  // half its 32-step leap
    // Taken at Minimal to show that the height of a leap belongs to the enemy's position and is
    // not an effect that can be turned off.
    const rc::EnemyLook leap = rc::enemy_look(e, input(&toad, Level::Minimal));
    EXPECT_FLOAT_EQ(leap.at[1], ay + 22);
    EXPECT_NEAR(leap.shade_size, 0.72f, 1e-5f);
    EXPECT_FLOAT_EQ(leap.shade_at[1], ay + 1);
}

TEST(EnemyLook, ShudderAndPoseByEffectsLevel) {
    const core::EnemyDef rat = def_of("rato"), mole = def_of("toupeira"), bat = def_of("morcego");
    const float ax = 3 * 16 + 8;
    core::Enemy e = at_cell(4);
    e.age = 2;  // even: a shuddering enemy stands one unit right
    // The daze alone doesn't shake every kind: at the same state and age the rat stays at 56 and
    // the mole stands at 57.
    EXPECT_FLOAT_EQ(rc::enemy_look(e, input(&rat)).at[0], ax);
    EXPECT_FLOAT_EQ(rc::enemy_look(e, input(&mole)).at[0], ax + 1);

    // Minimal: no squash, lean or bob, but the shudder, the hover and no flash.
    e.hurt = 40;
    const rc::EnemyLook still = rc::enemy_look(e, input(&mole, Level::Minimal));
    EXPECT_FLOAT_EQ(still.at[0], ax + 1);
    EXPECT_FLOAT_EQ(still.scale_x, 1);
    EXPECT_FLOAT_EQ(still.scale_y, 1);
    EXPECT_FLOAT_EQ(still.rotation, 0);
    EXPECT_FLOAT_EQ(still.color[0], 1);
    // At High a fresh hit squashes the body, wider by 1.16 and lower by 0.85, and brightens it
    // past its own colours to 1.6.
    const rc::EnemyLook hit = rc::enemy_look(e, input(&mole, Level::High));
    EXPECT_FLOAT_EQ(hit.scale_x, 1.16f);
    EXPECT_FLOAT_EQ(hit.scale_y, 0.85f);
    EXPECT_FLOAT_EQ(hit.color[0], 1.6f);
    e.hurt = 32;  // past the flash's eight steps, still squashed
    EXPECT_FLOAT_EQ(rc::enemy_look(e, input(&mole, Level::High)).color[0], 1.0f);
    // Low keeps the squash but not the flash, so the two have to be decided apart from each other.
    EXPECT_FLOAT_EQ(rc::enemy_look(e, input(&mole, Level::Low)).scale_x, 1.16f);
    EXPECT_FLOAT_EQ(rc::enemy_look(e, input(&mole, Level::Low)).color[0], 1.0f);

    core::Enemy flyer = at_cell(0);
    const rc::EnemyLook hover = rc::enemy_look(flyer, input(&bat, Level::Minimal));
    // A flyer hovers 11 units above the foot line even at Minimal, at the same depth as a falling
    // spider, and with a shadow of about a third of the size.
    EXPECT_FLOAT_EQ(hover.at[1], -(2 * 16 + 8) - 4 + 11);
    EXPECT_FLOAT_EQ(hover.at[2], 22.0f);
    EXPECT_NEAR(hover.shade_size, 0.32f, 1e-6f);
}

TEST(EnemyLook, WalkingBlendsBetweenStepsAndSnapsToQuarterUnits) {
    const core::EnemyDef mole = def_of("toupeira");
    core::Enemy e = at_cell(0);
    const rc::TrackPos before{e.x - 64, e.y};  // a quarter cell to the left, one step back
    rc::LookInput in = input(&mole, Level::Minimal);
    in.before = &before;
    in.blend = 0.5f;
    // 64 game units are 4 drawn ones. Halfway between the steps the mole is still 2 short of 56,
    // so it stands at 54.
    EXPECT_FLOAT_EQ(rc::enemy_look(e, in).at[0], 3 * 16 + 8 - 2);
    in.blend = 0.3f;  // 56 - 2.8 = 53.2 -> 53.25
    EXPECT_FLOAT_EQ(rc::enemy_look(e, in).at[0], 53.25f);
    // A jump of more than a cell is not blended.
    const rc::TrackPos far{e.x - 512, e.y};
    in.before = &far;
    EXPECT_FLOAT_EQ(rc::enemy_look(e, in).at[0], 3 * 16 + 8);
    // Moving at Low bobs and leans the walker; standing it only breathes.
    e.age = 5;
    in.effects = Level::Low;
    in.before = &before;
    const rc::EnemyLook walk = rc::enemy_look(e, in);
    EXPECT_NE(walk.rotation, 0.0f);
    // No earlier position means that the enemy is not moving, so the lean has to go.
    in.before = nullptr;
    EXPECT_FLOAT_EQ(rc::enemy_look(e, in).rotation, 0.0f);
}

TEST(EnemyLook, TheFakeCrateLiesAsTheLevelsCrate) {
    const core::EnemyDef fake = def_of("falso");
    core::Enemy e = at_cell(27);
    e.age = 40;
    // A hurt at High effects would squash and flash any posed body. It is set here so that the
    // plain scale below proves the disguise takes no pose.
    e.hurt = 40;
    rc::LookInput in = input(&fake);
    in.theme = 2;
    const rc::EnemyLook look = rc::enemy_look(e, in);
    EXPECT_EQ(look.sprite, rc::disguise_crate(2, e.x, e.y));
    EXPECT_FALSE(look.mirror);
    EXPECT_FLOAT_EQ(look.scale_x, 1);  // no pose at any level
    EXPECT_FLOAT_EQ(look.rotation, 0);
    // Crates of the theme's pair, and no theme is the plain arena's.
    for (std::int32_t col = 0; col < 6; ++col) {
        // Six columns of one row are tried, because the cell decides which of the pair is used and
        // the test leaves that choice open.
        const std::uint32_t s = rc::disguise_crate(2, col * 256 + 10, 300);
        EXPECT_TRUE(s == 3745 || s == 3746) << s;
        const std::uint32_t plain = rc::disguise_crate(255, col * 256 + 10, 300);
        EXPECT_TRUE(plain == 28 || plain == 29) << plain;
    }
    // A position left of column 0 is the cell -1, not 0.
    EXPECT_EQ(rc::disguise_crate(0, -10, 10), rc::disguise_crate(0, -256, 10));
}

TEST(EnemyLook, NoDefinitionStillDrawsWithDefaults) {
    core::Enemy e = at_cell(19);
    e.timer = 170;  // inside the default 180's first 18 steps
    EXPECT_TRUE(rc::body_shown(e, nullptr));
    e.timer = 100;
    EXPECT_FALSE(rc::body_shown(e, nullptr));
    e = at_cell(26);
    e.timer = 16;
    // The same 22 units as for the toad with its leap of 32, so the default leap has that length
    // too.
    EXPECT_FLOAT_EQ(rc::enemy_look(e, input(nullptr)).at[1], -(2 * 16 + 8) - 4 + 22);
    // 2497 is the first frame of the mole's walk, which an empty key borrows.
    EXPECT_EQ(rc::enemy_look(at_cell(0), input(nullptr)).sprite, 2497u);
}

TEST(EnemyLook, AShadowOverAWallRisesAmongTheActors) {
    const core::EnemyDef bat = def_of("morcego");
    rc::LookInput in = input(&bat);
    in.on_floor = false;
    const rc::EnemyLook look = rc::enemy_look(at_cell(0), in);
    const float ay = -(2 * 16 + 8) - 4;
    EXPECT_FLOAT_EQ(look.shade_at[1], ay + 9);
    // Depth grows as the shadow stands lower on the screen: with ay at -44 it is 10.01 + 44 /
    // 8192, about 10.015. On the floor it would stay at a fixed depth under the actors.
    EXPECT_FLOAT_EQ(look.shade_at[2], 10.01f - ay / 8192);
}

TEST(EnemyLook, StarsCircleHalfATurnApart) {
    const rc::Point p{40, -20};
    // The two stars sit 6 units to either side of x 40, at 46 and 34, and 8 above the point. Their
    // depth of 21.99 puts them just behind bodies drawn at 22.
    const auto a = rc::star_at(p, 0, 0), b = rc::star_at(p, 1, 0);
    EXPECT_FLOAT_EQ(a[0], 46);
    EXPECT_FLOAT_EQ(b[0], 34);
    EXPECT_FLOAT_EQ(a[1], -12);
    EXPECT_FLOAT_EQ(a[2], 21.99f);
    EXPECT_EQ(rc::star_sprite(0.1f), 2655u);
    EXPECT_EQ(rc::star_sprite(0.2f), 2656u);
}

}  // namespace
