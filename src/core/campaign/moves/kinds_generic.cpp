// The keys of the generic kinds the default brain plays, in their declared order.
#include "core/campaign/moves/move_kinds.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core::move_kinds {

namespace {

// Builds a MoveDef for each of these kinds by letting read_record fill the move struct from a TOML
// value, guided by a constant table of members, readers and keys. All the keys here are required,
// so none of these kinds has a field a record may leave out.
constexpr std::array kInvestidaFields{
    required<&move::Investida::aviso, read_int<std::uint16_t>>("aviso"),
    required<&move::Investida::velocidade, read_int<std::int32_t>>("velocidade"),
};
constexpr auto kInvestidaKeys = field_keys(kInvestidaFields);
constexpr std::array kAtordoadaFields{
    required<&move::Atordoada::duracao, read_int<std::uint16_t>>("duracao"),
};
constexpr auto kAtordoadaKeys = field_keys(kAtordoadaFields);
constexpr std::array kChuvaFields{
    required<&move::Chuva::sombras, read_int<std::uint8_t>>("sombras"),
    required<&move::Chuva::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kChuvaKeys = field_keys(kChuvaFields);
// inimigo is the one text key among these tables and is kept as a string; the enemy it names is
// not looked up here.
constexpr std::array kInvocarFields{
    required<&move::Invocar::inimigo, read_string>("inimigo"),
    required<&move::Invocar::limite, read_int<std::uint8_t>>("limite"),
    required<&move::Invocar::aviso, read_int<std::uint16_t>>("aviso"),
};
constexpr auto kInvocarKeys = field_keys(kInvocarFields);
// Pausa has the same single key as Atordoada, but the row is bound to a member of its own struct,
// so one table cannot serve both.
constexpr std::array kPausaFields{
    required<&move::Pausa::duracao, read_int<std::uint16_t>>("duracao"),
};
constexpr auto kPausaKeys = field_keys(kPausaFields);

}  // namespace

MoveDef investida_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Investida>,
        read_record(value, kInvestidaFields, {"struct variant MoveDef::Investida", kInvestidaKeys, "tipo"})};
}
MoveDef atordoada_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Atordoada>,
        read_record(value, kAtordoadaFields, {"struct variant MoveDef::Atordoada", kAtordoadaKeys, "tipo"})};
}
MoveDef chuva_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Chuva>,
                   read_record(value, kChuvaFields, {"struct variant MoveDef::Chuva", kChuvaKeys, "tipo"})};
}
// The table decides which struct is filled and the tag which alternative is built from it, so the
// two must name the same kind.
MoveDef invocar_from(const TomlValue& value) {
    return MoveDef{
        std::in_place_type<move::Invocar>,
        read_record(value, kInvocarFields, {"struct variant MoveDef::Invocar", kInvocarKeys, "tipo"})};
}
MoveDef pausa_from(const TomlValue& value) {
    return MoveDef{std::in_place_type<move::Pausa>,
                   read_record(value, kPausaFields, {"struct variant MoveDef::Pausa", kPausaKeys, "tipo"})};
}

}  // namespace kestrova::core::move_kinds
