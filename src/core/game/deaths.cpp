/*
 * Decides what a lethal hit does to a miner and carries out the consequences. hit_player either
 * puts the miner down, when a team mate is still standing, or passes it to kill_player, which
 * clears its state, books the statistics, scatters its power-ups and then applies the mode's own
 * loss, such as gold, paint, score or lives. update_downed counts the bleeding and rescues of
 * downed miners and sends those who run out of time back through hit_player. Drops are placed with
 * game.rng, so the order of the shuffles is part of the match's outcome.
 */
#include "core/game/deaths.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/check.hpp"
#include "core/game/bombs.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/match_phases.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/game/safe_cells.hpp"
#include "core/game/trick_hooks.hpp"

namespace kestrova::core {

namespace {

// For other causes the attacker argument earns no kill or score, and the stored cause keeps 0 as
// its owner.
bool credits_attacker(DeathCauseKind cause) { return cause == DeathCauseKind::Flame || cause == DeathCauseKind::Collapse; }

std::int32_t manhattan(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) {
    return std::abs(c0 - c1) + std::abs(r0 - r1);
}

// A downed miner still has alive set, so its cell counts as occupied.
bool alive_miner_on(const Game& game, std::int32_t col, std::int32_t row) {
    return std::any_of(game.players.begin(), game.players.end(),
                       [&](const Player& p) { return p.alive && cell_of(p.x) == col && cell_of(p.y) == row; });
}

std::uint16_t gas_damage_in_force(const Game& game) {
    if (const auto* br = mode_as<BrState>(game)) return br_gas_damage(*br, game.round_steps);
    if (mode_as<LevelState>(game)) return campaign_escape_objective(game) ? 20 : 0;
    return 0;
}

// Turns what the victim owned beyond the mode's starting stats into items on free floor cells
// within three steps. The order of the add calls is a priority: at most 8 items are kept, and
// later ones are left out without notice.
void scatter_power_ups(Game& game, const Player& victim, std::int32_t vc, std::int32_t vr) {
    Item items[8];
    std::size_t count = 0;
    const auto add = [&](Item item) {
        if (count < 8) items[count++] = item;
    };
    if (victim.kick) add(Item::Kick);
    if (victim.glove) add(Item::Glove);
    // At most one of these three is dropped, remote before pierce before powder.
    if (victim.remote) add(Item::Remote);
    else if (victim.pierce) add(Item::Pierce);
    else if (victim.powder) add(Item::BlackPowder);
    if (victim.pickaxe) add(Item::Pickaxe);
    if (victim.boots) add(Item::Boots);
    if (victim.helmet) add(Item::Helmet);
    if (victim.canary) add(Item::Canary);
    const StartingStats base = base_stats(game);
    const std::uint8_t top = game.mode == Mode::BattleRoyale ? 6 : 8;
    // A full fire stat becomes one FullFire instead of a row of FireUps: outside battle royale,
    // with a base of 1, fire 8 gives one item and fire 4 gives three. If the base is already at
    // the top, the loop drops only the levels above it.
    if (victim.fire >= top && top > base.fire) add(Item::FullFire);
    else
        for (int k = base.fire; k < victim.fire; ++k) add(Item::FireUp);
    for (int k = base.bombs; k < victim.bombs; ++k) add(Item::BombUp);
    for (int k = base.speed; k < victim.speed; ++k) add(Item::SpeedUp);

    // A diamond of radius 3 has 1 + 4 + 8 + 12 = 25 cells, so this size must grow with the
    // distance tested below.
    GridCell cells[25];
    std::size_t n = 0;
    for (std::int32_t r = vr - 3; r <= vr + 3; ++r) {
        for (std::int32_t c = vc - 3; c <= vc + 3; ++c) {
            if (manhattan(c, r, vc, vr) > 3 || !in_grid(game, c, r)) continue;
            const std::size_t i = cell_index(game, c, r);
            if (game.tiles[i].kind != TileKind::Floor) continue;
            if (game.mode != Mode::BattleRoyale && !trick_cell_free(game, c, r)) continue;
            // kill_player has already cleared the victim's alive flag, so its own cell can take an
            // item unless another miner stands there.
            if (game.flames[i].timer != 0 || bomb_at(game, c, r) || alive_miner_on(game, c, r)) continue;
            cells[n++] = {c, r};
        }
    }
    shuffle(std::span<GridCell>(cells, n), game.rng);
    // Items and shuffled cells are paired one to one. When there are fewer cells than items, the
    // items at the end of the list are lost.
    for (std::size_t m = 0; m < count && m < n; ++m) {
        const GridCell at = cells[m];
        set_tile(game, at.col, at.row, item_tile(items[m]));
        game.drops.push_back({at.col, at.row, game.round_steps + 180});
        game.events.push_back(ev::ItemDropped{at.col, at.row, vc, vr, items[m]});
    }
}

struct GoldSpot {
    GridCell cell;
    std::uint8_t gold;      // already there
    std::uint8_t received;
    std::int32_t first;     // order in which it first received gold, -1 none
};

// The spill's lists, kept by the thread so that a death in a running match
// needs no heap once they have grown.
struct SpillScratch {
    // The other three lists point into this one, so it must not grow or be reordered once they are
    // being filled.
    std::vector<GoldSpot> spots;
    std::vector<GoldSpot*> near;
    std::vector<GoldSpot*> all;
    std::vector<const GoldSpot*> given;
};

SpillScratch& spill_scratch() {
    thread_local SpillScratch scratch;
    return scratch;
}

// Plans the whole spill in the spots first and changes the grid only at the end, with one
// drop_gold call for each pile. The parameter lost counts the units still to be placed. If there
// is a spot within three steps, only such spots are used, and units that do not fit there are not
// carried farther out.
void spill_gold(Game& game, std::uint8_t lost, std::int32_t vc, std::int32_t vr) {
    using Spot = GoldSpot;
    SpillScratch& scratch = spill_scratch();
    std::vector<Spot>& spots = scratch.spots;
    spots.clear();
    GoldDropWalk walk;
    while (const auto c = next_gold_drop_cell(game, walk)) {
        const Tile t = game.tiles[cell_index(game, c->col, c->row)];
        spots.push_back({*c, t.kind == TileKind::Gold ? t.data : std::uint8_t{0}, 0, -1});
    }
    // Has to come before near is built, as a later shuffle would put other cells under its
    // pointers. It also makes the choice between equally distant spots random, since fill keeps
    // ties in list order.
    shuffle(std::span<Spot>(spots), game.rng);
    std::vector<Spot*>& near = scratch.near;
    near.clear();
    for (Spot& s : spots) {
        if (manhattan(s.cell.col, s.cell.row, vc, vr) <= 3) near.push_back(&s);
    }
    std::int32_t order = 0;
    const auto give = [&](Spot& s, std::uint8_t units) {
        if (units == 0) return;
        // Only the first gift sets the order, so a spot that is topped up later keeps its place.
        if (s.first < 0) s.first = order++;
        s.received = static_cast<std::uint8_t>(s.received + units);
        lost = static_cast<std::uint8_t>(lost - units);
    };
    const auto dist = [&](const Spot* s) { return manhattan(s->cell.col, s->cell.row, vc, vr); };
    // Nearest first, ties in list order; an insertion sort is stable and,
    // unlike the library's stable sort, asks for no buffer.
    const auto fill = [&](std::vector<Spot*>& list) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            Spot* const moving = list[i];
            std::size_t j = i;
            for (; j > 0 && dist(moving) < dist(list[j - 1]); --j) list[j] = list[j - 1];
            list[j] = moving;
        }
        for (Spot* s : list) {
            if (lost == 0) break;
            // Counts the units planned so far as well as the gold already lying there, since the
            // first pass may have given this spot one.
            const int room = kGoldPileMax - s->gold - s->received;
            if (room > 0) give(*s, static_cast<std::uint8_t>(std::min<int>(room, lost)));
        }
    };
    if (!near.empty()) {
        // Spreads one unit to each bare floor cell, in shuffled order, before piling up the rest
        // from the nearest outwards. With 5 units and three bare cells near, each gets 1 and the
        // nearest takes the other 2, ending at 3, 1 and 1 if a pile may hold that many.
        for (Spot* s : near) {
            if (lost == 0) break;
            if (s->gold == 0 && s->received == 0 &&
                game.tiles[cell_index(game, s->cell.col, s->cell.row)].kind == TileKind::Floor)
                give(*s, 1);
        }
        fill(near);
    } else {
        std::vector<Spot*>& all = scratch.all;
        all.clear();
        for (Spot& s : spots) all.push_back(&s);
        fill(all);
    }
    std::vector<const Spot*>& given = scratch.given;
    given.clear();
    for (const Spot& s : spots) {
        if (s.first >= 0) given.push_back(&s);
    }
    // Each first value is given out once, so there are no ties for the unstable sort to reorder.
    std::sort(given.begin(), given.end(), [](const Spot* a, const Spot* b) { return a->first < b->first; });
    for (const Spot* s : given) drop_gold(game, s->cell.col, s->cell.row, s->received, vc, vr);
}

