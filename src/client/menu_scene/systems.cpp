/*
 * Spawns the stage's entities on entering the menu and updates them every frame. The frame systems
 * read the page, settings, canvas and clock from the world, tolerate most of these being absent,
 * and hand plain values to the pure functions for geometry, pose, lighting and particles. Layout
 * sets the ambient light, backdrop and logo; the hero system runs the cheer and the idle clock;
 * the emitter spawns sparks and motes. Layout and hero both append to the camera's light list, and
 * entities are found again by their marker types.
 */
#include "client/menu_scene/systems.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/menu_scene/hero_pose.hpp"
#include "client/menu_scene/menu_scene.hpp"
#include "client/menu_scene/sparks.hpp"
#include "client/menu_scene/stage.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::menu_scene {

namespace {

namespace er = engine::render;
using engine::With;
using menu::MenuPage;
using settings::EffectsLevel;
using Scope = engine::StateScoped<AppState>;

// Time is kept as a double because clock_count multiplies it by up to 1000. After five hours a
// float would step by about 2 ms, and neighbouring stamps would merge.
struct Clock {
    double t = 0;
    float dt = 0;  // unclamped
};
Clock clock_of(const engine::World& world) {
    const auto& time = world.resource<engine::Time>();
    return {static_cast<double>(time.raw_elapsed.ns) * 1e-9, time.raw_delta.as_secs_f32()};
}

ViewArea view_of(const engine::World& world) {
    const auto* canvas = world.get_resource<camera::Canvas>();
    // Without a canvas the default view applies, 480 by 270 with its top left corner at the
    // origin.
    if (!canvas) return {};
    return {static_cast<float>(canvas->size[0]), static_cast<float>(canvas->size[1]), canvas->origin[0],
            canvas->origin[1]};
}

EffectsLevel effects_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->effects : settings::Settings{}.effects;
}

MenuPage page_of(const engine::World& world) {
    const auto* state = world.get_resource<menu::MenuState>();
    return state ? state->page : MenuPage::Home;
}

// Systems that pass the same clock get identical metrics, bob included, so none has to publish its
// result for the others.
StageMetrics metrics_of(const engine::World& world, double t) {
    return stage_metrics(view_of(world), ui::touch_layout(), static_cast<float>(t));
}

// The room page follows the room's own settings, while the new match and rules pages follow the
// local setup. Any other page, or a missing source, has no theme and gets the neutral colours.
std::optional<std::uint8_t> chosen_theme(const engine::World& world, MenuPage page) {
    if (page == MenuPage::Room) {
        const auto* net = world.get_resource<net::Net>();
        if (net && net->room) return theme_of_choice(net->room->settings.mode, net->room->settings.map);
        return std::nullopt;
    }
    if (page != MenuPage::NewMatch && page != MenuPage::Rules) return std::nullopt;
    const auto* setup = world.get_resource<session::LocalSetup>();
    if (!setup) return std::nullopt;
    const auto found = setup->maps.find(setup->mode);
    // A mode without a stored choice counts as a default Fixed one.
    return theme_of_choice(setup->mode,
                           found != setup->maps.end() ? found->second : core::MapChoice{core::map_choice::Fixed{}});
}

// The transform is rebuilt from its defaults, so anything beyond translation and scale that was
// set on the old one is not kept.
void place(engine::World& world, engine::Entity e, const Place& p) {
    er::Transform t;
    t.translation[0] = p.x, t.translation[1] = p.y, t.translation[2] = p.z;
    t.scale[0] = p.sx, t.scale[1] = p.sy;
    world.set_if_neq(e, t);
}

void show(engine::World& world, engine::Entity e, bool shown) {
    if (auto v = world.get_mut<er::Visibility>(e)) ui::set_shown(v, shown);
}

void spawn_stage_particle(engine::Commands& commands, const assets::GameAssets& assets, const StageParticle& p) {
    sprites::Sprite sprite = sprites::world_sprite(assets, p.sprite);
    // The tint is taken as linear and may exceed 1: a spark's red is 3.2. Passing it through the
    // sRGB conversion would change the colour.
    sprite.color = er::linear(p.tint[0], p.tint[1], p.tint[2], p.tint[3]);
    commands.spawn(std::move(sprite), er::Transform::from_xyz(p.at[0], p.at[1], p.at[2]), fx::Particle(p.particle),
                   Scope{AppState::Menu});
}

// ---- Spawn -------------------------------------------------------------------

