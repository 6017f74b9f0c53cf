/*
 * Plays one miner's turn within a step: turns held keys into movement, then digs, applies trick
 * effects, paints, picks up and handles the buttons. Movement tries the held directions in order
 * of preference through walk, which spends a distance budget in short pieces and centres the miner
 * in its lane, kicks bombs or slides round corners on the way. A last attempt carries on in the
 * recent direction when the held one is blocked just before an opening. The order matters: digging
 * compares the position with the one at the start of the turn, and prev_input is replaced last.
 */
#include "core/game/player_turn.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"
#include "core/game/bombs.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/game/speed.hpp"
#include "core/game/trick_hooks.hpp"

namespace kestrova::core {

namespace {

constexpr std::int32_t sign(std::int32_t v) { return (v > 0) - (v < 0); }

Player& player(Game& game, std::uint8_t slot) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    return game.players[slot];
}

// Opposite keys sit on neighbouring bits, so a shift by one swaps them: up with action, 17,
// becomes down with action, 18. The other buttons pass through.
PlayerInput reversed(PlayerInput in) {
    const PlayerInput up = in & input::kUp, down = in & input::kDown;
    const PlayerInput left = in & input::kLeft, right = in & input::kRight;
    in = static_cast<PlayerInput>(in & ~input::kDirs);
    return static_cast<PlayerInput>(in | (up << 1) | (down >> 1) | (left << 1) | (right >> 1));
}


// The sub-step walk of one movement attempt.
bool walk(Game& game, std::uint8_t slot, Dir dir, std::uint32_t speed, bool may_kick, std::uint8_t prev_dir,
          PlayerInput in) {
    // The speed is a distance in position units. Each pass covers at most the stretch to the next
    // centre, then looks at the grid afresh, so a fast miner cannot jump over a blocked cell. The
    // caller sets facing and moved.
    const bool vertical = dir_is_vertical(dir);
    const std::int32_t dsign = dir_sign(dir);
    // The cap keeps the conversion to a signed number positive.
    std::int32_t s = static_cast<std::int32_t>(std::min<std::uint32_t>(speed, 1u << 20));
    bool moved = false;
    for (int sub = 0; sub < 8 && s >= 1; ++sub) {
        Player& p = game.players[slot];
        std::int32_t& along = vertical ? p.y : p.x;
        std::int32_t& across = vertical ? p.x : p.y;
        // Negative while the miner has yet to reach the centre of its cell in the direction of
        // travel, positive once past it.
        const std::int32_t d = lane_offset(along) * dsign;
        const std::int32_t lane = lane_offset(across);
        const std::int32_t col = cell_of(p.x), row = cell_of(p.y);
        const std::int32_t ac = col + dir_dx(dir), ar = row + dir_dy(dir);

        bool handled = false;
        // A bomb that can be kicked, or already slides the same way, counts as handled: off its
        // lane the miner then lines up behind it instead of slipping round it. The kick itself
        // waits until the miner has reached the centre of its cell and needs a clear cell behind
        // the bomb.
        if (may_kick && p.kick) {
            if (Bomb* b = bomb_at(game, ac, ar)) {
                if (const auto* sl = std::get_if<bomb_state::Sliding>(&b->state); sl && sl->dir == dir) {
                    handled = true;
                } else if (kickable(*b)) {
                    handled = true;
                    if (d >= 0 && cell_clear(game, ac + dir_dx(dir), ar + dir_dy(dir)))
                        kick_bomb(game, static_cast<std::size_t>(b - game.bombs.data()), dir);
                }
            }
        }

        std::int32_t m = 0;
        if (lane == 0) {
            // Reaching the centre of the own cell needs no look ahead; going on does. At d = -40
            // with a budget of 100, the first pass takes 40 and the other 60 are spent only if the
            // next cell is passable.
            if (d < 0) {
                m = std::min(s, -d);
                along += m * dsign;
            } else if (cell_passable(game, slot, ac, ar)) {
                m = std::min(s, kCellUnits - d);
                along += m * dsign;
            }
        } else {
            // Positive perpendicular key: right for vertical movement, down for horizontal.
            const bool pos_key = vertical ? (in & input::kRight) : (in & input::kDown);
            const bool neg_key = vertical ? (in & input::kLeft) : (in & input::kUp);
            // Both perpendicular keys together cancel out.
            const std::int32_t side = (pos_key && !neg_key) ? 1 : (neg_key && !pos_key) ? -1 : 0;
            const std::int32_t lane_abs = std::abs(lane);
            // Within 64 units of the lane a miner with a pickaxe lines up with the crate ahead, so
            // that it digs there instead of sliding past.
            const bool dig_through = p.pickaxe && lane_abs <= 64 && tile_at(game, ac, ar).kind == TileKind::Crate;
            if (handled || dig_through || cell_passable(game, slot, ac, ar)) {
                // Align to the lane, unless the miner leans away from it.
                const bool leaning_away = lane_abs > 64 && side != 0 && side == sign(lane);
                // A forced move lines up even against the keys, as the key held then is the
                // blocked direction and not a lean.
                if (prev_dir == kForcedMove || !leaning_away) {
                    m = std::min(s, lane_abs);
                    across -= m * sign(lane);
                }
            } else {
                // Blocked ahead: slide round the corner the miner leans to.
                const std::int32_t toward = sign(lane);
                bool go = true;
                if (prev_dir != kForcedMove) {
                    // With no sideways key, a miner within 95 units of the lane slides only if it
                    // was just moving to that side; farther out it slides anyway. At 80 the last
                    // move decides, at 100 it does not. A key held to the other side stops the
                    // slide.
                    if (side == 0) {
                        std::int32_t prev_sign = 0;
                        if (prev_dir < kDirCount) {
                            const Dir pd = static_cast<Dir>(prev_dir);
                            if (dir_is_vertical(pd) != vertical) prev_sign = dir_sign(pd);
                        }
                        if (lane_abs <= 95 && prev_sign != toward) go = false;
                    } else if (side != toward) {
                        go = false;
                    }
                }
                if (go) {
                    // Both the cell beside the miner and the one ahead of it must be open, or the
                    // slide would end at another blocked cell.
                    const std::int32_t bc = vertical ? col + toward : col, br = vertical ? row : row + toward;
                    go = cell_passable(game, slot, bc, br) &&
                         cell_passable(game, slot, bc + dir_dx(dir), br + dir_dy(dir));
                }
                if (go) {
                    // The slide aims at the centre of the neighbouring lane, not back at the
                    // miner's own.
                    m = std::min(s, kCellUnits - lane_abs);
                    across += m * toward;
                }
            }
        }
        // Nothing moved, so another pass would meet the same obstacle.
        if (m == 0) break;
        s -= m;
        moved = true;
    }
    return moved;
}

// Counts the steps a miner pushes against one crate. Losing any condition clears the progress, so
// an interrupted dig begins again.
void dig(Game& game, std::uint8_t slot, PlayerInput in, std::int32_t start_x, std::int32_t start_y) {
    Player& p = game.players[slot];
    const bool vertical = dir_is_vertical(p.facing);
    // Only movement along the facing direction breaks off the dig; lining up sideways does not.
    const bool moved_along = vertical ? p.y != start_y : p.x != start_x;
    const std::int32_t col = cell_of(p.x) + dir_dx(p.facing), row = cell_of(p.y) + dir_dy(p.facing);
    if (!(in & input::kDirs) || p.downed() || !p.pickaxe || moved_along || !in_grid(game, col, row) ||
        game.tiles[cell_index(game, col, row)].kind != TileKind::Crate) {
        p.digging = false;
        p.dig_progress = 0;
        return;
    }
    const GridCell cell{col, row};
    // A new crate starts at 1, never at the progress made on another.
    if (!p.digging || p.dig_cell != cell) {
        p.digging = true;
        p.dig_cell = cell;
        p.dig_progress = 1;
        game.events.push_back(ev::PickaxeHit{slot, col, row, false});
        return;
    }
    const std::uint16_t before = p.dig_progress;
    p.dig_progress = static_cast<std::uint16_t>(before + 1);
    // The first step sets 1, so the old value reaches 44 on the 45th step and the crate breaks.
    // Until then hits are reported on steps 1, 16 and 31.
    if (before >= 44) {
        p.digging = false;
        p.dig_progress = 0;
        const std::size_t index = cell_index(game, col, row);
        Tile& t = game.tiles[index];
        mark_row_written(game.written, row);
        // Taken out before the tile is overwritten: the low byte of count is the item or the
        // number of nuggets the crate leaves behind.
        const auto held = static_cast<std::uint8_t>(t.count & 0xFF);
        if (t.data == kCrateEmpty) t = floor_tile();
        else if (t.data == kCrateItem) t = item_tile(static_cast<Item>(held));
        else t = gold_tile(held);
        // Breaking a crate in paint mode also colours its cell for the miner.
        if (auto* paint = mode_as<PaintState>(game); paint && slot < 4) paint_colour(*paint, index, slot);
        campaign_target_broken(game, col, row);
        game.events.push_back(ev::BlockDestroyed{col, row});
        paint_pending_cell(game, index);
        game.events.push_back(ev::PickaxeHit{slot, col, row, true});
    } else if (before % 15 == 0) {
        game.events.push_back(ev::PickaxeHit{slot, col, row, false});
    }
}

void take_item(Game& game, std::uint8_t slot, Item item) {
    Player& p = game.players[slot];
    const bool royale = game.mode == Mode::BattleRoyale;
    const std::uint8_t fire_cap = royale ? 6 : 8;
    // Pierce and black powder take the remote away, so the miner's remote bombs already in the
    // match go back to a normal fuse.
    const auto unremote_bombs = [&] {
        for (Bomb& b : game.bombs) {
            if (b.owner == slot && b.remote) {
                b.remote = false;
                b.fuse = kBombFuse;
            }
        }
    };
    auto* level = mode_as<LevelState>(game);
    switch (item) {
        case Item::BombUp:
            p.bombs = std::min<std::uint8_t>(static_cast<std::uint8_t>(p.bombs + 1), kMaxCarriedBombs);
            break;
        case Item::FireUp: p.fire = std::min<std::uint8_t>(static_cast<std::uint8_t>(p.fire + 1), fire_cap); break;
        case Item::FullFire: p.fire = fire_cap; break;
        case Item::SpeedUp: p.speed = std::min<std::uint8_t>(static_cast<std::uint8_t>(p.speed + 1), 6); break;
        case Item::Kick: p.kick = true; break;
        case Item::Glove: p.glove = true; break;
        case Item::Pickaxe: p.pickaxe = true; break;
        case Item::Helmet: p.helmet = true; break;
        case Item::Canary: p.canary = true; break;
        case Item::Boots: p.boots = true; break;
        case Item::Remote:
            p.remote = true;
            p.pierce = p.powder = false;
            break;
        case Item::Pierce:
            p.pierce = true;
            p.remote = p.powder = false;
            unremote_bombs();
            break;
        case Item::BlackPowder:
            p.powder = true;
            p.remote = p.pierce = false;
            unremote_bombs();
            break;
        case Item::Curse: {
            // The draw comes before the test, so the generator advances alike whether or not the
            // curse takes hold.
            const auto curse = static_cast<Curse>(draw_below(game, kCurseCount));
            if (p.protect_timer == 0 && touchable(p)) apply_curse(game, slot, curse);
            break;
        }
        case Item::Roller:
            p.roller_timer = 480;
            // The turn paints when the miner changes cell, so the cell it stands on is painted
            // here.
            paint_cell(game, slot);
            break;
        case Item::Life:
            if (level) {
                // Nine lives for one player and two more for each further one, so 13 for three. A
                // count already above the cap is kept, not cut down.
                const int cap = 9 + 2 * (std::max<int>(level->player_count, 1) - 1);
                level->lives = static_cast<std::uint8_t>(std::min<int>(level->lives + 1, std::max<int>(cap, level->lives)));
            }
            break;
        case Item::Clock:
            // The campaign's sudden death is worked out from the same field, so a clock also
            // delays it by 1800 steps, up to the limit of the 16-bit value.
            if (level) game.rules.time_secs = static_cast<std::uint16_t>(std::min<int>(game.rules.time_secs + 30, 65535));
            break;
        case Item::Sample:
            if (level) level->sample_taken = true;
            break;
        case Item::Key:
            if (level && level->keys_taken < 255) ++level->keys_taken;
            break;
    }
}

// A miner standing on gold or an item takes it.
[[gnu::noinline]] void take_from_tile(Game& game, std::uint8_t slot, Tile& t, std::int32_t row) {
    if (t.kind == TileKind::Gold) {
        // Stays null where the miner has no bag to fill, and the gold is then left lying.
        std::uint8_t* carried = nullptr;
        auto* gold = mode_as<GoldRushState>(game);
        if (gold && slot < 4) carried = &gold->bag[slot];
        if (auto* level = mode_as<LevelState>(game); level && slot < 4 && campaign_gold_objective(game))
            carried = &level->carried_gold[slot];
        if (!carried) return;
        const std::uint8_t c = t.data;
        // A full bag takes nothing, and a nearly full one leaves the rest: from a pile of 5 with
        // room for 3, the tile keeps 2.
        const std::uint8_t room = *carried >= kBagMax ? 0 : static_cast<std::uint8_t>(kBagMax - *carried);
        const std::uint8_t take = std::min(c, room);
        if (take == 0) return;
        *carried = static_cast<std::uint8_t>(*carried + take);
        if (gold) gold->picked[slot] = static_cast<std::uint16_t>(gold->picked[slot] + take);
        t = c > take ? gold_tile(static_cast<std::uint8_t>(c - take)) : floor_tile();
        mark_row_written(game.written, row);
        game.events.push_back(ev::GoldPicked{slot, take, *carried});
        return;
    }
    if (t.kind == TileKind::ItemTile) {
        // The item must be read before the tile becomes floor, since t refers to the grid itself.
        const auto item = static_cast<Item>(t.data);
        t = floor_tile();
        mark_row_written(game.written, row);
        game.events.push_back(ev::ItemPicked{slot, item});
        take_item(game, slot, item);
    }
}

}  // namespace

