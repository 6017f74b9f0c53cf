/*
 * Reads the small records that levels and other documents share. Each has a constant table of
 * rows, one per member, and a one-line reader that passes it to read_record; the wave's enemy list
 * goes through read_counted_list.
 */
#include "core/campaign/read/level_parts.hpp"

#include "core/campaign/read/record.hpp"

namespace kestrova::core {

namespace {

// No key is required, so a table with just fogo = 4 gives bombas 1, fogo 4, velocidade 0 and every
// switch off. An empty table equals FloorFile{}.
constexpr std::array kFloorFields{
    field<&FloorFile::bombas, read_int<std::uint8_t>>("bombas"),
    field<&FloorFile::fogo, read_int<std::uint8_t>>("fogo"),
    field<&FloorFile::velocidade, read_int<std::uint8_t>>("velocidade"),
    field<&FloorFile::chute, read_bool>("chute"),
    field<&FloorFile::luva, read_bool>("luva"),
    field<&FloorFile::detonador, read_bool>("detonador"),
    field<&FloorFile::broca, read_bool>("broca"),
    field<&FloorFile::polvora, read_bool>("polvora"),
    field<&FloorFile::picareta, read_bool>("picareta"),
    field<&FloorFile::capacete, read_bool>("capacete"),
    field<&FloorFile::canario, read_bool>("canario"),
    field<&FloorFile::botas, read_bool>("botas"),
};
constexpr auto kFloorKeys = field_keys(kFloorFields);

// Row order is the order of the array form: ["x", 2, true] gives tipo "x", a_partir_de 2 and
// so_dificil true.
constexpr std::array kActorFields{
    required<&ActorFile::tipo, read_string>("tipo"),
    field<&ActorFile::a_partir_de, read_int<std::uint8_t>>("a_partir_de"),
    field<&ActorFile::so_dificil, read_bool>("so_dificil"),
};
constexpr auto kActorKeys = field_keys(kActorFields);

// Both keys are required, since the default `em` of {0, 0} would look like a real column and row.
constexpr std::array kFixedItemFields{
    required<&FixedItemFile::item, read_string>("item"),
    required<&FixedItemFile::em, read_i32_pair>("em"),
};
constexpr auto kFixedItemKeys = field_keys(kFixedItemFields);

// `em` is a single number here, a second up to 65535, not the pair of a fixed item.
constexpr std::array kWaveFields{
    required<&WaveFile::em, read_int<std::uint16_t>>("em"),
    required<&WaveFile::inimigos, read_counted_list>("inimigos"),
};
constexpr auto kWaveKeys = field_keys(kWaveFields);

}  // namespace

Result<FloorFile, ContentError> read_floor_file(const TomlValue& value) {
    return read_record(value, kFloorFields, {"struct FloorFile", kFloorKeys, {}});
}
Result<ActorFile, ContentError> read_actor_file(const TomlValue& value) {
    return read_record(value, kActorFields, {"struct ActorFile", kActorKeys, {}});
}
Result<FixedItemFile, ContentError> read_fixed_item_file(const TomlValue& value) {
    return read_record(value, kFixedItemFields, {"struct FixedItemFile", kFixedItemKeys, {}});
}
Result<WaveFile, ContentError> read_wave_file(const TomlValue& value) {
    return read_record(value, kWaveFields, {"struct WaveFile", kWaveKeys, {}});
}

}  // namespace kestrova::core
