// The overlay systems in a headless program: the pools they write follow the
// match from frame to frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/resources.hpp"
#include "client/looks.hpp"
#include "client/render/player_figures.hpp"
#include "client/render/player_pose.hpp"
#include "client/render/render.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "client/headless_program.hpp"
#include "protocol/cosmetics.hpp"

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace render = kestrova::client::render;

namespace {

// Runs the real client program without a window and draws one paused match. Tests edit the match
// through game(), call application.update() to run the systems, and then query the pooled
// entities. A change is not visible in the pools until that update.
class Overlays : public kestrova::testing::HeadlessProgramTest {
protected:
    // Overlay sprites in arena units: no check reads a picture.
    Overlays() {
        // Set in the constructor because the base class's SetUp runs before the body of a test and
        // would be too late to influence from there.
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_SHOTS_DIR"}};
    }
    void SetUp() override {
        HeadlessProgramTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so without this check the
        // code below would go on with a program that was not set up.
        if (IsSkipped()) return;
        enter(client::AppState::InGame);
        application.update();
        // A zero scroll gives each test the same starting view.
        world().resource_mut<client::camera::View>()->scroll = {0, 0};
        game().paused = true;  // the arena holds still while the systems draw it
    }
    // Returns the live match without marking the resource as changed. The overlays therefore have
    // to notice an edit by reading the match, not by waiting for a change flag.
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Uses the raw clock, the same one that drop flights are stamped with in these tests, rather
    // than the match's own step count.
    float now() { return world().resource<engine::Time>().raw_elapsed.as_secs_f32(); }

};

// An inherited visibility counts as shown too, since only Hidden is ruled out.
bool visible(const er::Visibility& v) { return v != er::Visibility::Hidden; }

}  // namespace

TEST_F(Overlays, CanaryWarnsAroundItsCarrierOnly) {
    core::Game& g = game();
    ASSERT_FALSE(g.players.empty());
    core::Player& p = g.players[0];
    p.canary = true;
    const std::int32_t pc = p.x / 256, pr = p.y / 256;
    core::Bomb bomb;
    // The bomb lies under the carrier so that some cells near it are in danger. Its range of 8
    // exceeds the canary's reach of 4, so tiles beyond that reach would show if the limit were
    // lost.
    bomb.x = p.x;
    bomb.y = p.y;
    bomb.range = 8;
    g.bombs.push_back(bomb);
    application.update();
    std::size_t shown = 0;
    world().query<const render::Slot, const er::Visibility, const er::Transform, engine::With<render::WarnTile>>().each(
        [&](const render::Slot& s, const er::Visibility& v, const er::Transform& t) {
            if (!visible(v)) return;
            ++shown;
            // The larger of the two axis distances must stay below 5, the same square that
            // warn_tile_alpha allows.
            EXPECT_LT(std::max(std::abs(s.col - pc), std::abs(s.row - pr)), 5) << s.col << "," << s.row;
            EXPECT_EQ(t.translation[0], 16.0f * s.col + 8);
            // Warning tiles stand on the bottom edge of their cell, so row 2 sits at -48, not at
            // its centre of -40.
            EXPECT_EQ(t.translation[1], -16.0f * (s.row + 1));
        });
    // The checks in the loop would pass with no visible tile, so at least one is required.
    EXPECT_GT(shown, 0u);

    // The bomb stays in place, so the missing canary is the sole reason for the tiles to hide.
    game().players[0].canary = false;
    application.update();
    world().query<const er::Visibility, engine::With<render::WarnTile>>().each(
        [&](const er::Visibility& v) { EXPECT_FALSE(visible(v)); });
}

