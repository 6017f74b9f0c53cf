// Mãe-Kelmita's attacks: where each lands (the miners' cells, columns or
// lines first in the first tries, never enclosing a cell, always leaving a
// way out in the warning), the phase it starts and what its strike does.
#include <algorithm>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/mae_kelmita/mae_kelmita.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/rng.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/britagem.hpp"

namespace kestrova::core::mae_attacks {

namespace {

// Chooses where an attack lands and carries out what it does on landing. start_attack picks a
// routine by the move's type; the routine gathers open cells, orders them by chance and by where
// the miners are, and keeps a choice only if the audit finds a way out of it. A success writes the
// cells and the phase into the boss record, and a failure leaves that record untouched, so the
// caller can try again later. act later calls mae_strike or mae_arm_step, which work from those
// cells and markers. Draws come from game.rng, so their order is part of the game's course.
constexpr int kTries = 8;
// Half of the tries favour the miners' cells or lines. The later ones rely on the shuffle alone,
// so a placement can still be found when the miners stand where no fair one exists.
constexpr int kFavouredTries = 4;
constexpr std::size_t kBandTries = 12;
constexpr std::uint16_t kHandRestDefault = 90;
// The rest is kept in the marker's one-byte tag, so it has to stay below 256.
constexpr std::uint16_t kHandRestMost = 250;
constexpr std::int32_t kArmSpeedDefault = 28;
// Counts every crate in the hall, not just those of the present rain.
constexpr std::uint8_t kMaxRocks = 4;
// Added to a cue's number for the cells after the first, which tells the main cue of a strike from
// its repeats: 10 for the first shard, 42 for the others.
constexpr std::uint8_t kFurtherCue = 32;

struct Zone {
    // Both ends are included, so a first column past the last one holds no cell. Moves without a
    // forbidden zone pass this default.
    std::int32_t col0 = 1, col1 = 0, row0 = 1, row1 = 0;  // empty by default
    bool contains(GridCell c) const { return c.col >= col0 && c.col <= col1 && c.row >= row0 && c.row <= row1; }
};
// The ground in front of the core that area attacks leave free, four rows deep here and two in the
// near zone. Rain and the further barrels respect the deep one, crystals and the core's tentacles
// the near one.
constexpr Zone kFrontDeep{6, 8, 6, 9};
constexpr Zone kFrontNear{6, 8, 6, 7};

bool walkable_at(const Game& game, std::int32_t c, std::int32_t r) {
    // The bounds are tested first because the index is valid only inside the grid.
    return in_grid(game, c, r) && passable_for_miner(game.tiles[cell_index(game, c, r)].kind);
}

bool lying_bomb_on(const Game& game, GridCell c) {
    return std::any_of(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) {
        return is_live(b.state) && cell_of(b.x) == c.col && cell_of(b.y) == c.row;
    });
}

bool holds(std::span<const GridCell> cells, GridCell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

// Where a miner may stand and walk while an attack is audited.
bool open_for_escape(const Game& game, const BossState& boss, std::int32_t c, std::int32_t r) {
    return walkable_at(game, c, r) && !cell_taken(game, boss, c, r);
}

bool fair(const Game& game, const BossState& boss, std::span<const GridCell> cells, std::uint16_t warning) {
    return audit_attack(game, boss, cells, warning, open_for_escape).empty();
}

// The sort is stable, so inside each of the two groups the shuffled order survives and the choice
// stays random. From the fifth try on the order is left alone.
template <typename T, typename Holds>
void players_first(std::vector<T>& items, int attempt, Holds&& holds_player) {
    if (attempt >= kFavouredTries) return;
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return holds_player(a) && !holds_player(b); });
}

