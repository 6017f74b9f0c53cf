#include "protocol/state_wire.hpp"
#include "protocol/state_wire_blocks.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kestrova::protocol {

namespace {

bool phase_has_timer(core::PhaseKind kind) {
    using K = core::PhaseKind;
    return kind == K::Countdown || kind == K::TimeUp || kind == K::RoundEnding || kind == K::RoundOver;
}
bool phase_has_winner(core::PhaseKind kind) {
    using K = core::PhaseKind;
    return kind == K::TimeUp || kind == K::RoundOver || kind == K::MatchOver;
}

// Wire variants of a tile, in wire order.
enum class TileWire : std::uint8_t {
    Floor, Solid, Crate, Burning, Item, Gold, Cart, Barrel, Crystal, Lever, Prop, Switch, Door
};
inline constexpr std::uint32_t kTileVariants = 13;
inline constexpr std::uint32_t kContentVariants = 3;

// The variants without a payload, and the tile kind each stands for.
inline constexpr std::array<std::pair<TileWire, core::TileKind>, 7> kBareTiles{{
    {TileWire::Floor, core::TileKind::Floor},
    {TileWire::Solid, core::TileKind::Wall},
    {TileWire::Cart, core::TileKind::Cart},
    {TileWire::Barrel, core::TileKind::Barrel},
    {TileWire::Lever, core::TileKind::Lever},
    {TileWire::Prop, core::TileKind::Prop},
    {TileWire::Door, core::TileKind::Door},
}};

// A crate's content on the wire: the content index, then the item or the
// byte. `loot` is the core's content byte (255 for none). Every index here
// is below 128, one byte.
std::uint8_t* put_content(std::uint8_t* p, std::uint8_t loot, std::uint16_t value) {
    if (loot > core::kCrateGold2) {
        *p++ = 0;
        return p;
    }
    *p++ = 1;
    *p++ = loot;
    if (loot == core::kCrateItem) return put_varint(p, std::uint8_t(core::Item(value)));
    *p++ = std::uint8_t(value);
    return p;
}

// One tile at `p`, at most Wire<core::Tile>::kMostBytes.
std::uint8_t* put_tile(std::uint8_t* p, const core::Tile& v) {
    using K = core::TileKind;
    const auto index = [&](TileWire t) { *p++ = std::uint8_t(t); };
    switch (v.kind) {
        case K::Floor: index(TileWire::Floor); break;
        case K::Wall: index(TileWire::Solid); break;
        case K::Crate:
            index(TileWire::Crate);
            p = put_content(p, v.data, v.count);
            break;
        case K::BurningEmpty:
        case K::BurningItem:
        case K::BurningGold:
        case K::BurningGold2:
            index(TileWire::Burning);
            p = put_content(p, v.kind == K::BurningEmpty ? core::kCrateEmpty : std::uint8_t(v.kind), v.data);
            p = put_varint(p, v.count);
            break;
        case K::ItemTile:
            index(TileWire::Item);
            p = put_varint(p, v.data);
            break;
        case K::Gold:
            index(TileWire::Gold);
            *p++ = v.data;
            break;
        case K::Cart: index(TileWire::Cart); break;
        case K::Barrel: index(TileWire::Barrel); break;
        case K::Crystal:
            index(TileWire::Crystal);
            *p++ = v.data & 1u;
            break;
        case K::Lever: index(TileWire::Lever); break;
        case K::Prop: index(TileWire::Prop); break;
        case K::Switch:
            index(TileWire::Switch);
            *p++ = v.data != 0 ? 1 : 0;
            break;
        case K::Door: index(TileWire::Door); break;
        default: index(TileWire::Solid); break;  // no other kind exists
    }
    return p;
}

// Returns the content byte (255 for none) and the item or gold count.
std::pair<std::uint8_t, std::uint8_t> read_content(Reader& r) {
    if (!r.tag()) return {core::kCrateEmpty, 0};
    const auto loot = std::uint8_t(r.variant_index(kContentVariants));
    if (!r.ok()) return {core::kCrateEmpty, 0};
    if (loot == core::kCrateItem) {
        core::Item item{};
        read_value(r, item);
        return {loot, std::uint8_t(item)};
    }
    return {loot, r.byte()};
}

}  // namespace

// ---- phase ----

void Wire<core::Phase>::write(Writer& w, const core::Phase& v) {
    w.variant_index(std::uint32_t(v.kind));
    if (phase_has_timer(v.kind)) w.varint(v.timer);
    if (phase_has_winner(v.kind)) write_value(w, v.winner);
}

void Wire<core::Phase>::read(Reader& r, core::Phase& v) {
    v = core::Phase{};
    v.kind = core::PhaseKind(r.variant_index(7));
    if (!r.ok()) return;
    if (phase_has_timer(v.kind)) v.timer = r.u16();
    if (phase_has_winner(v.kind)) read_value(r, v.winner);
}

// ---- tile ----

namespace {

// The tiles whose wire form is one or two bytes known from their kind alone
// (a variant without a payload, the empty crate), by the kind and whether
// the data byte names no crate content: the first byte, and the length in
// the high byte (0: written in full). Every second byte is 0.
constexpr std::size_t short_tile_key(const core::Tile& t) {
    return std::size_t(std::uint8_t(std::int8_t(t.kind) + 1)) | (t.data > core::kCrateGold2 ? 256 : 0);
}
constexpr std::array<std::uint16_t, 512> short_tiles() {
    std::array<std::uint16_t, 512> forms{};
    for (const auto& [wire, kind] : kBareTiles) {
        for (const std::uint8_t data : {0, 255}) forms[short_tile_key({kind, data, 0})] = std::uint16_t(std::uint8_t(wire) | 1 << 8);
    }
    forms[short_tile_key(core::crate_tile())] = std::uint16_t(std::uint8_t(TileWire::Crate) | 2 << 8);
    return forms;
}
constexpr std::array<std::uint16_t, 512> kShortTiles = short_tiles();

}  // namespace

