// The scene set-ups on matches made by the core's match maker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "client/autoshot/autoshot.hpp"
#include "client/autoshot/scenes.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/level_state.hpp"
#include "core/arena/setup.hpp"
#include "core/campaign/levels/floor_queries.hpp"
#include "core/game/rules.hpp"
#include "core/tricks/trick_common.hpp"

namespace {

namespace autoshot = kestrova::client::autoshot;
namespace core = kestrova::core;
namespace session = kestrova::client::session;
using core::GridCell;

// Makes a match on the given trick's map that is already in play, with a bot in every seat. Tests
// then move players, tiles and timers directly, without stepping the game.
core::Game playing(core::Trick trick, core::Mode mode = core::Mode::Classic, std::uint8_t players = 4,
                   std::uint8_t team_size = 1) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.map = core::map_choice::Fixed{trick};
    setup.rules = core::default_rules(mode);
    // Has to follow the line above, which replaces the whole rules value.
    setup.rules.team_size = team_size;
    setup.players = players;
    setup.bots = players;
    core::Game game = core::new_match(setup, 7);
    // Set by hand because the scenes refuse to run in other phases, as the Countdown and Overtime
    // checks below show.
    game.phase.kind = core::PhaseKind::Playing;
    return game;
}

// Positions are finer than cells: a cell is 256 units wide, with its centre 128 in. Column 5
// therefore puts x at 5 * 256 + 128 = 1408.
void put(core::Player& p, GridCell c) {
    p.x = core::cell_centre(c.col);
    p.y = core::cell_centre(c.row);
}
// Drops the offset within the cell, so tests that care about the exact spot compare x or y as
// well.
GridCell cell_of(const core::Player& p) { return {core::cell_of(p.x), core::cell_of(p.y)}; }
// Returns a reference, so the same helper paints a tile before a scene and reads it afterwards.
// The cell must lie on the grid.
core::Tile& tile(core::Game& g, GridCell c) { return g.tiles[core::cell_index(g, c.col, c.row)]; }

// The tick matters to the scenes that start a set time before the shot: 400 makes them due from
// round step 280.
autoshot::Autoshot scene_plan(std::uint8_t code, std::uint32_t tick = 400) {
    autoshot::Autoshot plan;
    plan.moment = code;
    plan.tick = tick;
    return plan;
}

// A floor cell whose right-hand neighbour is floor too, inside the walls.
GridCell open_floor(const core::Game& g) {
    // Goes row by row, so the topmost match wins, then the leftmost. The column stops two short of
    // the width so that the neighbour at c + 1 stays inside the border too.
    for (std::int32_t r = 1; r + 1 < g.height; ++r)
        for (std::int32_t c = 1; c + 2 < g.width; ++c)
            if (core::tile_at(g, c, r).kind == core::TileKind::Floor &&
                core::tile_at(g, c + 1, r).kind == core::TileKind::Floor)
                return {c, r};
    // Marks the test as failed but doesn't end it; the caller goes on with cell (0, 0).
    ADD_FAILURE() << "no open floor";
    return {};
}

