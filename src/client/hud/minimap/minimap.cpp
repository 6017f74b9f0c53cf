/*
 * Keeps the battle-royale minimap current through five chained systems. The first builds the
 * MiniMap resource, its image and the nodes; the next two record seen cells and heard explosions;
 * the fourth repaints the image from those cells, and the last sizes the panels and places markers
 * and labels over them. MiniMap and Noise carry the state from one system to the next, and the
 * small and large panels show the same image. Leaving the match screen drops the map and the
 * blips.
 */
#include "client/hud/minimap/minimap.hpp"

#include <cmath>
#include <numbers>

#include "client/camera/camera.hpp"
#include "client/hud/hud.hpp"
#include "client/input/input.hpp"
#include "client/menu/texts.hpp"
#include "client/records/app_state.hpp"
#include "client/render/render.hpp"
#include "client/session/player_names.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/writes.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::minimap {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
namespace er = engine::render;
using engine::Mut;
using engine::With;

constexpr er::Color kClear{0, 0, 0, 0};

Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// Blips are stamped and aged by this one clock, so hear_noise and layout_map_panel must both take
// their time from here.
float real_now(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed.as_secs_f32(); }

// All four edges start as auto, so a caller pins the box by overwriting just the edges it needs.
eui::Node absolute_box() {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = n.top = n.right = n.bottom = eui::auto_val;
    return n;
}

eui::ImageNode image_of(er::ImageId image, er::Color tint) {
    eui::ImageNode node;
    node.image = image;
    node.color = tint;
    return node;
}

// Builds the minimap when a battle-royale world shows without one, or when
// the world or the match changed under it.
void toggle_map_panel(engine::World& world, engine::Commands& commands) {
    const session::Match& match = world.resource<session::Match>();
    const core::Game& game = match.game;
    if (!core::mode_as<core::BrState>(game)) return;
    if (!wants_new_minimap(world.get_resource<MiniMap>(), game)) return;
    // Without a HUD frame this returns before anything is torn down; the old state is untouched,
    // so the build is tried again on the next run.
    const auto frame = world.query<With<hud::HudFrame>>().single();
    if (!frame) return;

    // The old roots must go, since the trees built below carry the same marker. The blips go too,
    // because their cells belong to the previous world.
    world.query<With<MapRoot>>().each([&](engine::Entity e) { commands.entity(e).despawn(); });
    world.resource_mut<Noise>()->blips.clear();

    const std::int32_t side = game.width;
    const auto n = static_cast<std::uint32_t>(side);
    MiniMap map;
    map.cells.assign(static_cast<std::size_t>(n) * n, kUnseen);
    map.size = side;
    // Starting from the current count lets a later, lower count be recognised as a new match.
    map.last_step = game.total_steps;
    // Without GPU stores the image id stays empty and paint_minimap skips its work. The resource
    // is inserted all the same, so cells are still explored and the nodes are not rebuilt every
    // frame.
    if (er::GpuStores gpu = er::gpu_stores(world)) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            // A dark, nearly opaque fill, alpha 235 of 255, which stands until paint_minimap first
            // writes the image.
            px[i] = 22, px[i + 1] = 18, px[i + 2] = 28, px[i + 3] = 235;
        }
        map.image = gpu.create_image({{n, n}, er::Format::Rgba8Srgb, er::Sampling::Texels}, std::move(px));
    }
    // Copied out before the move below, because both panels still need the id afterwards.
    const er::ImageId image = map.image;
    commands.insert_resource(std::move(map));

    // Scales are whole pixels per cell, so every cell is drawn equally large. A scale of 2 on a
    // 40-cell world would give an 80-pixel map in an 82-pixel frame, the extra 2 being the border.
    const float small = static_cast<float>(small_scale(side) * side);
    const float large = static_cast<float>(large_scale(world.resource<camera::View>(), side) * side);
    const bool touch = ui::touch_layout();
    const Lang lang = lang_of(world);

    eui::Node small_frame = absolute_box();
    small_frame.right = eui::px(3);
    small_frame.top = eui::px(27);
    small_frame.width = small_frame.height = eui::px(small + 2);
    small_frame.border = eui::UiRect::all(eui::px(1));
    eui::Node small_map;
    small_map.width = small_map.height = eui::px(small);
    commands
        .spawn(MapRoot{}, small_frame, eui::BorderColor{er::linear(0, 0, 0, 0.7f)}, eui::Pickable::ignore())
        .set_parent(*frame)
        .with_children([&](engine::ChildSpawner& f) {
            f.spawn(MapPanel{}, small_map, image_of(image, er::linear(1, 1, 1, 1)), eui::Pickable::ignore());
        });

    eui::Node hint = absolute_box();
    hint.right = eui::px(3);
    // The small frame starts at 27 and is small + 2 high, so the hint begins one pixel under it.
    hint.top = eui::px(small + 30);
    commands.spawn(MapRoot{}, hint, eui::Pickable::ignore())
        .set_parent(*frame)
        .with_children([&](engine::ChildSpawner& h) {
            // On a touch layout the node is still spawned, with empty text.
            h.spawn(eui::Node{}, tx::Text{touch ? std::string() : std::string(menu::menu_text(lang, menu::MenuText::TabMap))},
                    tx::TextFont{tx::FontId{}, touch ? 8.5f : 7.0f},
                    tx::TextColor{er::srgb_u8(200, 190, 210)}, tx::TextShadow{er::linear(0, 0, 0, 1), {1, 1}},
                    tx::TextLayoutSettings{tx::Justify::Left, tx::LineBreak::NoWrap});
        });

    eui::Node overlay = absolute_box();
    // Starts hidden. layout_map_panel reaches this node as the parent of the large panel and
    // switches its display, so that panel must stay its direct child.
    overlay.display = eui::Display::None;
    overlay.top = eui::px(24);
    overlay.bottom = eui::px(0);
    overlay.left = eui::px(0);
    overlay.width = eui::percent(100);
    overlay.align_items = eui::AlignItems::Center;
    overlay.justify_content = eui::JustifyContent::Center;
    eui::Node large_map;
    large_map.width = large_map.height = eui::px(large);
    commands
        .spawn(MapRoot{}, overlay, eui::GlobalZIndex{5},
               eui::BackgroundColor{er::srgb(0.03f, 0.02f, 0.05f, 0.45f)}, eui::Pickable::ignore())
        .set_parent(*frame)
        .with_children([&](engine::ChildSpawner& o) {
            MapPanel panel;
            panel.large = true;
            o.spawn(std::move(panel), large_map, image_of(image, er::linear(1, 1, 1, 0.92f)),
                    eui::Pickable::ignore());
        });
}

