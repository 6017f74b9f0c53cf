// The effects' rules over plain data: counts, bursts, callouts and camera
// impulses, particle motion, flame marks, trails and the small animations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "client/camera/resources.hpp"
#include "client/fx/anim.hpp"
#include "client/fx/events.hpp"
#include "client/fx/flames.hpp"
#include "client/fx/particles.hpp"
#include "client/fx/trails.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/render/color.hpp"

namespace fx = kestrova::client::fx;
namespace core = kestrova::core;
namespace ev = kestrova::core::ev;
using kestrova::client::camera::View;
using Level = kestrova::client::settings::EffectsLevel;

namespace {

// An open field of 15 by 13 floor cells with no flames, where tests add what they need. The step
// counter starts at 500, which lets the trails test tell a memory that has caught up from one
// still at 0.
core::Game four_players() {
    core::Game g;
    g.width = 15;
    g.height = 13;
    // Tiles and flames both need width * height entries, 195 here, because cells are addressed by
    // cell_index.
    g.tiles.assign(15 * 13, core::floor_tile());
    g.flames.assign(15 * 13, core::Flame{});
    g.phase = core::Phase::playing();
    g.player_count = 4;
    g.total_steps = 500;
    for (std::uint8_t s = 0; s < 4; ++s) {
        core::Player p;
        p.slot = s;
        p.team = s;
        // Slots 0 to 3 stand in row 1 at columns 1, 3, 5 and 7, with a free cell between
        // neighbours.
        p.x = core::cell_centre(1 + 2 * s);
        p.y = core::cell_centre(1);
        g.players.push_back(p);
    }
    return g;
}

// Runs event_effects as the game would frame after frame. The callout track, the flash and the
// camera kick carry over from one call of events to the next, while the output holds the last call
// alone.
struct FxFrame {
    core::Game game = four_players();
    View view;
    fx::CalloutTrack track;
    float flash = 0;
    fx::CameraKick kick;
    fx::EventOutput out;

    void events(std::vector<core::GameEvent> events, Level level, float now = 10, bool flashes = true,
                std::size_t live = 0) {
        fx::FxInputs in;
        in.game = &game;
        in.events = events;
        in.view = &view;
        in.level = level;
        in.flashes = flashes;
        in.now = now;
        in.dt = 1.0f / 60;
        in.live = live;
        // The kick is not cleared with the output, so a test that wants one frame's impulse resets
        // it by hand.
        out = {};
        fx::event_effects(in, track, flash, kick, out);
    }
    // Both ends of the sprite range are included; a single sprite is counted by passing it twice.
    std::size_t count(std::uint32_t sprite_lo, std::uint32_t sprite_hi) const {
        return static_cast<std::size_t>(std::count_if(out.particles.begin(), out.particles.end(), [&](const auto& p) {
            return p.sprite >= sprite_lo && p.sprite <= sprite_hi;
        }));
    }
};

}  // namespace

TEST(FxCounts, CeilingOfTheScaledCountAtEachLevel) {
    // The Low numbers are k * 0.35 rounded up: 3 gives 1.05 and so 2, 10 gives 3.5 and so 4. For
    // 40 the product is 14, which a rounding error must not lift to 15.
    const std::pair<std::uint32_t, std::uint32_t> low[] = {{2, 1}, {3, 2},  {4, 2},  {5, 2},  {6, 3},  {7, 3},
                                                           {8, 3}, {10, 4}, {12, 5}, {14, 5}, {16, 6}, {40, 14}};
    for (const auto& [k, n] : low) {
        EXPECT_EQ(fx::scaled_count(k, Level::Low), n) << k;
        EXPECT_EQ(fx::scaled_count(k, Level::High), k) << k;
        EXPECT_EQ(fx::scaled_count(k, Level::Minimal), 0u) << k;
    }
}