// A miner in a cage can be touched while closing is not 0; one thrown through the air cannot.
bool touchable(const Player& p) {
    if (p.on_foot()) return true;
    const auto* riding = std::get_if<body::Riding>(&p.body);
    return riding && riding->closing != 0;
}

bool cell_passable(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row) {
    if (!in_grid(game, col, row)) return false;
    if (!passable_for_miner(game.tiles[cell_index(game, col, row)].kind)) return false;
    const Player& p = game.players[slot];
    // Boots let a miner walk over bombs.
    if (!p.boots && bomb_at(game, col, row)) return false;
    // Sleeping mimics and bosses stand only in campaign levels.
    if (game.mode != Mode::Campaign) return true;
    // A miner already standing on a sleeping mimic is not stopped by this test, so it can still
    // move about there.
    if (mimic_asleep_on(game, col, row) && !mimic_asleep_on(game, cell_of(p.x), cell_of(p.y))) return false;
    return !boss_body_on(game, col, row);
}

// Gives the direction that leads back to the lane when the miner is more than 64 units off it,
// otherwise dir unchanged. Moving up with x 80 left of centre gives Right; 64 off still gives Up.
Dir lane_dir(std::int32_t x, std::int32_t y, Dir dir) {
    if (dir_is_vertical(dir)) {
        const std::int32_t off = lane_offset(x);
        if (std::abs(off) <= 64) return dir;
        return off < 1 ? Dir::Right : Dir::Left;
    }
    const std::int32_t off = lane_offset(y);
    if (std::abs(off) <= 64) return dir;
    return off <= 0 ? Dir::Down : Dir::Up;
}

