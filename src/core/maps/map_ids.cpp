/*
 * Turns map text into 16-byte ids and converts ids to and from hexadecimal. Both map ids end in
 * map_id_of: custom_map_id feeds it the writer's text, layout_map_id the shorter text from
 * layout_id_text. Any change to either text changes the resulting ids, so ids kept from before
 * would no longer match.
 */
#include "core/maps/map_ids.hpp"

#include <fmt/core.h>
#include <openssl/sha.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace kestrova::core {

MapId map_id_of(std::span<const std::byte> bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    MapId id;
    // Half of the 32-byte digest is dropped; the id's own size sets how much is kept.
    std::copy_n(digest, id.bytes.size(), id.bytes.begin());
    return id;
}

MapId map_id_of(std::string_view bytes) { return map_id_of(std::as_bytes(std::span(bytes.data(), bytes.size()))); }

std::string key_hex(const MapId& id) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (std::size_t i = 0; i < id.bytes.size(); ++i) {
        // The high half of the byte comes first, so 0xA7 is written as "a7"; parse_map_id reads
        // the digits in the same order.
        out[2 * i] = kDigits[id.bytes[i] >> 4];
        out[2 * i + 1] = kDigits[id.bytes[i] & 15];
    }
    return out;
}

std::optional<MapId> parse_map_id(std::string_view text) {
    // The length check keeps every index below within the text, the last being 31.
    if (text.size() != 32) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    MapId id;
    for (std::size_t i = 0; i < id.bytes.size(); ++i) {
        const int hi = digit(text[2 * i]);
        const int lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The digits "7f" give 7 * 16 + 15 = 127.
        id.bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return id;
}

Result<MapId, MapWriteError> custom_map_id(const CustomMap& map) {
    auto text = write_custom_map(map);
    if (!text) return Err{std::move(text).error()};
    return map_id_of(*text);
}

std::string layout_id_text(const CustomMap& map) {
    std::string out(map_kind_name(map.kind));
    out += '\n';
    for (std::int32_t r = 0; r < map.height; ++r) {
        out += utf8_of(map_row_text(map, r, 0, map.width));
        out += '\n';
    }
    if (map.level) {
        // Column, row, enemy id (byte-wise), start, hard-only: a fixed order so
        // that the listing order of the actors does not change the id.
        std::vector<const PlacedActor*> actors;
        actors.reserve(map.level->atores.size());
        for (const auto& a : map.level->atores) actors.push_back(&a);
        // Pointers are sorted so the map's own list stays as it is. Actors equal in all five
        // fields print the same line, so their relative order does not matter.
        std::sort(actors.begin(), actors.end(), [](const PlacedActor* a, const PlacedActor* b) {
            return std::tie(a->column, a->row, a->tipo, a->a_partir_de, a->so_dificil) <
                   std::tie(b->column, b->row, b->tipo, b->a_partir_de, b->so_dificil);
        });
        for (const PlacedActor* a : actors)
            out += fmt::format("{},{} {} {} {}\n", a->column, a->row, a->tipo, a->a_partir_de, a->so_dificil ? 1 : 0);
    }
    return out;
}

MapId layout_map_id(const CustomMap& map) { return map_id_of(layout_id_text(map)); }

}  // namespace kestrova::core