void spawn_menu_scene(engine::World& world, engine::Commands& commands) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    // Without assets no stage entity is created on this entry. The frame systems look each one up
    // and skip those they don't find.
    if (!assets) return;
    const auto sprite = [&](sprites::SpriteId id, er::Anchor anchor, er::Color colour) {
        sprites::Sprite s = sprites::world_sprite(*assets, id);
        s.anchor = anchor;
        s.color = colour;
        return s;
    };
    // Only depth and scale are given here; x and y stay 0 until the frame systems place the
    // entity.
    const auto at = [](float z, float sx = 1, float sy = 1) {
        er::Transform t = er::Transform::from_xyz(0, 0, z);
        t.scale[0] = sx, t.scale[1] = sy;
        return t;
    };
    sprites::Sprite backdrop;
    backdrop.image = assets->lobby_background;
    // A starting size only, since the layout replaces it with one that covers the view.
    backdrop.custom_size = std::array<float, 2>{480, 270};
    backdrop.anchor = er::Anchor::center();
    commands.spawn(std::move(backdrop), at(-5), er::Visibility::Inherited, MenuStageBackdrop{}, camera::CoversTheView{},
                   Scope{AppState::Menu});
    // Anchored at the bottom centre, as are the pedestal and the figure: their y is the line they
    // stand on, and scaling grows them upwards. The shadows are anchored at their centre instead.
    commands.spawn(sprite(145, er::Anchor::bottom_center(), er::linear(1, 1, 1)), at(0), er::Visibility::Inherited,
                   Logo{}, Scope{AppState::Menu});
    commands.spawn(sprite(18, er::Anchor::center(), er::srgb(0, 0, 0, 0.78f)), at(0), er::Visibility::Inherited,
                   PedestalShadow{}, Scope{AppState::Menu});
    commands.spawn(sprite(10534, er::Anchor::bottom_center(), er::linear(1, 1, 1)), at(0, 1.36f, 0.78f),
                   er::Visibility::Inherited, HeroPedestal{}, Scope{AppState::Menu});
    commands.spawn(sprite(18, er::Anchor::center(), er::srgb(0, 0, 0, 0.68f)), at(0), er::Visibility::Inherited,
                   HeroShadow{}, Scope{AppState::Menu});
    // Sprite 10544 is the first idle frame of race 0. It is swapped for the real look the first
    // time the hero system runs on the home page.
    commands.spawn(sprite(10544, er::Anchor::bottom_center(), er::linear(1, 1, 1)), at(0), er::Visibility::Inherited,
                   HeroFigure{}, Scope{AppState::Menu});
}

// ---- Backdrop, logo and lighting --------------------------------------------

void layout_menu_stage(engine::World& world) {
    const Clock clock = clock_of(world);
    const float t = static_cast<float>(clock.t);
    const MenuPage page = page_of(world);
    const bool home = page == MenuPage::Home;
    const auto theme = chosen_theme(world, page);
    const StageMetrics m = metrics_of(world, clock.t);
    const StageLighting lit = stage_lighting(effects_of(world), home);

    if (world.has_resource<camera::Lighting>()) {
        const camera::Lighting& now = world.resource<camera::Lighting>();
        // Every field written below has to be compared here as well; one left out would keep an
        // old value for as long as the others match.
        if (now.ambient != lit.ambient || now.outside != 1.0f || now.vignette != lit.vignette ||
            now.light_steps != 0.0f || now.haze != lit.haze) {
            auto l = world.resource_mut<camera::Lighting>();
            l->ambient = lit.ambient;
            l->outside = 1.0f;
            l->vignette = lit.vignette;
            l->light_steps = 0.0f;
            l->haze = lit.haze;
        }
    }

    if (const auto backdrop = world.query<With<MenuStageBackdrop>, sprites::Sprite>().single()) {
        const auto* assets = world.get_resource<assets::GameAssets>();
        const sprites::Sprite& s = *world.get<sprites::Sprite>(*backdrop);
        // Changes go into a copy that is compared with the live sprite, and the component is
        // opened for writing only if they differ.
        sprites::Sprite next = s;
        // The portrait picture is requested only once a view is taller than wide, and before its
        // image is read on the next line.
        if (assets && m.portrait) assets::load_portrait_backdrop(world);
        if (assets) next.image = m.portrait ? assets->lobby_background_mobile : assets->lobby_background;
        next.custom_size = backdrop_size(m.view);
        const auto c = backdrop_colour(home, theme);
        next.color = er::linear(c[0], c[1], c[2], c[3]);
        if (!(next == s)) *world.get_mut<sprites::Sprite>(*backdrop) = std::move(next);
        // The sprite is centred, so it goes to the middle of the view; y grows upwards, so half
        // the height is subtracted from the top.
        place(world, *backdrop, {m.view.left + m.view.width * 0.5f, m.view.top - m.view.height * 0.5f, -5, 1, 1});
    }

    if (const auto logo = world.query<With<Logo>>().single()) {
        // Depth 30 puts the logo in front of the hero at 27 and the sparks at 26. It is placed
        // even while hidden, so it is already in position when the home page returns.
        place(world, *logo, {m.center_x, m.logo_base, 30, m.logo_scale, m.logo_scale});
        show(world, *logo, home);
    }

    // Strength is 0 at the Minimal level, which leaves the light list untouched. Lights are only
    // appended here, never cleared.
    if (lit.strength > 0 && world.has_resource<camera::Lighting>())
        stage_lights(m, home, theme, lit.strength, t, world.resource_mut<camera::Lighting>()->lights);
}

// ---- Hero and pedestal --------------------------------------------------------

