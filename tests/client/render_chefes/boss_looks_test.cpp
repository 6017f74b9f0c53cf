// The boss looks on scripted boss records: what each look puts in the 32
// slots in every phase it names, written as one line a frame (slot:sprite,
// "f" when mirrored, @ the bottom centre), its cues and its lights.
#include "client/render_chefes/boss_look.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/trick_state.hpp"

namespace {

namespace core = kestrova::core;
namespace rch = kestrova::client::render_chefes;
using core::BossKind;
using core::BossPhaseKind;
using core::Dir;

// Marks a position that was not given. It is assigned and compared as the same constant, so the
// exact comparison of floats holds.
constexpr float kNoPos = -1e9f;

// One boss record with all that a look reads to draw it. Drawing changes nothing in it, so a test
// can edit a field and draw again to see the effect of that field alone.
struct Frame {
    core::Game game;
    core::BossState boss;
    bool flash = true;
    // Where to draw the boss, in world units. Each axis left at kNoPos is taken from the boss's
    // own position.
    float pos[2] = {kNoPos, kNoPos};

    explicit Frame(BossKind kind, BossPhaseKind phase = BossPhaseKind::Roam, std::uint16_t ticks = 0,
                   std::uint16_t total = 0) {
        // Blinks and shudders go by the step, so a fixed 100 makes every line repeatable. It is
        // even and leaves 1 when divided by three; cases that need another beat set their own.
        game.total_steps = 100;
        boss.kind = kind;
        boss.x = 640;  // the centre of cell (2, 2): (40, -40) in world units
        boss.y = 640;
        boss.phase.kind = phase;
        // Ticks count down to the end of the phase, so ticks 10 of total 60 means that 50 steps
        // have gone by.
        boss.phase.ticks = ticks;
        boss.phase.total = total;
        boss.facing = boss.heading = Dir::Down;
    }
    // The record has 16 parts to a world unit and y growing downwards, so 640 becomes 40 across
    // and -40 up. The view is built for this call only and passed to the look of the boss's kind.
    rch::BossParts draw() const {
        rch::BossParts parts{};
        const float x = pos[0] == kNoPos ? boss.x / 16.0f : pos[0];
        const float y = pos[1] == kNoPos ? -boss.y / 16.0f : pos[1];
        const rch::BossView view{game, boss, flash, {x, y}};
        rch::boss_look(boss.kind).draw_frame(view, parts);
        return parts;
    }
    std::string line() const { return summary(draw()); }

    // Empty slots are left out, so an expected line also proves that nothing else was drawn.
    // Rounding to hundredths keeps float noise out of the comparison, and {:g} writes 40 instead
    // of 40.00.
    static std::string summary(const rch::BossParts& parts) {
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (!parts[i]) continue;
            const rch::BossPart& p = *parts[i];
            if (!out.empty()) out += ' ';
            out += fmt::format("{}:{}{}@{:g},{:g}", i, p.sprite, p.flip_x ? "f" : "", std::round(p.x * 100) / 100,
                               std::round(p.y * 100) / 100);
        }
        return out;
    }
};

// A frame and the exact line it should give. The text in what names the case when it fails.
struct Case {
    const char* what;
    Frame frame;
    const char* parts;
};

void expect_lines(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.frame.line(), c.parts) << c.what;
}

template <typename Edit>
Frame with(Frame f, Edit&& edit) {
    edit(f);
    return f;
}

TEST(PerfuratrizLook, EveryPhaseAndFacing) {
    using K = BossPhaseKind;
    // This look is turned by facing; the tests of Estopim and Drusa below turn theirs by heading.
    const auto facing = [](Dir d) { return [d](Frame& f) { f.boss.facing = d; }; };
    // At rest the body is at y -64. Ten ticks left of the intro raise it by 10 * 1.2 = 12 to -52,
    // while the shadow stays at -62. A shudder shows as x 41 in place of 40, for the body and the
    // drill together.
    expect_lines({
        {"intro: raised by 1.2 a tick left", Frame(BossKind::Perfuratriz, K::Intro, 10),
         "0:18@40,-62 1:2710@40,-52 2:2713@40,-52"},
        {"aim up: the body's second frame", with(Frame(BossKind::Perfuratriz, K::Aim, 10), facing(Dir::Up)),
         "0:18@40,-62 1:2705@40,-64 2:2707@40,-64"},
        {"warn right: shudders, the drill spins fast", with(Frame(BossKind::Perfuratriz, K::Warn, 20, 30), facing(Dir::Right)),
         "0:18@40,-62 1:2716@41,-64 2:2721@41,-64"},
        {"charge left: the side mirrored", with(Frame(BossKind::Perfuratriz, K::Charge), facing(Dir::Left)),
         "0:18@40,-62 1:2717f@40,-64 2:2721f@40,-64"},
        {"stunned: the stunned body, the drill still", Frame(BossKind::Perfuratriz, K::Stunned, 50, 90),
         "0:18@40,-62 1:2712@40,-64 2:2713@40,-64"},
        {"dying: no shadow, shuddering", with(Frame(BossKind::Perfuratriz, K::Dying, 30), facing(Dir::Left)),
         "1:2716f@41,-64 2:2719f@41,-64"},
    });
}

TEST(PerfuratrizLook, TheWreckFadesAndTheHitFlashesOnlyWhenAllowed) {
    Frame dying(BossKind::Perfuratriz, BossPhaseKind::Dying, 30);
    rch::BossParts parts = dying.draw();
    // Slot 0 holds the shadow, which a wreck no longer has.
    EXPECT_FALSE(parts[0]);
    EXPECT_EQ(parts[1]->colour, rch::srgb_tint(0.75f, 0.6f, 0.6f, 0.5f));
    EXPECT_EQ(parts[2]->colour, parts[1]->colour);
    // The drill has the body's depth plus a little, so it is drawn over the body at every height
    // on the map.
    EXPECT_FLOAT_EQ(parts[2]->z, parts[1]->z + 0.0002f);
    // Depth follows the bottom edge: 10 + 64 / 8192 is about 10.008. A lower place on the screen
    // gives a larger z and covers what stands behind it.
    EXPECT_FLOAT_EQ(parts[1]->z, 10 - (-64.0f) / 8192);
    // The killing hit flashes over the wreck's colour.
    dying.boss.invulnerable = 81;
    EXPECT_EQ(dying.draw()[1]->colour, rch::kHitFlash);
    dying.flash = false;
    // With flashes turned off the part falls back to the wreck's own half-clear colour, not to the
    // plain one.
    EXPECT_EQ(dying.draw()[1]->colour.a, 0.5f);

    Frame hit(BossKind::Perfuratriz, BossPhaseKind::Aim);
    // The flash covers only the first steps after a hit, while the timer is above 80: 81 is still
    // white and 80 is not.
    for (const auto& [timer, flash, white] : {std::tuple{90, true, true}, {81, true, true}, {80, true, false},
                                             {90, false, false}}) {
        hit.boss.invulnerable = static_cast<std::uint16_t>(timer);
        hit.flash = flash;
        EXPECT_EQ(hit.draw()[1]->colour == rch::kHitFlash, white) << timer << flash;
    }
    // The shadow never flashes.
    EXPECT_EQ(hit.draw()[0]->colour, rch::kPlainTint);
}

