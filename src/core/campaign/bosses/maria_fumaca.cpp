// Maria-Fumaça, the train on the arena's rails.
// Until its own behaviour is written it pauses in place with every answer
// the framework's default.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class MariaFumacaBrain final : public Brain {};

const MariaFumacaBrain kMariaFumaca;

}  // namespace

const Brain& maria_fumaca_brain() { return kMariaFumaca; }

}  // namespace kestrova::core
