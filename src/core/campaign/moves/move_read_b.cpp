// The readers of the second half of the kinds, Agarrao to Braco; the check
// that every kind's description names all its members is here too.
#include "core/campaign/moves/move_read.hpp"

namespace kestrova::core {

static_assert(every_alternative_described_in_order<MoveDef>());

constinit const std::array<MoveKindReader, kMoveKindCount - kFirstHalfKinds> kMoveReadersB =
    move_read::readers<kFirstHalfKinds>(std::make_index_sequence<kMoveKindCount - kFirstHalfKinds>{});

}  // namespace kestrova::core
