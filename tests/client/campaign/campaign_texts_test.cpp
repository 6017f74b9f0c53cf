/*
 * Checks the campaign's wording against a golden file, and the one level title that is disguised.
 * The first test walks the file line by line, using the line's position as the text key, and
 * compares all three languages. The second builds a stage by hand and asks for its map title under
 * three similar ids.
 */
#include "client/campaign/campaign_texts.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/campaign/stages/stage.hpp"
#include "support/test_paths.hpp"

namespace {

namespace cc = kestrova::client::campaign;
using kestrova::client::Lang;

// campaign_texts.golden: key, name, pt, en, es, tab-separated, one key a line.
TEST(CampaignTexts, EveryKeyHoldsItsThreeTextsExactly) {
    std::ifstream in(std::filesystem::path(kestrova::testing::tests_dir()) / "client/campaign/campaign_texts.golden");
    ASSERT_TRUE(in);
    std::string line;
    std::size_t key = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string number, name, pt, en, es;
        std::getline(fields, number, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, pt, '\t');
        std::getline(fields, en, '\t');
        std::getline(fields, es, '\t');
        // The position is cast straight to the enum, so the numbers must run from 0 without a gap.
        // One missing line would shift every later comparison, which is why the test stops here.
        ASSERT_EQ(number, std::to_string(key));
        const auto k = static_cast<cc::CampaignText>(key);
        EXPECT_EQ(cc::campaign_text(Lang::Pt, k), pt) << name;
        EXPECT_EQ(cc::campaign_text(Lang::En, k), en) << name;
        EXPECT_EQ(cc::campaign_text(Lang::Es, k), es) << name;
        EXPECT_FALSE(pt.empty() || en.empty() || es.empty()) << name;
        ++key;
    }
    // Catches keys that were added to the enum but not to the end of the file.
    EXPECT_EQ(key, cc::kCampaignTextCount);
    EXPECT_EQ(cc::campaign_text(Lang::En, cc::CampaignText::BossRushTitle), "Boss Rush");
    EXPECT_EQ(cc::campaign_text(Lang::Pt, cc::CampaignText::DefeatFirst), "falta vencer:");
    EXPECT_EQ(static_cast<int>(cc::CampaignText::BossByBoss), 112);
}

TEST(CampaignTexts, OnlyTheFalseHeartItselfIsDisguised) {
    kestrova::core::Stage stage;
    stage.nome = {"Falso", "False Heart", "Falso"};
    stage.objective = kestrova::core::stage_objective::Chefe{};
    // The id has to match exactly: a suffix or a capital letter leaves the real name on show.
    for (const char* id : {"falso-coracao-2", "Falso-coracao", "falso-coracao"}) {
        stage.id = id;
        const bool disguised = stage.id == "falso-coracao";
        EXPECT_EQ(cc::node_title(Lang::En, stage, false),
                  std::string(disguised ? "Golden Heart" : "False Heart") + "\nbring down the boss")
            << id;
    }
}

}  // namespace
