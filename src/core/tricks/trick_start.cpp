#include "core/tricks/trick_start.hpp"

#include "core/tricks/gaiolas.hpp"
#include "core/tricks/ramal.hpp"

namespace kestrova::core {

// The final boss's module swap replaces the first state whole with this one
// (its rail module then brings trolleys of its own); the bosses build that.
TrickState new_trick_state(const Game& game, Trick trick) {
    switch (trick) {
        case Trick::Britagem: return trick_state::Britagem{};
        case Trick::Escorada: return trick_state::Escorada{};
        case Trick::Ramal: return trick_state::Ramal{starting_trolleys(game)};
        case Trick::Gaiolas: return trick_state::Gaiolas{make_cage_pairs(game), 0};
        case Trick::Termal: return trick_state::Termal{};
        case Trick::Alagada: return trick_state::Alagada{};
        default: return trick_state::Plain{};
    }
}

}  // namespace kestrova::core
