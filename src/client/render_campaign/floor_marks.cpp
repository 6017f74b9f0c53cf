// Danger read on the floor and in the light: grease and the players
// sliding on it, spiders' shadows, the enemies' marks, the boss's falling
// rocks and warning tiles, towers' rays, wave marks, revive spots, the
// sparks running to a door, and the lights of the level.

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "client/camera/materials.hpp"
#include "client/camera/resources.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/writes.hpp"
#include "client/render_campaign/marks_look.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/snap.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/session/session.hpp"
#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_campaign {

namespace {

namespace er = engine::render;
using render::set_shown;

// Cells are 16 pixels wide and y grows upward, so rows run to negative y. The foot is the middle
// of a cell's bottom edge: column 3, row 2 gives (56, -48).
float foot_x(std::int32_t col) { return 16.0f * static_cast<float>(col) + 8; }
float foot_y(std::int32_t row) { return -16.0f * static_cast<float>(row + 1); }
// Positions count 256 units to a cell. Plain division would round towards zero and put -1 in cell
// 0; the negative branch rounds down instead, so -1 and -256 give -1 and -257 gives -2.
std::int32_t cell_of_pos(std::int32_t v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

// The result is null when the running mode is not a campaign level. The drawing systems test it
// and return before their queries, so a pool then keeps the look it last had.
const core::LevelState* level_of(const engine::World& world) {
    return core::mode_as<core::LevelState>(world.resource<session::Match>().game);
}

// Slot k of the pool shows look k of the list; the rest are hidden.
template <typename Pool>
void show_list(engine::World& world, const std::vector<TileLook>& list) {
    // The slot is compared with the list's size before it is used as an index, so a list shorter
    // or longer than the pool is fine. A hidden slot keeps its old picture and place, and gets
    // fresh ones before it is shown again.
    world.query<const Pool, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Pool& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= list.size()) return set_shown(vis, false);
            const TileLook& t = list[m.slot];
            render::set_sprite(sprite, t.sprite);
            render::move_to(tf, t.x, t.y, t.z);
            set_shown(vis, true);
        });
}

// Fills two pools in turn: the grease cells, slot by slot from the level's list, then one slide
// mark for each player slot.
void draw_grease(engine::World& world) {
    const auto* level = level_of(world);
    if (!level) return;
    const core::Game& game = world.resource<session::Match>().game;
    world.query<const GreaseTile, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const GreaseTile& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= level->grease.size()) return set_shown(vis, false);
            const core::GreaseCell& g = level->grease[m.slot];
            render::set_sprite(sprite, grease_sprite(g.steps));
            render::move_to(tf, foot_x(g.cell.col), foot_y(g.cell.row), 2.52f);
            set_shown(vis, true);
        });
    // One frame serves all the slide marks, so they move in step: it changes every 6 steps, 3041
    // at step 0, 3042 at step 6, 3041 again at step 12.
    const std::uint32_t frame = 3041 + (game.total_steps / 6) % 2;
    world.query<const SlideMark, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const SlideMark& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // The order of these tests matters: the slot is held to 0..3 before it indexes
            // greased, and checked against the player count before it indexes players.
            if (m.slot > 3 || level->greased[m.slot] == 0 || m.slot >= game.players.size() ||
                !game.players[m.slot].alive)
                return set_shown(vis, false);
            const core::Player& p = game.players[m.slot];
            // Dividing by 16 turns position units into pixels (256 units, or 16 pixels, to a
            // cell). The y is negated because rows grow downward, and 4 more pixels set the mark a
            // little below the player's position.
            const float px = snap_quarter(static_cast<float>(p.x) / 16);
            const float py = snap_quarter(-static_cast<float>(p.y) / 16 - 4);
            render::set_sprite(sprite, frame);
            // Depth grows as the mark moves down the screen: py = -160 adds about 0.0195. The
            // 0.0005 keeps it just under the depth 10 - py / 8192 for the same height.
            render::move_to(tf, px, py, 10 - 0.0005f - py / 8192);
            set_shown(vis, true);
        });
}