TEST(EstopimLook, EveryPhase) {
    using K = BossPhaseKind;
    const auto head = [](Dir d) { return [d](Frame& f) { f.boss.heading = d; }; };
    // counters[3] set to 1 makes this boss run instead of walk.
    const auto running = [](Frame& f) { f.boss.counters[3] = 1; };
    // 656 / 16 = 41, one unit off the cell's centre. On the centre the standing frame is drawn, so
    // the moving cases need this.
    const auto off_centre = [](Frame& f) { f.boss.x = 656; };  // 41 units: walking
    // In the intro the show starts at 150 ticks left, so 145, 135 and 125 are 5, 15 and 25 steps
    // into it. Vanish goes by total less ticks: 55 of 60 is 5 steps in and 40 of 60 is 20. The two
    // stars lie at opposite points around (40, -21): 5.06 to each side and 1.07 up or down. The
    // way back is drawn at the spot's column, 5 * 16 + 8 = 88, and the leaving smoke goes once
    // counters[5] has moved from 5 to 20.
    expect_lines({
        {"on a cell centre: frame 0 even when running", with(Frame(BossKind::Estopim), running),
         "0:19@40,-43 1:4047@40,-44"},
        {"running left", with(with(with(Frame(BossKind::Estopim), running), off_centre), head(Dir::Left)),
         "0:19@41,-43 1:4068f@41,-44"},
        {"walking up", with(with(Frame(BossKind::Estopim), off_centre), head(Dir::Up)),
         "0:19@41,-43 1:4051@41,-44"},
        {"intro before its last 150 steps: standing", Frame(BossKind::Estopim, K::Intro, 200),
         "0:19@40,-43 1:4047@40,-44"},
        {"intro, smoke only", Frame(BossKind::Estopim, K::Intro, 145), "2:4091@40,-42"},
        {"intro, laughing in the smoke", Frame(BossKind::Estopim, K::Intro, 125),
         "0:19@40,-43 1:4077@40,-44 2:4094@40,-42"},
        {"intro, smoke 12 to 20", Frame(BossKind::Estopim, K::Intro, 135),
         "0:19@40,-43 1:4077@40,-44 2:4094@40,-42"},
        {"intro end: standing", Frame(BossKind::Estopim, K::Intro, 40), "0:19@40,-43 1:4047@40,-44"},
        {"dying early: reels, shudders", with(Frame(BossKind::Estopim, K::Dying, 170), head(Dir::Left)),
         "0:19@40,-43 1:4085f@41,-44"},
        {"dying late: no shadow", Frame(BossKind::Estopim, K::Dying, 30), "1:4090@40,-44"},
        {"plant right", with(Frame(BossKind::Estopim, K::Plant, 20), head(Dir::Right)), "0:19@40,-43 1:4075@40,-44"},
        {"plant up", with(Frame(BossKind::Estopim, K::Plant, 20), head(Dir::Up)), "0:19@40,-43 1:4073@40,-44"},
        {"laugh, never mirrored", with(Frame(BossKind::Estopim, K::Laugh, 20), head(Dir::Left)),
         "0:19@40,-43 1:4077@40,-44"},
        {"dizzy at once: shudders, mirrored",
         with(with(Frame(BossKind::Estopim, K::Dizzy, 60), head(Dir::Left)), [](Frame& f) { f.boss.invulnerable = 85; }),
         "0:19@40,-43 1:4081f@41,-44"},
        {"dizzy later: stars circle its head",
         with(Frame(BossKind::Estopim, K::Dizzy, 60), [](Frame& f) { f.boss.invulnerable = 60; }),
         "0:19@40,-43 1:4083@40,-44 4:2655@45.06,-22.07 5:2655@34.94,-19.93"},
        {"vanish without a way back: the puff cycles",
         Frame(BossKind::Estopim, K::Vanish, 40, 60), "2:4093@40,-42"},
        {"vanish without a way back, ten steps on", Frame(BossKind::Estopim, K::Vanish, 30, 60), "2:4094@40,-42"},
        {"vanish, first steps", Frame(BossKind::Estopim, K::Vanish, 55, 60), "2:4091@40,-42"},
        {"coming back, early smoke: both puffs",
         with(Frame(BossKind::Estopim, K::Vanish, 40, 60),
              [](Frame& f) { f.boss.counters[5] = 5, f.boss.spot = core::GridCell{5, 6}; }),
         "2:4094@40,-42 3:4091@88,-109"},
        {"coming back, later: only the arrival",
         with(Frame(BossKind::Estopim, K::Vanish, 40, 60),
              [](Frame& f) { f.boss.counters[5] = 20, f.boss.spot = core::GridCell{5, 6}; }),
         "3:4093@88,-109"},
        {"coming back, last steps",
         with(Frame(BossKind::Estopim, K::Vanish, 10, 60),
              [](Frame& f) { f.boss.counters[5] = 20, f.boss.spot = core::GridCell{5, 6}; }),
         "3:4093@88,-109"},
    });
    // The arrival's puff breathes and is tinted warm.
    Frame back(BossKind::Estopim, K::Vanish, 40, 60);
    back.boss.counters[5] = 20;
    back.boss.spot = core::GridCell{5, 6};
    // Slot 3 holds the arrival's puff and slot 2 the one left behind, so both can show at once.
    const rch::BossPart arrival = *back.draw()[3];
    EXPECT_FLOAT_EQ(arrival.sx, 1.06f);
    EXPECT_EQ(arrival.colour, rch::srgb_tint(1.0f, 0.92f, 0.85f, 0.95f));
    // Depth comes from the puff's own bottom edge at the spot, not from where the boss stood.
    EXPECT_FLOAT_EQ(arrival.z, 10 - (-109.0f) / 8192 + 0.001f);
}