// The cells an area attack marks: candidates shuffled, the miners' cells
// first in the first tries, each cell taken only while every chosen cell
// keeps a free neighbour.
template <typename Extra>
std::optional<std::vector<GridCell>> area_choice(Game& game, const BossState& boss, std::size_t n,
                                                 std::uint16_t warning, Zone zone, bool belts_first, Extra&& extra) {
    std::vector<GridCell> candidates;
    // The outermost ring of cells is left out of the search.
    for (std::int32_t r = 1; r <= game.height - 2; ++r)
        for (std::int32_t c = 1; c <= game.width - 2; ++c) {
            const GridCell cell{c, r};
            // Plain floor alone qualifies. Cells with bombs, cells in the zone and those the
            // caller's extra test refuses drop out too, once for all eight tries.
            if (game.tiles[cell_index(game, c, r)].kind != TileKind::Floor || cell_taken(game, boss, c, r)) continue;
            if (lying_bomb_on(game, cell) || zone.contains(cell) || !extra(cell)) continue;
            candidates.push_back(cell);
        }
    const std::vector<GridCell> targets = player_target_cells(game);
    // A cell counts as belt when its trick code is not 255.
    const auto belt = [&](GridCell c) { return trick_cell_code(game, c.col, c.row, false) != 255; };
    for (int attempt = 0; attempt < kTries; ++attempt) {
        shuffle(std::span(candidates), game.rng);
        players_first(candidates, attempt, [&](GridCell c) { return holds(targets, c); });
        if (belts_first)
            std::stable_sort(candidates.begin(), candidates.end(), [&](GridCell a, GridCell b) {
                // The second sort must respect the miners' cells again, or belts would overtake
                // them. In the first four tries the order is miners, belts, the rest; afterwards
                // belts, then the rest.
                const bool pa = attempt < kFavouredTries && holds(targets, a), pb = attempt < kFavouredTries && holds(targets, b);
                if (pa != pb) return pa;
                return belt(a) && !belt(b);
            });
        std::vector<GridCell> chosen;
        // Reads chosen as it stands at the moment of the call, so a neighbour that is itself
        // marked does not count as free.
        const auto free_neighbour = [&](GridCell c) {
            for (const Dir d : kAllDirs) {
                const GridCell nb{c.col + dir_dx(d), c.row + dir_dy(d)};
                if (walkable_at(game, nb.col, nb.row) && !cell_taken(game, boss, nb.col, nb.row) && !holds(chosen, nb))
                    return true;
            }
            return false;
        };
        for (const GridCell c : candidates) {
            if (chosen.size() >= n) break;
            chosen.push_back(c);
            // The whole choice is tested again after each addition, because a new cell can take
            // the last free neighbour of one chosen earlier. If it does, it is dropped and the
            // search goes on with the next candidate.
            if (!std::all_of(chosen.begin(), chosen.end(), free_neighbour)) chosen.pop_back();
        }
        // Fewer than n cells are accepted as long as there is one. The neighbour rule looks one
        // step ahead; the audit then decides whether the way out can be walked within the warning.
        if (!chosen.empty() && fair(game, boss, chosen, warning)) return chosen;
    }
    return std::nullopt;
}

std::optional<std::vector<GridCell>> area_choice(Game& game, const BossState& boss, std::size_t n,
                                                 std::uint16_t warning, Zone zone, bool belts_first = false) {
    return area_choice(game, boss, n, warning, zone, belts_first, [](GridCell) { return true; });
}

// point and linger are compared with the ticks left in the phase, so they count from its end and
// point is the larger.
struct StrikeTiming {
    std::uint16_t point;
    std::uint16_t linger;
    std::uint8_t cue;  // 255: none
};
// In each row point minus linger is 14, the steps a strike hits. Shards with a warning of 60 last
// 104 steps: they land at 44 left, hit until 31 and fade from 30. A phase missing from this table
// is not treated as a strike anywhere.
std::optional<StrikeTiming> strike_timing(BossPhaseKind kind) {
    switch (kind) {
        case BossPhaseKind::Rain: return StrikeTiming{26, 12, 255};
        case BossPhaseKind::Shards: return StrikeTiming{44, 30, 10};
        case BossPhaseKind::Bite: return StrikeTiming{44, 30, 11};
        case BossPhaseKind::Grab: return StrikeTiming{26, 12, 12};
        case BossPhaseKind::Swell: return StrikeTiming{26, 12, 14};
        case BossPhaseKind::Kegs: return StrikeTiming{20, 6, 9};
        case BossPhaseKind::Jet: return StrikeTiming{26, 12, 13};
        case BossPhaseKind::Tentacle: return StrikeTiming{50, 36, 15};
        case BossPhaseKind::Shots: return StrikeTiming{20, 6, 16};
        default: return std::nullopt;
    }
}

