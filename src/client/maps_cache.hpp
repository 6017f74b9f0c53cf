#pragma once
// The player-made and community maps this player has met, kept from one run
// to the next with their text, so they can be offered again without the web
// service. The records only; their file and operations come with the cache's
// loader.

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace kestrova::client::maps_cache
