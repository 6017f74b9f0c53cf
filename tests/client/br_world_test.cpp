// Battle-royale world overlays: who gets a marker, the bars over players,
// the next zone's dashes and the arrows for bombs coming in from off screen.

#include <gtest/gtest.h>

#include <cmath>

#include "client/assets/assets.hpp"
#include "client/br_world.hpp"
#include "client/camera/resources.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace bw = kestrova::client::br_world;
using client::camera::Spectate;
using client::camera::View;

namespace {

// A battle royale of `n` players on a 63-cell world, player s standing at
// cell (s, 10), teams of `team_size` by slot.
core::Game royale(std::size_t n, std::uint8_t team_size) {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    g.width = g.height = 63;
    g.rules.team_size = team_size;
    core::BrState br;
    br.team_size = team_size;
    br.zones = {{0, 0, 63, 63}, {10, 10, 3, 2}, {11, 10, 1, 1}};
    // start, reveal, shrink start, shrink end, radar period, gas damage
    br.stages = {{0, 100, 200, 300, 0, 0}, {300, 400, 500, 600, 0, 0}};
    g.mode_state = br;
    g.players.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        g.players[s].slot = static_cast<std::uint8_t>(s);
        g.players[s].team = static_cast<std::uint8_t>(s / std::max<std::uint8_t>(team_size, 1));
        g.players[s].x = static_cast<std::int32_t>(s) * 256 + 128;
        g.players[s].y = 10 * 256 + 128;
    }
    return g;
}

client::session::Match here(core::Game g, std::uint64_t humans = 1) { return {std::move(g), std::nullopt, humans}; }

void down(core::Player& p, std::uint16_t bleed) {
    p.downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 5};
    p.bleed_timer = bleed;
}

}  // namespace

TEST(BrWorldMarks, DiamondsGoOverTheFollowedPlayersTeammates) {
    const Spectate me{std::nullopt, 0};
    {
        const auto solo = here(royale(4, 1));
        for (std::size_t s = 0; s < 4; ++s) EXPECT_FALSE(bw::ally_mark_at(solo, me, s)) << s;
    }
    auto teams = here(royale(8, 2));  // slots 0 and 1 are team 0
    EXPECT_FALSE(bw::ally_mark_at(teams, me, 0));  // the followed player itself
    EXPECT_FALSE(bw::ally_mark_at(teams, me, 2));  // another team
    EXPECT_FALSE(bw::ally_mark_at(teams, me, 8));  // no such player
    const float cx = 1 * 16 + 8, cy = -(10 * 16 + 8);
    EXPECT_EQ(bw::ally_mark_at(teams, me, 1), (bw::Point{cx, cy + 28}));

    down(teams.game.players[1], 901);
    EXPECT_EQ(bw::ally_mark_at(teams, me, 1), (bw::Point{cx, cy + 40}));
    teams.game.total_steps = 20;  // the bob
    EXPECT_EQ(bw::ally_mark_at(teams, me, 1), (bw::Point{cx, cy + 41}));
    teams.game.total_steps = 40;
    EXPECT_EQ(bw::ally_mark_at(teams, me, 1), (bw::Point{cx, cy + 40}));

    // The local player out: for 59 steps the marks still follow its team,
    // from 60 on the spectated player's.
    const Spectate watching{std::size_t{3}, 0};
    teams.game.players[0].alive = false;
    teams.game.players[0].dead_steps = 59;
    EXPECT_TRUE(bw::ally_mark_at(teams, watching, 1));
    EXPECT_FALSE(bw::ally_mark_at(teams, watching, 2));
    teams.game.players[0].dead_steps = 60;
    EXPECT_FALSE(bw::ally_mark_at(teams, watching, 1));
    EXPECT_TRUE(bw::ally_mark_at(teams, watching, 2));
    EXPECT_FALSE(bw::ally_mark_at(teams, watching, 3));

    teams.game.players[2].x = -1000000;  // off the arena
    EXPECT_FALSE(bw::ally_mark_at(teams, watching, 2));
    teams.game.mode = core::Mode::Classic;
    EXPECT_FALSE(bw::ally_mark_at(teams, me, 1));
}

TEST(BrWorldMarks, TheYouMarkerStandsOverTheLocalPlayerOnly) {
    auto m = here(royale(4, 1));
    EXPECT_EQ(bw::you_marker_at(m), (bw::Point{8, -(10 * 16 + 8) + 28}));
    EXPECT_FALSE(bw::you_marker_at(here(royale(4, 1), 0)));  // bots only
    m.online = client::session::Online{};
    m.online->seat = 2;
    m.local_players = 0;
    EXPECT_EQ(bw::you_marker_at(m)->x, 2 * 16 + 8);
    m.game.players[2].alive = false;
    EXPECT_FALSE(bw::you_marker_at(m));
}

