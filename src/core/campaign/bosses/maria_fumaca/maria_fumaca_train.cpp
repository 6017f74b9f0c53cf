// The train's shape, worked out from the record each time it is asked: the
// match asks whether the train covers a cell for nearly every cell it looks
// at, so nothing here allocates but the short cell lists, and the trail is
// walked once for all four cars.
#include <algorithm>
#include <cstdlib>

#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core::mft {

namespace {

constexpr std::int32_t kRankGap = 768;       // three cells between ranks
constexpr std::int32_t kCarOffset = 128;     // and half a cell more
constexpr std::int32_t kLagUnit = 16;
constexpr std::uint8_t kLagFall = 3;
constexpr std::int32_t kHeadHalf = 512;      // the locomotive's half-length
constexpr std::int32_t kCarHalf = 384;
constexpr std::int32_t kHalfWidth = 256;
constexpr std::uint16_t kSteamDefault = 30;

const TrickCell* trick_at(const MapLayout& layout, std::int32_t col, std::int32_t row) {
    if (col < 0 || row < 0 || col >= layout.width || row >= layout.height) return nullptr;
    const auto i = static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(layout.width);
    return i < layout.trick_cells.size() ? &layout.trick_cells[i] : nullptr;
}

bool car_alive(const BossState& boss, std::size_t e) { return e < boss.markers.size() && boss.markers[e].tag != 0; }

std::int32_t half_along(std::size_t piece) { return piece == 0 ? kHeadHalf : kCarHalf; }

// Every piece stands on the trail within its farthest car's distance of the
// locomotive, and a box reaches at most two cells from its piece: a cell
// farther than that from the locomotive's cell and from each trail cell up
// to that distance is covered by nothing. The match asks about most cells
// of the grid every step, and most are far from the train.
bool near_train(const BossState& boss, std::int32_t col, std::int32_t row) {
    const auto near = [&](std::int32_t c, std::int32_t r) { return std::abs(c - col) <= 2 && std::abs(r - row) <= 2; };
    if (near(cell_of(boss.x), cell_of(boss.y))) return true;
    std::int32_t reach = 0, rank = 0;
    for (std::size_t e = 1; e < kTrainPieces; ++e)
        if (car_alive(boss, e)) reach = std::max(reach, kRankGap * ++rank + kLagUnit * boss.markers[e].timer + kCarOffset);
    // The first leg may be short of a cell; every later one is a cell long.
    const std::size_t cells = static_cast<std::size_t>(reach / 256) + 2;
    for (std::size_t k = 0; k < boss.trail.size() && k < cells; ++k)
        if (near(boss.trail[k].col, boss.trail[k].row)) return true;
    return false;
}

}  // namespace

}  // namespace kestrova::core::mft

