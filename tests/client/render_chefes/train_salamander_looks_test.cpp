// The locomotive's and the steam salamander's looks on scripted boss records,
// over their own carried arenas where the look asks the arena (the signals'
// rails, the breath's length, the landing's warning). A frame is written as
// one line (slot:sprite, "f" when mirrored, @ the bottom centre).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/render_chefes/boss_look.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"

namespace {
namespace train_looks {  // its own names beside the other look tests' in one unity batch

namespace core = kestrova::core;
namespace rch = kestrova::client::render_chefes;
using core::BossKind;
using core::Dir;
using K = core::BossPhaseKind;

// Both matches are built together on the first call and kept for the whole run, so each level is
// loaded once. Any id other than "maria-fumaca" gets the salamander's arena.
const core::Game& arena(const char* id) {
    static const core::Game train = core::testing::level_match("maria-fumaca");
    static const core::Game salamander = core::testing::level_match("salamandra");
    return std::string(id) == "maria-fumaca" ? train : salamander;
}

// One scripted moment: a private copy of the arena plus a boss record written by hand. Because the
// match is copied, a test may change its step count or its trick without touching the shared
// arenas or another frame.
struct Frame {
    core::Game game;
    core::BossState boss;

    // The defaults give a boss at full health, at step 100, with no countdown. The step matters
    // because blinks, shakes and picture cycles are worked out from it, so a case that needs the
    // other half of a blink passes its own.
    Frame(BossKind kind, K phase, std::uint16_t ticks = 0, std::uint16_t total = 0, std::uint32_t step = 100)
        : game(arena(kind == BossKind::MariaFumaca ? "maria-fumaca" : "salamandra")) {
        game.total_steps = step;
        boss.kind = kind;
        boss.hp = boss.hp_max = 7;
        // The record counts 256 to a cell and 16 to a world unit, with y growing downwards: 640 /
        // 256 = 2.5 is the middle of cell 2, and 640 / 16 = 40.
        boss.x = 640;  // the centre of cell (2, 2): (40, -40) in world units
        boss.y = 640;
        boss.phase = {phase, ticks, total};
        boss.facing = boss.heading = Dir::Down;
        // Well past a stage's first steps, so that the shaking of a fresh stage stays out of the
        // frames. The case that wants it sets 10.
        boss.stage_steps = 200;
    }
    // The parts start out empty and the look fills only the slots it uses, so an empty slot means
    // that nothing is drawn there. The position goes in as world units, with y turned over.
    rch::BossParts draw() const {
        rch::BossParts parts{};
        const rch::BossView view{game, boss, true, {boss.x / 16.0f, -boss.y / 16.0f}};
        rch::boss_look(boss.kind).draw_frame(view, parts);
        return parts;
    }
    // Empty slots are skipped but each filled one is written with its number, so an extra part
    // fails a comparison just as a missing one does. Depth, scale and tint are not written; the
    // tests that care about them read the parts themselves.
    std::string line() const {
        const rch::BossParts parts = draw();
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i]) continue;
            const rch::BossPart& p = *parts[i];
            if (!out.empty()) out += ' ';
            // Rounding to hundredths keeps float noise out of the strings, and the g format drops
            // trailing zeros: 136 stays "136", while a body in mid-fall reads "-57.66".
            out += fmt::format("{}:{}{}@{:g},{:g}", i, p.sprite, p.flip_x ? "f" : "", std::round(p.x * 100) / 100,
                               std::round(p.y * 100) / 100);
        }
        return out;
    }
};

// Takes the frame by value and hands the edited copy back, so edits can be nested. In with(with(f,
// hit), facing(Dir::Left)) the hit is applied first and the turn second.
template <typename Edit>
Frame with(Frame f, Edit&& edit) {
    edit(f);
    return f;
}

// The name is printed when the case fails, and the last field is the whole line expected from the
// frame.
struct Case {
    const char* what;
    Frame frame;
    const char* parts;
};

// Uses EXPECT rather than ASSERT, so one wrong picture does not hide the cases after it. The
// string on the left makes this a comparison of contents, not of pointers.
void expect_lines(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.frame.line(), c.parts) << c.what;
}

// --- The locomotive ---------------------------------------------------------