void draw_spider_shadows(engine::World& world) {
    const auto* level = level_of(world);
    if (!level) return;
    const std::uint32_t step = world.resource<session::Match>().game.total_steps;
    const std::span<const core::EnemyDef> defs = core::loaded_enemies(core::campaign_data());
    world.query<const SpiderMark, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const SpiderMark& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // A slot stands for the enemy at the same index in the level's list, not for the nth
            // spider, so the slots of enemies in other states are hidden.
            if (m.slot >= level->enemies.size()) return set_shown(vis, false);
            const core::Enemy& e = level->enemies[m.slot];
            if (e.state != 12 && e.state != 13) return set_shown(vis, false);
            // The warning length becomes a divisor further on, hence at least 1. An enemy whose
            // kind lies outside the table is given 60 steps.
            const std::uint16_t d = e.kind < defs.size() ? std::max<std::uint16_t>(defs[e.kind].aviso, 1) : 60;
            render::set_sprite(sprite, spider_sprite(e.state, e.timer, d, step));
            // The shadow sits at the foot of the cell the enemy is over and jumps from cell to
            // cell: e.x = 700 is column 2, so x = 40.
            render::move_to(tf, foot_x(cell_of_pos(e.x)), foot_y(cell_of_pos(e.y)), 2.57f);
            set_shown(vis, true);
        });
}

// Slots follow the list that foe_marks rebuilds on each call, not the enemies: one enemy may take
// several slots, and a slot may serve another enemy in the next frame.
void draw_foe_marks(engine::World& world, std::vector<FoeMarkLook>& marks) {
    const auto* level = level_of(world);
    if (!level) return;
    foe_marks(world.resource<session::Match>().game, *level, core::loaded_enemies(core::campaign_data()), marks);
    world.query<const FoeMark, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const FoeMark& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= marks.size()) return set_shown(vis, false);
            const FoeMarkLook& f = marks[m.slot];
            render::set_sprite(sprite, f.sprite);
            // The tint is written each time the slot is shown, because the slot's last mark may
            // have had another opacity.
            render::set_tint(sprite, er::linear(1, 1, 1, f.opacity));
            render::move_to(tf, f.x, f.y, f.z);
            set_shown(vis, true);
        });
}

void draw_falling_rocks(engine::World& world) {
    const auto* level = level_of(world);
    if (!level) return;
    // A height comes back only while the level has a boss in its rain phase. The query below
    // relies on that: testing lift first is what makes reading level->boss valid.
    const std::optional<float> lift = rock_lift(*level);
    world.query<const Rock, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Rock& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (!lift || m.slot >= level->boss->cells.size()) return set_shown(vis, false);
            const core::GridCell c = level->boss->cells[m.slot];
            const float yb = foot_y(c.row);
            render::set_sprite(sprite, 2693);
            // Depth comes from the cell's foot and not from the lifted height, so a rock keeps its
            // place in the drawing order while its height changes. Row 4 has its foot at -80,
            // which gives about 10.0198.
            render::move_to(tf, foot_x(c.col), yb + *lift, 10.01f - yb / 8192);
            set_shown(vis, true);
        });
}

void draw_revive_spots(engine::World& world) {
    const auto* level = level_of(world);
    if (!level) return;
    // The two frames, 2688 and 2689, change over every 20 steps.
    const std::uint32_t frame = 2688 + (world.resource<session::Match>().game.total_steps / 20) % 2;
    world.query<const Mark, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Mark& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= level->revive_marks.size() || !level->revive_marks[m.slot].armed)
                return set_shown(vis, false);
            const core::ReviveMark& r = level->revive_marks[m.slot];
            render::set_sprite(sprite, frame);
            // Here r.x and r.y are already a column and a row, unlike the positions of players and
            // enemies, so they go to the foot helpers undivided.
            render::move_to(tf, foot_x(r.x), foot_y(r.y), 2.56f);
            set_shown(vis, true);
        });
}

void draw_wave_marks(engine::World& world, std::vector<TileLook>& list) {
    const auto* level = level_of(world);
    if (!level) return;
    wave_marks(*level, list);
    show_list<WaveMark>(world, list);
}

