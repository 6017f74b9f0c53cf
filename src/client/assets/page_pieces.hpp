#pragma once
// The pieces an atlas page loads in, written by the art generator with the
// pages. Most pages load whole. An outfit page holds the frames of parts of
// ten outfits while a match shows a few of the 68, so each outfit's frames
// on it are pieces of their own, as are the menu hero's frames of each
// race and the few world pictures Home draws: a piece loads the first time
// one of its cells is asked for, and the page's image keeps the pieces
// asked for and no other texels.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "client/assets/page_rects.hpp"
#include "engine/render/gpu_stores.hpp"
#include "engine/render/sprite.hpp"

namespace kestrova::client::assets {

// The first cell of each of the page's pieces, in cell order, from 0; one
// piece for a page that loads whole; empty beyond the page list. A page has
// 32 pieces at most.
std::span<const uint16_t> page_pieces(size_t page);

// The piece of the page that holds the cell (0 beyond the page list).
uint32_t piece_of(size_t page, size_t cell);
// The pieces a picture in the world loads with the piece, itself included
// (one bit a piece): an outfit's frames on the page are three pieces, the
// frames its shop card shows and two runs only a figure in a match or the
// menu hero draws, and a figure loads all three; 0 beyond the page's pieces.
uint32_t piece_set(size_t page, uint32_t piece);
// One bit a piece: every piece of the page.
uint32_t all_pieces(size_t page);
// One bit a piece: the pieces of a world page that Home draws, which load
// alone; 0 for every other page. Any other picture of such a page loads it
// whole.
uint32_t home_pieces(size_t page);

// A page's texels that keep only some of its pieces, and where every cell
// of the page lies in them. Kept cells keep the transparent texel around
// them, so filtering at a cell's edge reads what it reads on the whole page;
// every other cell lies past the image's bottom-right corner, whose texel is
// transparent, so it draws nothing until its piece is in.
struct KeptPieces {
    engine::render::Pixels pixels;
    std::vector<engine::render::Rect> cells;  // the page's cell list order
};

// Takes a page's rows as they decode and keeps the pieces asked for, so
// the whole page is never held: `page` is the page's texel size, `rects`
// its cells, `firsts` its pieces' first cells, `pieces` which to keep (one
// bit a piece). Stops the program when a cell lies outside the page.
class PieceRows final : public engine::render::PixelRows {
  public:
    PieceRows(engine::render::Extent page, std::span<const PageRect> rects, std::span<const uint16_t> firsts,
              uint32_t pieces);
    // The rows of a picture of another size than the page's are not kept.
    void begin(engine::render::Extent size) override;
    void row(uint32_t y, std::span<const uint8_t> rgba) override;
    // The decoded picture's size, to tell a page of the wrong size.
    engine::render::Extent decoded_size() const { return decoded_; }
    KeptPieces take() { return std::move(kept_); }

  private:
    struct Copy {
        PageRect from;
        uint32_t x = 0, y = 0;  // where its top-left texel goes
    };
    engine::render::Extent page_;
    engine::render::Extent decoded_;
    KeptPieces kept_;
    std::vector<Copy> copies_;  // by the page row they start on
    size_t next_ = 0;           // the first copy not begun
    std::vector<Copy> open_;    // copies the current row passes through
};

// The same from a page decoded whole.
KeptPieces keep_pieces(const engine::render::Pixels& page, std::span<const PageRect> rects,
                       std::span<const uint16_t> firsts, uint32_t pieces);

}  // namespace kestrova::client::assets
