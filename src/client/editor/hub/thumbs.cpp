/*
 * Turns level text into small images and registered maps, keeping both kinds of result in a Thumbs
 * under a SipHash of the text. A picture request hashes its input, answers from the cache on a
 * hit, and on a miss parses the text into rows of glyphs, colours them into RGBA bytes and uploads
 * them through Thumbs::gpu. Both caches share the counter Thumbs::asked, which stamps an entry
 * when it is stored and again on each hit, so the lowest stamp marks the entry to evict once a
 * cache is full. Lit pictures of registered maps take another path, through ArenaPictures, and do
 * not touch these caches.
 */
#include "client/editor/hub/thumbs.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "client/arena_picture.hpp"
#include "client/glyph_color.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/layout.hpp"
#include "core/maps/registry.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::editor::hub_art {

namespace render = engine::render;

namespace {

constexpr std::size_t kMaxPreviewSide = 64;

std::uint64_t text_hash(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0xFF);
    return siphash(0, 0, bytes, 1, 3);
}

// The least recently asked entry; the map is not empty.
template <typename Map>
typename Map::iterator oldest(Map& map) {
    // The counter rises before each stamp is taken, so no two entries of a map tie. This is a
    // linear scan, paid only when a full cache takes a new entry.
    return std::min_element(map.begin(), map.end(),
                            [](const auto& a, const auto& b) { return a.second.last_asked < b.second.last_asked; });
}

// A hit counts as a use: it takes a new stamp, which moves the entry to the back of the eviction
// order.
std::optional<MapPreview> kept_preview(Thumbs& thumbs, std::uint64_t key) {
    auto it = thumbs.previews.find(key);
    if (it == thumbs.previews.end()) return std::nullopt;
    it->second.last_asked = ++thumbs.asked;
    return it->second.value;
}

// Call this only after kept_preview has missed for the same key: emplace does not replace an
// existing entry, so the image created here would then belong to no entry.
MapPreview keep_preview(Thumbs& thumbs, std::uint64_t key, LayoutPixels px, std::uint32_t scale, std::uint8_t theme) {
    if (thumbs.previews.size() >= kMaxPreviews) {
        const auto it = oldest(thumbs.previews);
        // The image goes first, while the iterator still leads to its id; erasing the entry alone
        // would leave the image in the GPU store.
        thumbs.gpu.remove_image(it->second.value.image);
        thumbs.previews.erase(it);
    }
    MapPreview p;
    p.width = px.width;
    p.height = px.height;
    p.scale = scale;
    p.theme = theme;
    // Blocks of cells stay crisp when a box enlarges them.
    p.image = thumbs.gpu.create_image(
        {{px.width, px.height}, render::Format::Rgba8Srgb, render::Sampling::Blocky}, std::move(px.rgba));
    thumbs.previews.emplace(key, Thumbs::Kept<MapPreview>{p, ++thumbs.asked});
    return p;
}

}  // namespace

// Consumes the input as little-endian 64-bit words, with `c` rounds per word and `d` at the end.
// Keys depend on every shift and rotation here, so the byte order is spelled out rather than read
// from memory.
std::uint64_t siphash(std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> bytes, int c, int d) {
    std::uint64_t v0 = k0 ^ 0x736f6d6570736575ull, v1 = k1 ^ 0x646f72616e646f6dull;
    std::uint64_t v2 = k0 ^ 0x6c7967656e657261ull, v3 = k1 ^ 0x7465646279746573ull;
    const auto round = [&] {
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    };
    const auto absorb = [&](std::uint64_t m) {
        v3 ^= m;
        for (int i = 0; i < c; ++i) round();
        v0 ^= m;
    };
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t m = 0;
        for (int b = 0; b < 8; ++b) m |= std::uint64_t{bytes[i + b]} << (8 * b);
        absorb(m);
    }
    // The last word holds the 0 to 7 leftover bytes, with the length modulo 256 in its top byte.
    // For 10 bytes, one full word is absorbed first, then a word with bytes 8 and 9 at the bottom
    // and 10 at the top. It is absorbed even when nothing is left over.
    std::uint64_t last = std::uint64_t{n & 0xFF} << 56;
    for (int b = 0; i + b < n; ++b) last |= std::uint64_t{bytes[i + b]} << (8 * b);
    absorb(last);
    v2 ^= 0xFF;
    for (int r = 0; r < d; ++r) round();
    return v0 ^ v1 ^ v2 ^ v3;
}

std::uint64_t thumb_key(std::string_view label, std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(label.size() + text.size() + 2);
    bytes.insert(bytes.end(), label.begin(), label.end());
    // The separator keeps the label and the text apart: without it, "ab" with "c" and "a" with
    // "bc" would hash the same bytes.
    bytes.push_back(0xFF);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0xFF);
    return siphash(0, 0, bytes, 1, 3);
}

// Each row of glyphs is expanded once into `line` and then written `scale` times. Two rows of at
// most 3 glyphs at scale 3 give 9 by 6 pixels, 216 bytes, which is exactly what the write pointer
// covers.
LayoutPixels render_layout_pixels(std::span<const std::u32string> rows, std::uint8_t theme, std::uint32_t scale) {
    LayoutPixels out;
    std::size_t cells = 0;
    for (const auto& r : rows) cells = std::max(cells, r.size());
    out.width = static_cast<std::uint32_t>(cells) * scale;
    out.height = static_cast<std::uint32_t>(rows.size()) * scale;
    out.rgba.resize(std::size_t{out.width} * out.height * 4);
    std::uint8_t* o = out.rgba.data();
    std::vector<std::uint32_t> line(out.width);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t x = 0; x < cells; ++x) {
            // The lowest byte of the packed colour is written first, so it lands in the red
            // channel of the Rgba8 image.
            const std::uint32_t c = glyph_color(x < rows[r].size() ? rows[r][x] : U'#', theme);
            std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(x * scale), scale, c);
        }
        for (std::uint32_t s = 0; s < scale; ++s)
            for (const std::uint32_t c : line) {
                *o++ = static_cast<std::uint8_t>(c);
                *o++ = static_cast<std::uint8_t>(c >> 8);
                *o++ = static_cast<std::uint8_t>(c >> 16);
                *o++ = static_cast<std::uint8_t>(c >> 24);
            }
    }
    return out;
}

