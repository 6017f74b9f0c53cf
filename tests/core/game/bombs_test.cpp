/*
 * Checks a bomb's life step by step: laying, lifting, kicking, throwing, the fuse, and the harm
 * its flames do to miners. Most tests build a small walled arena, put miners, bombs or flames in
 * it by hand, call one stage of the game step directly and read the state and events it leaves.
 * Button tests go through press(), which stands for one step of input, so the order of the calls
 * is the order in which keys go down and up. Explosions need a further call to tick_fuses, since
 * detonating only ends a bomb's fuse. Flame tests skip bombs altogether and write timers and
 * owners straight into the cells.
 */
#include <gtest/gtest.h>

#include "core/game/bombs.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/game/player_turn.hpp"
#include "core/game/tick.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The border is wall, so the open cells are columns 1 to 13 and rows 1 to 11. Only slot 0 is
// placed; a test with more miners must place the others itself.
Game miner_at(std::int32_t col, std::int32_t row, std::size_t players = 1) {
    Game g = walled(15, 13, players);
    place(g.players[0], col, row);
    return g;
}

// Runs the button stage for one step. Events are cleared first, so a count taken afterwards covers
// this call alone. The input of the previous call is remembered in the player, so two calls with
// the same word mean a held button and not a second press. The step counter has to move because
// the glove's window is measured in steps.
void press(Game& g, PlayerInput in, std::uint8_t slot = 0) {
    g.events.clear();
    g.players[slot].input = in;
    buttons(g, slot);
    ++g.total_steps;
}

TEST(Buttons, PlacingFollowsTheCellAndCapacityRules) {
    // A plain function pointer is enough for the setup because none of the lambdas captures
    // anything.
    struct Case { const char* what; void (*setup)(Game&); bool placed; };
    const Case cases[] = {
        {"open floor", [](Game&) {}, true},
        {"gold pile", [](Game& g) { set_tile(g, 3, 5, gold_tile(2)); }, true},
        {"lying item", [](Game& g) { set_tile(g, 3, 5, item_tile(Item::Kick)); }, false},
        {"bomb in flight counts", [](Game& g) { g.bombs.push_back(bomb_on(7, 7, 0, bomb_state::Flying{})); }, false},
        {"barrel bomb does not", [](Game& g) {
             Bomb b = bomb_on(7, 7, 0);
             b.barrel = true;
             g.bombs.push_back(b);
         }, true},
        {"no-bombs curse", [](Game& g) { g.players[0].curse = Curse::NoBombs; }, false},
        {"battle royale, step 299", [](Game& g) {
             g.mode = Mode::BattleRoyale;
             g.mode_state = BrState{};
             g.round_steps = 299;
         }, false},
        {"battle royale, step 300", [](Game& g) {
             g.mode = Mode::BattleRoyale;
             g.mode_state = BrState{};
             g.round_steps = 300;
         }, true},
    };
    for (const auto& c : cases) {
        Game g = miner_at(3, 5);
        c.setup(g);
        // Some setups add a bomb of their own, so the test compares the growth of the list and not
        // its size.
        const auto before = g.bombs.size();
        press(g, input::kAction);
        EXPECT_EQ(g.bombs.size() - before, c.placed ? 1u : 0u) << c.what;
        EXPECT_EQ(count_events<ev::BombPlaced>(g), c.placed ? 1u : 0u) << c.what;
    }
}

TEST(Buttons, NewBombTakesTheMinersPowers) {
    Game g = miner_at(3, 5);
    Player& p = g.players[0];
    // Each power differs from its default or starting value, so a bomb built without reading the
    // miner would show up.
    p.fire = 5;
    p.remote = true;
    p.protect_timer = 50;
    g.next_bomb_id = 7;
    press(g, input::kAction);
    ASSERT_EQ(g.bombs.size(), 1u);
    const Bomb& b = g.bombs[0];
    EXPECT_EQ(b.id, 7u);
    EXPECT_EQ(g.next_bomb_id, 8u);
    EXPECT_EQ(b.range, 5);
    EXPECT_TRUE(b.remote);
    EXPECT_EQ(b.fuse, 150);
    // Laying a bomb ends the miner's protection at once, here from 50 to 0.
    EXPECT_EQ(g.players[0].protect_timer, 0);

    // The short-fuse curse wins over the remote power. The bomb gets 60 steps instead of 150 and
    // is not remote, since a remote bomb with a living owner would wait and never use the short
    // fuse.
    Game s = miner_at(3, 5);
    s.players[0].remote = true;
    s.players[0].curse = Curse::ShortFuse;
    press(s, input::kAction);
    EXPECT_EQ(s.bombs[0].fuse, 60);
    EXPECT_FALSE(s.bombs[0].remote);
    Game f = miner_at(3, 5);
    f.players[0].fire = 5;
    // The curse cuts the range to 1 whatever the miner's fire is, here 5.
    f.players[0].curse = Curse::ShortFire;
    press(f, input::kAction);
    EXPECT_EQ(f.bombs[0].range, 1);
    // Holding the button places nothing more; the auto-bomb curse places unasked.
    press(f, input::kAction);
    EXPECT_EQ(f.bombs.size(), 1u);
    Game a = miner_at(3, 5);
    a.players[0].curse = Curse::AutoBomb;
    // No button is down in this call, so the bomb comes from the curse alone.
    press(a, 0);
    EXPECT_EQ(a.bombs.size(), 1u);
}

