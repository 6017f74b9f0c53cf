// The keys of the kinds of the final boss, in their declared order.
#include "core/campaign/moves/move_kinds.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core::move_kinds {

namespace {

// Converts TOML records into the MoveDef alternatives of these kinds. For each kind the table says
// which member a key fills and with which reader, the key list is worked out from the table by the
// compiler, and the function passes both to read_record with a label for the kind. Everything
// shared is constant, so the functions can be called in any order.
constexpr std::array kTrocaModuloFields{
    required<&move::TrocaModulo::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kTrocaModuloKeys = field_keys(kTrocaModuloFields);
constexpr std::array kTransformaFields{
    required<&move::Transforma::duracao, read_int<std::uint16_t>>("duracao"),
};
constexpr auto kTransformaKeys = field_keys(kTransformaFields);
// golpe_em is the only key in these tables listed with field, so a record of this kind may omit
// it; all the others are required.
constexpr std::array kNucleoFields{
    required<&move::Nucleo::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Nucleo::duracao, read_int<std::uint16_t>>("duracao"),
    field<&move::Nucleo::golpe_em, read_int<std::uint16_t>>("golpe_em"),
};
constexpr auto kNucleoKeys = field_keys(kNucleoFields);
// BarrisCaem and Tentaculos have the same two keys at the same widths, yet each needs a table of
// its own, since a row holds a pointer to a member of one struct.
constexpr std::array kBarrisCaemFields{
    required<&move::BarrisCaem::celulas, read_int<std::uint8_t>>("celulas"),
    required<&move::BarrisCaem::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kBarrisCaemKeys = field_keys(kBarrisCaemFields);
// voltas is read as 8 bits, so it cannot hold more than 255.
constexpr std::array kCarrinhosFields{
    required<&move::Carrinhos::voltas, read_int<std::uint8_t>>("voltas"),
};
constexpr auto kCarrinhosKeys = field_keys(kCarrinhosFields);
// The count, faixas, is read as 8 bits and aviso as 16; a row whose reader does not suit its
// member's type has to be changed along with the struct.
constexpr std::array kJatosFields{
    required<&move::Jatos::faixas, read_int<std::uint8_t>>("faixas"),
    required<&move::Jatos::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kJatosKeys = field_keys(kJatosFields);
constexpr std::array kTentaculosFields{
    required<&move::Tentaculos::celulas, read_int<std::uint8_t>>("celulas"),
    required<&move::Tentaculos::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kTentaculosKeys = field_keys(kTentaculosFields);
constexpr std::array kTirosFields{
    required<&move::Tiros::linhas, read_int<std::uint8_t>>("linhas"),
    required<&move::Tiros::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kTirosKeys = field_keys(kTirosFields);
// velocidade is read as a signed 32-bit number, unlike the unsigned counts and notices beside it,
// so the type can hold a negative value.
constexpr std::array kBracoFields{
    required<&move::Braco::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Braco::velocidade, read_int<std::int32_t>>("velocidade"),
};
constexpr auto kBracoKeys = field_keys(kBracoFields);

}  // namespace

// The record is built first and then placed in the TrocaModulo alternative, so whatever
// read_record does about a bad value happens before any MoveDef exists.
MoveDef troca_modulo_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::TrocaModulo>,
                   read_record(value, kTrocaModuloFields,
                               {"struct variant MoveDef::TrocaModulo", kTrocaModuloKeys, "tipo"})};
}
MoveDef transforma_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Transforma>,
                   read_record(value, kTransformaFields,
                               {"struct variant MoveDef::Transforma", kTransformaKeys, "tipo"})};
}
MoveDef nucleo_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Nucleo>,
        read_record(value, kNucleoFields, {"struct variant MoveDef::Nucleo", kNucleoKeys, "tipo"})};
}
MoveDef barris_caem_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::BarrisCaem>,
                   read_record(value, kBarrisCaemFields,
                               {"struct variant MoveDef::BarrisCaem", kBarrisCaemKeys, "tipo"})};
}
MoveDef carrinhos_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Carrinhos>,
        read_record(value, kCarrinhosFields, {"struct variant MoveDef::Carrinhos", kCarrinhosKeys, "tipo"})};
}
MoveDef jatos_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Jatos>,
                   read_record(value, kJatosFields, {"struct variant MoveDef::Jatos", kJatosKeys, "tipo"})};
}
MoveDef tentaculos_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Tentaculos>,
                   read_record(value, kTentaculosFields,
                               {"struct variant MoveDef::Tentaculos", kTentaculosKeys, "tipo"})};
}
MoveDef tiros_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Tiros>,
                   read_record(value, kTirosFields, {"struct variant MoveDef::Tiros", kTirosKeys, "tipo"})};
}
// A further kind follows this same pattern: the table, its key list below it, and a function whose
// tag, table, key list and label all name that kind.
MoveDef braco_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Braco>,
                   read_record(value, kBracoFields, {"struct variant MoveDef::Braco", kBracoKeys, "tipo"})};
}

}  // namespace kestrova::core::move_kinds