TEST(BrWorldBars, BreathBleedOutAndRescue) {
    core::Game g = royale(4, 2);
    const float cx = 8, cy = -(10 * 16 + 8);
    const auto width = [](const std::optional<bw::Bar>& b) { return b ? b->fill_width : -1.0f; };

    g.players[0].health = 7199;
    const auto nearly = bw::breath_bar(g, bw::breath_shown(g), 0);
    ASSERT_TRUE(nearly);
    EXPECT_EQ(nearly->back, (bw::Point{cx, cy + 24}));
    EXPECT_LT(nearly->fill_width, 10.0f);
    EXPECT_GT(nearly->fill_width, 9.99f);
    EXPECT_FLOAT_EQ(nearly->fill.x, cx - 5 + nearly->fill_width / 2);
    g.players[0].health = 7200;
    EXPECT_FALSE(bw::breath_bar(g, true, 0));
    g.players[0].health = 0;
    const auto empty = bw::breath_bar(g, true, 0);
    EXPECT_EQ(width(empty), 1.0f);
    EXPECT_EQ(empty->fill_color, er::srgb(1.0f, 0.25f, 0.2f));
    g.players[0].alive = false;
    EXPECT_FALSE(bw::breath_bar(g, true, 0));

    core::Game classic = royale(4, 1);
    classic.mode = core::Mode::Classic;
    classic.mode_state = core::ClassicState{};
    classic.players[0].health = 10;
    EXPECT_FALSE(bw::breath_shown(classic));

    down(g.players[1], 901);
    const auto fresh = bw::bleed_bar(g, 1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->fill_width, 10.0f);
    EXPECT_EQ(fresh->fill_color, er::srgb(1.0f, 0.55f, 0.3f));
    EXPECT_EQ(fresh->back.y, cy + 29);
    EXPECT_FALSE(bw::rescue_bar(g, 1));
    g.players[1].bleed_timer = 451;  // 450 steps later
    const auto half = bw::bleed_bar(g, 1);
    EXPECT_NEAR(half->fill_width, 5.0f, 0.02f);
    EXPECT_NEAR(half->fill_color.r, er::srgb(0.925f, 0.335f, 0.21f).r, 0.005f);
    g.players[1].rescue_steps = 60;
    EXPECT_EQ(width(bw::rescue_bar(g, 1)), 5.0f);
    EXPECT_EQ(bw::rescue_bar(g, 1)->back.y, cy + 34);
    g.players[1].rescue_steps = 120;
    EXPECT_EQ(width(bw::rescue_bar(g, 1)), 10.0f);
    g.players[1].alive = false;
    EXPECT_FALSE(bw::bleed_bar(g, 1));
    EXPECT_FALSE(bw::rescue_bar(g, 1));
    EXPECT_FALSE(bw::bleed_bar(g, 2));  // standing
}

TEST(BrWorldZone, TheNextZonesOutlineFromRevealToShrinkEnd) {
    core::Game g = royale(1, 1);
    View view;
    view.cols = 30;
    view.rows = 17;
    view.scroll = {0, 0};
    std::vector<bw::Dash> dashes;
    struct Case {
        std::uint32_t t;
        std::size_t count;
    };
    // Zone 1 (3 x 2 at column 10, row 10) is fully in view; zone 2 is a single cell.
    for (const Case c : {Case{99, 0}, {100, 10}, {299, 10}, {300, 0}, {400, 4}, {599, 4}, {600, 0}}) {
        g.round_steps = c.t;
        bw::zone_dashes(g, view, dashes);
        EXPECT_EQ(dashes.size(), c.count) << c.t;
    }
    g.round_steps = 100;
    bw::zone_dashes(g, view, dashes);
    EXPECT_EQ(dashes[0], (bw::Dash{{168, -161}, 8, 2}));   // top of column 10
    EXPECT_EQ(dashes[1], (bw::Dash{{168, -191}, 8, 2}));   // its bottom
    EXPECT_EQ(dashes[6], (bw::Dash{{161, -168}, 2, 8}));   // left of row 10
    EXPECT_EQ(dashes[7], (bw::Dash{{207, -168}, 2, 8}));   // right of row 10

    // The view's left edge exactly on column 11: column 10 is not in view.
    view.scroll = {11 * 16, 0};
    bw::zone_dashes(g, view, dashes);
    EXPECT_EQ(dashes.size(), 2u * 2 + 2);  // two columns top and bottom, the right side
    view.scroll = {11 * 16 - 0.25f, 0};
    bw::zone_dashes(g, view, dashes);
    EXPECT_EQ(dashes.size(), 10u);

    // A plan without the rectangle after the stage in play draws nothing.
    std::get<core::BrState>(g.mode_state).zones.resize(1);
    view.scroll = {0, 0};
    bw::zone_dashes(g, view, dashes);
    EXPECT_TRUE(dashes.empty());
}

