// Cupim-Rei, the termite king that travels underground.
// Until its own behaviour is written it pauses in place with every other
// answer the framework's default; its kind is one of the two that
// kind_flag marks.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class CupimReiBrain final : public Brain {
  public:
    bool kind_flag() const override { return true; }
};

const CupimReiBrain kCupimRei;

}  // namespace

const Brain& cupim_rei_brain() { return kCupimRei; }

}  // namespace kestrova::core
