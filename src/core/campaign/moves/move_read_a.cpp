// The readers of the first half of the kinds, Investida to Olho.
#include "core/campaign/moves/move_read.hpp"

namespace kestrova::core {

constinit const std::array<MoveKindReader, kFirstHalfKinds> kMoveReadersA =
    move_read::readers<0>(std::make_index_sequence<kFirstHalfKinds>{});

}  // namespace kestrova::core