void explore_minimap(engine::World& world) {
    if (!world.has_resource<MiniMap>()) return;
    explore(*world.resource_mut<MiniMap>(), world.resource<session::Match>().game, world.resource<camera::View>());
}

void hear_noise(engine::World& world) {
    const auto* events = world.get_resource<session::FrameEvents>();
    const core::Game& game = world.resource<session::Match>().game;
    if (game.mode != core::Mode::BattleRoyale) return;
    const session::FrameEvents none;
    const camera::Spectate* spectate = world.get_resource<camera::Spectate>();
    const float now = real_now(world);
    // Taken without marking a change, because hear runs every frame and usually has nothing to
    // alter; the mark is set by hand below.
    Noise& noise = world.resource_mut<Noise>().bypass_change_detection();
    const std::size_t before = noise.blips.size();
    const Blip first = before ? noise.blips.front() : Blip{};
    hear(noise, game, events ? *events : none, spectate ? *spectate : camera::Spectate{}, now);
    // Blips are kept oldest first, so comparing the size and the front is enough. If A expires
    // from [A, B] while C is heard, the list becomes [B, C]: the size is still 2, but the front
    // differs.
    if (noise.blips.size() != before || (before && !(noise.blips.front() == first)))
        world.resource_mut<Noise>().set_changed();
}

// Scratch pixels held between frames, so the buffer is not allocated anew for each repaint.
struct Canvas {
    std::vector<std::uint8_t> pixels;
};

void paint_minimap(engine::World& world) {
    const auto* map = world.get_resource<MiniMap>();
    const core::Game& game = world.resource<session::Match>().game;
    if (!map || game.mode != core::Mode::BattleRoyale || !map->image) return;
    er::GpuStores gpu = er::gpu_stores(world);
    if (!gpu) return;
    // Stands in when the regions resource does not exist, so the picture is painted with no
    // regions instead of being skipped.
    const br_scenery::BrRegions no_regions;
    const auto* regions = world.get_resource<br_scenery::BrRegions>();
    auto& canvas = world.local<Canvas>();
    canvas.pixels.resize(static_cast<std::size_t>(map->size) * static_cast<std::size_t>(map->size) * 4);
    paint_pixels(canvas.pixels, *map, regions ? *regions : no_regions, game, world.resource<camera::View>());
    gpu.write_image(map->image, canvas.pixels);
}

