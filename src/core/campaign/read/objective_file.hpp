#pragma once
// The objective record `objetivo` of a level or a player-made map, as read.
// Every key is read and checked whatever the kind; the kind decides later
// which of them count.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/campaign/read/level_parts.hpp"

namespace kestrova::core {

struct ObjectiveFile {
    std::string tipo;
    std::vector<std::pair<std::int32_t, std::int32_t>> voltam;  // switch cells, column then row
    std::uint16_t segundos = 0;
    std::vector<WaveFile> ondas;
    std::uint8_t meta = 0;
    std::optional<std::string> lado;
    std::uint16_t atraso = 0;
    std::uint16_t passos_por_coluna = 0;
    friend bool operator==(const ObjectiveFile&, const ObjectiveFile&) = default;
};

Result<ObjectiveFile, ContentError> read_objective_file(const TomlValue& value);

}  // namespace kestrova::core
