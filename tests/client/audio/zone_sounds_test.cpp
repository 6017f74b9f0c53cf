// The gas around players outside the battle-royale zone and the splashes
// of players wading through the flooded arena: placement, rhythm and the
// cases that stay silent.

#include "client/audio/zone_sounds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/modes/br_zone.hpp"

namespace kestrova::client::audio {
namespace {

constexpr std::int32_t mid_cell(std::int32_t c) { return c * 256 + 128; }

// A battle royale whose zone is the rectangle x 0..9, y 0..9 for the whole
// round.
core::Game royale() {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    core::BrState br;
    br.zones = {core::CellRect{0, 0, 10, 10}};
    g.mode_state = br;
    g.phase = core::Phase::playing();
    g.players.resize(6);
    for (auto& p : g.players) {
        p.x = mid_cell(5);
        p.y = mid_cell(5);
    }
    return g;
}

TEST(ZoneSounds, GasOutsideTheZoneOnScreenEveryFewSeconds) {
    core::Game g = royale();
    const core::CellRect zone = core::br_zone_at(std::get<core::BrState>(g.mode_state), 0);
    // Listener at the zone's right edge, player 5 one cell outside, 3 cells right.
    g.players[0].x = mid_cell(zone.x + zone.w - 3);
    g.players[0].y = mid_cell(zone.y + 1);
    g.players[5].x = mid_cell(zone.x + zone.w);
    g.players[5].y = mid_cell(zone.y + 1);
    ZoneMemory memory;
    ZoneContext c{.game = &g, .spectate = {}, .view = {}, .now = 10.0f};
    c.view.scroll = {16.0f * float(zone.x + zone.w - 8), 0};
    std::vector<PlaySfxAt> out;
    zone_sounds(memory, c, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, GAS_EFFECT);
    EXPECT_NEAR(out[0].gain, std::pow(10.0f / 13.0f, 2.0f), 1e-5f);
    EXPECT_NEAR(out[0].pan, 0.3f, 1e-6f);
    // Next at 10 + 1.4 + 0.13 x (5 mod 5).
    for (const float t : {11.39f, 11.41f}) {
        out.clear();
        c.now = t;
        zone_sounds(memory, c, out);
        EXPECT_EQ(out.size(), t > 11.4f ? 1u : 0u) << t;
    }
    // Off screen: nothing, however close.
    out.clear();
    c.now = 20.0f;
    c.view.scroll = {-1000.0f, -1000.0f};
    zone_sounds(memory, c, out);
    EXPECT_TRUE(out.empty());
    // Inside the zone, or paused: nothing.
    c.view.scroll = {16.0f * float(zone.x + zone.w - 8), 0};
    g.players[5].x = mid_cell(zone.x + zone.w - 1);
    zone_sounds(memory, c, out);
    EXPECT_TRUE(out.empty());
    g.players[5].x = mid_cell(zone.x + zone.w);
    g.paused = true;
    zone_sounds(memory, c, out);
    EXPECT_TRUE(out.empty());
}

// A flooded-arena match, every player standing on the first water cell.
struct Wading {
    core::Game game;
    TrickMemory memory;
    std::int32_t wx = -1, wy = -1;

    explicit Wading(core::Mode mode = core::Mode::Classic) {
        game.mode = mode;
        if (mode == core::Mode::BattleRoyale) game.mode_state = core::BrState{};
        game.trick = core::Trick::Alagada;
        game.phase = core::Phase::playing();
        const core::MapLayout& layout = core::trick_grid(game);
        for (std::int32_t i = 0; i < layout.width * layout.height && wx < 0; ++i)
            if (layout.trick_cells[std::size_t(i)].tag == core::TrickTag::Water) {
                wx = i % layout.width;
                wy = i / layout.width;
            }
        game.players.resize(2);
        for (auto& p : game.players) {
            p.x = mid_cell(wx);
            p.y = mid_cell(wy);
            p.moved = true;
        }
    }
    std::vector<PlaySfxAt> step() {
        ++game.total_steps;
        std::vector<PlaySfxAt> out;
        trick_sounds(memory, &game, {}, out);
        return out;
    }
};

TEST(ZoneSounds, SplashesAtOnceThenEveryFourteenSteps) {
    Wading w;
    ASSERT_GE(w.wx, 0) << "the flooded arena has water";
    w.game.players[1].x = -1'000'000;
    w.game.players[1].alive = false;
    std::vector<std::uint32_t> at;
    for (int i = 0; i < 40; ++i)
        if (!w.step().empty()) at.push_back(w.game.total_steps);
    EXPECT_EQ(at, (std::vector<std::uint32_t>{1, 15, 29}));
    // Standing still resets the rhythm: the next step in water sounds at once.
    w.game.players[0].moved = false;
    EXPECT_TRUE(w.step().empty());
    w.game.players[0].moved = true;
    const auto out = w.step();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, SPLASH_EFFECT);
    EXPECT_NEAR(out[0].gain, 0.6f, 1e-6f);
    // No step this frame (paused or between steps): nothing.
    std::vector<PlaySfxAt> none;
    trick_sounds(w.memory, &w.game, {}, none);
    EXPECT_TRUE(none.empty());
}

TEST(ZoneSounds, SplashesFadeWithDistanceAndNeverInBattleRoyale) {
    for (const std::int32_t away : {12, 13}) {
        Wading w;
        w.game.players[0].x = mid_cell(w.wx + away);  // the listener, on dry land or not, is not walking
        w.game.players[0].moved = false;
        const auto out = w.step();
        if (away == 12) {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_NEAR(out[0].gain, 0.6f / 169.0f, 1e-6f);
            EXPECT_NEAR(out[0].pan, -1.0f, 1e-6f);
        } else {
            EXPECT_TRUE(out.empty());
        }
    }
    Wading royale(core::Mode::BattleRoyale);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(royale.step().empty());
}

}  // namespace
}  // namespace kestrova::client::audio
