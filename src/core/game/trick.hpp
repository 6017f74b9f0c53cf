#pragma once
// The arena trick: the mechanic a map adds to the plain arena. One byte on
// the wire and in files; the value is the position below.

#include <cstdint>

namespace kestrova::core {

enum class Trick : std::uint8_t {
    Galeria,   // plain pillars
    Paiol,     // barrels
    Cristal,   // crystals
    Britagem,  // belts and levers
    Escorada,  // props
    Ramal,     // rails and trolleys
    Gaiolas,   // cages
    Termal,    // vents
    Alagada,   // shallow water
};

inline constexpr int kTrickCount = 9;

}  // namespace kestrova::core
