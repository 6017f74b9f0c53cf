// The touch module's per-frame work: the on-screen controls read and drawn
// with four fingers down, and drag scrolling of a long list.
#include <benchmark/benchmark.h>

#include "client/records/app_state.hpp"
#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/touch/touch.hpp"
#include "client/touch/systems.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/touch.hpp"

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace touch = kestrova::client::touch;
namespace eui = kestrova::engine::ui;

namespace {

// Start, previous and current position are all the same point, so a finger made here has not moved
// yet; the benchmarks create movement later by writing `position` alone.
engine::Touch finger(std::uint64_t id, float x, float y) {
    engine::Touch t;
    t.id = id;
    t.start_position = t.previous_position = t.position = {x, y};
    return t;
}

// Holds the resources the touch systems read, with the controls already spawned and one frame run,
// so the timed loop measures steady frames and not the first one.
struct ControlsWorld {
    engine::World world;
    engine::Schedule frame_group;

    ControlsWorld() {
        client::session::Match m;
        m.game.players.resize(4);
        m.game.players[0].remote = true;
        m.local_players = 1;
        world.insert_resource(std::move(m));
        world.insert_resource(client::camera::View{});
        world.insert_resource(client::camera::Canvas{});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(client::input::InputKind::Touch);
        world.insert_resource(client::input::TouchPad{});
        world.insert_resource(engine::State<client::AppState>{client::AppState::InGame});
        world.insert_resource(eui::UiScale{3.0f});
        world.insert_resource(touch::Fingers{});
        // Stick, bomb, detonate and pause held.
        engine::Touches touches;
        // The same four fingers go in both lists, because the first frame has to see them land as
        // well as be down.
        touches.just_pressed = {finger(1, 200, 600), finger(2, 1378, 748), finger(3, 1306, 691),
                                finger(4, 1060, 87)};
        touches.pressed = touches.just_pressed;
        world.insert_resource(std::move(touches));
        // Spawning has a schedule of its own that runs once; in `frame_group` it would spawn the
        // controls again on every frame.
        engine::Schedule spawn;
        spawn.add(touch::spawn_systems());
        spawn.run(world);
        // Chained so that drawing follows reading and shows this frame's input.
        frame_group.add(engine::chain(touch::read_systems(), touch::show_systems()));
        frame();
        // The frame above has taken the presses. Left in the list, they would count as new presses
        // on every timed frame.
        auto t = world.resource_mut<engine::Touches>();
        t->just_pressed.clear();
    }
    void frame() { frame_group.run(world); }
};

void BM_TouchControlsFrame(benchmark::State& state) {
    ControlsWorld w;
    float dx = 0;
    for (auto _ : state) {
        // The stick finger circles, so the knob and its directions change.
        dx = dx > 60 ? -60 : dx + 7;
        // `pressed[0]` is finger 1, on the stick. `dx` climbs by 7 until it passes 60, then
        // restarts at -60, so x stays within 140 to 266 and y within 567 to 630.
        w.world.resource_mut<engine::Touches>()->pressed[0].position = {200 + dx, 600 - dx / 2};
        w.frame();
    }
}
BENCHMARK(BM_TouchControlsFrame);

// A list in mid-drag. The schedule holds the scroll systems and no layout, so the node sizes are
// filled in by hand.
struct ListWorld {
    engine::World world;
    engine::Schedule frame_group;

    ListWorld() {
        world.insert_resource(eui::UiScale{3.0f});
        world.insert_resource(touch::ScrollDrag{});
        engine::Time time;
        time.delta = engine::Duration::millis(16);
        world.insert_resource(time);
        world.add_message<engine::MouseWheel>();
        engine::Touches touches;
        touches.pressed = {finger(7, 400, 300)};
        world.insert_resource(std::move(touches));
        // The id must match the finger in `pressed`, or the drag would belong to a touch that
        // isn't there.
        world.resource_mut<touch::ScrollDrag>()->finger = 7;
        world.resource_mut<touch::ScrollDrag>()->dragging = true;
        eui::ComputedNode list;
        list.width = 600;
        list.height = 600;
        // 160 rows of 60 make 9600 of content in a view of 600, which leaves 9000 to scroll. The
        // inverse factor below is one over the UI scale of 3 set above.
        list.content_height = 160 * 60;
        list.inverse_scale_factor = 1.0f / 3.0f;
        eui::Node style;
        style.overflow = eui::Overflow::scroll_y();
        const engine::Entity root = world.spawn(touch::DragScroll{}, style, list, eui::ScrollPosition{});
        for (int i = 0; i < 160; ++i) {
            eui::ComputedNode row;
            row.width = 600;
            row.height = 60;
            const engine::Entity e = world.spawn(eui::Node{}, row, eui::Button{});
            world.set_parent(e, root);
        }
        frame_group.add(touch::scroll_systems());
    }
};

void BM_DragScrollLongList(benchmark::State& state) {
    ListWorld w;
    float y = 1200;
    for (auto _ : state) {
        // The finger moves 11 a frame from 1200 to 298, which takes 82 frames, then jumps back to
        // 1200 and starts over.
        y = y < 300 ? 1200 : y - 11;
        w.world.resource_mut<engine::Touches>()->pressed[0].position = {400, y};
        w.frame_group.run(w.world);
    }
}
BENCHMARK(BM_DragScrollLongList);

}  // namespace
