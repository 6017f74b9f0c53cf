// Salamandra de Vapor, the steam salamander that leaps between posts.
// Until its own behaviour is written it pauses in place with every answer
// the framework's default.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class SalamandraBrain final : public Brain {};

const SalamandraBrain kSalamandra;

}  // namespace

const Brain& salamandra_brain() { return kSalamandra; }

}  // namespace kestrova::core
