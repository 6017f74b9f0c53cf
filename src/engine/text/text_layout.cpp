/*
 * Turns UTF-8 text into lines of characters, and from those either a size or a list of glyphs
 * placed in the atlas. Both results go through the same two steps: `shape` decodes the text and
 * looks up advances and kerning, then `break_lines` cuts the characters into lines for a given
 * width. Because `layout_text` and `TextMeasurer` share these steps, a measured text breaks where
 * the laid out one does. A measurer must be given its text with `shape` before its sizes mean
 * anything, and can then be asked at many widths without touching the fonts again.
 */
#include "engine/text/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::engine::text {

namespace {

// Calls `put` with each scalar value of the text.
template <typename Put>
void decode_each(std::string_view s, Put&& put) {
    size_t i = 0;
    while (i < s.size()) {
        const uint8_t b = uint8_t(s[i]);
        uint32_t cp = 0;
        size_t len = 0;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        }
        // A byte that cannot begin a character leaves `len` at 0 and fails here, and so does a
        // sequence the end of the text cuts short.
        bool ok = len > 0 && i + len <= s.size();
        // Each continuation byte adds six bits. E2 82 AC starts with cp = 2, becomes 2 * 64 + 2 =
        // 130, then 130 * 64 + 44 = 8364, which is U+20AC.
        for (size_t k = 1; ok && k < len; ++k) {
            const uint8_t c = uint8_t(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            put(U'\uFFFD');
            // Only the one byte is skipped, so a good character right behind a broken lead byte is
            // kept: E2 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        put(char32_t(cp));
        i += len;
    }
}

}  // namespace

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    // Every character takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    decode_each(s, [&](char32_t c) { out.push_back(c); });
    return out;
}

namespace {

bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct LineSpan {
    size_t begin = 0, end = 0;  // characters [begin, end), trailing spaces included
    float width = 0;            // without trailing spaces
};

// Splits into lines, handing each to `put` in order. Advances come from
// `advance(i, first)` (character i's advance including kerning with the
// previous character, unless it is the first of its line).
template <typename Advance, typename Put>
void break_lines(const std::vector<char32_t>& chars, std::optional<float> max_width, LineBreak mode,
                 Advance&& advance, Put&& put) {
    // Under NoWrap a width given has no part in breaking; only "\n" ends a line then.
    const bool wraps = max_width && mode == LineBreak::WordBoundary;
    const float limit = max_width ? *max_width : 0.0f;
    size_t begin = 0;
    while (true) {
        LineSpan line{begin, begin, 0};
        float pen = 0;
        float inked = 0;  // pen at the end of the last non-space character
        size_t last_break = SIZE_MAX;
        float width_at_break = 0;
        size_t i = begin;
        bool newline = false;
        for (; i < chars.size(); ++i) {
            const char32_t c = chars[i];
            if (c == U'\n') {
                newline = true;
                break;
            }
            // The first character of a line takes no kerning, since its neighbour is on the line
            // before.
            const float a = advance(i, i == begin);
            if (is_space(c)) {
                pen += a;
                // The break lies behind the space, so the space stays with the line it ends, while
                // the width kept is that before it. A space never triggers a wrap itself and may
                // hang past the limit.
                last_break = i + 1;
                width_at_break = inked;
                continue;
            }
            // A little slack so a text measured at its own width fits it again.
            if (wraps && i > begin && pen + a > limit + 0.01f) {
                // With advances of 10 and a limit of 50, "aaa bbb" overflows at the second "b" (50
                // + 10). The line goes back to the break after the space: characters [0, 4), width
                // 30.
                if (last_break != SIZE_MAX) {
                    line.end = last_break;
                    line.width = width_at_break;
                } else {
                    // No space on this line yet, so the word is cut before character i. As i >
                    // begin, each line holds at least one character and the loop moves on even at
                    // a limit of 0.
                    line.end = i;
                    line.width = inked;
                }
                break;
            }
            pen += a;
            inked = pen;
        }
        // The last line is handed over even when it is empty: an empty text gives one line, and
        // "a\n" gives two.
        if (i >= chars.size() || newline) {
            line.end = i;
            line.width = inked;
            put(line);
            if (newline) {
                begin = i + 1;
                continue;
            }
            break;
        }
        put(line);
        begin = line.end;
        // Spaces at a wrap are swallowed by the break.
        while (begin < chars.size() && is_space(chars[begin])) ++begin;
    }
}

using Shaped = TextMeasurer::Shaped;

// Fills `s` (keeping its buffers) with the text's characters and advances,
// and gives the line height.
float shape(Fonts& fonts, std::string_view text, const TextStyle& style, Shaped& s) {
    s.chars.clear();
    decode_each(text, [&](char32_t c) { s.chars.push_back(c); });
    s.advance.assign(s.chars.size(), 0.0f);
    // Kerning is kept apart from the advances because which characters begin a line is only known
    // once a width is given.
    s.kern.assign(s.chars.size(), 0.0f);
    SizedFont* at = fonts.sized(style.font, style.size);
    // Without fonts every glyph is the empty missing one.
    if (!at) return style.size * 1.2f;
    // Index 0 stands for no previous glyph, so nothing is kerned across a "\n".
    uint32_t prev = 0;
    for (size_t i = 0; i < s.chars.size(); ++i) {
        if (s.chars[i] == U'\n') {
            prev = 0;
            continue;
        }
        const GlyphAdvance g = fonts.advance(*at, s.chars[i]);
        s.advance[i] = g.advance;
        if (prev) s.kern[i] = fonts.kerning(*at, prev, g.index);
        prev = g.index;
    }
    return at->metrics.line_height;
}

// The widest line and how many lines.
TextSize measure_shaped(const Shaped& s, float line_height, LineBreak mode, std::optional<float> max_width) {
    auto advance = [&](size_t i, bool first) { return s.advance[i] + (first ? 0.0f : s.kern[i]); };
    TextSize out;
    size_t lines = 0;
    break_lines(s.chars, max_width, mode, advance, [&](const LineSpan& l) {
        out.width = std::max(out.width, l.width);
        ++lines;
    });
    out.height = float(lines) * line_height;
    return out;
}

// Kerning counts only inside a word, as in `break_lines` when the word begins a line, so wrapping
// at the result keeps the widest word whole.
float widest_word(const Shaped& s) {
    float widest = 0, word = 0;
    bool in_word = false;
    for (size_t i = 0; i < s.chars.size(); ++i) {
        const char32_t c = s.chars[i];
        if (is_space(c) || c == U'\n') {
            in_word = false;
            word = 0;
            continue;
        }
        word += s.advance[i] + (in_word ? s.kern[i] : 0.0f);
        in_word = true;
        widest = std::max(widest, word);
    }
    return widest;
}

}  // namespace

