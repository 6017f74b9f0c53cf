#pragma once
// The flexbox layout engine: a pure function of a tree of styles and the
// sizes of measured leaves (text, images). It knows nothing of entities, so
// it can be checked against boxes a browser computed for the same tree.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/node.hpp"

namespace kestrova::engine::ui {

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const Size&, const Size&) = default;
};

// How much room a box has on one axis: a definite amount, or "as small as it
// can be" / "as large as it wants" (the intrinsic sizes).
struct AvailableSpace {
    enum class Kind : uint8_t { Definite, MinContent, MaxContent };
    Kind kind = Kind::MaxContent;
    float value = 0.0f;
    static constexpr AvailableSpace definite(float v) { return {Kind::Definite, v}; }
    static constexpr AvailableSpace min_content() { return {Kind::MinContent, 0.0f}; }
    static constexpr AvailableSpace max_content() { return {Kind::MaxContent, 0.0f}; }
    bool is_definite() const { return kind == Kind::Definite; }
    friend bool operator==(const AvailableSpace&, const AvailableSpace&) = default;
};

// Sizes the content of a leaf (its content box, without padding and border).
// `known_*` are set when the layout has already fixed that dimension.
class Measure {
public:
    virtual ~Measure() = default;
    virtual Size measure(uint32_t node, std::optional<float> known_width, std::optional<float> known_height,
                         AvailableSpace width, AvailableSpace height) = 0;
};

struct LayoutNode {
    Node style;
    std::vector<uint32_t> children;
    // Leaves with content ask the Measure for their size.
    bool measured = false;
};

// Where a node landed, relative to its parent's border box, in UI pixels
// (y downwards); unrounded.
struct LayoutBox {
    float x = 0.0f, y = 0.0f;
    float width = 0.0f, height = 0.0f;
    // The extent of the children (and padding) from the border box's top-left:
    // how far a scrolling node can scroll.
    float content_width = 0.0f, content_height = 0.0f;
    // Resolved borders and padding: left, right, top, bottom.
    float border[4] = {0, 0, 0, 0};
    float padding[4] = {0, 0, 0, 0};
    bool displayed = true;
};

struct LayoutTree {
    std::vector<LayoutNode> nodes;
    std::vector<LayoutBox> boxes;  // filled by compute_layout, one per node

    uint32_t add(Node style, bool measured = false) {
        nodes.push_back(LayoutNode{style, {}, measured});
        return uint32_t(nodes.size() - 1);
    }
    void add_child(uint32_t parent, uint32_t child) { nodes[parent].children.push_back(child); }
};

// Lays out the tree below `root` in a view of `view` UI pixels: the root is
// placed at (0, 0) of the view (or by its insets when absolute) and sized
// against it. `measure` may be null when no node is measured.
void compute_layout(LayoutTree& tree, uint32_t root, Size view, Measure* measure);

// Pixel snapping: the edges of a box, given in UI pixels from the view's
// top-left, land on the physical pixel grid at `scale` physical pixels per
// UI pixel. Each edge rounds on its own (halves go up, also below zero), so
// boxes that touch before rounding still touch after it.
struct PixelRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
PixelRect snap_to_pixels(float x, float y, float width, float height, float scale);

// The width a text is wrapped to when drawn in a box `snapped_width` physical
// pixels wide. Both edges of the box round on their own, so the box can come
// out up to a pixel narrower than the width its text was measured at; a text
// that fitted at measuring must not wrap at drawing for that.
inline float text_wrap_width(float snapped_width) { return snapped_width + 1.0f; }

}  // namespace kestrova::engine::ui