TEST_F(Overlays, PaintTilesShowTheirTeamAndSettle) {
    core::Game& g = game();
    g.mode = core::Mode::Paint;
    core::PaintState paint;
    // This is column 3, row 2, the one painted cell; the loop below expects the rest of the pool
    // to stay hidden.
    paint.cells[3 + 15 * 2] = {true, 1};
    g.mode_state = paint;
    application.update();
    // Taken right after the frame that first saw the paint, so the pop starts at this time and the
    // scale is still at its full 1.28.
    const float painted_at = now();
    world().query<const render::PaintTile, const er::Visibility, const client::sprites::Sprite, const er::Transform>().each(
        [&](const render::PaintTile& tile, const er::Visibility& v, const client::sprites::Sprite& s,
            const er::Transform& t) {
            const bool mine = tile.col == 3 && tile.row == 2;
            EXPECT_EQ(visible(v), mine) << tile.col << "," << tile.row;
            if (!mine) return;
            EXPECT_EQ(tile.shown, std::optional<std::uint8_t>(1));
            EXPECT_EQ(s.color, er::srgb(0.02f, 0.56f, 1.0f, 0.82f));
            EXPECT_FLOAT_EQ(t.scale[0], 1.28f);
        });
    for (int i = 0; i < 20; ++i) application.update();
    // The pop has to be over before the scale is checked. This guards the assumption that 20
    // frames last longer than 0.14 s, so a different frame length fails here with a clear cause.
    ASSERT_GT(now() - painted_at, 0.14f);
    world().query<const render::PaintTile, const er::Transform>().each(
        [&](const render::PaintTile&, const er::Transform& t) { EXPECT_FLOAT_EQ(t.scale[0], 1.0f); });

    // Another mode: every tile hides and forgets its team.
    game().mode = core::Mode::Classic;
    application.update();
    world().query<const render::PaintTile, const er::Visibility>().each(
        [&](const render::PaintTile& tile, const er::Visibility& v) {
            EXPECT_FALSE(visible(v));
            EXPECT_FALSE(tile.shown);
        });
}

TEST_F(Overlays, CrackFollowsTheDigAndDropsLand) {
    core::Game& g = game();
    g.tiles[core::cell_index(g, 5, 3)].kind = core::TileKind::Crate;
    g.players[0].digging = true;
    g.players[0].dig_cell = {5, 3};
    // Progress 31 is past 30, which selects the last crack picture, 2416.
    g.players[0].dig_progress = 31;
    application.update();
    // Gives the atlas index of slot 0's crack, or nothing while it is hidden. The pool holds a
    // sprite for other slots too, so the slot must be matched.
    auto crack0 = [&] {
        std::optional<std::uint32_t> id;
        world().query<const render::CrackSprite, const client::sprites::Sprite, const er::Visibility>().each(
            [&](const render::CrackSprite& c, const client::sprites::Sprite& s, const er::Visibility& v) {
                if (c.slot == 0 && visible(v)) id = s.atlas ? s.atlas->index : 0;
            });
        return id;
    };
    ASSERT_TRUE(crack0());
    // Sprites hold an index into a packed atlas, so the sprite number goes through resolve_sprite
    // before the comparison.
    EXPECT_EQ(*crack0(), client::sprites::resolve_sprite(2416).index);
    // The player is still marked as digging with the same progress, so the vanished crate is what
    // hides the crack.
    game().tiles[core::cell_index(game(), 5, 3)].kind = core::TileKind::Floor;
    application.update();
    EXPECT_FALSE(crack0());

    // A flight moves every frame and is gone once its time is up.
    const engine::Entity e = world().spawn(render::DropFlight{{8, -8}, {4, 0}, now(), 0.3f, 1, false},
                                           er::Transform::from_xyz(8, -8, 25));
    application.update();
    ASSERT_TRUE(world().alive(e));
    // std::as_const selects the read-only access, so looking at the transform does not count as a
    // change to it.
    EXPECT_GT(std::as_const(world()).get<er::Transform>(e)->translation[0], 8.0f);
    for (int i = 0; i < 30; ++i) application.update();
    // Thirty frames outlast the 0.3 s flight, and the system must then remove the entity, not just
    // hide it.
    EXPECT_FALSE(world().alive(e));
}