void Wire<core::Tile>::write(Writer& w, const core::Tile& v) { w.close(put_tile(w.open(kMostBytes), v)); }

void Wire<core::Tile>::write_many(Writer& w, std::span<const core::Tile> tiles) {
    // A few hundred at a time, so the room given back stays small.
    constexpr std::size_t kChunk = 256;
    for (std::size_t at = 0; at < tiles.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, tiles.size() - at);
        std::uint8_t* p = w.open(n * kMostBytes);
        for (const core::Tile& t : tiles.subspan(at, n)) {
            // Nearly every tile is one of the short forms, in no order a
            // branch could learn: told apart by a table, their second byte
            // the 0 the room holds.
            const std::uint16_t form = kShortTiles[short_tile_key(t)];
            if (form >> 8 != 0) [[likely]] {
                *p = std::uint8_t(form);
                p += form >> 8;
            } else {
                p = put_tile(p, t);
            }
        }
        w.close(p);
    }
}

// Only crates and burning crates use both bytes; every other kind's unused
// byte decodes as 0, which is what the arena's tile makers write. A stage's
// tiles keep an item byte there that play reads only on a nugget, restored
// once the whole state is read; a burning empty crate's data byte, lost the
// same way, is never read before it burns out to floor.
static_assert(Wire<core::Tile>::kFloor == std::uint8_t(TileWire::Floor) && Wire<core::Tile>::kSolid == std::uint8_t(TileWire::Solid));
static_assert(std::uint8_t(TileWire::Floor) == 0, "a floor tile is the zero byte an opened room holds");
static_assert(std::tuple_size_v<decltype(Wire<core::Flame>::fields(std::declval<core::Flame&>()))> ==
              Wire<core::Flame>::kUnreachedBytes);
static_assert(core::Flame{} == core::Flame{0, 0, 0, 0, false}, "the flame fire never reached is all zero");

void Wire<core::Tile>::read_other(Reader& r, core::Tile& v) {
    using K = core::TileKind;
    v = core::Tile{};
    const auto t = TileWire(r.variant_index(kTileVariants));
    if (!r.ok()) return;
    switch (t) {
        case TileWire::Floor: v.kind = K::Floor; break;
        case TileWire::Solid: v.kind = K::Wall; break;
        case TileWire::Crate: {
            const auto [loot, value] = read_content(r);
            v = core::Tile{K::Crate, loot, value};
            break;
        }
        case TileWire::Burning: {
            const auto [loot, value] = read_content(r);
            const std::uint16_t steps = r.u16();
            v = core::Tile{loot == core::kCrateEmpty ? K::BurningEmpty : K(loot), value, steps};
            break;
        }
        case TileWire::Item: {
            core::Item item{};
            read_value(r, item);
            v = core::Tile{K::ItemTile, std::uint8_t(item), 0};
            break;
        }
        case TileWire::Gold: v = core::Tile{K::Gold, r.byte(), 0}; break;
        case TileWire::Cart: v.kind = K::Cart; break;
        case TileWire::Barrel: v.kind = K::Barrel; break;
        case TileWire::Crystal: v = core::Tile{K::Crystal, std::uint8_t(r.variant_index(2)), 0}; break;
        case TileWire::Lever: v.kind = K::Lever; break;
        case TileWire::Prop: v.kind = K::Prop; break;
        case TileWire::Switch: v = core::Tile{K::Switch, std::uint8_t(r.boolean() ? 1 : 0), 0}; break;
        case TileWire::Door: v.kind = K::Door; break;
    }
    if (!r.ok()) v = core::Tile{};
}

namespace {

// The tile each first byte reads as when it is the whole tile (a variant
// without a payload), and one of kind kNotBare for every other byte.
inline constexpr std::int8_t kNotBare = INT8_MIN;
constexpr std::array<core::Tile, 256> bare_tiles() {
    std::array<core::Tile, 256> kinds{};
    kinds.fill(core::Tile{core::TileKind(kNotBare), 0, 0});
    for (const auto& [wire, kind] : kBareTiles) kinds[std::size_t(wire)] = core::Tile{kind, 0, 0};
    return kinds;
}

// How many of the first `n` bytes at `p` are zero: four machine words at a
// time over the long runs, then a word at a time to find the first set byte.
std::size_t leading_zero_bytes(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, p + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
    }
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word != 0) {
            const int bits = std::endian::native == std::endian::little ? std::countr_zero(word)
                                                                        : std::countl_zero(word);
            return i + std::size_t(bits / 8);
        }
    }
    while (i < n && p[i] == 0) ++i;
    return i;
}

// Appends n copies of a record that is all zero bytes or the like, a block
// copied at a time: a fraction of making each.
template <typename T, std::size_t N>
void append_blocks(std::vector<T>& out, const std::array<T, N>& block, std::size_t n) {
    while (n > 0) {
        const std::size_t k = std::min(n, N);
        out.insert(out.end(), block.begin(), block.begin() + std::ptrdiff_t(k));
        n -= k;
    }
}

// One tile the runs of plain tiles leave (a longer form, a fault, or the
// input's last bytes) at p, read into `t`; the next tile's first byte, or
// null on a fault.
[[gnu::noinline]] const std::uint8_t* read_one_tile(Reader& r, const std::uint8_t* p, core::Tile& t) {
    static constexpr std::array<core::Tile, 256> kBare = bare_tiles();
    constexpr std::uint8_t kCrate = std::uint8_t(TileWire::Crate);
    const std::uint8_t* const end = r.position() + r.remaining();
    if (p != end && kBare[*p].kind != core::TileKind(kNotBare)) {
        t = kBare[*p];
        return p + 1;
    }
    if (end - p >= 2 && p[0] == kCrate && p[1] == 0) {
        t = core::crate_tile();
        return p + 2;
    }
    r.skip(std::size_t(p - r.position()));
    Wire<core::Tile>::read_other(r, t);
    return r.ok() ? r.position() : nullptr;
}

