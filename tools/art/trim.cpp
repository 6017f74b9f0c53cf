/*
 * Turns drawn cells into page surfaces that hold less: creature cells lose their clear margins,
 * and cells with identical texels share one place. There are two paths. trim_page draws each cell
 * in a box of its own, shrinks it if the page is carried at a lower density, narrows what is kept
 * and marks twins; compose_page then copies the kept texels to each cell's x and y, which must
 * have been packed in between. share_cells starts from a page already drawn, marks twins there,
 * packs again itself and copies. Both paths hash texels to find candidates, compare them exactly,
 * and end in copied_page.
 */
#include "trim.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "client/assets/page_defs.hpp"
#include "draw.hpp"

namespace kestrova::art {
namespace {

// The first picture of each creature kind: the level editor shows it as the
// kind's picture, sized and placed by its whole box.
constexpr uint32_t kShownWhole[] = {2497, 2527, 2593, 2601, 2805, 2829, 2856, 2870, 2914, 2992, 3014, 3043, 3088,
                                    3127, 3193, 3241, 3274, 3326, 3410, 3433, 3493, 3559, 3583, 3610, 3676};

bool trimmed(const Cell& c) {
    // The dizzy stars (param 4) circle a creature's head from their middle.
    if (c.art != Art::Enemy || c.param == 4) return false;
    // A cell refused here skips keep_drawn, so its kept box stays as it was before, yet it can
    // still become a twin.
    return std::find(std::begin(kShownWhole), std::end(kShownWhole), c.id) == std::end(kShownWhole);
}

// Stops the tool before the integer division in trim_page could drop a remainder: a box 130 wide
// shrunk by 4 would lose its last 2 columns.
[[noreturn]] void fail_shrink(const Cell& c, int by) {
    std::fprintf(stderr, "art: the box of id %u is not a whole number of %d-texel squares\n", c.id, by);
    std::exit(1);
}

// The stride counts bytes and may exceed the width, so it is added to the byte pointer before the
// cast. The row is borrowed from the surface and ends with it.
const uint32_t* row_of(cairo_surface_t* box, int y) {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(box) +
                                             size_t(y) * size_t(cairo_image_surface_get_stride(box)));
}

// Sets kx, ky, kw, kh from what the box draws (premultiplied ARGB: a clear
// texel is 0).
void keep_drawn(Cell& c, cairo_surface_t* box) {
    // These start outside the box, so the first drawn texel sets them all, and right still at -1
    // afterwards means nothing was drawn.
    int left = c.w, right = -1, top = c.h;
    for (int y = 0; y < c.h; ++y) {
        const uint32_t* row = row_of(box, y);
        for (int x = 0; x < c.w; ++x)
            if (row[x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    }
    // The wider side decides the half width, since the kept box must stay centred. With w 64 and
    // columns 20 to 50 drawn, the sides reach 12 and 19, half is 20, and columns 12 to 51 are
    // kept. The cap at mid stops the clear texel from leaving the box.
    const int mid = c.w / 2;
    // Nothing drawn: a texel pair at the bottom's middle, clear.
    const int half = right < 0 ? 1 : std::min(mid, std::max(mid - left, right + 1 - mid) + 1);
    c.kx = uint16_t(mid - half);
    c.kw = uint16_t(2 * half);
    // One clear row above the topmost drawn one, unless that is row 0 already; kh then always
    // reaches the bottom edge. With h 64 and top 10, ky is 9 and kh 55.
    c.ky = uint16_t(right < 0 ? c.h - 1 : std::max(top - 1, 0));
    c.kh = uint16_t(c.h - c.ky);
}

// Only narrows the search: equal kept boxes give equal hashes, but a shared hash proves nothing
// until same_kept has compared the texels.
uint64_t kept_hash(const Cell& c, cairo_surface_t* box) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(c.w), mix(c.h), mix(c.kx), mix(c.ky), mix(c.kw), mix(c.kh);
    for (int y = c.ky; y < c.ky + c.kh; ++y) {
        const uint32_t* row = row_of(box, y);
        for (int x = c.kx; x < c.kx + c.kw; ++x) mix(row[x]);
    }
    return h;
}

// Cells that load apart keep their own texels.
bool same_kept(const Cell& a, cairo_surface_t* box_a, const Cell& b, cairo_surface_t* box_b, size_t page) {
    // The whole box's size counts too, not just the kept part, so twins agree in every measure and
    // differ only in where they were drawn.
    if (a.w != b.w || a.h != b.h || a.kx != b.kx || a.ky != b.ky || a.kw != b.kw || a.kh != b.kh) return false;
    if (load_group(a, page) != load_group(b, page)) return false;
    // Compared row by row over the kept columns, as texels outside them and any stride padding
    // must not matter.
    for (int y = a.ky; y < a.ky + a.kh; ++y)
        if (std::memcmp(row_of(box_a, y) + a.kx, row_of(box_b, y) + b.kx, size_t(a.kw) * 4) != 0) return false;
    return true;
}

// The creature pages' cells are drawn at twice the arena's texel density;
// a page carried at a lower one keeps every texel square of its boxes as one
// texel, its premultiplied average.
constexpr float kDrawnScale = 0.5f;

// Adding a half before the cast rounds to the nearest whole factor: a scale of 0.5 gives 1, which
// means no shrinking, and 1.0 gives 2. The index is not checked here.
int shrink_of(size_t index) { return int(client::assets::PAGE_SPECS[index].scale / kDrawnScale + 0.5f); }

// Returns a new surface and leaves the given one to the caller, who must destroy both. The sides
// of the box must be multiples of `by`.
cairo_surface_t* shrunk(cairo_surface_t* box, int by) {
    const int w = cairo_image_surface_get_width(box) / by, h = cairo_image_surface_get_height(box) / by;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(out);
    const int n = by * by;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out) +
                                                size_t(y) * size_t(cairo_image_surface_get_stride(out)));
        for (int x = 0; x < w; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < by; ++dy) {
                const uint32_t* from = row_of(box, y * by + dy) + x * by;
                for (int dx = 0; dx < by; ++dx)
                    for (int b = 0; b < 4; ++b) sum[b] += (from[dx] >> (8 * b)) & 255;
            }
            uint32_t p = 0;
            // Adding n / 2 rounds to nearest: alphas 255, 255, 0, 0 sum to 510, and 512 / 4 gives
            // 128. All four channels round alike, so no colour ends above its alpha, as
            // premultiplied texels require.
            for (int b = 0; b < 4; ++b) p |= ((sum[b] + uint32_t(n / 2)) / uint32_t(n)) << (8 * b);
            row[x] = p;
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}

}  // namespace