// The engine at the centre of (col, 3), (8, 3) unless given, facing `d`, the cars alive as given
// (tag 1), the trail of the top rail behind it.
Frame engine(K phase, std::uint16_t ticks = 0, std::uint16_t total = 0, std::vector<bool> cars = {},
             Dir d = Dir::Right, std::uint32_t step = 100, std::int32_t col = 8) {
    Frame f(BossKind::MariaFumaca, phase, ticks, total, step);
    // With column 8 this is (2176, 896) in the record and (136, -56) in world units, the point
    // from which the expected positions below can be followed.
    f.boss.x = col * 256 + 128, f.boss.y = 3 * 256 + 128;
    f.boss.facing = f.boss.heading = d;
    // Marker 0 stands for the engine and 1 to 4 for the cars, so at most four flags may be passed.
    // Cars that are not named keep tag 0 and are not drawn.
    f.boss.markers.assign(5, core::BossMarker{0, 0, 0, 0});
    f.boss.markers[0].tag = 1;
    for (std::size_t i = 0; i < cars.size(); ++i) f.boss.markers[i + 1].tag = cars[i] ? 1 : 0;
    // The trail runs from the cell just behind the engine backwards: for column 8 it is (7, 3) to
    // (3, 3), then (3, 4) down to (3, 8). The cars are placed along it, so the order of the cells
    // decides where they stand.
    for (std::int32_t c = col - 1; c >= 3; --c) f.boss.trail.push_back({c, 3});
    for (std::int32_t r = 4; r <= 8; ++r) f.boss.trail.push_back({3, r});
    return f;
}

// Slot 0 is the engine, 1 and up the cars, 5 and up the couplings, 9 and 10 the smoke, and 11 the
// marker of a car with a bomb. Most cases change one thing against the plain dock, so the
// differing slots show what that change does.
TEST(MariaFumacaLook, TheTrainByPhase) {
    // Both fields are needed: the later stage gives the cars their burning pictures, and the low
    // step count shakes the engine. The shake moves the engine and its smoke one unit, to 137 and
    // 151, while the coupling stays at 108, the midpoint of the unshaken places.
    const auto angry = [](Frame& f) { f.boss.stage = 1, f.boss.stage_steps = 10; };
    // The bomb goes in as a sixth marker behind the five of the train. Its first field names the
    // car and its last the steps left, so car 2 changes the picture in slot 2 and car 1 keeps its
    // own.
    const auto bomb_on = [](std::int32_t car, std::uint8_t steps) {
        return [=](Frame& f) { f.boss.markers.push_back({car, 0, 0, steps}); };
    };
    // The first car stands 56 units behind the engine and the next 48 behind that: from 184 to 128
    // and then 80 on the straight. When the first is lost the second moves up to 128. With the
    // engine at column 8 the second car's 48 units go round the corner, 24 left to x 56 and the
    // rest down column 3.
    expect_lines({
        {"dock: the engine alone facing right, its smoke slowly",
         engine(K::Dock, 50, 60), "0:4249@136,-62 9:4268@150,-20 10:4270@150,-20"},
        {"dock facing left: mirrored, the stack on the other side",
         engine(K::Dock, 50, 60, {}, Dir::Left), "0:4249f@136,-62 9:4268@122,-20 10:4270@122,-20"},
        {"dock facing down", engine(K::Dock, 50, 60, {}, Dir::Down),
         "0:4241@136,-80 9:4268@136,-47 10:4270@136,-47"},
        {"dock facing up", engine(K::Dock, 50, 60, {}, Dir::Up), "0:4245@136,-80 9:4268@136,-40 10:4270@136,-40"},
        {"two cars on the top rail: couplings 3 above the midpoints",
         engine(K::Dock, 50, 60, {true, true}, Dir::Right, 100, 11),
         "0:4249@184,-62 1:4258@128,-62 2:4257@80,-62 5:4265@156,-53 6:4265@104,-53 9:4268@198,-20 "
         "10:4270@198,-20"},
        {"a lost car leaves no gap in the couplings",
         engine(K::Dock, 50, 60, {false, true}, Dir::Right, 100, 11),
         "0:4249@184,-62 2:4257@128,-62 5:4265@156,-53 9:4268@198,-20 10:4270@198,-20"},
        {"the second car round the corner: a vertical coupling 8 below, the car facing up",
         engine(K::Dock, 50, 60, {true, true}),
         "0:4249@136,-62 1:4258@80,-62 2:4255@56,-96 5:4265@108,-53 6:4265@68,-65 9:4268@150,-20 "
         "10:4270@150,-20"},
        {"a later stage burns the cars and shakes the engine on its first steps",
         with(engine(K::Dock, 50, 60, {true}), angry),
         "0:4249@137,-62 1:4264@80,-62 5:4265@108,-53 9:4268@151,-20 10:4270@151,-20"},
        {"the car with a bomb burns, its marker blinking red until late",
         with(engine(K::Dock, 50, 60, {true, true}, Dir::Right, 103), bomb_on(2, 20)),
         "0:4249@136,-62 1:4258@80,-62 2:4261@56,-96 5:4265@108,-53 6:4265@68,-65 9:4268@150,-20 "
         "10:4270@150,-20 11:53@56,-84"},
        {"the boiler open", engine(K::Boiler, 50, 60), "0:4289@136,-62 9:4268@150,-20 10:4270@150,-20"},
        {"dying: the wreck", engine(K::Dying, 100), "0:4294@136,-62"},
        {"dying: the last pictures shudder", engine(K::Dying, 170), "0:4291@137,-62"},
    });
    // The burning car's marker: red on steps where (s / 3) is even, plain on
    // odd ones or once more than 39 steps are left.
    const auto marker_tint = [&](std::uint32_t step, std::uint8_t steps) {
        // Slot 11 is read without a check, so the marker has to be drawn in each of these frames.
        // The colour is returned as a copy, since the parts last only until the end of the
        // statement.
        return with(engine(K::Dock, 50, 60, {true, true}, Dir::Right, step), bomb_on(2, steps)).draw()[11]->colour;
    };
    // 102 / 3 = 34 is even, so the marker is red, and 105 / 3 = 35 is odd, so it is plain. The
    // last check repeats step 102 with 40 steps left, where the count overrides the blink.
    EXPECT_EQ(marker_tint(102, 20), rch::srgb_tint(1.6f, 0.8f, 0.6f, 1.0f));
    EXPECT_EQ(marker_tint(105, 20), rch::kPlainTint);
    EXPECT_EQ(marker_tint(102, 40), rch::kPlainTint);
}

