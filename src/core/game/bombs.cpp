/*
 * Lays, lifts, throws, kicks, moves and sets off the bombs of a match, and hurts the players who
 * stand in flames. The buttons function turns a player's input into a new bomb or a new state on
 * an existing one; move_bombs carries bombs according to their state, and tick_fuses counts down
 * and hands the due ones to explode_due_bombs. They share the vector game.bombs, which can grow or
 * shrink during a call, so a bomb is remembered by its id where that can happen. The
 * flight_landing walk follows the same rules as fly without changing the match, so a change to one
 * belongs in both.
 */
#include "core/game/campaign_hooks.hpp"
#include "core/game/bombs.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"
#include "core/game/deaths.hpp"
#include "core/game/explosions.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/game/player_turn.hpp"
#include "core/game/trick_hooks.hpp"

namespace kestrova::core {

namespace {

// The bomb must be an element of game.bombs itself, since the index comes from its address; a copy
// would give a meaningless number.
std::size_t index_of(const Game& game, const Bomb& bomb) { return static_cast<std::size_t>(&bomb - game.bombs.data()); }

// Gives null when the bomb has left the list, so callers test the result. The pointer holds only
// until the list next grows or shrinks.
Bomb* bomb_with_id(Game& game, std::uint32_t id) {
    for (Bomb& b : game.bombs) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

bool lying_or_conveyed(const Bomb& b) {
    return std::holds_alternative<bomb_state::Lying>(b.state) || std::holds_alternative<bomb_state::Conveyed>(b.state);
}


// The position stays as it is. Replacing the state ends the life of the Sliding value it held, so
// a reference into the old state must not be used after this call.
void settle_lying(Game& game, Bomb& bomb) {
    bomb.state = bomb_state::Lying{};
    settle_bomb(game, index_of(game, bomb));
}

// Does not ask whether the cell is clear: border_landing may hand over the cell of the throw
// without testing it.
void land(Game& game, Bomb& bomb, std::int32_t col, std::int32_t row) {
    bomb.x = cell_centre(col);
    bomb.y = cell_centre(row);
    bomb.state = bomb_state::Lying{};
    game.events.push_back(ev::BombLanded{col, row});
    settle_bomb(game, index_of(game, bomb));
}

bool wraps(const Game& game) { return game.mode != Mode::BattleRoyale && game.mode != Mode::Campaign; }

bool on_border(const Game& game, std::int32_t col, std::int32_t row) {
    return col == 0 || row == 0 || col == game.width - 1 || row == game.height - 1;
}

// The arena edge: flying into the border row or column puts the bomb on the
// far side.
void wrap_cell(const Game& game, Dir dir, std::int32_t& col, std::int32_t& row) {
    // Each test needs the matching direction, so a bomb flying left along row 0 stays on that row.
    // On a width of 15, a bomb flying left into column 0 is put on column 14 and next enters
    // column 13.
    if (dir == Dir::Up && row == 0) row = game.height - 1;
    else if (dir == Dir::Down && row == game.height - 1) row = 0;
    else if (dir == Dir::Left && col == 0) col = game.width - 1;
    else if (dir == Dir::Right && col == game.width - 1) col = 0;
}

// In battle royale and the campaign a bomb reaching the border comes down
// back along its path, or on the cell it was thrown from.
GridCell border_landing(const Game& game, std::int32_t col, std::int32_t row, Dir dir, std::uint8_t cells_flown) {
    const std::int32_t dx = dir_dx(dir), dy = dir_dy(dir);
    // The count already includes the border cell. Thrown left from column 3, a bomb reaches column
    // 0 with 3 cells flown, so the origin is 0 + 3 = 3, and the loop tries column 1, then column
    // 2. With fewer than 2 flown there is no cell in between to try.
    const GridCell origin{col - dx * cells_flown, row - dy * cells_flown};
    if (cells_flown < 2) return origin;
    for (std::int32_t k = 1; k < cells_flown; ++k) {
        const std::int32_t c = col - dx * k, r = row - dy * k;
        if (cell_clear(game, c, r)) return {c, r};
    }
    return origin;
}

// A number that is no player's slot shares a team with nobody. A slot compared with itself gives
// true, so fly rules out the thrower first.
bool same_team(const Game& game, std::uint8_t a, std::uint8_t b) {
    return a < game.players.size() && b < game.players.size() && game.players[a].team == game.players[b].team;
}

// Spends the step's travel in pieces that end at cell centres, so that a bomb is tested at each
// centre it reaches rather than jumping past it. The direction comes by value because settle_lying
// destroys the state it was read from.
void slide(Game& game, Bomb& bomb, Dir d) {
    const bool vertical = dir_is_vertical(d);
    std::int32_t left = kSlideSpeed;
    while (left > 0) {
        std::int32_t& along = vertical ? bomb.y : bomb.x;
        // Measured along the travel: negative before the centre of the bomb's cell, positive past
        // it. At -10 with 24 units to go, the first piece is 10 and reaches the centre; the other
        // 14 are spent only if the next cell is clear.
        const std::int32_t off = lane_offset(along) * dir_sign(d);
        std::int32_t m = 0;
        if (off < 0) {
            m = std::min(left, -off);
        } else {
            // The next cell is asked only from the centre onward. A sliding bomb counts as live,
            // but it still lies in its own cell here and so does not block itself.
            const std::int32_t nc = cell_of(bomb.x) + dir_dx(d), nr = cell_of(bomb.y) + dir_dy(d);
            if (cell_clear(game, nc, nr)) m = std::min(left, kCellUnits - off);
        }
        if (m == 0) {
            settle_lying(game, bomb);
            return;
        }
        along += m * dir_sign(d);
        left -= m;
        if (lane_offset(along) == 0) {
            const std::int32_t c = cell_of(bomb.x), r = cell_of(bomb.y);
            const bool cage = (game.trick == Trick::Gaiolas || game.second_trick == Trick::Gaiolas) && cage_open_at(game, c, r);
            const bool water = game.mode != Mode::BattleRoyale && water_at(game, c, r);
            // An open cage or water ends the slide at the centre even when travel is left, before
            // the next piece could carry the bomb on.
            if (cage || water) {
                settle_lying(game, bomb);
                return;
            }
        }
    }
}

void fly(Game& game, Bomb& bomb) {
    auto& f = std::get<bomb_state::Flying>(bomb.state);
    // Cut off at the end of the cell, so the flight never overshoots and each cell starts again
    // from progress 0.
    const std::int32_t step = std::min(kFlySpeed, kCellUnits - f.progress);
    bomb.x += step * dir_dx(f.dir);
    bomb.y += step * dir_dy(f.dir);
    f.progress += step;
    if (f.progress <= 255) return;
    f.progress = 0;
    if (f.cells_flown < 255) ++f.cells_flown;
    std::int32_t c = cell_of(bomb.x), r = cell_of(bomb.y);
    if (wraps(game)) {
        wrap_cell(game, f.dir, c, r);
        bomb.x = cell_centre(c);
        bomb.y = cell_centre(r);
    } else if (on_border(game, c, r)) {
        const GridCell at = border_landing(game, c, r, f.dir, f.cells_flown);
        land(game, bomb, at.col, at.row);
        return;
    }
    // A throw starts with 3 hops, so the first landing try comes at the third cell. The bomb
    // itself is no obstacle there: a flying bomb is not live, and bomb_at finds live ones only.
    if (--f.hops_left != 0) return;
    if (cell_clear(game, c, r)) {
        land(game, bomb, c, r);
        return;
    }
    // Ends a flight that finds no clear cell. The bomb lies down where it is, clear or not,
    // without a landing event or a call to settle_bomb.
    if (f.cells_flown >= kFlightGiveUpCells) {
        bomb.state = bomb_state::Lying{};
        bomb.fuse = 0;
        return;
    }
    // Copied out before the loop, because after a stun the references bomb and f may point into
    // storage the list has left.
    const std::uint8_t thrower = bomb.owner;
    const std::uint32_t id = bomb.id;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (!p.alive || !touchable(p) || p.protect_timer != 0 || cell_of(p.x) != c || cell_of(p.y) != r) continue;
        const auto slot = static_cast<std::uint8_t>(s);
        // Teammates of the thrower are passed over, but the thrower is not: their own bouncing
        // bomb stuns them.
        if (slot != thrower && same_team(game, slot, thrower)) continue;
        stun_player(game, slot);
    }
    // A stun may drop a held bomb and grow the list: find the bomb again.
    if (Bomb* again = bomb_with_id(game, id)) {
        // One hop makes the next cell a landing try again, so from here the bomb bounces cell by
        // cell.
        if (auto* fl = std::get_if<bomb_state::Flying>(&again->state)) fl->hops_left = 1;
    }
}

}  // namespace

// The grid test must come first, since the tile index is only valid inside it. Living players
// block the cell whoever they are, including the one who threw the bomb.
bool cell_clear(const Game& game, std::int32_t col, std::int32_t row) {
    if (!in_grid(game, col, row)) return false;
    const TileKind kind = game.tiles[cell_index(game, col, row)].kind;
    if (kind != TileKind::Floor && kind != TileKind::Gold) return false;
    if (bomb_at(game, col, row)) return false;
    for (const Player& p : game.players) {
        if (p.alive && cell_of(p.x) == col && cell_of(p.y) == row) return false;
    }
    return !mimic_asleep_on(game, col, row) && !boss_body_on(game, col, row);
}

// A bomb already sliding cannot be kicked again. The glove uses this same test to choose what it
// may lift.
bool kickable(const Bomb& bomb) { return lying_or_conveyed(bomb) && !bomb.barrel; }

// Only the state changes here; the first travel comes from move_bombs. The caller must have asked
// kickable, as only the index is checked.
void kick_bomb(Game& game, std::size_t index, Dir dir) {
    KESTROVA_CHECK(index < game.bombs.size(), "bomb index out of range");
    Bomb& b = game.bombs[index];
    b.state = bomb_state::Sliding{dir};
    game.events.push_back(ev::BombKicked{cell_of(b.x), cell_of(b.y)});
}

void drop_held_bomb(Game& game, std::uint8_t slot) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    Player& p = game.players[slot];
    const bool was_holding = p.holding;
    // Cleared before anything else, so a second drop finds nothing held and returns.
    p.holding = false;
    if (!was_holding) return;
    const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
    const std::uint32_t id = p.held_bomb;
    if (in_grid(game, c, r) && game.tiles[cell_index(game, c, r)].kind != TileKind::Wall) {
        if (Bomb* b = bomb_with_id(game, id)) {
            b->x = cell_centre(c);
            b->y = cell_centre(r);
            settle_lying(game, *b);
        }
        return;
    }
    // With no cell to lie on, outside the grid or in a wall, the bomb leaves the match without
    // exploding. Later bombs move down one place, so indexes and pointers taken earlier no longer
    // hold.
    std::erase_if(game.bombs, [&](const Bomb& b) { return b.id == id; });
}