// The start of a run of tiles that reads as floor, rock and empty crates
// alone (the bytes 00, 01 and 02 00), among eight bytes `w` in wire order,
// `next` the byte after them. In such a run every 02 begins a crate, as a
// crate's second byte is never 02, so where each tile begins follows from
// the bytes alone, without walking them one tile at a time. The run ends
// before a byte past 02 or a 02 followed by anything but 00; it ends inside
// a crate only by taking all eight bytes, the crate's 00 then being `next`.
struct PlainRun {
    std::size_t bytes = 0;
    std::uint64_t starts = 0;  // 1 in each byte of the run where a tile begins
};
constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
PlainRun plain_run(std::uint64_t w, std::uint8_t next) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
    // A byte's top bit set where the byte is above c (c < 128): no carry
    // crosses into the next byte.
    const auto above = [&](std::uint64_t x, std::uint64_t c) { return (((x & kLow7) + (kLow7 - c * kEachByte)) | x) & kHigh; };
    const std::uint64_t twos = ((w << 6) & ~(w << 7)) & kHigh;  // the bytes (of those at most 2) that are 2
    const std::uint64_t after = (w >> 8) | (std::uint64_t{next} << 56);
    const std::uint64_t bad = above(w, 2) | (twos & above(after, 0));
    PlainRun run;
    run.bytes = bad == 0 ? 8 : std::size_t(std::countr_zero(bad)) / 8;
    const std::uint64_t in_run = run.bytes == 8 ? ~0ull : (1ull << (8 * run.bytes)) - 1;
    run.starts = kEachByte & ~(twos >> 7 << 8) & in_run;
    return run;
}

// Where the grid's tiles read a block of lanes at a time left off: at the
// first tile they leave (`stopped`), or where fewer tiles or bytes are left
// than a block takes, past the bytes of the last crate they read.
struct TileStretches {
    const std::uint8_t* p;
    core::Tile* q;
    bool stopped;
};

// What a block of lanes holds, from its compares' bits (bit i for lane i):
// which lanes begin a tile, which begin one the block leaves, and which of
// the next block's lanes a crate begun in this one covers. Every 02 is taken
// to begin a crate (02 00 empty, 02 01 with its content's index and byte),
// so a crate's bytes follow from the bits alone; a 02 followed by anything
// else, a crate whose content the block does not take, and a byte past 02
// that no crate covers are left to the one-tile reader.
struct BlockTiles {
    std::uint64_t begins, left, carried;
};
template <int Lanes>
BlockTiles block_tiles(std::uint64_t carried, std::uint64_t two, std::uint64_t empty, std::uint64_t full,
                       std::uint64_t content_ok, std::uint64_t at_most_two) {
    constexpr std::uint64_t kLanes = (std::uint64_t{1} << Lanes) - 1;
    const std::uint64_t inside = carried | (empty | full) << 1 | full << 2 | full << 3;
    const std::uint64_t left = ((two & ~(empty | full)) | (full & ~content_ok) | (~at_most_two & ~inside)) & kLanes;
    return {~inside & kLanes, left, inside >> Lanes};
}

// For each eight lanes' bits, the lanes whose bits are set, in order, then
// lanes the byte shuffle fills with zero (0x80; the dword permute reads its
// low three bits, lane 0, which the next tiles write over).
constexpr auto kPacking = [] {
    std::array<std::array<std::uint8_t, 8>, 256> packing{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned k = 0;
        for (unsigned i = 0; i < 8; ++i) {
            if (m & (1u << i)) packing[m][k++] = std::uint8_t(i);
        }
        for (; k < 8; ++k) packing[m][k] = 0x80;
    }
    return packing;
}();

#if defined(__x86_64__) || defined(__i386__)

static_assert(std::uint8_t(core::TileKind::Floor) == 3 && std::uint8_t(core::TileKind::Wall) == 4 &&
              std::uint8_t(core::TileKind::Crate) == 5 && core::kCrateEmpty == 0xFF);
static_assert(sizeof(core::Tile) == 4 && offsetof(core::Tile, data) == 1 && offsetof(core::Tile, count) == 2);

// A grid's tiles from p into q on, sixteen bytes at a time while sixteen
// tiles are to come and the sixteen bytes have three after them, each
// sixteen read as floor, rock, empty crates (02 00) and crates with an item
// or gold (02 01, the content's index, the item or the gold's byte), what
// all but a few cells are (see block_tiles). They stop at the first tile
// they leave, having read those before it.
//
// The vector unit's byte shuffle packs the tiles begun in each half of the
// sixteen lanes together, so that each half is two stores of four tiles
// instead of a store a byte.
[[gnu::target("ssse3,popcnt")]] TileStretches read_tile_stretches_16(const std::uint8_t* p, core::Tile* q,
                                                                     const core::Tile* last,
                                                                     const std::uint8_t* end) {
    constexpr int kLanes = 16;
    const auto at = [](const std::uint8_t* b) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)); };
    const auto bits = [](__m128i truth) { return std::uint64_t(std::uint32_t(_mm_movemask_epi8(truth))); };
    const auto at_most = [](__m128i x, std::uint8_t c) {
        return _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(char(c))), _mm_set1_epi8(char(c)));
    };
    std::uint64_t carried = 0;
    while (last - q >= kLanes && end - p >= kLanes + 3) {
        const __m128i v = at(p), v1 = at(p + 1), v2 = at(p + 2), v3 = at(p + 3);
        const __m128i two = _mm_cmpeq_epi8(v, _mm_set1_epi8(2));
        const __m128i empty = _mm_and_si128(two, _mm_cmpeq_epi8(v1, _mm_setzero_si128()));
        const __m128i full = _mm_and_si128(two, _mm_cmpeq_epi8(v1, _mm_set1_epi8(1)));
        // The content's index 0 (an item, below the item count) or 1 (gold);
        // content 2 and a last byte 02 go to the one-tile reader.
        const std::uint64_t content_ok =
            bits(at_most(v2, 1)) & ~bits(_mm_cmpeq_epi8(v3, _mm_set1_epi8(2))) &
            (~bits(_mm_cmpeq_epi8(v2, _mm_setzero_si128())) | bits(at_most(v3, core::kItemCount - 1)));
        const BlockTiles block =
            block_tiles<kLanes>(carried, bits(two), bits(empty), bits(full), content_ok, bits(at_most(v, 2)));

        // Each lane's tile as the kind, the data and the count's low byte:
        // the tile kinds of floor, rock and crate are their bytes plus 3.
        const __m128i kind = _mm_add_epi8(v, _mm_set1_epi8(3));
        const __m128i data = _mm_or_si128(empty, _mm_and_si128(full, v2));
        const __m128i count = _mm_and_si128(full, v3);
        core::Tile* out = q;
        for (int half = 0; half < 2; ++half) {
            const std::uint32_t m = (block.begins >> (8 * half)) & 0xFF;
            __m128i lanes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking[m].data()));
            lanes = _mm_add_epi8(lanes, _mm_set1_epi8(char(8 * half)));  // a zeroing lane stays one
            const __m128i kd = _mm_unpacklo_epi8(_mm_shuffle_epi8(kind, lanes), _mm_shuffle_epi8(data, lanes));
            const __m128i c0 = _mm_unpacklo_epi8(_mm_shuffle_epi8(count, lanes), _mm_setzero_si128());
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(kd, c0));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(kd, c0));
            out += std::popcount(m);
        }
        if (block.left != 0) {
            const int stop = std::countr_zero(block.left);
            return {p + stop, q + std::popcount(block.begins & ((std::uint64_t{1} << stop) - 1)), true};
        }
        p += kLanes;
        q = out;
        carried = block.carried;
    }
    return {p + std::countr_one(carried), q, false};
}