// Pictures to look at, written only when KESTROVA_SHOTS_DIR names a folder.
TEST_F(Overlays, Screenshots) {
    const char* dir = std::getenv("KESTROVA_SHOTS_DIR");
    if (dir == nullptr) GTEST_SKIP() << "KESTROVA_SHOTS_DIR not set";
    // Runs three frames so the pools catch up with the edited match, asks for the picture, and
    // then runs two more frames before the caller sets up the next scene.
    auto shoot = [&](const char* name) {
        for (int i = 0; i < 3; ++i) application.update();
        er::screenshot(world(), std::string(dir) + "/" + name + ".png");
        application.update();
        application.update();
    };
    // This reference is used across many updates, so the test relies on the match object staying
    // in place from frame to frame.
    core::Game& g = game();
    core::BrState br;
    // The zone covers columns 3 to 10 and rows 2 to 8, which leaves gas on all four sides.
    br.zones = {core::CellRect{3, 2, 8, 7}};
    g.mode = core::Mode::BattleRoyale;
    g.mode_state = br;
    shoot("gas");

    g.mode = core::Mode::Paint;
    core::PaintState paint;
    // Teams 0 to 2 repeat and every fourth cell stays bare. As a row has 15 cells, the pattern
    // shifts from row to row and puts different teams next to each other.
    for (std::size_t i = 0; i < paint.cells.size(); ++i)
        if (i % 4 != 3) paint.cells[i] = {true, static_cast<std::uint8_t>(i % 4)};
    g.mode_state = paint;
    shoot("paint");

    g.mode = core::Mode::Classic;
    g.mode_state = core::ClassicState{};
    g.players[0].canary = true;
    core::Bomb bomb;
    bomb.x = g.players[0].x;
    bomb.y = g.players[0].y;
    bomb.range = 3;
    g.bombs.push_back(bomb);
    shoot("danger");

    g.bombs.clear();
    g.mode = core::Mode::GoldRush;
    core::GoldRushState gold;
    gold.spots = {{5, 1}, {7, 3}, {9, 5}};
    // Ten steps before the cave-in is inside the last 20, so the dust shows its final picture.
    gold.next_cave_in = g.round_steps + 10;
    // One full bag and one small bag put two bag pictures in the same shot.
    gold.bag[0] = 10;
    gold.bag[1] = 3;
    g.mode_state = gold;
    g.tiles[core::cell_index(g, 2, 1)].kind = core::TileKind::Crate;
    g.players[0].digging = true;
    g.players[0].dig_cell = {2, 1};
    g.players[0].dig_progress = 32;
    // A respawn marker needs a dead player and a found spot, so both are set together and undone
    // together before the later scenes.
    g.players[2].alive = false;
    g.players[2].respawn_found = true;
    g.players[2].respawn_cell = {7, 6};
    shoot("gold_rush");

    auto& own = world().resource_mut<client::settings::Settings>()->looks;
    own.skin = "ninja";
    own.dynamite = "dinamite_melancia";
    own.celebration = "comemoracao_fogos";
    g.mode = core::Mode::Classic;
    g.mode_state = core::ClassicState{};
    g.players[0].digging = false;
    g.players[2].alive = true;
    g.players[2].respawn_found = false;
    core::Bomb worn;
    worn.x = core::cell_centre(1);
    worn.y = core::cell_centre(2);
    g.bombs = {worn};
    shoot("rings");
    g.phase = core::Phase::match_over(0);
    g.paused = false;  // nothing moves once the match is over: shown in full colour
    shoot("celebration");

    // A dying miner's power-ups caught in flight to the cells they land on.
    g.phase = core::Phase::playing();
    // The pause is restored after the celebration scene, which had lifted it.
    g.paused = true;
    g.bombs.clear();
    const std::int32_t col = core::cell_of(g.players[0].x), row = core::cell_of(g.players[0].y);
    auto& events = world().resource_mut<client::session::FrameEvents>()->events;
    // The landing cell comes first and the miner's own cell second. The three targets lie to the
    // right, below and on the diagonal, so the arcs spread out. The picture is taken three frames
    // after the launch, while the flights last 0.3 s.
    events.push_back(core::ev::ItemDropped{col + 3, row, col, row, core::Item::FireUp});
    events.push_back(core::ev::ItemDropped{col, row + 4, col, row, core::Item::Kick});
    events.push_back(core::ev::ItemDropped{col + 2, row + 2, col, row, core::Item::SpeedUp});
    shoot("drops");
}

