// The one system that makes the campaign renderer's sprites: on the first
// frame that shows a campaign level, every pool at once, hidden; a boss
// level adds the boss's pieces. Nothing is spawned per actor afterwards.
// The pools start on a picture of a page every level has loaded: each
// pool's system sets the picture it shows, which loads that picture's page,
// so a level loads only the pages of what it shows (spawning every pool on
// its own picture loaded seven creature pages in a level of rats).

#include "client/assets/assets.hpp"
#include "client/records/app_state.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_campaign {

namespace {

namespace er = engine::render;
using Scope = engine::StateScoped<AppState>;
using sprites::SpriteId;

// The ground shadow, on a world page loaded at start-up.
constexpr SpriteId kUntilShown = 19;

struct Spawner {
    engine::Commands& commands;
    const assets::GameAssets& assets;

    template <typename... Pool>
    void hidden(SpriteId, bool bottom, Pool... pool) const {
        sprites::Sprite s = sprites::world_sprite(assets, kUntilShown);
        s.color = er::linear(1, 1, 1, 1);
        s.anchor = bottom ? er::Anchor::bottom_center() : er::Anchor::center();
        commands.spawn(std::move(s), er::Transform::from_xyz(0, 0, 0), er::Visibility::Hidden, pool...,
                       Scope{AppState::InGame});
    }
    template <typename Pool>
    void row(std::uint64_t n, SpriteId id, bool bottom) const {
        for (std::uint64_t i = 0; i < n; ++i) hidden(id, bottom, Pool{i});
    }
};

void spawn_scene_pools(engine::World& world, engine::Commands& commands) {
    if (world.resource<Scene>().built) return;
    const auto* level = core::mode_as<core::LevelState>(world.resource<session::Match>().game);
    if (!level) return;
    world.resource_mut<Scene>()->built = true;
    const Spawner sp{commands, world.resource<assets::GameAssets>()};
    for (std::uint64_t i = 0; i < kEnemySlots; ++i) {
        sp.hidden(2497, true, EnemyBody{i});
        sp.hidden(19, true, EnemyShade{i});
        sp.hidden(2655, false, EnemyStar{i, 0});
        sp.hidden(2655, false, EnemyStar{i, 1});
    }
    for (std::uint64_t i = 0; i < 8; ++i) {
        sp.hidden(2739, true, MinerBody{i});
        sp.hidden(19, true, MinerShade{i});
        sp.hidden(2772, false, MinerBubble{i});
        sp.hidden(2655, false, MinerStar{i, 0});
        sp.hidden(2655, false, MinerStar{i, 1});
    }
    sp.row<DownedSos>(4, 2772, false);
    sp.row<WaveMark>(24, 2780, true);
    sp.row<DoorSpark>(4, 2657, false);
    sp.row<WarnTile>(110, 2694, true);
    sp.row<RayTile>(48, 2986, true);
    sp.row<GreaseTile>(64, 3038, true);
    sp.row<SlideMark>(4, 3041, true);
    sp.row<SpiderMark>(24, 3124, true);
    sp.row<FoeMark>(48, 3271, true);
    sp.row<Rider>(4, 3217, true);
    sp.row<Rock>(12, 2693, true);
    sp.row<Mark>(4, 2688, true);
    sp.row<ExitHatch>(4, 2664, true);
    sp.row<ExitArrow>(2, 10511, true);
    if (level->boss) sp.row<render_chefes::BossSlot>(32, 18, true);
}

}  // namespace

engine::SystemConfigs pool_systems() { return spawn_scene_pools; }

}  // namespace kestrova::client::render_campaign
