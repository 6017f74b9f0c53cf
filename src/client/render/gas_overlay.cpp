/*
 * Computes, for one cell at a time, which gas tile and which drifting puff to show. Both lookups
 * first ask gas_active and in_arena, then take one of two paths: distance from the safe zone in a
 * battle royale, or distance behind the front of the collapsed columns. All motion derives from
 * the frame's clock and the cell's hash, so equal inputs give equal pictures.
 */
#include "client/render/gas_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova::client::render {

namespace {

constexpr float kQuarter = std::numbers::pi_v<float> / 2;

bool in_arena(const GasFrame& f, std::int32_t c, std::int32_t r) {
    return c >= 0 && r >= 0 && c < f.width && r < f.height;
}

bool outside_zone(const core::CellRect& z, std::int32_t c, std::int32_t r) {
    return c < z.x || r < z.y || c > z.x + z.w - 1 || r > z.y + z.h - 1;
}

// Side 0 eats in from the left, side 1 from the right: with width 15 and 3 columns, side 1 covers
// columns 12 to 14. The count is widened to 64 bits so the subtraction cannot overflow.
bool collapsed(const GasFrame& f, std::int32_t c) {
    const auto n = static_cast<std::int64_t>(f.collapse.columns);
    if (f.collapse.side == 0) return c < n;
    if (f.collapse.side == 1) return c >= f.width - n;
    return false;
}

struct Piece {
    sprites::SpriteId base;
    float rotation;
};

// Chooses the piece for a cell outside the zone. Only the one-cell ring around it gets edges and
// corners, turned from one base sprite each. For a zone at (3, 2) of 5 by 4 cells, (2, 1) is the
// unrotated corner, (8, 3) an edge turned half round, and (1, 3) plain interior.
Piece zone_piece(const core::CellRect& z, std::int32_t c, std::int32_t r) {
    // An empty zone has no border to trace, so the whole arena is interior gas.
    if (z.w <= 0 || z.h <= 0) return {kGasInterior, 0};
    const bool above = r == z.y - 1, below = r == z.y + z.h;
    const bool rows_in = r >= z.y && r <= z.y + z.h - 1;
    const bool cols_in = c >= z.x && c <= z.x + z.w - 1;
    if (c == z.x - 1) {
        if (above) return {kGasCorner, 0};
        if (below) return {kGasCorner, kQuarter};
        if (rows_in) return {kGasEdge, 0};
    } else if (c == z.x + z.w) {
        if (above) return {kGasCorner, -kQuarter};
        if (below) return {kGasCorner, 2 * kQuarter};
        if (rows_in) return {kGasEdge, 2 * kQuarter};
    } else if (cols_in) {
        if (above) return {kGasEdge, -kQuarter};
        if (below) return {kGasEdge, kQuarter};
    }
    return {kGasInterior, 0};
}

}  // namespace

std::uint32_t gas_anim_frame(float t) {
    const float f = std::floor(4.5f * t);
    // Catches negative times and NaN as well as 0; the cap below keeps the float within what the
    // integer conversion can hold.
    if (!(f > 0)) return 0;
    return f >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<std::uint32_t>(f);
}

bool gas_active(const GasFrame& frame) {
    return frame.battle_royale || (frame.collapse.side != core::kNoEscape && frame.collapse.columns > 0);
}

std::optional<GasLook> gas_tile_look(const GasFrame& frame, std::int32_t col, std::int32_t row) {
    if (!gas_active(frame) || !in_arena(frame, col, row)) return std::nullopt;
    const std::uint32_t f4 = gas_anim_frame(frame.t) % 4;
    GasLook look;
    look.x = 16.0f * static_cast<float>(col) + 8;
    look.y = -(16.0f * static_cast<float>(row) + 8);
    if (frame.battle_royale) {
        if (!outside_zone(frame.zone, col, row)) return std::nullopt;
        const Piece piece = zone_piece(frame.zone, col, row);
        look.sprite = piece.base + f4;
        look.rotation = piece.rotation;
        look.alpha = piece.base == kGasInterior ? 0.86f : 0.94f;
        return look;
    }
    if (!collapsed(frame, col)) return std::nullopt;
    const auto n = static_cast<std::int64_t>(frame.collapse.columns);
    // The front is the collapsed column nearest the open floor: with 3 columns it is column 2 from
    // the left, or 12 from the right in a 15-wide arena.
    const std::int64_t front = frame.collapse.side == 0 ? n - 1 : frame.width - n;
    if (col == front) {
        look.sprite = kGasEdge + f4;
        look.flip_x = frame.collapse.side == 1;
        look.alpha = 0.94f;
    } else {
        look.sprite = kGasInterior + f4;
        look.alpha = 0.86f;
    }
    return look;
}

std::optional<PuffLook> gas_puff_look(const GasFrame& frame, std::int32_t col, std::int32_t row, std::uint32_t h) {
    if (!gas_active(frame) || !in_arena(frame, col, row) || h % 3 != 0) return std::nullopt;
    std::int64_t d = 0;
    if (frame.battle_royale) {
        const auto& z = frame.zone;
        const std::int64_t c = col, r = row;
        // Depth into the gas is the largest overshoot on the four sides: 0 or less inside the
        // zone, 1 on the border ring, 2 on the next ring out.
        d = std::max({z.x - c, c - (std::int64_t{z.x} + z.w - 1), z.y - r, r - (std::int64_t{z.y} + z.h - 1)});
    } else {
        if (!collapsed(frame, col)) return std::nullopt;
        const auto n = static_cast<std::int64_t>(frame.collapse.columns);
        // Here the front column itself counts as 0, so puffs begin two columns behind it.
        d = frame.collapse.side == 0 ? n - 1 - col : col + n - frame.width;
    }
    if (d < 2) return std::nullopt;
    const float t = frame.t;
    // Each property takes its own byte of the hash: the low one sets the phase, the next two shift
    // the puff by up to 4.4 pixels each way, and six bits of the top one scale it from 1.85 to
    // 2.7.
    const float phi = static_cast<float>(h & 0xFFu) * 2 * std::numbers::pi_v<float> / 256;
    const float jx = (static_cast<float>((h >> 8) & 0xFFu) / 255 - 0.5f) * 16 * 0.55f;
    const float jy = (static_cast<float>((h >> 16) & 0xFFu) / 255 - 0.5f) * 16 * 0.55f;
    PuffLook p;
    p.x = 16.0f * static_cast<float>(col) + 8 + jx + 2.4f * std::sin(0.55f * t + phi);
    p.y = -(16.0f * static_cast<float>(row) + 8) + jy + 2.0f * std::cos(1.7f * phi + 0.42f * t);
    p.scale = static_cast<float>((h >> 24) & 63u) / 63 * 0.85f + 1.85f;
    p.rotation = (h % 2 == 0 ? 0.11f * t : -0.11f * t) + phi;
    // Adding the hash starts neighbouring puffs on different frames; wrapping past 32 bits does no
    // harm, since 4 divides 2^32.
    p.sprite = kGasPuff + (h + gas_anim_frame(t)) % 4;
    p.alpha = (0.84f + 0.16f * std::sin(0.8f * t + phi)) * (d == 2 ? 0.72f : 0.92f);
    return p;
}

}  // namespace kestrova::client::render
