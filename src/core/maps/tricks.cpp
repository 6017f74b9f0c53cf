#include "core/maps/tricks.hpp"

namespace kestrova::core {

TrickState new_trick_state(const Game& /*game*/, Trick trick) {
    // Each trick's own start (cage pairs, trolleys, ...) is laid out by its
    // mechanics; until then a round starts with the empty state of its kind.
    switch (trick) {
        case Trick::Britagem: return trick_state::Britagem{};
        case Trick::Escorada: return trick_state::Escorada{};
        case Trick::Ramal: return trick_state::Ramal{};
        case Trick::Gaiolas: return trick_state::Gaiolas{};
        case Trick::Termal: return trick_state::Termal{};
        case Trick::Alagada: return trick_state::Alagada{};
        default: return trick_state::Plain{};
    }
}

}  // namespace kestrova::core
