// Mandíbula, the crusher's jaw over the belts.
// Until its own behaviour is written it pauses in place with every answer
// the framework's default.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class MandibulaBrain final : public Brain {};

const MandibulaBrain kMandibula;

}  // namespace

const Brain& mandibula_brain() { return kMandibula; }

}  // namespace kestrova::core
