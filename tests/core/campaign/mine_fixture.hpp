#pragma once
// The small mine of tests/core/campaign/mine_fixture loaded as the process's
// campaign for one test suite; the carried campaign comes back after it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/campaign/campaign_folder.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "support/test_paths.hpp"

namespace kestrova::core::testing {

inline std::string mine_dir() {
    return (std::filesystem::path(::kestrova::testing::tests_dir()) / "core/campaign/mine_fixture")
        .string();
}

class MineFixture : public ::testing::Test {
  public:
    static void SetUpTestSuite() { (void)load_campaign_from(mine_dir()); }
    static void TearDownTestSuite() { (void)reload_campaign_data(); }

  protected:
    static const CampaignFile& graph() {
        const auto g = campaign_graph(campaign_data());
        if (!g) ADD_FAILURE() << g.error();
        return **g;
    }
    static const Stage& stage(std::string_view id) {
        const auto s = stage_by_id(campaign_data(), id);
        if (!s) ADD_FAILURE() << id << ": " << s.error();
        return **s;
    }
};

}  // namespace kestrova::core::testing
