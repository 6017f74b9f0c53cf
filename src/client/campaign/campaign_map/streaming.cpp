/*
 * Turns one entry of the chunk index into entities. spawn_entry uses the entry's kind to choose a
 * layout list and its item as the index into it, then builds the sprites through world_piece.
 * Signs and plates also get a UI node under the scene's ui_root when there is one. Every top-level
 * entity made here is tagged ChunkPiece and appended to `spawned`, which is how the caller learns
 * what belongs to the chunk; a new kind of piece has to do both.
 */
#include "client/campaign/campaign_map/streaming.hpp"

#include "client/assets/assets.hpp"
#include "client/records/app_state.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/state.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_map {

namespace {

namespace er = engine::render;
namespace eui = engine::ui;
using campaign::PieceKind;
using Scope = engine::StateScoped<AppState>;

constexpr sprites::SpriteId kSign = 4005, kSignLit = 4006, kProp = 4007, kLock = 2735;
constexpr std::array<sprites::SpriteId, 3> kMedals{2736, 2737, 2738};
const er::Color kSignGold = er::srgb(1.0f, 0.86f, 0.32f);
const er::Color kSignDim = er::srgb(0.7f, 0.66f, 0.78f);
const er::Color kLabelDim = er::srgb(0.6f, 0.57f, 0.66f);
const er::Color kPlateBackIdle = er::srgb(0.04f, 0.03f, 0.07f, 0.72f);

// The plain track of the first depth has no floor of its own: the rock's
// dark ground goes under it, as the themed floors go under their tracks.
constexpr sprites::SpriteId kPlainGround = 0;

float text_size(bool touch) { return touch ? 7.5f : 6.0f; }

// The anchor is the bottom centre, so x is the middle of the picture and y its lower edge, and
// tall sprites grow upwards from there. The scope ties the entity to the Campaign state; the UI
// nodes below carry none of their own and hang from ui_root instead.
engine::EntityCommands world_piece(engine::Commands& commands, const ChunkSpawn& in, sprites::SpriteId id, float x,
                                   float y, float z) {
    sprites::Sprite s = sprites::world_sprite(*in.assets, id);
    s.anchor = er::Anchor::bottom_center();
    return commands.spawn(std::move(s), er::Transform::from_xyz(x, y, z), er::Visibility::Inherited, ChunkPiece{},
                          Scope{AppState::Campaign});
}

// Builds the pressable node over a plate: a row of requirement icons if it has some, and below it
// the lock, label and medals on a dark back. ui_root must be set, as it is dereferenced here;
// spawn_entry tests it before calling.
void spawn_plate(engine::Commands& commands, const ChunkSpawn& in, const campaign::MinePlate& plate,
                 const PlateInfo& info, std::vector<engine::Entity>& spawned) {
    const bool big = plate.boss;
    const float x = float(plate.cell[0] * 16 + 8);
    // The anchor sits 26 px above the cell's bottom edge, or 34 for a boss: in row 2 that edge is
    // at -48, so y is -22 or -14.
    const float y = (big ? 34.0f : 26.0f) - float(plate.cell[1] + 1) * 16.0f;
    eui::Node node;
    node.position_type = eui::PositionType::Absolute;
    node.width = eui::px(big ? 48.0f : 32.0f);
    // The 9 px more are one 8 px icon row and the 1 px row gap.
    node.height = eui::px((big ? 52.0f : 42.0f) + (info.icons.empty() ? 0.0f : 9.0f));
    node.flex_direction = eui::FlexDirection::Column;
    node.align_items = eui::AlignItems::Center;
    // Packs the column against the node's lower end, so the label keeps its place whether or not
    // there are icons above it.
    node.justify_content = eui::JustifyContent::End;
    node.row_gap = eui::px(1);
    engine::EntityCommands e = commands.spawn(node, Plate{x, y}, ChunkPiece{}, eui::Button{});
    e.set_parent(*in.scene->ui_root);
    // The observer runs long after this call, so it holds its own copy of the id rather than a
    // reference into the layout.
    const std::string id = plate.node;
    e.observe<eui::Activate>(
        [id](engine::Trigger<eui::Activate>&, engine::World& w) {
            // The hooks are looked up at each press, not at spawning, so plates made before the
            // hooks were set still work.
            if (const auto* hooks = w.get_resource<Hooks>(); hooks && hooks->node_click) hooks->node_click(w, id);
        });
    e.with_children([&](engine::ChildSpawner& p) {
        if (!info.icons.empty()) {
            // The icon row and the label's back ignore the pointer, which leaves the press to the
            // button node that has the observer.
            p.spawn(ui::row(1), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                for (const std::uint64_t icon : info.icons) ui::spawn_picture(r, *in.assets, icon, 8, 8);
            });
        }
        eui::Node back = ui::row(1);
        back.padding = {eui::px(2), eui::px(2), eui::px(1), eui::px(1)};
        back.flex_shrink = 0;
        p.spawn(back, PlateBack{plate.node}, eui::BackgroundColor{kPlateBackIdle}, eui::BorderRadius::all(eui::px(2)),
                eui::Pickable::ignore())
            .with_children([&](engine::ChildSpawner& b) {
                if (!info.playable) ui::spawn_picture(b, *in.assets, kLock, 6, 6);
                ui::spawn_text(b, info.label,
                               {text_size(in.touch), info.playable ? er::Color{1, 1, 1, 1} : kLabelDim});
                // Medal m of the plate pairs with kMedals[m], so both arrays must keep the same
                // order. Medals not earned leave no gap.
                for (std::size_t m = 0; m < kMedals.size(); ++m)
                    if (info.medals[m]) ui::spawn_picture(b, *in.assets, kMedals[m], 6, 6);
            });
    });
    // Just the outer node is recorded; the rows, pictures and text are its children.
    spawned.push_back(e.id());
}