void splash(Game& game, std::uint8_t owner, std::int32_t vc, std::int32_t vr) {
    auto* paint = mode_as<PaintState>(game);
    KESTROVA_CHECK(owner < 4, "paint owner out of range");
    PaintSplashWalk walk{{vc, vr}};
    // The walk yields paint-grid indices, and the size test keeps one beyond this match's grid
    // from being written.
    while (const auto i = next_paint_splash_cell(game, walk))
        if (*i < paint->cells.size()) paint_colour(*paint, *i, owner);
    game.events.push_back(ev::Splashed{owner, vc, vr});
}

// Drops half of the gold carried, then charges the death to the party: a life while there are any,
// otherwise an armed revive mark in place of the timed respawn.
void campaign_death(Game& game, std::uint8_t slot, std::int32_t vc, std::int32_t vr) {
    auto& level = std::get<LevelState>(game.mode_state);
    const Player& victim = game.players[slot];
    // Slots beyond the party, and bots when they do not belong to it, cost neither a life nor a
    // revive mark. They still drop any gold they carry.
    const bool free_death = slot >= level.player_count || (!level.bots_in_party && victim.is_bot());
    KESTROVA_CHECK(slot < 4 || free_death, "campaign slot out of range");
    if (slot < 4 && level.carried_gold[slot] != 0) {
        const std::uint8_t c = level.carried_gold[slot];
        // The odd piece is dropped: of 5 carried, 3 fall and 2 stay.
        std::uint8_t drop = static_cast<std::uint8_t>(c - c / 2);
        level.carried_gold[slot] = static_cast<std::uint8_t>(c / 2);
        // Each piece searches again, so the nearest pile fills up to 9 first.
        for (; drop > 0; --drop) {
            std::optional<GridCell> best;
            std::int32_t best_d = 0;
            for (std::int32_t r = 0; r < game.height; ++r) {
                for (std::int32_t col = 0; col < game.width; ++col) {
                    if (!gold_drop_ok(game, col, r)) continue;
                    const std::int32_t d = manhattan(col, r, vc, vr);
                    // The strict comparison keeps the first of several equally near cells, going
                    // row by row from the top left.
                    if (!best || d < best_d) {
                        best = GridCell{col, r};
                        best_d = d;
                    }
                }
            }
            // The carried gold is already halved, so pieces that find no cell are gone.
            if (!best) break;
            Tile& t = game.tiles[cell_index(game, best->col, best->row)];
            // The tile is changed through a reference and not with set_tile, so its row is marked
            // as written here.
            mark_row_written(game.written, best->row);
            t = gold_tile(t.kind == TileKind::Gold ? static_cast<std::uint8_t>(t.data + 1) : std::uint8_t{1});
            game.events.push_back(ev::GoldDropped{best->col, best->row, vc, vr, 1});
        }
    }
    if (free_death) return;
    if (level.level_deaths < 65535) ++level.level_deaths;
    // Leaving here keeps the respawn timer that kill_player has set.
    if (level.lives > 0) {
        --level.lives;
        return;
    }
    ReviveMark& mark = level.revive_marks[slot];
    mark.armed = true;
    mark.x = vc;
    mark.y = vr;
    mark.progress = 0;
    Player& p = game.players[slot];
    // Cancels the timed respawn that kill_player set up before calling this, as the miner now
    // depends on its revive mark.
    p.respawn_timer = 0;
    p.respawn_found = false;
    p.respawn_cell = {};
    if (tile_at(game, vc, vr).kind == TileKind::Wall) vacate_cell(game, vc, vr);
}

}  // namespace

