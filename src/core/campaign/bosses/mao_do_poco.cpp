// Mão do Poço, the hand that reaches out of the well.
// Until its own behaviour is written it pauses in place with every other
// answer the framework's default; it already fights over a pit whose floor
// no miner can walk to, so the level checker lets that floor be.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class MaoDoPocoBrain final : public Brain {
  public:
    bool allows_unreachable_floor() const override { return true; }
};

const MaoDoPocoBrain kMaoDoPoco;

}  // namespace

const Brain& mao_do_poco_brain() { return kMaoDoPoco; }

}  // namespace kestrova::core