// The thirty-two-lane blocks' compares (lambdas would not take the
// function's target).
[[gnu::target("avx2")]] inline __m256i at_32(const std::uint8_t* b) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
}
[[gnu::target("avx2")]] inline std::uint64_t bits_32(__m256i truth) {
    return std::uint32_t(_mm256_movemask_epi8(truth));
}
[[gnu::target("avx2")]] inline __m256i same_32(__m256i x, std::uint8_t c) {
    return _mm256_cmpeq_epi8(x, _mm256_set1_epi8(char(c)));
}
[[gnu::target("avx2")]] inline __m256i at_most_32(__m256i x, std::uint8_t c) {
    return same_32(_mm256_max_epu8(x, _mm256_set1_epi8(char(c))), c);
}

// The same, thirty-two bytes at a time, on machines with AVX2: the compares
// and the bit arithmetic take twice the bytes for the same work. Each eight
// lanes' tiles are made whole in one register, and a dword permute packs
// those begun to its front: one store each.
[[gnu::target("avx2,popcnt")]] TileStretches read_tile_stretches_32(const std::uint8_t* p, core::Tile* q,
                                                                    const core::Tile* last,
                                                                    const std::uint8_t* end) {
    constexpr int kLanes = 32;
    // The byte unpacks below work within each sixteen-byte half: dwords
    // taken in this order make their four outputs lanes 0-7, 8-15, 16-23
    // and 24-31 in order.
    const __m256i kOrder = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    std::uint64_t carried = 0;
    while (last - q >= kLanes && end - p >= kLanes + 3) {
        const __m256i v = at_32(p), v1 = at_32(p + 1), v2 = at_32(p + 2), v3 = at_32(p + 3);
        const __m256i two = same_32(v, 2);
        const __m256i empty = _mm256_and_si256(two, same_32(v1, 0));
        const __m256i full = _mm256_and_si256(two, same_32(v1, 1));
        const std::uint64_t content_ok = bits_32(at_most_32(v2, 1)) & ~bits_32(same_32(v3, 2)) &
                                         (~bits_32(same_32(v2, 0)) | bits_32(at_most_32(v3, core::kItemCount - 1)));
        const BlockTiles block = block_tiles<kLanes>(carried, bits_32(two), bits_32(empty), bits_32(full), content_ok,
                                                     bits_32(at_most_32(v, 2)));

        const __m256i kind = _mm256_permutevar8x32_epi32(_mm256_add_epi8(v, _mm256_set1_epi8(3)), kOrder);
        const __m256i data = _mm256_permutevar8x32_epi32(_mm256_or_si256(empty, _mm256_and_si256(full, v2)), kOrder);
        const __m256i count = _mm256_permutevar8x32_epi32(_mm256_and_si256(full, v3), kOrder);
        const __m256i kd_lo = _mm256_unpacklo_epi8(kind, data), kd_hi = _mm256_unpackhi_epi8(kind, data);
        const __m256i c_lo = _mm256_unpacklo_epi8(count, _mm256_setzero_si256());
        const __m256i c_hi = _mm256_unpackhi_epi8(count, _mm256_setzero_si256());
        const __m256i tiles[4] = {_mm256_unpacklo_epi16(kd_lo, c_lo), _mm256_unpackhi_epi16(kd_lo, c_lo),
                                  _mm256_unpacklo_epi16(kd_hi, c_hi), _mm256_unpackhi_epi16(kd_hi, c_hi)};
        core::Tile* out = q;
        for (int eighth = 0; eighth < 4; ++eighth) {
            const std::uint32_t m = (block.begins >> (8 * eighth)) & 0xFF;
            const __m256i lanes =
                _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacking[m].data())));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(tiles[eighth], lanes));
            out += std::popcount(m);
        }
        if (block.left != 0) {
            const int stop = std::countr_zero(block.left);
            return {p + stop, q + std::popcount(block.begins & ((std::uint64_t{1} << stop) - 1)), true};
        }
        p += kLanes;
        q = out;
        carried = block.carried;
    }
    return {p + std::countr_one(carried), q, false};
}