TEST(DrusaLook, TheGolemInItsViewsAndPhases) {
    using K = BossPhaseKind;
    const auto head = [](Dir d) { return [d](Frame& f) { f.boss.heading = d; }; };
    // From the front or back the arms stand 13 units to either side, 53 and 27, and the second is
    // the first one mirrored. From the side there is one arm, 14 units towards the heading, with
    // the crown 11 units the other way. Slot 6 holds the rolled-up rock and replaces the crown,
    // body and arms. The enraged blink goes by bit 3 of stage_steps: 8 has it set and shows the
    // plain crown, 16 has it clear and shows the sore one.
    expect_lines({
        {"front: crown above, two arms", Frame(BossKind::Drusa),
         "0:18@40,-44 1:4105@40,-60 2:4126@40,-14 3:4098@40,-46 4:4116@53,-56 5:4116f@27,-56"},
        {"back", with(Frame(BossKind::Drusa), head(Dir::Up)),
         "0:18@40,-44 1:4109@40,-60 2:4129@40,-40 3:4100@40,-46 4:4119@53,-56 5:4119f@27,-56"},
        {"side left: crown and arm mirrored, the arm 14 left", with(Frame(BossKind::Drusa), head(Dir::Left)),
         "0:18@40,-44 1:4113@40,-60 2:4132f@51,-35 3:4102@40,-46 4:4122f@26,-56"},
        {"side right", with(Frame(BossKind::Drusa), head(Dir::Right)),
         "0:18@40,-44 1:4113@40,-60 2:4132@29,-35 3:4102@40,-46 4:4122@54,-56"},
        {"walking", with(Frame(BossKind::Drusa), [](Frame& f) { f.boss.counters[3] = 5; }),
         "0:18@40,-44 1:4104@40,-60 2:4126@40,-14 3:4098@40,-46 4:4116@53,-56 5:4116f@27,-56"},
        {"spin: the rolling rock", Frame(BossKind::Drusa, K::Spin, 50, 90), "0:18@40,-44 6:4136@40,-60"},
        {"turning: rolled up", with(Frame(BossKind::Drusa), [](Frame& f) { f.boss.counters[0] = 9; }),
         "0:18@40,-44 6:4135@40,-60"},
        {"intro: the rock falls", Frame(BossKind::Drusa, K::Intro, 110), "0:18@40,-44 6:4135@40,-22.5"},
        {"intro: landed, shuddering, front view whatever the heading",
         with(Frame(BossKind::Drusa, K::Intro, 60), head(Dir::Left)),
         "0:18@40,-44 1:4105@41,-60 2:4127@41,-14 3:4098@41,-46 4:4117@54,-56 5:4117f@28,-56"},
        {"dying late: no shadow", Frame(BossKind::Drusa, K::Dying, 30), "6:4146@40,-60"},
        {"dying early: shudders", Frame(BossKind::Drusa, K::Dying, 170), "0:18@40,-44 6:4141@41,-60"},
        {"claw, its last steps", Frame(BossKind::Drusa, K::Claw, 10, 60),
         "0:18@40,-44 1:4105@41,-60 2:4126@41,-14 3:4098@41,-46 4:4117@54,-56 5:4117f@28,-56"},
        {"claw, its first steps stay still", Frame(BossKind::Drusa, K::Claw, 57, 60),
         "0:18@40,-44 1:4105@40,-60 2:4126@40,-14 3:4098@40,-46 4:4117@53,-56 5:4117f@27,-56"},
        {"slam", Frame(BossKind::Drusa, K::Slam, 10, 16),
         "0:18@40,-44 1:4105@40,-60 2:4126@40,-14 3:4098@40,-46 4:4118@53,-56 5:4118f@27,-56"},
        {"rest: a star over it", Frame(BossKind::Drusa, K::Rest, 100, 200),
         "0:18@40,-44 1:4105@40,-60 2:4127@40,-14 3:4098@40,-46 4:4116@53,-56 5:4116f@27,-56 15:2655@46,-24"},
        {"spin warn: shudders", Frame(BossKind::Drusa, K::SpinWarn, 60, 90),
         "0:18@40,-44 1:4105@41,-60 2:4126@41,-14 3:4098@41,-46 4:4117@54,-56 5:4117f@28,-56"},
        {"hurt: the sore crown", with(Frame(BossKind::Drusa), [](Frame& f) { f.boss.hits = 1, f.boss.invulnerable = 80; }),
         "0:18@40,-44 1:4105@40,-60 2:4138@40,-14 3:4098@40,-46 4:4116@53,-56 5:4116f@27,-56"},
        {"enraged: crown 2 blinking sore", with(Frame(BossKind::Drusa), [](Frame& f) { f.boss.stage = 1, f.boss.stage_steps = 8; }),
         "0:18@40,-44 1:4105@40,-60 2:4127@40,-14 3:4098@40,-46 4:4117@53,-56 5:4117f@27,-56"},
        {"enraged, bit 3 clear: sore", with(Frame(BossKind::Drusa), [](Frame& f) { f.boss.stage = 1, f.boss.stage_steps = 16; }),
         "0:18@40,-44 1:4105@40,-60 2:4138@40,-14 3:4098@40,-46 4:4117@53,-56 5:4117f@27,-56"},
    });
    // Falling at m = 40: the shadow at 0.7 of its size.
    const rch::BossParts falling = Frame(BossKind::Drusa, K::Intro, 110).draw();
    // 150 - 110 = 40 steps into the fall the rock is still 37.5 units up, at -22.5 instead of -60,
    // and the shadow is smaller than the 3.6 by 3.0 it has on the ground.
    EXPECT_FLOAT_EQ(falling[0]->sx, 3.6f * 0.7f);
    EXPECT_FLOAT_EQ(falling[0]->sy, 3.0f * 0.7f);
    // The depth is that of the landing height, -60, and not of the raised picture, so the rock
    // does not change its order with other things while it falls.
    EXPECT_FLOAT_EQ(falling[6]->z, 10 - (-60.0f) / 8192 + 0.001f);
}

TEST(DrusaLook, FloorCrystalsForTheFirstEightCellsOnly) {
    Frame f(BossKind::Drusa, BossPhaseKind::Shards, 40, 60);
    // Ten cells for eight slots, 7 to 14. Slot 15 must stay free, since the star over a resting
    // boss is drawn there.
    for (int i = 0; i < 10; ++i) f.boss.cells.push_back({i, 7});
    rch::BossParts parts = f.draw();
    for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(parts[7 + i]) << i;
        EXPECT_EQ(parts[7 + i]->sprite, 4150u);
        EXPECT_FLOAT_EQ(parts[7 + i]->x, 16.0f * static_cast<float>(i) + 8);
        // A crystal stands on the lower edge of its cell: row 7 ends at -(7 + 1) * 16 = -128.
        EXPECT_FLOAT_EQ(parts[7 + i]->y, -128.0f);
        // While the shards are only announced the marks lie flat on the floor layer; once grown,
        // further down, they are sorted by their height on the map like anything that stands.
        EXPECT_FLOAT_EQ(parts[7 + i]->z, 2.56f);
    }
    EXPECT_FALSE(parts[15]);
    // Half of the 60 ticks are gone, and the second picture takes over.
    f.boss.phase.ticks = 30;
    EXPECT_EQ(f.draw()[7]->sprite, 4151u);
    // Outside the shards the linger count says which crystal, and blinks it out.
    f.boss.phase.kind = BossPhaseKind::Roam;
    // A value of counters[5] and the sprite expected in the first crystal slot.
    struct Linger {
        std::uint16_t k;
        std::uint64_t sprite;  // 0: none
    };
    // 45 and 44 lie on either side of the change of crystal. Near the end it blinks, and the
    // samples fit bit 1 of the count: 11 and 2 have it set and show, 9 has it clear and does not.
    // 12 also has it clear but comes before the blinking.
    for (const Linger l : {Linger{0, 0}, {50, 4152}, {45, 4152}, {44, 4153}, {12, 4153}, {11, 4153}, {9, 0}, {2, 4153}}) {
        f.boss.counters[5] = l.k;
        parts = f.draw();
        EXPECT_EQ(parts[7] ? parts[7]->sprite : 0u, l.sprite) << l.k;
        if (parts[7]) {
            EXPECT_FLOAT_EQ(parts[7]->z, 10 - (-128.0f) / 8192) << l.k;
        }
    }
}