void begin_strike_phase(Game& game, BossState& boss, BossPhaseKind kind, std::vector<GridCell> cells, std::uint16_t warning) {
    // The kind must have a row in the timing table, as the result is used untested. The sum makes
    // the strike land exactly when the warning has run out.
    const std::uint16_t steps = static_cast<std::uint16_t>(warning + strike_timing(kind)->point);
    boss.cells = std::move(cells);
    boss.phase = BossPhase{kind, steps, steps};
    game.events.push_back(ev::BossWarning{});
    boss.counters[kMaeRetries] = 0;
}

std::size_t tiles_of(const Game& game, TileKind kind) {
    return static_cast<std::size_t>(std::count_if(game.tiles.begin(), game.tiles.end(), [&](const Tile& t) { return t.kind == kind; }));
}

bool barrels_kegs(Game& game, BossState& boss, const move::BarrisCaem& m) {
    std::vector<GridCell> cells;
    // The three barrels under the core come first, on those of their cells that are bare floor
    // without a bomb; a barrel still standing there is not replaced.
    for (const GridCell w : {GridCell{6, 8}, GridCell{7, 8}, GridCell{8, 8}})
        if (in_grid(game, w.col, w.row) && game.tiles[cell_index(game, w.col, w.row)].kind == TileKind::Floor &&
            !lying_bomb_on(game, w))
            cells.push_back(w);
    const std::size_t missing = cells.size(), barrels = tiles_of(game, TileKind::Barrel);
    // Keeps the hall at nine barrels or fewer. With 2 standing and 3 to be set under the core, a
    // move asking for 6 gets 4 more. At ten or above the subtraction would wrap below zero, so
    // that case gives 0.
    const std::size_t k = barrels + missing < 10 ? std::min<std::size_t>(m.celulas, 9 - barrels - missing) : 0;
    if (k > 0) {
        const std::vector<GridCell> weapons = cells;
        // Further barrels keep clear of the eight cells around each barrel planned under the core
        // and around each one already standing.
        const auto extra = [&](GridCell c) {
            for (const GridCell w : weapons)
                if (std::abs(w.col - c.col) <= 1 && std::abs(w.row - c.row) <= 1) return false;
            for (std::int32_t dr = -1; dr <= 1; ++dr)
                for (std::int32_t dc = -1; dc <= 1; ++dc)
                    if ((dr || dc) && in_grid(game, c.col + dc, c.row + dr) &&
                        game.tiles[cell_index(game, c.col + dc, c.row + dr)].kind == TileKind::Barrel)
                        return false;
            return true;
        };
        // Finding no place for the further barrels is not a failure; the ones under the core still
        // fall.
        if (auto more = area_choice(game, boss, k, m.aviso, kFrontDeep, false, extra))
            cells.insert(cells.end(), more->begin(), more->end());
    }
    // The further cells passed an audit by themselves, but together with the front ones they may
    // close a way out, so the full set is audited again.
    if (cells.empty() || !fair(game, boss, cells, m.aviso)) return false;
    begin_strike_phase(game, boss, BossPhaseKind::Kegs, std::move(cells), m.aviso);
    return true;
}

bool hands_grab(Game& game, BossState& boss, const move::Agarrao& m) {
    std::vector<GridCell> squares;
    // Collects the top left corners of free two by two squares. Stopping at height - 3 and width -
    // 3 keeps the second row and column off the outer ring.
    for (std::int32_t r = 1; r <= game.height - 3; ++r)
        for (std::int32_t c = 1; c <= game.width - 3; ++c) {
            bool ok = true;
            for (std::int32_t dr = 0; dr <= 1 && ok; ++dr)
                for (std::int32_t dc = 0; dc <= 1 && ok; ++dc)
                    ok = open_for_escape(game, boss, c + dc, r + dr);
            if (ok) squares.push_back({c, r});
        }
    const std::vector<GridCell> targets = player_target_cells(game);
    const auto nearest = [&](GridCell s) {
        std::int32_t best = INT32_MAX;
        for (const GridCell t : targets) best = std::min(best, std::abs(t.col - s.col) + std::abs(t.row - s.row));
        return best;
    };
    for (int attempt = 0; attempt < kTries; ++attempt) {
        shuffle(std::span(squares), game.rng);
        // Here the nearest squares lead in all the tries, not just the first four. The shuffle
        // before it decides between squares at equal distance.
        if (!targets.empty())
            std::stable_sort(squares.begin(), squares.end(), [&](GridCell a, GridCell b) { return nearest(a) < nearest(b); });
        std::vector<GridCell> chosen;
        for (const GridCell s : squares) {
            if (chosen.size() >= m.maos) break;
            // Corners two apart would make hands that touch, so three is the least distance on one
            // axis. Corners at columns 3 and 6 cover 3 to 4 and 6 to 7 and leave column 5 between
            // them.
            const bool close = std::any_of(chosen.begin(), chosen.end(), [&](GridCell o) {
                return std::abs(o.col - s.col) <= 2 && std::abs(o.row - s.row) <= 2;
            });
            if (!close) chosen.push_back(s);
        }
        std::vector<GridCell> cells;
        // Four cells a hand, corner first. mae_strike relies on this grouping to find each hand's
        // corner again from the flat list.
        for (const GridCell s : chosen)
            for (const GridCell o : {GridCell{0, 0}, GridCell{1, 0}, GridCell{0, 1}, GridCell{1, 1}})
                cells.push_back({s.col + o.col, s.row + o.row});
        if (!chosen.empty() && fair(game, boss, cells, m.aviso)) {
            begin_strike_phase(game, boss, BossPhaseKind::Grab, std::move(cells), m.aviso);
            return true;
        }
    }
    return false;
}