TEST(MariaFumacaLook, TheRunTurnsTheWheelsAndAlternatesTheCars) {
    // Wheel frame ((|x| + |y|) / 64) mod 4 = (2176 + 896) / 64 mod 4 = 0;
    // two units further on, 1; the cars' frames alternate and the couplings bob.
    const Frame still = engine(K::Run, 50, 60, {true, true}, Dir::Right, 99);
    // Against the dock's frame the first coupling sits one unit higher, at -52 instead of -53,
    // while the second stays at -65, so the two do not bob together.
    EXPECT_EQ(still.line(),
              "0:4249@136,-62 1:4258@80,-62 2:4255@56,-96 5:4265@108,-52 6:4265@68,-65 9:4271@150,-20 "
              "10:4268@150,-20");
    Frame on = still;
    // The sum becomes 3072 + 96 = 3168, and 3168 / 64 = 49 leaves 1 when divided by 4, which gives
    // the second wheel picture, 4249 + 1.
    on.boss.x += 96;
    on.boss.trail.clear();  // the cars stand with the engine
    on.boss.markers[1].tag = on.boss.markers[2].tag = 0;
    EXPECT_EQ(on.draw()[0]->sprite, 4250u);
}

// A facing that is no direction marks an engine without a place. The car and the trail are still
// in the record, yet neither they nor the smoke may be drawn and no headlight is given, at rest,
// on the run or while dying.
TEST(MariaFumacaLook, NothingWithoutTheEngine) {
    for (const K phase : {K::Dock, K::Run, K::Dying}) {
        Frame f = engine(phase, 100, 180, {true});
        f.boss.facing = static_cast<Dir>(core::kNoPiece);  // no first place
        EXPECT_EQ(f.line(), "") << int(phase);
        EXPECT_FALSE(rch::boss_look(BossKind::MariaFumaca).boss_light(f.game, f.boss));
    }
}

// At (6, 3), routed through the junction (7, 3) down the middle rail: the
// junction's rail runs straight left to right, so its signal is the clear one.
Frame routed(K phase, std::uint16_t ticks, std::uint16_t total) {
    // The builder lays its trail for column 8, so after moving the engine to column 6 that trail
    // is dropped. The cells are the route ahead in driving order, starting with the junction.
    Frame f = engine(phase, ticks, total);
    f.boss.x = 6 * 256 + 128;
    f.boss.trail.clear();
    f.boss.cells = {{7, 3}, {7, 4}, {7, 5}};
    return f;
}

