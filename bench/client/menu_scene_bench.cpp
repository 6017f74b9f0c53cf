// CPU time of one frame of the stage behind the menus on Home at the High
// effects level: the backdrop, logo and lighting, the hero with a cheer
// running, and the sparks and motes, as the plugin groups them.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/menu/menu.hpp"
#include "client/menu_scene/menu_scene.hpp"
#include "client/menu_scene/systems.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace scene = kestrova::client::menu_scene;

namespace {

void BM_MenuStageFrame(benchmark::State& state) {
    engine::World world;
    client::settings::Settings settings;
    settings.effects = client::settings::EffectsLevel::High;
    world.insert_resource(settings);
    world.insert_resource(client::session::LocalSetup{});
    world.insert_resource(client::camera::Canvas{});
    world.insert_resource(client::camera::Lighting{});
    world.insert_resource(client::assets::GameAssets{});
    world.insert_resource(client::menu::MenuState{});
    world.insert_resource(scene::HeroCheer{});
    world.insert_resource(engine::Time{});
    const scene::StageSystems systems = scene::stage_systems();
    engine::Schedule spawn, frame;
    spawn.add(systems.spawn);
    frame.add(systems.frame);
    spawn.run(world);
    const engine::Duration step = engine::Duration::from_secs_f64(1.0 / 60);
    std::int64_t n = 0;
    for (auto _ : state) {
        {
            auto time = world.resource_mut<engine::Time>();
            time->raw_delta = time->delta = step;
            time->raw_elapsed.ns += step.ns;
            time->elapsed.ns += step.ns;
        }
        if (++n % 60 == 0) world.resource_mut<scene::HeroCheer>()->secs = scene::kCheerSecs;
        world.resource_mut<client::camera::Lighting>()->lights.clear();
        frame.run(world);
    }
}
// A fixed count: nothing retires the particles here, so they pile up.
BENCHMARK(BM_MenuStageFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