// Columns or rows kept at least two apart, the miners' first in the first
// tries; the cells of those lines a miner may stand on.
bool lines_attack(Game& game, BossState& boss, bool rows, std::uint8_t count, std::uint16_t warning, BossPhaseKind kind,
                  int attempt) {
    std::vector<std::int32_t> lines;
    // Lines are numbered within the outer ring, rows or columns by the flag.
    for (std::int32_t i = 1; i <= (rows ? game.height : game.width) - 2; ++i) lines.push_back(i);
    shuffle(std::span(lines), game.rng);
    const std::vector<GridCell> targets = player_target_cells(game);
    players_first(lines, attempt, [&](std::int32_t l) {
        return std::any_of(targets.begin(), targets.end(), [&](GridCell t) { return (rows ? t.row : t.col) == l; });
    });
    std::vector<std::int32_t> kept;
    for (const std::int32_t l : lines) {
        if (kept.size() >= count) break;
        if (std::none_of(kept.begin(), kept.end(), [&](std::int32_t k) { return std::abs(k - l) < 2; })) kept.push_back(l);
    }
    std::vector<GridCell> cells;
    // Jets list their cells column by column, shots row by row across the hall. The order matters
    // later, since mae_strike sends a cue for every third cell of the list.
    if (kind == BossPhaseKind::Jet) {
        for (const std::int32_t col : kept)
            for (std::int32_t r = 1; r <= game.height - 2; ++r)
                if (open_for_escape(game, boss, col, r)) cells.push_back({col, r});
    } else {
        for (std::int32_t r = 1; r <= game.height - 2; ++r)
            for (std::int32_t c = 1; c <= game.width - 2; ++c) {
                const std::int32_t line = rows ? r : c;
                if (std::find(kept.begin(), kept.end(), line) != kept.end() && open_for_escape(game, boss, c, r))
                    cells.push_back({c, r});
            }
    }
    if (cells.empty() || !fair(game, boss, cells, warning)) return false;
    begin_strike_phase(game, boss, kind, std::move(cells), warning);
    return true;
}

