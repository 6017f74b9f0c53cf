#pragma once
// What the UI's own systems share: the view of the last layout and the
// drawing order. Not for other modules.

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/app/world.hpp"
#include "engine/render/color.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/layout.hpp"

namespace kestrova::engine::ui {
struct ImageNode;
}  // namespace kestrova::engine::ui

namespace kestrova::engine::ui::detail {

// What a text in one style measured to. Kept by the text itself rather
// than by its node, so a page built again (new nodes, the same texts) finds
// the sizes it measured before.
struct TextMeasures {
    uint32_t font = 0;
    float size = 0;
    uint8_t linebreak = 0;
    struct Entry {
        uint8_t kind;  // 0 at a width, 1 smallest, 2 unwrapped
        float width;
        float w, h;
    };
    std::vector<Entry> entries;
    uint32_t frame = 0;  // the last layout that asked for it
};

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// What is kept by text, each text with its styles: every 256th frame, the
// styles no frame used in the last 256 go, and texts left with none (texts
// that change every frame, a clock or a score, would pile up otherwise).
template <typename Entry>
void forget_unused_texts(std::unordered_map<std::string, std::vector<Entry>, TextHash, std::equal_to<>>& kept,
                         uint32_t now) {
    if (now % 256 != 0) return;
    for (auto it = kept.begin(); it != kept.end();) {
        std::erase_if(it->second, [&](const Entry& e) { return now - e.frame >= 256; });
        it = it->second.empty() ? kept.erase(it) : std::next(it);
    }
}

// A tree node's text and its kept sizes, looked up once a layout.
struct NodeText {
    enum Kind : uint8_t { Unknown, IsText, NoFonts, Other };
    Kind kind = Unknown;
    const std::string* value = nullptr;  // with its spans
    std::vector<TextMeasures>* styles = nullptr;
    uint32_t style = 0;
    text::TextStyle text_style;
};

// Resource.
struct UiFrame {
    float physical_width = 0, physical_height = 0;
    float scale_factor = 1;  // physical pixels per UI pixel
    // Nodes in drawing order (back to front); only nodes that are shown.
    std::vector<Entity> stack;
    // Kept between frames so the layout does not allocate every frame.
    LayoutTree tree;
    std::vector<Entity> entities;  // per tree node
    std::vector<Entity> roots;
    // Each text's measures, one per style it was measured in.
    std::unordered_map<std::string, std::vector<TextMeasures>, TextHash, std::equal_to<>> measures;
    // The fonts the measures were taken with; other fonts make them stale.
    const void* measured_fonts = nullptr;
    std::vector<NodeText> node_texts;  // per tree node, for the layout under way
    uint32_t measured_faces = 0;
    uint32_t frame_count = 0;
};

// Where a span of a text node begins (in characters of the whole text) and
// the colour it is drawn in, if its own.
struct SpanRun {
    uint32_t first_char = 0;
    std::optional<render::Color> color;
};
// The node's text followed by the texts of its spans; `runs`, when given,
// receives where each span starts. Without spans this is `own` itself, so the
// common case copies nothing; otherwise the text is joined in `buffer`.
const std::string& text_with_spans(World& world, Entity e, const std::string& own, std::string& buffer,
                                   std::vector<SpanRun>* runs = nullptr);

// The size an image node's picture has of its own (its atlas cell, else the
// whole image), in image pixels; 0 by 0 while neither is known.
Size image_size(World& world, const ImageNode& image);

// The camera the UI draws over, or null.
Entity ui_camera(World& world);
// The physical size of the UI view and the scale factor.
void view_of(World& world, float& width, float& height, float& scale_factor);

// Maps a layout point through a transform.
inline void apply(const float m[6], float x, float y, float& ox, float& oy) {
    ox = m[0] * x + m[2] * y + m[4];
    oy = m[1] * x + m[3] * y + m[5];
}

}  // namespace kestrova::engine::ui::detail