void animate_menu_hero(engine::World& world, engine::Commands& commands) {
    const Clock clock = clock_of(world);
    // One long frame moves the cheer and the idle loop by at most 0.05 s, so a 0.4 s stall doesn't
    // swallow a good part of the hop.
    const float dt = std::min(clock.dt, 0.05f);
    const bool home = page_of(world) == MenuPage::Home;
    float cheer = 0;
    if (const auto* c = world.get_resource<HeroCheer>()) {
        // The value is read before the countdown, and this frame's pose uses it. With 0.01 s left
        // the hero still cheers now and turns idle on the next frame. The countdown also runs on
        // other pages.
        cheer = c->secs;
        if (cheer > 0) world.resource_mut<HeroCheer>()->secs = std::max(cheer - dt, 0.0f);
    }
    const auto* s = world.get_resource<settings::Settings>();
    const HeroLook look = s ? hero_look(s->looks) : HeroLook{};
    auto& hero_clock = world.local<HeroClock>();
    // This has to come before hero_pose, which reads the idle time it updates.
    advance_hero_clock(hero_clock, look, home, cheer, dt);
    const HeroPose pose = hero_pose(cheer, hero_clock.idle);
    const StageMetrics m = metrics_of(world, clock.t);
    const HeroStage stage = hero_stage(m, look, pose);

    // The marker argument only carries its type, which selects the entity. The last argument tells
    // whether to move it; visibility is set either way.
    const auto each = [&](auto marker, const Place& p, bool transform) {
        using M = decltype(marker);
        if (const auto e = world.query<With<M>>().single()) {
            if (transform) place(world, *e, p);
            show(world, *e, home);
        }
    };
    each(PedestalShadow{}, stage.pedestal_shadow, true);
    each(HeroPedestal{}, stage.pedestal, true);
    each(HeroShadow{}, stage.hero_shadow, true);
    // The shadows and pedestal follow the view on every page, but the figure moves only on the
    // home page.
    each(HeroFigure{}, stage.hero, home);
    // The return comes after the loop of updates above because those also hide the entities; from
    // here on the work concerns the visible hero alone.
    if (!home) return;
    if (const auto hero = world.query<With<HeroFigure>, sprites::Sprite>().single()) {
        const sprites::Sprite& now = *world.get<sprites::Sprite>(*hero);
        sprites::Sprite next = now;
        sprites::set_world_sprite(next, hero_sprite(look, pose));
        if (!(next == now)) *world.get_mut<sprites::Sprite>(*hero) = std::move(next);
    }
    // The hero's lights and cheer sparks are left out at Minimal, in step with the stage lights,
    // whose strength is 0 there.
    if (effects_of(world) == EffectsLevel::Minimal) return;
    if (world.has_resource<camera::Lighting>())
        hero_lights(m, stage.base, world.resource_mut<camera::Lighting>()->lights);
    // Sparks depend on the time in sixtieths of a second, on every third one: at 2.06 s the count
    // is 123 and a spark appears, at 2.07 s it is 124 and none does. The seed counts at 997 per
    // second, so it changes much faster than this gate.
    if (cheer > 0 && clock_count(clock.t, 60) % 3 == 0)
        if (const auto* assets = world.get_resource<assets::GameAssets>())
            spawn_stage_particle(commands, *assets,
                                 menu_spark(m.center_x, stage.base + 52, clock_count(clock.t, 997)));
}

// ---- Sparks and motes ---------------------------------------------------------

void emit_menu_particles(engine::World& world, engine::Commands& commands) {
    const Clock clock = clock_of(world);
    const bool home = page_of(world) == MenuPage::Home;
    const EffectsLevel level = effects_of(world);
    // Leaving before the emitter is touched keeps its clocks still, so no backlog bursts out when
    // the home page returns.
    if (!home || level == EffectsLevel::Minimal) return;
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!assets) return;
    auto& spawns = world.local<std::vector<StageParticle>>();
    // The buffer is kept between runs and the emitter only appends, so without this the previous
    // frame's particles would spawn again.
    spawns.clear();
    // The frame time goes in unclamped, unlike the hero's, so a slow frame still emits all the
    // particles it owes.
    emit_stage_particles(world.local<Emitter>(), level, home, clock.dt, clock_count(clock.t, 1000),
                         metrics_of(world, clock.t), spawns);
    for (const StageParticle& p : spawns) spawn_stage_particle(commands, *assets, p);
}

}  // namespace

// Gives other modules the same spark as the fuse. It checks neither the page nor the effects
// level, so that decision rests with the caller, as does varying the seed: equal seeds give equal
// motion.
void spawn_menu_spark(engine::Commands& commands, const assets::GameAssets& assets, float x, float y,
                      std::uint32_t seed) {
    spawn_stage_particle(commands, assets, menu_spark(x, y, seed));
}

// Only bundles the systems. The caller attaches the spawn to entering the menu state and decides
// when the frame group runs.
StageSystems stage_systems() {
    StageSystems s;
    s.spawn = engine::SystemConfigs(spawn_menu_scene);
    s.frame = engine::group(layout_menu_stage, animate_menu_hero, emit_menu_particles);
    return s;
}

}  // namespace kestrova::client::menu_scene
