// The keys of the kinds of the Drusa, the Mandíbula and the Cupim-Rei, in their declared order.
#include "core/campaign/moves/move_kinds.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core::move_kinds {

namespace {

// Turns the TOML record of one move into a MoveDef that holds the matching move struct. Each kind
// has a table pairing struct members with a reader and a key, a key list derived from that table
// at compile time, and a function that hands both to read_record and wraps the result in the right
// alternative. The functions keep no state and do not depend on each other.
constexpr std::array kAndarFields{
    required<&move::Andar::duracao, read_int<std::uint16_t>>("duracao"),
    required<&move::Andar::velocidade, read_int<std::int32_t>>("velocidade"),
};
// Derived from the table rather than typed out, so the keys handed to read_record cannot drift
// from the members it fills.
constexpr auto kAndarKeys = field_keys(kAndarFields);
// The array's element type is deduced, so all rows must share one type, even though the readers
// here yield both 8-bit and 16-bit numbers.
constexpr std::array kGarraFields{
    required<&move::Garra::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Garra::largura, read_int<std::uint8_t>>("largura"),
    required<&move::Garra::alcance, read_int<std::uint8_t>>("alcance"),
    required<&move::Garra::recuperacao, read_int<std::uint16_t>>("recuperacao"),
};
constexpr auto kGarraKeys = field_keys(kGarraFields);
constexpr std::array kCristaisFields{
    required<&move::Cristais::celulas, read_int<std::uint8_t>>("celulas"),
    required<&move::Cristais::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kCristaisKeys = field_keys(kCristaisFields);
constexpr std::array kGiroFields{
    required<&move::Giro::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Giro::duracao, read_int<std::uint16_t>>("duracao"),
    required<&move::Giro::janela, read_int<std::uint16_t>>("janela"),
};
constexpr auto kGiroKeys = field_keys(kGiroFields);
// inverte_em and morde_em are listed with field instead of required, as keys a record may leave
// out.
constexpr std::array kAbrirFields{
    required<&move::Abrir::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Abrir::duracao, read_int<std::uint16_t>>("duracao"),
    field<&move::Abrir::inverte_em, read_int<std::uint16_t>>("inverte_em"),
    field<&move::Abrir::morde_em, read_int<std::uint16_t>>("morde_em"),
};
constexpr auto kAbrirKeys = field_keys(kAbrirFields);
// esteiras is the only flag in these tables, so it goes through read_bool and not through a number
// reader.
constexpr std::array kMordidaFields{
    required<&move::Mordida::celulas, read_int<std::uint8_t>>("celulas"),
    required<&move::Mordida::aviso, read_int<std::uint16_t>>("aviso"),
    field<&move::Mordida::esteiras, read_bool>("esteiras"),
};
constexpr auto kMordidaKeys = field_keys(kMordidaFields);
// Widths differ by key: alcance is read as 8 bits, at most 255, velocidade as signed 32 bits, and
// the rest as 16 bits, at most 65535.
constexpr std::array kBoteFields{
    required<&move::Bote::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Bote::subida, read_int<std::uint16_t>>("subida"),
    required<&move::Bote::esmagado, read_int<std::uint16_t>>("esmagado"),
    required<&move::Bote::alcance, read_int<std::uint8_t>>("alcance"),
    required<&move::Bote::velocidade, read_int<std::int32_t>>("velocidade"),
};
constexpr auto kBoteKeys = field_keys(kBoteFields);
constexpr std::array kComerFields{
    required<&move::Comer::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Comer::duracao, read_int<std::uint16_t>>("duracao"),
    required<&move::Comer::velocidade, read_int<std::int32_t>>("velocidade"),
};
constexpr auto kComerKeys = field_keys(kComerFields);

}  // namespace

// The type tag, the table and the key list must all belong to the same kind. The label is plain
// text the compiler does not compare with the type, so renaming the struct means changing it by
// hand.
MoveDef andar_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Andar>,
                   read_record(value, kAndarFields, {"struct variant MoveDef::Andar", kAndarKeys, "tipo"})};
}
MoveDef garra_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Garra>,
                   read_record(value, kGarraFields, {"struct variant MoveDef::Garra", kGarraKeys, "tipo"})};
}
MoveDef cristais_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Cristais>,
        read_record(value, kCristaisFields, {"struct variant MoveDef::Cristais", kCristaisKeys, "tipo"})};
}
MoveDef giro_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Giro>,
                   read_record(value, kGiroFields, {"struct variant MoveDef::Giro", kGiroKeys, "tipo"})};
}
MoveDef abrir_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Abrir>,
                   read_record(value, kAbrirFields, {"struct variant MoveDef::Abrir", kAbrirKeys, "tipo"})};
}
// tipo is passed on its own because none of the tables lists it; it is not a member of the move
// structs' tables but a key beside them.
MoveDef mordida_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Mordida>,
        read_record(value, kMordidaFields, {"struct variant MoveDef::Mordida", kMordidaKeys, "tipo"})};
}
MoveDef bote_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Bote>,
                   read_record(value, kBoteFields, {"struct variant MoveDef::Bote", kBoteKeys, "tipo"})};
}
MoveDef comer_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Comer>,
                   read_record(value, kComerFields, {"struct variant MoveDef::Comer", kComerKeys, "tipo"})};
}

}  // namespace kestrova::core::move_kinds
