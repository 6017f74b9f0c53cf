#pragma once
// What the community module's files share and nobody else needs.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/maps_cache.hpp"
#include "client/texts.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::community {

// Unicode white space off both ends.
std::string trim_space(std::string_view text);
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);
Lang language(const engine::World& world);
// The signed-in player's nickname, once the account is known.
std::optional<std::string> own_nickname(const engine::World& world);

// The first entry whose code equals `code` but for ASCII letter case.
const maps_cache::Entry* find_cached_map(std::span<const maps_cache::Entry> entries, std::string_view code);
// None when the detail carries no body.
std::optional<maps_cache::Entry> cache_entry_from_detail(const engine::World& world,
                                                         const protocol::LevelDetail& detail);
protocol::LevelDetail detail_from_cache_entry(const maps_cache::Entry& entry);

// The editor's notice for 3.5 s (and the log).
void show_editor_notice(engine::World& world, std::string text);

}  // namespace kestrova::client::community
