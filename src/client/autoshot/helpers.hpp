#pragma once
// Small readers the scripted runs share (switch values, map choices, key
// names) and the check that a player-made map text is a playable map, which
// the maps cache uses too. They hold no state.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/game/map_choice.hpp"
#include "core/game/map_id.hpp"
#include "engine/window/key_code.hpp"

namespace kestrova::protocol {
struct OutcomeExtra;
}  // namespace kestrova::protocol

namespace kestrova::client::autoshot {

// A switch holding a number 0..255, read under exactly this name (no
// KESTROVA_ form): an unsigned decimal with an optional leading "+". Absent,
// not UTF-8, empty, a lone sign, any other character or a value over 255:
// none.
std::optional<std::uint8_t> env_u8(const char* name);

// The same rule over a text.
std::optional<std::uint8_t> parse_u8(std::string_view text);

// Trimmed and lower-cased: "random", or one of the nine trick names.
std::optional<core::MapChoice> parse_map_choice(std::string_view text);

// "KeyW", "Enter", "ArrowUp", "F5" ... (the eighteen keys a drive script may
// press), exact and case-sensitive.
std::optional<engine::KeyCode> key_code_by_name(std::string_view name);

// The season-pass part of an invented ranked result: "passup" (a level
// gained, two missions and two rewards), "passcap" (the day's match XP used
// up) or any other name (one mission, no level).
protocol::OutcomeExtra fake_pass_progress(std::string_view variant);

}  // namespace kestrova::client::autoshot