TEST(ItemsScene, CratesShowTheirItemsEveryoneGetsTheKitAndABombLiesTwoCellsAway) {
    core::Game game = playing(core::Trick::Galeria);
    const GridCell home{5, 5};
    put(game.players[0], home);
    tile(game, {5, 3}) = core::crate_with_item(core::Item::Kick);
    tile(game, {9, 9}) = core::crate_tile();
    tile(game, {7, 5}) = core::crate_tile();  // two to the right: cleared for the bomb
    // Player 1 holds a remote beforehand, so the kit has to leave out the powder for that player
    // alone.
    game.players[1].remote = true;
    autoshot::Autoshot plan;
    // 0 means the scene is due; it turns to 1 once it has run, and the default of 2 keeps it off.
    plan.items_view = 0;

    ASSERT_TRUE(autoshot::items_scene(plan, game));
    EXPECT_EQ(tile(game, {5, 3}), core::item_tile(core::Item::Kick));
    EXPECT_EQ(tile(game, {9, 9}), core::crate_tile());  // an empty crate stays a crate
    EXPECT_EQ(tile(game, {7, 5}), core::floor_tile());
    // Stops the test here if the bomb is missing, since the next line indexes into the list.
    ASSERT_EQ(game.bombs.size(), 1u);
    const core::Bomb& b = game.bombs[0];
    EXPECT_EQ(b.id, autoshot::kItemsBombId);
    // Player zero stands at (5, 5), so two cells to the right is (7, 5), where the crate was.
    EXPECT_EQ((GridCell{core::cell_of(b.x), core::cell_of(b.y)}), (GridCell{7, 5}));
    EXPECT_EQ(b.fuse, 150);
    EXPECT_EQ(b.owner, 1);
    EXPECT_EQ(b.range, 3);
    for (const core::Player& p : game.players) {
        EXPECT_TRUE(p.kick && p.pickaxe && p.helmet && p.canary && p.boots);
        // The kit's counts replace what the players had: three bombs and a fire of 3, the same
        // reach as the bomb laid above.
        EXPECT_EQ(p.bombs, 3);
        EXPECT_EQ(p.fire, 3);
    }
    EXPECT_TRUE(game.players[0].powder);
    EXPECT_FALSE(game.players[1].powder);  // the remote stays, and with it no powder
    EXPECT_EQ(plan.items_view, 1);

    // Once only.
    tile(game, {5, 7}) = core::crate_with_item(core::Item::Glove);
    // items_view is 1 by now, so a crate filled after the first run keeps its item hidden and no
    // second bomb appears.
    EXPECT_FALSE(autoshot::items_scene(plan, game));
    EXPECT_EQ(tile(game, {5, 7}).kind, core::TileKind::Crate);
    EXPECT_EQ(game.bombs.size(), 1u);
}

TEST(ItemsScene, WallsTwoCellsAwayOnAllSidesPlaceNoBomb) {
    core::Game game = playing(core::Trick::Galeria);
    const GridCell home{5, 5};
    put(game.players[0], home);
    // These are the four cells two steps from (5, 5). A wall isn't cleared as a crate is, so no
    // spot for the bomb remains.
    for (const GridCell c : {GridCell{7, 5}, GridCell{5, 7}, GridCell{3, 5}, GridCell{5, 3}}) tile(game, c) = core::wall_tile();
    tile(game, {9, 9}) = core::crate_with_item(core::Item::FireUp);
    autoshot::Autoshot plan;
    plan.items_view = 0;
    // The scene still counts as done: the crates open even though no bomb could be laid.
    ASSERT_TRUE(autoshot::items_scene(plan, game));
    EXPECT_TRUE(game.bombs.empty());
    EXPECT_EQ(tile(game, {9, 9}), core::item_tile(core::Item::FireUp));
}

TEST(ItemsScene, WaitsForPlayAndIsOffByDefault) {
    core::Game game = playing(core::Trick::Galeria);
    autoshot::Autoshot plan;  // items_view 2: off
    EXPECT_FALSE(autoshot::items_scene(plan, game));
    plan.items_view = 0;
    game.phase.kind = core::PhaseKind::Countdown;
    EXPECT_FALSE(autoshot::items_scene(plan, game));
    // A refusal because of the phase doesn't use the scene up; it is still due once play begins.
    EXPECT_EQ(plan.items_view, 0);
}

