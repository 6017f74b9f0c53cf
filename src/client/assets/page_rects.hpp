#pragma once
// The cells of every atlas page, written by the art generator with the pages.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kestrova::client::assets {

// A cell in texels from the page's top-left corner.
struct PageRect {
    uint16_t x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PageRect&, const PageRect&) = default;
};

// The page's cells in atlas-index order; empty beyond the page list.
std::span<const PageRect> page_rects(size_t page);

}  // namespace kestrova::client::assets
