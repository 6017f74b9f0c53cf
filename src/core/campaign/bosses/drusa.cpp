// Drusa, the crystal druse that turns in its home block.
// Until its own behaviour is written it pauses in place with every answer
// the framework's default.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class DrusaBrain final : public Brain {};

const DrusaBrain kDrusa;

}  // namespace

const Brain& drusa_brain() { return kDrusa; }

}  // namespace kestrova::core
