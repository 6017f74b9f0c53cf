#pragma once
// One kind of campaign enemy as "inimigos.toml" describes it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/campaign/read/names.hpp"

namespace kestrova::core {

// The fifteen brains, in their fixed order; the value is the behaviour kind.
enum class EnemyBrain : std::uint8_t {
    Vagueia,
    Investe,
    Sobrevoa,
    Bombardeia,
    Torre,
    Patrulha,
    CaiDoTeto,
    AndaNoTrilho,
    Atravessa,
    Nada,
    Salta,
    Imita,
    Copia,  // the echo: repeats the steps of the player it follows
    Caca,
    Gera,
};

// Every field in the content's order, with the defaults of an absent key.
// Times are steps, speeds position units per step (256 to a cell).
struct EnemyDef {
    std::string id;  // always the kind's table key
    Names nome;
    EnemyBrain cerebro = EnemyBrain::Vagueia;
    std::uint8_t vida = 0;
    std::int32_t velocidade = 0;
    std::optional<std::int32_t> velocidade_ferido;  // none: `velocidade`; not 0: a hurt enemy is staggered
    std::optional<std::int32_t> velocidade_ataque;  // none: `velocidade`
    std::uint16_t aviso = 0;
    std::int32_t alcance = 0;  // cells
    std::uint32_t pausa = 0;   // percent
    std::uint16_t pausa_passos = 0;
    std::uint16_t ameaca = 0;
    std::uint16_t disparo = 0;
    std::uint16_t recarga = 0;
    std::uint8_t fogo = 0;
    std::uint16_t come = 0;
    std::uint16_t rastro = 0;
    std::uint8_t rastro_max = 0;
    bool acende = false;
    bool dinamite_segura = false;
    std::optional<std::string> ao_morrer;  // the kind left behind on death
    std::uint8_t ao_morrer_n = 0;
    std::uint16_t persegue = 0;
    bool carona = false;
    std::uint16_t ausencia = 0;
    bool reto = false;
    std::uint16_t quente = 0;
    std::uint16_t escalda = 0;
    std::uint16_t salto = 0;
    std::uint16_t atraso = 0;  // steps of history an echo stays behind
    std::int32_t velocidade_max = 0;
    std::uint16_t rampa = 0;
    std::uint16_t recalcula = 0;
    std::vector<std::string> gera;
    std::uint8_t max_gerados = 0;
    friend bool operator==(const EnemyDef&, const EnemyDef&) = default;
};

}  // namespace kestrova::core