// Entry point for a lethal hit. A miner who is already down is finished by it; one on its feet
// goes down only in a team mode with a mate standing, and dies at once otherwise.
void hit_player(Game& game, std::uint8_t slot, DeathCauseKind cause, std::uint8_t attacker) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    Player& p = game.players[slot];
    if (p.downed()) {
        const DeathCause d = *p.downed_cause;
        // The one who put the miner down keeps the credit: downed by slot 2's flame and then
        // finished by gas, it counts as slot 2's kill. Only if the first cause credits nobody does
        // the new cause count.
        if (credits_attacker(d.kind)) kill_player(game, slot, d.kind, d.owner);
        else kill_player(game, slot, cause, attacker);
        return;
    }
    const bool team_mode = (game.mode == Mode::BattleRoyale || game.mode == Mode::Campaign) && game.rules.team_size >= 2;
    bool mate_standing = false;
    if (team_mode) {
        for (std::size_t o = 0; o < game.players.size(); ++o) {
            const Player& q = game.players[o];
            // A downed mate does not count, so the last one standing of a team is killed outright.
            if (o != slot && q.team == p.team && q.alive && !q.downed()) mate_standing = true;
        }
    }
    if (!mate_standing) {
        kill_player(game, slot, cause, attacker);
        return;
    }
    drop_held_bomb(game, slot);
    for (Bomb& b : game.bombs) {
        if (b.owner == slot && b.remote) b.remote = false;
    }
    Player& d = game.players[slot];
    std::uint16_t protect = d.protect_timer;
    if (cause != DeathCauseKind::Gas) {
        const std::int32_t c = cell_of(d.x), r = cell_of(d.y);
        // A second hit would kill, so protection lasts at least as long as the flames now on the
        // cell. With 10 steps left and a flame timer of 25 it becomes 25, and in the campaign the
        // next test raises that to 60.
        if (in_grid(game, c, r)) protect = std::max(protect, game.flames[cell_index(game, c, r)].timer);
    }
    if (game.mode == Mode::Campaign) protect = std::max<std::uint16_t>(protect, 60);
    d.protect_timer = protect;
    d.downed_cause = DeathCause{cause, credits_attacker(cause) ? attacker : std::uint8_t{0}};  // only a credited slot is kept
    d.bleed_timer = kBleedSteps;
    d.rescue_steps = 0;
    d.moved = false;
    d.digging = false;
    d.dig_progress = 0;
    if (cause == DeathCauseKind::Gas) {
        // Gives back 180 steps of breath at the present gas damage, so that the gas does not
        // finish the miner at once. On an escape level that is 180 * 20 = 3600, capped at
        // kFullHealth.
        const std::uint32_t breath = std::min<std::uint32_t>(180u * gas_damage_in_force(game), 65535u);
        d.health = static_cast<std::uint16_t>(std::min<std::uint32_t>(breath, kFullHealth));
    }
    game.events.push_back(
        ev::PlayerDowned{slot, credits_attacker(cause) ? std::optional<std::uint8_t>{attacker} : std::nullopt});
}

