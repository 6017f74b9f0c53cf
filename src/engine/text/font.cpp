#include "engine/text/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/check.hpp"
#include "base/log.hpp"

namespace kestrova::engine::text {

namespace {

// Sizes are kept in 1/64 pixel, FreeType's own unit, so 12.5 px and 12.515625 px
// are different rasterisations and 12.5 asked twice is the same one.
uint32_t size_key(float size) { return uint32_t(std::lround(std::clamp(size, 1.0f, 1024.0f) * 64.0f)); }

struct GlyphKey {
    uint32_t font;
    uint32_t size;
    char32_t ch;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        uint64_t h = (uint64_t(k.font) << 48) ^ (uint64_t(k.size) << 24) ^ uint64_t(k.ch);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return size_t(h);
    }
};

struct KernKey {
    uint32_t face;
    uint32_t size;
    uint32_t left, right;
    friend bool operator==(const KernKey&, const KernKey&) = default;
};
struct KernKeyHash {
    size_t operator()(const KernKey& k) const {
        uint64_t h = (uint64_t(k.face) << 56) ^ (uint64_t(k.size) << 32) ^ (uint64_t(k.left) << 16) ^ uint64_t(k.right);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return size_t(h);
    }
};

// Glyphs go on shelves: rows as tall as their tallest glyph, filled left to right.
struct Shelf {
    uint32_t y = 0, height = 0, x = 0;
};

// Adds a glyph's cell to what its page has to upload: a rectangle already
// holding it, else its shelf's rectangle (the one starting on the same row)
// grown to it, else a rectangle of its own.
void mark_dirty(AtlasPage& p, const AtlasRect& cell) {
    for (const AtlasRect& r : p.dirty_rects)
        if (cell.x >= r.x && cell.y >= r.y && cell.x + cell.width <= r.x + r.width &&
            cell.y + cell.height <= r.y + r.height)
            return;
    for (AtlasRect& r : p.dirty_rects) {
        if (r.y != cell.y) continue;
        const uint32_t x = std::min(r.x, cell.x);
        r.width = std::max(r.x + r.width, cell.x + cell.width) - x;
        r.height = std::max(r.height, cell.height);
        r.x = x;
        return;
    }
    p.dirty_rects.push_back(cell);
}

// Pages kept at most; when all are full the atlas starts again (generation).
constexpr size_t kMaxPages = 8;
constexpr uint32_t kPad = 1;

}  // namespace

struct Fonts::State {
    FT_Library library = nullptr;
    struct Face {
        std::vector<uint8_t> bytes;
        FT_Face face = nullptr;
        uint32_t current_size = 0;
    };
    std::vector<Face> faces;
    uint32_t page_size = 1024;
    std::vector<AtlasPage> pages;
    std::vector<std::vector<Shelf>> shelves;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;
    uint32_t generation = 0;
    uint32_t faces_revision = 0;
    // The atlas (generation plus one) rasterise_ahead found no more room in.
    uint32_t ahead_out_of_room = 0;
    Glyph missing;
    // Fonts at sizes for measuring, by face and size; the characters past
    // their direct tables and the kerning pairs asked before.
    std::unordered_map<uint64_t, std::unique_ptr<SizedFont>> sized;
    SizedFont* last_sized = nullptr;
    std::unordered_map<GlyphKey, GlyphAdvance, GlyphKeyHash> far_advances;
    std::unordered_map<KernKey, float, KernKeyHash> kernings;

    ~State() {
        for (Face& f : faces)
            if (f.face) FT_Done_Face(f.face);
        if (library) FT_Done_FreeType(library);
    }

    Face* face(FontId id) {
        if (faces.empty()) return nullptr;
        return id.value < faces.size() ? &faces[id.value] : &faces[0];
    }
    uint32_t face_index(FontId id) const { return id.value < faces.size() ? id.value : 0; }
    void set_size(Face& f, uint32_t size) {
        if (f.current_size == size) return;
        FT_Set_Char_Size(f.face, 0, FT_F26Dot6(size), 72, 72);
        f.current_size = size;
    }