TextLayout layout_text(Fonts& fonts, std::string_view text, const TextStyle& style, std::optional<float> max_width) {
    for (int attempt = 0;; ++attempt) {
        // Read before any glyph is fetched, to be compared once the last one is placed. A second
        // attempt is returned whatever its generation.
        const uint32_t generation = fonts.generation();
        Shaped s;
        shape(fonts, text, style, s);
        auto advance = [&](size_t i, bool first) { return s.advance[i] + (first ? 0.0f : s.kern[i]); };
        std::vector<LineSpan> lines;
        break_lines(s.chars, max_width, style.linebreak, advance, [&](const LineSpan& l) { lines.push_back(l); });
        const FontMetrics m = fonts.metrics(style.font, style.size);
        TextLayout out;
        out.chars = uint32_t(s.chars.size());
        out.lines = uint32_t(lines.size());
        for (const LineSpan& l : lines) out.width = std::max(out.width, l.width);
        out.height = float(lines.size()) * m.line_height;
        // Under NoWrap the lines are aligned within the widest of them, even when a width was
        // given.
        const float box = max_width && style.linebreak == LineBreak::WordBoundary ? *max_width : out.width;
        out.glyphs.reserve(s.chars.size());
        for (size_t li = 0; li < lines.size(); ++li) {
            const LineSpan& l = lines[li];
            float pen = 0;
            if (style.justify == Justify::Center) pen = std::round((box - l.width) * 0.5f);
            if (style.justify == Justify::Right) pen = std::round(box - l.width);
            // Each baseline is rounded from the exact sum, so errors do not add up: with a line
            // height of 14.4 and an ascent of 11 they fall at 11, 25 and 40.
            const float baseline = std::round(float(li) * m.line_height + m.ascent);
            for (size_t i = l.begin; i < l.end; ++i) {
                if (s.chars[i] == U'\n') continue;
                pen += i == l.begin ? 0.0f : s.kern[i];
                const Glyph& g = fonts.glyph(style.font, s.chars[i], style.size);
                if (g.has_bitmap && !is_space(s.chars[i])) {
                    PositionedGlyph p;
                    // Only the drawn position is rounded; `pen` keeps its fraction, so the line
                    // ends where its measured width says.
                    p.x = std::round(pen) + float(g.left);
                    p.y = baseline - float(g.top);
                    p.width = g.width;
                    p.height = g.height;
                    p.page = g.page;
                    p.atlas_x = g.x;
                    p.atlas_y = g.y;
                    // Spaces and line breaks are counted here though they give no glyph, so this
                    // is an index into the decoded text and not into `glyphs`.
                    p.char_index = uint32_t(i);
                    out.glyphs.push_back(p);
                }
                pen += s.advance[i];
            }
        }
        out.atlas_generation = fonts.generation();
        // The atlas started again while this text was placed: its first
        // glyphs point into pages that are gone, so place it once more.
        if (out.atlas_generation == generation || attempt > 0) return out;
    }
}

TextSize measure_text(Fonts& fonts, std::string_view text, const TextStyle& style, std::optional<float> max_width) {
    TextMeasurer m;
    m.shape(fonts, text, style);
    return m.measure(max_width);
}

TextSize min_content(Fonts& fonts, std::string_view text, const TextStyle& style) {
    TextMeasurer m;
    m.shape(fonts, text, style);
    return m.min_content();
}

void TextMeasurer::shape(Fonts& fonts, std::string_view text, const TextStyle& style) {
    // The qualified name reaches the free function; plain `shape` would find this member.
    line_height_ = text::shape(fonts, text, style, shaped_);
    linebreak_ = style.linebreak;
}

TextSize TextMeasurer::measure(std::optional<float> max_width) const {
    return measure_shaped(shaped_, line_height_, linebreak_, max_width);
}

TextSize TextMeasurer::min_content() const {
    // Without wrapping the text cannot get narrower than its widest line.
    if (linebreak_ == LineBreak::NoWrap) return measure();
    // "a bbb cc" with advances of 10 is measured at 30, which gives three lines and their height.
    return measure(widest_word(shaped_));
}

}  // namespace kestrova::engine::text
