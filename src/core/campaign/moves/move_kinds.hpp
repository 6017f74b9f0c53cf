/*
 * Declares one function per kind, each taking the move's whole value and returning a MoveDef that
 * holds that kind's alternative. They stand in the order of MoveKind, from index 0 to 41. The tag
 * has to be resolved to a kind before one of them is called, since the function chosen decides the
 * alternative.
 */
#pragma once
// The record reader of each move kind, throwing a RecordFault; the kinds are
// spread over a few files so that none of them is slow to compile.

#include "core/campaign/moves/move_def.hpp"

namespace kestrova::core::move_kinds {

// The parameter is the complete move, tag included, not just the fields after it.
MoveDef investida_from(const TomlValue& value);
MoveDef atordoada_from(const TomlValue& value);
MoveDef chuva_from(const TomlValue& value);
MoveDef invocar_from(const TomlValue& value);
MoveDef pausa_from(const TomlValue& value);
MoveDef plantar_from(const TomlValue& value);
MoveDef sumir_from(const TomlValue& value);
MoveDef barris_from(const TomlValue& value);
MoveDef andar_from(const TomlValue& value);
MoveDef garra_from(const TomlValue& value);
MoveDef cristais_from(const TomlValue& value);
MoveDef giro_from(const TomlValue& value);
MoveDef abrir_from(const TomlValue& value);
MoveDef mordida_from(const TomlValue& value);
MoveDef bote_from(const TomlValue& value);
MoveDef comer_from(const TomlValue& value);
// The functions from here to caldeira_from are defined together, next to the constexpr key tables
// they read with.
MoveDef estacao_from(const TomlValue& value);
MoveDef partida_from(const TomlValue& value);
MoveDef vapor_from(const TomlValue& value);
MoveDef caldeira_from(const TomlValue& value);
MoveDef olho_from(const TomlValue& value);
MoveDef agarrao_from(const TomlValue& value);
MoveDef troca_from(const TomlValue& value);
MoveDef varredura_from(const TomlValue& value);
MoveDef salto_from(const TomlValue& value);
MoveDef sopro_from(const TomlValue& value);
MoveDef bolas_from(const TomlValue& value);
MoveDef esfria_from(const TomlValue& value);
MoveDef pulo_from(const TomlValue& value);
MoveDef onda_from(const TomlValue& value);
// Follows the spelling of the tipo, `agua_sobe`, with the underscore that the type name lacks.
MoveDef agua_sobe_from(const TomlValue& value);
MoveDef batida_from(const TomlValue& value);
MoveDef ventriculo_from(const TomlValue& value);
MoveDef troca_modulo_from(const TomlValue& value);
MoveDef transforma_from(const TomlValue& value);
MoveDef nucleo_from(const TomlValue& value);
MoveDef barris_caem_from(const TomlValue& value);
MoveDef carrinhos_from(const TomlValue& value);
MoveDef jatos_from(const TomlValue& value);
MoveDef tentaculos_from(const TomlValue& value);
MoveDef tiros_from(const TomlValue& value);
MoveDef braco_from(const TomlValue& value);

}  // namespace kestrova::core::move_kinds