TEST(MandibulaLook, EveryPhase) {
    using K = BossPhaseKind;
    // A new record has stage_steps 0, which reads as the start of a stage and makes the mouth
    // chew. 100 steps is past that.
    const auto calm = [](Frame& f) { f.boss.stage_steps = 100; };
    // There is no shadow here: slot 0 is the lip, 1 the head, 2 the jaw, 3 the throat and 4 the
    // hurt overlay or the single dying picture. In these rows the lip and the throat do not show
    // together. Intro moments are 150 less the ticks: 45 left is 105, 80 left is 70. A marker
    // stands for the bomb in the maw, and it replaces the lip by slot 3.
    expect_lines({
        {"calm, first stage: shut head, no throat", with(Frame(BossKind::Mandibula), calm),
         "1:4158@40,-76 2:4156@40,-50"},
        {"the shut mouth's clock shows the throat",
         with(with(Frame(BossKind::Mandibula), calm), [](Frame& f) { f.boss.counters[1] = 20; }),
         "1:4158@40,-76 2:4156@40,-50 3:4164@40,-70"},
        {"chewing early in a stage", Frame(BossKind::Mandibula), "1:4158@40,-76 2:4157@40,-50"},
        {"enraged: shudders and chews",
         with(Frame(BossKind::Mandibula), [](Frame& f) { f.boss.stage = 1, f.boss.stage_steps = 10; }),
         "1:4158@41,-76 2:4157@41,-50"},
        {"intro before its last 150 steps: shut, shuddering", Frame(BossKind::Mandibula, K::Intro, 200),
         "1:4158@41,-76 2:4156@41,-50"},
        {"intro, m 130", Frame(BossKind::Mandibula, K::Intro, 20), "1:4158@40,-76 2:4157@40,-50 3:4165@40,-70"},
        {"intro, opening: lip and a wider jaw", Frame(BossKind::Mandibula, K::Intro, 45),
         "0:4162@40,-68 1:4160@40,-76 2:4157@40,-50"},
        {"intro, m 70: still", Frame(BossKind::Mandibula, K::Intro, 80), "1:4158@40,-76 2:4156@40,-50"},
        {"gape, late", Frame(BossKind::Mandibula, K::Gape, 10, 40), "0:4162@41,-68 1:4161@41,-76 2:4157@41,-50"},
        {"gape, early", Frame(BossKind::Mandibula, K::Gape, 35, 40), "1:4158@40,-76 2:4157@40,-50"},
        {"maw with a bomb inside", with(Frame(BossKind::Mandibula, K::Maw, 60, 90),
                                        [](Frame& f) { f.boss.markers.push_back({3, 2, 0, 10}); }),
         "1:4158@41,-76 2:4157@41,-50 3:4168@41,-76"},
        {"maw, empty", Frame(BossKind::Mandibula, K::Maw, 30, 90), "0:4162@40,-68 1:4161@40,-76 2:4157@40,-50"},
        {"dying: one picture", Frame(BossKind::Mandibula, K::Dying, 30), "4:4177@40,-76"},
        {"dying early: shudders", Frame(BossKind::Mandibula, K::Dying, 170), "4:4172@41,-76"},
        {"hurt: the overlay", with(with(Frame(BossKind::Mandibula), calm), [](Frame& f) { f.boss.hits = 2, f.boss.invulnerable = 80; }),
         "1:4158@40,-76 2:4156@40,-50 4:4170@40,-76"},
    });
}

TEST(MandibulaLook, TheThroatOnlyWhileTheMouthsClockRuns) {
    Frame f(BossKind::Mandibula);
    // Past the chewing at the start of a stage, so that only the mouth's own clock can show the
    // throat.
    f.boss.stage_steps = 100;
    struct Row {
        std::uint16_t v;
        std::uint64_t sprite;  // 0: none
    };
    // The pairs 10 and 11, and 18 and 19, sit on the changes between the three throat pictures. At
    // 0 the slot is empty.
    for (const Row r : {Row{0, 0}, {1, 4166}, {10, 4166}, {11, 4165}, {18, 4165}, {19, 4164}, {24, 4164}, {40, 4164}}) {
        f.boss.counters[1] = r.v;
        const rch::BossParts parts = f.draw();
        EXPECT_EQ(parts[3] ? parts[3]->sprite : 0u, r.sprite) << r.v;
    }
}

TEST(MandibulaLook, BiteMarks) {
    Frame f(BossKind::Mandibula);
    // Nine cells for the eight slots 5 to 12, so the ninth must be dropped and not spill into slot
    // 13.
    for (int i = 0; i < 9; ++i) f.boss.cells.push_back({i, 5});
    f.boss.counters[5] = 3;  // a bite on its way
    rch::BossParts parts = f.draw();
    for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(parts[5 + i]);
        EXPECT_EQ(parts[5 + i]->sprite, 4178u);
        // Just above the 2.56 of Drusa's flat crystals and still on the floor, below anything that
        // stands.
        EXPECT_FLOAT_EQ(parts[5 + i]->z, 2.57f);
    }
    EXPECT_FALSE(parts[13]);
    // With no bite on its way the marks depend on counters[3] instead: one picture down to 43, the
    // next from 42 to 10, and none from 9.
    f.boss.counters[5] = 0;
    for (const auto& [k, sprite] : {std::pair<std::uint16_t, std::uint64_t>{0, 0}, {50, 4179}, {43, 4179}, {42, 4180},
                                    {10, 4180}, {9, 0}}) {
        f.boss.counters[3] = k;
        parts = f.draw();
        EXPECT_EQ(parts[5] ? parts[5]->sprite : 0u, sprite) << k;
    }
}

