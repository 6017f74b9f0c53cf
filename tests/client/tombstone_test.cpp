// Tombstones: which fallen players get a stone, which one, and where.

#include <gtest/gtest.h>

#include <vector>

#include "client/assets/assets.hpp"
#include "client/looks.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "client/tombstone.hpp"
#include "core/arena/setup.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"
#include "protocol/cosmetics.hpp"

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace looks = kestrova::client::looks;
namespace tomb = kestrova::client::tombstone;

namespace {

// The catalogue's tombstone items, in catalogue order.
std::vector<std::size_t> tombstone_items() {
    // Gathers positions in the whole catalogue, not positions among the tombstones, because a Worn
    // list names its items by catalogue index.
    std::vector<std::size_t> out;
    const auto catalogue = kestrova::protocol::cosmetic_catalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].slot == kestrova::protocol::CosmeticSlot::Tombstone) out.push_back(i);
    return out;
}

// The map is fixed and the match comes from one constant argument, so the tests differ only in
// what they change afterwards. The mode is a parameter because stones depend on it.
core::Game deathmatch(core::Mode mode = core::Mode::Deathmatch) {
    core::MatchSetup setup;
    setup.map = core::map_choice::Fixed{core::Trick::Galeria};
    setup.mode = mode;
    setup.players = 4;
    setup.bots = 4;
    return core::new_match(setup, 9);
}

// The index into items is the player slot, and nullopt means that player wears none. The tombstone
// kind comes last, behind two empty lists, so a lookup has to go by kind and not by position.
looks::Worn wearing(std::vector<std::optional<std::size_t>> items) {
    looks::Worn worn;
    worn.slots = {{looks::kDynamiteKind, {}}, {looks::kCelebrationKind, {}}, {looks::kTombstoneKind, std::move(items)}};
    return worn;
}

// Writes the death straight into the player without running the simulation. Coordinates count 256
// to a cell, so 5 * 256 + 40 lies inside cell 5.
void kill(core::Player& p, core::DeathCauseKind cause, std::int32_t x, std::int32_t y) {
    p.alive = false;
    p.death_cause = core::DeathCause{cause, 0};
    p.x = x;
    p.y = y;
}

}  // namespace

TEST(Tombstones, WhoGetsAStoneAndWhich) {
    const std::vector<std::size_t> items = tombstone_items();
    // Entries 0 and 2 are indexed below, so a catalogue too short for that must stop the test
    // here.
    ASSERT_GE(items.size(), 4u);
    core::Game game = deathmatch();
    const looks::Worn worn = wearing({items[0], items[2], std::nullopt, 200});
    for (std::size_t s = 0; s < 4; ++s) kill(game.players[s], core::DeathCauseKind::Flame, 5 * 256 + 40, 3 * 256 + 10);

    const auto first = tomb::stone_look(game, &worn, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sprite, 9799u);
    // 1320 / 256 gives cell 5 and drops the 40 left over. Cells are 16 wide, so the stone stands
    // at the cell's middle, 80 + 8 = 88.
    EXPECT_EQ(first->x, 16.0f * 5 + 8);
    // Row 3 ends where row 4 begins, at 64, and the sign is negative because rows further down
    // have lower y.
    EXPECT_EQ(first->y, -16.0f * 4);  // the floor line of the cell
    EXPECT_EQ(first->alpha, 1.0f);
    EXPECT_EQ(tomb::stone_look(game, &worn, 1)->sprite, 9801u);
    EXPECT_FALSE(tomb::stone_look(game, &worn, 2));               // wears none
    EXPECT_EQ(tomb::stone_look(game, &worn, 3)->sprite, 9799u);   // not a catalogue item
    EXPECT_FALSE(tomb::stone_look(game, &worn, 4));               // no such player
    EXPECT_FALSE(tomb::stone_look(game, nullptr, 0));
    // The item is a real tombstone, but it is listed under the dynamite kind, so it must not
    // count.
    const looks::Worn no_kind{{{looks::kDynamiteKind, {items[0]}}}};
    EXPECT_FALSE(tomb::stone_look(game, &no_kind, 0));

    // Left of and above the arena: cells -1 and 1 by floor division.
    kill(game.players[0], core::DeathCauseKind::Flame, -1, 300);
    // Cell -1 gives -16 + 8 = -8. Division that rounds towards zero would put the stone in cell 0,
    // at 8.
    EXPECT_EQ(tomb::stone_look(game, &worn, 0)->x, -8.0f);
    // 300 / 256 is row 1, whose floor line is -(1 + 1) * 16 = -32.
    EXPECT_EQ(tomb::stone_look(game, &worn, 0)->y, -32.0f);

    // The position is an ordinary one, so only the cause of death takes the stone away.
    kill(game.players[0], core::DeathCauseKind::Quit, 300, 300);
    EXPECT_FALSE(tomb::stone_look(game, &worn, 0));
    // One cell outside the arena still gets a stone, as shown above, but a position thousands of
    // cells away gets none.
    kill(game.players[0], core::DeathCauseKind::Flame, -1000000, 300);
    EXPECT_FALSE(tomb::stone_look(game, &worn, 0));
    game.players[1].alive = true;
    EXPECT_FALSE(tomb::stone_look(game, &worn, 1));

    core::Game paint = deathmatch(core::Mode::Paint);
    kill(paint.players[0], core::DeathCauseKind::Flame, 300, 300);
    EXPECT_EQ(tomb::stone_look(paint, &worn, 0)->alpha, 0.5f);
    // The same dead player in the same place: only the mode has changed.
    paint.mode = core::Mode::Campaign;
    EXPECT_FALSE(tomb::stone_look(paint, &worn, 0));
}

TEST(Tombstones, APoolOfStonesFollowsTheMatch) {
    engine::App app;
    app.init_state(client::AppState::InGame);
    app.insert_resource(client::assets::GameAssets{});
    app.add_plugin(tomb::plugin);
    core::Game game = deathmatch();
    kill(game.players[2], core::DeathCauseKind::Flame, 7 * 256, 2 * 256);
    app.insert_resource(client::session::Match{game, std::nullopt, 1});
    // Only slot 2 wears a stone, and it is also the only dead player, so exactly one stone may
    // show.
    app.insert_resource(wearing({std::nullopt, std::nullopt, tombstone_items()[1]}));
    app.update();
    std::size_t stones = 0, shown = 0;
    app.world().query<const tomb::TombstoneSprite, const er::Transform, const er::Visibility>().each(
        [&](const tomb::TombstoneSprite& t, const er::Transform& tf, const er::Visibility& v) {
            ++stones;
            if (v == er::Visibility::Hidden) return;
            ++shown;
            EXPECT_EQ(t.slot, 2u);
            EXPECT_EQ(tf.translation[0], 16.0f * 7 + 8);
            EXPECT_EQ(tf.translation[2], 1.6f);
        });
    // The pool has a fixed size that does not follow the four players; stones not in use exist but
    // stay hidden.
    EXPECT_EQ(stones, 32u);
    EXPECT_EQ(shown, 1u);

    // Back in the game: the stone goes on the next frame.
    app.world().resource_mut<client::session::Match>()->game.players[2].alive = true;
    app.update();
    app.world().query<const tomb::TombstoneSprite, const er::Visibility>().each(
        [](const tomb::TombstoneSprite&, const er::Visibility& v) { EXPECT_EQ(v, er::Visibility::Hidden); });
}
