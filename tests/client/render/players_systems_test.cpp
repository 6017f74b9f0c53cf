/*
 * Runs the client program inside a fixture and checks how match state turns into sprites. Each
 * test edits the live core::Game through game(), calls application.update() so the render systems
 * pick the edit up, then reads entities back through drawn() or a query. Expected atlas cells come
 * from cell_of(), which uses the loaded assets, so no atlas index is written into the checks. The
 * last two tests write PNG files instead and skip themselves unless their environment variable is
 * set.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/resources.hpp"
#include "client/looks.hpp"
#include "client/render/player_figures.hpp"
#include "client/render/player_pose.hpp"
#include "client/render/render.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "client/headless_program.hpp"
#include "protocol/cosmetics.hpp"

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace render = kestrova::client::render;

namespace {

class RenderFigures : public kestrova::testing::HeadlessProgramTest {
protected:
    RenderFigures() { pictures_only = {{"Screenshots", "KESTROVA_SHOTS_DIR"}, {"Film", "KESTROVA_FILM_DIR"}}; }
    void SetUp() override {
        HeadlessProgramTest::SetUp();
        // A GTEST_SKIP in the base SetUp returns from that function alone, so without this line a
        // skipped test would go on to enter the match.
        if (IsSkipped()) return;
        enter(client::AppState::InGame);
        application.update();
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }

    struct Drawn {
        std::uint32_t sprite = 0;
        bool shown = false;
        float z = 0;
    };
    template <typename Marker>
    Drawn drawn(std::uint32_t slot) {
        // These defaults are also the answer for a slot that has no entity with this marker, so
        // shown == false means hidden or absent. A sprite without an atlas reads as cell 0.
        Drawn out;
        world().query<const Marker, const client::sprites::Sprite, const er::Transform, const er::Visibility>().each(
            [&](const Marker& m, const auto& sprite, const er::Transform& t, const er::Visibility& v) {
                if (m.slot != slot) return;
                out.sprite = sprite.atlas ? sprite.atlas->index : 0;
                out.shown = v != er::Visibility::Hidden;
                out.z = t.translation[2];
            });
        return out;
    }

    std::uint32_t player_frame_of(std::uint32_t slot) {
        return render::player_frame(game(), world().resource<render::PlayerMoods>(), slot, game().players[slot]);
    }

    std::uint32_t cell_of(std::uint32_t id) {
        const auto s = client::sprites::world_sprite(world().resource<client::assets::GameAssets>(), id);
        return s.atlas ? s.atlas->index : 0;
    }

};

TEST_F(RenderFigures, EverySlotOfTheMatchIsDressedByItsLooksAndTheRestHidden) {
    ASSERT_TRUE(world().has_resource<client::session::Match>());
    const std::size_t players = game().players.size();
    ASSERT_GE(players, 2u);
    application.update();
    const Drawn body = drawn<render::PlayerSprite>(0);
    EXPECT_TRUE(body.shown);
    // Each idle frame lasts 8 steps and the eight frames repeat after 64: total_steps 20 gives 20
    // / 8 = 2, and 70 gives 8 % 8 = 0.
    const std::uint32_t frame = 0 + (game().total_steps / 8) % 8;  // idle facing down, slot 0
    // The player at this machine wears no skin in the default settings.
    EXPECT_EQ(body.sprite, cell_of(render::body_sprite(frame, std::nullopt, render::Race::Humano)));
    EXPECT_TRUE(drawn<render::RaceOutfit>(0).shown);
    EXPECT_TRUE(drawn<render::RaceFace>(0).shown);
    // Computer players in a drawn outfit show its sheet and no race layers.
    const auto& outfits = world().resource<client::looks::Outfits>();
    // Slot 0 was checked above, so the loop starts at the computer players. An empty row means no
    // drawn outfit, and then the race layers must show instead.
    for (std::uint32_t s = 1; s < players; ++s) {
        const auto row = client::looks::outfit_of(outfits, s);
        EXPECT_EQ(drawn<render::RaceOutfit>(s).shown, !row) << s;
        EXPECT_EQ(drawn<render::RaceHat>(s).shown, !row) << s;
        if (row) {
            const render::WornOutfit worn{kestrova::protocol::cosmetic_kind_index(*row),
                                          static_cast<std::uint32_t>(*row)};
            EXPECT_EQ(drawn<render::PlayerSprite>(s).sprite,
                      cell_of(render::body_sprite(player_frame_of(s), worn, render::Race::Humano)))
                << s;
        }
    }
    game().players[0].facing = core::Dir::Up;
    application.update();
    EXPECT_FALSE(drawn<render::RaceFace>(0).shown);  // facing up
    EXPECT_GT(drawn<render::RaceBack>(0).z, drawn<render::PlayerSprite>(0).z);
    EXPECT_TRUE(drawn<render::PlayerShadow>(0).shown);
    // Slots count from 0, so this is the first slot that nobody holds: a match of 4 uses slots 0
    // to 3 and the check asks for 4.
    EXPECT_FALSE(drawn<render::PlayerSprite>(static_cast<std::uint32_t>(players)).shown);
    EXPECT_FALSE(drawn<render::RaceHat>(31).shown);
}

TEST_F(RenderFigures, ABombGetsItsSpriteTheFrameAfterItAppearsAndLosesItWithItsRecord) {
    core::Bomb b;
    b.id = 4242;
    b.x = game().players[0].x;
    b.y = game().players[0].y;
    b.remote = true;  // does not count down while the test runs
    game().bombs.push_back(b);
    application.update();
    const auto& by = world().resource<render::BombSprites>().by_bomb;
    ASSERT_TRUE(by.contains(4242));
    // A count of exactly one means no other bomb had a shadow at this point, so the 0 at the end
    // speaks for this bomb.
    EXPECT_EQ(world().query<const render::BombShadow>().count(), 1u);
    application.update();
    const auto* sprite = world().get<client::sprites::Sprite>(by.at(4242));
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->atlas.has_value());
    const std::uint32_t cell = sprite->atlas->index;  // one of the remote bomb's three frames
    EXPECT_TRUE(cell == cell_of(54) || cell == cell_of(55) || cell == cell_of(56)) << cell;
    auto& bombs = game().bombs;
    bombs.erase(std::remove_if(bombs.begin(), bombs.end(), [](const core::Bomb& x) { return x.id == 4242; }),
                bombs.end());
    application.update();
    EXPECT_FALSE(world().resource<render::BombSprites>().by_bomb.contains(4242));
    EXPECT_EQ(world().query<const render::BombShadow>().count(), 0u);
}

TEST_F(RenderFigures, TheMatchIsLitEveryFrame) {
    application.update();
    const auto& l = world().resource<client::camera::Lighting>();
    EXPECT_GE(l.lights.size(), 4u);  // at least the corner lanterns
    EXPECT_FLOAT_EQ(l.vignette, 0.18f);
}

// Pictures to look at, written only when KESTROVA_SHOTS_DIR names a folder.
TEST_F(RenderFigures, Screenshots) {
    const char* dir = std::getenv("KESTROVA_SHOTS_DIR");
    if (dir == nullptr) GTEST_SKIP() << "KESTROVA_SHOTS_DIR not set";
    world().resource_mut<client::camera::View>()->scroll = {0, 0};
    // The first update turns the edits made since the last picture into sprites before the capture
    // is asked for. Another frame then runs before the caller edits the match again.
    auto shoot = [&](const std::string& name) {
        application.update();
        er::screenshot(world(), std::string(dir) + "/" + name + ".png");
        application.update();
    };
    core::Game& g = game();
    g.paused = true;
    ASSERT_GE(g.players.size(), 4u);
    const core::Dir dirs[4] = {core::Dir::Up, core::Dir::Down, core::Dir::Left, core::Dir::Right};
    for (std::size_t s = 0; s < 4; ++s) {
        g.players[s].facing = dirs[s];
        g.players[s].moved = true;
        g.players[s].x = core::cell_centre(3 + 3 * static_cast<std::int32_t>(s));
        g.players[s].y = core::cell_centre(5);
    }
    shoot("walk");
    core::Bomb thrown;
    thrown.id = 900;
    // A cell is 256 units wide, so 128 puts the bomb half a cell right of column 4's centre.
    thrown.x = core::cell_centre(4) + 128;
    thrown.y = core::cell_centre(7);
    thrown.state = core::bomb_state::Flying{128, 2, 3, 0, core::Dir::Right};
    // Copied from the thrown bomb, so it keeps row 7. The id must differ because bomb sprites are
    // kept in a map by bomb id.
    core::Bomb kicked = thrown;
    kicked.id = 901;
    kicked.x = core::cell_centre(9);
    kicked.state = core::bomb_state::Sliding{core::Dir::Left};
    kicked.fuse = 20;
    g.bombs.push_back(thrown);
    g.bombs.push_back(kicked);
    shoot("kick_throw");
    g.bombs.clear();
    // Two blasts in one row: centres at columns 4 and 8, with horizontal arms filling the rest of
    // columns 2 to 10. The | binds tighter than ?:, so an arm gets both side flags together.
    for (std::int32_t c = 2; c <= 10; ++c) {
        const bool centre = c == 4 || c == 8;
        g.flames[core::cell_index(g, c, 9)] = core::Flame{1, 20, static_cast<std::uint8_t>(centre ? core::kFlameCentre : core::kFlameLeft | core::kFlameRight), 0, false};
    }
    g.players[2].alive = false;
    g.players[2].dead_steps = 8;
    shoot("chain_death");
}

// A short film of a four-bot classic match, written only when
// KESTROVA_FILM_DIR names a folder.
TEST_F(RenderFigures, Film) {
    const char* dir = std::getenv("KESTROVA_FILM_DIR");
    if (dir == nullptr) GTEST_SKIP() << "KESTROVA_FILM_DIR not set";
    world().resource_mut<client::camera::View>()->scroll = {0, 0};
    for (int frame = 0; frame < 360; ++frame) {
        application.update();
        // Frames 0, 24, 48 and so on up to 336 are written: 15 pictures, numbered 000 to 014.
        if (frame % 24 == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame_%03d.png", frame / 24);
            er::screenshot(world(), std::string(dir) + name);
        }
    }
}

}  // namespace