TEST(CupimReiLook, ShowsItselfOnlyWhenAboveTheFloor) {
    using K = BossPhaseKind;
    const auto at_step = [](std::uint32_t s) { return [s](Frame& f) { f.game.total_steps = s; }; };
    const auto heading = [](Dir d) { return [d](Frame& f) { f.boss.heading = d; }; };
    // `cells` holds the bulge's target cells.
    const auto targets = [](Frame& f) { f.boss.cells = {{1, 2}, {3, 4}}; };
    // The dirt covers the nine cells around the boss at (2, 2), row by row from the top left, in
    // slots 3 to 11.
    const char* dirt_early =
        "0:18@40,-44 1:4204@40,-60 3:4230@24,-32 4:4230@40,-32 5:4230@56,-32 6:4230@24,-48 7:4230@40,-48 "
        "8:4230@56,-48 9:4230@24,-64 10:4230@40,-64 11:4230@56,-64";
    // Slot 2 is the mound and slot 1 the body, and in no row do both show. The phase's total picks
    // the variant as well as its timing: surfacing for 30 walks while 60 throws up dirt, and being
    // crushed for 40 is the ceiling's doing while 90 is any other cause. The chosen steps 96, 99
    // and 102 are multiples of three, the beat on which the mound is pulled aside; the default 100
    // is not.
    expect_lines({
        {"roam: underground, nothing", Frame(BossKind::CupimRei, K::Roam), ""},
        {"burrow: the mound running", Frame(BossKind::CupimRei, K::Burrow), "2:4201@40,-44"},
        {"intro before the body: the mound, shaking", Frame(BossKind::CupimRei, K::Intro, 200), "2:4202@41,-44"},
        {"intro: emerging", Frame(BossKind::CupimRei, K::Intro, 110), "0:18@40,-44 1:4204@40,-60"},
        {"intro: out, shuddering", Frame(BossKind::CupimRei, K::Intro, 80), "0:18@40,-44 1:4187@41,-60"},
        {"intro: out, still", Frame(BossKind::CupimRei, K::Intro, 40), "0:18@40,-44 1:4187@40,-60"},
        {"bulge: the targets", with(Frame(BossKind::CupimRei, K::Bulge, 40, 60), targets),
         "2:4202@40,-44 3:4228@24,-48 4:4228@56,-80"},
        {"bulge: pulled back on a third step", with(with(Frame(BossKind::CupimRei, K::Bulge, 30, 60), targets), at_step(99)),
         "2:4201@39,-44 3:4228@24,-48 4:4228@56,-80"},
        {"bulge: the last steps shake, the marks turn", with(with(Frame(BossKind::CupimRei, K::Bulge, 10, 60), targets), at_step(102)),
         "2:4202@41,-44 3:4229@24,-48 4:4229@56,-80"},
        {"surface: bursting up through the dirt", Frame(BossKind::CupimRei, K::Surface, 55, 60), dirt_early},
        {"surface: the dirt settling", Frame(BossKind::CupimRei, K::Surface, 46, 60),
         "0:18@40,-44 1:4206@40,-60 3:4231@24,-32 4:4231@40,-32 5:4231@56,-32 6:4231@24,-48 7:4231@40,-48 "
         "8:4231@56,-48 9:4231@24,-64 10:4231@40,-64 11:4231@56,-64"},
        {"surface: sinking at the end", Frame(BossKind::CupimRei, K::Surface, 10, 60), "0:18@40,-44 1:4208@40,-60"},
        {"surface: a short one walks, mirrored left", with(Frame(BossKind::CupimRei, K::Surface, 25, 30), heading(Dir::Left)),
         "0:18@40,-44 1:4197f@40,-60"},
        {"surface: walking right", with(Frame(BossKind::CupimRei, K::Surface, 25, 30), heading(Dir::Right)),
         "0:18@40,-44 1:4197@40,-60"},
        {"crushed by a ceiling: writhing", Frame(BossKind::CupimRei, K::Crushed, 30, 40), "0:18@40,-44 1:4220@41,-60"},
        {"crushed by a ceiling: still", Frame(BossKind::CupimRei, K::Crushed, 10, 40), "0:18@40,-44 1:4219@40,-60"},
        {"crushed otherwise: struck", Frame(BossKind::CupimRei, K::Crushed, 80, 90), "0:18@40,-44 1:4217@40,-60"},
        {"crushed otherwise: dazed", Frame(BossKind::CupimRei, K::Crushed, 50, 90), "0:18@40,-44 1:4218@40,-60"},
        {"crushed otherwise: getting up", Frame(BossKind::CupimRei, K::Crushed, 20, 90), "0:18@40,-44 1:4219@40,-60"},
        {"gnaw up: biting early on", with(Frame(BossKind::CupimRei, K::Gnaw, 50, 60), heading(Dir::Up)),
         "0:18@40,-44 1:4214@40,-60"},
        {"gnaw up: late, between bites", with(with(Frame(BossKind::CupimRei, K::Gnaw, 20, 60), heading(Dir::Up)), at_step(99)),
         "0:18@40,-44 1:4213@40,-60"},
        {"gnaw left: mirrored", with(with(Frame(BossKind::CupimRei, K::Gnaw, 20, 60), heading(Dir::Left)), at_step(96)),
         "0:18@40,-44 1:4215f@40,-60"},
        {"gnaw down", Frame(BossKind::CupimRei, K::Gnaw, 50, 60), "0:18@40,-44 1:4212@40,-60"},
        {"dying: thrashing", Frame(BossKind::CupimRei, K::Dying, 170), "0:18@40,-44 1:4222@41,-60"},
        {"dying: falling", Frame(BossKind::CupimRei, K::Dying, 150), "0:18@40,-44 1:4223@41,-60"},
        {"dying: fallen", Frame(BossKind::CupimRei, K::Dying, 90), "0:18@40,-44 1:4225@40,-60"},
        {"dying: the husk, no shadow", Frame(BossKind::CupimRei, K::Dying, 60), "1:4226@40,-60"},
        {"dying: dust", Frame(BossKind::CupimRei, K::Dying, 30), "1:4227@40,-60"},
    });
    // The shadow and the mound keep their own colour and depth under the hit flash.
    Frame hit(BossKind::CupimRei, K::Gnaw, 50, 60);
    // 85 is inside the flash, which lasts while the timer is above 80, so any part that can turn
    // white does.
    hit.boss.invulnerable = 85;
    const rch::BossParts parts = hit.draw();
    EXPECT_EQ(parts[1]->colour, rch::kHitFlash);
    EXPECT_EQ(parts[0]->colour, rch::kPlainTint);
    EXPECT_FLOAT_EQ(parts[0]->sx, 3.6f);
    EXPECT_FLOAT_EQ(parts[0]->sy, 3.0f);
    EXPECT_FLOAT_EQ(parts[0]->z, 2.5f);
    // A little in front of its plain depth, so that it wins over things standing at the same
    // height.
    EXPECT_FLOAT_EQ(parts[1]->z, 10 - (-60.0f) / 8192 + 0.0002f);
    // The mound lies on the floor, just above the bite marks' 2.57, and is not sorted by height as
    // the body is.
    EXPECT_FLOAT_EQ(Frame(BossKind::CupimRei, K::Burrow).draw()[2]->z, 2.58f);
}

