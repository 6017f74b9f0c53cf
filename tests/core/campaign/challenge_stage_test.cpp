// A challenge map's level part becomes a campaign stage once the campaign's
// enemy kinds are loaded; without them the map is refused with their fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"
#include "stage_fixtures.hpp"
#include "core/campaign/campaign_folder.hpp"

namespace kestrova::core {
namespace {

namespace fs = std::filesystem;

CustomMap challenge() {
    CustomMap map = classic_layout(MapKind::Desafio, 15, 13);
    CustomLevel& level = *map.level;
    level.atores = {{"rato", 3, 1, false, 2}};
    level.sorteio = {{"fogo", 2}};
    level.itens_fixos = {{"vida", 3, 3}};
    level.objetivo = objective::Sobreviver{{Wave{20, {{"toupeira", 2}}}}};
    level.semente = 9;
    level.tempo = 90;
    map.caixotes = 50;
    return map;
}

// The store outlives a test; tests after this one read the carried campaign.
// (The core's tests start no thread, so they may change the environment.)
struct CarriedCampaignAfter {
    ~CarriedCampaignAfter() {
        ::unsetenv("KELMIT_CAMPAIGN_DIR");  // no thread runs: the carried source, whatever the shell set
        (void)reload_campaign_data();
    }
};

TEST(ChallengeStage, BuildsFromTheLoadedEnemies) {
    const CarriedCampaignAfter restore;
    const fs::path dir = fs::temp_directory_path() / ("kestrova-challenge-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::unsetenv("KELMIT_CAMPAIGN_DIR");  // no thread runs
    (void)reload_campaign_data();  // the carried source, which may hold no enemies yet
    const bool carried_enemies = !campaign_link().content_error();
    if (!carried_enemies) {
        auto refused = check_custom_legend(challenge());
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().front().message, "inimigos.toml não encontrado");
    }

    std::ofstream(dir / "inimigos.toml") << fixtures::kEnemies;
    (void)testing::load_campaign_from(dir.string());
    fs::remove_all(dir);
    EXPECT_FALSE(campaign_link().content_error());
    EXPECT_EQ(campaign_link().enemy_index("toupeira"), 1);

    auto built = check_custom_legend(challenge());
    ASSERT_TRUE(built) << built.error().front().message;
    ASSERT_TRUE(built->stage);
    const Stage& stage = *built->stage;
    EXPECT_EQ(stage.actors, (std::vector<StageActor>{{3, 1, 0, 2, false}}));
    EXPECT_EQ(stage.fixed_items, (std::vector<FixedItem>{{15, 3, 3}}));
    EXPECT_EQ(stage.draws, (std::vector<ItemDraw>{{1, 2}}));
    EXPECT_EQ(std::get<stage_objective::Sobreviver>(stage.objective).ondas,
              (std::vector<StageWave>{{20, {{1, 2}}}}));
    EXPECT_EQ(stage.caixotes, 50u);
    EXPECT_EQ(stage.tempo, 90);
    EXPECT_EQ(stage.layout, built->layout);
    EXPECT_EQ(campaign_link().stage_actors(stage), challenge().level->atores);
    EXPECT_EQ(campaign_link().roll_stage_cells(stage, 1).size(), 15u * 13u);
}

}  // namespace
}  // namespace kestrova::core
