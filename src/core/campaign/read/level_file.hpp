#pragma once
// A campaign level document as read: its nineteen keys, in declaration order.
// Reading checks the shape only (keys, kinds, widths, required keys); the
// stage builder checks the names and grids inside.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/campaign/read/level_parts.hpp"
#include "core/campaign/read/names.hpp"
#include "core/campaign/read/objective_file.hpp"

namespace kestrova::core {

struct LevelFile {
    std::string id;
    Names nome;
    std::optional<std::string> base;
    std::vector<std::string> truques;
    std::optional<std::string> tema;
    ObjectiveFile objetivo;
    std::uint16_t tempo = 0;  // seconds
    std::uint16_t alvo = 0;   // seconds
    std::uint64_t semente = 0;
    std::uint32_t caixotes = 0;  // percent
    FloorFile piso;
    std::vector<FixedItemFile> itens_fixos;
    std::vector<std::pair<std::string, std::uint8_t>> sorteio;  // item key, count
    std::optional<std::array<std::int32_t, 2>> amostra;         // column, row
    std::string musica;
    std::optional<std::string> saida_alternativa;
    std::string layout;
    std::optional<std::string> atores;
    // Keyed by the letter; the text order of the keys is the map's order.
    std::map<std::string, ActorFile> legenda;
    friend bool operator==(const LevelFile&, const LevelFile&) = default;
};

Result<LevelFile, ContentError> read_level_file(std::string_view text);

}  // namespace kestrova::core
