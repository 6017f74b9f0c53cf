#pragma once
// One kind of campaign enemy as the content describes it. Only the fields the
// match engine reads are here so far; the content reader fills them and adds
// the rest of the kind's settings in their own order.

#include <cstdint>
#include <optional>
#include <string>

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

struct EnemyDef {
    std::string id;
    EnemyBrain cerebro = EnemyBrain::Vagueia;
    std::uint8_t vida = 0;
    std::int32_t velocidade = 0;
    std::optional<std::int32_t> velocidade_ferido;  // not 0: a hurt enemy is staggered
    std::optional<std::string> ao_morrer;           // the kind left behind on death
    std::uint8_t ao_morrer_n = 0;
    std::uint16_t atraso = 0;  // steps of history an echo stays behind
};

}  // namespace kestrova::core