TEST(FxSpawner, SpentBudgetStillDrawsEveryAttempt) {
    std::vector<fx::ParticleSpawn> cut, full;
    // 219 particles already live leave room for one more under the Low cap, while the second
    // spawner starts from none with the same seed, 77.
    fx::FxSpawner nearly(cut, fx::particle_cap(Level::Low), 219, 77);
    fx::FxSpawner empty(full, fx::particle_cap(Level::Low), 0, 77);
    nearly.spawn_sparks(8, -8, 10, 120, fx::kBlastOrange);
    empty.spawn_sparks(8, -8, 10, 120, fx::kBlastOrange);
    EXPECT_EQ(cut.size(), 1u);
    EXPECT_EQ(full.size(), 10u);
    // Refused particles still take their random numbers, so a full budget does not change the
    // course of the draws that follow.
    EXPECT_EQ(nearly.rng.state, empty.rng.state);
    EXPECT_EQ(cut[0].particle, full[0].particle);

    // A zero direction (u1 = 0.5, u2 = 0) gives a still dust puff, not a NaN.
    std::vector<fx::ParticleSpawn> dust;
    fx::FxSpawner d(dust, 700, 0, 1);
    d.spawn_dust(3.1f, -2.9f, 40, 30);
    for (const auto& p : dust) {
        EXPECT_TRUE(std::isfinite(p.particle.vel[0]) && std::isfinite(p.particle.vel[1]));
        // 3.1 is 12.4 quarters, which rounds to 12 and gives 3.0.
        EXPECT_EQ(p.at[0], 3.0f);  // quarter-unit snap; the particle keeps the exact place
        EXPECT_EQ(p.particle.pos[0], 3.1f);
    }
}

TEST(FxEvents, ExplosionBurstsByLevelAndView) {
    struct Case {
        Level level;
        std::size_t sparks, rings, smoke;
    };
    // The Low sparks and smoke are the High counts put through scaled_count, 14 to 5 and 5 to 2.
    // The ring is not scaled, since rounding up would keep one; it is left out below High.
    for (const Case c : {Case{Level::Low, 5, 0, 2}, Case{Level::High, 14, 1, 5}, Case{Level::Minimal, 0, 0, 0}}) {
        FxFrame r;
        r.events({ev::Explosion{3, 3}}, c.level);
        EXPECT_EQ(r.count(116, 118) , c.sparks);
        EXPECT_EQ(r.count(131, 131), c.rings);
        EXPECT_EQ(r.count(127, 127), c.smoke);
        // The chain also counts at Minimal, where nothing is drawn, so it does not depend on the
        // effects level.
        EXPECT_EQ(r.track.chain, 1u);
    }
    // Outside the view: nothing, no shake, not part of the chain.
    FxFrame r;
    // 16 units to a cell make this 40 columns, well past a field of 15, so the blast at column 3
    // is out of view.
    r.view.scroll = {16 * 40, 0};
    r.events({ev::Explosion{3, 3}, ev::PlayerDied{0, {}}}, Level::High);
    EXPECT_TRUE(r.out.particles.empty());
    EXPECT_EQ(r.track.chain, 0u);
    EXPECT_FALSE(r.kick.shake_changed);
    // A respawn far away still shows its glow and ring.
    r.events({ev::PlayerRespawned{2}}, Level::Low);
    ASSERT_EQ(r.out.particles.size(), 2u);
    EXPECT_EQ(r.out.particles[0].sprite, 132u);
    EXPECT_EQ(r.out.particles[1].sprite, 131u);
}

TEST(FxEvents, ConfettiOnlyForAWinnerAndDrawsRepeat) {
    FxFrame r;
    // A round without a winner carries nullopt and throws no confetti. The 14 pieces for a winner
    // at Low equal scaled_count of 40.
    r.events({ev::RoundOver{std::nullopt}}, Level::Low);
    EXPECT_TRUE(r.out.particles.empty());
    r.events({ev::RoundOver{1}}, Level::Low);
    EXPECT_EQ(r.out.particles.size(), 14u);

    // Two separate frames with equal games and events must give equal particles, so the draws may
    // not depend on a generator shared between calls.
    FxFrame a, b;
    const std::vector<core::GameEvent> frame = {ev::Explosion{3, 3}, ev::BlockDestroyed{4, 3}, ev::MatchOver{0}};
    a.events(frame, Level::High);
    b.events(frame, Level::High);
    // Sizes are asserted first because the loop indexes both lists with the length of one.
    ASSERT_EQ(a.out.particles.size(), b.out.particles.size());
    for (std::size_t i = 0; i < a.out.particles.size(); ++i) EXPECT_EQ(a.out.particles[i].particle, b.out.particles[i].particle);
}

