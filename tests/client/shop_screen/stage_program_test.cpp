// The showcase figure in a test App: it steps through the loop on the frame
// clock while the menu runs, and keeps its last frame in any other state.
#include <gtest/gtest.h>

#include "client/assets/assets.hpp"
#include "client/records/app_state.hpp"
#include "client/shop_screen/shop_screen.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace sprites = kestrova::client::sprites;
using client::AppState;

class StageLoop : public ::testing::Test {
  protected:
    void start(AppState state) {
        app.init_state(state);
        app.insert_resource(engine::Clock{engine::ClockMode::Manual, engine::Duration::millis(100)});
        app.add_plugin(client::shop_screen::plugin);
        figure = app.world().spawn(sprites::sprite_image_node(assets, kBase), client::shop_screen::Stage{kBase});
    }
    // Runs frames until the clock reads `tenths` tenths of a second.
    void run_to(int tenths) {
        while (app.world().resource<engine::Time>().elapsed.ns < engine::Duration::millis(100 * tenths).ns)
            app.update();
    }
    std::uint32_t shown() const {
        return app.world().get<engine::ui::ImageNode>(figure)->atlas->index;
    }
    static std::uint32_t cell(std::uint32_t offset) { return sprites::resolve_sprite(kBase + offset).index; }

    static constexpr sprites::SpriteId kBase = 4963 + 68 * 3;
    engine::App app;
    client::assets::GameAssets assets;
    engine::Entity figure{};
};

TEST_F(StageLoop, FollowsTheLoopWhileTheMenuRuns) {
    start(AppState::Menu);
    run_to(23);
    EXPECT_EQ(shown(), cell(6));  // 2.3 s: the walk's seventh frame
    run_to(24);
    EXPECT_EQ(shown(), cell(8));  // 2.4 s: the run begins
    run_to(45);
    EXPECT_EQ(shown(), cell(54));  // the cheer
    run_to(62);
    EXPECT_EQ(shown(), cell(1));  // the next cycle
}

TEST_F(StageLoop, StandsStillOutsideTheMenu) {
    start(AppState::InGame);
    run_to(30);
    EXPECT_EQ(shown(), cell(0));
}

}  // namespace