// Two columns over the lower hall or two rows across it, the band holding
// the most miners first.
struct Band {
    bool rows = false;
    std::int32_t first = 0;
    std::vector<GridCell> cells;
};
// Ranks the bands by the miners they hold and returns the first one that is fair. After the
// shuffle the stable sort leaves bands with equal counts in random order.
std::optional<Band> pick_band(Game& game, const BossState& boss, std::uint16_t warning) {
    std::vector<std::pair<bool, std::int32_t>> bands;
    // The number is the first of two neighbouring lines, so the last start is one short of the
    // inner edge. Column bands cover row 6 and below, and row bands start there.
    for (std::int32_t c = 1; c <= game.width - 3; ++c) bands.push_back({false, c});
    for (std::int32_t r = 6; r <= game.height - 3; ++r) bands.push_back({true, r});
    shuffle(std::span(bands), game.rng);
    const std::vector<GridCell> targets = player_target_cells(game);
    const auto held = [&](const std::pair<bool, std::int32_t>& b) {
        return std::count_if(targets.begin(), targets.end(), [&](GridCell t) {
            return b.first ? (t.row == b.second || t.row == b.second + 1)
                           : (t.row >= 6 && (t.col == b.second || t.col == b.second + 1));
        });
    };
    std::stable_sort(bands.begin(), bands.end(), [&](const auto& a, const auto& b) { return held(a) > held(b); });
    // Each band costs an audit, so the search ends after the twelve best.
    for (std::size_t i = 0; i < bands.size() && i < kBandTries; ++i) {
        Band band{bands[i].first, bands[i].second, {}};
        if (band.rows) {
            for (std::int32_t c = 1; c <= game.width - 2; ++c)
                for (const std::int32_t r : {band.first, band.first + 1})
                    if (open_for_escape(game, boss, c, r)) band.cells.push_back({c, r});
        } else {
            for (std::int32_t r = 6; r <= game.height - 2; ++r)
                for (const std::int32_t c : {band.first, band.first + 1})
                    if (open_for_escape(game, boss, c, r)) band.cells.push_back({c, r});
        }
        if (!band.cells.empty() && fair(game, boss, band.cells, warning)) return band;
    }
    return std::nullopt;
}

// Looks at the first miner in slot order that can be struck. With none the answer is false, and
// the wave then runs to the right.
bool first_target_left(const Game& game) {
    const std::vector<GridCell> targets = player_target_cells(game);
    return !targets.empty() && targets.front().col < game.width / 2;
}

bool arm_attack(Game& game, BossState& boss, const move::Braco& m) {
    auto band = pick_band(game, boss, m.aviso);
    if (!band) return false;
    // Protects the division by the speed further down.
    const std::int32_t v = std::max<std::int32_t>(m.velocidade, 1);
    BossMarker arm{0, 0, 0, static_cast<std::uint8_t>(MaePartKind::Arm)};
    std::int32_t run = 0;
    Dir dir = Dir::Down;
    if (!band->rows) {
        // Positions count 256 to a cell. A band of columns 4 and 5 puts the arm at 1280, the
        // border between the two; 1408 is the middle of row 5, just above the band.
        arm.col = band->first * 256 + 256;
        arm.row = 1408;
        run = (game.height - 5) * 256;
    } else {
        arm.row = band->first * 256 + 256;
        const std::vector<GridCell> targets = player_target_cells(game);
        // The arm enters from the side away from the first miner and sweeps towards it. 128 is the
        // middle of column 0, and the other start is the middle of the last column, 3712 in a hall
        // 15 wide.
        if (targets.empty() || targets.front().col >= game.width / 2) {
            arm.col = 128;
            dir = Dir::Right;
        } else {
            arm.col = (game.width - 2) * 256 + 384;
            dir = Dir::Left;
        }
        run = (game.width - 1) * 256;
    }
    // The marker has no field for a direction, so the tag carries it for mae_arm_step.
    arm.tag = static_cast<std::uint8_t>(dir);
    boss.markers.push_back(arm);
    boss.cells = std::move(band->cells);
    boss.facing = dir;
    boss.counters[kMaeArmWarning] = m.aviso;
    // Warning, sweep and a tail of 17 steps. In a hall 13 high the run is 2048; at speed 28 it
    // takes 73 steps, so a warning of 60 gives 150. The tail makes sure the arm covers its run
    // before mae_arm_step removes it at 16 ticks left.
    const auto steps = static_cast<std::uint16_t>(std::min<std::int32_t>(m.aviso + run / v + 17, 65535));
    boss.phase = BossPhase{BossPhaseKind::Arm, steps, steps};
    game.events.push_back(ev::BossWarning{});
    boss.counters[kMaeRetries] = 0;
    return true;
}

void cue_at(Game& game, std::uint8_t which, GridCell at) {
    game.events.push_back(ev::BossCue{BossKind::MaeKelmita, which, at.col, at.row});
}

void light_bomb_on(Game& game, GridCell c) {
    for (Bomb& b : game.bombs)
        if (is_live(b.state) && cell_of(b.x) == c.col && cell_of(b.y) == c.row) {
            // The bomb is not blown up here; its fuse is set to run out. One bomb a cell is lit.
            b.fuse = 0;
            return;
        }
}