TEST(FxCallouts, ChainsShakePunchAndRateLimit) {
    // Two blasts in one frame after a quiet spell.
    FxFrame r;
    r.events({ev::Explosion{3, 3}, ev::Explosion{5, 3}}, Level::Low, 10);
    EXPECT_EQ(r.track.chain, 2u);
    EXPECT_FLOAT_EQ(r.kick.shake, 0.24f);
    EXPECT_GE(r.kick.punch, 0.03f);
    ASSERT_EQ(r.out.callouts.size(), 1u);
    EXPECT_EQ(r.out.callouts[0].sprite, fx::kCalloutChain2);
    // The callout belongs to the second blast, at cell (5, 3): x is 80 + 8 = 88, and y is -56 + 14
    // = -42, which is 14 above the cell's centre as y grows upward.
    EXPECT_EQ(r.out.callouts[0].pos, (std::array<float, 2>{16 * 5 + 8, -(16 * 3 + 8) + 14}));
    FxFrame limited;
    // The last callout was 0.2 s ago, too recent for the same pair of blasts to show another.
    limited.track.last = 9.8f;
    limited.events({ev::Explosion{3, 3}, ev::Explosion{5, 3}}, Level::Low, 10);
    EXPECT_TRUE(limited.out.callouts.empty());

    // Four blasts 0.3 s apart: the fourth shows the long chain whatever came before.
    FxFrame chain;
    std::vector<std::uint32_t> counts, sprites;
    for (int i = 0; i < 4; ++i) {
        // Clears the kick between the four frames; the track is kept, since the chain builds up in
        // it.
        chain.kick = {};
        chain.events({ev::Explosion{3 + i, 3}}, Level::High, 10 + 0.3f * static_cast<float>(i));
        counts.push_back(chain.track.chain);
        sprites.push_back(chain.out.callouts.empty() ? 0 : chain.out.callouts[0].sprite);
    }
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // The second blast comes 0.3 s after a callout and shows none. The third is 0.6 s after it and
    // shows again. The fourth is just 0.3 s after that one, yet the long chain passes the limit.
    EXPECT_EQ(sprites, (std::vector<std::uint32_t>{fx::kCalloutBlast, 0, fx::kCalloutChain3, fx::kCalloutMulti}));

    // A multi-kill beats a death in the same frame, in either order.
    for (bool kill_first : {true, false}) {
        FxFrame k;
        std::vector<core::GameEvent> frame = {ev::PlayerDied{1, {}}, ev::MultiKill{0, 2}};
        if (kill_first) std::swap(frame[0], frame[1]);
        k.events(frame, Level::Low);
        ASSERT_EQ(k.out.callouts.size(), 1u);
        EXPECT_EQ(k.out.callouts[0].sprite, fx::kCalloutMulti);
    }
}

TEST(FxCallouts, ShakeCapMinimalLevelAndTheDeathFlash) {
    FxFrame r;
    // Six cave-ins in one frame add up to more than the camera takes, and the sum is held at
    // exactly 1.
    r.events(std::vector<core::GameEvent>(6, ev::CaveIn{3, 3}), Level::High);
    EXPECT_EQ(r.kick.shake, 1.0f);

    FxFrame m;
    // Minimal drops callouts and punch, but the shake is still gathered. It is silenced later by
    // shake_scale, which returns 0 at that level.
    m.events({ev::Explosion{3, 3}, ev::Explosion{5, 3}, ev::MultiKill{0, 2}, ev::PlayerDied{1, {}}}, Level::Minimal);
    EXPECT_TRUE(m.out.callouts.empty());
    EXPECT_FALSE(m.kick.punch_changed);
    EXPECT_GT(m.kick.shake, 0.4f);

    struct Case {
        Level level;
        bool flashes;
        float shown;
    };
    // The flash needs both the High level and the flashes setting, so each of the first two cases
    // lacks one of them.
    for (const Case c : {Case{Level::Low, true, 0}, Case{Level::High, false, 0}, Case{Level::High, true, 0.12f}}) {
        FxFrame d;
        d.events({ev::PlayerDied{1, {}}}, c.level, 10, c.flashes);
        EXPECT_FLOAT_EQ(d.out.flash[3], c.shown);
        // The stored flash starts at 0.12 and falls by 1.6 a second: one frame of 1/60 s leaves
        // about 0.093. The shown value is 0.12 because it is taken before that fall.
        EXPECT_NEAR(d.flash, 0.12f - 1.6f / 60, 1e-6);  // raised, shown or not, then decaying
    }
}