TEST(MariaFumacaLook, SignalsAtTheJunctionsOfTheRun) {
    // A third of the way into the whistle the signal turns.
    EXPECT_EQ(routed(K::Whistle, 61, 90).draw()[12]->sprite, 4277u);
    // Ticks count down, so 61 of 90 means 29 steps gone and 60 means 30, exactly a third: the
    // signal changes between these two. The last step of the whistle already shows the picture
    // that the run keeps.
    EXPECT_EQ(routed(K::Whistle, 60, 90).draw()[12]->sprite, 4278u);
    EXPECT_EQ(routed(K::Whistle, 1, 90).draw()[12]->sprite, 4279u);
    EXPECT_EQ(routed(K::Run, 80, 90).draw()[12]->sprite, 4279u);
    const rch::BossParts parts = routed(K::Run, 80, 90).draw();
    // The signal stands at the bottom centre of cell (7, 3): 7 * 16 + 8 = 120 across and 4 * 16 =
    // 64 down.
    EXPECT_FLOAT_EQ(parts[12]->x, 120.0f);
    EXPECT_FLOAT_EQ(parts[12]->y, -64.0f);
    // The route has three cells but only the first is a junction, so a second signal would mean
    // that plain rail was taken for one.
    EXPECT_FALSE(parts[13]);
    EXPECT_FALSE(routed(K::Dock, 80, 90).draw()[12]) << "no signals at rest";

    // In the props' arena no rail is read.
    Frame shored = routed(K::Run, 80, 90);
    // The frame owns its match, so the trick can be swapped here alone. Engine, route and
    // countdown stay as before, which leaves the trick as the only cause of the other picture.
    shored.game.trick = core::Trick::Escorada;
    EXPECT_EQ(shored.draw()[12]->sprite, 4282u);
}

// The steam appears between 31 and 30 ticks left. The puffs stand on the bottom edges of the cells
// above and below the engine, at -48 and -80, and fill the slots from 16 on, upper before lower.
TEST(MariaFumacaLook, SteamBesideTheEngineInTheVentsLastSteps) {
    Frame vent = engine(K::Vent, 31, 60, {}, Dir::Right, 100);
    vent.boss.trail.clear();
    EXPECT_FALSE(vent.draw()[16]);
    vent.boss.phase.ticks = 30;
    // Above and below its cell, (8, 2) and (8, 4): (8, 4) lies on no rail.
    EXPECT_EQ(vent.line(), "0:4249@136,-62 9:4268@150,-20 10:4270@150,-20 16:2462@136,-48 17:2460@136,-80");
    // The flag widens the steam by one column to each side, so x takes the values 120, 136 and 152
    // and six slots are filled. The picture moves on by one with each slot through 2460 to 2462,
    // which keeps neighbours from looking alike.
    vent.boss.counters[core::kTrainFlags] = core::kWideSteam;
    EXPECT_EQ(vent.line(),
              "0:4249@136,-62 9:4268@150,-20 10:4270@150,-20 16:2462@120,-48 17:2460@120,-80 18:2461@136,-48 "
              "19:2462@136,-80 20:2460@152,-48 21:2461@152,-80");
}

// The headlight sits 22 units ahead of the engine's centre (136, -56): at x 158 facing right and
// at y -34 facing up. The open boiler glows from the centre itself and brighter, 0.95 against 0.8.
TEST(MariaFumacaLook, HeadlightAndBoilerGlow) {
    const rch::BossLook& look = rch::boss_look(BossKind::MariaFumaca);
    const Frame f = engine(K::Run, 50, 60);
    EXPECT_EQ(look.boss_light(f.game, f.boss), (rch::BossLight{158, -56, 40, 0.8f, 1.0f, 0.85f, 0.45f}));
    const Frame up = engine(K::Whistle, 50, 60, {}, Dir::Up);
    EXPECT_EQ(look.boss_light(up.game, up.boss), (rch::BossLight{136, -34, 40, 0.8f, 1.0f, 0.85f, 0.45f}));
    const Frame open = engine(K::Boiler, 50, 60);
    EXPECT_EQ(look.boss_light(open.game, open.boss), (rch::BossLight{136, -56, 56, 0.95f, 1.0f, 0.5f, 0.15f}));
    // A docked engine has its headlight off. The match of another frame can be passed because both
    // are copies of the same arena at the same step.
    EXPECT_FALSE(look.boss_light(f.game, engine(K::Dock, 50, 60).boss));
    EXPECT_EQ(look.arena_lights(f.game, f.boss).size(), 1u);
}

// --- The steam salamander ----------------------------------------------------

Frame salamander(K phase, std::uint16_t ticks = 0, std::uint16_t total = 0, Dir d = Dir::Down,
                 std::uint32_t step = 100) {
    Frame f(BossKind::Salamandra, phase, ticks, total, step);
    f.boss.facing = f.boss.heading = d;
    return f;
}