TEST(Buttons, GloveLiftsThenThrowsOnRelease) {
    Game g = miner_at(3, 5);
    g.players[0].glove = true;
    // Room for a second bomb matters here: with a capacity of 1, the second press could not lay a
    // bomb anyway, and the check that it lifts instead would prove nothing.
    g.players[0].bombs = 2;
    press(g, input::kAction);  // places; the window opens
    ASSERT_EQ(g.bombs.size(), 1u);
    EXPECT_EQ(g.players[0].glove_state, kGloveNone);
    // The button must be seen released once, or the next call would count as holding it.
    press(g, 0);
    // From a cell centre, 200 units is more than half of a 256-unit cell, so the miner now counts
    // as being in column 4 while the bomb still lies in column 3. That is why the throw below
    // starts from column 4.
    g.players[0].x += 200;  // stepped off the bomb, still within 255 units
    press(g, input::kAction);  // second press within 18 steps: lifts it
    EXPECT_TRUE(g.players[0].holding);
    EXPECT_EQ(g.bombs[0].state, BombState{bomb_state::Held{0}});
    EXPECT_EQ(count_events<ev::BombLifted>(g), 1u);
    EXPECT_EQ(g.bombs.size(), 1u);
    // The throw takes the direction the miner faces at release, not the one it had when lifting.
    g.players[0].facing = Dir::Left;
    press(g, 0);  // released: thrown from the miner's cell centre
    EXPECT_FALSE(g.players[0].holding);
    // The inner parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(g.bombs[0].state, BombState{(bomb_state::Flying{0, 3, 3, 0, Dir::Left})});
    EXPECT_EQ(g.bombs[0].x, cell_centre(4));
    EXPECT_EQ(count_events<ev::BombThrown>(g), 1u);
}

TEST(Buttons, DetonateExplodesTheOldestRemoteBombOnly) {
    Game g = miner_at(3, 5);
    g.players[0].remote = true;
    // The ids are out of order on purpose: the oldest bomb is the one with the lowest id, 3, which
    // sits at index 1 of the list. The bombs land on (5, 9), (1, 7) and (3, 8), sharing no row or
    // column, so the blast of one cannot set off another.
    for (std::uint32_t id : {5u, 3u, 4u}) {
        Bomb b = bomb_on(static_cast<std::int32_t>(id) * 2 - 5, 7 + static_cast<std::int32_t>(id) - 3, 0);
        b.id = id;
        b.remote = true;
        g.bombs.push_back(b);
    }
    press(g, input::kDetonate);
    // Detonating does not explode the bomb on the spot. It drops the remote flag and sets the fuse
    // to 0, and the next tick_fuses does the rest.
    EXPECT_EQ(g.bombs[1].fuse, 0);
    EXPECT_FALSE(g.bombs[1].remote);
    EXPECT_TRUE(g.bombs[0].remote);
    EXPECT_TRUE(g.bombs[2].remote);
    tick_fuses(g);
    EXPECT_EQ(g.bombs.size(), 2u);
}

