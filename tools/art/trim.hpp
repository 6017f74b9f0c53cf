#pragma once
// The creature pages hold most of what a campaign level loads, and most of
// a creature's box is the clear room its poses may reach. Their cells are
// drawn each in a box of their own first; the page then keeps of a creature
// body only the texels it draws, and one place for cells that draw the same
// texels (a walk cycle passes its poses twice). Every picture stays as drawn.

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "catalogue.hpp"

namespace kestrova::art {

// Whether page `index` is drawn through trim_page.
bool trims_page(size_t index);

// Each cell of a page drawn in its own box, in the page's cell order.
class DrawnBoxes {
  public:
    DrawnBoxes() = default;
    DrawnBoxes(DrawnBoxes&& other) noexcept : boxes_(std::move(other.boxes_)) {}
    DrawnBoxes& operator=(DrawnBoxes&&) = delete;
    ~DrawnBoxes();
    void add(cairo_surface_t* box) { boxes_.push_back(box); }
    cairo_surface_t* operator[](size_t i) const { return boxes_[i]; }

  private:
    std::vector<cairo_surface_t*> boxes_;
};

// Draws the page's cells in their boxes and sets what the page keeps of
// each (kx, ky, kw, kh) and which cells share a place (twin). A creature's
// body stands on its box's bottom edge and turns about its middle, where
// the program anchors and mirrors it: it keeps the box's bottom and a width
// centred in the box, with one clear texel round what it draws, so filtering
// at the kept edge reads what it read in the whole box. Cells another part
// of the program shows by their whole box keep it.
// A page carried at a lower texel density than its cells are drawn at
// keeps each box shrunk to it (w and h then count the page's texels).
DrawnBoxes trim_page(Page& page, size_t index);

// The packed page made of the boxes' kept texels, copied as they are.
cairo_surface_t* compose_page(const Page& page, const DrawnBoxes& boxes);

// Whether page `index` shares its repeated cells through share_cells: the
// figures' pages, where a walk passes its poses twice.
bool shares_page(size_t index);

// The page drawn as packed (`drawn`) again with cells that hold the same
// texels in one place, packed anew; every texel copied as it was drawn.
cairo_surface_t* share_cells(Page& page, size_t index, cairo_surface_t* drawn);

}  // namespace kestrova::art
