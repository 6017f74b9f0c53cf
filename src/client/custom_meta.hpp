#pragma once
// Names of community maps learnt while the program runs. Other modules insert
// a map's name into `CustomMeta` when they open or play it; each frame in
// which the resource changed, the names are mirrored into a process-wide table
// that code holding only a MapId (the menus' map display names) can read.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "client/settings/enums.hpp"
#include "core/game/map_id.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::custom_meta {

struct MapIdHash {
    std::size_t operator()(const core::MapId& id) const {
        // The id is already a digest: any 8 of its bytes spread well.
        std::uint64_t h;
        std::memcpy(&h, id.bytes.data(), sizeof h);
        return static_cast<std::size_t>(h);
    }
};

// Resource. An insert under a known MapId replaces its name.
struct CustomMeta {
    std::unordered_map<core::MapId, std::string, MapIdHash> names;
};

// Rebuilds the process-wide table from CustomMeta. Each distinct name text is
// stored once and kept until the program ends, so what custom_name returns
// stays valid after the lock is released.
void rebuild_custom_names(const CustomMeta& meta);

// The published name of a community map, if one is known.
std::optional<std::string_view> custom_name(const core::MapId& id);

// "Mapa da comunidade" / "Community map" / "Mapa de la comunidad".
std::string_view community_map_fallback(settings::Lang lang);
// The published name, else the language's fallback.
std::string_view custom_map_display_name(const core::MapId& id, settings::Lang lang);

// How many distinct name texts are stored (they are never released).
std::size_t stored_name_count();

// Creates CustomMeta if absent; republishes the names in Update, in frames in
// which CustomMeta changed.
void plugin(engine::App& app);

}  // namespace kestrova::client::custom_meta