// Corrects the larger offset first, and the horizontal one on a tie. With offsets 30 and -50 and a
// slack of 10 the answer is Down. A slack below 1 counts as 1, so one unit off is centred enough.
std::optional<Dir> centre_dir(std::int32_t x, std::int32_t y, std::int32_t slack) {
    const std::int32_t ox = lane_offset(x), oy = lane_offset(y);
    const std::int32_t ax = std::abs(ox), ay = std::abs(oy), t = std::max(slack, 1);
    if (ax >= ay && ax > t) return ox > 0 ? Dir::Left : Dir::Right;
    if (ay > t) return oy > 0 ? Dir::Up : Dir::Down;
    return std::nullopt;
}

// Replaces a curse that is still running and starts ten seconds anew. Protection is not looked at
// here; the caller must do that.
void apply_curse(Game& game, std::uint8_t slot, Curse curse) {
    Player& p = player(game, slot);
    p.curse = curse;
    p.curse_timer = 600;
    game.events.push_back(ev::Cursed{slot, curse});
}

bool move_player(Game& game, std::uint8_t slot, Dir dir, std::uint32_t speed, bool may_kick, std::uint8_t prev_dir,
                 PlayerInput in) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    return walk(game, slot, dir, speed, may_kick, prev_dir, in);
}

