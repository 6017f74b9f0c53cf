#pragma once
// How many texels each atlas page keeps, written by the art generator with
// the pages. A page holds its cells and nothing below or right of them, so it
// is often smaller than the page's size in the page list; the cells' texel
// coordinates (page_rects) and the atlas layouts' size stay those of the list.

#include <cstddef>
#include <cstdint>

namespace kestrova::client::assets {

struct PageTexels {
    uint32_t width = 0, height = 0;
    friend bool operator==(const PageTexels&, const PageTexels&) = default;
};

// The carried image's size of a page; zero beyond the page list.
PageTexels page_texels(size_t page);

}  // namespace kestrova::client::assets