bool trims_page(size_t index) {
    return index < client::assets::PAGE_COUNT && client::assets::PAGE_SPECS[index].sheet == "campaign_enemies";
}

// The boxes are owned here and only lent by operator[]. Moving takes the vector away from the
// source, so each surface is destroyed once.
DrawnBoxes::~DrawnBoxes() {
    for (cairo_surface_t* box : boxes_) cairo_surface_destroy(box);
}

DrawnBoxes trim_page(Page& page, size_t index) {
    DrawnBoxes boxes;
    std::unordered_map<uint64_t, std::vector<size_t>> seen;
    const int by = shrink_of(index);
    for (size_t i = 0; i < page.cells.size(); ++i) {
        Cell& c = page.cells[i];
        cairo_surface_t* box = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h);
        cairo_t* cr = cairo_create(box);
        cairo_rectangle(cr, 0, 0, c.w, c.h);
        cairo_clip(cr);
        draw_cell(cr, c);
        cairo_destroy(cr);
        // Cairo may hold back drawing; the flush completes it before the texels are read directly.
        cairo_surface_flush(box);
        if (by > 1) {
            if (c.w % by || c.h % by) fail_shrink(c, by);
            cairo_surface_t* whole = box;
            box = shrunk(whole, by);
            cairo_surface_destroy(whole);
            // From here on the cell is measured in the page's texels, and the whole shrunk box
            // counts as kept until keep_drawn narrows it.
            c.w = uint16_t(c.w / by), c.h = uint16_t(c.h / by);
            c.kw = c.w, c.kh = c.h;
        }
        // Added for every cell, twins included, so box i belongs to cell i, and all stay alive for
        // later comparisons and compose_page.
        boxes.add(box);
        if (trimmed(c)) keep_drawn(c, box);
        std::vector<size_t>& alike = seen[kept_hash(c, box)];
        for (const size_t j : alike)
            if (same_kept(page.cells[j], boxes[j], c, box, index)) {
                c.twin = int32_t(j);
                break;
            }
        // Only cells without a twin are listed, so a twin always names a cell that has texels of
        // its own, never another twin.
        if (c.twin < 0) alike.push_back(i);
    }
    return boxes;
}

