/*
 * Checks whom the camera watches and how it scrolls there, calling the follow functions directly
 * on small hand-built games. Once the local player is dead a target is proposed or stepped through
 * the living, a second decision picks between that player and the target, and the chosen slot then
 * drives the scroll. Player positions count 256 to a cell and the scroll 16 pixels to a cell, so
 * 16 position units make one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/camera/follow.hpp"
#include "client/records/match.hpp"
#include "engine/app/app.hpp"

namespace camera = kestrova::client::camera;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace session = kestrova::client::session;
using Slots = std::vector<std::size_t>;

namespace {

// Players at cells (col, row), each on its own team unless given.
core::Game battle(std::initializer_list<std::array<int, 3>> cells_and_teams) {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    g.width = 60;
    g.height = 40;
    std::uint8_t slot = 0;
    for (const auto& c : cells_and_teams) {
        core::Player p;
        // The slot equals the index in g.players, and the tests use the two interchangeably.
        p.slot = slot;
        p.team = static_cast<std::uint8_t>(c[2]);
        p.x = c[0] * 256 + 128;
        p.y = c[1] * 256 + 128;
        g.players.push_back(p);
        ++slot;
    }
    return g;
}

void kill(core::Game& g, std::size_t slot, std::uint8_t owner, std::uint16_t dead_steps = 0) {
    g.players[slot].alive = false;
    g.players[slot].dead_steps = dead_steps;
    g.players[slot].death_cause = core::DeathCause{core::DeathCauseKind::Flame, owner};
}

std::optional<std::size_t> candidate(const core::Game& g, camera::Spectate s = {}) {
    return camera::spectate_candidate(g, s, camera::alive_slots(g));
}

}  // namespace

TEST(ChooseSpectateTarget, KeepsThenTeammateThenKillerThenNearest) {
    // Slot 0 is this machine's player, at (10, 10).
    auto g = battle({{10, 10, 0}, {30, 10, 1}, {12, 10, 2}, {20, 10, 3}});
    kill(g, 0, 3);
    EXPECT_EQ(candidate(g), 3u) << "the killer";

    g.players[1].team = 0;
    EXPECT_EQ(candidate(g), 1u) << "a living teammate before the killer";

    g.players[1].team = 1;
    // With the dead slot 0 as its own killer, the killer rule has nobody to offer and distance
    // decides: slot 2 is 2 cells away, slot 3 is 10 and slot 1 is 20.
    g.players[0].death_cause->owner = 0;
    EXPECT_EQ(candidate(g), 2u) << "own bomb: the nearest living player";

    g.players[3].x = 8 * 256;  // two cells left: as near as slot 2
    EXPECT_EQ(candidate(g), 2u) << "a tie goes to the lower slot";

    EXPECT_EQ(candidate(g, {std::size_t{1}, 0}), 1u) << "the watched player stays while alive";
    kill(g, 1, 2);
    EXPECT_EQ(candidate(g, {std::size_t{1}, 0}), 2u) << "a dead watched player is replaced";

    for (std::size_t s : {1u, 2u, 3u}) g.players[s].alive = false;
    EXPECT_EQ(candidate(g), std::nullopt);
}

TEST(ChooseSpectateTarget, NextAndPreviousWalkTheAliveList) {
    const Slots alive{1, 3, 5, 7};
    struct Case {
        std::size_t from;
        bool next, previous;
        std::size_t to;
    };
    // Both ends wrap, and next with previous cancel out. Slot 4 is not in the list: next from it
    // gives 3, as it would from slot 1, and not 5, the next higher slot.
    const Case cases[] = {{5, true, false, 7}, {7, true, false, 1}, {1, false, true, 7},
                          {5, true, true, 5},  {5, false, false, 5}, {4, true, false, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(camera::switch_spectate(c.from, alive, c.next, c.previous), c.to) << c.from;
    EXPECT_EQ(camera::switch_spectate(std::nullopt, alive, true, false), std::nullopt);
}

TEST(FollowPlayer, StaysOnTheLocalPlayerForASecondAfterDeath) {
    auto g = battle({{10, 10, 0}, {30, 10, 1}});
    const camera::Spectate s{std::size_t{1}, 0};
    EXPECT_EQ(camera::watched_slot(g, s), 0u);
    kill(g, 0, 1, 59);
    EXPECT_EQ(camera::watched_slot(g, s), 0u);
    g.players[0].dead_steps = 60;
    EXPECT_EQ(camera::watched_slot(g, s), 1u);
    // Slot 0 has been dead for 60 steps, so a target would count, but 9 does not index the two
    // players.
    EXPECT_EQ(camera::watched_slot(g, {std::size_t{9}, 0}), 0u) << "a target beyond the players is ignored";
}

TEST(FollowPlayer, JumpsToANewTargetThenGlidesWithADeadZone) {
    auto g = battle({{40, 20, 0}});
    camera::View view;
    view.cols = 30;
    view.rows = 15;
    // First frame: straight to the player (x 648 px, y 328 px), half (240, 120).
    view = camera::follow_step(view, g, 0, 1.0f / 60);
    EXPECT_EQ(view.follow, 0u);
    EXPECT_EQ(view.scroll_raw, (std::array<float, 2>{408, 208}));
    EXPECT_EQ(view.scroll, view.scroll_raw);

    // 20 px right of the centre: the aimed centre moves 4 px, the scroll glides.
    g.players[0].x += 20 * 16;
    // A step covers 1 - exp(-10 dt) of the remaining way, about 0.632 for 0.1 s: 4 px becomes
    // 2.53, and the raw scroll of 410.53 is rounded to a quarter pixel, 410.5.
    const float k = 1.0f - std::exp(-10.0f * 0.1f);
    const auto glided = camera::follow_step(view, g, 0, 0.1f);
    EXPECT_NEAR(glided.scroll_raw[0], 408 + 4 * k, 1e-4f);
    EXPECT_EQ(glided.scroll[0], std::round(4 * glided.scroll_raw[0]) / 4);
    // Within 16 px of the centre the camera holds still horizontally.
    g.players[0].x -= 10 * 16;
    // The glide went into its own copy, so view still holds the first frame: the player is now 10
    // px right of its centre and the scroll stays at exactly 408.
    EXPECT_EQ(camera::follow_step(view, g, 0, 0.1f).scroll_raw[0], 408.0f);

    // Never beyond the arena: a player in the corner keeps the window inside.
    auto corner = battle({{59, 39, 0}});
    camera::View fresh;
    fresh.cols = 30;
    fresh.rows = 15;
    // The arena is 960 x 640 px and the window 480 x 240, so the scroll stops at (480, 400);
    // centring on the player at (952, 632) would need (712, 512).
    EXPECT_EQ(camera::follow_step(fresh, corner, 0, 0.1f).scroll, (std::array<float, 2>{480, 400}));
    corner.players[0].x = -1000000;
    EXPECT_EQ(camera::follow_step(fresh, corner, 0, 0.1f), fresh) << "an unknown position moves nothing";
}

TEST(FollowPlayer, FollowsOnlyInBattleRoyaleAndWideCampaignLevels) {
    struct Case {
        core::Mode mode;
        std::int32_t width;
        bool follows;
    };
    // A campaign level starts to scroll at 16 columns, while Classic stays still even at 40.
    const Case cases[] = {{core::Mode::Campaign, 15, false}, {core::Mode::Campaign, 16, true},
                          {core::Mode::Classic, 40, false}, {core::Mode::BattleRoyale, 60, true}};
    for (const Case& c : cases) {
        core::Game game = battle({{12, 8, 0}});
        game.mode = c.mode;
        game.width = c.width;
        EXPECT_EQ(camera::follows_player(game), c.follows) << c.width;
    }
}