void rocks_fall(Game& game, const BossState& boss) {
    std::size_t rocks = tiles_of(game, TileKind::Crate);
    const BodyRect body = body_rect(boss);
    for (const GridCell c : boss.cells) {
        // The falling rock is reported and lights a bomb on each marked cell, whether or not a
        // crate remains there afterwards.
        game.events.push_back(ev::BossRock{c.col, c.row});
        light_bomb_on(game, c);
        const bool miner = std::any_of(game.players.begin(), game.players.end(), [&](const Player& p) {
            return p.alive && cell_of(p.x) == c.col && cell_of(p.y) == c.row;
        });
        bool clear = true;
        // A crate stays only where the eight cells around it hold no wall, no crate and no part of
        // the boss. Crates from this same rain count too, so two marked cells side by side leave
        // one crate at most.
        for (std::int32_t dr = -1; dr <= 1 && clear; ++dr)
            for (std::int32_t dc = -1; dc <= 1 && clear; ++dc) {
                if (!dr && !dc) continue;
                const std::int32_t nc = c.col + dc, nr = c.row + dr;
                if (!in_grid(game, nc, nr)) {
                    clear = false;
                    continue;
                }
                const TileKind k = game.tiles[cell_index(game, nc, nr)].kind;
                clear = k != TileKind::Wall && k != TileKind::Crate && !body.contains(nc, nr);
            }
        // A miner or a live bomb on the cell, the one just lit included, also keeps the crate
        // away.
        if (miner || !clear || rocks >= kMaxRocks || lying_bomb_on(game, c)) continue;
        ++rocks;
        Tile& t = game.tiles[cell_index(game, c.col, c.row)];
        mark_row_written(game.written, c.row);
        if (t.kind != TileKind::Floor) continue;
        t = crate_tile();
        // The crate is noted as rubble in the Escorada state, under the bit col + row * width. In
        // a hall 15 wide, (4, 7) is bit 109. The second trick's state is tried when the first is
        // of another kind.
        const auto mark = [&](TrickState& s) {
            if (auto* e = std::get_if<trick_state::Escorada>(&s)) {
                e->rubble.set(static_cast<std::uint32_t>(c.col + c.row * game.width));
                return true;
            }
            return false;
        };
        if (!mark(game.trick_state) && game.second_trick) mark(game.second_trick_state);
    }
}

}  // namespace

}  // namespace kestrova::core::mae_attacks