namespace {

// Where a cell's kept texels lie before the page is made: a surface and the
// corner of the texels on it.
struct Source {
    cairo_surface_t* surface = nullptr;
    int x = 0, y = 0;
};

// The packed page, every cell but a twin copied as it is from its source.
template <typename SourceOf>
cairo_surface_t* copied_page(const Page& page, SourceOf source_of) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
    cairo_t* cr = cairo_create(surface);
    // SOURCE replaces the target's texels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < page.cells.size(); ++i) {
        const Cell& c = page.cells[i];
        if (c.twin >= 0) continue;
        const Source from = source_of(i);
        // Shifts the source so its corner lands on the cell's place: with x 100 and kx 12 the
        // offset is 88, and box column 12 falls on page column 100.
        cairo_set_source_surface(cr, from.surface, double(c.x) - from.x, double(c.y) - from.y);
        cairo_rectangle(cr, c.x, c.y, c.kw, c.kh);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return surface;
}

}  // namespace

cairo_surface_t* compose_page(const Page& page, const DrawnBoxes& boxes) {
    return copied_page(page, [&](size_t i) { return Source{boxes[i], page.cells[i].kx, page.cells[i].ky}; });
}

bool shares_page(size_t index) {
    return index < client::assets::PAGE_COUNT && client::assets::PAGE_SPECS[index].sheet == "world_base" &&
           client::assets::PAGE_SPECS[index].name != "world_base_2";
}

// Compares whole w by h boxes and takes no account of kx and ky. `drawn` is only read and stays
// the caller's; the result is a new surface.
cairo_surface_t* share_cells(Page& page, size_t index, cairo_surface_t* drawn) {
    struct Spot {
        uint16_t x, y;
    };
    std::vector<Spot> was;
    std::unordered_map<uint64_t, std::vector<size_t>> seen;
    const auto texels_at = [&](const Cell& c, int y) { return row_of(drawn, c.y + y) + c.x; };
    for (size_t i = 0; i < page.cells.size(); ++i) {
        Cell& c = page.cells[i];
        // Packing gives the cells new places, so the old ones are noted first; the final copy
        // reads `drawn` by them.
        was.push_back({c.x, c.y});
        uint64_t h = 1469598103934665603ull ^ (uint64_t(c.w) << 16 | c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) h = (h ^ texels_at(c, y)[x]) * 1099511628211ull;
        std::vector<size_t>& alike = seen[h];
        for (const size_t j : alike) {
            const Cell& o = page.cells[j];
            if (o.w != c.w || o.h != c.h || load_group(o, index) != load_group(c, index)) continue;
            bool same = true;
            for (int y = 0; y < c.h && same; ++y) same = std::memcmp(texels_at(o, y), texels_at(c, y), size_t(c.w) * 4) == 0;
            if (same) {
                c.twin = int32_t(j);
                break;
            }
        }
        if (c.twin < 0) alike.push_back(i);
    }
    // Must wait until all comparisons are done, because texels_at finds a cell in `drawn` by its
    // current x and y.
    pack_page(page, index);
    return copied_page(page, [&](size_t i) { return Source{drawn, was[i].x, was[i].y}; });
}

}  // namespace kestrova::art