namespace {

[[gnu::noinline]] void press_buttons(Game& game, std::uint8_t slot) {
    Player& p = game.players[slot];
    const bool action_held = p.input & input::kAction;
    const bool action = pressed(p.input, p.prev_input, input::kAction);
    const bool detonate = pressed(p.input, p.prev_input, input::kDetonate);

    // While a bomb is held, the only thing that acts is letting go of the action button, which
    // throws it. A detonate press in this time is used up by the update of prev_input and does not
    // take effect later.
    if (p.holding) {
        if (!action_held) {
            p.holding = false;
            if (Bomb* b = bomb_with_id(game, p.held_bomb)) {
                // The flight starts from the cell centre, because fly counts whole cells from
                // there and ends each one on a centre.
                b->x = cell_centre(cell_of(p.x));
                b->y = cell_centre(cell_of(p.y));
                b->state = bomb_state::Flying{0, 3, 3, 0, p.facing};
            }
            game.events.push_back(ev::BombThrown{slot});
        }
        p.prev_input = p.input;
        return;
    }

    const std::int32_t col = cell_of(p.x), row = cell_of(p.y);
    bool lifted = false;
    bool window_open = false;
    std::int32_t old_state = kGloveIdle;
    if (action && p.glove) {
        old_state = p.glove_state;
        const std::uint32_t old_bomb = p.glove_bomb;
        p.glove_state = kGloveIdle;
        // Read from the old state, which has just been reset. A press inside the window therefore
        // uses it up, and the block that opens a window further down is skipped for that press.
        window_open = p.glove_until >= game.total_steps && old_state != kGloveIdle;
        Bomb* target = nullptr;
        for (Bomb& b : game.bombs) {
            if (kickable(b) && cell_of(b.x) == col && cell_of(b.y) == row) {
                target = &b;
                break;
            }
        }
        // Lets a second press lift the bomb the first one laid, even after the player has stepped
        // out of its cell, while it is less than a full cell away on both axes.
        if (!target && window_open && old_state == kGloveNone) {
            Bomb* b = bomb_with_id(game, old_bomb);
            if (b && kickable(*b) && std::abs(b->x - p.x) <= 255 && std::abs(b->y - p.y) <= 255) target = b;
        }
        if (target) {
            target->state = bomb_state::Held{slot};
            p.holding = true;
            p.held_bomb = target->id;
            lifted = true;
            game.events.push_back(ev::BombLifted{slot});
        }
    }

    const bool auto_bomb = p.curse == Curse::AutoBomb;
    const bool no_bombs = p.curse == Curse::NoBombs;
    bool place = false;
    if (lifted) place = false;
    else if (!action) place = auto_bomb;
    else if (!p.glove || !window_open || old_state == kGloveNone) place = !no_bombs;
    else place = auto_bomb;  // window open after a lift

    bool placed = false;
    std::uint32_t new_id = 0;
    if (place && own_live_bombs(game.bombs, p) < p.bombs && !bomb_at(game, col, row) && in_grid(game, col, row)) {
        // The tile is tested directly because cell_clear would always refuse: the living player
        // stands in this very cell.
        const TileKind kind = game.tiles[cell_index(game, col, row)].kind;
        const bool open_tile = kind == TileKind::Floor || kind == TileKind::Gold;
        const bool royale_wait = game.mode == Mode::BattleRoyale && game.round_steps < kRoyaleNoBombSteps;
        if (open_tile && !royale_wait && is_not_cage_cell(game, col, row)) {
            Bomb b;
            b.id = game.next_bomb_id++;
            b.state = bomb_state::Lying{};
            b.x = cell_centre(col);
            b.y = cell_centre(row);
            const bool short_fuse = p.curse == Curse::ShortFuse;
            b.fuse = short_fuse ? kShortFuse : kBombFuse;
            b.age = 0;
            b.owner = slot;
            b.range = p.curse == Curse::ShortFire ? 1 : p.fire;
            b.pierce = p.pierce;
            // Pierce or the short-fuse curse wins over remote, so such a bomb counts down like an
            // ordinary one.
            b.remote = p.remote && !p.pierce && !short_fuse;
            b.powder = p.powder;
            b.barrel = false;
            new_id = b.id;
            game.bombs.push_back(b);
            settle_bomb(game, game.bombs.size() - 1);
            // Laying a bomb gives up whatever protection the player had left.
            game.players[slot].protect_timer = 0;
            game.events.push_back(ev::BombPlaced{col, row});
            placed = true;
        }
    }

    Player& q = game.players[slot];
    if (q.glove && action && !window_open) {
        if (lifted) {
            q.glove_state = kGloveCanLift;
            q.glove_bomb = 0;
            q.glove_until = game.total_steps + kGloveWindow;
        } else if (placed) {
            q.glove_state = kGloveNone;
            q.glove_bomb = new_id;
            q.glove_until = game.total_steps + kGloveWindow;
        } else {
            q.glove_state = kGloveIdle;
        }
    }

    if (detonate && q.remote && !q.pierce) {
        Bomb* oldest = nullptr;
        for (Bomb& b : game.bombs) {
            const bool waiting = is_live(b.state) || std::holds_alternative<bomb_state::Boarded>(b.state);
            // Ids count up, so the lowest is the oldest: of bombs 4 and 7, one press sets off 4
            // and the next 7. Held, flying and caged bombs are passed over, as tick_fuses would
            // not act on them.
            if (b.owner == slot && b.remote && waiting && (!oldest || b.id < oldest->id)) oldest = &b;
        }
        if (oldest) {
            // Both are needed: tick_fuses takes a fuse of 0 as due only when the bomb is no longer
            // remote.
            oldest->remote = false;
            oldest->fuse = 0;
        }
    }
    q.prev_input = q.input;
}

}  // namespace