// Kills unconditionally, without looking for a standing mate. The order matters: the state is
// cleared first, then the statistics are booked, then the power-ups fall, and the mode's own rules
// come last.
void kill_player(Game& game, std::uint8_t slot, DeathCauseKind cause, std::uint8_t attacker) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    // Must run before the body is reset below, while the miner's state still tells what it holds.
    drop_held_bomb(game, slot);
    Player& p = game.players[slot];
    p.alive = false;
    p.moved = false;
    p.downed_cause.reset();
    p.curse.reset();
    p.protect_timer = p.roller_timer = 0;
    p.digging = false;
    p.dead_steps = p.dig_progress = p.curse_timer = p.stun_timer = 0;
    p.body = body::OnFoot{};
    p.death_cause = DeathCause{cause, credits_attacker(cause) ? attacker : std::uint8_t{0}};
    // In the other two modes no respawn timer is set. The campaign gets one here too, which
    // campaign_death cancels when no lives are left.
    const bool respawning = game.mode == Mode::Deathmatch || game.mode == Mode::GoldRush || game.mode == Mode::Paint ||
                            game.mode == Mode::Campaign;
    if (respawning) {
        // Seconds become steps at 60 a second, so a setting of 3 gives 180.
        p.respawn_timer = static_cast<std::uint16_t>(game.rules.respawn_secs * 60u);
        p.respawn_found = false;
        p.respawn_cell = {};
    }
    game.events.push_back(ev::PlayerDied{slot, DeathCause{cause, attacker}});

    if (p.stats.deaths < 65535) ++p.stats.deaths;
    p.stats.streak = 0;
    if (credits_attacker(cause)) {
        // A miner's own flame or collapse counts as a suicide and earns no kill. An attacker
        // outside the player list is ignored.
        if (attacker == slot) {
            if (p.stats.suicides < 65535) ++p.stats.suicides;
        } else if (attacker < game.players.size()) {
            PlayerStats& k = game.players[attacker].stats;
            if (k.kills < 65535) ++k.kills;
            if (k.streak < 65535) ++k.streak;
            k.best_streak = std::max(k.best_streak, k.streak);
        }
    }
    const Player& victim = game.players[slot];
    const std::int32_t vc = cell_of(victim.x), vr = cell_of(victim.y);
    // Items are laid before the mode's share, so the gold spilled below finds their cells no
    // longer bare floor.
    if (game.mode != Mode::Classic) scatter_power_ups(game, victim, vc, vr);

    switch (game.mode) {
        case Mode::Classic: break;
        case Mode::Deathmatch:
            // Killing oneself costs a point, killing another earns one, and deaths without a
            // credited attacker leave the score alone.
            if (credits_attacker(cause)) {
                auto& dm = std::get<DeathmatchState>(game.mode_state);
                KESTROVA_CHECK(attacker < 4, "deathmatch attacker out of range");
                const std::int32_t points = attacker == slot ? -1 : 1;
                dm.counters[attacker] += points;
                game.events.push_back(ev::Scored{attacker, points});
            }
            break;
        case Mode::GoldRush: {
            auto& gold = std::get<GoldRushState>(game.mode_state);
            KESTROVA_CHECK(slot < 4, "gold rush slot out of range");
            const std::uint8_t c = gold.bag[slot];
            // The victim loses the larger half: from a bag of 7, 4 are spilled and 3 kept. The
            // spilled total counts all 4 even if the grid has no room for them.
            const auto lost = static_cast<std::uint8_t>(c - c / 2);
            gold.bag[slot] = static_cast<std::uint8_t>(c / 2);
            gold.spilled[slot] = static_cast<std::uint16_t>(gold.spilled[slot] + lost);
            if (lost > 0) spill_gold(game, lost, vc, vr);
            break;
        }
        case Mode::Paint:
            if (credits_attacker(cause) && attacker != slot) splash(game, attacker, vc, vr);
            break;
        case Mode::BattleRoyale: {
            auto& br = std::get<BrState>(game.mode_state);
            // Only the first elimination is recorded, so a later death cannot move the step at
            // which the slot went out.
            if (slot < br.eliminated.size() && !br.eliminated[slot]) br.eliminated[slot] = game.round_steps;
            break;
        }
        case Mode::Campaign: campaign_death(game, slot, vc, vr); break;
    }
}