TEST(CupimReiLook, CracksOverTheBittenProps) {
    // The shored mine's cracked props: a cell and the steps before it gives way.
    core::trick_state::Escorada shored;
    // Each entry is column, row and steps left. 31 and 60 are above 30 and are passed over without
    // using up a slot, so 25, 15, 10 and 3 fill the four and 2 finds no room.
    for (const auto& [col, row, timer] : {std::tuple{1, 1, 31}, {3, 4, 25}, {4, 4, 60}, {5, 4, 15}, {6, 4, 10},
                                          {7, 4, 3}, {8, 4, 2}})
        shored.props_hit.push_back({col, row, static_cast<std::uint16_t>(timer)});
    Frame f(BossKind::CupimRei, BossPhaseKind::Roam);
    f.game.trick = core::Trick::Escorada;
    f.game.trick_state = shored;
    // Those above 30 are skipped; only four are drawn, 16 units below their cell's floor.
    EXPECT_EQ(f.line(), "12:4235@56,-96 13:4236@88,-96 14:4237@104,-96 15:4237@120,-96");
    // The depth comes from the boss's bottom edge at -60, not from the prop's, with a larger
    // addition than the body's 0.0002, so the cracks lie over the body.
    EXPECT_FLOAT_EQ(f.draw()[12]->z, 10 - (-60.0f) / 8192 + 0.0006f);
    // Without the prop at 25 the others move up one slot, and the last slot goes to the one with 2
    // steps left, whose crack is the widest picture.
    shored.props_hit.erase(shored.props_hit.begin() + 1);
    // The game holds its own copy of the list, so it has to be assigned again after the edit.
    f.game.trick_state = shored;
    EXPECT_EQ(f.draw()[15]->sprite, 4238u);
    // Drawn in every phase, beside the body.
    f.boss.phase = {BossPhaseKind::Gnaw, 50, 60};
    EXPECT_EQ(f.line(), "0:18@40,-44 1:4212@40,-60 12:4236@88,-96 13:4237@104,-96 14:4237@120,-96 15:4238@136,-96");

    // The second trick's list when the first trick is another; none when neither is shored.
    Frame second(BossKind::CupimRei, BossPhaseKind::Roam);
    second.game.second_trick = core::Trick::Escorada;
    second.game.second_trick_state = shored;
    EXPECT_EQ(second.draw()[12]->sprite, 4236u);
    // The second list is still stored, but without the trick that names it, it is not read.
    second.game.second_trick.reset();
    EXPECT_EQ(second.line(), "");
}

TEST(CupimReiLook, CueTable) {
    // What one cue code should give. The pop-up is only yes or no because each code that has one
    // uses the same pop-up.
    struct Row {
        std::uint8_t code, sound;
        float shake;
        bool popup;
        std::uint64_t burst_sprite, count;  // 0: no burst
        float speed;
    };
    // Code 0 has a sound alone, and code 8 is the one listed burst without a pop-up. Two codes may
    // share a sound and still differ in shake and burst.
    const Row rows[] = {
        {0, 110, 0.0f, false, 0, 0, 0},    {1, 110, 0.1f, true, 0, 0, 0},      {2, 111, 0.5f, true, 3085, 10, 70},
        {3, 110, 0.15f, true, 0, 0, 0},    {4, 127, 0.5f, true, 2649, 10, 90}, {5, 88, 0.2f, true, 3085, 8, 70},
        {6, 66, 0.5f, true, 3085, 10, 100}, {7, 111, 0.5f, true, 3085, 12, 70}, {8, 70, 0.5f, false, 3085, 12, 100},
    };
    const rch::BossLook& look = rch::boss_look(BossKind::CupimRei);
    for (const Row& r : rows) {
        const rch::CueLook cue = look.event_cue(r.code);
        EXPECT_EQ(cue.sound, r.sound) << int(r.code);
        EXPECT_FLOAT_EQ(cue.shake, r.shake) << int(r.code);
        EXPECT_EQ(cue.popup, r.popup ? std::optional(rch::CueLook::Popup{2652, 3, 0.35f, 0.0f}) : std::nullopt)
            << int(r.code);
        // Asserted before the burst is read, since the lines below look into it; codes without a
        // burst leave the loop early.
        ASSERT_EQ(cue.burst.has_value(), r.burst_sprite != 0) << int(r.code);
        if (!cue.burst) continue;
        EXPECT_EQ(cue.burst->sprite, r.burst_sprite) << int(r.code);
        EXPECT_EQ(cue.burst->variants, 3u);
        EXPECT_EQ(cue.burst->count, r.count) << int(r.code);
        EXPECT_FLOAT_EQ(cue.burst->speed, r.speed) << int(r.code);
        const float dust[4] = {0.78f, 0.6f, 0.4f, 1.0f}, rock[4] = {0.62f, 0.6f, 0.6f, 1.0f};
        // The burst's sprite decides its colour: 2649 is tinted as rock and 3085 as dust.
        const float* colour = r.burst_sprite == 2649 ? rock : dust;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(cue.burst->colour[i], colour[i]) << int(r.code);
    }
    // The first code past the table gives the empty cue.
    EXPECT_EQ(look.event_cue(9), rch::CueLook{});
}