namespace kestrova::core {


std::uint8_t rail_links(const MapLayout& layout, std::int32_t col, std::int32_t row) {
    const TrickCell* t = mft::trick_at(layout, col, row);
    return t && t->tag == TrickTag::Rail ? static_cast<std::uint8_t>(t->first & 0x0F) : 0;
}

bool rail_station(const MapLayout& layout, std::int32_t col, std::int32_t row) {
    const TrickCell* t = mft::trick_at(layout, col, row);
    return t && t->tag == TrickTag::Rail && (t->first & 0x0F) != 0 && t->second == 1;
}

RailTrace trace_rail_back(GridCell start, Dir excluded, const MapLayout& layout) {
    RailTrace out{{start}, excluded};
    Dir back = excluded;
    GridCell at = start;
    while (out.cells.size() < kTrailCells) {
        const std::uint8_t links = rail_links(layout, at.col, at.row);
        if (links == 0) break;
        const std::uint8_t exits = links & static_cast<std::uint8_t>(~rail_link_bit(back));
        if (exits == 0) break;
        Dir d = dir_reverse(back);
        if (!(exits & rail_link_bit(d)))
            for (const Dir e : kAllDirs)
                if (exits & rail_link_bit(e)) {
                    d = e;
                    break;
                }
        const GridCell next{at.col + dir_dx(d), at.row + dir_dy(d)};
        if (rail_links(layout, next.col, next.row) == 0) break;
        out.cells.push_back(next);
        back = dir_reverse(d);
        at = next;
    }
    return out;
}

bool advance_locomotive(BossState& boss, std::int32_t speed) {
    std::int64_t budget = speed;
    for (;;) {
        if (boss.x == cell_centre(cell_of(boss.x)) && boss.y == cell_centre(cell_of(boss.y))) {
            const GridCell here{cell_of(boss.x), cell_of(boss.y)};
            if (boss.trail.empty() || boss.trail.front() != here) {
                boss.trail.insert(boss.trail.begin(), here);
                if (boss.trail.size() > kTrailCells) boss.trail.resize(kTrailCells);
            }
            if (boss.cells.empty()) return true;
            if (boss.cells.front() == here) {
                boss.cells.erase(boss.cells.begin());
                if (boss.cells.empty()) return true;
            }
            const GridCell next = boss.cells.front();
            boss.facing = rail_step_dir(std::int64_t{cell_centre(next.col)} - boss.x, std::int64_t{cell_centre(next.row)} - boss.y);
            boss.heading = boss.facing;
        }
        if (budget <= 0) return false;
        if (boss.cells.empty()) return true;
        const GridCell next = boss.cells.front();
        const std::int64_t left =
            std::llabs(std::int64_t{cell_centre(next.col)} - boss.x) + std::llabs(std::int64_t{cell_centre(next.row)} - boss.y);
        const auto m = static_cast<std::int32_t>(std::min(budget, left));
        boss.x += dir_dx(boss.facing) * m;
        boss.y += dir_dy(boss.facing) * m;
        budget -= m;
        // A route cell not straight ahead (a record from elsewhere) would
        // be passed by forever: stop on the centre reached instead.
        if (m == 0) return false;
    }
}

TrainPlacements train_car_positions(const BossState& boss) {
    TrainPlacements out{};
    out[0] = {boss.x, boss.y, static_cast<std::uint8_t>(boss.facing)};
    if (boss.trail.empty()) {
        for (std::size_t e = 1; e < kTrainPieces; ++e)
            if (mft::car_alive(boss, e)) out[e] = out[0];
        return out;
    }
    // How far behind the locomotive each living car sits along the trail,
    // nearest first (a car's lag may put it behind the next one).
    std::array<std::int64_t, kTrainPieces - 1> behind{};
    std::array<std::size_t, kTrainPieces - 1> car{};
    std::size_t cars = 0;
    std::int64_t rank = 0;
    for (std::size_t e = 1; e < kTrainPieces; ++e) {
        if (!mft::car_alive(boss, e)) continue;
        ++rank;
        const std::int64_t h = mft::kRankGap * rank + std::int64_t{mft::kLagUnit} * boss.markers[e].timer + mft::kCarOffset;
        std::size_t k = cars++;
        for (; k > 0 && behind[k - 1] > h; --k) behind[k] = behind[k - 1], car[k] = car[k - 1];
        behind[k] = h;
        car[k] = e;
    }
    // One walk from the locomotive along the trail's centres, placing each
    // car on the leg it falls on, facing from the leg's centre back toward
    // where the walk came from; it stops once every car is placed.
    std::size_t placed = 0;
    std::int32_t cx = boss.x, cy = boss.y;
    std::int64_t walked = 0;
    Dir last = boss.facing;
    for (const GridCell c : boss.trail) {
        if (placed == cars) break;
        const std::int32_t tx = cell_centre(c.col), ty = cell_centre(c.row);
        const std::int64_t dx = std::int64_t{cx} - tx, dy = std::int64_t{cy} - ty;
        const std::int64_t d = std::llabs(dx) + std::llabs(dy);
        if (d > 0) {
            last = rail_step_dir(dx, dy);
            for (; placed < cars && behind[placed] <= walked + d; ++placed) {
                // Toward the leg's centre, along x first for a leg that is
                // not straight (a record from elsewhere).
                std::int64_t rest = behind[placed] - walked;
                const std::int64_t mx = std::min<std::int64_t>(rest, std::llabs(dx));
                rest -= mx;
                const std::int64_t x = cx + (tx >= cx ? mx : -mx);
                const std::int64_t y = cy + (ty >= cy ? rest : -rest);
                out[car[placed]] = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::uint8_t>(last)};
            }
            walked += d;
        }
        cx = tx, cy = ty;
    }
    // Cars the trail is too short for sit on its last centre.
    for (; placed < cars; ++placed) out[car[placed]] = {cx, cy, static_cast<std::uint8_t>(last)};
    return out;
}

