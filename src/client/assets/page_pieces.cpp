#include "client/assets/page_pieces.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/check.hpp"

namespace kestrova::client::assets {
namespace {

struct Place {
    uint32_t x = 0, y = 0;
};

// Rows from the top-left, one texel apart and one from the edges, a new row
// when the next cell would pass `limit`; returns the extent with the
// transparent texel beyond the last cells.
engine::render::Extent shelf_pack(std::span<const PageRect> cells, uint32_t limit, std::vector<Place>& out) {
    out.clear();
    uint32_t x = 1, y = 1, row = 0, right = 1, bottom = 1;
    for (const PageRect& c : cells) {
        if (x > 1 && x + c.w + 1 > limit) {
            x = 1;
            y += row + 1;
            row = 0;
        }
        out.push_back({x, y});
        x += c.w + 1u;
        row = std::max<uint32_t>(row, c.h);
        right = std::max(right, x);
        bottom = std::max(bottom, y + c.h + 1u);
    }
    return {right, bottom};
}

}  // namespace

uint32_t piece_of(size_t page, size_t cell) {
    const auto firsts = page_pieces(page);
    const auto it = std::upper_bound(firsts.begin(), firsts.end(), cell);
    return it == firsts.begin() ? 0 : uint32_t(it - firsts.begin() - 1);
}

uint32_t all_pieces(size_t page) {
    const size_t n = page_pieces(page).size();
    return n >= 32 ? ~uint32_t(0) : (uint32_t(1) << n) - 1;
}

PieceRows::PieceRows(engine::render::Extent page, std::span<const PageRect> rects, std::span<const uint16_t> firsts,
                     uint32_t pieces)
    : page_(page) {
    KESTROVA_CHECK(firsts.size() <= 32, "a page has at most 32 pieces");
    std::vector<PageRect> kept;
    // Each kept cell's place in `kept`: cells that share their texels on the
    // page share them here too.
    std::vector<std::pair<size_t, size_t>> kept_cells;
    uint16_t widest = 1;
    for (size_t i = 0, piece = 0; i < rects.size(); ++i) {
        while (piece + 1 < firsts.size() && firsts[piece + 1] <= i) ++piece;
        if (!(pieces & (uint32_t(1) << piece))) continue;
        KESTROVA_CHECK(uint32_t(rects[i].x) + rects[i].w <= page.width && uint32_t(rects[i].y) + rects[i].h <= page.height,
                       "a page's cell lies outside its texels");
        const auto same = std::find(kept.begin(), kept.end(), rects[i]);
        kept_cells.emplace_back(i, size_t(same - kept.begin()));
        if (same != kept.end()) continue;
        kept.push_back(rects[i]);
        widest = std::max(widest, rects[i].w);
    }
    // Rows waste less under cells of one height: the tallest go first.
    std::vector<size_t> order(kept.size()), rank(kept.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return kept[a].h > kept[b].h; });
    std::vector<PageRect> tallest_first(kept.size());
    for (size_t r = 0; r < order.size(); ++r) tallest_first[r] = kept[order[r]], rank[order[r]] = r;
    kept.swap(tallest_first);
    for (auto& [cell, k] : kept_cells) k = rank[k];

    // The narrowest of the smallest images the rows can make, no wider and
    // no taller than the page itself, so every GPU that takes the page takes
    // its pieces; at the page's width the rows are never taller than it.
    std::vector<Place> places, best_places;
    engine::render::Extent best{1, 1};
    uint64_t best_area = ~uint64_t(0);
    const uint32_t cap = std::max<uint32_t>(page.width, widest + 2u);
    for (uint32_t across = 1; !kept.empty(); ++across) {
        const uint32_t limit = std::min<uint32_t>(cap, 1 + across * (widest + 1u));
        const engine::render::Extent size = shelf_pack(kept, limit, places);
        const uint64_t area = uint64_t(size.width) * size.height;
        const bool fits = size.height <= page.height || limit == cap;
        if (fits && area < best_area) {
            best_area = area;
            best = size;
            best_places.swap(places);
        }
        if (limit == cap || across >= kept.size()) break;
    }

    kept_.pixels.width = best.width;
    kept_.pixels.height = best.height;
    kept_.pixels.rgba.assign(size_t(best.width) * best.height * 4, 0);
    kept_.cells.resize(rects.size());
    // Past the corner: clamped sampling reads the corner's transparent texel.
    for (size_t i = 0; i < rects.size(); ++i)
        kept_.cells[i] = {{float(best.width), float(best.height)},
                          {float(best.width + rects[i].w), float(best.height + rects[i].h)}};
    for (const auto& [cell, k] : kept_cells) {
        const PageRect& r = kept[k];
        const Place& at = best_places[k];
        kept_.cells[cell] = {{float(at.x), float(at.y)}, {float(at.x + r.w), float(at.y + r.h)}};
    }
    for (size_t k = 0; k < kept.size(); ++k)
        if (kept[k].w > 0 && kept[k].h > 0) copies_.push_back({kept[k], best_places[k].x, best_places[k].y});
    std::stable_sort(copies_.begin(), copies_.end(), [](const Copy& a, const Copy& b) { return a.from.y < b.from.y; });
}

void PieceRows::begin(engine::render::Extent size) { decoded_ = size; }

void PieceRows::row(uint32_t y, std::span<const uint8_t> rgba) {
    if (decoded_ != page_) return;
    while (next_ < copies_.size() && copies_[next_].from.y == y) open_.push_back(copies_[next_++]);
    std::erase_if(open_, [&](const Copy& c) { return y >= uint32_t(c.from.y) + c.from.h; });
    const size_t out_row = size_t(kept_.pixels.width) * 4;
    for (const Copy& c : open_)
        std::memcpy(&kept_.pixels.rgba[(size_t(c.y) + (y - c.from.y)) * out_row + size_t(c.x) * 4],
                    &rgba[size_t(c.from.x) * 4], size_t(c.from.w) * 4);
}

KeptPieces keep_pieces(const engine::render::Pixels& page, std::span<const PageRect> rects,
                       std::span<const uint16_t> firsts, uint32_t pieces) {
    PieceRows rows({page.width, page.height}, rects, firsts, pieces);
    rows.begin({page.width, page.height});
    const size_t row_bytes = size_t(page.width) * 4;
    for (uint32_t y = 0; y < page.height; ++y)
        rows.row(y, std::span<const uint8_t>(page.rgba).subspan(y * row_bytes, row_bytes));
    return rows.take();
}

}  // namespace kestrova::client::assets
