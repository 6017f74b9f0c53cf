/*
 * Declares the objective's keys once and hands them to the shared record layer, which accepts
 * either a table or a positional array. Only `tipo` must be present; the other members keep their
 * defaults.
 */
#include "core/campaign/read/objective_file.hpp"

#include "core/campaign/read/record.hpp"

namespace kestrova::core {

namespace {

Read<std::vector<std::pair<std::int32_t, std::int32_t>>> read_cells(const TomlValue& value) {
    auto cells = read_i32_pair_list(value);
    if (!cells) return failed(cells);
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    // The list reader yields fixed arrays of two, so [[3, 4]] becomes the pair (3, 4).
    for (const auto& cell : *cells) out.emplace_back(cell[0], cell[1]);
    return out;
}

// The order here is also the order of the positional form, so moving a line changes how arrays are
// read.
constexpr std::array kObjectiveFields{
    required<&ObjectiveFile::tipo, read_string>("tipo"),
    field<&ObjectiveFile::voltam, read_cells>("voltam"),
    field<&ObjectiveFile::segundos, read_int<std::uint16_t>>("segundos"),
    field<&ObjectiveFile::ondas, read_list<WaveFile, read_wave_file>>("ondas"),
    field<&ObjectiveFile::meta, read_int<std::uint8_t>>("meta"),
    field<&ObjectiveFile::lado, read_string>("lado"),
    field<&ObjectiveFile::atraso, read_int<std::uint16_t>>("atraso"),
    field<&ObjectiveFile::passos_por_coluna, read_int<std::uint16_t>>("passos_por_coluna"),
};
constexpr auto kObjectiveKeys = field_keys(kObjectiveFields);

}  // namespace

Result<ObjectiveFile, ContentError> read_objective_file(const TomlValue& value) {
    return read_record(value, kObjectiveFields, {"struct ObjectiveFile", kObjectiveKeys, {}});
}

}  // namespace kestrova::core