// Slot 0 is the shadow, 1 the body, 2 the tail and 3 the warning where it will land. At rest the
// body's bottom lies 20 units below the centre, at -60, so a higher y in slot 1 means it is in the
// air: in the intro it is 150 up with 150 ticks left and 2.34 up with 80.
TEST(SalamandraLook, EveryPhase) {
    const auto facing = [](Dir d) { return [=](Frame& f) { f.boss.facing = f.boss.heading = d; }; };
    // Sets the perch of the jump. The warning lies 16 units under that cell's bottom edge: for (7,
    // 3) at x 120 and y -64 - 16 = -80. Without a perch it falls where cell (0, 0) would put it,
    // at (8, -32).
    const auto to = [](core::GridCell c) { return [=](Frame& f) { f.boss.spot = c; }; };
    const auto hot = [](Frame& f) { f.boss.flag = true; };
    // In the heat phase this picks the hurt pictures: facing down a flinch without a tail, to the
    // side a shudder that keeps it. The same phase without a hit shows the open mouth.
    const auto hit = [](Frame& f) { f.boss.hits = 1, f.boss.invulnerable = 80; };
    // The crouch on the first jump of the cycle: 75 steps of warning and 60 of flight.
    expect_lines({
        {"roam facing down: the tail behind", salamander(K::Pause), "0:18@40,-44 1:4344@40,-60 2:4380@52,-38"},
        {"hot: the mouth open", with(salamander(K::Pause), hot), "0:18@40,-44 1:4356@40,-60 2:4380@52,-38"},
        {"facing up: the tail over the body", salamander(K::Pause, 0, 0, Dir::Up),
         "0:18@40,-44 1:4348@40,-60 2:4383@40,-60"},
        {"facing left: mirrored, the tail to the right", salamander(K::Pause, 0, 0, Dir::Left),
         "0:18@40,-44 1:4352f@40,-60 2:4386f@72,-52"},
        {"facing right", salamander(K::Pause, 0, 0, Dir::Right), "0:18@40,-44 1:4352@40,-60 2:4386@8,-52"},
        {"intro: falling from high", salamander(K::Intro, 150), "0:18@40,-44 1:4370@40,90 3:4397@40,-64"},
        {"intro: about to land", salamander(K::Intro, 80), "0:18@40,-44 1:4371@40,-57.66 3:4400@40,-64"},
        {"intro: landed, shuddering", salamander(K::Intro, 60), "0:18@40,-44 1:4372@41,-60"},
        {"intro: up, idle", salamander(K::Intro, 40), "0:18@40,-44 1:4344@40,-60 2:4380@52,-38"},
        {"crouch: the marker at its perch", with(salamander(K::Crouch, 75, 75), to({7, 3})),
         "0:18@40,-44 1:4366@40,-60 3:4397@120,-80"},
        {"crouch: a quarter in, the marker grows", with(salamander(K::Crouch, 41, 75, Dir::Down, 99), to({7, 3})),
         "0:18@40,-44 1:4366@41,-60 3:4398@120,-80"},
        {"crouch without a perch: the marker at (8, -32)", salamander(K::Crouch, 75, 75),
         "0:18@40,-44 1:4366@40,-60 3:4397@8,-32"},
        {"crouch: the last steps shake, the marker past a third", salamander(K::Crouch, 20, 75, Dir::Down, 104),
         "0:18@40,-44 1:4367@41,-60 3:4398@8,-32"},
        {"leap: halfway, 72 up", with(salamander(K::Leap, 30, 60), to({7, 3})),
         "0:18@80,-52 1:4370@80,4 3:4400@120,-80"},
        {"land", salamander(K::Land, 20), "0:18@40,-44 1:4370@40,-60"},
        {"land: the last steps", salamander(K::Land, 12), "0:18@40,-44 1:4371@40,-60"},
        {"cold facing down: the tail laid out", salamander(K::Cold, 100), "0:18@40,-44 1:4374@40,-60 2:4382@52,-48"},
        {"cold: its last steps flick the tail", salamander(K::Cold, 30, 100, Dir::Down, 104),
         "0:18@40,-44 1:4374@40,-60 2:4380@52,-48"},
        {"cold facing right", salamander(K::Cold, 100, 100, Dir::Right), "0:18@40,-44 1:4378@40,-60 2:4388@4,-58"},
        {"breath: the mouth open, shaking", salamander(K::Breath, 100, 110),
         "0:18@40,-44 1:4354@41,-60 2:4380@53,-38"},
        {"steam: the mouth open", salamander(K::Steam, 100, 110, Dir::Down, 101),
         "0:18@40,-44 1:4354@40,-60 2:4380@52,-38"},
        {"heat, hurt, facing down: flinching", with(salamander(K::Heat, 50), hit),
         "0:18@40,-44 1:4389@40,-60"},
        {"heat, hurt, facing left: shuddering", with(with(salamander(K::Heat, 50), hit), facing(Dir::Left)),
         "0:18@40,-44 1:4362f@41,-60 2:4386f@73,-52"},
        {"heat, well", salamander(K::Heat, 50), "0:18@40,-44 1:4354@40,-60 2:4380@52,-38"},
        {"dying: thrashing", salamander(K::Dying, 170), "0:18@40,-44 1:4391@41,-60"},
        {"dying: fallen", salamander(K::Dying, 100), "0:18@40,-44 1:4394@40,-60"},
        {"dying: ashes, no shadow", salamander(K::Dying, 30), "1:4396@40,-60"},
    });
}