GridBlocks widest_grid_blocks() {
    static const GridBlocks blocks = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")
                                         ? GridBlocks::Lanes32
                                     : __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt")
                                         ? GridBlocks::Lanes16
                                         : GridBlocks::Words;
    return blocks;
}

#else

TileStretches read_tile_stretches_16(const std::uint8_t* p, core::Tile* q, const core::Tile*, const std::uint8_t*) {
    return {p, q, false};
}
TileStretches read_tile_stretches_32(const std::uint8_t* p, core::Tile* q, const core::Tile*, const std::uint8_t*) {
    return {p, q, false};
}
GridBlocks widest_grid_blocks() { return GridBlocks::Words; }

#endif

// The blocks' loop: a tile a block leaves is read alone, and the blocks go
// on after it. False on a fault.
template <typename Stretches>
bool read_stretches(Reader& r, const std::uint8_t*& p, core::Tile*& q, const core::Tile* last,
                    const std::uint8_t* end, Stretches stretches) {
    for (;;) {
        const TileStretches read = stretches(p, q, last, end);
        p = read.p, q = read.q;
        if (!read.stopped) return true;
        if (p[0] == std::uint8_t(TileWire::Crate) && p[1] == 1 && p[2] < kContentVariants &&
            (p[2] != core::kCrateItem || p[3] < core::kItemCount)) {
            *q++ = core::Tile{core::TileKind::Crate, p[2], p[3]};
            p += 4;
            continue;
        }
        p = read_one_tile(r, p, *q);
        if (!p) return false;
        ++q;
    }
}

}  // namespace

GridBlocks machine_grid_blocks() { return widest_grid_blocks(); }

void Wire<core::Tile>::read_many(Reader& r, std::vector<core::Tile>& out, std::size_t n) {
    read_grid_tiles(r, out, n, machine_grid_blocks());
}

void read_grid_tiles(Reader& r, std::vector<core::Tile>& out, std::size_t n, GridBlocks blocks) {
    // A whole grid up to 64 x 64 in one copy, which the library makes: the
    // copies of a smaller block GCC writes out as a string instruction, slow
    // to start and to run.
    static constexpr std::array<core::Tile, 4096> kFloor = [] {
        std::array<core::Tile, 4096> floor;
        floor.fill(core::floor_tile());
        return floor;
    }();
    static constexpr std::array<core::Tile, 256> kPlain = [] {
        std::array<core::Tile, 256> plain{};  // only the first three are read for a tile kept
        plain[0] = core::floor_tile(), plain[1] = core::wall_tile(), plain[2] = core::crate_tile();
        return plain;
    }();
    // Walks the bytes itself, writing the tiles in place, and hands the
    // reader only the tiles it leaves. On a fault the caller drops them all.
    const std::size_t first = out.size();
    append_blocks(out, kFloor, n);
    core::Tile* q = out.data() + first;
    core::Tile* const last = q + n;
    const std::uint8_t* p = r.position();
    const std::uint8_t* const end = p + r.remaining();
    // The widest blocks while a block's tiles are still to come, then the
    // narrower ones, then eight bytes at a time.
    if (blocks == GridBlocks::Lanes32 && !read_stretches(r, p, q, last, end, read_tile_stretches_32)) return;
    if (blocks >= GridBlocks::Lanes16 && !read_stretches(r, p, q, last, end, read_tile_stretches_16)) return;
    while (q != last) {
        // Floor, rock and empty crates follow in no order a branch could
        // learn, so their runs are read eight bytes at a time without one:
        // each byte writes its tile where the tiles begun before it place
        // it. A crate's 00 writes where the next tile goes, and the bytes
        // past the run where the tile after it goes: each is written over.
        if (last - q >= 8 && end - p >= 9) {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
            const PlainRun run = plain_run(w, p[8]);
            const std::uint64_t before = (run.starts * kEachByte) << 8;  // in each byte, the tiles begun before it
            for (std::size_t i = 0; i < 8; ++i) q[(before >> (8 * i)) & 0xFF] = kPlain[(w >> (8 * i)) & 0xFF];
            q += (run.starts * kEachByte) >> 56;
            p += run.bytes;
            if (run.bytes == 8) {
                if (p[-1] == 2 && (run.starts >> 56) != 0) ++p;  // a crate begun last: its 00 is the next byte
                continue;
            }
        }
        if (q == last) break;
        // A crate with an item or gold in it, what ends most runs: the
        // content's index, then the item (one byte below the item count) or
        // the gold's byte.
        if (end - p >= 4 && p[0] == std::uint8_t(TileWire::Crate) && p[1] == 1 && p[2] < kContentVariants &&
            (p[2] != core::kCrateItem || p[3] < core::kItemCount)) {
            *q++ = core::Tile{core::TileKind::Crate, p[2], p[3]};
            p += 4;
            continue;
        }
        p = read_one_tile(r, p, *q);
        if (!p) return;
        ++q;
    }
    r.skip(std::size_t(p - r.position()));
}

