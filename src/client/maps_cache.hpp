#pragma once
// The player-made and community maps this player has met, kept from one run
// to the next with their text, so they can be offered again without the web
// service. Read from mapas.json once at start, written back whole in the
// frame of every change.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/game/map_id.hpp"

namespace kestrova::engine {
class App;
}  // namespace kestrova::engine

namespace kestrova::client::maps_cache {

// The rating prompt's state for one map.
struct Ask {
    bool voted = false;
    std::uint8_t dismissed = 0;  // saturates at 255
    std::uint8_t since = 0;      // plays since the last dismissal; saturates
    friend bool operator==(const Ask&, const Ask&) = default;
};

struct Entry {
    std::string code;  // the community code; the identity when merging
    std::string key;   // the MapId as 32 lower-case hex digits
    std::string name;
    std::string author;
    std::string kind;          // "arena", "desafio" or "br"
    std::string body;          // the map's TOML text
    std::uint64_t played = 0;  // Unix seconds of the last play here; 0 never
    bool mine = false;
    Ask ask;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// Resource: newest first, at most 100.
struct MapCache {
    std::vector<Entry> entries;
    bool dirty = false;  // a change not yet written
    friend bool operator==(const MapCache&, const MapCache&) = default;
};

inline constexpr std::size_t kMaxEntries = 100;

// The file's read form: missing keys take their defaults, unknown keys are
// skipped, a record may be an array of its fields in order; a repeated key, a
// wrong type or a value out of range rejects the whole text.
Result<MapCache, std::string> parse_map_cache(std::string_view text);
// The written form: compact JSON, keys in declaration order.
std::string map_cache_to_json(const MapCache& cache);

// Adds or refreshes one map under its code: a known entry keeps its rating
// state, its larger play time and its "mine" mark, and moves to the front.
void upsert_cached_map(MapCache& cache, Entry entry);
// The map was just played; an id not cached changes nothing.
void touch_cached_map(MapCache& cache, const core::MapId& id, std::uint64_t now);

// Reads a player-made map text, checks its legend and items and registers
// the playable map, giving its id; none when the text is not a valid map.
// A map already registered under that id is kept. Nothing is logged: the
// caller decides what a refusal means.
std::optional<core::MapId> map_body_is_valid(std::string_view body);

// The file's cache: the first 100 entries, each body registered as a map
// (a body that does not read stays cached, unregistered). An unreadable file
// is kept as mapas.json.bad and the cache starts empty.
MapCache load_map_cache();

// Loads the cache and, at the end of every frame with a change pending,
// writes the file.
void plugin(engine::App& app);

}  // namespace kestrova::client::maps_cache
