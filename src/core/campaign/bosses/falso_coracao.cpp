// Falso Coração, the false heart that beats rings of shock.
// Until its own behaviour is written it pauses in place with every answer
// the framework's default.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class FalsoCoracaoBrain final : public Brain {};

const FalsoCoracaoBrain kFalsoCoracao;

}  // namespace

const Brain& falso_coracao_brain() { return kFalsoCoracao; }

}  // namespace kestrova::core
