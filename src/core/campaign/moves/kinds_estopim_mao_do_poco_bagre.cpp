// The keys of the kinds of the Estopim, the Mão do Poço and the Bagre, in their declared order.
#include "core/campaign/moves/move_kinds.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core::move_kinds {

namespace {

// Reads the records of these kinds, each through its own table and function. The function passes
// the TOML value to read_record, which fills the move struct by way of the table, and the struct
// then goes into the MoveDef under its own type. A new key needs a member in the struct and a row
// in the table; the key list follows from the table, and the function stays as it is.
constexpr std::array kPlantarFields{
    required<&move::Plantar::intervalo, read_int<std::uint16_t>>("intervalo"),
    required<&move::Plantar::fogo, read_int<std::uint8_t>>("fogo"),
    required<&move::Plantar::vesko, read_int<std::uint16_t>>("vesko"),
    required<&move::Plantar::riso, read_int<std::uint16_t>>("riso"),
    required<&move::Plantar::tonto, read_int<std::uint16_t>>("tonto"),
    required<&move::Plantar::velocidade, read_int<std::int32_t>>("velocidade"),
    required<&move::Plantar::perto, read_int<std::uint8_t>>("perto"),
    required<&move::Plantar::longe, read_int<std::uint8_t>>("longe"),
};
// Computed from the table, so it has to be declared after it.
constexpr auto kPlantarKeys = field_keys(kPlantarFields);
// fogo and vesko are keys of Plantar too, but each row points at a member of its own struct, so
// changing a width or reader for one kind leaves the other alone.
constexpr std::array kSumirFields{
    required<&move::Sumir::duracao, read_int<std::uint16_t>>("duracao"),
    required<&move::Sumir::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Sumir::dinamites, read_int<std::uint8_t>>("dinamites"),
    required<&move::Sumir::fogo, read_int<std::uint8_t>>("fogo"),
    required<&move::Sumir::vesko, read_int<std::uint16_t>>("vesko"),
    required<&move::Sumir::visivel, read_int<std::uint16_t>>("visivel"),
};
constexpr auto kSumirKeys = field_keys(kSumirFields);
// A single row still makes an array, of size one, so read_record is called in the same way as for
// the longer tables.
constexpr std::array kBarrisFields{
    required<&move::Barris::cada, read_int<std::uint16_t>>("cada"),
};
constexpr auto kBarrisKeys = field_keys(kBarrisFields);
// A record may go without agarra_em, listed with field, but not without aviso or duracao.
constexpr std::array kOlhoFields{
    required<&move::Olho::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Olho::duracao, read_int<std::uint16_t>>("duracao"),
    field<&move::Olho::agarra_em, read_int<std::uint16_t>>("agarra_em"),
};
constexpr auto kOlhoKeys = field_keys(kOlhoFields);
constexpr std::array kAgarraoFields{
    required<&move::Agarrao::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Agarrao::descanso, read_int<std::uint16_t>>("descanso"),
    required<&move::Agarrao::recuo, read_int<std::uint16_t>>("recuo"),
    required<&move::Agarrao::maos, read_int<std::uint8_t>>("maos"),
};
constexpr auto kAgarraoKeys = field_keys(kAgarraoFields);
// Troca and AguaSobe have the same single key. They are still separate types, so it is the
// alternative held by the MoveDef, not its data, that tells them apart.
constexpr std::array kTrocaFields{
    required<&move::Troca::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kTrocaKeys = field_keys(kTrocaFields);
constexpr std::array kVarreduraFields{
    required<&move::Varredura::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Varredura::velocidade, read_int<std::int32_t>>("velocidade"),
};
constexpr auto kVarreduraKeys = field_keys(kVarreduraFields);
// seguidos is the only optional key and sits between required ones: whether a key may be missing
// depends on its own row, not on its place in the table.
constexpr std::array kPuloFields{
    required<&move::Pulo::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Pulo::voo, read_int<std::uint16_t>>("voo"),
    required<&move::Pulo::encalhe, read_int<std::uint16_t>>("encalhe"),
    field<&move::Pulo::seguidos, read_int<std::uint8_t>>("seguidos"),
    required<&move::Pulo::velocidade, read_int<std::int32_t>>("velocidade"),
    required<&move::Pulo::surdez, read_int<std::uint16_t>>("surdez"),
};
constexpr auto kPuloKeys = field_keys(kPuloFields);
// largura is read as 8 bits, so 255 is the largest value that fits; going beyond it means widening
// the reader and the struct member together.
constexpr std::array kOndaFields{
    required<&move::Onda::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Onda::largura, read_int<std::uint8_t>>("largura"),
    required<&move::Onda::silencio, read_int<std::uint16_t>>("silencio"),
};
constexpr auto kOndaKeys = field_keys(kOndaFields);
constexpr std::array kAguaSobeFields{
    required<&move::AguaSobe::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kAguaSobeKeys = field_keys(kAguaSobeFields);

}  // namespace

// in_place_type names the alternative outright instead of leaving it to a conversion from the
// record, so the choice stays clear however alike the structs in MoveDef are.
MoveDef plantar_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Plantar>,
        read_record(value, kPlantarFields, {"struct variant MoveDef::Plantar", kPlantarKeys, "tipo"})};
}
MoveDef sumir_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Sumir>,
                   read_record(value, kSumirFields, {"struct variant MoveDef::Sumir", kSumirKeys, "tipo"})};
}
MoveDef barris_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Barris>,
        read_record(value, kBarrisFields, {"struct variant MoveDef::Barris", kBarrisKeys, "tipo"})};
}
MoveDef olho_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Olho>,
                   read_record(value, kOlhoFields, {"struct variant MoveDef::Olho", kOlhoKeys, "tipo"})};
}
MoveDef agarrao_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Agarrao>,
        read_record(value, kAgarraoFields, {"struct variant MoveDef::Agarrao", kAgarraoKeys, "tipo"})};
}
MoveDef troca_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Troca>,
                   read_record(value, kTrocaFields, {"struct variant MoveDef::Troca", kTrocaKeys, "tipo"})};
}
MoveDef varredura_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Varredura>,
        read_record(value, kVarreduraFields, {"struct variant MoveDef::Varredura", kVarreduraKeys, "tipo"})};
}
MoveDef pulo_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Pulo>,
                   read_record(value, kPuloFields, {"struct variant MoveDef::Pulo", kPuloKeys, "tipo"})};
}
MoveDef onda_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Onda>,
                   read_record(value, kOndaFields, {"struct variant MoveDef::Onda", kOndaKeys, "tipo"})};
}
// The label follows the spelling of the struct, AguaSobe, and not that of the function. Being a
// string, it stays in step with the type only by hand.
MoveDef agua_sobe_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::AguaSobe>,
        read_record(value, kAguaSobeFields, {"struct variant MoveDef::AguaSobe", kAguaSobeKeys, "tipo"})};
}

}  // namespace kestrova::core::move_kinds