TEST(FxGimmicks, VentTrolleyAndCollapseBursts) {
    FxFrame r;
    // The inputs are filled by hand because gimmick_effects is called directly here. They point
    // into r, so the game changed further down is the one the later calls see.
    fx::FxInputs in;
    in.game = &r.game;
    in.view = &r.view;
    in.level = Level::High;
    std::vector<fx::ParticleSpawn> out;
    // Not a vent: shake, no steam. A trolley without rails: nothing.
    const std::vector<core::GameEvent> frame = {ev::VentErupted{3, 3}, ev::TrolleyDeparts{0}};
    in.events = frame;
    fx::gimmick_effects(in, r.kick, out);
    EXPECT_TRUE(out.empty());
    EXPECT_FLOAT_EQ(r.kick.shake, 0.04f);

    // With a cart on the rails: two rings at High, one at Low.
    r.game.trick_state = core::trick_state::Ramal{{core::Trolley{core::cell_centre(4), core::cell_centre(4)}}};
    // The same two events run again. The vent still sits on plain floor and adds no particles, so
    // the size of out counts the trolley's rings alone.
    for (const auto& [level, rings] : {std::pair{Level::High, 2u}, std::pair{Level::Low, 1u}}) {
        out.clear();
        in.level = level;
        fx::gimmick_effects(in, r.kick, out);
        EXPECT_EQ(out.size(), rings);
    }
}