TEST_F(Overlays, MarksFollowThePlayers) {
    core::Game& g = game();
    ASSERT_GE(g.players.size(), 2u);
    g.mode = core::Mode::GoldRush;
    core::GoldRushState gold;
    gold.bag[0] = 10;
    g.mode_state = gold;
    // Slot 0 gets the bag and the roller icon while slot 1 gets the respawn marker, so a mark that
    // follows the wrong player shows up in the slot lists.
    g.players[0].roller_timer = 480;
    g.players[1].alive = false;
    g.players[1].respawn_found = true;
    g.players[1].respawn_cell = {6, 5};
    application.update();
    // The argument serves to pick the marker type and its value is not read. The result lists the
    // slots of the visible entities, so a duplicate mark for one player would also fail the
    // comparison.
    auto shown_slots = [&]<typename Marker>(Marker) {
        std::vector<std::uint32_t> out;
        world().query<const Marker, const er::Visibility>().each([&](const Marker& m, const er::Visibility& v) {
            if (visible(v)) out.push_back(m.slot);
        });
        return out;
    };
    EXPECT_EQ(shown_slots(render::BagSprite{}), std::vector<std::uint32_t>{0});
    EXPECT_EQ(shown_slots(render::RollerIcon{}), std::vector<std::uint32_t>{0});
    EXPECT_EQ(shown_slots(render::RespawnMarker{}), std::vector<std::uint32_t>{1});
    world().query<const render::RespawnMarker, const er::Transform>().each(
        [&](const render::RespawnMarker& m, const er::Transform& t) {
            if (m.slot != 1) return;
            EXPECT_EQ(t.translation[0], 16.0f * 6 + 8);
            // The marker stands on the line between rows 5 and 6: the bottom of cell (6, 5) is -16
            // * (5 + 1) = -96.
            EXPECT_EQ(t.translation[1], -16.0f * 6);
        });
    world().query<const render::BagSprite, const client::sprites::Sprite>().each(
        [&](const render::BagSprite& b, const client::sprites::Sprite& s) {
            if (b.slot != 0) return;
            EXPECT_EQ(s.atlas ? s.atlas->index : 0, client::sprites::resolve_sprite(93).index);
        });

    // Each mark loses its own cause in the same frame: the player lives again, the timer runs out
    // and the bag is empty.
    game().players[1].alive = true;
    game().players[0].roller_timer = 0;
    std::get<core::GoldRushState>(game().mode_state).bag[0] = 0;
    application.update();
    EXPECT_TRUE(shown_slots(render::BagSprite{}).empty());
    EXPECT_TRUE(shown_slots(render::RollerIcon{}).empty());
    EXPECT_TRUE(shown_slots(render::RespawnMarker{}).empty());
}