// Checks what the one-line form leaves out, the shadow's size and the depth, at the top of the
// arc, where an error in the height shows most.
TEST(SalamandraLook, TheLeapsArcAndShadow) {
    // o = 0.5: eased n = 0.5, halfway between (40, -60) and the perch (7, 3)
    // at (120, -76), 72 units up; the shadow at 0.55 of its size.
    Frame f = salamander(K::Leap, 30, 60);
    f.boss.spot = core::GridCell{7, 3};
    const rch::BossParts parts = f.draw();
    EXPECT_FLOAT_EQ(parts[1]->x, 80.0f);
    EXPECT_FLOAT_EQ(parts[1]->y, -68.0f + 72.0f);
    // The shadow shrinks while the body is high, from 3.6 by 3 on the ground to 1.98 by 1.65 here.
    // Both axes must use the same factor or its shape would change.
    EXPECT_FLOAT_EQ(parts[0]->sx, 3.6f * 0.55f);
    EXPECT_FLOAT_EQ(parts[0]->sy, 3.0f * 0.55f);
    // The depth is taken from the landing's y, -76, lowered by another 96, and not from the body's
    // own y of 4. Otherwise the body would change its place among the other sprites as it rises
    // and falls.
    EXPECT_FLOAT_EQ(parts[1]->z, 10.0f - (-76.0f - 96.0f) / 8192.0f);
    EXPECT_FALSE(parts[2]) << "no tail in the air";
}

TEST(SalamandraLook, BallsMarksAndBreathFire) {
    // Three rows seen from the salamander at (2, 2), nearest first: three cells, three cells and
    // one. The order matters, since fire slot 16 + i belongs to cell i.
    const std::vector<core::GridCell> band{{2, 4}, {3, 4}, {4, 4}, {2, 5}, {3, 5}, {4, 5}, {3, 6}};
    // The first breath of the cycle burns its last 30 steps.
    Frame breath = salamander(K::Breath, 31, 110);
    // Position 1 in the cycle is a breath while 0 is the jump, so with the default of 0 nothing
    // below would burn.
    breath.boss.cycle = 1;
    breath.boss.cells = band;
    EXPECT_FALSE(breath.draw()[16]) << "not yet burning";
    // Lists the burning slots counted from 16, without separators, which stays readable because
    // the band has fewer than ten cells. It changes the shared frame and leaves its last tick
    // count behind, so later checks set the ticks again.
    const auto burning = [&](std::uint16_t ticks) {
        breath.boss.phase.ticks = ticks;
        const rch::BossParts parts = breath.draw();
        std::string lit;
        for (std::size_t i = 16; i < 31; ++i)
            if (parts[i]) lit += std::to_string(i - 16);
        return lit;
    };
    // The fire spreads row by row: the nearest row alone at 30 and 28, the second joining at 27,
    // three steps after the start, and the whole band by the last step.
    EXPECT_EQ(burning(30), "012");
    EXPECT_EQ(burning(28), "012");
    EXPECT_EQ(burning(27), "012345");
    EXPECT_EQ(burning(1), "0123456");
    // Sprite 61 + 7 ((i + s / 3) mod 4), the lengthwise picture facing down.
    breath.boss.phase.ticks = 30;
    // 100 / 3 = 33 and 33 mod 4 = 1, so the sprite is 61 + 7 + 1 = 69.
    EXPECT_EQ(breath.draw()[16]->sprite, 61u + 7 * ((0 + 100 / 3) % 4) + 1);
    // Only the heading turns while the facing stays down, so this also shows that the flames
    // follow the heading. Slot 17 is one cell on: 34 mod 4 = 2 gives 61 + 14 = 75, without the
    // extra 1 of the lengthwise picture.
    breath.boss.heading = Dir::Left;
    EXPECT_EQ(breath.draw()[17]->sprite, 61u + 7 * ((1 + 100 / 3) % 4));
    Frame jump = breath;
    // Ticks, cells and heading are the ones that burned a moment ago, so the place in the cycle
    // alone puts the fire out.
    jump.boss.cycle = 0;  // the jump is no breath: nothing burns
    EXPECT_FALSE(jump.draw()[16]);

    // The balls fall onto their cells over the steam phase.
    Frame steam = salamander(K::Steam, 50, 100);
    steam.boss.cells = {{5, 5}, {9, 2}};
    const rch::BossParts balls = steam.draw();
    EXPECT_EQ(balls[4]->sprite, 4401u + (100 / 5) % 3);
    // Row 5 ends at -96. With half the phase left a ball is still at a quarter of its 70 units of
    // height, 17.5, and the resting offset of 2 brings it to -76.5.
    EXPECT_FLOAT_EQ(balls[4]->y, -96.0f + 70 * 0.25f + 2);
    EXPECT_FLOAT_EQ(balls[5]->x, 152.0f);
    EXPECT_FALSE(balls[10]) << "no marks while they fall";

    // Where they fell stays marked, blinking in the last steps.
    Frame after = salamander(K::Pause);
    after.boss.cells = steam.boss.cells;
    // Sets the steps the marks have left and returns the first one's sprite, or 0 when nothing is
    // drawn. The value stays in the frame after the call.
    const auto mark = [&](std::uint16_t k) -> std::uint64_t {
        after.boss.counters[3] = k;
        const auto p = after.draw()[10];
        return p ? p->sprite : 0;
    };
    EXPECT_EQ(mark(0), 0u);
    EXPECT_EQ(mark(50), 3430u);
    EXPECT_EQ(mark(24), 3431u);
    EXPECT_EQ(mark(12), 3432u);
    // 9 is 1001 in binary, with bit 1 clear, so the mark is hidden; 6 is 110, with it set, so it
    // shows. 12 has that bit clear too but is not below 10, and so stays visible.
    EXPECT_EQ(mark(9), 0u) << "bit 1 clear below 10";
    EXPECT_EQ(mark(6), 3432u);
    // The count is still 6 from the last call, so the second cell's mark shows as well, at 9 * 16
    // + 8 = 152.
    EXPECT_FLOAT_EQ(after.draw()[11]->x, 152.0f);
}