void update_train(BossState& boss) {
    for (std::size_t e = 1; e < kTrainPieces && e < boss.markers.size(); ++e)
        boss.markers[e].timer = static_cast<std::uint8_t>(boss.markers[e].timer > mft::kLagFall ? boss.markers[e].timer - mft::kLagFall : 0);
    const TrainPlacements at = train_car_positions(boss);
    for (std::size_t i = 0; i < kTrainPieces && i < boss.markers.size(); ++i) {
        if (at[i].facing == kNoPiece) continue;
        boss.markers[i].col = at[i].x;
        boss.markers[i].row = at[i].y;
    }
}

std::optional<std::uint8_t> train_part_at(const BossState& boss, std::int32_t col, std::int32_t row) {
    if (!mft::near_train(boss, col, row)) return std::nullopt;
    const TrainPlacements at = train_car_positions(boss);
    const std::int64_t a = cell_centre(col), b = cell_centre(row);
    std::optional<std::uint8_t> best;
    std::int64_t best_d = 0;
    for (std::size_t i = 0; i < kTrainPieces; ++i) {
        if (at[i].facing == kNoPiece) continue;
        const std::int64_t dx = std::llabs(a - at[i].x), dy = std::llabs(b - at[i].y);
        const bool vertical = dir_is_vertical(static_cast<Dir>(at[i].facing));
        const std::int64_t along = vertical ? dy : dx, across = vertical ? dx : dy;
        if (along > mft::half_along(i) || across >= mft::kHalfWidth) continue;
        if (!best || dx + dy < best_d) {
            best = static_cast<std::uint8_t>(i);
            best_d = dx + dy;
        }
    }
    return best;
}

bool train_touches_point(const BossState& boss, std::int32_t x, std::int32_t y) {
    const TrainPlacements at = train_car_positions(boss);
    for (std::size_t i = 0; i < kTrainPieces; ++i) {
        if (at[i].facing == kNoPiece) continue;
        const std::int64_t dx = std::llabs(std::int64_t{x} - at[i].x), dy = std::llabs(std::int64_t{y} - at[i].y);
        const bool vertical = dir_is_vertical(static_cast<Dir>(at[i].facing));
        if ((vertical ? dy : dx) < mft::half_along(i) && (vertical ? dx : dy) < mft::kHalfWidth) return true;
    }
    return false;
}

std::size_t locomotive_side_cells(const Game& game, const BossState& boss, std::span<GridCell> out) {
    const std::int32_t cx = cell_of(boss.x), cy = cell_of(boss.y);
    const bool wide = (boss.counters[kTrainFlags] & kWideSteam) != 0;
    // Offsets along the track from the rear to the front.
    std::array<std::int32_t, 3> offsets{0, 0, 0};
    std::size_t count = 1;
    if (wide) {
        const std::int32_t rear = boss.facing == Dir::Up || boss.facing == Dir::Left ? 1 : -1;
        offsets = {rear, 0, -rear};
        count = 3;
    }
    std::size_t n = 0;
    const bool vertical = dir_is_vertical(boss.facing);
    const auto consider = [&](std::int32_t col, std::int32_t row) {
        if (!in_grid(game, col, row)) return;
        const TileKind k = game.tiles[cell_index(game, col, row)].kind;
        if (k != TileKind::Floor && k != TileKind::ItemTile) return;
        if (n == out.size() || train_part_at(boss, col, row)) return;
        out[n++] = {col, row};
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t o = offsets[i];
        if (vertical) {
            consider(cx - 1, cy + o);
            consider(cx + 1, cy + o);
        } else {
            consider(cx + o, cy - 1);
            consider(cx + o, cy + 1);
        }
    }
    return n;
}

std::vector<GridCell> locomotive_side_cells(const Game& game, const BossState& boss) {
    std::array<GridCell, kSteamCells> cells{};
    const std::size_t n = locomotive_side_cells(game, boss, cells);
    return {cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<GridCell> locomotive_cells(std::int32_t width, std::int32_t height, const BossState& boss) {
    std::vector<GridCell> out;
    const std::int32_t cx = cell_of(boss.x), cy = cell_of(boss.y);
    for (std::int32_t r = cy - 2; r <= cy + 2; ++r)
        for (std::int32_t c = cx - 2; c <= cx + 2; ++c) {
            if (c < 0 || r < 0 || c >= width || r >= height) continue;
            const auto part = train_part_at(boss, c, r);
            if (part && *part == 0) out.push_back({c, r});
        }
    return out;
}

std::uint16_t steam_release_steps(const BossSpec& def, std::uint8_t stage) {
    const auto* steam = first_cycle_move<move::Vapor>(def, stage);
    return steam ? steam->duracao : mft::kSteamDefault;
}

}  // namespace kestrova::core
