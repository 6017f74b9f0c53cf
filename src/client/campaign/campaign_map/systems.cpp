/*
 * Runs the campaign's mine map as one ordered chain of systems that hand data on through the
 * shared MapScene. Opening the page builds the scene over several frames and sets its active flag,
 * which most later steps test before doing anything. Each frame the selected node then moves the
 * party's marker, the marker and the player's pan give the camera scroll, and the view derived
 * from that scroll decides which chunks exist, which lights are added and where plates and labels
 * sit. Closing the page tears the scene down, while leaving the campaign state goes through a
 * separate reset.
 */
#include "client/campaign/campaign_map/systems.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/camera/view.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/builder.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_map/lights.hpp"
#include "client/campaign/campaign_map/miners.hpp"
#include "client/campaign/campaign_map/streaming.hpp"
#include "client/campaign/campaign_map/view_rules.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/records/app_state.hpp"
#include "client/records/campaign_menu_view.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/writes.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::campaign_map {

namespace {

namespace er = engine::render;
namespace eui = engine::ui;
using campaign_menu::CampaignPage;
using campaign_menu::MenuView;
using engine::With;
using engine::Without;
using Scope = engine::StateScoped<AppState>;

// The cursor's mean height above -row * 16, in world units; the bob in place_map_overlays moves it
// 2 units either way.
constexpr float kCursorRise = 20.0f;
// kCursor is the first of two consecutive ids, as the overlay step alternates 2696 and 2697. kBat
// is likewise the first id of an eight-frame run.
constexpr sprites::SpriteId kEntrance = 2729, kBat = 2593, kMiner = 148, kShadow = 19, kCursor = 2696;
const er::Color kCursorTint = er::srgb(1.0f, 0.86f, 0.32f, 1.0f);
const er::Color kBatTint = er::srgb(0.7f, 0.7f, 0.8f, 0.8f);
const er::Color kBackSelected = er::srgb(0.62f, 0.42f, 0.06f, 0.95f);
const er::Color kBackIdle = er::srgb(0.04f, 0.03f, 0.07f, 0.72f);

struct Clock {
    // Seconds kept as double: a float at 10000 s can only step by about 0.001 s, which would
    // coarsen the animations in a long session.
    double t = 0;
    float dt = 0;
};
Clock clock_of(const engine::World& world) {
    const auto& time = world.resource<engine::Time>();
    return {static_cast<double>(time.raw_elapsed.ns) * 1e-9, time.raw_delta.as_secs_f32()};
}

// The view this frame, as the camera will place it from this frame's scroll
// (no shake outside a match), so that plates and chunks never lag the world.
ViewRect view_rect(const engine::World& world) {
    // The canvas and the view each have a fallback, so callers get a usable rectangle even before
    // those resources exist.
    std::array<std::uint32_t, 2> size = camera::kCanvasSize;
    if (const auto* canvas = world.get_resource<camera::Canvas>()) size = canvas->size;
    const camera::View view = world.get_resource<camera::View>() ? world.resource<camera::View>() : camera::View{};
    const camera::Placement p = camera::place_view(size, view, false, false, camera::Shake{}, {});
    // World y grows upward, so the bottom edge is top - height, and a point's distance down the
    // screen is top - y.
    return {p.origin[0], p.origin[1], float(size[0]), float(size[1])};
}

// Null when the menu has no view resource, so each caller tests it before reading the page or the
// node.
const MenuView* menu_view(const engine::World& world) { return world.get_resource<MenuView>(); }

// Moves an entity and writes only on a real difference, so a resting piece is not marked as
// changed. The exact float comparison pays off because callers pass rounded positions. The
// existing transform is copied first, which keeps its other fields.
void place(engine::World& world, engine::Entity e, float x, float y, float z) {
    if (const auto* t = world.get<er::Transform>(e);
        t && t->translation[0] == x && t->translation[1] == y && t->translation[2] == z)
        return;
    er::Transform t = world.get<er::Transform>(e) ? *world.get<er::Transform>(e) : er::Transform{};
    t.translation[0] = x, t.translation[1] = y, t.translation[2] = z;
    world.set_if_neq(e, t);
}

// Touches only entities that already have a Visibility, and writes only when the value flips, so
// it can be called every frame.
void show(engine::World& world, engine::Entity e, bool shown) {
    const er::Visibility want = shown ? er::Visibility::Inherited : er::Visibility::Hidden;
    if (const auto* v = world.get<er::Visibility>(e); v && *v != want) world.set_if_neq(e, want);
}

// ---- 1. build and tear down ------------------------------------------------

void tear_down(engine::World& world, MapScene& scene) {
    // Two queries are needed because the single pieces and the streamed ones carry different
    // markers. The entity lists in live_chunks are then only forgotten, as ChunkPiece has already
    // found their entities. Layout, nodes and chunk entries stay in the scene until the next build
    // overwrites them.
    for (const engine::Entity e : world.query<With<Piece>>().entities()) world.commands().despawn(e);
    for (const engine::Entity e : world.query<With<ChunkPiece>>().entities()) world.commands().despawn(e);
    scene.active = false;
    scene.live_chunks.clear();
    scene.chunk_window.reset();
    scene.ui_root.reset();
}

// Spawns what exists once per map rather than per chunk. Each entity needs Piece, or tear_down
// would leave it behind when the page closes, and a Scope that ties it to the campaign state.
void spawn_singles(engine::World& world, MapScene& scene, const MapContent& content) {
    const auto& assets = world.resource<assets::GameAssets>();
    engine::Commands commands = world.commands();
    const auto sprite = [&](sprites::SpriteId id, er::Anchor anchor) {
        sprites::Sprite s = sprites::world_sprite(assets, id);
        s.anchor = anchor;
        return s;
    };
    if (content.entrance) {
        // The sprite is anchored at its bottom centre, in the middle of the column two to the
        // right of the stored one. An entrance at {3, 5} gives x = 5 * 16 + 8 = 88 and y = -80.
        // Taking 0.5 off the depth equals 4096 units of y in z_row, so upright pieces in nearby
        // rows cover it.
        const float x = float(((*content.entrance)[0] + 2) * 16 + 8), y = -float((*content.entrance)[1] * 16);
        commands.spawn(sprite(kEntrance, er::Anchor::bottom_center()), er::Transform::from_xyz(x, y, z_row(y) - 0.5f),
                       er::Visibility::Inherited, Piece{}, Scope{AppState::Campaign});
    }
    // The phase shifts both the flight path and the wing frame, so the two bats do not move as
    // one.
    for (const float phase : {0.0f, 2.7f}) {
        sprites::Sprite s = sprite(kBat, er::Anchor::center());
        s.color = kBatTint;
        commands.spawn(std::move(s), er::Transform::from_xyz(0, 0, 20.5f), er::Visibility::Inherited, FarBat{phase},
                       Piece{}, Scope{AppState::Campaign});
    }
    // All four miners and shadows are made whatever the party's size; walk_map_miners hides those
    // whose index is beyond it. The shared index is what pairs a shadow with its miner.
    for (std::uint64_t i = 0; i < 4; ++i) {
        commands.spawn(sprite(kMiner, er::Anchor::bottom_center()), er::Transform{}, er::Visibility::Inherited,
                       Miner{i, {0, 0}}, Piece{}, Scope{AppState::Campaign});
        commands.spawn(sprite(kShadow, er::Anchor::bottom_center()), er::Transform{}, er::Visibility::Inherited,
                       MinerShadow{i}, Piece{}, Scope{AppState::Campaign});
    }
    commands.spawn(sprite(kCursor, er::Anchor::bottom_center()), er::Transform{}, er::Visibility::Hidden, Cursor{},
                   Piece{}, Scope{AppState::Campaign});
    // The root fills its whole parent, so it is made to ignore picking; otherwise it could take
    // presses meant for what lies beneath it.
    eui::Node root;
    root.width = eui::percent(100);
    root.height = eui::percent(100);
    root.position_type = eui::PositionType::Absolute;
    scene.ui_root = commands
                        .spawn(root, eui::GlobalZIndex{4}, eui::Pickable::ignore(), Piece{}, Scope{AppState::Campaign})
                        .id();
}

// The picture on show stays while the map's scene is being made: the frame
// the page opens rebuilds the page, the next two lay out the mine and work
// out what the map shows of it, the one after spawns it and is the first
// drawn.
void hold_picture(engine::World& world, MapScene& scene, bool hold) {
    // Acts only on a change of state, so build_mine_map can ask for a release on every frame spent
    // on another page without touching the render context.
    if (scene.holding == hold) return;
    scene.holding = hold;
    if (auto ctx = world.get_resource_mut<er::RenderContext>()) ctx.bypass_change_detection().hold_window = hold;
}

// Keeps the half-made content between frames, while scene.opening holds the step: 0 becomes 1 when
// the hold starts, 2 after the layout, 3 after the fill, and returns to 0 on the frame that
// spawns.
struct Opening {
    std::optional<MapContent> content;
};

void build_mine_map(engine::World& world) {
    const MenuView* view = menu_view(world);
    if (!view || !world.has_resource<MapScene>()) return;
    // This runs every frame, so the scene is reached without marking it changed. The teardown and
    // the final spawn fetch it again through the tracked path, because there it really does
    // change.
    MapScene& scene = world.resource_mut<MapScene>().bypass_change_detection();
    auto& opening = world.local<Opening>();
    // Leaving the page can interrupt any step, so the partial content, the step counter and the
    // hold are all cleared. A hold left on would keep the old picture over the next page.
    if (view->page != CampaignPage::Map) {
        opening.content.reset();
        scene.opening = 0;
        hold_picture(world, scene, false);
        if (scene.active) tear_down(world, *world.resource_mut<MapScene>());
        return;
    }
    // A finished scene is not rebuilt while the page stays open; only leaving the map page and
    // coming back lays it out again.
    if (scene.active) return;
    const auto* campaign = world.get_resource<campaign::Campaign>();
    const core::CampaignRun* run = campaign ? campaign::active_run(*campaign) : nullptr;
    const core::CampaignData& data = core::campaign_data();
    const auto graph = core::campaign_graph(data);
    if (!run || !graph || !world.has_resource<assets::GameAssets>()) return;
    if (scene.opening == 0) {
        scene.opening = 1;
        hold_picture(world, scene, true);
        return;
    }
    // Step 1 always lays out afresh, even if content is left from an earlier opening, since
    // reset_mine_map can reset the counter but cannot reach this system's local. The second test
    // keeps the later steps from reading an empty optional.
    if (scene.opening == 1 || !opening.content) {
        opening.content = map_layout(data, *graph.value(), *run);
        scene.opening = 2;
        return;
    }
    if (scene.opening == 2) {
        const Lang lang = world.get_resource<settings::Settings>() ? world.resource<settings::Settings>().lang : Lang::En;
        fill_map_content(*opening.content, data, *graph.value(), *run, lang, view->node);
        scene.opening = 3;
        return;
    }
    MapContent content = std::move(*opening.content);
    // Moving the content out leaves the optional still engaged, so it has to be emptied
    // explicitly.
    opening.content.reset();
    scene.opening = 0;
    hold_picture(world, scene, false);

    MapScene& changed = *world.resource_mut<MapScene>();
    spawn_singles(world, changed, content);
    changed.layout = std::move(content.layout);
    changed.plates = std::move(content.plates);
    changed.sign_texts = std::move(content.sign_texts);
    changed.nodes = std::move(content.nodes);
    changed.chunks = std::move(content.chunks);
    changed.bounds = content.bounds;
    changed.live_chunks.clear();
    changed.chunk_window.reset();
    // Position and node are set together, so a selection equal to the focus does not start a walk
    // at once. Without a focus the marker keeps its former values.
    if (content.focus) {
        changed.marker_pos = content.focus_pos;
        changed.marker_node = *content.focus;
    }
    // A path left from an earlier visit would lead the marker through the old layout. The camera
    // starts on the marker so that it does not glide in from where it last stood.
    changed.walk_path.clear();
    changed.camera_pos = changed.marker_pos;
    changed.pan = {0, 0};
    changed.seen_selection = view->node;
    // Set last, once the fields the other systems read are filled; those systems follow in this
    // same chain.
    changed.active = true;
}

// ---- 2. the party ----------------------------------------------------------

void walk_map_miners(engine::World& world) {
    if (!world.has_resource<MapScene>() || !world.resource<MapScene>().active) return;
    const MenuView* view = menu_view(world);
    const Clock clock = clock_of(world);
    const auto* campaign = world.get_resource<campaign::Campaign>();
    MapScene& scene = world.resource_mut<MapScene>().bypass_change_detection();

    // marker_node changes only when a walk is accepted. Selecting a node that is not playable
    // therefore leaves the party where it is, is tested again each frame, and leaves a mismatch
    // that follow_map_camera uses to look at the node instead.
    if (view && view->node != scene.marker_node && campaign) {
        const core::CampaignRun* run = campaign::active_run(*campaign);
        const core::CampaignData& data = core::campaign_data();
        const auto graph = core::campaign_graph(data);
        const auto spot = std::find_if(scene.nodes.begin(), scene.nodes.end(),
                                       [&](const NodeSpot& n) { return n.id == view->node; });
        if (run && graph && spot != scene.nodes.end() && core::node_playable(data, *run, *graph.value(), view->node)) {
            // The search starts from the cell under the marker, so a new choice in mid-walk turns
            // the party from where it is. The speed depends on the new path's length, so the path
            // must be stored first. Updating marker_node stops the search from repeating next
            // frame, even if no path was found.
            scene.walk_path = walk_search(scene.layout.cells, cell_at(scene.marker_pos), {spot->col, spot->row});
            scene.walk_speed = walk_speed_for(scene.walk_path.size());
            scene.marker_node = view->node;
        }
    }

    // Caps a long frame: after a 0.5 s stall the party advances by only 0.05 s instead of leaping
    // along the path.
    const float dt = std::min(clock.dt, 0.05f);
    // The path is passed by pointer and worked on in place, while marker, walking and facing are
    // copied back after the step.
    Walk walk{&scene.walk_path, scene.marker_pos, scene.walk_speed, scene.walking, scene.facing};
    advance_walk(walk, dt);
    scene.marker_pos = walk.marker;
    scene.walking = walk.walking;
    scene.facing = walk.facing;

    const std::size_t n = campaign ? party_size(campaign->people, campaign->bots) : 1;
    // Exponential easing, so the miners close up at the same pace at any frame rate. At 60 frames
    // a second k is about 0.21, so an offset of 0 with a target of 8 moves to about 1.7 in one
    // frame.
    const float k = 1.0f - std::exp(-14.0f * dt);
    // Carries each visible miner's final position to the shadow loop, which is why the miners must
    // be placed first.
    std::array<std::optional<std::array<float, 2>>, 4> placed{};
    for (const engine::Entity e : world.query<With<Miner>, Without<MinerShadow>>().entities()) {
        const std::size_t i = std::size_t(world.get<Miner>(e)->index);
        if (i >= n) {
            show(world, e, false);
            continue;
        }
        show(world, e, true);
        if (auto s = world.get_mut<sprites::Sprite>(e)) {
            // The sprite is edited as a copy and stored only if it differs, so it is marked
            // changed when the picture changes and not on every frame.
            sprites::Sprite next = s.get();
            sprites::set_world_sprite(next, miner_sprite(i, scene.walking, scene.facing, clock.t));
            next.flip_x = scene.walking && scene.facing == Facing::Left;
            if (!(next == s.get())) *s = next;
        }
        const auto target = miner_target_offset(i, n, scene.walking, scene.facing);
        std::array<float, 2> offset = world.get<Miner>(e)->offset;
        offset = {target[0] * k + offset[0] * (1 - k), target[1] * k + offset[1] * (1 - k)};
        // The offset shifts a little on most frames, so it is stored without flagging the
        // component as changed.
        world.get_mut<Miner>(e).bypass_change_detection().offset = offset;
        // Only the drawn position is rounded. Rounding the stored offset as well could stall the
        // easing once its steps became smaller than the rounding.
        const float x = quarter_round(scene.marker_pos[0] + offset[0]);
        const float y = quarter_round(scene.marker_pos[1] + offset[1] - 4);
        // The extra 0.05 equals about 410 units of y in z_row, so a miner stays in front of
        // upright pieces up to some 25 rows below him.
        place(world, e, x, y, z_row(y) + 0.05f);
        if (i < placed.size()) placed[i] = std::array<float, 2>{x, y};
    }
    for (const engine::Entity e : world.query<With<MinerShadow>, Without<Miner>>().entities()) {
        const std::size_t i = std::size_t(world.get<MinerShadow>(e)->index);
        if (i >= n) {
            show(world, e, false);
            continue;
        }
        show(world, e, true);
        const auto at = i < placed.size() && placed[i] ? *placed[i] : std::array<float, 2>{0, 0};
        // A depth of 2.5 keeps the shadow under the upright pieces, since z_row gives 10 or more
        // for any y at or below zero.
        place(world, e, at[0], at[1] + 1.0f, 2.5f);
    }
}

// ---- 3 and 4. pointer and view ---------------------------------------------

struct PointerTrack {
    // Empty until the first cursor event, which then only sets the reference point instead of
    // counting as a jump from nowhere.
    std::optional<engine::WindowPoint> last;
};

void pan_map(engine::World& world) {
    // Messages are read before the active test, so the last cursor position stays current while
    // the map is closed. Otherwise the first move after opening would count the whole distance
    // travelled in between. Several moves in one frame add up: 100 to 104 to 110 gives 10.
    float wheel = 0;
    for (const engine::MouseWheel& w : world.read_messages<engine::MouseWheel>()) wheel += w.y;
    std::array<float, 2> motion{0, 0};
    auto& track = world.local<PointerTrack>();
    for (const engine::CursorMoved& m : world.read_messages<engine::CursorMoved>()) {
        if (track.last) motion[0] += m.position.x - track.last->x, motion[1] += m.position.y - track.last->y;
        track.last = m.position;
    }
    if (!world.has_resource<MapScene>() || !world.resource<MapScene>().active) return;
    const MenuView* view = menu_view(world);
    MapScene& scene = world.resource_mut<MapScene>().bypass_change_detection();
    // A new selection drops the player's pan, so the camera goes back to its focus. This needs its
    // own field because marker_node does not change for nodes that are not playable.
    if (view && view->node != scene.seen_selection) {
        scene.seen_selection = view->node;
        scene.pan = {0, 0};
    }
    const auto* touches = world.get_resource<engine::Touches>();
    const auto* buttons = world.get_resource<engine::MouseButtons>();
    const auto* window = world.get_resource<engine::Window>();
    PanInput in;
    in.pressed = touches ? &touches->pressed : nullptr;
    in.just_pressed = touches ? &touches->just_pressed : nullptr;
    in.left_just_pressed = buttons && buttons->just_pressed(engine::MouseButton::Left);
    in.left_held = buttons && buttons->pressed(engine::MouseButton::Left);
    in.mouse_motion = motion;
    in.wheel = wheel;
    in.view_height = view_rect(world).height;
    // Physical height over scale: 2160 at a scale of 2 gives 1080. Zero stands for no window or no
    // usable scale, which also avoids dividing by zero.
    in.window_height = window && window->scale_factor > 0 ? float(window->physical_height) / window->scale_factor : 0;
    PanState state{scene.touch_id, scene.drag_distance, scene.mouse_down, scene.dragging};
    // Taken before pan_step changes the state, so the frame on which a drag begins can be told
    // from those on which it continues.
    const bool was_dragging = state.dragging;
    const auto change = pan_step(state, in);
    scene.touch_id = state.touch_id;
    scene.drag_distance = state.drag_distance;
    scene.mouse_down = state.mouse_down;
    scene.dragging = state.dragging;
    if (change[0] != 0 || change[1] != 0) scene.pan[0] += change[0], scene.pan[1] += change[1];
    // A press that turns into a drag never lands as a click on the plate it began on.
    if (state.dragging && !was_dragging)
        for (const engine::Entity e : world.query<With<Plate>, With<eui::Pressed>>().entities())
            world.commands().entity(e).remove<eui::Pressed>();
}

void follow_map_camera(engine::World& world) {
    if (!world.has_resource<MapScene>() || !world.has_resource<camera::View>()) return;
    const MapScene& now = world.resource<MapScene>();
    if (!now.active) {
        // With no active map the scroll is held at the origin, so an offset from the mine does not
        // carry over to the other campaign pages.
        if (world.resource<camera::View>().scroll != std::array<float, 2>{0, 0})
            world.resource_mut<camera::View>()->scroll = {0, 0};
        return;
    }
    const MenuView* view = menu_view(world);
    MapScene& scene = world.resource_mut<MapScene>().bypass_change_detection();
    std::array<float, 2> focus = scene.marker_pos;
    // After an accepted selection the camera follows the walking marker. If the party did not set
    // out, it looks at the chosen node's cell, and it stays with the marker when the id is not on
    // the map.
    if (view && view->node != scene.marker_node) {
        const auto spot = std::find_if(scene.nodes.begin(), scene.nodes.end(),
                                       [&](const NodeSpot& n) { return n.id == view->node; });
        if (spot != scene.nodes.end()) focus = cell_centre(spot->col, spot->row);
    }
    const ViewRect rect = view_rect(world);
    const FollowGoal goal = follow_goal(focus, scene.pan, scene.bounds, {rect.width, rect.height});
    // The pan that follow_goal returns replaces the stored one, so the next frame's drag adds to
    // the pan really in use.
    scene.pan = goal.pan;
    scene.camera_pos = ease_camera(scene.camera_pos, goal.goal, clock_of(world).dt, scene.dragging);
    const camera::View& cam = world.resource<camera::View>();
    const auto scroll = scroll_for_centre(scene.camera_pos, cam.cols, cam.rows);
    // From here on view_rect returns the new view, which is why chunks, lights and overlays are
    // handled after this system.
    if (cam.scroll != scroll) world.resource_mut<camera::View>()->scroll = scroll;
}

// ---- 5. chunks -------------------------------------------------------------

void stream_map_chunks(engine::World& world) {
    if (!world.has_resource<MapScene>() || !world.resource<MapScene>().active) return;
    // Checked before the window is recorded, so a frame without assets is not taken for one whose
    // chunks have been spawned.
    if (!world.has_resource<assets::GameAssets>()) return;
    const ViewRect rect = view_rect(world);
    const ChunkWindow window = chunk_window_for(rect.left, rect.top, {rect.width, rect.height});
    MapScene& scene = world.resource_mut<MapScene>().bypass_change_detection();
    // Nothing is done until the view reaches a different set of chunks. The build clears the
    // stored window so that a new map streams on its first frame.
    if (scene.chunk_window == window) return;
    scene.chunk_window = window;
    engine::Commands commands = world.commands();
    for (auto it = scene.live_chunks.begin(); it != scene.live_chunks.end();) {
        if (in_window(window, it->first)) {
            ++it;
            continue;
        }
        for (const engine::Entity e : it->second) commands.despawn(e);
        // Erasing yields the next iterator, so only the branch that keeps a chunk advances it. The
        // entities are despawned first because their handles go with the entry.
        it = scene.live_chunks.erase(it);
    }
    const ChunkSpawn spawn{&world.resource<assets::GameAssets>(), &scene, ui::touch_layout()};
    for (const auto& [key, entries] : scene.chunks) {
        // Chunks that are already live are skipped, or the part shared by the old and new windows
        // would be spawned twice.
        if (!in_window(window, key) || scene.live_chunks.contains(key)) continue;
        std::vector<engine::Entity> spawned;
        for (const campaign::ChunkEntry& entry : entries) spawn_entry(commands, spawn, entry, spawned);
        // Stored even when no entity was made, so an empty chunk also counts as live.
        scene.live_chunks.emplace(key, std::move(spawned));
    }
}

// ---- 6 to 8. lights, overlays, animation -----------------------------------

void light_map(engine::World& world) {
    // Unlike its neighbours this step does not need an active scene: it sets the ambience for
    // every campaign page and chooses the light sources by page.
    if (!world.has_resource<camera::Lighting>()) return;
    const auto* settings = world.get_resource<settings::Settings>();
    const LightLevels levels = light_levels(settings ? settings->effects : settings::Settings{}.effects);
    {
        const camera::Lighting& l = world.resource<camera::Lighting>();
        const auto ambient = ambient_colour(levels.ambient);
        // All five fields are compared first, so the resource is marked changed only when the
        // levels differ from what it holds.
        if (l.ambient != ambient || l.outside != 1.0f || l.vignette != levels.vignette || l.haze != levels.haze ||
            l.light_steps != 0.0f) {
            auto m = world.resource_mut<camera::Lighting>();
            m->ambient = ambient;
            m->outside = 1.0f;
            m->vignette = levels.vignette;
            m->haze = levels.haze;
            m->light_steps = 0.0f;
        }
    }
    if (levels.lamps <= 0) return;
    const ViewRect rect = view_rect(world);
    const MenuView* view = menu_view(world);
    auto& lights = world.resource_mut<camera::Lighting>().bypass_change_detection().lights;
    if (!view || view->page != CampaignPage::Map) {
        page_lights(rect, levels.lamps, lights);
        return;
    }
    const float t = static_cast<float>(clock_of(world).t);
    world.query<const Lamp, const er::Transform>().each([&](const Lamp& lamp, const er::Transform& at) {
        if (!lamp.lit) return;
        const float x = at.translation[0], y = at.translation[1];
        // The view test uses a point 8 units above the lamp, while the light itself is given the
        // lamp's own position. Lamps that fail the test add no light.
        if (near_view(rect, x, y + 8)) lights.push_back(lamp_light(x, y, lamp.color, t, levels.lamps));
    });
    world.query<const PortalLight, const er::Transform>().each([&](const PortalLight& p, const er::Transform& at) {
        const float x = at.translation[0], y = at.translation[1];
        if (near_view(rect, x, y + 14))
            lights.push_back(portal_light(x, y, p.radius, p.intensity, p.color, t, levels.lamps));
    });
    // The page can already be the map while the scene is still being made; until it is active,
    // marker_pos may belong to an earlier visit.
    if (const auto* scene = world.get_resource<MapScene>(); scene && scene->active)
        lights.push_back(party_light(scene->marker_pos));
    // The lights were added through a reference that skips change tracking, so the change is
    // flagged once by hand.
    world.resource_mut<camera::Lighting>().set_changed();
}

// Writes only when the position differs, so a still view does not mark its nodes as changed every
// frame.
void place_node(engine::World& world, engine::Entity e, float left, float top) {
    const eui::Node* node = world.get<eui::Node>(e);
    if (!node || (node->left == eui::px(left) && node->top == eui::px(top))) return;
    auto m = world.get_mut<eui::Node>(e);
    m->left = eui::px(left);
    m->top = eui::px(top);
}

void place_map_overlays(engine::World& world) {
    if (!world.has_resource<MapScene>() || !world.resource<MapScene>().active) return;
    const MapScene& scene = world.resource<MapScene>();
    const MenuView* view = menu_view(world);
    // Gives the reference below something to refer to for the whole function when there is no menu
    // view.
    const std::string none;
    const std::string& selected = view ? view->node : none;
    const ViewRect rect = view_rect(world);
    const double t = clock_of(world).t;

    for (const engine::Entity e : world.query<With<Plate>, With<eui::Node>, Without<SignLabel>>().entities()) {
        const Plate& p = *world.get<Plate>(e);
        const eui::Node& node = *world.get<eui::Node>(e);
        // A plate whose size is not in pixels counts as 32 wide and 42 high. It is centred on its
        // x, and its lower edge lies 32 below its y. With the view's corner at x 100, y 0, a plate
        // at (200, -80) gets left = 200 - 100 - 16 = 84 and top = 80 - 42 + 32 = 70.
        const float hw = node.width.kind == eui::Val::Kind::Px ? node.width.value / 2 : 16;
        const float h = node.height.kind == eui::Val::Kind::Px ? node.height.value : 42;
        place_node(world, e, round_half_away(p.x - rect.left - hw), round_half_away(rect.top - p.y - h + 32));
    }
    for (const engine::Entity e : world.query<With<SignLabel>, With<eui::Node>, Without<Plate>>().entities()) {
        const SignLabel& s = *world.get<SignLabel>(e);
        place_node(world, e, round_half_away(s.x - rect.left - 32), round_half_away(rect.top - s.y));
    }
    world.query<const PlateBack, eui::BackgroundColor>().each(
        [&](const PlateBack& back, engine::Mut<eui::BackgroundColor> colour) {
            colour.set_if_neq(eui::BackgroundColor{back.node == selected ? kBackSelected : kBackIdle});
        });

    if (const auto cursor = world.query<With<Cursor>, Without<FarBat>>().entities(); !cursor.empty()) {
        const engine::Entity e = cursor.front();
        const auto spot =
            std::find_if(scene.nodes.begin(), scene.nodes.end(), [&](const NodeSpot& n) { return n.id == selected; });
        if (spot == scene.nodes.end()) {
            show(world, e, false);
        } else {
            show(world, e, true);
            // Rounding the sine leaves only -1, 0 and 1, so the cursor bobs in whole steps about
            // every 1.26 s. On row 3 its y takes the values -30, -28 and -26.
            const float s = std::round(std::sin(5.0f * float(t)));
            // Just over the node's picture on the rock above its tunnel (every
            // node picture here is one cell high, a boss's too).
            place(world, e, float(spot->col * 16 + 8), kCursorRise + 2 * s - float(spot->row * 16), 21);
            if (auto sprite = world.get_mut<sprites::Sprite>(e)) {
                // Each picture lasts a quarter of a second: t = 0.6 gives 2, the first one, and t
                // = 0.8 gives 3, the second.
                const auto frame = kCursor + (static_cast<std::uint64_t>(std::floor(4 * t)) % 2);
                sprites::Sprite next = sprite.get();
                sprites::set_world_sprite(next, frame);
                next.color = kCursorTint;
                if (!(next == sprite.get()))
                    *sprite = next;
            }
        }
    }
    for (const engine::Entity e : world.query<With<FarBat>, Without<Cursor>>().entities()) {
        const float phase = world.get<FarBat>(e)->phase;
        // The path is relative to the view, so the bats stay on screen however the map scrolls.
        // Across it takes about 54 s and up and down about 33 s, so the loop does not soon repeat.
        // Height stays between 5% and 95% of the view: with q = 0 and a height of 200, a bat is
        // 190 above the bottom edge.
        const float q = 0.09f * float(t) + phase;
        const float x = std::round(rect.left + rect.width * (0.5f + 0.5f * std::sin(1.3f * q)));
        const float y = std::round((rect.top - rect.height) + rect.height * (0.5f + 0.45f * std::cos(2.1f * q)));
        place(world, e, x, y, 20.5f);
        if (auto sprite = world.get_mut<sprites::Sprite>(e)) {
            sprites::Sprite next = sprite.get();
            // The rate is passed as 1, so the time argument sets the pace: it grows by 16 a
            // second, shifted by the bat's phase.
            sprites::set_world_sprite(next, anim_frame(kBat, 8, 1.0f, double(phase) + 16 * t));
            next.color = kBatTint;
            if (!(next == sprite.get())) *sprite = next;
        }
    }
}

void animate_map_sprites(engine::World& world) {
    const double t = clock_of(world).t;
    world.query<const Anim, sprites::Sprite>().each([&](const Anim& anim, engine::Mut<sprites::Sprite> sprite) {
        // A piece with a single frame keeps the sprite it was spawned with.
        if (anim.frames < 2) return;
        sprites::Sprite next = sprite.get();
        sprites::set_world_sprite(next, anim_frame(anim.first, anim.frames, anim.fps, t));
        if (!(next == sprite.get())) *sprite = next;
    });
}

// Forgets the scene without despawning anything; the single pieces carry their own Scope for the
// campaign state. The hold is released here because build_mine_map no longer runs once the state
// is left.
void reset_mine_map(engine::World& world) {
    if (auto scene = world.get_resource_mut<MapScene>()) {
        hold_picture(world, scene.bypass_change_detection(), false);
        scene->opening = 0;
        scene->active = false;
        scene->live_chunks.clear();
        scene->chunk_window.reset();
        scene->ui_root.reset();
    }
    // follow_map_camera is also tied to the campaign state, so nothing in the chain would bring
    // the scroll back to zero afterwards.
    if (auto view = world.get_resource_mut<camera::View>()) view->scroll = {0, 0};
}

}  // namespace

engine::SystemConfigs map_systems() {
    // The order matters: the walk sets the marker and the pan step sets the pan before the camera
    // reads both, and everything after it depends on the new scroll. Running before the camera's
    // Follow set lets that scroll take effect in the same frame.
    return engine::chain(build_mine_map, walk_map_miners, pan_map, follow_map_camera, stream_map_chunks, light_map,
                         place_map_overlays, animate_map_sprites)
        .run_if(engine::in_state(AppState::Campaign))
        .before(camera::CameraSet::Follow);
}

// Kept apart from the chain, whose run condition no longer holds after the campaign state has been
// left.
engine::SystemConfigs leaving_systems() { return engine::SystemConfigs(reset_mine_map); }

}  // namespace kestrova::client::campaign_map
