#pragma once
// The levels of fixtures/campaign_levels (a hunt "caverna" and an escape
// "galeria", with their enemies) as the process's campaign while a
// FixtureCampaign lives; the carried campaign, which holds the boss arenas,
// comes back afterwards.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/campaign/stages/campaign_data.hpp"
#include "support/test_paths.hpp"
#include "core/campaign/campaign_folder.hpp"

namespace kestrova::testing {

struct FixtureCampaign {
    FixtureCampaign() {
        const std::string dir = (std::filesystem::path(tests_dir()) / "client/fixtures/campaign_levels").string();
        (void)core::testing::load_campaign_from(dir);
    }
    ~FixtureCampaign() { (void)core::reload_campaign_data(); }
    FixtureCampaign(const FixtureCampaign&) = delete;
    FixtureCampaign& operator=(const FixtureCampaign&) = delete;
};

// The index of the campaign's stage with the id, if it has one.
inline std::optional<std::uint16_t> campaign_stage_index(std::string_view id) {
    const core::CampaignData& data = core::campaign_data();
    for (std::size_t i = 0; i < data.stages.size(); ++i)
        if (data.stages[i].id == id) return static_cast<std::uint16_t>(i);
    return std::nullopt;
}

}  // namespace kestrova::testing
