#pragma once
// A test's own brain for one boss kind, set up the way a fight is: the
// current campaign is built again from its source with that brain driving
// the kind's bosses, and once more without it when the scope ends. Nothing
// of the program's brain table changes.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::testing {

class ScopedBrain {
  public:
    ScopedBrain(core::BossKind kind, const core::Brain& brain) : before_(core::campaign_data().brains) {
        auto brains = before_;
        brains[static_cast<std::size_t>(kind)] = &brain;
        use(brains);
    }
    ~ScopedBrain() { use(before_); }
    ScopedBrain(const ScopedBrain&) = delete;
    ScopedBrain& operator=(const ScopedBrain&) = delete;

  private:
    static void use(const core::BossBrains& brains) {
        const core::CampaignData& current = core::campaign_data();
        auto documents = current.source == "embutido" ? core::carried_documents()
                                                      : core::directory_documents(current.source);
        auto data = core::build_campaign_data(std::move(documents), current.source);
        data->brains = brains;
        (void)core::use_campaign_data(std::move(data));
    }

    core::BossBrains before_;
};

}  // namespace kestrova::testing