// Polled every frame and not latched: the large map closes as soon as no source asks for it. One
// source is enough, and Select on any listed gamepad counts.
bool map_wanted(engine::World& world) {
    if (world.has_resource<MapPanelCapture>()) return true;
    if (const auto* touch = world.get_resource<input::TouchPad>(); touch && touch->extra_held) return true;
    if (const auto* keys = world.get_resource<engine::KeyInput>(); keys && keys->pressed(engine::KeyCode::Tab))
        return true;
    if (const auto* pads = world.get_resource<engine::Gamepads>())
        for (const engine::Gamepad& pad : pads->list)
            if (pad.pressed(engine::GamepadButton::Select)) return true;
    return false;
}

// Scratch lists shared by both panels in turn; each panel must refill or clear them before
// reading.
struct Panels {
    std::vector<Marker> markers;
    std::vector<LabelSpot> labels;
};

void draw_marker(engine::World& world, engine::Entity e, const Marker& m, float s) {
    auto node = world.get_mut<eui::Node>(e);
    // A marker queued in this run has no node yet. It was spawned with clear colours, so it shows
    // nothing until the next run places it.
    if (!node) return;
    eui::Node n = node.get();
    n.display = eui::Display::Flex;
    n.width = n.height = eui::px(std::round(m.size));
    // Centres the mark on the middle of its cell: at 4 pixels per cell, a mark of size 6 in column
    // 10 gets left = 4 * 10.5 - 3 = 39.
    n.left = eui::px(std::round(s * (static_cast<float>(m.col) + 0.5f) - m.size / 2));
    n.top = eui::px(std::round(s * (static_cast<float>(m.row) + 0.5f) - m.size / 2));
    n.border = eui::UiRect::all(eui::px(m.border ? 1.0f : 0.0f));
    node.set_if_neq(n);
    world.get_mut<eui::BackgroundColor>(e).set_if_neq(eui::BackgroundColor{m.fill});
    world.get_mut<eui::BorderColor>(e).set_if_neq(eui::BorderColor{m.border.value_or(kClear)});
    auto tf = world.get_mut<eui::UiTransform>(e);
    // An eighth of a full turn makes the square a diamond. Nodes are reused by position in the
    // list, so one that held a diamond must be turned back to 0 for a plain mark.
    const float turn = m.diamond ? std::numbers::pi_v<float> / 4 : 0.0f;
    if (tf.get().rotation != turn) tf->rotation = turn;
}

// Surplus nodes are hidden and kept for reuse; display is written only when it differs, so a node
// already hidden is not marked changed.
void hide_node(engine::World& world, engine::Entity e) {
    auto node = world.get_mut<eui::Node>(e);
    if (node && node.get().display != eui::Display::None) node->display = eui::Display::None;
}