TEST(FalsoCoracaoLook, BeatsOpensAndFlinches) {
    using K = BossPhaseKind;
    const auto at_step = [](std::uint32_t s) { return [s](Frame& f) { f.game.total_steps = s; }; };
    // A new record has 0 here, which reads as a ring that struck just now and squeezes the heart,
    // so each resting case needs a larger count.
    const auto calm = [](Frame& f) { f.boss.counters[3] = 20; };  // steps since a ring last struck
    // Sets a hit and its timer together. The sore overlay needs a timer above 66: 85 gives its
    // first picture, 70 its second and 66 none.
    const auto hit = [](std::uint16_t timer) {
        return [timer](Frame& f) { f.boss.hits = 1, f.boss.invulnerable = timer; };
    };
    // The beat fits a cycle of 96 steps: 139 is 43 steps into it and 140 is 44, where the rest
    // begins. The default step of 100 is 4 steps in. A hit keeps the heart at rest and draws the
    // overlay in slot 2, so the squeeze and the overlay are not shown together; when dying,
    // neither is drawn over the picture.
    expect_lines({
        {"at rest", with(Frame(BossKind::FalsoCoracao), calm), "0:4453@40,-68"},
        {"the beat's last frame at 43", with(with(Frame(BossKind::FalsoCoracao), calm), at_step(139)), "0:4456@40,-68"},
        {"at rest again at 44", with(with(Frame(BossKind::FalsoCoracao), calm), at_step(140)), "0:4453@40,-68"},
        {"a ring just struck: the squeeze, shuddering", with(Frame(BossKind::FalsoCoracao), [](Frame& f) { f.boss.counters[3] = 3; }),
         "0:4455@41,-68"},
        {"struck but sore: the overlay instead",
         with(with(Frame(BossKind::FalsoCoracao), [](Frame& f) { f.boss.counters[3] = 3; }), hit(85)),
         "0:4453@40,-68 2:4462@40,-68"},
        {"sore, later", with(with(Frame(BossKind::FalsoCoracao), calm), hit(70)), "0:4453@40,-68 2:4463@40,-68"},
        {"no longer sore", with(with(Frame(BossKind::FalsoCoracao), calm), hit(66)), "0:4453@40,-68"},
        {"intro before its last 150 steps", Frame(BossKind::FalsoCoracao, K::Intro, 200), "0:4454@40,-68"},
        {"intro, still squeezed", Frame(BossKind::FalsoCoracao, K::Intro, 120), "0:4454@40,-68"},
        {"intro, a thump", Frame(BossKind::FalsoCoracao, K::Intro, 80), "0:4455@41,-68"},
        {"intro, beating", Frame(BossKind::FalsoCoracao, K::Intro, 60), "0:4453@40,-68"},
        {"opening", Frame(BossKind::FalsoCoracao, K::Opening, 25, 30), "0:4457@40,-68"},
        {"opening, nearly open, on a third step", with(Frame(BossKind::FalsoCoracao, K::Opening, 5, 30), at_step(99)),
         "0:4459@41,-68"},
        {"ventricle", Frame(BossKind::FalsoCoracao, K::Ventricle, 100, 200), "0:4459@40,-68 1:4460@40,-50"},
        {"ventricle blinking, shown", Frame(BossKind::FalsoCoracao, K::Ventricle, 30, 200), "0:4459@40,-68 1:4460@40,-50"},
        {"ventricle blinking, hidden", with(Frame(BossKind::FalsoCoracao, K::Ventricle, 30, 200), at_step(96)),
         "0:4459@40,-68"},
        {"dying late", with(Frame(BossKind::FalsoCoracao, K::Dying, 30), hit(85)), "0:4470@40,-68"},
        {"dying early", Frame(BossKind::FalsoCoracao, K::Dying, 170), "0:4464@41,-68"},
    });
    // The heart's light stands before its ventricle while it is open.
    core::Game game;
    core::BossState heart;
    heart.kind = BossKind::FalsoCoracao;
    // Position is the centre of the body: 640 / 256 = 2.5 with a width of 5 spans columns 0 to 4,
    // and 512 / 256 = 2 with a height of 4 spans rows 0 to 3.
    heart.w = 5, heart.h = 4;
    heart.x = 640, heart.y = 512;  // columns 0 .. 4, rows 0 .. 3
    const rch::BossLook& look = rch::boss_look(BossKind::FalsoCoracao);
    heart.phase = {BossPhaseKind::Ventricle, 50, 200};
    EXPECT_EQ(look.boss_light(game, heart), (rch::BossLight{40, -68, 52, 0.95f, 1.0f, 0.8f, 0.3f}));
    EXPECT_EQ(look.arena_lights(game, heart).size(), 1u);
    // 45 of 60 ticks left means a quarter open. The intensity is then a quarter of the full 0.95,
    // while the radius is at 0.4, which fits 0.2 + 0.8 * 0.25: the light starts small, not at
    // nothing.
    heart.phase = {BossPhaseKind::Opening, 45, 60};
    EXPECT_FLOAT_EQ(look.boss_light(game, heart)->radius, 52 * 0.4f);
    EXPECT_FLOAT_EQ(look.boss_light(game, heart)->intensity, 0.95f * 0.25f);
    heart.phase = {BossPhaseKind::Roam, 0, 0};
    EXPECT_TRUE(look.arena_lights(game, heart).empty());
    // Its cues, and a code it does not list.
    EXPECT_EQ(look.event_cue(8).burst, (rch::CueLook::Burst{2649, 3, {0.95f, 0.78f, 0.3f, 1.0f}, 110.0f, 16}));
    EXPECT_EQ(look.event_cue(8).sound, 109);
    EXPECT_FLOAT_EQ(look.event_cue(8).shake, 0.6f);
    // A code can come without a sound; kNoCueSound then stands in the field, so that callers do
    // not play sound 0.
    EXPECT_EQ(look.event_cue(1).sound, rch::kNoCueSound);
    EXPECT_EQ(look.event_cue(0).burst, (rch::CueLook::Burst{2657, 3, {1.0f, 0.85f, 0.35f, 1.0f}, 50.0f, 4}));
    EXPECT_EQ(look.event_cue(10), rch::CueLook{});
}

TEST(BossLooks, CuesFromTheirTablesAndNothingForAnUnlistedCode) {
    const rch::CueLook empty{};
    // Runs over every kind, so a kind added to the enum is covered too. 200 is far past the codes
    // listed here, and looking it up must give the default cue.
    for (int k = 0; k < core::kBossKindCount; ++k) {
        const rch::BossLook& look = rch::boss_look(static_cast<BossKind>(k));
        const rch::CueLook none = look.event_cue(200);
        EXPECT_EQ(none, empty) << k;
        // The comparison above would pass for any default, so these lines pin down what the
        // default is: no sound, no shake and nothing to draw.
        EXPECT_EQ(none.sound, rch::kNoCueSound);
        EXPECT_EQ(none.shake, 0.0f);
        EXPECT_FALSE(none.popup || none.burst);
    }
    // Codes close to the tables are tried as well, where a wrong bound would show: Mandibula has a
    // cue for 9, as checked below, and none for 10.
    EXPECT_EQ(rch::boss_look(BossKind::Perfuratriz).event_cue(0), empty);
    EXPECT_EQ(rch::boss_look(BossKind::Estopim).event_cue(5), empty);
    EXPECT_EQ(rch::boss_look(BossKind::Drusa).event_cue(9), empty);
    EXPECT_EQ(rch::boss_look(BossKind::Mandibula).event_cue(10), empty);

    const rch::CueLook smoke = rch::boss_look(BossKind::Estopim).event_cue(2);
    EXPECT_EQ(smoke.sound, 116);
    EXPECT_FLOAT_EQ(smoke.shake, 0.2f);
    EXPECT_EQ(smoke.popup, (rch::CueLook::Popup{4091, 5, 0.45f, 2.0f}));
    EXPECT_FALSE(smoke.burst);
    EXPECT_EQ(rch::boss_look(BossKind::Estopim).event_cue(4).popup, (rch::CueLook::Popup{2652, 3, 0.3f, 0.0f}));

    const rch::CueLook slam = rch::boss_look(BossKind::Drusa).event_cue(6);
    EXPECT_EQ(slam.sound, 66);
    EXPECT_FLOAT_EQ(slam.shake, 0.5f);
    EXPECT_EQ(slam.burst, (rch::CueLook::Burst{4147, 3, {0.75f, 0.92f, 1.0f, 1.0f}, 80.0f, 8}));
    // Drusa's code 3 makes no sound, unlike code 6 of the same table.
    EXPECT_EQ(rch::boss_look(BossKind::Drusa).event_cue(3).sound, rch::kNoCueSound);

    const rch::CueLook crash = rch::boss_look(BossKind::Mandibula).event_cue(9);
    EXPECT_EQ(crash.sound, 70);
    EXPECT_FALSE(crash.popup);
    EXPECT_EQ(crash.burst, (rch::CueLook::Burst{2649, 3, {0.62f, 0.68f, 0.8f, 1.0f}, 100.0f, 12}));
    EXPECT_EQ(rch::boss_look(BossKind::Mandibula).event_cue(2).burst,
              (rch::CueLook::Burst{2657, 3, {1.0f, 0.8f, 0.4f, 1.0f}, 60.0f, 6}));
}