TEST(OnlineViewScene, FourInventedPlayersOnceAndNeverOverAnOnlineMatch) {
    autoshot::Autoshot plan;
    // The empty second member makes this a local match, the kind the scene may dress up as an
    // online one.
    session::Match match{playing(core::Trick::Galeria), std::nullopt, 1};
    EXPECT_FALSE(autoshot::online_view_scene(plan, match));  // online_view 2: off
    plan.online_view = 0;
    ASSERT_TRUE(autoshot::online_view_scene(plan, match));
    // Stops before the lines below look into shown, which is empty until the scene has filled it.
    ASSERT_TRUE(match.shown);
    // An online_view of 0 picks the seat capture, not the ranked one.
    EXPECT_TRUE(match.shown->seat_capture);
    EXPECT_FALSE(match.shown->ranked_capture);
    for (const std::string& name : match.shown->names) EXPECT_FALSE(name.empty());
    EXPECT_EQ(match.shown->looks[0].skin, "caramelo");
    EXPECT_EQ(match.shown->looks[3].celebration, "comemoracao_fogos");
    // seat_name hands out a pointer to the invented name. Seats count from 0 to 3, so seat 4 gives
    // null.
    EXPECT_EQ(*session::seat_name(match, 2), match.shown->names[2]);
    EXPECT_EQ(session::seat_name(match, 4), nullptr);
    EXPECT_FALSE(autoshot::online_view_scene(plan, match));

    session::Match online{playing(core::Trick::Galeria), session::Online{}, 1};
    EXPECT_FALSE(autoshot::online_view_scene(plan, online));
    // A match that really is online keeps its own players: nothing is invented over them.
    EXPECT_FALSE(online.shown);
}

TEST(ArrangeScene, RescuePutsTheTeammateDownBesidePlayerZero) {
    // With teams of two, player 1 is player zero's teammate.
    core::Game game = playing(core::Trick::Galeria, core::Mode::BattleRoyale, 8, 2);
    // The scene needs the cell to the right as well, which is why open_floor asks for two floor
    // cells in a row.
    const GridCell home = open_floor(game);
    put(game.players[0], home);
    game.round_steps = 280;  // tick 400 - 120
    ASSERT_TRUE(autoshot::arrange_moment_scene(scene_plan(12), game));
    const core::Player& mate = game.players[1];
    ASSERT_TRUE(mate.downed());
    EXPECT_EQ(cell_of(mate), (GridCell{home.col + 1, home.row}));
    EXPECT_EQ(mate.x, core::cell_centre(home.col + 1));
    EXPECT_EQ(mate.rescue_steps, 72);
    EXPECT_EQ(mate.bleed_timer, 600);
    EXPECT_EQ(mate.protect_timer, 600);
    // Player zero ends up in the teammate's cell, 64 units right of its centre. With home column 4
    // the teammate is at 5 * 256 + 128 = 1408 and player zero at 1472.
    EXPECT_EQ(game.players[0].x, (home.col + 1) * 256 + 192);
    EXPECT_EQ(game.players[0].y, core::cell_centre(home.row));

    // Too early in the round, or without teams: nothing.
    core::Game early = playing(core::Trick::Galeria, core::Mode::BattleRoyale, 8, 2);
    // One step short of the 280 at which the scene becomes due.
    early.round_steps = 279;
    EXPECT_FALSE(autoshot::arrange_moment_scene(scene_plan(12), early));
    core::Game solo = playing(core::Trick::Galeria, core::Mode::BattleRoyale, 8, 1);
    solo.round_steps = 300;
    EXPECT_FALSE(autoshot::arrange_moment_scene(scene_plan(12), solo));
}

TEST(ArrangeScene, DownedKeepsAnEarlierCause) {
    core::Game game = playing(core::Trick::Galeria, core::Mode::BattleRoyale, 8, 2);
    game.round_steps = 400;
    // Player zero is already down from the gas with 90 steps of bleeding left. The scene must keep
    // both, while it clears the rescue progress and sets the protection to 600.
    game.players[0].downed_cause = core::DeathCause{core::DeathCauseKind::Gas, 0};
    game.players[0].bleed_timer = 90;
    game.players[0].rescue_steps = 30;
    ASSERT_TRUE(autoshot::arrange_moment_scene(scene_plan(11), game));
    EXPECT_EQ(game.players[0].downed_cause->kind, core::DeathCauseKind::Gas);
    EXPECT_EQ(game.players[0].bleed_timer, 90);
    EXPECT_EQ(game.players[0].rescue_steps, 0);
    EXPECT_EQ(game.players[0].protect_timer, 600);
}

