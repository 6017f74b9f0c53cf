#include "core/game/tick.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "base/check.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/bombs.hpp"
#include "core/game/bot_hooks.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/deaths.hpp"
#include "core/game/match_phases.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/game/player_turn.hpp"
#include "core/game/safe_cells.hpp"
#include "core/game/trick_hooks.hpp"

namespace kestrova::core {

namespace {

bool campaign(const Game& game) { return std::holds_alternative<LevelState>(game.mode_state); }

void count_down(std::uint16_t& v) {
    if (v > 0) --v;
}

// Fire and burning crates lie on few cells of a grid. The step counts down
// the cells the match's lit lists name; where it does not know them (a new
// state, a patch), its one walk of the grid passes blocks of cells with
// nothing to count down (four of fire, sixteen of tiles) with one test.
constexpr std::size_t kSkipBlock = 4;

void count_down_flame(Flame& f) {
    if (f.timer == 0) return;
    if (--f.timer == 0) {
        f.owners = 0;
        f.shape = 0;
        f.powder = false;
    }
}

// Whether none of the sixteen tiles from `t` is burning, their bytes taken
// sixteen at a time: only each tile's kind byte kept, which burns at 2 and
// below as a signed byte.
constexpr std::size_t kTileBlock = 16;
bool none_burning(const Tile* t) {
    static_assert(sizeof(Tile) == 4 && offsetof(Tile, kind) == 0 && std::is_signed_v<std::underlying_type_t<TileKind>>);
    static_assert(is_burning(TileKind(2)) && !is_burning(TileKind(3)) && is_burning(TileKind(-1)));
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using SignedBytes = std::int8_t __attribute__((vector_size(16)));
    constexpr SignedBytes kMostBurning = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    constexpr Bytes kKinds = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    Bytes burning{};
    for (std::size_t k = 0; k < kTileBlock; k += 4) {
        SignedBytes four;
        std::memcpy(&four, t + k, sizeof four);
        burning |= Bytes(four <= kMostBurning);
    }
    burning &= kKinds;
    std::uint64_t halves[2];
    std::memcpy(halves, &burning, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

}  // namespace

namespace {

// Calls `visit(i)` for each cell whose bit is set, in grid order, and
// clears the bits of the cells for which it answers false.
template <typename Visit>
void visit_lit(std::vector<std::uint64_t>& bits, Visit&& visit) {
    // A large grid's lists are mostly empty words: four are passed with one test.
    const std::size_t n = bits.size();
    std::uint64_t* word = bits.data();
    for (std::size_t g = 0; g < n; g += 4) {
        const std::size_t end = std::min(g + 4, n);
        if (end == g + 4 && (word[g] | word[g + 1] | word[g + 2] | word[g + 3]) == 0) continue;
        for (std::size_t w = g; w < end; ++w) {
            std::uint64_t left = word[w];
            if (left == 0) continue;
            std::uint64_t kept = left;
            while (left != 0) {
                const int b = std::countr_zero(left);
                left &= left - 1;
                if (!visit(w * 64 + static_cast<std::size_t>(b))) kept &= ~(std::uint64_t{1} << b);
            }
            word[w] = kept;
        }
    }
}

bool lit_bit(const std::vector<std::uint64_t>& bits, std::size_t i) {
    return (bits[i / 64] >> (i % 64)) & 1u;
}

// The test builds check that whatever set a cell burning marked it: a cell
// left out would burn for ever.
#ifdef NDEBUG
constexpr bool kCheckLit = false;
#else
constexpr bool kCheckLit = true;
#endif

// `list(i)` is called, in grid order, for each cell still burning after its count.
template <typename List>
void count_down_flames_as(Game& game, List&& list) {
    Flame* f = game.flames.data();
    const std::size_t n = game.flames.size();
    std::vector<std::uint64_t>& bits = game.lit.fire;
    if (bits.size() == lit_words(n)) {
        if constexpr (kCheckLit) {
            for (std::size_t i = 0; i < n; ++i)
                KESTROVA_CHECK(f[i].timer == 0 || lit_bit(bits, i),
                               "a cell was set on fire without mark_fire");
        }
        visit_lit(bits, [&](std::size_t i) {
            if (i >= n) return false;
            count_down_flame(f[i]);
            if (f[i].timer == 0) return false;
            list(i);
            return true;
        });
        return;
    }
    // Not known: the whole grid once, which lists what burns for the next steps.
    bits.assign(lit_words(n), 0);
    const auto down = [&](std::size_t k) {
        count_down_flame(f[k]);
        if (f[k].timer == 0) return;
        mark_lit(bits, k);
        list(k);
    };
    std::size_t i = 0;
    for (; i + kSkipBlock <= n; i += kSkipBlock) {
        if ((f[i].timer | f[i + 1].timer | f[i + 2].timer | f[i + 3].timer) == 0) continue;
        for (std::size_t k = i; k < i + kSkipBlock; ++k) down(k);
    }
    for (; i < n; ++i) down(i);
}

}  // namespace

void count_down_flames(Game& game) {
    count_down_flames_as(game, [](std::size_t) {});
}

void count_down_flames(Game& game, std::vector<BurningCell>& burning) {
    burning.clear();
    const std::size_t cells =
        static_cast<std::size_t>(std::max(game.width, 0)) * static_cast<std::size_t>(std::max(game.height, 0));
    const auto w = static_cast<std::size_t>(std::max(game.width, 1));
    count_down_flames_as(game, [&](std::size_t i) {
        if (i < cells)
            burning.push_back({static_cast<std::int32_t>(i % w), static_cast<std::int32_t>(i / w), game.flames[i].timer});
    });
}

void burn_crates(Game& game) {
    // Expired cells take their pending colour after the whole grid has been
    // walked, in grid order. The grid holds at most 63 x 63 cells; collect
    // the indices without touching the heap in the usual case. Only the
    // first `expired` entries are ever read.
    std::array<std::uint32_t, 256> small;
    std::vector<std::uint32_t> large;
    std::size_t expired = 0;
    Tile* tiles = game.tiles.data();
    const std::size_t n = game.tiles.size();
    // Whether the tile still burns after its count.
    const auto burn = [&](std::size_t i) {
        Tile& t = tiles[i];
        if (!is_burning(t.kind)) return false;
        if (t.count >= 2) {
            --t.count;
            return true;
        }
        switch (t.kind) {
            case TileKind::BurningEmpty: t = floor_tile(); break;
            case TileKind::BurningItem: t = Tile{TileKind::ItemTile, t.data, 0}; break;
            default: t = gold_tile(t.data); break;
        }
        if (expired < small.size()) small[expired] = static_cast<std::uint32_t>(i);
        else large.push_back(static_cast<std::uint32_t>(i));
        ++expired;
        return false;
    };
    std::vector<std::uint64_t>& bits = game.lit.crates;
    if (bits.size() == lit_words(n)) {
        if constexpr (kCheckLit) {
            for (std::size_t k = 0; k < n; ++k)
                KESTROVA_CHECK(!is_burning(tiles[k].kind) || lit_bit(bits, k),
                               "a crate was set burning without mark_burning_crate");
        }
        visit_lit(bits, [&](std::size_t k) { return k < n && burn(k); });
    } else {
        bits.assign(lit_words(n), 0);
        std::size_t i = 0;
        for (; i + kTileBlock <= n; i += kTileBlock) {
            if (none_burning(tiles + i)) continue;
            for (std::size_t k = i; k < i + kTileBlock; ++k)
                if (burn(k)) mark_lit(bits, k);
        }
        for (; i < n; ++i)
            if (burn(i)) mark_lit(bits, i);
    }
    const auto w = static_cast<std::size_t>(std::max(game.width, 1));
    for (std::size_t k = 0; k < expired; ++k) {
        const std::uint32_t i = k < small.size() ? small[k] : large[k - small.size()];
        mark_row_written(game.written, static_cast<std::int32_t>(i / w));
        paint_pending_cell(game, i);
    }
}

void spread_curses(Game& game) {
    bool any = false;
    for (Player& p : game.players) {
        if (!p.curse) continue;
        const std::uint16_t before = p.curse_timer;
        count_down(p.curse_timer);
        if (before < 2 || !p.alive) {
            p.curse.reset();
            p.curse_timer = 0;
        } else {
            any = true;
        }
    }
    // A curse passes only from a miner who still carries one.
    if (!any) return;
    for (std::size_t i = 0; i < game.players.size(); ++i) {
        const std::optional<Curse> curse = game.players[i].curse;
        if (!curse) continue;
        const Player& from = game.players[i];
        for (std::size_t j = 0; j < game.players.size(); ++j) {
            Player& q = game.players[j];
            if (j == i || !q.alive || q.protect_timer != 0 || !touchable(q) || q.curse) continue;
            if (std::abs(q.x - from.x) < 128 && std::abs(q.y - from.y) < 128)
                apply_curse(game, static_cast<std::uint8_t>(j), *curse);
        }
    }
}

namespace {

// The cells the countdown leaves burning are the ones the bots look at:
// listed as it passes them, so the bots need not walk the fire again.
std::vector<BurningCell>& burning_cells() {
    thread_local std::vector<BurningCell> burning;
    return burning;
}

}  // namespace

void size_tick_storage(const Game& game) {
    burning_cells().reserve(game.tiles.size());
    size_fuse_storage(live_bomb_bound(game));
    size_spill_storage(game);
    size_cave_in_storage(game);
    size_blast_share(game);
    size_bot_storage(game);
}

void tick(Game& game) {
    std::vector<BurningCell>& burning = burning_cells();
    ++game.round_steps;                                              // 1. clock
    count_down_flames(game, burning);                                // 2. flames
    burn_crates(game);                                               // 3. burning crates
    drive_bots(game, burning);                                       // 4. computer players
    for (std::size_t s = 0; s < game.players.size(); ++s) {          // 5. miners act
        if (game.players[s].alive) player_turn(game, static_cast<std::uint8_t>(s));
    }
    trick_first_pass(game);                                          // 6. map tricks, first pass
    if (campaign(game)) campaign_enemies(game);                      // 7. campaign enemies
    if (campaign(game)) campaign_hooks_before_bombs(game);           // 8. campaign hooks, first part
    move_bombs(game);                                                // 9. bombs move
    tick_fuses(game);                                                // 10. fuses and chain reactions
    flames_hurt(game);                                               // 11. flames hurt
    trick_second_pass(game);                                         // 12. map tricks, second pass
    if (campaign(game)) campaign_hooks_after_blasts(game);           // 13. campaign hooks, second part
    for (std::size_t s = 0; s < game.players.size(); ++s)            // 14. second pick-up pass
        pick_up(game, static_cast<std::uint8_t>(s));
    spread_curses(game);                                             // 15. curses
    for (Player& p : game.players) {                                 // 16. roller skates
        if (p.alive) count_down(p.roller_timer);
    }
    if (game.mode == Mode::BattleRoyale) battle_royale_zone(game);   // 17. battle royale
    if (campaign(game)) {                                            // 18. campaign revive
        update_downed(game);
        campaign_revive(game);
    }
    if (campaign(game)) campaign_objective_effects(game);            // 19. campaign objective effects
    sudden_death(game);                                              // 20. sudden death
    for (Player& p : game.players) {                                 // 21. protection
        if (p.alive) count_down(p.protect_timer);
    }
    respawns(game);                                                  // 22. respawn
    gold_rush_stage(game);                                           // 23. gold rush
    if (campaign(game)) campaign_level(game);                        // 24. campaign level
    for (Player& p : game.players) {                                 // 25. time dead
        if (!p.alive && p.dead_steps < 65535) ++p.dead_steps;
    }
}

}  // namespace kestrova::core