namespace kestrova::core {

std::vector<GridCell> player_target_cells(const Game& game) {
    std::vector<GridCell> out;
    for (const Player& p : game.players)
        if (p.alive && !p.downed() && p.protect_timer == 0) out.push_back({cell_of(p.x), cell_of(p.y)});
    return out;
}

bool cell_taken(const Game& game, const BossState& boss, std::int32_t col, std::int32_t row) {
    if (body_rect(boss).contains(col, row)) return true;
    for (const BossMarker& m : boss.markers)
        if (m.timer == static_cast<std::uint8_t>(MaePartKind::Hand) && col >= m.col && col <= m.col + 1 && row >= m.row &&
            row <= m.row + 1)
            return true;
    return game.mode == Mode::Campaign && mimic_asleep_on(game, col, row);
}

// Both answers come from one table row, so a kind that has a point has a linger as well. act and
// the warnings depend on that when they read the linger untested.
std::optional<std::uint16_t> mae_strike_point(BossPhaseKind kind) {
    const auto t = mae_attacks::strike_timing(kind);
    return t ? std::optional<std::uint16_t>(t->point) : std::nullopt;
}
std::optional<std::uint16_t> mae_linger(BossPhaseKind kind) {
    const auto t = mae_attacks::strike_timing(kind);
    return t ? std::optional<std::uint16_t>(t->linger) : std::nullopt;
}

bool start_attack(Game& game, BossState& boss, const MoveDef& move) {
    using namespace mae_attacks;
    if (const auto* m = std::get_if<move::Chuva>(&move)) {
        auto cells = area_choice(game, boss, m->sombras, m->aviso, kFrontDeep);
        if (!cells) return false;
        begin_strike_phase(game, boss, BossPhaseKind::Rain, std::move(*cells), m->aviso);
        return true;
    }
    if (const auto* m = std::get_if<move::Cristais>(&move)) {
        auto cells = area_choice(game, boss, m->celulas, m->aviso, kFrontNear);
        if (!cells) return false;
        begin_strike_phase(game, boss, BossPhaseKind::Shards, std::move(*cells), m->aviso);
        return true;
    }
    if (const auto* m = std::get_if<move::Mordida>(&move)) {
        // Bites and tentacles pass an empty zone, so unlike rain and crystals they may land right
        // in front of the core.
        auto cells = area_choice(game, boss, m->celulas, m->aviso, Zone{}, m->esteiras);
        if (!cells) return false;
        begin_strike_phase(game, boss, BossPhaseKind::Bite, std::move(*cells), m->aviso);
        return true;
    }
    if (const auto* m = std::get_if<move::Tentaculos>(&move)) {
        auto cells = area_choice(game, boss, m->celulas, m->aviso, Zone{});
        if (!cells) return false;
        begin_strike_phase(game, boss, BossPhaseKind::Tentacle, std::move(*cells), m->aviso);
        return true;
    }
    if (const auto* m = std::get_if<move::BarrisCaem>(&move)) return barrels_kegs(game, boss, *m);
    if (const auto* m = std::get_if<move::Agarrao>(&move)) return hands_grab(game, boss, *m);
    if (const auto* m = std::get_if<move::Jatos>(&move)) {
        // Each try draws new columns, and the try number decides whether the miners' columns still
        // lead.
        for (int attempt = 0; attempt < kTries; ++attempt)
            if (lines_attack(game, boss, false, m->faixas, m->aviso, BossPhaseKind::Jet, attempt)) {
                boss.facing = Dir::Up;
                return true;
            }
        return false;
    }
    if (const auto* m = std::get_if<move::Tiros>(&move)) {
        for (int attempt = 0; attempt < kTries; ++attempt) {
            // Rows or columns are drawn anew in each try, so a hall where one direction has no
            // fair placement can still get the other.
            const bool rows = (splitmix64_next(game.rng) & 1) != 0;
            if (lines_attack(game, boss, rows, m->linhas, m->aviso, BossPhaseKind::Shots, attempt)) return true;
        }
        return false;
    }
    if (const auto* m = std::get_if<move::Onda>(&move)) {
        auto band = pick_band(game, boss, m->aviso);
        if (!band) return false;
        boss.facing = !band->rows ? Dir::Down : first_target_left(game) ? Dir::Left : Dir::Right;
        begin_strike_phase(game, boss, BossPhaseKind::Swell, std::move(band->cells), m->aviso);
        return true;
    }
    if (const auto* m = std::get_if<move::Braco>(&move)) return arm_attack(game, boss, *m);
    return false;
}

// Chooses cells without starting a phase, because the Core phase is running and has to go on;
// core_step keeps the timer.
std::optional<std::vector<GridCell>> core_tentacles(Game& game, const BossState& boss, std::uint8_t count,
                                                    std::uint16_t warning) {
    return mae_attacks::area_choice(game, boss, count, warning, mae_attacks::kFrontNear);
}

void mae_strike(Game& game, BossState& boss, const BossSpec& def) {
    using namespace mae_attacks;
    const BossPhaseKind kind = boss.phase.kind;
    const auto timing = strike_timing(kind);
    if (!timing) return;
    // Rain has no cue here because rocks_fall reports each rock by an event of its own.
    if (timing->cue != 255) {
        // These three mark long runs of cells, so after the first one every third sends a cue: ten
        // cells of a wave give cue 14 at index 0 and cue 46 at 3, 6 and 9.
        const bool sparse = kind == BossPhaseKind::Swell || kind == BossPhaseKind::Jet || kind == BossPhaseKind::Shots;
        for (std::size_t i = 0; i < boss.cells.size(); ++i) {
            if (i == 0)
                cue_at(game, timing->cue, boss.cells[0]);
            else if (!sparse || i % 3 == 0)
                cue_at(game, static_cast<std::uint8_t>(timing->cue + kFurtherCue), boss.cells[i]);
        }
    }
    switch (kind) {
        case BossPhaseKind::Rain: rocks_fall(game, boss); break;
        case BossPhaseKind::Grab: {
            // The cycle moves on only when the phase has ended, so the current move is still the
            // grab that started it and gives the hands' rest.
            const MoveDef* move = current_cycle_move(boss, def);
            const auto* grab = move ? std::get_if<move::Agarrao>(move) : nullptr;
            const auto rest = static_cast<std::uint8_t>(grab ? std::min<std::uint16_t>(grab->descanso, kHandRestMost) : kHandRestDefault);
            // Steps through the groups of four that hands_grab laid down and takes the first of
            // each as the hand's corner. A bomb caught beneath a hand is lit.
            for (std::size_t i = 0; i + 3 < boss.cells.size(); i += 4) {
                for (std::size_t k = 0; k < 4; ++k) light_bomb_on(game, boss.cells[i + k]);
                boss.markers.push_back({boss.cells[i].col, boss.cells[i].row, rest, static_cast<std::uint8_t>(MaePartKind::Hand)});
            }
            break;
        }
        case BossPhaseKind::Kegs: {
            // The miners are struck first and looked for afterwards, so the test below sees who is
            // still alive on the cell.
            strike_players_on(game, boss.cells);
            for (const GridCell c : boss.cells) {
                const bool miner = std::any_of(game.players.begin(), game.players.end(), [&](const Player& p) {
                    return p.alive && cell_of(p.x) == c.col && cell_of(p.y) == c.row;
                });
                Tile& t = game.tiles[cell_index(game, c.col, c.row)];
                mark_row_written(game.written, c.row);
                // A barrel replaces floor or an item lying there. Cells with a miner or a live
                // bomb stay as they are.
                if (!miner && !lying_bomb_on(game, c) && (t.kind == TileKind::Floor || t.kind == TileKind::ItemTile))
                    t = Tile{TileKind::Barrel, 0, 0};
            }
            break;
        }
        default: break;
    }
}

bool mae_arm_step(Game& game, BossState& boss, const BossSpec& def) {
    using namespace mae_attacks;
    const MoveDef* move = current_cycle_move(boss, def);
    const auto* arm_move = move ? std::get_if<move::Braco>(move) : nullptr;
    // The speed is read from the move again at each step, so the sweep matches the length
    // arm_attack worked out from it.
    const std::int32_t v = arm_move ? arm_move->velocidade : kArmSpeedDefault;
    const auto arm_it = std::find_if(boss.markers.begin(), boss.markers.end(), [](const BossMarker& m) {
        return m.timer == static_cast<std::uint8_t>(MaePartKind::Arm);
    });
    std::uint16_t& warning = boss.counters[kMaeArmWarning];
    if (warning != 0) {
        // The arm stands still through the warning. The step that brings it to 0 sends the cue,
        // and the first movement comes with the next one.
        if (--warning == 0 && arm_it != boss.markers.end()) cue_at(game, 17, {cell_of(arm_it->col), cell_of(arm_it->row)});
    } else if (arm_it != boss.markers.end()) {
        const Dir d = static_cast<Dir>(arm_it->tag);
        arm_it->col += dir_dx(d) * v;
        arm_it->row += dir_dy(d) * v;
        const BossMarker arm = *arm_it;
        for (std::size_t s = 0; s < game.players.size(); ++s) {
            Player& p = game.players[s];
            // Hits reach just under one cell to each side of the arm's middle. As that middle runs
            // along the border of two lines, both lines of the band are covered.
            if (!player_standing(p) || std::abs(p.x - arm.col) > 255 || std::abs(p.y - arm.row) > 255) continue;
            const GridCell at{cell_of(p.x), cell_of(p.y)};
            strike_players_on(game, std::span(&at, 1));
        }
        const bool inside = arm.col >= -256 && arm.col <= game.width * 256 + 256 && arm.row >= -256 &&
                            arm.row <= game.height * 256 + 256;
        // The arm goes once it is more than a cell outside the hall or 16 ticks remain. Its cells
        // go with it, which ends the warning while the phase runs out.
        if (!(inside && boss.phase.ticks > 16)) {
            boss.markers.erase(arm_it);
            boss.cells.clear();
        }
    }
    if (boss.phase.ticks >= 2) {
        --boss.phase.ticks;
        return false;
    }
    // Clears up in case the phase was too short for the removal above, so no arm is left for the
    // next sweep to find. The true result makes act move the cycle on.
    std::erase_if(boss.markers, [](const BossMarker& m) { return m.timer == static_cast<std::uint8_t>(MaePartKind::Arm); });
    boss.cells.clear();
    return true;
}

}  // namespace kestrova::core
