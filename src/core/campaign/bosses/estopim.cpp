// Estopim, the fuse that walks its arena planting dynamite.
// Until its own behaviour is written it pauses in place with every other
// answer the framework's default; its kind is one of the two that
// kind_flag marks.
#include "core/campaign/bosses/boss_brains.hpp"

namespace kestrova::core {

namespace {

class EstopimBrain final : public Brain {
  public:
    bool kind_flag() const override { return true; }
};

const EstopimBrain kEstopim;

}  // namespace

const Brain& estopim_brain() { return kEstopim; }

}  // namespace kestrova::core
