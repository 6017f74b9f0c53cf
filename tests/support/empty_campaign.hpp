#pragma once
// A campaign with no documents as the process's campaign while it lives, for
// tests of what a campaign match does without content; the carried campaign
// comes back afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::testing {

struct EmptyCampaign {
    EmptyCampaign() {
        const auto nowhere = std::filesystem::temp_directory_path() / ("kestrova-no-campaign-" + std::to_string(::getpid()));
        (void)core::use_campaign_data(core::build_campaign_data(core::directory_documents(nowhere.string()), nowhere.string()));
    }
    ~EmptyCampaign() { (void)core::reload_campaign_data(); }
    EmptyCampaign(const EmptyCampaign&) = delete;
    EmptyCampaign& operator=(const EmptyCampaign&) = delete;
};

}  // namespace kestrova::testing