TEST(Buttons, EachButtonIsPressedOnItsOwnWhileTheOtherIsHeld) {
    // Action pressed while detonate stays down lays a bomb; detonate pressed
    // while action stays down sets off the remote one; both held do nothing.
    Game g = miner_at(3, 5);
    g.players[0].remote = true;
    // A capacity of 2 leaves room for one more bomb, so the last part can tell a held action
    // button from a pressed one.
    g.players[0].bombs = 2;
    press(g, input::kDetonate);
    press(g, input::kDetonate | input::kAction);
    ASSERT_EQ(g.bombs.size(), 1u);
    EXPECT_TRUE(g.bombs[0].remote);
    // Detonate is let go here while action stays down, so that the next call sees detonate as
    // newly pressed.
    press(g, input::kAction);
    press(g, input::kAction | input::kDetonate);
    EXPECT_FALSE(g.bombs[0].remote);
    EXPECT_EQ(g.bombs[0].fuse, 0);
    // The bomb is made remote again and the miner moved one cell to empty floor. If either held
    // button were read as a press, it would now lay a second bomb or clear the remote flag.
    g.bombs[0].remote = true;
    g.bombs[0].fuse = 150;
    g.players[0].x += 256;
    press(g, input::kAction | input::kDetonate);
    EXPECT_EQ(g.bombs.size(), 1u);
    EXPECT_TRUE(g.bombs[0].remote);
    EXPECT_EQ(g.players[0].prev_input, input::kAction | input::kDetonate);
}

TEST(Kick, SlidesUntilSomethingIsInTheWay) {
    struct Case { Tile blocker; std::int32_t stop_col; };
    // The blocker stands in column 10, so a bomb that is stopped by it rests in column 9. One that
    // passes it slides to 13, the last column before the border.
    const Case cases[] = {{wall_tile(), 9}, {item_tile(Item::Kick), 9}, {gold_tile(1), 13}};  // gold is clear: slides on to the border
    for (const auto& c : cases) {
        Game g = miner_at(3, 5);
        g.players[0].kick = true;
        g.bombs.push_back(bomb_on(4, 5, 0));
        set_tile(g, 10, 5, c.blocker);
        g.players[0].input = input::kRight;
        // The kick comes out of the miner's own movement: walking right from column 3 runs into
        // the bomb in column 4.
        player_turn(g, 0);
        ASSERT_EQ(g.bombs[0].state, BombState{bomb_state::Sliding{Dir::Right}});
        EXPECT_EQ(count_events<ev::BombKicked>(g), 1u);
        // The longest slide is nine cells, from column 4 to 13, and a hundred moves cover it. A
        // bomb that has stopped stays where it is for the remaining calls.
        for (int i = 0; i < 100; ++i) move_bombs(g);
        EXPECT_EQ(g.bombs[0].state, BombState{bomb_state::Lying{}});
        EXPECT_EQ(g.bombs[0].x, cell_centre(c.stop_col)) << int(c.blocker.kind);
    }
}

TEST(Throw, WrapsRoundTheArenaUntilAClearCell) {
    // Thrown right from column 11 of a walled arena: the third cell is the
    // border column 14, which wraps to column 0 (a wall), and the bomb
    // bounces on until column 1.
    Game g = miner_at(11, 5);
    Bomb b = bomb_on(11, 5, 0, bomb_state::Flying{0, 3, 3, 0, Dir::Right});
    g.bombs.push_back(b);
    std::size_t landed = 0;
    // The bound keeps a bomb that never lands from hanging the test. Events are cleared on each
    // pass, so landed counts only the latest move.
    for (int i = 0; i < 200 && landed == 0; ++i) {
        g.events.clear();
        move_bombs(g);
        landed = count_events<ev::BombLanded>(g);
    }
    ASSERT_EQ(landed, 1u);
    EXPECT_EQ(g.bombs[0].x, cell_centre(1));
    EXPECT_EQ(g.bombs[0].y, cell_centre(5));
    // The forecast runs on a fresh arena without the bomb and must name the same cell as the
    // flight that was really stepped through.
    const FlightLanding f = flight_landing(miner_at(11, 5), 11, 5, Dir::Right, 3, 0, 0);
    EXPECT_EQ(f.col, 1);
    EXPECT_EQ(f.row, 5);
}