    AtlasPage& new_page() {
        AtlasPage p;
        p.size = page_size;
        p.rgba.assign(size_t(page_size) * page_size * 4, 0);
        for (size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = 255;
        p.dirty_rects.push_back({0, 0, page_size, page_size});
        pages.push_back(std::move(p));
        shelves.emplace_back();
        return pages.back();
    }

    // A place for a w x h bitmap, or false when no page has room.
    bool place(uint32_t w, uint32_t h, uint16_t& page, uint16_t& x, uint16_t& y) {
        const uint32_t pw = w + kPad, ph = h + kPad;
        if (pw > page_size || ph > page_size) return false;
        for (size_t p = 0; p < pages.size(); ++p) {
            auto& rows = shelves[p];
            for (Shelf& s : rows) {
                if (ph <= s.height && s.height <= ph + ph / 2 + 2 && s.x + pw <= page_size) {
                    page = uint16_t(p);
                    x = uint16_t(s.x);
                    y = uint16_t(s.y);
                    s.x += pw;
                    return true;
                }
            }
            const uint32_t top = rows.empty() ? 0 : rows.back().y + rows.back().height;
            if (top + ph <= page_size) {
                rows.push_back({top, ph, pw});
                page = uint16_t(p);
                x = 0;
                y = uint16_t(top);
                return true;
            }
        }
        if (pages.size() >= kMaxPages) return false;
        new_page();
        return place(w, h, page, x, y);
    }

    void restart() {
        // Bounded memory: every glyph is rasterised again on demand.
        glyphs.clear();
        // A character met again is rasterised again, as glyph() would.
        for (auto& [key, at] : sized) at->direct.fill(GlyphAdvance{});
        far_advances.clear();
        pages.clear();
        shelves.clear();
        ++generation;
        new_page();
    }
};

Fonts::Fonts(uint32_t page_size) : state_(std::make_unique<State>()) {
    const FT_Error e = FT_Init_FreeType(&state_->library);
    KESTROVA_CHECK(e == 0, "FreeType could not start");
    state_->page_size = std::max<uint32_t>(64, page_size);
    state_->new_page();
}
Fonts::~Fonts() = default;
Fonts::Fonts(Fonts&&) noexcept = default;
Fonts& Fonts::operator=(Fonts&&) noexcept = default;

namespace {
Result<void, std::string> load_face(FT_Library library, std::span<const uint8_t> bytes, std::vector<uint8_t>& owned,
                                    FT_Face& face) {
    owned.assign(bytes.begin(), bytes.end());
    if (owned.empty()) return Err{std::string("font: no bytes")};
    const FT_Error e = FT_New_Memory_Face(library, owned.data(), FT_Long(owned.size()), 0, &face);
    if (e != 0 || !face) return Err{std::string("font: not a font FreeType can read (error ") + std::to_string(e) + ")"};
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
        return Err{std::string("font: not a scalable font")};
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return {};
}
}  // namespace

Result<FontId, std::string> Fonts::add(std::span<const uint8_t> bytes) {
    State::Face f;
    if (auto r = load_face(state_->library, bytes, f.bytes, f.face); !r) return Err{r.error()};
    state_->faces.push_back(std::move(f));
    ++state_->faces_revision;
    return FontId{uint32_t(state_->faces.size() - 1)};
}

Result<FontId, std::string> Fonts::replace(FontId id, std::span<const uint8_t> bytes) {
    if (id.value >= state_->faces.size()) return add(bytes);
    State::Face f;
    if (auto r = load_face(state_->library, bytes, f.bytes, f.face); !r) return Err{r.error()};
    State::Face& old = state_->faces[id.value];
    if (old.face) FT_Done_Face(old.face);
    old = std::move(f);
    // Glyphs already packed show the old face; start the atlas afresh.
    state_->restart();
    state_->sized.clear();
    state_->last_sized = nullptr;
    state_->kernings.clear();
    ++state_->faces_revision;
    return id;
}

size_t Fonts::count() const { return state_->faces.size(); }

uint32_t Fonts::faces_revision() const { return state_->faces_revision; }

FontMetrics Fonts::metrics(FontId font, float size) {
    if (const SizedFont* at = sized(font, size)) return at->metrics;
    return {size * 0.8f, size * 0.2f, size * 1.2f};
}

SizedFont* Fonts::sized(FontId font, float size) {
    State& s = *state_;
    State::Face* f = s.face(font);
    if (!f) return nullptr;
    const uint32_t face = s.face_index(font);
    const uint32_t key_size = size_key(size);
    if (s.last_sized && s.last_sized->face == face && s.last_sized->size == key_size) return s.last_sized;
    std::unique_ptr<SizedFont>& slot = s.sized[(uint64_t(face) << 32) | key_size];
    if (!slot) {
        slot = std::make_unique<SizedFont>();
        slot->face = face;
        slot->size = key_size;
        s.set_size(*f, key_size);
        const FT_Size_Metrics& m = f->face->size->metrics;
        slot->metrics = {float(m.ascender) / 64.0f, float(-m.descender) / 64.0f, float(m.height) / 64.0f};
        slot->kerns = FT_HAS_KERNING(f->face);
    }
    s.last_sized = slot.get();
    return s.last_sized;
}

GlyphAdvance Fonts::advance_met(SizedFont& at, char32_t ch) {
    State& s = *state_;
    const GlyphKey key{at.face, at.size, ch};
    if (ch >= SizedFont::kDirect)
        if (auto it = s.far_advances.find(key); it != s.far_advances.end()) return it->second;
    // The size in 1/64 pixel is exact as a float, so glyph() keys it the same.
    const Glyph& g = glyph(FontId{at.face}, ch, float(at.size) / 64.0f);
    const GlyphAdvance out{g.advance, g.index};
    if (ch < SizedFont::kDirect)
        at.direct[ch] = out;
    else
        s.far_advances.emplace(key, out);
    return out;
}

float Fonts::kerning_of(SizedFont& at, uint32_t left, uint32_t right) {
    State& s = *state_;
    const KernKey key{at.face, at.size, left, right};
    if (auto it = s.kernings.find(key); it != s.kernings.end()) return it->second;
    State::Face& f = s.faces[at.face];
    s.set_size(f, at.size);
    FT_Vector k{};
    const float out = FT_Get_Kerning(f.face, left, right, FT_KERNING_DEFAULT, &k) != 0 ? 0.0f : float(k.x) / 64.0f;
    s.kernings.emplace(key, out);
    return out;
}

const Glyph& Fonts::glyph(FontId font, char32_t ch, float size) {
    State& s = *state_;
    State::Face* f = s.face(font);
    if (!f) return s.missing;
    const uint32_t key_size = size_key(size);
    const GlyphKey key{font.value < s.faces.size() ? font.value : 0, key_size, ch};
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return it->second;

    s.set_size(*f, key_size);
    Glyph g;
    g.index = FT_Get_Char_Index(f->face, FT_ULong(ch));
    if (FT_Load_Glyph(f->face, g.index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 &&
        FT_Load_Glyph(f->face, 0, FT_LOAD_DEFAULT) != 0)
        return s.glyphs.emplace(key, g).first->second;
    // The unhinted advance: hinting rounds advances to whole pixels, which
    // would make fractional sizes no different from their neighbours.
    g.advance = float(f->face->glyph->linearHoriAdvance) / 65536.0f;
    if (FT_Render_Glyph(f->face->glyph, FT_RENDER_MODE_LIGHT) == 0) {
        const FT_Bitmap& bm = f->face->glyph->bitmap;
        if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            uint16_t page = 0, x = 0, y = 0;
            if (!s.place(bm.width, bm.rows, page, x, y)) {
                s.restart();
                s.set_size(*f, key_size);
                FT_Load_Glyph(f->face, g.index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
                FT_Render_Glyph(f->face->glyph, FT_RENDER_MODE_LIGHT);
                if (!s.place(bm.width, bm.rows, page, x, y)) return s.glyphs.emplace(key, g).first->second;
            }
            const FT_Bitmap& b = f->face->glyph->bitmap;
            AtlasPage& p = s.pages[page];
            for (uint32_t row = 0; row < b.rows; ++row) {
                const uint8_t* src = b.buffer + ptrdiff_t(row) * b.pitch;
                uint8_t* dst = p.rgba.data() + (size_t(y + row) * p.size + x) * 4;
                for (uint32_t col = 0; col < b.width; ++col) dst[col * 4 + 3] = src[col];
            }
            mark_dirty(p, {x, y, b.width, b.rows});
            g.has_bitmap = true;
            g.page = page;
            g.x = x;
            g.y = y;
            g.width = uint16_t(b.width);
            g.height = uint16_t(b.rows);
            g.left = int16_t(f->face->glyph->bitmap_left);
            g.top = int16_t(f->face->glyph->bitmap_top);
        }
    }
    return s.glyphs.emplace(key, g).first->second;
}

float Fonts::kerning(FontId font, uint32_t left, uint32_t right, float size) {
    SizedFont* at = sized(font, size);
    return at ? kerning(*at, left, right) : 0.0f;
}

size_t Fonts::rasterise_ahead(std::u32string_view chars, size_t budget) {
    State& s = *state_;
    // Only into the atlas's first page, which is there anyway: glyphs asked
    // for later open the pages they need, never ones filled ahead.
    if (s.pages.size() != 1) return 0;
    // Generation 0 is a real one: places are kept against it plus one.
    const uint32_t atlas = s.generation + 1;
    if (s.ahead_out_of_room == atlas) return 0;
    std::vector<SizedFont*> left;
    for (auto& [key, at] : s.sized) {
        SizedFont& f = *at;
        if (f.ahead_atlas != atlas) {  // new, or the atlas started again
            f.ahead_atlas = atlas;
            f.ahead_next = 0;
        }
        if (f.ahead_next < chars.size()) left.push_back(&f);
    }
    // The largest first: their glyphs take the longest to rasterise.
    std::sort(left.begin(), left.end(), [](const SizedFont* a, const SizedFont* b) {
        return a->size != b->size ? a->size > b->size : a->face < b->face;
    });
    size_t made = 0;
    for (SizedFont* at : left) {
        SizedFont& f = *at;
        const uint32_t shelf = uint32_t(std::ceil(f.metrics.line_height)) + kPad;
        for (; f.ahead_next < chars.size(); ++f.ahead_next) {
            const char32_t ch = chars[f.ahead_next];
            if (ch >= SizedFont::kDirect || f.direct[ch].advance >= 0) continue;
            if (made == budget) return made;
            // Two more shelves of this size must fit in three quarters of
            // the page: a quarter stays for glyphs asked for, and the glyph
            // can neither open a page nor start the atlas again.
            const auto& shelves = s.shelves.front();
            const uint32_t top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
            if (top + 2 * shelf > s.page_size - s.page_size / 4) {
                s.ahead_out_of_room = atlas;
                return made;
            }
            const uint32_t generation = s.generation;
            advance(f, ch);
            ++made;
            if (s.generation != generation) return made;
        }
    }
    return made;
}

const std::vector<AtlasPage>& Fonts::pages() const { return state_->pages; }

void Fonts::clear_dirty() {
    for (AtlasPage& p : state_->pages) p.dirty_rects.clear();
}

uint32_t Fonts::generation() const { return state_->generation; }

}  // namespace kestrova::engine::text