namespace {

// Eight fire records at a time while each is never reached or burnt out
// with its last owner kept (00 00 kk 00 00): most of a grid, the burnt-out
// cells lying in the lines the blasts left, each of which would end a run
// of zeros. Such a record names nothing burning. Each takes the first of
// `blocks` blocks of forty bytes at p that it can into the records at
// `fire`, which hold fire never reached, and returns how many it took.
constexpr std::size_t kBlock = 8;
constexpr std::size_t kBlockBytes = kBlock * Wire<core::Flame>::kUnreachedBytes;
static_assert(sizeof(core::Flame) == 12 && offsetof(core::Flame, owners) == 0 && offsetof(core::Flame, timer) == 4 &&
              offsetof(core::Flame, shape) == 6 && offsetof(core::Flame, last_owner) == 7 &&
              offsetof(core::Flame, powder) == 8);

// In a block's bytes read as five native words, the bytes of each record's
// last owner (the third of its five).
constexpr std::array<std::uint64_t, 5> last_owner_bytes() {
    std::array<std::uint64_t, 5> words{};
    for (std::size_t k = 0; k < kBlock; ++k) {
        const std::size_t at = k * Wire<core::Flame>::kUnreachedBytes + 2;
        const std::size_t shift = std::endian::native == std::endian::little ? at % 8 : 7 - at % 8;
        words[at / 8] |= std::uint64_t{0xFF} << (8 * shift);
    }
    return words;
}
constexpr std::array<std::uint64_t, 5> kLastOwnerBytes = last_owner_bytes();
static_assert(kBlockBytes == 8 * kLastOwnerBytes.size());

// Through machine words, a last owner stored only where the block has one.
std::size_t read_fire_blocks_words(const std::uint8_t* p, std::size_t blocks, core::Flame* fire) {
    std::size_t b = 0;
    for (; b < blocks; ++b, p += kBlockBytes, fire += kBlock) {
        // Word by word from the input (a copy of all five at once goes
        // through the stack, and each word is then fetched back).
        std::uint64_t any = 0, stray = 0;
        for (std::size_t k = 0; k < kLastOwnerBytes.size(); ++k) {
            std::uint64_t word;
            std::memcpy(&word, p + 8 * k, sizeof word);
            any |= word;
            stray |= word & ~kLastOwnerBytes[k];
        }
        if (stray != 0) break;
        if (any != 0) {
            for (std::size_t k = 0; k < kBlock; ++k) fire[k].last_owner = p[k * Wire<core::Flame>::kUnreachedBytes + 2];
        }
    }
    return b;
}

#if defined(__x86_64__) || defined(__i386__)

// The eight records' ninety-six bytes as three stores of thirty-two, each
// the byte shuffle of sixteen input bytes (from kFireSources) set in both
// halves: whether a block has a last owner is no branch, which the lines
// the blasts leave would make one that no predictor learns.
constexpr std::array<std::size_t, 3> kFireSources{0, 16, 24};
constexpr auto kFireShuffles = [] {
    std::array<std::array<std::uint8_t, 32>, 3> shuffles{};
    for (auto& shuffle : shuffles) shuffle.fill(0x80);  // a zero byte
    for (std::size_t k = 0; k < kBlock; ++k) {
        const std::size_t to = k * sizeof(core::Flame) + offsetof(core::Flame, last_owner);
        const std::size_t from = k * Wire<core::Flame>::kUnreachedBytes + 2 - kFireSources[to / 32];
        if (from >= 16) throw "a last owner outside its store's sixteen bytes";
        shuffles[to / 32][to % 32] = std::uint8_t(from);
    }
    return shuffles;
}();

[[gnu::target("avx2")]] std::size_t read_fire_blocks_32(const std::uint8_t* p, std::size_t blocks,
                                                         core::Flame* fire) {
    __m256i shuffles[3];
    std::memcpy(shuffles, kFireShuffles.data(), sizeof shuffles);
    __m256i stray_head;
    std::memcpy(&stray_head, kLastOwnerBytes.data(), sizeof stray_head);
    stray_head = _mm256_xor_si256(stray_head, _mm256_set1_epi8(-1));
    const std::uint64_t stray_tail = ~kLastOwnerBytes[4];
    std::size_t b = 0;
    for (; b < blocks; ++b, p += kBlockBytes, fire += kBlock) {
        std::uint64_t tail;
        std::memcpy(&tail, p + 32, sizeof tail);
        const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        if (!_mm256_testz_si256(head, stray_head) || (tail & stray_tail) != 0) break;
        auto* const out = reinterpret_cast<__m256i*>(fire);
        for (std::size_t k = 0; k < kFireSources.size(); ++k) {
            const __m256i half = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + kFireSources[k])));
            _mm256_storeu_si256(out + k, _mm256_shuffle_epi8(half, shuffles[k]));
        }
    }
    return b;
}

#else

std::size_t read_fire_blocks_32(const std::uint8_t* p, std::size_t blocks, core::Flame* fire) {
    return read_fire_blocks_words(p, blocks, fire);
}

#endif

}  // namespace

FireOwners Wire<core::Flame>::read_many(Reader& r, std::vector<core::Flame>& out, std::size_t n) {
    return read_grid_fire(r, out, n, machine_grid_blocks());
}

FireOwners read_grid_fire(Reader& r, std::vector<core::Flame>& out, std::size_t n, GridBlocks blocks) {
    constexpr std::size_t kBytes = Wire<core::Flame>::kUnreachedBytes;
    // Made whole at once as cells never reached, which nearly every cell is;
    // the reader passes over their zero bytes and reads the rest in place.
    static constexpr std::array<core::Flame, 256> kNoFire{};
    const std::size_t first = out.size();
    append_blocks(out, kNoFire, n);
    core::Flame* const fire = out.data() + first;
    const auto read_blocks = blocks == GridBlocks::Lanes32 ? read_fire_blocks_32 : read_fire_blocks_words;
    FireOwners owners;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t took =
            read_blocks(r.position(), std::min((n - i) / kBlock, r.remaining() / kBlockBytes), fire + i);
        r.skip(took * kBlockBytes);
        i += took * kBlock;
        if (i == n) return owners;
        // Whole zero records only: a record cut short or with a set byte is
        // read below, so the faults met are those of the fields.
        const std::size_t zeros = leading_zero_bytes(r.position(), std::min(r.remaining(), (n - i) * kBytes));
        const std::size_t run = zeros / kBytes;
        r.skip(run * kBytes);
        i += run;
        if (i == n) return owners;
        const std::uint8_t* p = r.position();
        core::Flame& f = fire[i];
        // timer, shape, last owner, owners, powder
        if (r.remaining() >= kBytes && p[0] < 0x80 && p[3] < 0x80 && p[4] <= 1) {
            f = core::Flame{p[3], p[0], p[1], p[2], p[4] == 1};
            r.skip(kBytes);
        } else {
            RecordWire<Wire<core::Flame>>::read(r, f);
            if (!r.ok()) return {};
        }
        owners.add(f);
        ++i;
    }
    return owners;
}