void buttons(Game& game, std::uint8_t slot) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    Player& p = game.players[slot];
    // Most steps press nothing: with no bomb held and no press (nor the
    // curse that lays dynamite by itself) nothing lifts, throws, lays, opens
    // a glove window or sets off a remote bomb. The pressing lies out of
    // line, so this asks without saving registers for it.
    const PlayerInput newly = static_cast<PlayerInput>(p.input & ~p.prev_input);
    // This must let through whatever press_buttons does without a new press, now the throw on
    // release and the curse. Anything added there and not here would be skipped on quiet steps.
    if (!p.holding && p.curse != Curse::AutoBomb && (newly & (input::kAction | input::kDetonate)) == 0) {
        p.prev_input = p.input;
        return;
    }
    press_buttons(game, slot);
}

void move_bombs(Game& game) {
    // Landing and stuns may append bombs (a dropped held bomb is moved, not
    // added), so walk by index.
    for (std::size_t i = 0; i < game.bombs.size(); ++i) {
        // Good only until one of the calls below, which may move the list's storage; nothing in
        // the loop uses it afterwards.
        Bomb& bomb = game.bombs[i];
        if (const auto* s = std::get_if<bomb_state::Sliding>(&bomb.state)) {
            slide(game, bomb, s->dir);
        } else if (const auto* h = std::get_if<bomb_state::Held>(&bomb.state)) {
            if (h->slot < game.players.size()) {
                // A held bomb takes the player's exact position, not the cell centre; the centre
                // is set when it is thrown or dropped.
                bomb.x = game.players[h->slot].x;
                bomb.y = game.players[h->slot].y;
            }
        } else if (std::holds_alternative<bomb_state::Flying>(bomb.state)) {
            fly(game, bomb);
        } else if (std::holds_alternative<bomb_state::Conveyed>(bomb.state) ||
                   std::holds_alternative<bomb_state::Boarded>(bomb.state)) {
            move_trick_bomb(game, i);
        }
    }
}

