/*
 * Grades a layout's symmetry and tests it for gold rush. symmetry_class compares each cell with
 * its mirror images through matches, which knows how directions and crystals change under a
 * mirror. gold_rush_fit checks the centre pattern itself and takes the vein cells from
 * spawn_candidates.
 */
#include "core/maps/symmetry.hpp"

#include "core/maps/spawns.hpp"

namespace kestrova::core {

namespace {

enum class Mirror { LeftRight, TopBottom, HalfTurn };

constexpr std::uint8_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3;

// A half turn swaps both pairs, so up becomes down and left becomes right; a single mirror swaps
// one pair and leaves the other alone.
std::uint8_t mirrored_dir(std::uint8_t d, Mirror m) {
    const bool swap_lr = m != Mirror::TopBottom;
    const bool swap_ud = m != Mirror::LeftRight;
    if (swap_lr && (d == kLeft || d == kRight)) return d == kLeft ? kRight : kLeft;
    if (swap_ud && (d == kUp || d == kDown)) return d == kUp ? kDown : kUp;
    return d;
}

bool open_kind(CellKind k) { return k == CellKind::Random || k == CellKind::Free || k == CellKind::Spawn; }

// Whether cell b is what cell a becomes under the mirror.
bool matches(Cell a, Cell b, Mirror m) {
    // The three open kinds stand for one another, but an open cell never matches a closed one.
    if (open_kind(a.kind) || open_kind(b.kind)) return open_kind(a.kind) && open_kind(b.kind);
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        // A single mirror must change the payload, and a half turn, being two mirrors, must
        // restore it. A crystal on the middle column of an odd width is its own left-right image,
        // so it rules out class 0.
        case CellKind::Crystal: return m == Mirror::HalfTurn ? a.payload == b.payload : a.payload != b.payload;
        case CellKind::Belt:
        case CellKind::Vent: return mirrored_dir(a.payload, m) == b.payload;
        default: return true;  // cages match whatever their number
    }
}

}  // namespace

std::uint8_t symmetry_class(const MapLayout& layout) {
    const std::int32_t w = layout.width, h = layout.height;
    auto at = [&](std::int32_t c, std::int32_t r) { return layout_cell(layout, c, r).value_or(Cell{}); };
    bool both = true;
    for (std::int32_t y = 0; y < h && both; ++y)
        for (std::int32_t x = 0; x < w && both; ++x)
            both = matches(at(x, y), at(w - 1 - x, y), Mirror::LeftRight) &&
                   matches(at(x, y), at(x, h - 1 - y), Mirror::TopBottom);
    if (both) return 0;
    // A layout that mirrors across just one axis has no class of its own and takes this test like
    // the rest.
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            if (!matches(at(x, y), at(w - 1 - x, h - 1 - y), Mirror::HalfTurn)) return 2;
    return 1;
}

GoldRushFit gold_rush_fit(const MapLayout& layout) {
    GoldRushFit fit;
    if (layout.width != 15 || layout.height != 13) {
        fit.centre_bad = true;
        return fit;
    }
    for (std::int32_t r = 5; r <= 7 && !fit.centre_bad; ++r)
        for (std::int32_t c = 6; c <= 8; ++c) {
            const CellKind k = layout_cell(layout, c, r).value_or(Cell{}).kind;
            // The centre block needs walls at columns 6 and 8 of row 6; its other seven cells must
            // be open or crates.
            const bool wall_here = r == 6 && c != 7;
            const bool ok = wall_here ? k == CellKind::Wall
                                      : (k == CellKind::Random || k == CellKind::Free || k == CellKind::Crate ||
                                         k == CellKind::Spawn);
            if (!ok) {
                fit = GoldRushFit{true, static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(r), false};
                // Leaves the column loop only; centre_bad then ends the row loop, so the first bad
                // cell in row order is the one reported.
                break;
            }
        }
    // Filled in after the centre check because a bad centre overwrites the whole record.
    fit.has_vein = !spawn_candidates(layout).empty();
    return fit;
}

}  // namespace kestrova::core
