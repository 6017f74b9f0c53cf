#pragma once
// Laying text out in lines: explicit line breaks, wrapping at spaces to a
// width (breaking a word that is wider than the whole line between its
// characters), alignment of each line, and measuring. Everything is in the
// pixels of the size asked for; a caller drawing at a UI scale passes the
// scaled size and width.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.hpp"

namespace kestrova::engine::text {

enum class Justify : uint8_t { Left, Center, Right };
enum class LineBreak : uint8_t { WordBoundary, NoWrap };

struct TextStyle {
    FontId font;
    float size = 12.0f;  // pixels; fractional sizes are kept
    Justify justify = Justify::Left;
    LineBreak linebreak = LineBreak::WordBoundary;
};

struct PositionedGlyph {
    float x = 0, y = 0;  // the bitmap's top-left in the layout, whole pixels
    float width = 0, height = 0;
    uint16_t page = 0;
    uint16_t atlas_x = 0, atlas_y = 0;  // the bitmap's cell in the page
    uint32_t char_index = 0;            // which character of the text (scalar values, from 0)
};

struct TextLayout {
    std::vector<PositionedGlyph> glyphs;
    float width = 0;   // the widest line (trailing spaces not counted)
    float height = 0;  // lines x line height
    uint32_t lines = 0;
    uint32_t chars = 0;          // scalar values in the text
    uint32_t atlas_generation = 0;  // glyphs point into this generation of the atlas
};

// Decodes UTF-8; each malformed byte becomes U+FFFD.
std::u32string decode_utf8(std::string_view text);

// Lays the text out; with `max_width` lines wrap to it (unless NoWrap) and
// alignment is within it, else within the widest line. An empty text is one
// empty line tall, so a label keeps its place before its text arrives.
TextLayout layout_text(Fonts& fonts, std::string_view text, const TextStyle& style,
                       std::optional<float> max_width = std::nullopt);

struct TextSize {
    float width = 0, height = 0;
};
// The size layout_text would give, without placing glyphs.
TextSize measure_text(Fonts& fonts, std::string_view text, const TextStyle& style,
                      std::optional<float> max_width = std::nullopt);
// The widest word (what the text cannot get narrower than without breaking
// words), and the height it then takes.
TextSize min_content(Fonts& fonts, std::string_view text, const TextStyle& style);

// Measures one text at the several widths a layout asks it at, shaping it
// once. The buffers are kept from one text to the next, so measuring
// allocates nothing once they are as long as the longest text.
class TextMeasurer {
public:
    // Decodes the text and looks its advances up; the sizes below are this
    // text's until the next call.
    void shape(Fonts& fonts, std::string_view text, const TextStyle& style);
    // As measure_text and min_content give them.
    TextSize measure(std::optional<float> max_width = std::nullopt) const;
    TextSize min_content() const;

    // A text decoded with its advances.
    struct Shaped {
        std::vector<char32_t> chars;
        std::vector<float> advance;  // per character
        std::vector<float> kern;     // with the previous character
    };

private:
    Shaped shaped_;
    LineBreak linebreak_ = LineBreak::WordBoundary;
    float line_height_ = 0;
};

}  // namespace kestrova::engine::text