void layout_map_panel(engine::World& world, engine::Commands& commands) {
    const auto* map = world.get_resource<MiniMap>();
    if (!map) return;
    const session::Match& match = world.resource<session::Match>();
    const std::int32_t side = map->size;
    // The end of the match closes the large map even while the control is held.
    const bool open = map_wanted(world) && match.game.phase.kind != core::PhaseKind::MatchOver;
    const std::int32_t large = large_scale(world.resource<camera::View>(), side);
    const camera::Spectate* spectate_res = world.get_resource<camera::Spectate>();
    const camera::Spectate spectate = spectate_res ? *spectate_res : camera::Spectate{};
    const Noise& noise = world.resource<Noise>();
    const float now = real_now(world);
    const Lang lang = lang_of(world);
    const bool touch = ui::touch_layout();
    auto& scratch = world.local<Panels>();

    // Collected first, so the loop body, which takes mutable components from the world, runs
    // outside the query.
    std::vector<engine::Entity> panels;
    world.query<With<MapPanel>>().each([&](engine::Entity e) { panels.push_back(e); });
    for (const engine::Entity e : panels) {
        // Growing the node lists below is bookkeeping, so it does not mark the panel as changed.
        auto& panel = world.get_mut<MapPanel>(e).bypass_change_detection();
        const bool is_large = panel.large;
        if (is_large) {
            const engine::Entity overlay = world.parent_of(e);
            if (auto node = world.get_mut<eui::Node>(overlay)) {
                const eui::Display want = open ? eui::Display::Flex : eui::Display::None;
                if (node.get().display != want) node->display = want;
            }
            auto node = world.get_mut<eui::Node>(e);
            // The large scale depends on the camera's view and can change after the build, so this
            // size is checked on every run. The small map keeps the size it was built with.
            const eui::Val px = eui::px(static_cast<float>(large * side));
            if (node && (node.get().width != px || node.get().height != px)) {
                node->width = px;
                node->height = px;
            }
        }
        const std::int32_t scale = is_large ? large : small_scale(side);
        const float s = static_cast<float>(scale);
        map_markers(match, spectate, noise, now, scale, scratch.markers);

        // The pool grows to the largest number of marks needed so far and does not shrink. After 5
        // marks, a frame with 3 reuses nodes 0 to 2 and hides nodes 3 and 4.
        while (panel.markers.size() < scratch.markers.size()) {
            eui::Node n = absolute_box();
            n.border = eui::UiRect::all(eui::px(1));
            panel.markers.push_back(commands
                                        .spawn(n, eui::BackgroundColor{kClear}, eui::BorderColor{kClear},
                                               eui::UiTransform{}, eui::Pickable::ignore())
                                        .set_parent(e)
                                        .id());
        }
        for (std::size_t k = 0; k < panel.markers.size(); ++k) {
            if (k < scratch.markers.size()) draw_marker(world, panel.markers[k], scratch.markers[k], s);
            else hide_node(world, panel.markers[k]);
        }

        // Only the large map shows names. The clear is needed because the list may still hold the
        // large panel's labels from earlier.
        if (is_large) label_spots(scratch.markers, scale, scratch.labels);
        else scratch.labels.clear();
        while (panel.labels.size() < scratch.labels.size()) {
            panel.labels.push_back(
                commands
                    .spawn(absolute_box(), tx::Text{}, tx::TextFont{tx::FontId{}, touch ? 8.5f : 7.0f},
                           tx::TextColor{er::linear(1, 1, 1, 1)},
                           tx::TextShadow{er::linear(0, 0, 0, 1), {1, 1}},
                           tx::TextLayoutSettings{tx::Justify::Left, tx::LineBreak::NoWrap},
                           eui::Pickable::ignore())
                    .set_parent(e)
                    .id());
        }
        for (std::size_t k = 0; k < panel.labels.size(); ++k) {
            const engine::Entity label = panel.labels[k];
            if (k >= scratch.labels.size()) {
                hide_node(world, label);
                continue;
            }
            auto node = world.get_mut<eui::Node>(label);
            if (!node) continue;  // spawned this frame
            const LabelSpot& spot = scratch.labels[k];
            eui::Node n = node.get();
            n.display = eui::Display::Flex;
            n.left = eui::px(std::round(spot.x));
            n.top = eui::px(std::round(spot.y));
            node.set_if_neq(n);
            ui::set_text(world.get_mut<tx::Text>(label), session::player_display_name(match, lang, spot.slot));
            ui::set_tint(world.get_mut<tx::TextColor>(label), spot.color);
        }
    }
}

// The blips are tested through a read first, so an empty list is not marked changed. Noise itself
// stays, because the systems fetch it unchecked, while removing MiniMap makes the next
// battle-royale match build afresh.
void clear_minimap(engine::World& world) {
    if (auto noise = world.get_resource_mut<Noise>(); noise && !noise.get().blips.empty()) noise->blips.clear();
    world.remove_resource<MiniMap>();
}

}  // namespace

// The order matters: a map has to exist before it is explored, cells must be marked before they
// are painted, and the markers use the blips heard in the same run.
engine::SystemConfigs minimap_frame() {
    return engine::chain(toggle_map_panel, explore_minimap, hear_noise, paint_minimap, layout_map_panel);
}

void plugin(engine::App& app) {
    // Created once here, as the build, hearing and layout systems all rely on it being present.
    app.init_resource<Noise>();
    app.on_exit(AppState::InGame, clear_minimap);
    // The systems fetch Match without a test, so the group must not run when it is absent. It
    // follows the camera set because exploring, painting and the large scale all read the camera's
    // view.
    app.add_systems(engine::Update,
                    minimap_frame()
                        .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>())
                        .after(camera::CameraSet::Follow));
}

}  // namespace kestrova::client::minimap