TEST(FxMotion, StepCapPauseBounceFadeColourAndFrames) {
    // A long frame of 0.2 s moves particles by 0.05 s at most, and a pause gives a step of 0.
    EXPECT_FLOAT_EQ(fx::particle_dt(0.2f, false), 0.05f);
    EXPECT_EQ(fx::particle_dt(0.2f, true), 0.0f);

    fx::ParticleLook look;
    fx::Particle paused;
    paused.life = 1;
    paused.age = 0.9f;
    // With 0.1 s of life left, 100 frames of 0.016 s would end the particle many times over; it
    // survives because paused steps do not age it.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(fx::step_particle(paused, fx::particle_dt(0.016f, true), look));

    // Bounce on the floor line, or come to rest when the rebound is slow.
    struct Bounce {
        float vy, out_vy, out_vx;
    };
    // The fall of 100 * 0.05 = 5 carries the chip through the floor from 0.5, so it is put back at
    // 0. The rebound keeps 0.35 of the fall speed and 0.6 of the sideways speed: 35 and 6. From 30
    // the rebound would be 10.5, too slow, so both speeds become 0. With no acceleration these
    // numbers are exact.
    for (const Bounce b : {Bounce{-100, 35, 6}, Bounce{-30, 0, 0}}) {
        fx::Particle chip;
        chip.floor = 0;
        chip.pos = {0, 0.5f};
        chip.vel = {10, b.vy};
        chip.acc = {0, 0};
        chip.life = 10;
        ASSERT_TRUE(fx::step_particle(chip, 0.05f, look));
        EXPECT_EQ(chip.pos[1], 0.0f);
        EXPECT_NEAR(chip.vel[1], b.out_vy, 1e-4) << b.vy;
        EXPECT_NEAR(chip.vel[0], b.out_vx, 1e-4) << b.vy;
    }
    fx::Particle resting;
    resting.floor = 0;
    resting.vel = {10, -30};
    // This pull adds 17 of downward speed in a 0.05 s step, so a chip at rest keeps meeting the
    // floor and must stay still instead of starting to hop again.
    resting.acc = {0, -340};
    resting.life = 10;
    (void)fx::step_particle(resting, 0.01f, look);
    for (int i = 0; i < 10; ++i) (void)fx::step_particle(resting, 0.05f, look);
    EXPECT_EQ(resting.pos[1], 0.0f);
    EXPECT_EQ(resting.vel, (std::array<float, 2>{0, 0}));

    fx::Particle smoke;
    smoke.life = 1;
    smoke.fade_in = 0.1f;
    smoke.color_from = {1, 1, 1, 1};
    smoke.color_to = {0, 0, 0, 1};
    ASSERT_TRUE(fx::step_particle(smoke, 0.05f, look));
    // At age 0.05 half of the 0.1 fade-in has passed, hence half the opacity.
    EXPECT_NEAR(look.color[3], 0.5f, 1e-5);
    smoke.age = 0.45f;
    ASSERT_TRUE(fx::step_particle(smoke, 0.05f, look));
    // The age becomes 0.5, half the life, yet the colour has moved just a quarter of the way: 1 -
    // 0.5 * 0.5 = 0.75. The blend starts slowly and speeds up.
    EXPECT_NEAR(look.color[0], 0.75f, 1e-5);

    fx::Particle anim;
    // The first sprite and how many follow in a row: 133, 134 and 135, shown in order over the
    // life of 0.3.
    anim.frames = fx::Particle::Frames{133, 3};
    anim.life = 0.3f;
    std::vector<std::uint32_t> shown;
    while (fx::step_particle(anim, 0.01f, look)) shown.push_back(*look.sprite);
    EXPECT_EQ(shown.front(), 133u);
    EXPECT_EQ(shown.back(), 135u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_NE(std::find(shown.begin(), shown.end(), 134u), shown.end());
    // A finished particle stays finished, even for a step of no length.
    EXPECT_FALSE(fx::step_particle(anim, 0.0f, look));

    // The shake setting counts in tenths, so 3 gives 0.3. Minimal returns 0 even with the setting
    // at 10.
    EXPECT_FLOAT_EQ(fx::shake_scale(Level::Low, 3), 0.3f);
    EXPECT_EQ(fx::shake_scale(Level::Minimal, 10), 0.0f);
    EXPECT_FLOAT_EQ(fx::shake_scale(Level::High, 10), 1.0f);
}

TEST(FxFlames, OneMarkPerFlameAlternatingPicturesAndFade) {
    core::Game g = four_players();
    View view;
    fx::LastFlames last;
    std::vector<fx::ParticleSpawn> particles;
    std::vector<fx::ScorchSpawn> marks;
    for (std::int32_t c = 3; c < 7; ++c) g.flames[core::cell_index(g, c, 5)].timer = 32;
    // Three calls with the same burning cells: last remembers them after the first, so the later
    // two add nothing. The two output lists are not cleared between calls and hold the total.
    for (int frame = 0; frame < 3; ++frame) fx::flame_effects(g, view, Level::High, 0, last, particles, marks);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(particles.size(), 8u);  // two embers a cell, once
    std::vector<std::uint32_t> pictures;
    for (const auto& m : marks) pictures.push_back(m.sprite);
    EXPECT_EQ(pictures, (std::vector<std::uint32_t>{20, 22, 21, 20}));
    // Neighbouring cells are mirrored in turn, so a line of flames does not repeat one picture
    // side by side.
    EXPECT_NE(marks[0].flip_x, marks[1].flip_x);
    EXPECT_NE(marks[1].flip_x, marks[2].flip_x);
    // Out for a frame, then burning again: a new mark.
    g.flames[core::cell_index(g, 3, 5)].timer = 0;
    // This call with the flame out has to happen, or last would still hold the cell as burning and
    // the new flame would pass for the old one. The new mark has picture 20 again, the one this
    // cell had before.
    fx::flame_effects(g, view, Level::High, 0, last, particles, marks);
    g.flames[core::cell_index(g, 3, 5)].timer = 32;
    fx::flame_effects(g, view, Level::High, 0, last, particles, marks);
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[4].sprite, 20u);
    g.flames[core::cell_index(g, 3, 5)].timer = 0;
    fx::flame_effects(g, view, Level::High, 0, last, particles, marks);
    g.flames[core::cell_index(g, 3, 5)].timer = 32;
    fx::flame_effects(g, view, Level::Minimal, 0, last, particles, marks);
    EXPECT_EQ(marks.size(), 5u);  // at Minimal the memory moves on, nothing is made
    // Since the cell is remembered as burning at Minimal too, raising the level halfway through a
    // flame does not bring a late mark.
    EXPECT_EQ(last.cells[core::cell_index(g, 3, 5)], 1);

    EXPECT_FLOAT_EQ(*fx::scorch_alpha(4.5f), 0.5625f);
    EXPECT_FALSE(fx::scorch_alpha(9.0f));
}

