#include <fmt/core.h>

#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/moves/move_kinds.hpp"
#include "core/campaign/read/record.hpp"

namespace kestrova::core {

const std::array<std::string_view, kMoveKindCount> kMoveKindNames{
    "investida", "atordoada",   "chuva",     "invocar",  "pausa",      "plantar",      "sumir",
    "barris",    "andar",       "garra",     "cristais", "giro",       "abrir",        "mordida",
    "bote",      "comer",       "estacao",   "partida",  "vapor",      "caldeira",     "olho",
    "agarrao",   "troca",       "varredura", "salto",    "sopro",      "bolas",        "esfria",
    "pulo",      "onda",        "agua_sobe", "batida",   "ventriculo", "troca_modulo", "transforma",
    "nucleo",    "barris_caem", "carrinhos", "jatos",    "tentaculos", "tiros",        "braco",
};

namespace {

using KindReader = MoveDef (*)(const TomlValue&);
constexpr std::array<KindReader, kMoveKindCount> kKindReaders{
    move_kinds::investida_from,    move_kinds::atordoada_from,  move_kinds::chuva_from,
    move_kinds::invocar_from,      move_kinds::pausa_from,      move_kinds::plantar_from,
    move_kinds::sumir_from,        move_kinds::barris_from,     move_kinds::andar_from,
    move_kinds::garra_from,        move_kinds::cristais_from,   move_kinds::giro_from,
    move_kinds::abrir_from,        move_kinds::mordida_from,    move_kinds::bote_from,
    move_kinds::comer_from,        move_kinds::estacao_from,    move_kinds::partida_from,
    move_kinds::vapor_from,        move_kinds::caldeira_from,   move_kinds::olho_from,
    move_kinds::agarrao_from,      move_kinds::troca_from,      move_kinds::varredura_from,
    move_kinds::salto_from,        move_kinds::sopro_from,      move_kinds::bolas_from,
    move_kinds::esfria_from,       move_kinds::pulo_from,       move_kinds::onda_from,
    move_kinds::agua_sobe_from,    move_kinds::batida_from,     move_kinds::ventriculo_from,
    move_kinds::troca_modulo_from, move_kinds::transforma_from, move_kinds::nucleo_from,
    move_kinds::barris_caem_from,  move_kinds::carrinhos_from,  move_kinds::jatos_from,
    move_kinds::tentaculos_from,   move_kinds::tiros_from,      move_kinds::braco_from,
};

MoveKind kind_from_text(std::string_view text, TextPos at) {
    for (std::size_t i = 0; i < kMoveKindNames.size(); ++i)
        if (kMoveKindNames[i] == text) return static_cast<MoveKind>(i);
    fault(fmt::format("unknown variant `{}`, expected {}", text, name_list(kMoveKindNames)), at);
}

MoveKind tag_from(const TomlValue& value) {
    if (value.kind != TomlKind::String) invalid_type(value, "variant identifier");
    return kind_from_text(value.text, value.at);
}

MoveDef move_from(const TomlValue& value) {
    if (value.kind == TomlKind::Table) {
        const TomlValue* tipo = value.find("tipo");
        if (!tipo) missing_field("tipo", value.at);
        return kKindReaders[static_cast<std::size_t>(tag_from(*tipo))](value);
    }
    if (value.kind == TomlKind::Array) {
        if (value.entries.empty()) missing_field("tipo", value.at);
        return kKindReaders[static_cast<std::size_t>(tag_from(value.entries[0].value))](value);
    }
    // A date-time reaches the reader as a map without a tag.
    if (value.kind == TomlKind::DateTime) missing_field("tipo", value.at);
    invalid_type(value, "internally tagged enum MoveDef");
}

}  // namespace

Result<MoveKind, ContentError> move_kind_from_str(std::string_view text) {
    return guarded([&] { return kind_from_text(text, TextPos{}); });
}

Result<MoveKind, ContentError> read_move_tag(const TomlValue& value) {
    return guarded([&] { return tag_from(value); });
}

Result<MoveDef, ContentError> read_move_investida(const TomlValue& value) {
    return guarded([&] { return move_kinds::investida_from(value); });
}
Result<MoveDef, ContentError> read_move_atordoada(const TomlValue& value) {
    return guarded([&] { return move_kinds::atordoada_from(value); });
}
Result<MoveDef, ContentError> read_move_chuva(const TomlValue& value) {
    return guarded([&] { return move_kinds::chuva_from(value); });
}
Result<MoveDef, ContentError> read_move_invocar(const TomlValue& value) {
    return guarded([&] { return move_kinds::invocar_from(value); });
}
Result<MoveDef, ContentError> read_move_pausa(const TomlValue& value) {
    return guarded([&] { return move_kinds::pausa_from(value); });
}
Result<MoveDef, ContentError> read_move_plantar(const TomlValue& value) {
    return guarded([&] { return move_kinds::plantar_from(value); });
}
Result<MoveDef, ContentError> read_move_sumir(const TomlValue& value) {
    return guarded([&] { return move_kinds::sumir_from(value); });
}
Result<MoveDef, ContentError> read_move_barris(const TomlValue& value) {
    return guarded([&] { return move_kinds::barris_from(value); });
}
Result<MoveDef, ContentError> read_move_andar(const TomlValue& value) {
    return guarded([&] { return move_kinds::andar_from(value); });
}
Result<MoveDef, ContentError> read_move_garra(const TomlValue& value) {
    return guarded([&] { return move_kinds::garra_from(value); });
}
Result<MoveDef, ContentError> read_move_cristais(const TomlValue& value) {
    return guarded([&] { return move_kinds::cristais_from(value); });
}
Result<MoveDef, ContentError> read_move_giro(const TomlValue& value) {
    return guarded([&] { return move_kinds::giro_from(value); });
}
Result<MoveDef, ContentError> read_move_abrir(const TomlValue& value) {
    return guarded([&] { return move_kinds::abrir_from(value); });
}
Result<MoveDef, ContentError> read_move_mordida(const TomlValue& value) {
    return guarded([&] { return move_kinds::mordida_from(value); });
}
Result<MoveDef, ContentError> read_move_bote(const TomlValue& value) {
    return guarded([&] { return move_kinds::bote_from(value); });
}
Result<MoveDef, ContentError> read_move_comer(const TomlValue& value) {
    return guarded([&] { return move_kinds::comer_from(value); });
}
Result<MoveDef, ContentError> read_move_estacao(const TomlValue& value) {
    return guarded([&] { return move_kinds::estacao_from(value); });
}
Result<MoveDef, ContentError> read_move_partida(const TomlValue& value) {
    return guarded([&] { return move_kinds::partida_from(value); });
}
Result<MoveDef, ContentError> read_move_vapor(const TomlValue& value) {
    return guarded([&] { return move_kinds::vapor_from(value); });
}
Result<MoveDef, ContentError> read_move_caldeira(const TomlValue& value) {
    return guarded([&] { return move_kinds::caldeira_from(value); });
}
Result<MoveDef, ContentError> read_move_olho(const TomlValue& value) {
    return guarded([&] { return move_kinds::olho_from(value); });
}
Result<MoveDef, ContentError> read_move_agarrao(const TomlValue& value) {
    return guarded([&] { return move_kinds::agarrao_from(value); });
}
Result<MoveDef, ContentError> read_move_troca(const TomlValue& value) {
    return guarded([&] { return move_kinds::troca_from(value); });
}
Result<MoveDef, ContentError> read_move_varredura(const TomlValue& value) {
    return guarded([&] { return move_kinds::varredura_from(value); });
}
Result<MoveDef, ContentError> read_move_salto(const TomlValue& value) {
    return guarded([&] { return move_kinds::salto_from(value); });
}
Result<MoveDef, ContentError> read_move_sopro(const TomlValue& value) {
    return guarded([&] { return move_kinds::sopro_from(value); });
}
Result<MoveDef, ContentError> read_move_bolas(const TomlValue& value) {
    return guarded([&] { return move_kinds::bolas_from(value); });
}
Result<MoveDef, ContentError> read_move_esfria(const TomlValue& value) {
    return guarded([&] { return move_kinds::esfria_from(value); });
}
Result<MoveDef, ContentError> read_move_pulo(const TomlValue& value) {
    return guarded([&] { return move_kinds::pulo_from(value); });
}
Result<MoveDef, ContentError> read_move_onda(const TomlValue& value) {
    return guarded([&] { return move_kinds::onda_from(value); });
}
Result<MoveDef, ContentError> read_move_agua_sobe(const TomlValue& value) {
    return guarded([&] { return move_kinds::agua_sobe_from(value); });
}
Result<MoveDef, ContentError> read_move_batida(const TomlValue& value) {
    return guarded([&] { return move_kinds::batida_from(value); });
}
Result<MoveDef, ContentError> read_move_ventriculo(const TomlValue& value) {
    return guarded([&] { return move_kinds::ventriculo_from(value); });
}
Result<MoveDef, ContentError> read_move_troca_modulo(const TomlValue& value) {
    return guarded([&] { return move_kinds::troca_modulo_from(value); });
}
Result<MoveDef, ContentError> read_move_transforma(const TomlValue& value) {
    return guarded([&] { return move_kinds::transforma_from(value); });
}
Result<MoveDef, ContentError> read_move_nucleo(const TomlValue& value) {
    return guarded([&] { return move_kinds::nucleo_from(value); });
}
Result<MoveDef, ContentError> read_move_barris_caem(const TomlValue& value) {
    return guarded([&] { return move_kinds::barris_caem_from(value); });
}
Result<MoveDef, ContentError> read_move_carrinhos(const TomlValue& value) {
    return guarded([&] { return move_kinds::carrinhos_from(value); });
}
Result<MoveDef, ContentError> read_move_jatos(const TomlValue& value) {
    return guarded([&] { return move_kinds::jatos_from(value); });
}
Result<MoveDef, ContentError> read_move_tentaculos(const TomlValue& value) {
    return guarded([&] { return move_kinds::tentaculos_from(value); });
}
Result<MoveDef, ContentError> read_move_tiros(const TomlValue& value) {
    return guarded([&] { return move_kinds::tiros_from(value); });
}
Result<MoveDef, ContentError> read_move_braco(const TomlValue& value) {
    return guarded([&] { return move_kinds::braco_from(value); });
}

Result<MoveDef, ContentError> read_move_def(const TomlValue& value) {
    return guarded([&] { return move_from(value); });
}

Result<MoveLibrary, ContentError> read_move_library(std::string_view text) {
    return read_document(text, [](const TomlValue& root) {
        MoveLibrary library;
        for (const TomlEntry& entry : root.entries) library.emplace(entry.key, move_from(entry.value));
        return library;
    });
}

MoveDef clone_move_def(const MoveDef& move) {
    // Every alternative is a plain value but the summon, whose std::string
    // member is copied into storage of its own.
    return move;
}

}  // namespace kestrova::core