TEST(BossLooks, TheTableByKind) {
    // The boss's portrait: its first sprite and how many frames it has.
    struct Row {
        BossKind kind;
        std::uint64_t portrait, frames;
    };
    const Row rows[] = {
        {BossKind::Perfuratriz, 2710, 1}, {BossKind::Estopim, 4096, 2},    {BossKind::Drusa, 4154, 2},
        {BossKind::Mandibula, 4185, 2},   {BossKind::CupimRei, 4239, 2},   {BossKind::MariaFumaca, 4297, 2},
        {BossKind::MaoDoPoco, 4340, 2},   {BossKind::Salamandra, 4404, 2}, {BossKind::Bagre, 4451, 2},
        {BossKind::FalsoCoracao, 4480, 1}, {BossKind::MaeKelmita, 4540, 3},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(rch::boss_look(r.kind).portrait_sprite(), r.portrait) << int(r.kind);
        EXPECT_EQ(rch::boss_look(r.kind).portrait_frames(), r.frames) << int(r.kind);
    }
}

TEST(BossLooks, Lights) {
    core::Game game;
    core::BossState boss;
    // These three have no light at all. The phases tried include Maw and Rest, in which Mandibula
    // and Drusa do shine, so a light shared by phase instead of by kind would be caught.
    for (const BossKind k : {BossKind::Perfuratriz, BossKind::Estopim, BossKind::CupimRei}) {
        boss.kind = k;
        for (const BossPhaseKind p : {BossPhaseKind::Roam, BossPhaseKind::Maw, BossPhaseKind::Rest}) {
            boss.phase.kind = p;
            EXPECT_TRUE(rch::boss_look(k).arena_lights(game, boss).empty()) << int(k);
        }
    }

    // Drusa: beside its crown, bright while it rests, none rolled up.
    boss = {};
    boss.x = 640, boss.y = 640;
    boss.heading = Dir::Left;
    boss.phase.kind = BossPhaseKind::Rest;
    const rch::BossLook& drusa = rch::boss_look(BossKind::Drusa);
    // Resting gives radius 48 and intensity 0.9, against 28 and 0.3 when roaming below. Heading
    // left puts the light 14 units to the right, the side its crown is on.
    EXPECT_EQ(drusa.boss_light(game, boss), (rch::BossLight{54, -34, 48, 0.9f, 1.0f, 0.45f, 0.9f}));
    const auto lights = drusa.arena_lights(game, boss);
    ASSERT_EQ(lights.size(), 1u);
    // The arena's list holds the boss's own light and nothing more, so the two calls have to
    // agree.
    EXPECT_EQ(lights[0], *drusa.boss_light(game, boss));
    boss.phase.kind = BossPhaseKind::Roam;
    boss.heading = Dir::Up;
    EXPECT_EQ(drusa.boss_light(game, boss), (rch::BossLight{40, -48, 28, 0.3f, 1.0f, 0.45f, 0.9f}));
    // Any count left in counters[0] means it is rolled up, and the light goes out although the
    // phase is still Roam.
    boss.counters[0] = 3;
    EXPECT_FALSE(drusa.boss_light(game, boss));
    EXPECT_TRUE(drusa.arena_lights(game, boss).empty());
    // Put back to zero so that the loop below tests the phases and not the rolling.
    boss.counters[0] = 0;
    for (const BossPhaseKind p : {BossPhaseKind::Intro, BossPhaseKind::Dying, BossPhaseKind::Spin}) {
        boss.phase.kind = p;
        EXPECT_FALSE(drusa.boss_light(game, boss)) << int(p);
    }

    // Mandibula: at its mouth, over columns 3 to 6 of a body whose lowest row is 1.
    boss = {};
    boss.w = 4, boss.h = 2;
    // The centre lies on the line between two columns because the width is even: 5 - 2 = 3 is the
    // first column and 6 the last.
    boss.x = 5 * 256, boss.y = 256;  // columns 3 .. 6, rows 0 .. 1
    const rch::BossLook& jaws = rch::boss_look(BossKind::Mandibula);
    boss.phase = {BossPhaseKind::Maw, 30, 90};
    EXPECT_EQ(jaws.boss_light(game, boss), (rch::BossLight{72, -34, 44, 0.9f, 1.0f, 0.5f, 0.15f}));
    // A marker is a bomb in the mouth, which hides the light of the open maw. It stays in the
    // record for the gape below, where it makes no difference.
    boss.markers.push_back({});
    EXPECT_FALSE(jaws.boss_light(game, boss));
    boss.phase = {BossPhaseKind::Gape, 30, 40};
    const auto gape = jaws.boss_light(game, boss);
    ASSERT_TRUE(gape);
    // 30 of 40 ticks left is a quarter of the way, so the same shares apply as for the opening
    // heart: 0.4 of the radius and 0.25 of the intensity.
    EXPECT_FLOAT_EQ(gape->radius, 44 * 0.4f);
    EXPECT_FLOAT_EQ(gape->intensity, 0.9f * 0.25f);
    boss.phase = {BossPhaseKind::Gape, 0, 0};  // a length of 0 reads as 1
    // With the length read as 1 there is no division by zero, and no ticks left then means fully
    // open, at full intensity.
    EXPECT_FLOAT_EQ(jaws.boss_light(game, boss)->intensity, 0.9f);
    boss.phase.kind = BossPhaseKind::Roam;
    EXPECT_FALSE(jaws.boss_light(game, boss));
}

}  // namespace