std::optional<MapPreview> card_map_preview(Thumbs& thumbs, const protocol::LevelCard& card) {
    if (card.corpo) return preview_from_body(thumbs, *card.corpo);
    if (!card.preview) return std::nullopt;
    return preview_rows_picture(thumbs, *card.preview);
}

std::optional<MapPreview> preview_rows_picture(Thumbs& thumbs, std::string_view preview) {
    const std::uint64_t key = thumb_key("previa", preview);
    if (auto kept = kept_preview(thumbs, key)) return kept;
    std::vector<std::u32string> rows;
    std::size_t walls = 0, chars = 0;
    std::size_t start = 0;
    // Rows past the 64th are not read and longer rows are cut to 64 glyphs before counting, so the
    // wall share below is that of the visible part.
    while (start < preview.size() && rows.size() < kMaxPreviewSide) {
        std::size_t end = preview.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = preview.size();
        std::string_view line = preview.substr(start, end - start);
        if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::u32string glyphs = core::line_chars(line);
        if (glyphs.size() > kMaxPreviewSide) glyphs.resize(kMaxPreviewSide);
        chars += glyphs.size();
        walls += static_cast<std::size_t>(std::count(glyphs.begin(), glyphs.end(), U'#'));
        rows.push_back(std::move(glyphs));
        start = end + 1;
        if (last) break;
    }
    // Integer form of the nine-in-ten test: 90 walls in 100 glyphs are refused, 89 pass. Rows that
    // are all empty give 0 >= 0 and are refused too. A refusal is not cached.
    if (rows.empty() || 10 * walls >= 9 * chars) return std::nullopt;
    return keep_preview(thumbs, key, render_layout_pixels(rows, 255, 1), 1, 255);
}

std::optional<MapPreview> preview_from_body(Thumbs& thumbs, std::string_view body) {
    const std::uint64_t key = thumb_key("corpo", body);
    if (auto kept = kept_preview(thumbs, key)) return kept;
    auto map = core::read_custom_map(body);
    if (!map || map->height < 1 || map->width < 0) return std::nullopt;
    const auto w = static_cast<std::size_t>(map->width), h = static_cast<std::size_t>(map->height);
    // Cells start as walls, so a body with fewer glyphs than width times height is filled up with
    // walls, and surplus glyphs are ignored. With a width of 0 the loop below does not run, so it
    // never divides by zero.
    std::vector<std::u32string> rows(h, std::u32string(w, U'#'));
    for (std::size_t i = 0; i < std::min(map->glyphs.size(), w * h); ++i) rows[i / w][i % w] = map->glyphs[i];
    // The longer side decides: 21 cells become 63 pixels, while 22 cells stay 22 pixels.
    const std::uint32_t scale = std::max(w, h) < 22 ? 3 : 1;
    return keep_preview(thumbs, key, render_layout_pixels(rows, map->theme, scale), scale, map->theme);
}

// Caches the map's id rather than a pointer, and asks the registry for the definition on each
// call. Parsing, the legend check and registration happen just on a miss.
const core::MapDef* map_from_body(Thumbs& thumbs, std::string_view body) {
    const std::uint64_t key = text_hash(body);
    if (auto it = thumbs.bodies.find(key); it != thumbs.bodies.end()) {
        it->second.last_asked = ++thumbs.asked;
        return it->second.value.valid ? core::find_map(it->second.value.id) : nullptr;
    }
    BodyEntry entry;
    if (auto map = core::read_custom_map(body)) {
        if (auto def = core::check_custom_legend(*map)) {
            entry.valid = true;
            entry.id = core::register_map(std::move(def).value()).id;
        }
    }
    // An invalid entry is stored like a valid one and takes up a place in the bound, which saves
    // parsing a broken body on every rebuild.
    if (thumbs.bodies.size() >= kMaxBodies) thumbs.bodies.erase(oldest(thumbs.bodies));
    thumbs.bodies.emplace(key, Thumbs::Kept<BodyEntry>{entry, ++thumbs.asked});
    return entry.valid ? core::find_map(entry.id) : nullptr;
}

render::ImageId registered_map_preview(arena_picture::ArenaPictures& pictures, std::uint8_t lighting,
                                       const core::MapDef& map) {
    arena_picture::PreviewRequest request;
    request.map = core::map_choice::Custom{map.id};
    request.lighting = lighting;
    request.humans = 1;
    if (map.map.kind == core::MapKind::Br) {
        // Together with the one human, the four listed widths give 8, 16, 24 and 32 players; any
        // other width gets no bots. Maps of other kinds get 3 bots, 4 players in all.
        request.mode = core::Mode::BattleRoyale;
        switch (map.map.width) {
            case 31: request.bots = 7; break;
            case 45: request.bots = 15; break;
            case 55: request.bots = 23; break;
            case 63: request.bots = 31; break;
            default: request.bots = 0; break;
        }
    } else {
        request.bots = 3;
    }
    return arena_picture::map_preview_image(pictures, request);
}

}  // namespace kestrova::client::editor::hub_art