namespace {

// Kept from step to step so that a bomb going off needs no heap.
std::vector<std::uint32_t>& due_bombs() {
    thread_local std::vector<std::uint32_t> due;
    return due;
}

}  // namespace

// A chain reaction lists each bomb it sets off once more, besides the ones due.
void size_fuse_storage(std::size_t bombs) { due_bombs().reserve(2 * bombs); }

void tick_fuses(Game& game) {
    std::vector<std::uint32_t>& due = due_bombs();
    due.clear();
    for (Bomb& b : game.bombs) {
        // A remote bomb whose owner is dead or no player becomes an ordinary one. Its fuse has
        // stood still until now, so one laid with 150 goes off in the 150th call that counts it,
        // this one included.
        if (b.remote && (b.owner >= game.players.size() || !game.players[b.owner].alive)) b.remote = false;
        if (!ticks(b.state)) continue;
        if (b.age < 65535) ++b.age;
        // The test for 0 keeps the unsigned fuse from wrapping to 65535. A fuse of 1 becomes 0
        // here and is due in this same call.
        if (!b.remote && b.fuse > 0) --b.fuse;
        const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
        // Fire in the cell sets off any bomb that ticks, remote ones too, whatever is left on the
        // fuse.
        const bool on_fire = in_grid(game, c, r) && game.flames[cell_index(game, c, r)].timer != 0;
        if ((!b.remote && b.fuse == 0) || on_fire) due.push_back(b.id);
    }
    // Explosions wait until the loop is over, so the list is not changed while it is being walked;
    // the ids stay good even if bombs move within it.
    if (!due.empty()) explode_due_bombs(game, due);
}

