#pragma once
// A folder's campaign made the process's current one, as the content switch
// makes it at a reload, without the environment (a test may not change that
// while another thread runs).

#include <string>

#include "core/campaign/stages/campaign_data.hpp"

namespace kestrova::core::testing {

inline const CampaignData& load_campaign_from(const std::string& dir) {
    return use_campaign_data(build_campaign_data(directory_documents(dir), dir));
}

}  // namespace kestrova::core::testing
