#pragma once
// The objective of a built stage: the nine kinds in their fixed order (the
// order is part of the type), with what each kind keeps. Waves name their
// enemies by place in the campaign's enemy list.

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "core/maps/custom.hpp"

namespace kestrova::core {

struct StageWave {
    std::uint16_t em = 0;                                         // second of the stage
    std::vector<std::pair<std::uint8_t, std::uint8_t>> inimigos;  // enemy index, count
    friend bool operator==(const StageWave&, const StageWave&) = default;
};

// The nine objective kinds of a built stage, in their fixed order. The kinds
// without enemies share the player-made map's records.
namespace stage_objective {
using Cacada = objective::Cacada;
using Chaves = objective::Chaves;
using Interruptores = objective::Interruptores;
struct Chefe {
    friend bool operator==(const Chefe&, const Chefe&) = default;
};
using Resgate = objective::Resgate;
struct Sobreviver {
    std::vector<StageWave> ondas;
    friend bool operator==(const Sobreviver&, const Sobreviver&) = default;
};
using Demolicao = objective::Demolicao;
using Ouro = objective::Ouro;
using Fuga = objective::Fuga;
}  // namespace stage_objective

using StageObjective =
    std::variant<stage_objective::Cacada, stage_objective::Chaves, stage_objective::Interruptores,
                 stage_objective::Chefe, stage_objective::Resgate, stage_objective::Sobreviver,
                 stage_objective::Demolicao, stage_objective::Ouro, stage_objective::Fuga>;

}  // namespace kestrova::core
