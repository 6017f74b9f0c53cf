// The looks of the campaign's last three bosses on scripted boss records:
// the creature in the well, the blind catfish and the mother of the mine.
// A frame is written as one line (slot:sprite, "f" when mirrored, @ the
// bottom centre), beside the cues and the lights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/render_chefes/boss_look.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/trick.hpp"
#include "core/game/trick_state.hpp"

namespace {
namespace last_looks {  // its own names beside boss_looks_test's in one unity batch

namespace core = kestrova::core;
namespace rch = kestrova::client::render_chefes;
using core::BossKind;
using core::BossPhaseKind;
using core::Dir;
using K = core::BossPhaseKind;

// A match and a boss record set by hand, without an app or a world. The look is a function of
// these two and the view, so a case can put the boss at any moment of a phase without playing up
// to it.
struct Frame {
    core::Game game;
    core::BossState boss;

    explicit Frame(BossKind kind, BossPhaseKind phase = K::Roam, std::uint16_t ticks = 0, std::uint16_t total = 0,
                   std::uint32_t step = 100) {
        // The step count drives the idle pictures and the shudders. The default of 100 is even and
        // divisible by 4 but not by 3, so a case about a third step or an odd step passes its own
        // number, such as 99 or 101.
        game.total_steps = step;
        boss.kind = kind;
        boss.x = 640;  // the centre of cell (2, 2): (40, -40) in world units
        boss.y = 640;
        // The ticks count down: they are the steps left in the phase, out of the total. Surge with
        // 55 of 60 has just begun, and Beached with 30 of 120 is near its end.
        boss.phase = {phase, ticks, total};
        boss.heading = Dir::Down;
        // Far enough into the stage that the shudder of a fresh stage is over. The enraged case of
        // the well sets 30 to bring it back.
        boss.stage_steps = 200;
    }
    rch::BossParts draw() const {
        // The parts start out empty on each call, so nothing is carried over from an earlier
        // frame. The view's position is the boss's own point without smoothing, 640 / 16 = 40 and
        // -40.
        rch::BossParts parts{};
        const rch::BossView view{game, boss, true, {boss.x / 16.0f, -boss.y / 16.0f}};
        rch::boss_look(boss.kind).draw_frame(view, parts);
        return parts;
    }
    std::string line() const {
        const rch::BossParts parts = draw();
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // An empty slot is left out of the line, so a part that shows when it shouldn't fails
            // the comparison just as a missing one does.
            if (!parts[i]) continue;
            const rch::BossPart& p = *parts[i];
            if (!out.empty()) out += ' ';
            // Rounding to hundredths and the g format drop float noise and trailing zeros, so the
            // expected text can say 40 or -103.5. Scale, depth and colour are not in the line; the
            // tests check those on the parts from draw().
            out += fmt::format("{}:{}{}@{:g},{:g}", i, p.sprite, p.flip_x ? "f" : "", std::round(p.x * 100) / 100,
                               std::round(p.y * 100) / 100);
        }
        return out;
    }
};

// Takes the frame by value and returns the edited copy, so calls can be nested. The inner edit
// runs first and the outer one may build on it, as when a recoiling hand gets its counters[5]
// afterwards.
template <typename Edit>
Frame with(Frame f, Edit&& edit) {
    edit(f);
    return f;
}

// The texts are plain pointers that the case doesn't own. A line built with c_str() in the
// argument list of expect_lines lives until that call has ended, but it must not be kept in a Case
// beyond it.
struct Case {
    const char* what;
    Frame frame;
    const char* parts;
};

void expect_lines(const std::vector<Case>& cases) {
    // EXPECT lets the remaining cases run after a mismatch, and the label tells which one failed.
    // One side is a std::string, so the text is compared and not the pointer.
    for (const Case& c : cases) EXPECT_EQ(c.frame.line(), c.parts) << c.what;
}

// --- The creature in the well -----------------------------------------------

// A body of 7 x 1 on row 1 (columns 4 to 10): its point is (120, -57).
Frame well(BossPhaseKind phase = K::Roam, std::uint16_t ticks = 0, std::uint16_t total = 0, std::uint32_t step = 100) {
    Frame f(BossKind::MaoDoPoco, phase, ticks, total, step);
    f.boss.w = 7, f.boss.h = 1;
    // The centre of cell (7, 1): 1920 / 16 = 120 and 384 / 16 = 24. The body is drawn 33 below
    // that centre, at -57, and its eye 26 above the body's point, at -31.
    f.boss.x = 7 * 256 + 128, f.boss.y = 256 + 128;
    return f;
}

// The built-in cage arena: niche cage A at (7, 2) under the eye, paired with
// (7, 10); the B pair at (2, 6) and (12, 6) are the hands' homes.
Frame caged(Frame f) {
    // The trick and its state are set together. Pair A must stay first in the list, because the
    // arrow test below moves the end of cages[0].
    f.game.trick = core::Trick::Gaiolas;
    core::trick_state::Gaiolas cages;
    core::CagePair a;
    a.end_a = {7, 2}, a.end_b = {7, 10};
    core::CagePair b;
    b.end_a = {2, 6}, b.end_b = {12, 6};
    cages.cages = {a, b};
    f.game.trick_state = cages;
    return f;
}

// Hand w in a state, its timer, at (5, 6) as a marker position: hand point
// (80, -110); the other hands in a state that draws nothing.
auto hand(std::size_t w, std::uint8_t state, std::uint16_t timer, std::uint8_t rest = 0) {
    return [=](Frame& f) {
        // Replaces all three markers, so a second hand() on the same frame would undo the first.
        // State 9 is the one that draws nothing.
        f.boss.markers.assign(3, core::BossMarker{0, 0, 9, 0});
        // 5 * 256 and 6 * 256 are the cell's corner, 80 and -96 in world units, and the hand's
        // point lies 14 lower, at -110. The state goes into the marker's tag and rest into its
        // last field. The index w has to be below 3.
        f.boss.markers[w] = {5 * 256, 6 * 256, state, rest};
        f.boss.counters[w] = timer;
    };
}

TEST(MaoDoPocoLook, BodyAndEyeByPhase) {
    // Being hurt needs the hit count as well as the running timer here, unlike the colour flash,
    // which other tests start with the timer alone.
    const auto hit = [](Frame& f) { f.boss.hits = 1, f.boss.invulnerable = 80; };
    // A shudder shows as x = 121 instead of 120, and the eye moves with the body. The first case
    // shifts the boss by 100 units, which leaves it in the same column, and the picture stays at
    // 120 because it is placed by the cells the body covers.
    expect_lines({
        {"still; placed from its body, not the view", with(well(), [](Frame& f) { f.boss.x += 100; }),
         "0:4322@120,-57 1:4326@120,-31"},
        {"the body breathes through four frames", well(K::Roam, 0, 0, 67), "0:4325@120,-57 1:4326@120,-31"},
        {"intro: lowered and shuddering", well(K::Intro, 120), "0:4322@121,-64 1:4326@121,-38"},
        {"intro: the eye half open", well(K::Intro, 90), "0:4322@121,-57 1:4327@121,-31"},
        {"intro: the eye wide open", well(K::Intro, 60), "0:4322@120,-57 1:4328@120,-31"},
        {"intro before its last 150 steps", well(K::Intro, 200), "0:4322@121,-71 1:4326@121,-45"},
        {"stir, early: the eye still shut", well(K::Stir, 95, 100, 101), "0:4322@120,-57 1:4326@120,-31"},
        {"stir: twitching on every third step", well(K::Stir, 50, 100, 102), "0:4322@121,-57 1:4327@121,-31"},
        {"stir, late: on every step", well(K::Stir, 20, 100, 101), "0:4322@121,-57 1:4327@121,-31"},
        {"eye open", well(K::Eye, 120, 270), "0:4322@120,-57 1:4328@120,-31"},
        {"eye closing: half shut on even fours", well(K::Eye, 40, 270, 104), "0:4322@120,-57 1:4327@120,-31"},
        {"eye closing: open between", well(K::Eye, 40, 270, 100), "0:4322@120,-57 1:4328@120,-31"},
        {"hurt: the eye shut and the overlay", with(well(K::Eye, 120, 270), hit),
         "0:4322@120,-57 1:4326@120,-31 2:4329@120,-57"},
        {"enraged in a new stage", with(well(), [](Frame& f) { f.boss.stage = 1, f.boss.stage_steps = 30; }),
         "0:4322@121,-57 1:4326@121,-31"},
        {"dying early, shuddering", well(K::Dying, 170), "0:4331@121,-57"},
        {"dying", well(K::Dying, 150), "0:4332@121,-57"},
        {"dying, still", well(K::Dying, 100), "0:4334@120,-57"},
        {"dying, the last picture; no hand", with(well(K::Dying, 20), hand(0, 0, 0)), "0:4336@120,-57"},
    });
}

TEST(MaoDoPocoLook, TheHandsRestGrabSlamRiseAndRecoil) {
    const auto rest = [](Frame& f) {
        // A hand at home has its marker at a cell's centre, hence the + 128, while a grab uses a
        // cell's corner. Row 8 begins at -128 and the ground point is 14 lower, at -142.
        f.boss.markers = {{2 * 256 + 128, 8 * 256 + 128, 0, 0}, {12 * 256 + 128, 8 * 256 + 128, 0, 0}, {}};
    };
    struct Row {
        const char* what;
        Frame frame;
        // Begins with a space, because the text is cut from the line at the space before the first
        // hand. It is empty when no hand shows.
        std::string hands;
    };
    // A hand uses slot 3 + w and its warning slot 5 + w. Halfway through the grab the hand is
    // midway between (40, -142) and (80, -110), at (60, -126), and raised by 22.5 to -103.5. In a
    // slam k is the marker's last field minus the timer, 40 - 36 = 4; in a recoil it is
    // counters[5] minus the timer, 60 - 40 = 20.
    const Row rows[] = {
        // No arena cages here: the homes are cells (2, 8) and (12, 8), ground points (40, -142) and (200, -142).
        {"both at home, the second mirrored", with(well(), rest), " 3:4303@40,-142 4:4303f@200,-142"},
        {"hand 0 sinks into its cage now and then", with(well(K::Roam, 0, 0, 200), rest), " 4:4303f@200,-142"},
        // A grab with the warning of 75: d = 75 - t.
        {"grab, d = 0", with(well(), hand(0, 1, 75)), " 3:4303@40,-142 5:4318@80,-110"},
        {"grab, d = 18: the warning's first picture", with(well(), hand(0, 1, 57)), " 3:4306@40,-142 5:4318@80,-110"},
        {"grab, d = 19: its second", with(well(), hand(0, 1, 56)), " 3:4306@40,-142 5:4319@80,-110"},
        {"grab, d = 22: the hand out and shuddering", with(well(), hand(0, 1, 53)), " 3:4306@41,-142 5:4319@80,-110"},
        {"grab, t = 16: halfway and 22.5 above", with(well(), hand(0, 1, 16)), " 3:4306@60,-103.5 5:4321@80,-110"},
        {"grab, t = 2: landing open", with(well(K::Roam, 0, 0, 106), hand(0, 1, 2)), " 3:4300@79.55,-107.25 5:4321@80,-110"},
        {"grab with hand 1, mirrored", with(well(), hand(1, 1, 16)), " 4:4306f@140,-103.5 6:4321f@80,-110"},
        {"slammed, k = 4", with(well(), hand(0, 2, 36, 40)), " 3:4311@80,-110"},
        {"slammed, k = 11", with(well(), hand(0, 2, 29, 40)), " 3:4312@80,-110"},
        {"slammed, k = 21", with(well(), hand(0, 2, 19, 40)), " 3:4313@80,-110"},
        {"slammed, lying", with(well(), hand(0, 2, 0, 40)), " 3:4301@80,-110"},
        {"rising, t past 20", with(well(), hand(0, 3, 30)), " 3:4307@80,-110"},
        {"rising, t = 4", with(well(), hand(0, 3, 4)), " 3:4310@80,-110"},
        {"recoiling, k = 5; the new hand waits at home",
         with(with(well(), hand(0, 4, 35)), [](Frame& f) { f.boss.counters[5] = 40; }),
         " 3:4316@80,-110 5:4303@40,-142"},
        {"recoiling, k = 20, shuddering", with(with(well(), hand(0, 4, 40)), [](Frame& f) { f.boss.counters[5] = 60; }),
         " 3:4317@81,-110"},
        {"recoiling, k = 30", with(with(well(), hand(0, 4, 30)), [](Frame& f) { f.boss.counters[5] = 60; }),
         " 3:4308@80,-110 5:4303@40,-142"},
        {"recoiled: nothing at k = 42", with(with(well(), hand(0, 4, 18)), [](Frame& f) { f.boss.counters[5] = 60; }),
         " 5:4303@40,-142"},
        {"an unknown state draws nothing", with(well(), hand(0, 9, 18)), ""},
    };
    for (const Row& r : rows) {
        // The hands after the body and the eye.
        const std::string line = r.frame.line();
        // Finds the second space, which ends the eye's entry. This works because these rows all
        // roam and so show both body and eye; a frame without the eye would be cut in the wrong
        // place.
        const auto second = line.find(' ', line.find(' ') + 1);
        EXPECT_EQ(second == std::string::npos ? "" : line.substr(second), r.hands) << r.what;
    }
}

TEST(MaoDoPocoLook, TheSweepingHand) {
    const auto sweep = [](std::uint8_t state, std::uint16_t warn, std::uint8_t way) {
        return [=](Frame& f) {
            // The third marker is the sweeping hand and the first two are the grabbing ones. Those
            // get tag 9, since the default tag of 0 would draw them at home.
            f.boss.markers.resize(3);
            f.boss.markers[0].tag = f.boss.markers[1].tag = 9;  // out of the picture
            // The corner of cell (10, 6) is 160 and -96, and the hand's point is again 14 lower,
            // at -110. The last field is the way it runs: 1 mirrors the picture.
            f.boss.markers[2] = {10 * 256, 6 * 256, state, way};
            // The steps of warning left. With 50 nothing shows yet, with 40 the waiting hand is
            // there, and with 10 it is rising.
            f.boss.counters[2] = warn;
        };
    };
    expect_lines({
        {"warned, late: the hand rising", with(well(), sweep(1, 10, 0)), "0:4322@120,-57 1:4326@120,-31 7:4306@160,-110"},
        {"warned, early: nothing yet", with(well(), sweep(1, 50, 0)), "0:4322@120,-57 1:4326@120,-31"},
        {"warned, toward column 0: mirrored", with(well(), sweep(1, 40, 1)),
         "0:4322@120,-57 1:4326@120,-31 7:4303f@160,-110"},
        {"sweeping, with its band's warning", with(well(K::Roam, 0, 0, 106), sweep(2, 0, 0)),
         "0:4322@120,-57 1:4326@120,-31 7:4300@160,-104 8:4321@160,-112"},
        {"idle: nothing", with(well(), sweep(0, 0, 0)), "0:4322@120,-57 1:4326@120,-31"},
    });
}

TEST(MaoDoPocoLook, TheCageArrowAndTheSwapMarkers) {
    // The eye's cage (7, 2) leads to (7, 10), in the boss's column: the arrow
    // points right from the cell before it, bobbing.
    const float bob = 1.5f * (std::sin(0.12f * 100) + 1);
    // 104 is the centre of column 6, 16 * 6 + 8, one cell before the boss's column 7, and -176 is
    // the bottom of row 10. At step 100 the bob is about 0.7. It is computed with the same
    // rounding as line(), so the two texts can match.
    const std::string arrow = fmt::format("13:2700@{:g},-176", std::round((104 + bob) * 100) / 100);
    // The B pair's cells (2, 6) and (12, 6) have centres at x = 40 and 200, and 96 + 14 puts the
    // ground point at -110.
    const std::string homes = "3:4303@40,-110 4:4303f@200,-110";
    // The markers stay at zero on purpose: a hand at rest is drawn at its home whatever its
    // marker's position. The case without cages falls back to the homes at -142.
    const auto rest = [](Frame& f) { f.boss.markers = {{}, {}, {}}; };
    // The swap marks run by row and then by column and not pair by pair: (7, 2), (2, 6), (12, 6),
    // then (7, 10). Each stands on its cell's bottom edge, so row 2 gives -48 and row 10 gives
    // -176.
    expect_lines({
        {"the arrow, the hands at the arena's cages", with(caged(well()), rest),
         ("0:4322@120,-57 1:4326@120,-31 " + homes + " " + arrow).c_str()},
        {"no arrow without the cage pair", with(well(), rest), "0:4322@120,-57 1:4326@120,-31 3:4303@40,-142 4:4303f@200,-142"},
        {"swap: the first four cages marked, no arrow", with(caged(well(K::Swap, 30, 60)), rest),
         ("0:4322@120,-57 1:4326@120,-31 " + homes + " 9:4339@120,-48 10:4339@40,-112 11:4339@200,-112 12:4339@120,-176")
             .c_str()},
    });
    // A partner left of the boss's column gets the left arrow from the cell after it.
    Frame left = with(caged(well()), rest);
    // Only the far end moves, to column 3. The near end stays under the eye, so this pair is still
    // the one the arrow follows.
    std::get<core::trick_state::Gaiolas>(left.game.trick_state).cages[0].end_b = {3, 10};
    const rch::BossParts parts = left.draw();
    ASSERT_TRUE(parts[13]);
    EXPECT_EQ(parts[13]->sprite, 2698u);
    // The centre of column 4, 72, with the bob taken away instead of added, so that the arrow
    // swings toward its target on either side.
    EXPECT_FLOAT_EQ(parts[13]->x, 16 * 4 + 8 - bob);
    EXPECT_EQ(parts[13]->colour, rch::linear_tint(0.45f, 1.7f, 0.55f, 1.0f));
    EXPECT_FLOAT_EQ(parts[13]->z, 2.58f);
}

TEST(MaoDoPocoLook, LightsOfTheEyeTheHandsAndTheCages) {
    const rch::BossLook& look = rch::boss_look(BossKind::MaoDoPoco);
    Frame f = caged(well(K::Stir, 50, 100));
    // Two hands in the grab state give one light each. The lights sit at the marker's own point,
    // (80, -96) and (144, -96), and not at the hand's point 14 lower.
    f.boss.markers = {{5 * 256, 6 * 256, 1, 0}, {9 * 256, 6 * 256, 1, 0}, {}};
    const auto lights = look.arena_lights(f.game, f.boss);
    // The order is the eye, the grabbing hands, then the cages. The size is asserted first,
    // because the checks below index into the list.
    ASSERT_EQ(lights.size(), 5u);
    // Stir is half over, so the radius is on its way from the 30 of its start to the larger glow
    // of the open eye, 62.
    EXPECT_EQ(lights[0], (rch::BossLight{120, -24, 39, 0.575f, 1.0f, 0.72f, 0.25f}));
    EXPECT_EQ(lights[1], (rch::BossLight{80, -96, 34, 0.4f, 1.0f, 0.42f, 0.14f}));
    EXPECT_EQ(lights[2], (rch::BossLight{144, -96, 34, 0.4f, 1.0f, 0.42f, 0.14f}));
    EXPECT_FLOAT_EQ(lights[3].intensity, 0.6f * (0.8f + 0.2f * std::sin(12.0f)));
    EXPECT_EQ((std::pair{lights[3].x, lights[3].y}), (std::pair{120.0f, -160.0f}));
    EXPECT_EQ(lights[4], (rch::BossLight{120, -36, 22, 0.5f, 1.0f, 0.72f, 0.25f}));
    f.boss.phase = {K::Eye, 100, 270};
    // Tag 0 is a hand at home, which gives no light, so the list shrinks from five to four.
    f.boss.markers[1].tag = 0;
    const auto eye = look.arena_lights(f.game, f.boss);
    ASSERT_EQ(eye.size(), 4u);
    EXPECT_EQ(eye[0], (rch::BossLight{120, -24, 62, 0.95f, 1.0f, 0.72f, 0.25f}));
    // Without cages and grabs it gives nothing outside the eye's phases.
    Frame plain = well(K::Roam);
    EXPECT_TRUE(look.arena_lights(plain.game, plain.boss).empty());
    plain.boss.phase = {K::Stir, 1, 1};  // a length below 2 reads as 1
    EXPECT_FLOAT_EQ(look.arena_lights(plain.game, plain.boss)[0].radius, 30);
    // The same frame has four arena lights, yet boss_light gives none: a caller that wants this
    // boss's lights has to ask for arena_lights.
    EXPECT_FALSE(look.boss_light(f.game, f.boss));
}

// --- The blind catfish -------------------------------------------------------

TEST(BagreLook, EveryPhase) {
    const auto heading = [](Dir d) { return [d](Frame& f) { f.boss.heading = d; }; };
    const auto hit = [](std::uint16_t timer) { return [timer](Frame& f) { f.boss.hits = 1, f.boss.invulnerable = timer; }; };
    // The third marker holds where the leap began. It counts only when it is exactly at a cell's
    // start; one unit off, in a case below, makes the dive stay where the fish is.
    const auto sliding = [](Frame& f) { f.boss.markers = {{}, {}, {3 * 256, 4 * 256, 0, 0}}; };
    // In the water the fish is drawn at y = -44, on land at -60 when it heads down. A dive with 24
    // of 32 steps left is a quarter over, and a quarter of the way from -60 to -44 is -56. The
    // leap crosses the other way: at half its time the ground point is -52, and the picture is 46
    // above it, at -6.
    expect_lines({
        {"roam: only the fin", Frame(BossKind::Bagre), "0:4406@40,-44"},
        {"the fin swims through four frames", Frame(BossKind::Bagre, K::Roam, 0, 0, 18), "0:4409@40,-44"},
        {"intro, under water", Frame(BossKind::Bagre, K::Intro, 120), "0:4406@40,-44"},
        {"intro, surfacing", Frame(BossKind::Bagre, K::Intro, 80), "0:4412@40,-44"},
        {"intro, head up and shuddering", Frame(BossKind::Bagre, K::Intro, 40), "0:4433@41,-44"},
        {"intro, head up", Frame(BossKind::Bagre, K::Intro, 20), "0:4433@40,-44"},
        {"listen, on a third step", Frame(BossKind::Bagre, K::Listen, 30, 60, 99), "0:4433@41,-44"},
        {"listen", Frame(BossKind::Bagre, K::Listen, 30, 60, 104), "0:4434@40,-44"},
        {"surge, starting", Frame(BossKind::Bagre, K::Surge, 55, 60, 101), "0:4410@40,-44"},
        {"surge, on even steps", Frame(BossKind::Bagre, K::Surge, 30, 60), "0:4412@41,-44"},
        {"surge, every step", Frame(BossKind::Bagre, K::Surge, 10, 60, 101), "0:4413@41,-44"},
        {"pounce at c = 0.5, down", Frame(BossKind::Bagre, K::Pounce, 10, 20), "0:4415@40,-6"},
        {"pounce, up, at its start", with(Frame(BossKind::Bagre, K::Pounce, 20, 20), heading(Dir::Up)), "0:4417@40,-44"},
        {"pounce, left, landing", with(Frame(BossKind::Bagre, K::Pounce, 0, 20), heading(Dir::Left)), "0:4422f@40,-60"},
        {"beached, resting", Frame(BossKind::Bagre, K::Beached, 80, 120, 36), "0:4424@40,-60"},
        {"beached, thrashing", Frame(BossKind::Bagre, K::Beached, 30, 120, 104), "0:4423@41,-60"},
        {"beached, right: raised", with(Frame(BossKind::Bagre, K::Beached, 80, 120), heading(Dir::Right)), "0:4427@40,-54"},
        {"dive where it is", Frame(BossKind::Bagre, K::Dive, 16, 32), "0:4431@40,-44"},
        {"dive, at its end", Frame(BossKind::Bagre, K::Dive, 0, 32), "0:4432@40,-44"},
        {"dive from its leap's start", with(Frame(BossKind::Bagre, K::Dive, 24, 32), sliding), "0:4430@40,-56"},
        {"dive, hurt", with(with(Frame(BossKind::Bagre, K::Dive, 24, 32), sliding), hit(85)), "0:4435@41,-56"},
        {"dive, hurt, bit 3", with(with(Frame(BossKind::Bagre, K::Dive, 24, 32), sliding), hit(80)), "0:4436@41,-56"},
        {"dive, off a cell's start: where it is",
         with(Frame(BossKind::Bagre, K::Dive, 24, 32), [](Frame& f) { f.boss.markers = {{}, {}, {3 * 256 + 1, 0, 0, 0}}; }),
         "0:4430@40,-44"},
        {"flood", Frame(BossKind::Bagre, K::Flood, 30, 60), "0:4433@41,-44"},
        {"dying, early", Frame(BossKind::Bagre, K::Dying, 170), "0:4437@41,-60"},
        {"dying, left", with(Frame(BossKind::Bagre, K::Dying, 100), heading(Dir::Left)), "0:4440f@40,-60"},
        {"dying, last", Frame(BossKind::Bagre, K::Dying, 30), "0:4442@40,-60"},
    });
    // The fin and the water poses sit on the floor layer; the pounce by its height.
    EXPECT_FLOAT_EQ(Frame(BossKind::Bagre).draw()[0]->z, 2.58f);
    EXPECT_FLOAT_EQ(Frame(BossKind::Bagre, K::Listen, 30, 60).draw()[0]->z, 2.5802f);
    // The depth comes from the ground point of -52 and not from the drawn -6, so the leap's height
    // doesn't push the fish behind things it is in front of.
    EXPECT_FLOAT_EQ(Frame(BossKind::Bagre, K::Pounce, 10, 20).draw()[0]->z, 10 - (-52.0f - 80) / 8192);
    EXPECT_FLOAT_EQ(Frame(BossKind::Bagre, K::Beached, 80, 120).draw()[0]->z, 10 - (-60.0f) / 8192 + 0.0002f);
    // Only the beached and pouncing body flashes.
    Frame flash(BossKind::Bagre, K::Beached, 80, 120);
    flash.boss.invulnerable = 85;
    EXPECT_EQ(flash.draw()[0]->colour, rch::kHitFlash);
    // The timer still runs at 85 and only the phase has changed, so the plain tint shows that the
    // phase decides about the flash.
    flash.boss.phase = {K::Listen, 30, 60};
    EXPECT_EQ(flash.draw()[0]->colour, rch::kPlainTint);
}

TEST(BagreLook, TheWaveFrontsRunFromTheFish) {
    // The cells are captured by value, since the edit runs after the argument list that was passed
    // here is gone.
    const auto wave = [](std::vector<core::GridCell> cells, Dir d) {
        return [cells, d](Frame& f) { f.boss.cells = cells, f.boss.heading = d; };
    };
    // Two cells in row 5 and one in row 7 make two fronts, not three. Columns 3 and 5 average to
    // 4, whose centre is x = 72. Row 6 has no cell and takes no turn, so row 7 follows three steps
    // after row 5.
    const std::vector<core::GridCell> rows557{{3, 5}, {5, 5}, {4, 7}};
    // Front i sits in slot i + 1 and starts 3 * i steps after the phase has 24 steps left. With 21
    // left front 1 is just starting, and with 10 left front 0 is 14 steps old and gone while front
    // 1 is 11 steps old.
    expect_lines({
        {"before its last 25 steps: no front", with(Frame(BossKind::Bagre, K::Swell, 25, 60, 101), wave(rows557, Dir::Down)),
         "0:4413@40,-44"},
        {"front 0 first, the row's cells averaged", with(Frame(BossKind::Bagre, K::Swell, 24, 60, 101), wave(rows557, Dir::Down)),
         "0:4413@40,-44 1:4443@72,-112"},
        {"front 1 three steps later", with(Frame(BossKind::Bagre, K::Swell, 21, 60, 101), wave(rows557, Dir::Down)),
         "0:4413@40,-44 1:4443@72,-112 2:4443@72,-144"},
        {"the fronts grow, front 0 gone after 14", with(Frame(BossKind::Bagre, K::Swell, 10, 60, 101), wave(rows557, Dir::Down)),
         "0:4413@40,-44 2:4446@72,-144"},
        {"shuddering on even steps", with(Frame(BossKind::Bagre, K::Swell, 10, 60), wave(rows557, Dir::Down)),
         "0:4413@41,-44 2:4446@72,-144"},
        {"heading up: the lower row last", with(Frame(BossKind::Bagre, K::Swell, 21, 60, 101), wave(rows557, Dir::Up)),
         "0:4413@40,-44 1:4443@72,-144 2:4443@72,-112"},
        {"heading left: by column, descending",
         with(Frame(BossKind::Bagre, K::Swell, 21, 60, 101), wave({{9, 4}, {9, 5}, {8, 4}}, Dir::Left)),
         "0:4413@40,-44 1:4443@152,-104 2:4443@136,-96"},
        {"no cells: no front", with(Frame(BossKind::Bagre, K::Swell, 21, 60, 101), wave({}, Dir::Down)), "0:4413@40,-44"},
    });
    // Thirteen columns: fronts 4 to 8 show at the last step, and nothing past slot 10.
    Frame many = with(Frame(BossKind::Bagre, K::Swell, 0, 60), [](Frame& f) {
        // One cell in each column makes thirteen fronts, more than can show at once.
        for (int c = 1; c <= 13; ++c) f.boss.cells.push_back({c, 3});
        f.boss.heading = Dir::Right;
    });
    const rch::BossParts parts = many.draw();
    // With 0 steps left 24 have run, so front i is 24 - 3 * i steps old. Front 3 would be 15 and
    // is gone, front 4 is 12, front 8 is 0 and front 9 hasn't started, which leaves slots 5 to 9.
    for (std::size_t slot = 1; slot < 12; ++slot) EXPECT_EQ(parts[slot].has_value(), slot >= 5 && slot <= 9) << slot;
    EXPECT_EQ(parts[5]->colour, rch::linear_tint(2.2f, 2.2f, 2.2f, 1.0f));
    EXPECT_FLOAT_EQ(parts[5]->z, 2.57f);
    EXPECT_EQ(parts[5]->sprite, 4446u);
}

TEST(BagreLook, TheGlowFollowsItWhileItShows) {
    const rch::BossLook& look = rch::boss_look(BossKind::Bagre);
    Frame f(BossKind::Bagre, K::Roam);
    EXPECT_EQ(look.boss_light(f.game, f.boss), (rch::BossLight{40, -40, 32, 0.3f, 0.45f, 0.8f, 1.0f}));
    struct Row {
        BossPhaseKind phase;
        float radius, intensity;
    };
    // Only the kind of phase changes and the ticks stay at 0, so the glow's size follows the phase
    // alone: wide while a wave or a flood builds, a little larger on land than in a dive or a
    // leap.
    for (const Row r : {Row{K::Beached, 40, 0.35f}, {K::Dive, 32, 0.3f}, {K::Swell, 46, 0.5f}, {K::Flood, 46, 0.5f},
                        {K::Pounce, 32, 0.3f}}) {
        f.boss.phase.kind = r.phase;
        const auto light = look.boss_light(f.game, f.boss);
        ASSERT_TRUE(light) << int(r.phase);
        EXPECT_FLOAT_EQ(light->radius, r.radius) << int(r.phase);
        EXPECT_FLOAT_EQ(light->intensity, r.intensity) << int(r.phase);
    }
    // The phase is still Pounce, which glowed a moment ago, so it is the hidden flag that takes
    // the light away.
    f.boss.hidden = true;
    EXPECT_TRUE(look.arena_lights(f.game, f.boss).empty());
    f.boss.hidden = false;
    for (const BossPhaseKind p : {K::Intro, K::Dying}) {
        f.boss.phase.kind = p;
        EXPECT_FALSE(look.boss_light(f.game, f.boss)) << int(p);
    }
}

// --- The mother of the mine --------------------------------------------------

// A body of 7 x 5 centred on (7, 3): its point (120, -92), z0 = 10 + 96 / 8192.
Frame mother(BossPhaseKind phase = K::Roam, std::uint16_t ticks = 0, std::uint16_t total = 0, std::uint32_t step = 100) {
    Frame f(BossKind::MaeKelmita, phase, ticks, total, step);
    f.boss.w = 7, f.boss.h = 5;
    // The centre of row 3 is 896 / 16 = 56 down. Five rows are 80 units high, so the body's bottom
    // edge is at -96, which gives the depth; the picture stands 4 higher, at -92.
    f.boss.x = 7 * 256 + 128, f.boss.y = 3 * 256 + 128;
    return f;
}

TEST(MaeKelmitaLook, TheBodyByFormAndPhase) {
    // Stage 0 is the first form and 1 the second. From 2 on the third form stays, so a stage of 4
    // must not run past the last set of pictures.
    const auto stage = [](std::uint8_t s) { return [s](Frame& f) { f.boss.stage = s; }; };
    const auto hit = [](Frame& f) { f.boss.hits = 1, f.boss.invulnerable = 75; };
    // The labels of the dying cases count from a length of 360: 320 steps left is step 40, and the
    // shudder ends between 137 and 136 left, at step 224. In slot 1 the open core sits 30 above
    // the body's point, and the hurt overlay in slot 2 shares the body's own place.
    expect_lines({
        {"first form", mother(), "0:4484@120,-92"},
        {"second form, idling", with(mother(K::Roam, 0, 0, 42), stage(1)), "0:4491@120,-92"},
        {"third form and later", with(mother(), stage(4)), "0:4504@120,-92"},
        {"intro, rising and shuddering", mother(K::Intro, 150), "0:4484@121,-92"},
        {"shift: a jolt every fourth step", mother(K::Shift, 30, 60), "0:4484@121,-92"},
        {"molt, early, on a third step", mother(K::Molt, 50, 60, 99), "0:4515@121,-92"},
        {"molt, late, later form", with(mother(K::Molt, 5, 60), stage(2)), "0:4522@121,-92"},
        {"crack, two thirds in", mother(K::Crack, 20, 60, 101), "0:4487@120,-92"},
        {"crack, a third in, on a third step", mother(K::Crack, 40, 60, 99), "0:4486@121,-92"},
        {"core: open, glowing", mother(K::Core, 100, 200), "0:4487@120,-92 1:4508@120,-62"},
        {"hurt: the overlay", with(mother(K::Core, 100, 200), hit), "0:4487@120,-92 1:4508@120,-62 2:4512@120,-92"},
        {"hurt while molting: none", with(with(mother(K::Molt, 5, 60), hit), stage(1)), "0:4518@121,-92"},
        {"dying: the first picture, shuddering", mother(K::Dying, 340), "0:4523@121,-92"},
        {"dying, at 40 steps", mother(K::Dying, 320), "0:4524@121,-92"},
        {"dying, at 223 steps: still shuddering", mother(K::Dying, 137), "0:4528@121,-92"},
        {"dying, at 224 steps: still", mother(K::Dying, 136), "0:4529@120,-92"},
        {"dying, the last picture", mother(K::Dying, 10), "0:4532@120,-92"},
        {"dying, hurt: no overlay", with(mother(K::Dying, 10), hit), "0:4532@120,-92"},
    });
    // The intro grows the body out of the ground, greyed, without the flash.
    Frame intro = mother(K::Intro, 105);
    // The timer that would give the flash is running, but the grey of the intro wins. With 105
    // steps left the growth is half done: the height is 0.3 + 0.35 = 0.65 and the grey 0.675.
    intro.boss.invulnerable = 85;
    const rch::BossPart body = *intro.draw()[0];
    EXPECT_FLOAT_EQ(body.sy, 0.3f + 0.7f * 0.5f);
    EXPECT_EQ(body.colour, rch::srgb_tint(0.35f + 0.325f, 0.35f + 0.325f, 0.35f + 0.325f, 1));
    // With 200 steps left the growth hasn't begun, and the height holds at 0.3 instead of falling
    // lower.
    EXPECT_FLOAT_EQ(mother(K::Intro, 200).draw()[0]->sy, 0.3f);
    EXPECT_FLOAT_EQ(mother().draw()[0]->z, 10 + 96.0f / 8192);
}

TEST(MaeKelmitaLook, TheCoreBlinksInItsLastSixtySteps) {
    // Sixteen steps cover the blink's cycle of eight twice: 96 to 99 hidden, 100 to 103 shown, and
    // so on. With exactly 60 steps left the core is still steady; 59 is the first that blinks.
    for (std::uint32_t s = 96; s < 112; ++s) {
        const bool shown = (s / 4) % 2 == 1;
        EXPECT_EQ(mother(K::Core, 59, 200, s).draw()[1].has_value(), shown) << s;
        EXPECT_TRUE(mother(K::Core, 60, 200, s).draw()[1].has_value()) << s;
    }
}

TEST(MaeKelmitaLook, HandsPiecesAndMarks) {
    const auto resting = [](std::vector<core::BossMarker> m) { return [m](Frame& f) { f.boss.markers = m; }; };
    // Each area is a block of 2 x 2 cells, pushed one after the other, with three columns from one
    // block to the next. Block a is centred on x = 48 + 48 * a, so four blocks give 48, 96, 144
    // and 192.
    const auto areas = [](int n) {
        return [n](Frame& f) {
            for (int a = 0; a < n; ++a)
                for (const core::GridCell c : {core::GridCell{2 + 3 * a, 8}, {3 + 3 * a, 8}, {2 + 3 * a, 9}, {3 + 3 * a, 9}})
                    f.boss.cells.push_back(c);
        };
    };
    // Resting hands (kind 1) at cells (2, 10) and (11, 10); a tag of 16 and over shows the open hand.
    const auto two_hands = resting({{2, 10, 3, 1}, {11, 10, 20, 1}});
    // Slots 4 to 7 are shared: the hands over the areas come first and the resting ones take what
    // is left, so four areas push both out. The falling hand is 44 above the block's bottom edge
    // of -160 with 76 steps left and 22 above it with 51; at 26 it has landed. Kind 1 markers
    // count in whole cells, while the arm, kind 2, counts in 256ths of a cell.
    expect_lines({
        {"resting hands", with(mother(), two_hands), "0:4484@120,-92 4:4314@48,-192 5:4302@192,-192"},
        {"grab: a hand over each area, high at first, the resting ones after",
         with(with(mother(K::Grab, 76, 76, 110), areas(2)), two_hands),
         "0:4484@120,-92 4:4300@48,-116 5:4300@96,-116 6:4314@48,-192 7:4302@192,-192"},
        {"grab: halfway down", with(mother(K::Grab, 51, 76), areas(1)), "0:4484@120,-92 4:4299@48,-138"},
        {"grab: four areas leave no slot for the resting hands",
         with(with(mother(K::Grab, 51, 76), areas(4)), two_hands),
         "0:4484@120,-92 4:4299@48,-138 5:4299@96,-138 6:4299@144,-138 7:4299@192,-138"},
        {"grab: landed, the hands gone", with(with(mother(K::Grab, 26, 76), areas(1)), two_hands),
         "0:4484@120,-92 4:4314@48,-192 5:4302@192,-192"},
        {"the arm across, from its position", with(mother(), resting({{5 * 256, 8 * 256, 1, 2}})),
         "0:4484@120,-92 3:4500@80,-144"},
        {"the arm down, mirrored by tag 2", with(mother(), resting({{5 * 256, 8 * 256, 2, 2}})),
         "0:4484@120,-92 3:4497f@80,-140"},
        {"the arm waits while its warning runs",
         with(with(mother(), resting({{5 * 256, 8 * 256, 0, 2}})), [](Frame& f) { f.boss.counters[1] = 5; }),
         "0:4484@120,-92"},
        {"other pieces draw nothing", with(mother(), resting({{3, 9, 0, 3}, {4, 9, 0, 4}})), "0:4484@120,-92"},
    });
    // The arm's scale runs along it.
    const rch::BossPart arm = *with(mother(), resting({{5 * 256, 8 * 256, 1, 2}})).draw()[3];
    // The arm across is stretched in x only. Stretching y as well would make it thicker, not
    // longer.
    EXPECT_EQ((std::pair{arm.sx, arm.sy}), (std::pair{1.3f, 1.0f}));
    EXPECT_FLOAT_EQ(arm.z, 10 - (-128.0f - 16) / 8192 + 0.001f);

    // Marks: the tentacles' in their last 50 steps, the core's while its timer runs 1 to 14.
    const auto marks = [](Frame& f) {
        // Eighteen cells in row 9 are two more than the sixteen marks that fit in slots 8 to 23.
        // The columns run from 2 to 13, then start again at 1, so they stay within 1 to 13.
        for (int c = 1; c <= 18; ++c) f.boss.cells.push_back({c % 13 + 1, 9});
    };
    struct Row {
        const char* what;
        Frame frame;
        std::uint64_t first, second;  // slot 8 and 9; 0 = none
    };
    // The picture follows j, the steps since the mark appeared. For the tentacle j is 50 minus the
    // ticks, so 47 gives 3; for the core it is 14 minus counters[4]. From j = 8 on, neighbouring
    // marks show different pictures.
    const Row rows[] = {
        {"tentacle, 51 left: none", with(mother(K::Tentacle, 51, 90), marks), 0, 0},
        {"tentacle, j = 3", with(mother(K::Tentacle, 47, 90), marks), 4533, 4533},
        {"tentacle, j = 7", with(mother(K::Tentacle, 43, 90), marks), 4534, 4534},
        {"tentacle, j = 8, alternating", with(mother(K::Tentacle, 42, 90, 96), marks), 4535, 4536},
        {"core, timer 0: none", with(mother(K::Core, 100, 200), marks), 0, 0},
        {"core, timer 14: j = 0", with(with(mother(K::Core, 100, 200), marks), [](Frame& f) { f.boss.counters[4] = 14; }),
         4533, 4533},
        {"core, timer 15: none", with(with(mother(K::Core, 100, 200), marks), [](Frame& f) { f.boss.counters[4] = 15; }),
         0, 0},
        {"roam: none", with(mother(), marks), 0, 0},
    };
    for (const Row& r : rows) {
        const rch::BossParts parts = r.frame.draw();
        EXPECT_EQ(parts[8] ? parts[8]->sprite : 0, r.first) << r.what;
        EXPECT_EQ(parts[9] ? parts[9]->sprite : 0, r.second) << r.what;
        if (r.first) {
            // Slot 23 is the sixteenth mark. Testing it makes sure that the row of marks is filled
            // to its end and not just in the two slots compared above.
            EXPECT_TRUE(parts[23]) << r.what << ": sixteen marks";
            EXPECT_EQ(parts[8]->y, -160.0f) << r.what;
        }
    }
}

TEST(MaeKelmitaLook, LightOfTheOpenCoreAndTheDying) {
    const rch::BossLook& look = rch::boss_look(BossKind::MaeKelmita);
    Frame f = mother(K::Crack, 60, 60);
    // Changes the shared frame and then asks for its light, so each call replaces the phase of the
    // one before.
    const auto at = [&](BossPhaseKind p, std::uint16_t ticks, std::uint16_t total) {
        f.boss.phase = {p, ticks, total};
        return look.boss_light(f.game, f.boss);
    };
    // The optional has to hold a light before the next line dereferences it.
    ASSERT_TRUE(at(K::Crack, 60, 60));
    EXPECT_EQ(*at(K::Crack, 60, 60), (rch::BossLight{120, -100, 24, 0, 1.0f, 0.72f, 0.28f}));
    EXPECT_FLOAT_EQ(at(K::Crack, 0, 60)->radius, 60);
    // Three quarters of the crack are over, and 60 * 0.75 = 45. At its start, where that product
    // is 0, the radius is 24, the smallest that shows.
    EXPECT_FLOAT_EQ(at(K::Crack, 15, 60)->radius, 45);
    EXPECT_FLOAT_EQ(at(K::Core, 30, 200)->intensity, 0.95f);
    EXPECT_FLOAT_EQ(at(K::Dying, 360, 360)->intensity, 0.95f * 0.7f);
    // A tenth of the dying is left, and the radius is back at the same smallest 24 instead of
    // shrinking to nothing.
    EXPECT_FLOAT_EQ(at(K::Dying, 36, 360)->radius, 24);
    for (const BossPhaseKind p : {K::Roam, K::Intro, K::Tentacle, K::Molt}) EXPECT_FALSE(at(p, 30, 60)) << int(p);
    f.boss.phase = {K::Core, 30, 200};
    EXPECT_EQ(look.arena_lights(f.game, f.boss).size(), 1u);
}

// Goes through the cue codes of each boss, including codes past the end of its table, which must
// give an empty cue: no sound, no shake, no popup and no burst.
TEST(LastBossLooks, CueTables) {
    struct Row {
        BossKind kind;
        std::uint8_t code;
        std::uint8_t sound;
        float shake;
        std::uint64_t popup;  // 0 = none
        std::uint64_t burst;  // 0 = none
        float speed;
        std::uint64_t count;
    };
    constexpr std::uint8_t N = rch::kNoCueSound;
    // For the mother of the mine, 32 added to a code keeps the popup and the burst but drops sound
    // and shake: 38 is 32 + 6 and looks like cue 6. Bit 6 is not ignored: 70 is 64 + 6 and gives
    // nothing.
    const Row rows[] = {
        {BossKind::MaoDoPoco, 0, N, 0.1f, 0, 0, 0, 0},       {BossKind::MaoDoPoco, 1, N, 0.18f, 2652, 0, 0, 0},
        {BossKind::MaoDoPoco, 2, N, 0.1f, 0, 0, 0, 0},       {BossKind::MaoDoPoco, 3, 124, 0, 2652, 0, 0, 0},
        {BossKind::MaoDoPoco, 4, 123, 0.4f, 2652, 2649, 80, 6},
        {BossKind::MaoDoPoco, 5, N, 0, 2652, 0, 0, 0},       {BossKind::MaoDoPoco, 6, 69, 0.2f, 0, 2657, 60, 6},
        {BossKind::MaoDoPoco, 7, N, 0, 2652, 0, 0, 0},       {BossKind::MaoDoPoco, 8, 117, 0, 0, 0, 0, 0},
        {BossKind::MaoDoPoco, 9, N, 0.15f, 0, 2657, 50, 8}, {BossKind::MaoDoPoco, 10, 124, 0, 2652, 0, 0, 0},
        {BossKind::MaoDoPoco, 11, 123, 0.3f, 2652, 0, 0, 0}, {BossKind::MaoDoPoco, 12, 66, 0.5f, 2652, 2649, 100, 10},
        {BossKind::MaoDoPoco, 13, 66, 0.5f, 2652, 2649, 80, 8}, {BossKind::MaoDoPoco, 14, 70, 0.5f, 0, 2649, 100, 12},
        {BossKind::MaoDoPoco, 15, N, 0.2f, 0, 2657, 70, 8},  {BossKind::MaoDoPoco, 16, N, 0, 0, 0, 0, 0},
        {BossKind::Bagre, 0, N, 0, 0, 0, 0, 0},              {BossKind::Bagre, 1, 106, 0.1f, 2463, 0, 0, 0},
        {BossKind::Bagre, 2, 24, 0.1f, 2463, 2657, 80, 10},  {BossKind::Bagre, 3, 66, 0.6f, 2652, 2657, 100, 12},
        {BossKind::Bagre, 4, 107, 0.1f, 2463, 2657, 70, 8},  {BossKind::Bagre, 5, 98, 0.35f, 2463, 2657, 110, 12},
        {BossKind::Bagre, 6, 104, 0.1f, 0, 0, 0, 0},         {BossKind::Bagre, 7, 24, 0.3f, 2463, 2657, 90, 10},
        {BossKind::Bagre, 8, N, 0.2f, 0, 2657, 80, 10},      {BossKind::Bagre, 9, 66, 0.5f, 2463, 2657, 100, 12},
        {BossKind::Bagre, 10, 70, 0.5f, 2652, 2657, 100, 14}, {BossKind::Bagre, 11, 106, 0.4f, 2463, 2657, 90, 10},
        {BossKind::Bagre, 12, N, 0, 0, 0, 0, 0},
        {BossKind::MaeKelmita, 0, 119, 0.5f, 0, 2649, 90, 8}, {BossKind::MaeKelmita, 1, N, 0.15f, 0, 0, 0, 0},
        {BossKind::MaeKelmita, 2, N, 0.25f, 2652, 0, 0, 0},  {BossKind::MaeKelmita, 3, N, 0.1f, 0, 0, 0, 0},
        {BossKind::MaeKelmita, 4, 119, 0.2f, 0, 2657, 70, 8}, {BossKind::MaeKelmita, 5, N, 0.1f, 2652, 0, 0, 0},
        {BossKind::MaeKelmita, 6, 68, 0.5f, 2652, 2649, 90, 12}, {BossKind::MaeKelmita, 7, 118, 0.7f, 2652, 2649, 110, 16},
        {BossKind::MaeKelmita, 8, 120, 0.9f, 2652, 2649, 120, 20}, {BossKind::MaeKelmita, 9, 71, 0.1f, 2652, 0, 0, 0},
        {BossKind::MaeKelmita, 10, N, 0, 4150, 0, 0, 0},     {BossKind::MaeKelmita, 11, 122, 0, 4178, 0, 0, 0},
        {BossKind::MaeKelmita, 12, 123, 0.3f, 2652, 0, 0, 0}, {BossKind::MaeKelmita, 13, 95, 0, 4401, 0, 0, 0},
        {BossKind::MaeKelmita, 14, 24, 0, 4443, 0, 0, 0},    {BossKind::MaeKelmita, 15, 71, 0, 2652, 0, 0, 0},
        {BossKind::MaeKelmita, 16, 66, 0.15f, 0, 0, 0, 0},   {BossKind::MaeKelmita, 17, 124, 0.3f, 2652, 0, 0, 0},
        {BossKind::MaeKelmita, 18, N, 0, 2652, 0, 0, 0},     {BossKind::MaeKelmita, 19, N, 0, 0, 0, 0, 0},
        {BossKind::MaeKelmita, 31, N, 0, 0, 0, 0, 0},
        // Bit 5: the visuals alone.
        {BossKind::MaeKelmita, 38, N, 0, 2652, 2649, 90, 12}, {BossKind::MaeKelmita, 32, N, 0, 0, 2649, 90, 8},
        {BossKind::MaeKelmita, 50, N, 0, 2652, 0, 0, 0},     {BossKind::MaeKelmita, 51, N, 0, 0, 0, 0, 0},
        {BossKind::MaeKelmita, 63, N, 0, 0, 0, 0, 0},        {BossKind::MaeKelmita, 64, N, 0, 0, 0, 0, 0},
        {BossKind::MaeKelmita, 70, N, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const rch::CueLook cue = rch::boss_look(r.kind).event_cue(r.code);
        const std::string what = fmt::format("kind {} cue {}", int(r.kind), int(r.code));
        EXPECT_EQ(cue.sound, r.sound) << what;
        EXPECT_FLOAT_EQ(cue.shake, r.shake) << what;
        // A missing popup is read as sprite 0, which no row uses for a real one, so one number in
        // the table covers both questions.
        EXPECT_EQ(cue.popup ? cue.popup->sprite : 0, r.popup) << what;
        EXPECT_EQ(cue.burst ? cue.burst->sprite : 0, r.burst) << what;
        // Without a burst there is no speed or count to compare, and reading them through the
        // empty optional would be undefined.
        if (!cue.burst) continue;
        EXPECT_FLOAT_EQ(cue.burst->speed, r.speed) << what;
        EXPECT_EQ(cue.burst->count, r.count) << what;
        EXPECT_EQ(cue.burst->variants, 3u) << what;
    }
    // The popups and bursts in full where they differ from the plain dust.
    EXPECT_EQ(rch::boss_look(BossKind::Bagre).event_cue(4).popup, (rch::CueLook::Popup{2463, 2, 0.5f, 4.0f}));
    EXPECT_EQ(rch::boss_look(BossKind::Bagre).event_cue(4).burst,
              (rch::CueLook::Burst{2657, 3, {0.62f, 0.84f, 1.0f, 1.0f}, 70.0f, 8}));
    EXPECT_EQ(rch::boss_look(BossKind::MaoDoPoco).event_cue(4).burst,
              (rch::CueLook::Burst{2649, 3, {0.58f, 0.54f, 0.74f, 1.0f}, 80.0f, 6}));
    // Cues 9 and 15 of this boss throw the same sprite, 2657, in different colours. The table
    // above compares no colours, so a swapped tint would show up only here.
    EXPECT_EQ(rch::boss_look(BossKind::MaoDoPoco).event_cue(9).burst,
              (rch::CueLook::Burst{2657, 3, {0.65f, 0.88f, 1.0f, 1.0f}, 50.0f, 8}));
    EXPECT_EQ(rch::boss_look(BossKind::MaoDoPoco).event_cue(15).burst,
              (rch::CueLook::Burst{2657, 3, {1.0f, 0.82f, 0.4f, 1.0f}, 70.0f, 8}));
    EXPECT_EQ(rch::boss_look(BossKind::MaeKelmita).event_cue(4).burst,
              (rch::CueLook::Burst{2657, 3, {1.0f, 0.82f, 0.3f, 1.0f}, 70.0f, 8}));
    // Cue 38 is the silent form of cue 6, and it has to keep the full burst with its tint.
    EXPECT_EQ(rch::boss_look(BossKind::MaeKelmita).event_cue(38).burst,
              (rch::CueLook::Burst{2649, 3, {0.92f, 0.78f, 0.3f, 1.0f}, 90.0f, 12}));
    EXPECT_EQ(rch::boss_look(BossKind::MaeKelmita).event_cue(10).popup, (rch::CueLook::Popup{4150, 4, 0.6f, 0.0f}));
    EXPECT_EQ(rch::boss_look(BossKind::MaeKelmita).event_cue(14).popup, (rch::CueLook::Popup{4443, 3, 0.5f, 0.0f}));
}

}  // namespace last_looks
}  // namespace