void pick_up(Game& game, std::uint8_t slot) {
    Player& p = player(game, slot);
    // Runs twice a step for every miner, nearly always on a tile with
    // nothing to take: the tile is asked first, as it rules out the most,
    // and the taking lies out of line, so this asks without saving
    // registers for it.
    const std::int32_t col = cell_of(p.x), row = cell_of(p.y);
    if (!in_grid(game, col, row)) return;
    Tile& t = game.tiles[cell_index(game, col, row)];
    if (t.kind != TileKind::Gold && t.kind != TileKind::ItemTile) return;
    if (!p.alive || !p.on_foot() || p.downed()) return;
    take_from_tile(game, slot, t, row);
}

void player_turn(Game& game, std::uint8_t slot) {
    Player& p = player(game, slot);
    if (!p.on_foot()) {
        p.moved = false;
        // Keys held while off foot are recorded as seen, so landing with one down is not a fresh
        // press.
        p.prev_input = p.input;
        return;
    }
    if (p.stun_timer != 0) {
        --p.stun_timer;
        p.moved = false;
        p.prev_input = p.input;
        player_trick_effects(game, slot);
        return;
    }
    if (p.frozen) {
        p.input = p.prev_input = 0;
        p.moved = false;
        p.digging = false;
        p.dig_progress = 0;
        return;
    }
    PlayerInput in = p.input, before = p.prev_input;
    // Both steps' keys are reversed. With the new ones alone, a key that is merely held would look
    // like a press of the opposite one.
    if (p.curse == Curse::Reverse) {
        in = reversed(in);
        before = reversed(before);
    }
    for (Dir d : kAllDirs) {
        if (pressed(in, before, input::dir_bit(d))) p.last_pressed = d;
    }
    Dir candidates[kDirCount];
    int count = 0;
    // The latest direction pressed is tried first while it is still held, then the other held keys
    // in fixed order. Leaving it out of the second loop keeps the list within kDirCount.
    const bool first_held = p.last_pressed && (in & input::dir_bit(*p.last_pressed));
    if (first_held) candidates[count++] = *p.last_pressed;
    for (Dir d : kAllDirs) {
        if ((in & input::dir_bit(d)) && !(first_held && d == *p.last_pressed)) candidates[count++] = d;
    }
    std::optional<Dir> recent;
    // A move counts as recent for 8 steps; after that walk and the corner help below no longer use
    // it.
    if (p.last_move_dir && game.total_steps - p.last_move_step < 9) recent = p.last_move_dir;
    const std::uint8_t recent_byte = recent ? static_cast<std::uint8_t>(*recent) : kNoPrevDir;

    const std::int32_t start_x = p.x, start_y = p.y;
    const std::int32_t start_col = cell_of(p.x), start_row = cell_of(p.y);
    const bool may_kick = !p.downed();
    bool moved = false;
    for (int i = 0; i < count && !moved; ++i) {
        const std::uint32_t speed = player_speed(game, slot, start_col, start_row);
        if (move_player(game, slot, candidates[i], speed, may_kick, recent_byte, in)) {
            moved = true;
            game.players[slot].facing = candidates[i];
        }
    }
    // Helps a miner that turns a little early. Running right and now holding only up against a
    // wall, it keeps going right if the next cell and the one above that are open.
    if (!moved && count == 1 && recent && dir_is_vertical(*recent) != dir_is_vertical(candidates[0])) {
        const Dir held = candidates[0];
        const Player& q = game.players[slot];
        const std::int32_t col = cell_of(q.x), row = cell_of(q.y);
        const std::int32_t ac = col + dir_dx(held), ar = row + dir_dy(held);
        // Pushing a bomb or a crate may be what the miner wants, so it is not led away from
        // either.
        bool blocked_on_purpose = false;
        if (q.kick) {
            if (const Bomb* b = bomb_at(game, ac, ar)) {
                const auto* sl = std::get_if<bomb_state::Sliding>(&b->state);
                blocked_on_purpose = (kickable(*b) && cell_clear(game, ac + dir_dx(held), ar + dir_dy(held))) ||
                                     (sl && sl->dir == held);
            }
        }
        if (q.pickaxe && tile_at(game, ac, ar).kind == TileKind::Crate) blocked_on_purpose = true;
        const std::int32_t rc = col + dir_dx(*recent), rr = row + dir_dy(*recent);
        if (!blocked_on_purpose && cell_passable(game, slot, rc, rr) &&
            cell_passable(game, slot, rc + dir_dx(held), rr + dir_dy(held))) {
            const std::uint32_t speed = player_speed(game, slot, start_col, start_row);
            if (move_player(game, slot, *recent, speed, may_kick, kForcedMove, in)) {
                moved = true;
                game.players[slot].facing = *recent;
            }
        }
    }
    Player& after = game.players[slot];
    after.moved = moved;
    // Taken from the real displacement, not from facing: a slide round a corner moves sideways to
    // the key that caused it.
    if (after.x != start_x || after.y != start_y) {
        const std::int32_t dx = after.x - start_x, dy = after.y - start_y;
        if (std::abs(dx) >= std::abs(dy)) after.last_move_dir = dx < 0 ? Dir::Left : Dir::Right;
        else after.last_move_dir = dy < 0 ? Dir::Up : Dir::Down;
        after.last_move_step = game.total_steps;
    }
    // Comes before the trick effects, so a shift they cause is not mistaken for walking.
    dig(game, slot, in, start_x, start_y);
    player_trick_effects(game, slot);
    {
        const Player& q = game.players[slot];
        if (cell_of(q.x) != start_col || cell_of(q.y) != start_row) paint_cell(game, slot);
    }
    pick_up(game, slot);
    Player& last = game.players[slot];
    if (last.on_foot() && !last.downed()) buttons(game, slot);
    // Stores the keys as given, not the reversed ones, because the next turn reverses both sets
    // itself. Up to here prev_input still held the previous step's keys.
    game.players[slot].prev_input = game.players[slot].input;
}

}  // namespace kestrova::core