TEST(Throw, ABlockedLandingStunsTheMinerThereAndGivesUpAfterFortyCells) {
    Game g = miner_at(3, 5, 2);
    place(g.players[1], 6, 5);
    g.bombs.push_back(bomb_on(3, 5, 0, bomb_state::Flying{0, 3, 3, 0, Dir::Right}));
    // A cell of flight takes 11 moves, so 33 moves carry the bomb from column 3 to column 6.
    for (int i = 0; i < 33; ++i) move_bombs(g);  // three cells: onto slot 1's cell
    EXPECT_EQ(g.players[1].stun_timer, 90);
    // A bomb that cannot land bounces on by a single cell, whereas the throw itself covered three.
    EXPECT_EQ(std::get<bomb_state::Flying>(g.bombs[0].state).hops_left, 1);

    // Every cell blocked: after 40 cells the bomb lies where it is with no fuse.
    Game h = miner_at(3, 5);
    // Crates fill columns 1 to 13 and the border closes both ends, so wrapping round the row finds
    // no landing cell either.
    for (std::int32_t c = 1; c < 14; ++c) set_tile(h, c, 5, crate_tile());
    h.bombs.push_back(bomb_on(3, 5, 0, bomb_state::Flying{0, 3, 3, 0, Dir::Right}));
    for (int i = 0; i < 40 * 11; ++i) move_bombs(h);
    EXPECT_EQ(h.bombs[0].state, BombState{bomb_state::Lying{}});
    EXPECT_EQ(h.bombs[0].fuse, 0);
}

TEST(Fuses, CountDownAndFireTriggers) {
    Game g = walled();
    Bomb a = bomb_on(3, 3, 0);
    // A fuse of 1 reaches 0 and explodes within the same call.
    a.fuse = 1;
    a.id = 1;
    Bomb r = bomb_on(9, 9, 0);
    r.remote = true;
    r.fuse = 1;
    r.id = 2;  // its owner is gone: the bomb stops waiting
    g.bombs.push_back(a);
    g.bombs.push_back(r);
    // Two explosions from one call show that the ownerless remote bomb counted down by itself. The
    // bombs at (3, 3) and (9, 9) share no row or column, so neither can have set off the other.
    tick_fuses(g);
    EXPECT_EQ(count_events<ev::Explosion>(g), 2u);

    Game h = walled(15, 13, 1);
    Bomb w = bomb_on(3, 3, 0);
    w.remote = true;
    h.bombs.push_back(w);
    tick_fuses(h);
    // With its owner alive the remote bomb keeps its full fuse, yet its age still goes up.
    EXPECT_EQ(h.bombs[0].fuse, 150);
    EXPECT_EQ(h.bombs[0].age, 1);
    // Fire in the bomb's own cell sets it off even while it waits for its owner.
    h.flames[cell_index(h, 3, 3)].timer = 5;
    tick_fuses(h);
    EXPECT_TRUE(h.bombs.empty());
}

TEST(FlamesHurt, KillCreditHelmetAndMultiKill) {
    Game g = walled(15, 13, 4);
    // Four miners stand side by side in columns 3 to 6, each in a burning cell owned by slot 2.
    // Slots 0 and 1 are plain kills, slot 2 dies by its own fire, and slot 3 has a helmet.
    for (std::size_t s = 0; s < 4; ++s) place(g.players[s], 3 + static_cast<std::int32_t>(s), 5);
    g.players[3].helmet = true;
    for (std::int32_t c = 3; c <= 6; ++c) {
        Flame& f = g.flames[cell_index(g, c, 5)];
        f.timer = 10;
        // Owners is a mask with one bit per slot, while last_owner is a plain slot number.
        f.owners = 1u << 2;
        f.last_owner = 2;
    }
    flames_hurt(g);
    EXPECT_FALSE(g.players[0].alive);
    EXPECT_FALSE(g.players[1].alive);
    EXPECT_FALSE(g.players[2].alive);
    EXPECT_TRUE(g.players[3].alive);
    // The helmet is used up in place of the life and leaves 120 steps of protection.
    EXPECT_FALSE(g.players[3].helmet);
    EXPECT_EQ(g.players[3].protect_timer, 120);
    EXPECT_EQ(g.players[2].stats.suicides, 1);
    EXPECT_EQ(g.players[2].stats.kills, 2);
    EXPECT_EQ(g.players[0].death_cause, (DeathCause{DeathCauseKind::Flame, 2}));
    EXPECT_EQ(count_events<ev::MultiKill>(g), 1u);
    for (const auto& e : g.events) {
        if (const auto* m = std::get_if<ev::MultiKill>(&e)) {
            // The multi-kill counts two: neither the owner's own death nor the miner saved by the
            // helmet is included.
            EXPECT_EQ(*m, (ev::MultiKill{2, 2}));
        }
    }
}

