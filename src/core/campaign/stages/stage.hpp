#pragma once
// The playable form of one campaign document: a level of "fases/", a boss
// arena of "chefes/", or the level part of a player-made challenge map. One
// record for all three, so that the match reads a stage the same way
// whatever it came from. A stage never changes once built.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/read/arena_file.hpp"
#include "core/campaign/read/level_parts.hpp"
#include "core/campaign/read/names.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/layout.hpp"
#include "core/maps/registry.hpp"  // kNoTrick
#include "core/maps/stage_objective.hpp"

namespace kestrova::core {

inline constexpr std::uint8_t kNoStageTheme = 255;

// One enemy of the actors grid; enemies are referred to by their place in
// the campaign's enemy list.
struct StageActor {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    std::uint8_t enemy = 0;
    std::uint8_t a_partir_de = 1;  // the smallest party size it plays in
    bool so_dificil = false;
    friend bool operator==(const StageActor&, const StageActor&) = default;
};

// An item placed under the crate of a given cell.
struct FixedItem {
    std::uint8_t item = 0;  // Item
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    friend bool operator==(const FixedItem&, const FixedItem&) = default;
};

// An item hidden under randomly chosen crates; the weight and the party size
// decide how many.
struct ItemDraw {
    std::uint8_t item = 0;  // Item
    std::uint8_t weight = 0;
    friend bool operator==(const ItemDraw&, const ItemDraw&) = default;
};

struct StageModule {
    std::vector<std::string> ciclo;
    std::string nucleo;
    std::uint8_t truque = 0;
    std::uint8_t variante = 0;  // 0 the base layout, k the k-th variant
    friend bool operator==(const StageModule&, const StageModule&) = default;
};

// The boss part of an arena stage. The moves are copies, so a stage keeps
// what it was built with whatever the library does later.
struct BossSpec {
    std::vector<StageDef> etapa;
    std::vector<std::array<std::int32_t, 2>> postos;
    std::vector<StageModule> modules;
    MoveLibrary moves;
    std::map<std::string, std::uint8_t, std::less<>> summons;  // summoning move -> enemy index
    std::uint8_t vida = 0;
    std::array<std::int32_t, 2> corpo{};  // width, height in cells
    WeakPoint ponto_fraco = WeakPoint::Traseira;
    std::array<std::int32_t, 2> inicio{};  // column, row under the body's centre
    BossKind cerebro = BossKind::Perfuratriz;
};

struct Stage {
    std::string id;
    Names nome;
    std::vector<std::uint8_t> truques;  // Trick, in the document's order
    std::vector<FixedItem> fixed_items;
    std::vector<ItemDraw> draws;
    std::string musica;
    MapLayout layout;
    std::vector<MapLayout> variants;
    std::vector<StageActor> actors;
    std::optional<BossSpec> boss;
    StageObjective objective;
    std::uint64_t semente = 0;
    std::uint64_t digest = 0;                            // FNV-1a 64 of the document's text
    std::optional<std::array<std::int32_t, 2>> amostra;  // column, row
    std::optional<FloorFile> piso;
    std::uint32_t caixotes = 0;  // percent
    std::uint16_t tempo = 0;     // seconds
    std::uint16_t alvo = 0;      // seconds
    bool door_exit = false;
    std::uint8_t base = kNoTrick;
    std::uint8_t tema = kNoStageTheme;
};

// FNV-1a 64 of the bytes of a text.
std::uint64_t fnv1a64(std::string_view text);

}  // namespace kestrova::core
