/*
 * Builds matches and feeds them to the map scenery so tests can look at what it makes. A
 * core::Game from match_on or match_on_map goes to Scenery::start, which stores it as the Match
 * resource and runs one frame. Tests then read entities and lights back from the world. Later
 * edits through game(), level() or alpha() need another frame() before the scenery can answer
 * them.
 */
#pragma once
// A small app running the scenery plugin alone over a match, for the
// scenery's tests: no window and no renderer.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/records/app_state.hpp"
#include "client/render/render_maps.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/arena/setup.hpp"
#include "core/maps/layout.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::testing::scenery {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace rm = kestrova::client::render_maps;
using Level = kestrova::client::settings::EffectsLevel;


inline core::Game match_on(core::Trick trick, core::Mode mode = core::Mode::Classic, std::uint8_t players = 4) {
    core::MatchSetup setup;
    setup.map = core::map_choice::Fixed{trick};
    setup.mode = mode;
    setup.players = players;
    setup.bots = players;
    return core::new_match(setup, 7);
}

// A registered player-made map from a layout text, under an id of its own.
inline core::MapId map_of(std::string_view text, std::uint8_t tag) {
    // The tag becomes the id's first byte and the rest stay 0xA5, so one text registered with tags
    // 1 and 2 carries two ids.
    core::MapDef def;
    def.layout = core::parse_layout(text).value();
    def.id.bytes.fill(0xA5);
    def.id.bytes[0] = tag;
    return core::register_map(std::move(def)).id;
}

inline core::Game match_on_map(const core::MapId& id, core::Trick trick, core::Mode mode = core::Mode::Classic) {
    core::MatchSetup setup;
    setup.map = core::map_choice::Custom{id};
    setup.mode = mode;
    setup.players = 4;
    setup.bots = 4;
    core::Game game = core::new_match(setup, 7);
    // Set after new_match has built the game, so this changes the trick field alone; trick_state
    // stays as new_match left it.
    game.trick = trick;
    return game;
}

inline bool shown(const er::Visibility& v) { return v != er::Visibility::Hidden; }

// GoogleTest makes a new fixture for each test, so no world carries over, but repeated start()
// calls within a test share one.
class Scenery : public ::testing::Test {
protected:
    void SetUp() override {
        app.init_state(client::AppState::InGame);
        app.insert_resource(client::assets::GameAssets{});
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::camera::Lighting{});
        app.insert_resource(client::session::Interp{});
        app.add_plugin(rm::plugin);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // No time passes between updates, so tests move carts and clocks by writing to the game.
        clock->manual_delta = engine::Duration::millis(0);
    }
    engine::World& world() { return app.world(); }
    void start(core::Game game) {
        world().insert_resource(client::session::Match{std::move(game), std::nullopt, 1});
        frame();
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    void frame() {
        // Cleared first, so lights() afterwards holds only what this update added.
        world().resource_mut<client::camera::Lighting>()->lights.clear();
        app.update();
    }
    void level(Level l) { world().resource_mut<client::settings::Settings>()->effects = l; }
    // At 0.5, a cart that went from x 240 to 256 is drawn at 248.
    void alpha(float a) { world().resource_mut<client::session::Interp>()->alpha = a; }
    template <typename T>
    std::size_t count() {
        return world().query<const T>().count();
    }
    std::vector<engine::Entity> pieces() {
        std::vector<engine::Entity> out;
        // Handles are copied out, so a test can keep them and later check whether they are still
        // alive.
        world().query<const rm::MapPiece>().each([&](engine::Entity e, const rm::MapPiece&) { out.push_back(e); });
        return out;
    }
    const std::vector<client::camera::Light>& lights() { return world().resource<client::camera::Lighting>().lights; }

    engine::App app;
};


// Whether the sprite points at the id's atlas cell.
inline bool shows(const client::sprites::Sprite& s, client::sprites::SpriteId id) {
    const auto e = client::sprites::resolve_sprite(id);
    // A sprite without an atlas never matches, and only the cell index is compared.
    return s.atlas && s.atlas->index == e.index;
}

}  // namespace kestrova::testing::scenery