TEST(SalamandraLook, ItsFireLightsTheArena) {
    const rch::BossLook& look = rch::boss_look(BossKind::Salamandra);
    // The frame dies with the call, but the lights come back by value. Step and phase length are
    // fixed, so differences come from the phase, the ticks left and the direction.
    const auto light = [&](K phase, std::uint16_t ticks, Dir d = Dir::Down) {
        const Frame f = salamander(phase, ticks, 200, d);
        return look.arena_lights(f.game, f.boss);
    };
    for (const K p : {K::Intro, K::Dying, K::Leap}) EXPECT_TRUE(light(p, 50).empty()) << int(p);
    EXPECT_EQ(light(K::Breath, 50), (std::vector<rch::BossLight>{{40, -40, 50, 0.6f, 1.0f, 0.5f, 0.16f}}));
    EXPECT_EQ(light(K::Pause, 50), (std::vector<rch::BossLight>{{40, -40, 34, 0.22f, 1.0f, 0.5f, 0.16f}}));
    // Cold: behind it where the tail lies, blinking only in the last 40 steps.
    EXPECT_EQ(light(K::Cold, 100), (std::vector<rch::BossLight>{{40, -20, 46, 0.85f, 1.0f, 0.72f, 0.28f}}));
    // The light moves 20 units against the facing: facing right it goes from x 40 to 20, and
    // facing down from y -40 to -20.
    EXPECT_EQ(light(K::Cold, 41, Dir::Right)[0].x, 20.0f);
    EXPECT_FLOAT_EQ(light(K::Cold, 41)[0].intensity, 0.85f) << "bit 2 clear, but not yet the last 40";
    // The dimmed light is 0.4 of the full 0.85. Bit 2 flips every four ticks, so 40 is dim, 39 to
    // 36 are bright and 35 to 32 dim again.
    EXPECT_FLOAT_EQ(light(K::Cold, 40)[0].intensity, 0.34f);
    EXPECT_FLOAT_EQ(light(K::Cold, 36)[0].intensity, 0.85f) << "bit 2 set";
    EXPECT_FLOAT_EQ(light(K::Cold, 3)[0].intensity, 0.34f);
}