void flames_hurt(Game& game) {
    std::array<std::uint8_t, kMaxPlayers> kills{};
    bool multi = false;
    const bool team_play = game.rules.team_size >= 2;
    const auto* level = mode_as<LevelState>(game);
    const bool spare_team =
        team_play && (game.mode == Mode::BattleRoyale || (level && !level->friendly_fire));
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        // Few miners stand in fire: the cell is asked first.
        const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
        if (!in_grid(game, c, r)) continue;
        const Flame& f = game.flames[cell_index(game, c, r)];
        if (f.timer == 0) continue;
        if (!p.alive || p.protect_timer != 0 || !touchable(p)) continue;
        const auto slot = static_cast<std::uint8_t>(s);
        std::uint32_t mates = 0;
        for (std::size_t o = 0; o < game.players.size() && o < 32; ++o) {
            if (o != s && game.players[o].team == p.team) mates |= 1u << o;
        }
        // The player's own bit is never in mates, so their own fire still hurts. For slot 0 with
        // teammate 2, mates is 4: owners 4 leaves 0 and spares them, while owners 5 leaves bit 0
        // and does not.
        if (spare_team && mates != 0 && (f.owners & ~mates) == 0) continue;
        // The helmet takes the hit instead of the player, and no kill is counted. The timer then
        // keeps the same flames from hitting again at once.
        if (p.helmet) {
            Player& m = game.players[s];
            m.helmet = false;
            m.protect_timer = 120;
            game.events.push_back(ev::HelmetBroken{slot});
            continue;
        }
        const auto excluded = [&](std::uint32_t o) { return o == s || (o < 32 && (mates >> o) & 1u); };
        std::uint32_t killer = f.last_owner;
        // Credit passes from the player or a teammate to the lowest other owner, and to the player
        // if there is none. For slot 0 with teammate 2, last owner 2 and owners 1, 2 and 3, the
        // killer is 1.
        if (excluded(killer)) {
            killer = s;
            for (std::uint32_t o = 0; o < 32; ++o) {
                if (((f.owners >> o) & 1u) && !excluded(o)) {
                    killer = o;
                    break;
                }
            }
        }
        // Deaths by one's own fire do not count, nor do killers who are no player in the match.
        if (killer != s && killer < game.players.size() && killer < kills.size()) multi |= ++kills[killer] > 1;
        const auto k = static_cast<std::uint8_t>(killer);
        // Slot 31 marks enemy dynamite only where no miner can sit in it: a
        // campaign seats at most four, a battle royale seats a 32nd miner.
        if (game.mode == Mode::Campaign && k == kEnemySlot) hit_player(game, slot, DeathCauseKind::Enemy, k);
        else hit_player(game, slot, DeathCauseKind::Flame, k);
    }
    // Sent after the loop so that each killer gets one event with the full count: three victims
    // give a single 3, not a 2 and then a 3.
    for (std::size_t s = 0; multi && s < kills.size(); ++s) {
        if (kills[s] > 1) game.events.push_back(ev::MultiKill{static_cast<std::uint8_t>(s), kills[s]});
    }
}

