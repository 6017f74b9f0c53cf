// Mãe-Kelmita, the final boss that switches its arena's modules.
// Until its own behaviour is written it pauses in place with every answer
// the framework's default.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class MaeKelmitaBrain final : public Brain {};

const MaeKelmitaBrain kMaeKelmita;

}  // namespace

const Brain& mae_kelmita_brain() { return kMaeKelmita; }

}  // namespace kestrova::core