// Pins what each event code of both bosses sets off. The codes run without gaps, 0 to 13 for the
// locomotive and 0 to 10 for the salamander.
TEST(TrainAndSalamanderLooks, CueTables) {
    // Popup, burst and count are 0 where the cue has none, since the loop below reads an absent
    // one as 0. A missing sound is kNoCueSound instead.
    struct Row {
        BossKind kind;
        std::uint8_t code;
        std::uint8_t sound;
        float shake;
        std::uint64_t popup, burst;
        std::uint64_t count;
    };
    const std::uint8_t kNone = rch::kNoCueSound;
    const Row rows[] = {
        {BossKind::MariaFumaca, 0, 128, 0.1f, 4267, 0, 0},    {BossKind::MariaFumaca, 1, 129, 0.25f, 2652, 0, 0},
        {BossKind::MariaFumaca, 2, 129, 0.2f, 2652, 0, 0},    {BossKind::MariaFumaca, 3, 129, 0.15f, 0, 2657, 6},
        {BossKind::MariaFumaca, 4, 130, 0.6f, 4272, 2649, 12}, {BossKind::MariaFumaca, 5, kNone, 0, 0, 2657, 4},
        {BossKind::MariaFumaca, 6, 46, 0, 0, 0, 0},           {BossKind::MariaFumaca, 7, 47, 0.15f, 0, 0, 0},
        {BossKind::MariaFumaca, 8, 112, 0.2f, 4267, 0, 0},    {BossKind::MariaFumaca, 9, 112, 0, 0, 0, 0},
        {BossKind::MariaFumaca, 10, 128, 0.5f, 4267, 2649, 10}, {BossKind::MariaFumaca, 11, 128, 0.3f, 4267, 0, 0},
        {BossKind::MariaFumaca, 12, 70, 0.5f, 0, 2649, 12},   {BossKind::MariaFumaca, 13, 66, 0.45f, 4267, 2649, 8},
        {BossKind::Salamandra, 0, 126, 0.1f, 2460, 0, 0},     {BossKind::Salamandra, 1, 66, 0.5f, 2652, 2657, 8},
        {BossKind::Salamandra, 2, 125, 0.1f, 2460, 0, 0},     {BossKind::Salamandra, 3, 94, 0, 2460, 0, 0},
        {BossKind::Salamandra, 4, 65, 0.2f, 0, 2657, 10},     {BossKind::Salamandra, 5, 95, 0.1f, 2460, 0, 0},
        {BossKind::Salamandra, 6, kNone, 0, 2460, 0, 0},      {BossKind::Salamandra, 7, kNone, 0.2f, 0, 2657, 10},
        {BossKind::Salamandra, 8, 66, 0.5f, 2460, 2657, 12},  {BossKind::Salamandra, 9, 70, 0.5f, 2460, 2657, 14},
        {BossKind::Salamandra, 10, 66, 0.5f, 2652, 2657, 10},
    };
    for (const Row& r : rows) {
        const rch::CueLook cue = rch::boss_look(r.kind).event_cue(r.code);
        const std::string what = fmt::format("{} cue {}", int(r.kind), r.code);
        EXPECT_EQ(cue.sound, r.sound) << what;
        EXPECT_FLOAT_EQ(cue.shake, r.shake) << what;
        EXPECT_EQ(cue.popup ? cue.popup->sprite : 0, r.popup) << what;
        EXPECT_EQ(cue.burst ? cue.burst->sprite : 0, r.burst) << what;
        EXPECT_EQ(cue.burst ? cue.burst->count : 0, r.count) << what;
    }
    // The popups and bursts in full where they differ from the shared ones.
    const rch::BossLook& train = rch::boss_look(BossKind::MariaFumaca);
    // The table compares only the popup's sprite and the burst's sprite and count, so a few cues
    // are compared here with all their fields, tint and speed included.
    EXPECT_EQ(train.event_cue(0).popup, (rch::CueLook::Popup{4267, 5, 0.6f, 26.0f}));
    EXPECT_EQ(train.event_cue(4).popup, (rch::CueLook::Popup{4272, 5, 0.6f, -6.0f}));
    EXPECT_EQ(train.event_cue(4).burst, (rch::CueLook::Burst{2649, 3, {1.0f, 0.82f, 0.3f, 1.0f}, 90.0f, 12}));
    EXPECT_EQ(train.event_cue(3).burst, (rch::CueLook::Burst{2657, 3, {1.0f, 0.8f, 0.4f, 1.0f}, 60.0f, 6}));
    EXPECT_EQ(train.event_cue(5).burst, (rch::CueLook::Burst{2657, 3, {0.8f, 0.8f, 0.8f, 1.0f}, 40.0f, 4}));
    const rch::BossLook& salamandra = rch::boss_look(BossKind::Salamandra);
    EXPECT_EQ(salamandra.event_cue(0).popup, (rch::CueLook::Popup{2460, 3, 0.7f, 10.0f}));
    EXPECT_EQ(salamandra.event_cue(9).burst, (rch::CueLook::Burst{2657, 3, {1.0f, 0.62f, 0.22f, 1.0f}, 100.0f, 14}));
    // 40 lies beyond both tables; an unknown code must give an empty cue rather than some
    // neighbour's.
    for (const BossKind k : {BossKind::MariaFumaca, BossKind::Salamandra})
        EXPECT_EQ(rch::boss_look(k).event_cue(40), rch::CueLook{}) << int(k);
}

}  // namespace train_looks
}  // namespace
