#pragma once
// Text components: what a UI node shows as text. The UI lays them out with
// the Fonts resource and draws them from its glyph atlas.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/color.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"

namespace kestrova::engine::text {

// Component: the text of a node (UTF-8; "\n" breaks the line).
struct Text {
    std::string value;
    friend bool operator==(const Text&, const Text&) = default;
};

struct TextFont {
    FontId font;
    float size = 12.0f;  // UI pixels; fractional sizes are kept
    friend bool operator==(const TextFont&, const TextFont&) = default;
};

struct TextColor {
    render::Color color{1, 1, 1, 1};
    friend bool operator==(const TextColor&, const TextColor&) = default;
};

// Drawn under the text, moved by `offset` UI pixels (y downwards).
struct TextShadow {
    render::Color color{0, 0, 0, 0.75f};
    float offset[2] = {1, 1};
    friend bool operator==(const TextShadow&, const TextShadow&) = default;
};

// Drawn under the text (and its shadow) at the eight neighbouring offsets
// `width` UI pixels away: a ring that keeps a light text readable on a
// ground of any colour, where a shadow alone shows only on one side.
struct TextOutline {
    render::Color color{0, 0, 0, 1};
    float width = 1;
    friend bool operator==(const TextOutline&, const TextOutline&) = default;
};

struct TextLayoutSettings {
    Justify justify = Justify::Left;
    LineBreak linebreak = LineBreak::WordBoundary;
    friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

// Component on a child entity (one without a `Node`) of a text node: more
// text drawn inline right after the parent's, in the span's own `TextColor`
// when it has one and the parent's otherwise. A span shares the parent's font,
// size and shadow, so the caret of a field follows its last character exactly.
// Spans follow in the order they were attached.
struct TextSpan {
    std::string value;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Shows only the first `count` characters; the layout is that of the whole
// text, so lines do not jump while more of it appears.
struct VisibleChars {
    uint32_t count = 0;
    friend bool operator==(const VisibleChars&, const VisibleChars&) = default;
};

// Resource: the characters the program's texts are written in. On frames
// the UI lays nothing out, they are rasterised ahead at the sizes texts are
// shown at, a few a frame (Fonts::rasterise_ahead).
struct AheadCharacters {
    std::u32string chars;
};

}  // namespace kestrova::engine::text
