#pragma once
// How maps, modes and items go together: the modes a map offers, the arenas
// a mode may draw, whether a map choice still suits a mode, the rules' item
// selection, the item keys of map files, and the kits a campaign level ends
// with.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/game/game.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

std::vector<Mode> map_modes(const MapDef& map);
bool map_supports_mode(const MapDef& map, Mode mode);

// Every trick but in battle royale, which draws galeria alone.
std::vector<Trick> mode_tricks(Mode mode);

// The choice when it suits the mode, else the galeria arena.
MapChoice keep_map_choice(const MapChoice& choice, Mode mode);

// The registered map of a Custom choice; null otherwise or when unknown.
const MapDef* choice_map(const MapChoice& choice);

// The item kinds the mode's crates can hold, ascending.
std::vector<Item> mode_item_kinds(Mode mode);

// Whether the rules' item selection is all items (0), the standard one
// without the late items (1), or a custom one (2).
std::uint8_t rules_items_state(const Rules& rules, Mode mode);

Rules normalize_rules(const Rules& rules);

// The item of a map-file key ("bomba" ... "relogio"); 255 for anything else.
std::uint8_t item_from_key(std::string_view key);
// The key of an item, empty for those without one.
std::string_view item_key(Item item);

// The outcome of a played campaign level.
struct StageResult {
    std::array<Kit, 4> kits{};
    std::uint32_t steps = 0;
    bool won = false;
    bool sample_taken = false;
    bool alt_revealed = false;
    std::uint8_t lives = 0;
    std::uint8_t player_count = 0;
    friend bool operator==(const StageResult&, const StageResult&) = default;
};

// None unless the match is a decided campaign level.
std::optional<StageResult> end_kits(const Game& game);

bool kits_eq(const std::array<Kit, 4>& a, const std::array<Kit, 4>& b);

// A level's floor as a kit.
Kit floor_kit(const FloorKit& floor);

}  // namespace kestrova::core