TEST(FlamesHurt, TeammatesFlamesSpareInTeamBattleRoyale) {
    // Team of slots 0 and 1. A flame of 1 alone spares 0; a flame of 0 and 1
    // hurts 0 (downed, with 1 standing, credited to itself).
    for (std::uint32_t owners : {0b10u, 0b11u}) {
        Game g = walled(15, 13, 2);
        g.mode = Mode::BattleRoyale;
        BrState br;
        br.eliminated.assign(2, std::nullopt);
        g.mode_state = br;
        g.rules.team_size = 2;
        // Both slots must share a team for the flame to spare anyone.
        g.players[1].team = 0;
        place(g.players[0], 3, 5);
        // The teammate stands away from the fire, so slot 0 is downed and not killed outright.
        place(g.players[1], 8, 5);
        Flame& f = g.flames[cell_index(g, 3, 5)];
        f.timer = 10;
        f.owners = owners;
        // The last owner is the teammate in both rounds. With owners 0b11 the cause must still
        // name slot 0, so last_owner alone does not decide the credit.
        f.last_owner = 1;
        flames_hurt(g);
        EXPECT_EQ(g.players[0].downed(), owners == 0b11u);
        if (g.players[0].downed()) {
            EXPECT_EQ(g.players[0].downed_cause, (DeathCause{DeathCauseKind::Flame, 0}));
        }
    }
}

// Slot 31 is enemy dynamite only in a campaign; a battle royale seats a 32nd
// miner there, whose kills and own blasts count like any other slot's.
TEST(FlamesHurt, SlotThirtyOneIsAMinerOutsideACampaign) {
    struct Case {
        Mode mode;
        std::uint8_t owner;
        std::uint8_t victim;
        DeathCauseKind cause;
        std::uint16_t owner_kills;
        std::uint16_t owner_suicides;
    };
    const Case cases[] = {
        {Mode::BattleRoyale, 31, 5, DeathCauseKind::Flame, 1, 0},
        {Mode::BattleRoyale, 31, 31, DeathCauseKind::Flame, 0, 1},
        {Mode::BattleRoyale, 30, 31, DeathCauseKind::Flame, 1, 0},
        {Mode::BattleRoyale, 0, 0, DeathCauseKind::Flame, 0, 1},
        {Mode::Campaign, kEnemySlot, 1, DeathCauseKind::Enemy, 0, 0},
    };
    for (const Case& c : cases) {
        const bool royale = c.mode == Mode::BattleRoyale;
        // A battle royale seats 32 miners so that slot 31 exists as a player. The campaign seats
        // two, so the enemy slot has no player behind it.
        Game g = walled(15, 13, royale ? 32 : 2);
        g.mode = c.mode;
        if (royale) {
            BrState br;
            br.eliminated.assign(32, std::nullopt);
            g.mode_state = br;
        } else {
            LevelState level;
            level.player_count = 2;
            g.mode_state = level;
        }
        // Miners fill rows of 13 from the top: slot 31 lands on column 6, row 3. The victim is
        // moved to row 9 afterwards, where nobody else stands in the flame.
        for (std::size_t s = 0; s < g.players.size(); ++s)
            place(g.players[s], 1 + static_cast<std::int32_t>(s % 13), 1 + static_cast<std::int32_t>(s / 13));
        place(g.players[c.victim], 7, 9);
        Flame& f = g.flames[cell_index(g, 7, 9)];
        f.timer = 10;
        // The unsigned 1 matters, because slot 31 uses the top bit of a 32-bit mask.
        f.owners = 1u << c.owner;
        f.last_owner = c.owner;
        flames_hurt(g);
        const Player& victim = g.players[c.victim];
        ASSERT_FALSE(victim.alive) << int(c.owner) << " " << int(c.victim);
        ASSERT_TRUE(victim.death_cause);
        EXPECT_EQ(victim.death_cause->kind, c.cause) << int(c.owner) << " " << int(c.victim);
        if (c.cause == DeathCauseKind::Flame) {
            EXPECT_EQ(victim.death_cause->owner, c.owner);
        }
        // The enemy slot lies outside the player list, so its statistics can be read only when the
        // owner is a seated miner.
        if (c.owner < g.players.size()) {
            EXPECT_EQ(g.players[c.owner].stats.kills, c.owner_kills) << int(c.owner) << " " << int(c.victim);
            EXPECT_EQ(g.players[c.owner].stats.suicides, c.owner_suicides) << int(c.owner) << " " << int(c.victim);
        }
        for (const Player& p : g.players) {
            if (p.slot != c.victim) {
                EXPECT_TRUE(p.alive) << int(p.slot);
            }
        }
    }
}

}  // namespace
}  // namespace kestrova::core