namespace {

// Whether a cell's fire is all zero, asked of nearly every cell of a grid:
// its first eight bytes in one word, then the powder.
bool never_reached(const core::Flame& f) {
    std::uint64_t head;
    std::memcpy(&head, &f, sizeof head);
    return head == 0 && !f.powder;
}

}  // namespace

void Wire<core::Flame>::write_many(Writer& w, std::span<const core::Flame> fire) {
    constexpr std::size_t kChunk = 256;
    for (std::size_t at = 0; at < fire.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, fire.size() - at);
        std::uint8_t* p = w.open(n * kMostBytes);
        for (const core::Flame& f : fire.subspan(at, n)) {
            if (never_reached(f)) {
                p += kUnreachedBytes;
                continue;
            }
            // timer, shape, last owner, owners, powder
            p = put_varint(p, f.timer);
            *p++ = f.shape;
            *p++ = f.last_owner;
            p = put_varint(p, f.owners);
            *p++ = f.powder ? 1 : 0;
        }
        w.close(p);
    }
}

// ---- bot goals ----

BotGoalVariant bot_goal_variant(core::BotGoalKind kind) {
    const auto k = std::uint8_t(kind);
    if (k <= 3) return {true, 7, core::Dir(k)};
    if ((k >= 4 && k <= 10) || (k >= 12 && k <= 16)) return {true, std::uint8_t(k - 4), core::Dir::Up};
    return {};
}

core::BotGoalKind bot_goal_kind(std::uint8_t variant, core::Dir dig) {
    if (variant == 7) return core::BotGoalKind(std::uint8_t(dig));
    if (variant < kBotGoalVariants) return core::BotGoalKind(variant + 4);
    return core::BotGoalKind::None;
}

// ---- player ----

namespace {

// The player's wire shapes that are not one of its members as it stands: a
// few values travel only behind a flag, or folded into one tagged choice.
// Each is written and read by one Wire below, and the player's field list
// names them in wire order with the plain members, so that writing and
// reading walk one list.

// A flag, then the value only when it is set (a dig or respawn cell, the
// held bomb); without the flag the value decodes as its zero.
template <typename Flag, typename Value>
struct FlagThen {
    Flag& set;
    Value& value;
};
// The downing's cause, with its bleed and rescue counters before it.
template <typename Cause, typename Count>
struct Downed {
    Cause& cause;
    Count& bleed;
    Count& rescue;
};
// The last direction moved, with its step after it.
template <typename Dir, typename Step>
struct LastMove {
    Dir& dir;
    Step& step;
};
// The glove's window: none while idle; else the bomb, then whether it can
// still be lifted and until when.
template <typename State, typename Step>
struct GloveWindow {
    State& state;
    Step& bomb;
    Step& until;
};
// The body when the player is not on foot: riding a cage or launched.
template <typename Body>
struct CarriedBody {
    Body& body;
};
// A bot's memory: its goal when the wire knows the goal's kind, then its
// wait and last input.
template <typename Memory>
struct BotWire {
    Memory& bot;
};

template <typename Flag, typename Value>
FlagThen(Flag&, Value&) -> FlagThen<Flag, Value>;
template <typename Cause, typename Count>
Downed(Cause&, Count&, Count&) -> Downed<Cause, Count>;
template <typename Dir, typename Step>
LastMove(Dir&, Step&) -> LastMove<Dir, Step>;
template <typename State, typename Step>
GloveWindow(State&, Step&, Step&) -> GloveWindow<State, Step>;
template <typename Body>
CarriedBody(Body&) -> CarriedBody<Body>;
template <typename Memory>
BotWire(Memory&) -> BotWire<Memory>;

template <typename... T>
std::tuple<T...> wire_fields(T&&... fields) {
    return std::tuple<T...>(std::forward<T>(fields)...);
}

// The player in wire order. What the record does not carry decodes as 0, and
// the step never reads it in that state: `dig_cell` only while digging,
// `held_bomb` only while holding, `respawn_cell` only once found,
// `bleed_timer` and `rescue_steps` only while downed (a downing sets both),
// `last_move_step` only with a last direction, `glove_bomb` only after a
// placing press, `glove_until` of an idle window never, and a bot's goal
// cell and timer only with a goal. The one that is read, `glove_until` after
// a placing press, is derived from its bomb once the whole state is read
// (derive_uncarried).
auto player_fields(auto& v) {
    return wire_fields(
        v.slot, v.alive, v.dead_steps, v.x, v.y, v.facing, v.moved, v.bombs, v.fire, v.speed, v.kick, v.glove,
        v.remote, v.pierce, v.powder, v.pickaxe, FlagThen{v.digging, v.dig_cell}, v.dig_progress, v.helmet,
        v.canary, v.boots, v.curse, v.curse_timer, FlagThen{v.holding, v.held_bomb}, v.stun_timer, v.wins,
        v.respawn_timer, FlagThen{v.respawn_found, v.respawn_cell}, v.protect_timer, v.roller_timer,
        v.stats.kills, v.stats.deaths, v.stats.suicides, v.stats.streak, v.stats.best_streak, v.health,
        v.safe_steps, v.death_cause, v.team, Downed{v.downed_cause, v.bleed_timer, v.rescue_steps}, v.frozen,
        CarriedBody{v.body}, BotWire{v.bot}, v.bot_level, v.input, v.prev_input, v.last_pressed,
        LastMove{v.last_move_dir, v.last_move_step}, GloveWindow{v.glove_state, v.glove_bomb, v.glove_until});
}

}  // namespace

template <typename Flag, typename Value>
struct Wire<FlagThen<Flag, Value>> {
    static void write(Writer& w, const FlagThen<Flag, Value>& v) {
        w.boolean(v.set);
        if (v.set) write_value(w, v.value);
    }
    static void read(Reader& r, FlagThen<Flag, Value>& v) {
        v.set = r.tag();
        v.value = {};
        if (v.set) read_value(r, v.value);
    }
};