FlightLanding flight_landing(const Game& game, std::int32_t col, std::int32_t row, Dir dir, std::uint8_t hops_left,
                             std::uint8_t cells_flown, std::int32_t progress) {
    // Steps to finish the current cell, rounded up, because fly cuts the last step of a cell short
    // and a part step still takes a whole one.
    FlightLanding out{col, row, static_cast<std::uint32_t>((kCellUnits - progress + kFlySpeed - 1) / kFlySpeed)};
    std::int32_t c = col, r = row;
    bool first = true;
    // Every cell crossed brings the flight one hop nearer to a landing try,
    // and a bounce tries the next cell; 40 cells end any flight, so this
    // walk is bounded.
    for (int guard = 0; guard < 512; ++guard) {
        if (!first) out.steps += 11;
        first = false;
        c += dir_dx(dir);
        r += dir_dy(dir);
        if (cells_flown < 255) ++cells_flown;
        if (wraps(game)) {
            wrap_cell(game, dir, c, r);
        } else if (on_border(game, c, r)) {
            const GridCell at = border_landing(game, c, r, dir, cells_flown);
            out.col = at.col;
            out.row = at.row;
            return out;
        }
        if (hops_left > 0) --hops_left;
        if (hops_left != 0) continue;
        // Judged by the match as it stands now; a player, bomb or tile that changes before the
        // bomb arrives can change where it lands.
        if (cell_clear(game, c, r) || cells_flown >= kFlightGiveUpCells) {
            out.col = c;
            out.row = r;
            return out;
        }
        hops_left = 1;
    }
    out.col = c;
    out.row = r;
    return out;
}

}  // namespace kestrova::core