void spawn_sign_label(engine::Commands& commands, const ChunkSpawn& in, float x, float y, const SignText& text,
                      std::vector<engine::Entity>& spawned) {
    eui::Node node;
    node.position_type = eui::PositionType::Absolute;
    node.width = eui::px(64);
    node.justify_content = eui::JustifyContent::Center;
    // The label's anchor is 24 px above the foot of the sign's sprite.
    engine::EntityCommands e = commands.spawn(node, SignLabel{x, y + 24}, ChunkPiece{}, eui::Pickable::ignore());
    e.set_parent(*in.scene->ui_root);
    e.with_children([&](engine::ChildSpawner& l) {
        ui::spawn_text(l, text.text, {text_size(in.touch), text.lit ? kSignGold : kSignDim});
    });
    spawned.push_back(e.id());
}

}  // namespace

void spawn_entry(engine::Commands& commands, const ChunkSpawn& in, const campaign::ChunkEntry& entry,
                 std::vector<engine::Entity>& spawned) {
    const campaign::MineLayout& layout = in.scene->layout;
    // Each case tests this against its own list and spawns nothing when it is out of range.
    const std::size_t i = std::size_t(entry.item);
    // Cell (3, 2) has its bottom edge at -48 and its centre x at 56.
    const auto bottom = [](const MineCell& c) { return -float(c[1] + 1) * 16.0f; };
    const auto centre_x = [](const MineCell& c) { return float(c[0] * 16 + 8); };
    switch (entry.kind) {
        case PieceKind::Tile: {
            if (i >= layout.tiles.size()) return;
            const campaign::MineTile& tile = layout.tiles[i];
            const float x = centre_x(tile.cell), y = bottom(tile.cell);
            // The ground at 0.45 lies under the tile at 0.5, and a shape at 0.6 lies over it. A
            // tile has either the ground or a shape, never both.
            if (!tile.shape) spawned.push_back(world_piece(commands, in, kPlainGround, x, y, 0.45f).id());
            spawned.push_back(world_piece(commands, in, tile.sprite, x, y, 0.5f).id());
            if (tile.shape) spawned.push_back(world_piece(commands, in, *tile.shape, x, y, 0.6f).id());
            return;
        }
        case PieceKind::Shadow: {
            if (i >= layout.shadows.size()) return;
            const campaign::MineShadow& s = layout.shadows[i];
            spawned.push_back(world_piece(commands, in, s.code, centre_x(s.cell), bottom(s.cell), 2.0f).id());
            return;
        }
        case PieceKind::Wall: {
            if (i >= layout.walls.size()) return;
            const campaign::MineWall& w = layout.walls[i];
            const float y = bottom(w.cell);
            // Walls, lamps, signs and plates take their depth from their own y through z_row. The
            // last three add 0.01 to 0.03, so at equal y they keep a fixed order in front of the
            // wall.
            spawned.push_back(world_piece(commands, in, w.sprite, centre_x(w.cell), y, z_row(y)).id());
            return;
        }
        case PieceKind::Lamp: {
            if (i >= layout.lamps.size()) return;
            const campaign::MineLamp& l = layout.lamps[i];
            // A lamp's two pictures are its dark and its lit glass: a lit lamp
            // shows the second steadily and flickers through its light, as
            // swapping the two would blink it on and off.
            const float y = 12.0f + bottom(l.cell);
            const sprites::SpriteId shown = l.lit ? l.sprite + 1 : l.sprite;
            engine::EntityCommands e = world_piece(commands, in, shown, centre_x(l.cell), y, z_row(y) + 0.01f);
            // With a single frame, the animation stays on the picture chosen above at any time.
            e.insert(Lamp{l.colour, l.lit}, Anim{shown, 1, 6.0f});
            spawned.push_back(e.id());
            return;
        }
        case PieceKind::Junction: {
            if (i >= layout.junctions.size()) return;
            const campaign::MineJunction& j = layout.junctions[i];
            // The sprite after kProp is the one for a junction on a vertical track.
            spawned.push_back(world_piece(commands, in, kProp + (j.on_vertical ? 1 : 0), centre_x(j.cell),
                                          bottom(j.cell), 0.65f)
                                  .id());
            return;
        }
        case PieceKind::Sign: {
            if (i >= layout.signs.size()) return;
            const campaign::MineSign& s = layout.signs[i];
            // A sign without an entry in sign_texts gets an empty, unlit text and so the dark
            // sprite.
            const SignText text = i < in.scene->sign_texts.size() ? in.scene->sign_texts[i] : SignText{};
            const float x = centre_x(s.cell), y = 4.0f + bottom(s.cell);
            spawned.push_back(world_piece(commands, in, text.lit ? kSignLit : kSign, x, y, z_row(y) + 0.03f).id());
            // Without a UI root the sign still stands in the world, just with no label.
            if (in.scene->ui_root) spawn_sign_label(commands, in, x, y, text, spawned);
            return;
        }
        case PieceKind::Plate: {
            // The layout's plates and the scene's plate infos are matched by index, so the item
            // must lie within both lists.
            if (i >= layout.plates.size() || i >= in.scene->plates.size()) return;
            const campaign::MinePlate& plate = layout.plates[i];
            const PlateInfo& info = in.scene->plates[i];
            // The foot of the plate's sprite is 19 px above the cell's bottom edge: in row 2, 3 -
            // 32 = -29 against -48.
            const float x = centre_x(plate.cell), y = 3.0f - float(plate.cell[1]) * 16.0f;
            engine::EntityCommands e = world_piece(commands, in, info.sprite, x, y, z_row(y) + 0.02f);
            e.insert(Anim{info.sprite, info.frames, 5.0f});
            // The component is added just for plates that have a light, so its presence marks the
            // sprites that shine.
            if (info.light) e.insert(PortalLight{info.light->radius, info.light->intensity, info.light->color});
            spawned.push_back(e.id());
            if (in.scene->ui_root) spawn_plate(commands, in, plate, info, spawned);
            return;
        }
    }
}

}  // namespace kestrova::client::campaign_map