template <typename Cause, typename Count>
struct Wire<Downed<Cause, Count>> {
    static void write(Writer& w, const Downed<Cause, Count>& v) {
        w.boolean(v.cause.has_value());
        if (!v.cause) return;
        write_value(w, v.bleed);
        write_value(w, v.rescue);
        write_value(w, *v.cause);
    }
    static void read(Reader& r, Downed<Cause, Count>& v) {
        if (!r.tag()) return;
        read_value(r, v.bleed);
        read_value(r, v.rescue);
        read_value(r, v.cause.emplace());
    }
};

template <typename Dir, typename Step>
struct Wire<LastMove<Dir, Step>> {
    static void write(Writer& w, const LastMove<Dir, Step>& v) {
        w.boolean(v.dir.has_value());
        if (!v.dir) return;
        write_value(w, *v.dir);
        write_value(w, v.step);
    }
    static void read(Reader& r, LastMove<Dir, Step>& v) {
        if (!r.tag()) return;
        read_value(r, v.dir.emplace());
        read_value(r, v.step);
    }
};

template <typename State, typename Step>
struct Wire<GloveWindow<State, Step>> {
    static void write(Writer& w, const GloveWindow<State, Step>& v) {
        w.boolean(v.state != core::kGloveIdle);
        if (v.state == core::kGloveIdle) return;
        write_value(w, v.bomb);
        if (v.state == core::kGloveCanLift) {
            w.variant_index(0);
            write_value(w, v.until);
        } else {
            w.variant_index(1);
        }
    }
    static void read(Reader& r, GloveWindow<State, Step>& v) {
        v.state = core::kGloveIdle;
        if (!r.tag()) return;
        read_value(r, v.bomb);
        if (r.variant_index(2) == 0) {
            v.state = core::kGloveCanLift;
            read_value(r, v.until);
        } else {
            v.state = core::kGloveNone;
        }
    }
};

template <typename Body>
struct Wire<CarriedBody<Body>> {
    static void write(Writer& w, const CarriedBody<Body>& v) {
        if (const auto* riding = std::get_if<core::body::Riding>(&v.body)) {
            w.boolean(true);
            w.variant_index(0);
            write_value(w, riding->closing);
            write_value(w, riding->travel);
            write_value(w, riding->to);
        } else if (const auto* launched = std::get_if<core::body::Launched>(&v.body)) {
            w.boolean(true);
            w.variant_index(1);
            write_value(w, launched->dir);
            write_value(w, launched->hops_left);
            write_value(w, launched->arc);
            write_value(w, launched->progress);
            write_value(w, launched->cells_flown);
        } else {
            w.boolean(false);
        }
    }
    static void read(Reader& r, CarriedBody<Body>& v) {
        v.body = core::body::OnFoot{};
        if (!r.tag()) return;
        const std::uint32_t carried = r.variant_index(2);
        if (!r.ok()) return;
        if (carried == 0) {
            core::body::Riding riding;
            read_value(r, riding.closing);
            read_value(r, riding.travel);
            read_value(r, riding.to);
            v.body = riding;
        } else {
            core::body::Launched launched;
            read_value(r, launched.dir);
            read_value(r, launched.hops_left);
            read_value(r, launched.arc);
            read_value(r, launched.progress);
            read_value(r, launched.cells_flown);
            v.body = launched;
        }
    }
};

template <typename Memory>
struct Wire<BotWire<Memory>> {
    static void write(Writer& w, const BotWire<Memory>& v) {
        w.boolean(v.bot.has_value());
        if (!v.bot) return;
        const core::BotGoal& goal = v.bot->goal;
        const auto variant = bot_goal_variant(goal.kind);
        w.boolean(variant.known);
        if (variant.known) {
            write_value(w, goal.col);
            write_value(w, goal.row);
            w.variant_index(variant.variant);
            if (variant.variant == 7) write_value(w, variant.dig);
            write_value(w, goal.timer);
        }
        write_value(w, v.bot->wait);
        write_value(w, v.bot->last_input);
    }
    static void read(Reader& r, BotWire<Memory>& v) {
        if (!r.tag()) return;
        core::BotMemory& memory = v.bot.emplace();
        if (r.tag()) {
            read_value(r, memory.goal.col);
            read_value(r, memory.goal.row);
            const auto variant = std::uint8_t(r.variant_index(kBotGoalVariants));
            core::Dir dig = core::Dir::Up;
            if (variant == 7 && r.ok()) read_value(r, dig);
            memory.goal.kind = bot_goal_kind(variant, dig);
            read_value(r, memory.goal.timer);
        }
        read_value(r, memory.wait);
        read_value(r, memory.last_input);
    }
};

void Wire<core::Player>::write(Writer& w, const core::Player& v) {
    std::apply([&](const auto&... field) { (write_value(w, field), ...); }, player_fields(v));
}

namespace {

// A player as made, copied from here: made in place, the record is cleared
// whole and its defaults stored over it, and the copy out of that clear
// waits on it.
static_assert(std::is_trivially_copyable_v<core::Player>);
constexpr core::Player kNewPlayer{};

// The fields into a player as made.
void read_fields(Reader& r, core::Player& v) {
    // Read through a copy of the reader that the compiler keeps in
    // registers: through the caller's, every byte written into the player
    // might be the reader's own position, which is then fetched again.
    Reader local = r;
    auto fields = player_fields(v);
    std::apply([&](auto&... field) { (read_value(local, field), ...); }, fields);
    r = local;
}

}  // namespace

void Wire<core::Player>::read(Reader& r, core::Player& v) {
    v = kNewPlayer;
    read_fields(r, v);
    if (!r.ok()) v = kNewPlayer;
}

void Wire<core::Player>::read_many(Reader& r, std::vector<core::Player>& out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        read_fields(r, out.emplace_back(kNewPlayer));
        if (!r.ok()) return;
    }
}

}  // namespace kestrova::protocol