TEST(BrWorldArrows, BombsComingIntoViewTowardTheFollowedPlayer) {
    core::Game g = royale(1, 1);
    g.players[0].x = 5 * 256 + 128;
    g.players[0].y = 5 * 256 + 128;
    View view;
    view.cols = 10;
    view.rows = 10;
    view.scroll = {0, 0};  // cells 0..9 fully visible
    const Spectate me{std::nullopt, 0};
    std::vector<bw::Arrow> arrows;
    const auto bomb = [&](core::BombState state, std::int32_t col, std::int32_t row) {
        core::Bomb b;
        b.state = state;
        b.x = col * 256 + 128;
        b.y = row * 256 + 128;
        g.bombs = {b};
        bw::edge_arrows(g, view, me, arrows);
        return arrows;
    };
    using Arrows = std::vector<bw::Arrow>;
    const core::BombState up = core::bomb_state::Sliding{core::Dir::Up};
    const auto flying = [](core::Dir d) {
        core::bomb_state::Flying f;
        f.dir = d;
        return core::BombState{f};
    };
    EXPECT_EQ(bomb(up, 4, 16), Arrows{});  // 7 rows below the bottom row
    EXPECT_EQ(bomb(up, 4, 15), (Arrows{{4, 9, core::Dir::Up}}));
    EXPECT_EQ(bomb(up, 4, 9), Arrows{});   // already in view
    EXPECT_EQ(bomb(up, 10, 12), Arrows{});  // beside the view
    EXPECT_EQ(bomb(core::bomb_state::Sliding{core::Dir::Down}, 4, 12), Arrows{});  // sliding away
    EXPECT_EQ(bomb(core::bomb_state::Lying{}, 4, 12), Arrows{});
    EXPECT_EQ(bomb(flying(core::Dir::Left), 12, 3), (Arrows{{9, 3, core::Dir::Left}}));
    EXPECT_EQ(bomb(flying(core::Dir::Right), -2, 3), (Arrows{{0, 3, core::Dir::Right}}));
    EXPECT_EQ(bomb(flying(core::Dir::Down), 4, -1), (Arrows{{4, 0, core::Dir::Down}}));
    g.players[0].y = -2 * 256;  // the bomb has flown past the player: it goes away from it
    EXPECT_EQ(bomb(flying(core::Dir::Down), 4, -1), Arrows{});

    // Half a cell off the grid: the arrow stands on the last fully visible row.
    g.players[0].y = 5 * 256;
    view.scroll = {0, 8};
    EXPECT_EQ(bomb(up, 4, 15), (Arrows{{4, 9, core::Dir::Up}}));
    EXPECT_EQ(bomb(core::bomb_state::Sliding{core::Dir::Down}, 4, -1), (Arrows{{4, 1, core::Dir::Down}}));
    g.mode_state = core::ClassicState{};
    EXPECT_EQ(bomb(up, 4, 15), Arrows{});
}

TEST(BrWorldPlugin, PoolsFollowTheMatch) {
    engine::App app;
    app.init_state(client::AppState::InGame);
    app.insert_resource(client::assets::GameAssets{});
    app.insert_resource(Spectate{});
    View view;
    view.cols = 30;
    view.rows = 17;
    app.insert_resource(view);
    app.add_plugin(bw::plugin);
    core::Game g = royale(4, 2);
    g.round_steps = 100;
    g.players[0].health = 3600;
    app.insert_resource(here(g));
    app.update();
    app.update();  // the dashes spawned last frame take part now

    std::size_t breath = 0, shown_breath = 0;
    app.world().query<const bw::BreathFill, const client::sprites::Sprite, const er::Visibility>().each(
        [&](const bw::BreathFill& f, const client::sprites::Sprite& s, const er::Visibility& v) {
            ++breath;
            if (v == er::Visibility::Hidden) return;
            ++shown_breath;
            EXPECT_EQ(f.slot, 0u);
            EXPECT_EQ(s.custom_size, (std::array<float, 2>{5, 1}));
        });
    EXPECT_EQ(breath, 32u);
    EXPECT_EQ(shown_breath, 1u);
    const auto count = [&]<typename Marker>(Marker, bool shown) {
        std::size_t n = 0;
        app.world().query<const Marker, const er::Visibility>().each([&](const Marker&, const er::Visibility& v) {
            if ((v != er::Visibility::Hidden) == shown) ++n;
        });
        return n;
    };
    EXPECT_EQ(count(bw::AllyMark{}, true), 1u);
    EXPECT_EQ(count(bw::YouMarker{}, true), 1u);
    EXPECT_EQ(count(bw::ZoneDash{}, true), 10u);

    // The next stage's zone has four dashes: the pool keeps its ten and hides six.
    app.world().resource_mut<client::session::Match>()->game.round_steps = 400;
    app.update();
    EXPECT_EQ(count(bw::ZoneDash{}, true), 4u);
    EXPECT_EQ(count(bw::ZoneDash{}, false), 6u);
}
