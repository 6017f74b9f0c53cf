#pragma once
// Building a playable stage from a level document or a boss-arena document.
// Every check stops the build at its first failure with one Portuguese
// sentence; nothing is partly built.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/read/enemy_def.hpp"
#include "core/campaign/read/level_parts.hpp"
#include "core/campaign/read/objective_file.hpp"
#include "core/campaign/stages/stage.hpp"

namespace kestrova::core {

// A level document against the campaign's enemy list. The id is not checked
// here: only the caller knows the document's name.
Result<Stage, std::string> build_level_stage(std::string_view text, std::span<const EnemyDef> enemies);

// A boss-arena document against the enemy list and the move library, the id
// check aside as for levels.
Result<Stage, std::string> build_arena_stage(std::string_view text, std::span<const EnemyDef> enemies,
                                             const MoveLibrary& moves);

// The objective of a stage, from its record and the enemy list.
Result<StageObjective, std::string> objective_from_file(const ObjectiveFile& file,
                                                        std::span<const EnemyDef> enemies);

// Nothing when the variant keeps the base layout's size, starting cells and
// every cell's ground class, else why not.
std::optional<std::string> same_ground_as(const MapLayout& base, const MapLayout& variant);
// A variant's text read and held against the base layout.
Result<MapLayout, std::string> check_variant_layout(const MapLayout& base, std::string_view text);

Result<std::vector<std::uint8_t>, std::string> tricks_from_names(std::span<const std::string> names);
Result<std::vector<ItemDraw>, std::string> item_draw_from_pairs(
    std::span<const std::pair<std::string, std::uint8_t>> pairs);
Result<FixedItem, std::string> next_fixed_item(const FixedItemFile& file);
Result<StageWave, std::string> next_stage_wave(const WaveFile& file, std::span<const EnemyDef> enemies);

// "paiol" 0 … "coracao" 8; any other text 255.
std::uint8_t theme_from_str(std::string_view name);

// The place of an enemy kind in the list, by exact id.
std::optional<std::uint8_t> enemy_position(std::span<const EnemyDef> enemies, std::string_view id);

// A cell as the variant messages print it: "Wall", "Crystal(1)".
std::string cell_text(Cell cell);

}  // namespace kestrova::core
