#pragma once
// The small records of a level document, also carried by player-made maps
// and, for the floor, by boss arenas: the players' starting floor, one legend
// entry of the actors grid, one fixed item, one wave of a survival objective.
// Names of enemies and items are kept as written; the stage builder resolves
// them.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/campaign/read/toml_value.hpp"

namespace kestrova::core {

struct FloorFile {
    std::uint8_t bombas = 1;
    std::uint8_t fogo = 2;
    std::uint8_t velocidade = 0;
    bool chute = false;
    bool luva = false;
    bool detonador = false;
    bool broca = false;
    bool polvora = false;
    bool picareta = false;
    bool capacete = false;
    bool canario = false;
    bool botas = false;
    friend bool operator==(const FloorFile&, const FloorFile&) = default;
};

struct ActorFile {
    std::string tipo;  // enemy id
    std::uint8_t a_partir_de = 0;
    bool so_dificil = false;
    friend bool operator==(const ActorFile&, const ActorFile&) = default;
};

struct FixedItemFile {
    std::string item;                  // item key
    std::array<std::int32_t, 2> em{};  // column, row
    friend bool operator==(const FixedItemFile&, const FixedItemFile&) = default;
};

struct WaveFile {
    std::uint16_t em = 0;                                        // second of the stage
    std::vector<std::pair<std::string, std::uint8_t>> inimigos;  // enemy id, count
    friend bool operator==(const WaveFile&, const WaveFile&) = default;
};

// One TOML value (a table, or an array in declaration order) to its record.
Result<FloorFile, ContentError> read_floor_file(const TomlValue& value);
Result<ActorFile, ContentError> read_actor_file(const TomlValue& value);
Result<FixedItemFile, ContentError> read_fixed_item_file(const TomlValue& value);
Result<WaveFile, ContentError> read_wave_file(const TomlValue& value);


}  // namespace kestrova::core