TEST(FxFlames, PaintSplashesAndFloodWater) {
    // Splashes have counts of their own: scaled_count would turn 3 into 2 at Low, but one is
    // expected.
    for (const auto& [level, splashes] : {std::pair{Level::Low, 1u}, std::pair{Level::High, 3u}}) {
        core::Game g = four_players();
        g.mode = core::Mode::Paint;
        core::Flame& f = g.flames[core::cell_index(g, 3, 3)];
        f.timer = 32;
        // The splash takes its colour from the slot that owns the flame, not from the cell.
        f.last_owner = 1;
        fx::LastFlames last;
        std::vector<fx::ParticleSpawn> particles;
        std::vector<fx::ScorchSpawn> marks;
        fx::flame_effects(g, View{}, level, 0, last, particles, marks);
        ASSERT_EQ(particles.size(), splashes);
        EXPECT_TRUE(marks.empty());
        const auto& p = particles[0].particle;
        EXPECT_FLOAT_EQ(p.color_from[2], 1.0f);  // blue of slot 1
        EXPECT_LT(p.color_from[0], 0.01f);
        ASSERT_TRUE(p.floor);
        // Row 3 spans y from -48 down to -64, so a floor between -63 and -52 makes the drops land
        // inside the cell, above its lower edge.
        EXPECT_GE(*p.floor, -16.0f * 4 + 1);
        EXPECT_LE(*p.floor, -16.0f * 4 + 12);
        EXPECT_FLOAT_EQ(p.life, 0.42f);
    }
    // Flood water: embers, no mark.
    core::Game g = four_players();
    g.trick = core::Trick::Alagada;
    const core::MapLayout& layout = core::trick_grid(g);
    std::optional<std::pair<std::int32_t, std::int32_t>> water;
    // The water's place comes from the layout of the trick, so the first such cell is searched for
    // instead of written down. The tile itself is still the floor set by four_players.
    for (std::int32_t r = 0; r < layout.height && !water; ++r)
        for (std::int32_t c = 0; c < layout.width && !water; ++c)
            if (core::trick_cell(g, c, r).tag == core::TrickTag::Water) water = {{c, r}};
    ASSERT_TRUE(water);
    g.flames[core::cell_index(g, water->first, water->second)].timer = 32;
    fx::LastFlames last;
    std::vector<fx::ParticleSpawn> particles;
    std::vector<fx::ScorchSpawn> marks;
    fx::flame_effects(g, View{}, Level::High, 0, last, particles, marks);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(particles.size(), 2u);
}