TEST(ArrangeScene, AwaySendsTeammatesToTheirTargetsAndLeavesOneAlreadyNear) {
    core::Game game = playing(core::Trick::Galeria, core::Mode::BattleRoyale, 8, 4);
    const GridCell home = open_floor(game);
    put(game.players[0], home);
    // Each sign points from home towards the roomier half of the board, so the offsets below lead
    // inwards.
    const std::int32_t sx = home.col < game.width / 2 ? 1 : -1;
    const std::int32_t sy = home.row < game.height / 2 ? 1 : -1;
    const GridCell target1{home.col + 12 * sx, home.row + 2 * sy};
    const GridCell target2{home.col + 3 * sx, home.row + 8 * sy};
    for (std::size_t s = 1; s <= 3; ++s) game.players[s].team = game.players[0].team;
    // Home is 12 columns from the first target, far beyond the tolerance, so this teammate has to
    // be moved.
    put(game.players[1], home);
    // Within 4 of its target on both axes: it stays.
    const GridCell near2{target2.col + 3, target2.row - 3};
    // Three cells off on each axis is near enough, so the last check expects this exact cell and
    // not the target.
    put(game.players[2], near2);
    game.round_steps = 300;
    ASSERT_TRUE(autoshot::arrange_moment_scene(scene_plan(13), game));

    const GridCell moved = cell_of(game.players[1]);
    // Distance is the larger of the column and row gaps, so equal distances form a square ring
    // around the target.
    const auto far = [](GridCell a, GridCell b) { return std::max(std::abs(a.col - b.col), std::abs(a.row - b.row)); };
    EXPECT_EQ(core::tile_at(game, moved.col, moved.row).kind, core::TileKind::Floor);
    EXPECT_LE(far(moved, target1), 3);
    // The first candidate: nearest to the target, then leftmost, then topmost.
    for (std::int32_t dc = -3; dc <= 3; ++dc)
        for (std::int32_t dr = -3; dr <= 3; ++dr) {
            const GridCell c{target1.col + dc, target1.row + dr};
            // The grid is asked first, so tile_at is called only for cells on the board.
            if (!core::in_grid(game, c.col, c.row) || core::tile_at(game, c.col, c.row).kind != core::TileKind::Floor)
                continue;
            // Orders candidates by distance, then column, then row. For a target at (13, 3), the
            // cells (12, 4) and (13, 2) are both one away, and (12, 4) comes first for its lower
            // column.
            const bool before = far(c, target1) < far(moved, target1) ||
                                (far(c, target1) == far(moved, target1) &&
                                 (c.col < moved.col || (c.col == moved.col && c.row < moved.row)));
            EXPECT_FALSE(before) << c.col << "," << c.row;
        }
    EXPECT_EQ(cell_of(game.players[2]), near2);
}

TEST(ArrangeScene, AtFindsTheNearestFreeFloorOutsideTheGrid) {
    core::Game game = playing(core::Trick::Galeria);
    autoshot::Autoshot plan = scene_plan(autoshot::kMomentAt);
    // moment_num is the column and moment_y the row. Column -3 lies left of the board, so the
    // scene has to search outwards for a cell.
    plan.moment_num = -3;
    plan.moment_y = 7;
    ASSERT_TRUE(autoshot::arrange_moment_scene(plan, game));
    const GridCell at = cell_of(game.players[0]);
    EXPECT_EQ(game.players[0].x, core::cell_centre(at.col));
    EXPECT_EQ(core::tile_at(game, at.col, at.row).kind, core::TileKind::Floor);
    const auto ring = [](GridCell c) { return std::max(std::abs(c.col + 3), std::abs(c.row - 7)); };
    // A ring of 7 around column -3 reaches no further right than column 4.
    EXPECT_LE(ring(at), 7);
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            // Cells that aren't floor or that hold a bomb don't count as free. For the rest, none
            // may be nearer to the wanted cell than the one chosen.
            if (core::tile_at(game, c, r).kind != core::TileKind::Floor || core::bomb_at(game, c, r)) continue;
            EXPECT_GE(ring({c, r}), ring(at)) << c << "," << r;
        }
}