// Advances every downed miner by one step: the bleeding first, then the rescue. In battle royale
// it then kills what remains of teams with nobody on their feet.
void update_downed(Game& game) {
    const bool team_mode = (game.mode == Mode::BattleRoyale || game.mode == Mode::Campaign) && game.rules.team_size >= 2;
    if (!team_mode) return;
    for (std::size_t i = 0; i < game.players.size(); ++i) {
        Player& p = game.players[i];
        if (!p.alive || !p.downed()) continue;
        const auto slot = static_cast<std::uint8_t>(i);
        // The last step of bleeding kills before a rescue is looked at. As the miner is still
        // down, hit_player goes straight to kill_player with the stored cause.
        if (p.bleed_timer <= 1) {
            hit_player(game, slot, p.downed_cause->kind, p.downed_cause->owner);
            continue;
        }
        --p.bleed_timer;
        std::optional<std::uint8_t> rescuer;
        // The lowest slot among the standing mates on the same cell counts. Mates may take turns
        // from step to step without losing progress, and the event names the one found on the
        // final step.
        for (std::size_t o = 0; o < game.players.size() && !rescuer; ++o) {
            const Player& q = game.players[o];
            if (o != i && q.team == p.team && q.alive && !q.downed() && cell_of(q.x) == cell_of(p.x) &&
                cell_of(q.y) == cell_of(p.y))
                rescuer = static_cast<std::uint8_t>(o);
        }
        if (!rescuer) {
            // A single step without a mate on the cell loses all progress.
            p.rescue_steps = 0;
            continue;
        }
        if (++p.rescue_steps >= kRescueSteps) {
            p.downed_cause.reset();
            p.protect_timer = 60;
            // With both inputs equal, a button held at the moment of rescue shows no change
            // between them.
            p.prev_input = p.input;
            game.events.push_back(ev::PlayerRescued{slot, *rescuer});
        }
    }
    if (game.mode != Mode::BattleRoyale) return;
    const std::uint32_t size = game.rules.team_size;
    // Rounds up so that an incomplete last team is visited too: 7 players in teams of 2 make (7 +
    // 1) / 2 = 4.
    const auto teams = static_cast<std::uint32_t>((game.players.size() + size - 1) / size);
    for (std::uint32_t t = 0; t < teams; ++t) {
        bool any_alive = false, all_down = true;
        for (const Player& q : game.players) {
            if (q.team != t || !q.alive) continue;
            any_alive = true;
            all_down = all_down && q.downed();
        }
        // This arises when one mate is down and the last one standing is killed: the downed one
        // has nobody left to rescue it and dies now instead of bleeding out.
        if (!any_alive || !all_down) continue;
        for (std::size_t i = 0; i < game.players.size(); ++i) {
            const Player& q = game.players[i];
            if (q.team == t && q.alive && q.downed())
                kill_player(game, static_cast<std::uint8_t>(i), q.downed_cause->kind, q.downed_cause->owner);
        }
    }
}

// The scratch lists belong to the calling thread, so this has to run on the thread that will later
// step the match.
void size_spill_storage(const Game& game) {
    // Every list holds at most a spot a cell.
    SpillScratch& s = spill_scratch();
    s.spots.reserve(game.tiles.size());
    s.near.reserve(game.tiles.size());
    s.all.reserve(game.tiles.size());
    s.given.reserve(game.tiles.size());
}

// Counts teams with at least one living member, downed miners included. Each team has one bit:
// team 37 is bit 5 of word 1, as 37 = 32 + 5.
std::uint32_t alive_team_count(const Game& game) {
    std::uint32_t seen[8] = {};  // 256 team bits
    std::uint32_t n = 0;
    for (const Player& p : game.players) {
        if (!p.alive) continue;
        std::uint32_t& word = seen[p.team >> 5];
        const std::uint32_t bit = 1u << (p.team & 31);
        if (!(word & bit)) {
            word |= bit;
            ++n;
        }
    }
    return n;
}

}  // namespace kestrova::core
