// Bagre, the blind catfish that hunts by sound in the flooded arena.
// Until its own behaviour is written it pauses in place with every answer
// the framework's default.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class BagreBrain final : public Brain {};

const BagreBrain kBagre;

}  // namespace

const Brain& bagre_brain() { return kBagre; }

}  // namespace kestrova::core