TEST(FxTrails, LowKeepsUpAndCrackedPropsSparkThenShed) {
    core::Game g = four_players();
    g.players[0].moved = true;
    std::uint32_t last = 0;
    std::vector<fx::ParticleSpawn> out;
    // At Low nothing is drawn, but last must still move from 0 to 500. Otherwise a change to High
    // would find 500 steps of trail waiting.
    fx::player_trails(g, View{}, Level::Low, 0, last, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(last, g.total_steps);

    g.trick = core::Trick::Escorada;
    const std::int32_t col = 7, row = 5;
    g.trick_state = core::trick_state::Escorada{{core::CrackedProp{col, row, 66}}, {}, {}};
    // Starting from the present step, each pass of the loop has exactly one new step to handle.
    std::uint32_t amb = g.total_steps;
    std::vector<std::uint32_t> spark_steps, chip_steps;
    for (int i = 0; i < 40; ++i) {
        ++g.total_steps;
        auto& prop = std::get<core::trick_state::Escorada>(g.trick_state).props_hit[0];
        // No game step runs here, so the timer is counted down by hand, from 66 to 27 over the 40
        // passes.
        prop.timer = static_cast<std::uint16_t>(66 - i);
        out.clear();
        fx::gimmick_ambience(g, View{}, Level::High, 0, amb, out);
        for (const auto& p : out) {
            // Sprite 122 is the chip; what else comes out of this scene is taken for a spark.
            if (p.sprite == 122) chip_steps.push_back(g.total_steps);
            else spark_steps.push_back(g.total_steps);
        }
    }
    ASSERT_FALSE(spark_steps.empty());
    ASSERT_FALSE(chip_steps.empty());
    // Sparks come on one step in five, shifted by the column: for column 7 the first is step 503,
    // as 7 + 503 = 510. Chips come on one step in three, shifted by the row, so props in different
    // places need not fire together.
    for (std::uint32_t s : spark_steps) EXPECT_EQ((col + s) % 5, 0u) << s;
    for (std::uint32_t s : chip_steps) EXPECT_EQ((row + s) % 3, 0u) << s;
    // The two do not overlap: the last spark comes before the first chip as the timer runs down.
    EXPECT_LT(spark_steps.back(), chip_steps.front());
}

TEST(FxAnim, StunStarsAndCalloutPop) {
    // Positions are passed in sixteenths of a unit, so these stand for 48 and 80.
    const std::int32_t px = 16 * 48, py = 16 * 80;
    const auto s0 = fx::star_place(0, 0, px, py);
    // At time 0 the first star has angle 0: x is 48 + 7, and y is 14 above the player's -80. A
    // sine of exactly 0 counts as not positive, which gives 25.8.
    EXPECT_EQ(s0, (std::array<float, 3>{48 + 7, 14 - 80, 25.8f}));
    const float t = 0.37f;
    for (std::uint64_t i = 0; i < 3; ++i) {
        // Three stars a third of a turn apart, 2.0943951 radians, circle at 7 radians a second.
        // Their x is rounded to whole units, and the third value changes with the sign of the
        // sine.
        const float theta = static_cast<float>(i) * 2.0943951f + 7 * t;
        const auto s = fx::star_place(i, t, px, py);
        EXPECT_EQ(s[0], std::round(48 + 7 * std::cos(theta)));
        EXPECT_EQ(s[2], std::sin(theta) > 0 ? 10.0f : 25.8f);
    }

    // The first argument is the share of the callout's life that has passed. The scale grows from
    // 0.2 past full size to about 1.17 at 0.11, then settles at 1 by 0.22.
    EXPECT_NEAR(fx::callout_look(0.11f, {0, 0}, 0).scale, 1.17f, 0.01f);
    EXPECT_NEAR(fx::callout_look(0.0f, {0, 0}, 0).scale, 0.2f, 1e-5);
    // Full size and full opacity hold from 0.22 to 0.65 so that the text can be read; by 0.8 the
    // fade has begun.
    for (float p : {0.22f, 0.5f, 0.65f}) {
        EXPECT_FLOAT_EQ(fx::callout_look(p, {0, 0}, 0).scale, 1.0f) << p;
        EXPECT_FLOAT_EQ(fx::callout_look(p, {0, 0}, 0).alpha, 1.0f) << p;
    }
    EXPECT_LT(fx::callout_look(0.8f, {0, 0}, 0).alpha, 1.0f);
    EXPECT_FLOAT_EQ(fx::callout_look(0.0f, {0, 0}, 0.1f).rotation, 0.1f);
    // Over its life the callout straightens from 0.1 to 0.06 and rises by 10, from y = 4 to 14.
    EXPECT_FLOAT_EQ(fx::callout_look(1.0f, {3, 4}, 0.1f).rotation, 0.06f);
    EXPECT_FLOAT_EQ(fx::callout_look(1.0f, {3, 4}, 0.1f).y, 14.0f);
}