void draw_warn_tiles(engine::World& world, core::WarningCells& warning, std::vector<TileLook>& list) {
    const auto* level = level_of(world);
    if (!level) return;
    warn_tiles(world.resource<session::Match>().game, *level, warning, list);
    show_list<WarnTile>(world, list);
}

void draw_ray_tiles(engine::World& world, std::vector<TileLook>& list) {
    const auto* level = level_of(world);
    if (!level) return;
    ray_tiles(world.resource<session::Match>().game, *level, core::loaded_enemies(core::campaign_data()), list);
    show_list<RayTile>(world, list);
}

// The list holds pointers into the level's doors. It outlives the frame but is cleared before each
// use, so a pointer from an earlier frame is never followed.
void draw_door_sparks(engine::World& world, std::vector<const core::DoorOpening*>& active) {
    const core::Game& game = world.resource<session::Match>().game;
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return;
    active.clear();
    // A door counts as opening while count is below delay, so one with a delay of 0 never gets a
    // spark.
    for (const core::DoorOpening& d : level->doors)
        if (d.count < d.delay) active.push_back(&d);
    // The effects level and a missing Lighting resource hold back the lights alone; the spark
    // sprites are drawn either way.
    const bool lit = render::effects_level(world) != settings::EffectsLevel::Minimal;
    auto lighting = world.get_resource_mut<camera::Lighting>();
    const std::uint32_t frame = 2657 + (game.total_steps / 2) % 3;
    world.query<const DoorSpark, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const DoorSpark& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= active.size() || m.slot >= kSparkSlots) return set_shown(vis, false);
            const auto p = spark_point(*active[m.slot]);
            // The sprite takes the snapped point, while the light below uses the exact one.
            render::move_to(tf, snap_quarter(p[0]), snap_quarter(p[1]), 22);
            render::set_sprite(sprite, frame);
            set_shown(vis, true);
            // The size is checked for each spark, since the list is shared and each light added
            // here leaves less room for those that follow.
            if (lit && lighting && lighting.get().lights.size() < camera::kMaxLights)
                lighting->lights.push_back(camera::Light{p[0], p[1], 34, 0.9f, {0.55f, 0.85f, 1.0f}, 1.0f});
        });
}

// Appends to the shared list without clearing it, so lights already there stay and count towards
// the limit.
void add_level_lights(engine::World& world) {
    if (render::effects_level(world) == settings::EffectsLevel::Minimal) return;
    const core::Game& game = world.resource<session::Match>().game;
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return;
    auto lighting = world.get_resource_mut<camera::Lighting>();
    if (!lighting) return;
    level_lights(game, *level, core::loaded_enemies(core::campaign_data()), lighting->lights);
}

}  // namespace

engine::SystemConfigs wave_mark_systems() {
    // The buffer lives in the closure, so its capacity carries over from frame to frame. The
    // closure must be mutable because each run refills the list.
    return [list = std::vector<TileLook>{}](engine::World& w) mutable { draw_wave_marks(w, list); };
}
engine::SystemConfigs warn_tile_systems() {
    // Both buffers are kept: the boss's warning is first written into one, then turned into tile
    // looks in the other.
    return [warning = core::WarningCells{}, list = std::vector<TileLook>{}](engine::World& w) mutable {
        draw_warn_tiles(w, warning, list);
    };
}
engine::SystemConfigs ray_tile_systems() {
    return [list = std::vector<TileLook>{}](engine::World& w) mutable { draw_ray_tiles(w, list); };
}
engine::SystemConfigs grease_systems() { return draw_grease; }
engine::SystemConfigs spider_shadow_systems() { return draw_spider_shadows; }
engine::SystemConfigs foe_mark_systems() {
    return [marks = std::vector<FoeMarkLook>{}](engine::World& w) mutable { draw_foe_marks(w, marks); };
}
engine::SystemConfigs falling_rock_systems() { return draw_falling_rocks; }
engine::SystemConfigs revive_spot_systems() { return draw_revive_spots; }
engine::SystemConfigs door_spark_systems() {
    return [active = std::vector<const core::DoorOpening*>{}](engine::World& w) mutable { draw_door_sparks(w, active); };
}
engine::SystemConfigs level_light_systems() { return add_level_lights; }

}  // namespace kestrova::client::render_campaign