TEST_F(Overlays, RingsMarkOutfitWearersAndTheWinnerCelebrates) {
    auto& own = world().resource_mut<client::settings::Settings>()->looks;
    own.skin = "ninja";
    own.celebration = "comemoracao_fogos";
    // A frame has to pass after the looks are changed so that the outfits read below reflect them.
    application.update();
    core::Game& g = game();
    const auto& outfits = world().resource<client::looks::Outfits>();
    // Returns copies of the transform and the sprite, which stay valid after the query ends and
    // after later updates. A hidden ring gives nothing.
    const auto ring_of = [&](std::uint32_t slot) {
        std::optional<std::pair<er::Transform, client::sprites::Sprite>> out;
        world().query<const render::PlayerRing, const er::Transform, const client::sprites::Sprite,
                      const er::Visibility>()
            .each([&](const render::PlayerRing& r, const er::Transform& t, const client::sprites::Sprite& s,
                      const er::Visibility& v) {
                if (r.slot == slot && visible(v)) out.emplace(t, s);
            });
        return out;
    };
    for (std::uint32_t s = 0; s < g.players.size(); ++s) {
        // Compares both directions: a player with an outfit must have a ring, and a player without
        // one must not.
        EXPECT_EQ(ring_of(s).has_value(), client::looks::outfit_of(outfits, s).has_value()) << s;
    }
    const auto ring = ring_of(0);
    ASSERT_TRUE(ring);
    const auto red = render::player_color(g, 0);
    EXPECT_EQ(ring->second.color, er::srgb(red[0], red[1], red[2], 0.85f));
    EXPECT_EQ(ring->first.translation[0], render::snap(g.players[0].x / 16.0f));
    // Player positions have 16 units to one arena unit, with y pointing down. The ring lies 4
    // below the player, is snapped, and is then moved up by 1; snapping first keeps that last step
    // a whole unit.
    EXPECT_EQ(ring->first.translation[1], render::snap(-g.players[0].y / 16.0f - 4) + 1);
    EXPECT_EQ(ring->first.translation[2], 2.55f);
    // The outfit is the whole figure: its sheet, and no race layer over it.
    world().query<const render::PlayerSprite, const client::sprites::Sprite>().each(
        [&](const render::PlayerSprite& m, const client::sprites::Sprite& sprite) {
            if (m.slot != 0) return;
            const auto row = *client::looks::outfit_of(outfits, 0);
            // Each outfit owns 68 consecutive sprite numbers from 4963, so kind index 2 would
            // start at 4963 + 136 = 5099.
            const std::uint32_t sheet = 4963 + 68 * kestrova::protocol::cosmetic_kind_index(row);
            // The pose on screen may be any of the 68, so the test looks for a match within the
            // sheet instead of expecting one picture.
            bool on_sheet = false;
            for (std::uint32_t f = 0; f < 68; ++f) {
                on_sheet |= sprite.atlas->index == client::sprites::resolve_sprite(sheet + f).index;
            }
            EXPECT_TRUE(on_sheet);
        });
    world().query<const render::RaceHat, const er::Visibility>().each(
        [&](const render::RaceHat& m, const er::Visibility& v) {
            if (m.slot == 0) {
                EXPECT_FALSE(visible(v));
            }
        });

    // Reports the picture of a visible celebration without looking at whose it is, so it answers
    // whether anyone celebrates and with what.
    const auto celebration = [&] {
        std::optional<std::uint32_t> shown;
        world().query<const render::Celebration, const client::sprites::Sprite, const er::Visibility>().each(
            [&](const render::Celebration&, const client::sprites::Sprite& s, const er::Visibility& v) {
                if (visible(v)) shown = s.atlas ? s.atlas->index : 0;
            });
        return shown;
    };
    EXPECT_FALSE(celebration());  // nobody has won yet
    g.phase = core::Phase::match_over(0);
    application.update();
    const auto frame = celebration();
    ASSERT_TRUE(frame);
    // Fireworks are the fourth celebration: frames 9749 + 6 * 3 onwards.
    const auto k = kestrova::protocol::cosmetic_kind_index(*kestrova::protocol::cosmetic_exists("comemoracao_fogos"));
    // The range below is written for index 3, so a change in the order of the cosmetics stops the
    // test here.
    ASSERT_EQ(k, 3);
    bool in_range = false;
    // Six pictures from 9767 to 9772 are accepted, since the animation may be at any of them.
    for (std::uint32_t f = 0; f < 6; ++f) in_range |= *frame == client::sprites::resolve_sprite(9749 + 18 + f).index;
    EXPECT_TRUE(in_range);

    // In the air the winner loses both marks until it lands.
    g.players[0].body = core::body::Launched{.hops_left = 2, .arc = 3};
    application.update();
    EXPECT_FALSE(ring_of(0));
    EXPECT_FALSE(celebration());
    g.players[0].body = core::body::OnFoot{};
    application.update();
    EXPECT_TRUE(ring_of(0));
    EXPECT_TRUE(celebration());

    // A round's winner celebrates too, unless it wears no celebration.
    g.phase = core::Phase::round_over(60, 0);
    application.update();
    EXPECT_TRUE(celebration());
    // The round is still over with the same winner, so the missing look is what ends the
    // celebration.
    world().resource_mut<client::settings::Settings>()->looks.celebration.reset();
    application.update();
    EXPECT_FALSE(celebration());
}
