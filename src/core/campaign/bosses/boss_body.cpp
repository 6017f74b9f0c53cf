/*
 * Turns a boss's centre and size into grid cells and answers questions about them. body_rect does
 * the rounding for the whole body, and the cover tests, the cell list and the rear edge all build
 * on it, so a change there moves them together. Slammed hands are worked out apart, from their
 * markers, and nearest_free_point uses them to pass over blocked places. Nothing here changes the
 * boss or checks the grid's bounds.
 */
#include "core/campaign/bosses/boss_body.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kestrova::core {

namespace {

// Indexed by the phase kind's number, so the order must follow that enum. A kind added without its
// name here shifts the later names or leaves an empty one at the end.
constexpr std::array<std::string_view, kBossPhaseCount> kPoses = {
    "entrada", "mira", "aviso", "investida", "atordoada", "chuva", "invocar", "pausa", "morte", "anda",
    "planta", "ri", "tonto", "sumido", "garra", "golpe", "janela", "cristais", "giro", "gira",
    "abre", "aberta", "mordida", "cava", "bote", "sobe", "esmagado", "come", "para", "apito",
    "corre", "vapor", "caldeira", "desperta", "olho", "troca", "agarra", "varre", "agacha", "salto",
    "pousa", "fria", "sopro", "bolas", "esquenta", "nada", "escuta", "emerge", "pulo", "encalha",
    "mergulha", "onda", "enche", "bate", "abrindo", "ventriculo", "modulo", "transforma", "fenda", "nucleo",
    "barris", "carrinhos", "jatos", "tentaculos", "tiros", "braco",
};

}  // namespace

// Arithmetic shifts floor toward minus infinity, as the rectangle wants for
// bodies partly left of or above the grid. A body without size has no
// cells, though the bounds of one of width 0 on a cell's centre would meet.
BodyRect body_rect(const BossState& boss) {
    if (boss.w <= 0 || boss.h <= 0) return {};
    const std::int64_t half_w = std::int64_t{boss.w} * 128, half_h = std::int64_t{boss.h} * 128;
    // The far edge is exclusive, hence the - 1: x = 512 and w = 2 cover columns 1 and 2, where 768
    // >> 8 would add column 3. Between cells a body covers one more: x = 600 gives columns 1 to 3.
    return {(boss.x - half_w) >> 8, (boss.x + half_w - 1) >> 8, (boss.y - half_h) >> 8, (boss.y + half_h - 1) >> 8};
}

bool boss_covers_cell(const BossState& boss, std::int32_t column, std::int32_t row) {
    return body_rect(boss).contains(column, row);
}

// Hiding does not empty the rectangle, so boss_covers_cell still answers true for a hidden boss.
bool shown_body_covers(const BossState& boss, std::int32_t column, std::int32_t row) {
    return !boss.hidden && boss_covers_cell(boss, column, row);
}

std::vector<GridCell> body_cells(const BossState& boss) {
    const BodyRect r = body_rect(boss);
    std::vector<GridCell> out;
    // Must come before the reserve, where a negative count would become a huge size.
    if (r.col1 < r.col0 || r.row1 < r.row0) return out;
    out.reserve(static_cast<std::size_t>((r.col1 - r.col0 + 1) * (r.row1 - r.row0 + 1)));
    for (std::int64_t row = r.row0; row <= r.row1; ++row)
        for (std::int64_t col = r.col0; col <= r.col1; ++col)
            out.push_back({static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)});
    return out;
}

std::vector<GridCell> rear_edge_cells(const BossState& boss) {
    const BodyRect r = body_rect(boss);
    std::vector<GridCell> out;
    if (r.col1 < r.col0 || r.row1 < r.row0) return out;
    const auto cell = [](std::int64_t col, std::int64_t row) {
        return GridCell{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)};
    };
    switch (boss.facing) {
        case Dir::Up:
        case Dir::Down: {
            // The rear is the side away from the facing: over columns 1 to 2 and rows 3 to 5, Up
            // gives (1, 5) and (2, 5), while Left gives column 2 in all three rows.
            const std::int64_t row = boss.facing == Dir::Up ? r.row1 : r.row0;
            for (std::int64_t col = r.col0; col <= r.col1; ++col) out.push_back(cell(col, row));
            break;
        }
        case Dir::Left:
        case Dir::Right: {
            const std::int64_t col = boss.facing == Dir::Left ? r.col1 : r.col0;
            for (std::int64_t row = r.row0; row <= r.row1; ++row) out.push_back(cell(col, row));
            break;
        }
    }
    return out;
}

std::string_view pose_name(const BossPhase& phase) {
    const auto i = static_cast<std::size_t>(phase.kind);
    return i < kPoses.size() ? kPoses[i] : std::string_view{};
}

bool hand_covers_cell(std::span<const BossMarker> hands, std::int32_t column, std::int32_t row) {
    // Only the first two markers are read as hands; later entries never block a cell.
    for (std::size_t i = 0; i < hands.size() && i < 2; ++i) {
        const BossMarker& h = hands[i];
        if (h.tag != kHandSlammed) continue;
        // Here the marker holds a point in 1/256 cell, the middle of a 2 x 2 block: 1024 gives
        // (1024 - 256) >> 8 = 3, so columns 3 and 4.
        const std::int32_t c = (h.col - 256) >> 8, r = (h.row - 256) >> 8;
        if (column >= c && column <= c + 1 && row >= r && row <= r + 1) return true;
    }
    return false;
}

std::optional<PointCandidate> nearest_free_point(std::span<const PointCandidate> candidates,
                                                 std::span<const GridCell> taken,
                                                 std::span<const BossMarker> hands, std::int32_t a,
                                                 std::int32_t b) {
    const auto free = [&](GridCell c) {
        return !hand_covers_cell(hands, c.col, c.row) &&
               std::find(taken.begin(), taken.end(), c) == taken.end();
    };
    std::optional<PointCandidate> best;
    std::int64_t best_d = 0;
    for (const PointCandidate& p : candidates) {
        // Both the point and the place to stand for it must be free, though only the point counts
        // for the distance.
        if (!free(p.cell) || !free(p.stand)) continue;
        const std::int64_t d =
            std::abs(std::int64_t{p.cell.col} - a) + std::abs(std::int64_t{p.cell.row} - b);
        // The strict comparison leaves a tie with the earlier candidate: from (5, 5), cells (3, 5)
        // and (5, 7) are both 2 away and the first listed wins. The result stays empty when none
        // is free.
        if (!best || d < best_d) {
            best = p;
            best_d = d;
        }
    }
    return best;
}

}  // namespace kestrova::core