TEST(ArrangeScene, CageMovesPlayerZeroOnlyOnEveryTwoHundredFortiethStep) {
    core::Game game = playing(core::Trick::Gaiolas);
    // A reference into the game's own trick state, so it holds only while that state stays in
    // place; the cell needed later is copied out.
    const auto& cages = core::trick_state_as<core::trick_state::Gaiolas>(game)->cages;
    ASSERT_FALSE(cages.empty());
    const GridCell cage = cages[0].end_a;
    put(game.players[0], open_floor(game));
    const GridCell start = cell_of(game.players[0]);
    game.round_steps = 479;
    EXPECT_FALSE(autoshot::arrange_moment_scene(scene_plan(9), game));
    EXPECT_EQ(cell_of(game.players[0]), start);
    // 480 is twice 240, so the scene acts; at 479 above it left the player where they stood.
    game.round_steps = 480;
    ASSERT_TRUE(autoshot::arrange_moment_scene(scene_plan(9), game));
    EXPECT_EQ(cell_of(game.players[0]), cage);
    EXPECT_EQ(game.players[0].x, core::cell_centre(cage.col));
}

TEST(ArrangeScene, NothingWhilePlayerZeroIsNotOnFootOrTheRoundIsNotInPlay) {
    core::Game game = playing(core::Trick::Galeria);
    autoshot::Autoshot plan = scene_plan(autoshot::kMomentAt);
    plan.moment_num = 1;
    plan.moment_y = 1;
    // A player in flight isn't on foot, so the scene leaves them alone.
    game.players[0].body = core::body::Launched{};
    EXPECT_FALSE(autoshot::arrange_moment_scene(plan, game));
    // Put back on foot, so that the phase is the one thing that stops the next call.
    game.players[0].body = core::body::OnFoot{};
    game.phase.kind = core::PhaseKind::Overtime;
    EXPECT_FALSE(autoshot::arrange_moment_scene(plan, game));
    EXPECT_FALSE(autoshot::arrange_moment_scene(scene_plan(autoshot::kNoMoment), game));
}

}  // namespace

namespace {

TEST(ArrangeScene, RecuaLightsABombBesideASlammedHandWithTimeToSpare) {
    const core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    std::optional<core::Game> game = core::stage_match(run, "mao-do-poco", 1, 0, 7);
    ASSERT_TRUE(game);
    game->phase.kind = core::PhaseKind::Playing;
    // A reference into the game held by the optional: changes to the boss here are what the scene
    // sees.
    core::BossState& boss = *core::mode_as<core::LevelState>(*game)->boss;
    ASSERT_GE(boss.markers.size(), 2u);
    // The hand slammed beside (5, 6): its cage square starts a cell in.
    const GridCell near{5, 6};
    // The marker's col and row hold positions, not cells. Taking 128 off a centre gives the cell's
    // edge: (5 + 2) * 256 = 1792 across, and the same down for row 6 + 1.
    boss.markers[0].col = core::cell_centre(near.col + 2) - 128;
    boss.markers[0].row = core::cell_centre(near.row + 1) - 128;
    boss.markers[0].tag = 2;
    boss.markers[0].timer = 200;  // the slam's rest
    // The stage may have something else on this cell, and the bomb is expected to land exactly
    // here.
    tile(*game, near) = core::floor_tile();
    autoshot::Autoshot plan = scene_plan(autoshot::kMomentBoss);
    plan.moment_name = "recua";
    // The clock has to be above 60: at 60 nothing is laid, at 61 the bomb appears.
    boss.counters[0] = 60;  // the slam's clock: too little left
    EXPECT_FALSE(autoshot::arrange_moment_scene(plan, *game));
    EXPECT_TRUE(game->bombs.empty());
    boss.counters[0] = 61;
    ASSERT_TRUE(autoshot::arrange_moment_scene(plan, *game));
    ASSERT_EQ(game->bombs.size(), 1u);
    EXPECT_EQ((GridCell{core::cell_of(game->bombs[0].x), core::cell_of(game->bombs[0].y)}), near);
    // A fuse of 1 is nearly run out, unlike the 150 of the items scene.
    EXPECT_EQ(game->bombs[0].fuse, 1);
}

}  // namespace
