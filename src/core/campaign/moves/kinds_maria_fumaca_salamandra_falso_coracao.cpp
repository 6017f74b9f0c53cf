// The keys of the kinds of the Maria-Fumaça, the Salamandra and the Falso Coração, in their declared order.
#include "core/campaign/moves/move_kinds.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core::move_kinds {

namespace {

// Each entry ties a member of the record to its key. The member pointer and the integer reader are
// template arguments, so they are not part of the entry's type. That lets std::array deduce one
// element type even in tables whose members differ in type.
constexpr std::array kEstacaoFields{
    required<&move::Estacao::duracao, read_int<std::uint16_t>>("duracao"),
};
// Derived from the table above, so the key list cannot drift from the entries that do the reading.
constexpr auto kEstacaoKeys = field_keys(kEstacaoFields);
// `troca` uses field instead of required because Partida lists it in optional_names; without the
// key it stays false. Moving a key between mandatory and optional means changing both places.
constexpr std::array kPartidaFields{
    required<&move::Partida::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Partida::velocidade, read_int<std::int32_t>>("velocidade"),
    field<&move::Partida::troca, read_bool>("troca"),
};
constexpr auto kPartidaKeys = field_keys(kPartidaFields);
constexpr std::array kVaporFields{
    required<&move::Vapor::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Vapor::duracao, read_int<std::uint16_t>>("duracao"),
};
constexpr auto kVaporKeys = field_keys(kVaporFields);
constexpr std::array kCaldeiraFields{
    required<&move::Caldeira::duracao, read_int<std::uint16_t>>("duracao"),
};
constexpr auto kCaldeiraKeys = field_keys(kCaldeiraFields);
constexpr std::array kSaltoFields{
    required<&move::Salto::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Salto::voo, read_int<std::uint16_t>>("voo"),
    required<&move::Salto::pouso, read_int<std::uint16_t>>("pouso"),
};
constexpr auto kSaltoKeys = field_keys(kSaltoFields);
constexpr std::array kSoproFields{
    required<&move::Sopro::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Sopro::sopro, read_int<std::uint16_t>>("sopro"),
    required<&move::Sopro::alcance, read_int<std::uint8_t>>("alcance"),
};
constexpr auto kSoproKeys = field_keys(kSoproFields);
// celulas stands ahead of aviso, as in Bolas::names. Sorting the entries to look like the other
// tables would break the declared order.
constexpr std::array kBolasFields{
    required<&move::Bolas::celulas, read_int<std::uint8_t>>("celulas"),
    required<&move::Bolas::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kBolasKeys = field_keys(kBolasFields);
// Three keys of one type in a row: pairing a key with the wrong member here would still compile,
// so check each pair by eye.
constexpr std::array kEsfriaFields{
    required<&move::Esfria::duracao, read_int<std::uint16_t>>("duracao"),
    required<&move::Esfria::erupcao, read_int<std::uint16_t>>("erupcao"),
    required<&move::Esfria::periodo, read_int<std::uint16_t>>("periodo"),
};
constexpr auto kEsfriaKeys = field_keys(kEsfriaFields);
// Only `ondas` may be left out, and its initial value is 1, not 0. A table without it yields ondas
// 1, while a written 0 is a value of its own.
constexpr std::array kBatidaFields{
    required<&move::Batida::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Batida::aneis, read_int<std::uint8_t>>("aneis"),
    required<&move::Batida::espaco, read_int<std::uint8_t>>("espaco"),
    required<&move::Batida::passo, read_int<std::uint16_t>>("passo"),
    required<&move::Batida::brechas, read_int<std::uint8_t>>("brechas"),
    field<&move::Batida::ondas, read_int<std::uint8_t>>("ondas"),
};
constexpr auto kBatidaKeys = field_keys(kBatidaFields);
// Same keys and types as kVaporFields, yet a separate table is needed because the member pointers
// belong to another record type.
constexpr std::array kVentriculoFields{
    required<&move::Ventriculo::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Ventriculo::duracao, read_int<std::uint16_t>>("duracao"),
};
constexpr auto kVentriculoKeys = field_keys(kVentriculoFields);

}  // namespace

// Reads the record first and then builds the variant around it, so a fault thrown while reading
// leaves no half-filled MoveDef behind. The braces pass on the record's description, its keys and
// the tag key `tipo`, which is not among kEstacaoKeys.
MoveDef estacao_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Estacao>,
        read_record(value, kEstacaoFields, {"struct variant MoveDef::Estacao", kEstacaoKeys, "tipo"})};
}
// The alternative, the table, the key list and the description must all name the same kind. The
// pattern repeats in each function here, so a copied one needs all four changed.
MoveDef partida_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Partida>,
        read_record(value, kPartidaFields, {"struct variant MoveDef::Partida", kPartidaKeys, "tipo"})};
}
MoveDef vapor_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Vapor>,
                   read_record(value, kVaporFields, {"struct variant MoveDef::Vapor", kVaporKeys, "tipo"})};
}
MoveDef caldeira_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Caldeira>,
        read_record(value, kCaldeiraFields, {"struct variant MoveDef::Caldeira", kCaldeiraKeys, "tipo"})};
}
MoveDef salto_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Salto>,
                   read_record(value, kSaltoFields, {"struct variant MoveDef::Salto", kSaltoKeys, "tipo"})};
}
MoveDef sopro_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Sopro>,
                   read_record(value, kSoproFields, {"struct variant MoveDef::Sopro", kSoproKeys, "tipo"})};
}
MoveDef bolas_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Bolas>,
                   read_record(value, kBolasFields, {"struct variant MoveDef::Bolas", kBolasKeys, "tipo"})};
}
MoveDef esfria_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Esfria>,
        read_record(value, kEsfriaFields, {"struct variant MoveDef::Esfria", kEsfriaKeys, "tipo"})};
}
// The caller has already chosen the kind: nothing in this function compares the tag's text with
// `batida`.
MoveDef batida_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Batida>,
        read_record(value, kBatidaFields, {"struct variant MoveDef::Batida", kBatidaKeys, "tipo"})};
}
// in_place_type states the alternative outright, which keeps a Ventriculo distinct from a Vapor
// holding the same two numbers.
MoveDef ventriculo_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Ventriculo>,
                   read_record(value, kVentriculoFields,
                               {"struct variant MoveDef::Ventriculo", kVentriculoKeys, "tipo"})};
}

}  // namespace kestrova::core::move_kinds
