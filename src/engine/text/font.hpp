#pragma once
// Fonts from carried bytes and the glyph atlas they are drawn from. Glyphs
// are rasterised by FreeType on first use at the exact pixel size asked for
// (fractional sizes included) and packed into atlas pages: RGBA pages whose
// colour is white and whose alpha is the glyph's coverage, so a tint colours
// them. The pages are CPU pixels; whoever draws uploads the dirty ones.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace kestrova::engine::text {

struct FontId {
    uint32_t value = 0;  // 0: the default font (the first one added)
    friend bool operator==(FontId, FontId) = default;
};

struct FontMetrics {
    float ascent = 0;       // baseline below a line's top, pixels
    float descent = 0;      // below the baseline (positive), pixels
    float line_height = 0;  // from one baseline to the next, pixels
};

// A glyph as placed in the atlas: its bitmap's cell in a page and where the
// bitmap sits against the pen position (left, and top above the baseline).
struct Glyph {
    uint32_t index = 0;  // the font's glyph index (0: missing)
    float advance = 0;   // pixels
    bool has_bitmap = false;
    uint16_t page = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0;
    int16_t left = 0, top = 0;
};

// What measuring reads of a glyph: how far it moves the pen, and its index
// for kerning; not its place in the atlas.
struct GlyphAdvance {
    float advance = -1;  // negative: not met at this size since the atlas last started again
    uint32_t index = 0;
};

// One font at one pixel size, as texts are measured in it. The fonts keep
// one per font and size, so a text finds its characters' advances in a flat
// table and the size's metrics without FreeType setting the size up again
// for every text (texts of different sizes alternate on a page).
struct SizedFont {
    // Latin with its extensions, punctuation aside: every text of the menus.
    static constexpr char32_t kDirect = 0x250;
    uint32_t face = 0;  // the face index the font id fell back to
    uint32_t size = 0;  // 1/64 pixel
    FontMetrics metrics;
    bool kerns = false;  // the face has a kerning table
    std::array<GlyphAdvance, kDirect> direct{};
    // Fonts::rasterise_ahead: the atlas generation (plus one) its place
    // belongs to, and the place: the next character to rasterise.
    uint32_t ahead_atlas = 0;
    uint32_t ahead_next = 0;
};

struct AtlasRect {
    uint32_t x = 0, y = 0;
    uint32_t width = 0, height = 0;
    friend bool operator==(const AtlasRect&, const AtlasRect&) = default;
};

struct AtlasPage {
    uint32_t size = 0;  // square, pixels
    std::vector<uint8_t> rgba;
    // What changed since the page was last taken for upload: the whole page
    // when it is new, then one rectangle for each shelf new glyphs went on
    // (glyphs of one shelf sit side by side), so an upload is as large as
    // the glyphs drawn and not the rows between far-apart shelves.
    std::vector<AtlasRect> dirty_rects;
    bool dirty() const { return !dirty_rects.empty(); }
};

// Resource: the fonts and their atlas.
class Fonts {
public:
    explicit Fonts(uint32_t page_size = 1024);
    ~Fonts();
    Fonts(Fonts&&) noexcept;
    Fonts& operator=(Fonts&&) noexcept;

    // Copies the bytes (TrueType or OpenType). The first font added is the default.
    Result<FontId, std::string> add(std::span<const uint8_t> bytes);
    // Puts another font behind an existing id (the default font too), or
    // adds it when the id is not taken yet; glyphs drawn before are dropped.
    Result<FontId, std::string> replace(FontId id, std::span<const uint8_t> bytes);
    size_t count() const;
    // Goes up whenever a font is added or put behind an id, so sizes kept
    // from measuring with the fonts before can be told stale.
    uint32_t faces_revision() const;

    FontMetrics metrics(FontId font, float size);
    // The glyph for a character at a pixel size, rasterised and packed on
    // first use. A character the font lacks gives its missing-glyph box.
    const Glyph& glyph(FontId font, char32_t ch, float size);
    // Extra advance between two glyph indices (negative draws them closer).
    float kerning(FontId font, uint32_t left, uint32_t right, float size);

    // The font at a size for measuring, or null without fonts. It stays valid
    // until a font is put behind an id.
    SizedFont* sized(FontId font, float size);
    // The glyph's advance and index, as glyph() gives them; a character met
    // for the first time at this size is rasterised and packed by glyph(),
    // so the atlas fills in the same order as when measuring asked glyph().
    GlyphAdvance advance(SizedFont& at, char32_t ch) {
        if (ch < SizedFont::kDirect && at.direct[ch].advance >= 0) return at.direct[ch];
        return advance_met(at, ch);
    }
    float kerning(SizedFont& at, uint32_t left, uint32_t right) {
        return at.kerns && left != 0 && right != 0 ? kerning_of(at, left, right) : 0.0f;
    }

    // For a screen met for the first time, whose texts would otherwise be
    // rasterised all in its first frame: rasterises ahead the characters of
    // `chars` (each below SizedFont::kDirect) at every size texts were
    // measured at so far, the largest sizes first, at most `budget` glyphs a
    // call, and only into the atlas's first page, leaving a quarter of it
    // for glyphs asked for: it stops there, and once a second page opened.
    // Answers how many it rasterised; 0 once every size has them all.
    size_t rasterise_ahead(std::u32string_view chars, size_t budget);

    const std::vector<AtlasPage>& pages() const;
    // Marks every page clean (after the caller uploaded the dirty rows).
    void clear_dirty();
    // How many times a page filled up and started again (see glyph()).
    uint32_t generation() const;

private:
    GlyphAdvance advance_met(SizedFont& at, char32_t ch);
    float kerning_of(SizedFont& at, uint32_t left, uint32_t right);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kestrova::engine::text
