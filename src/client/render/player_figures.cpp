/*
 * Chooses and places the sprites that make up each player: body, ground shadow and four race
 * layers. The rules for sprite ids, colours and depths are plain functions of the game state, and
 * two chained systems apply them to the entities of each slot. Both systems first gather a
 * FigureFrame from the world and compute the same pose per slot, so the layers line up with the
 * body. Entities whose slot has no player are hidden rather than removed.
 */
#include "client/render/player_figures.hpp"

#include <algorithm>
#include <cmath>

#include "client/records/match.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/render.hpp"
#include "client/render/systems.hpp"
#include "client/render/worn_looks.hpp"
#include "client/render/writes.hpp"
#include "client/ui/palette.hpp"

namespace kestrova::client::render {

namespace {

using Rgb = std::array<float, 3>;
// Sprite ids are computed from these bases, so they must match the layout of the sprite table.
constexpr std::uint32_t kOutfits = 4963, kRaces = 9803, kRaceStride = 161, kCatalogueRows = 106;
// Offsets inside one race block. The views of the back come first, then 68 ids each for body and
// clothing (3 to 70 and 71 to 138), then 12 for faces, then the hats.
constexpr std::uint32_t kBody = 3, kClothing = 71, kFaces = 139, kHat = 151, kHatRaised = 3;

// Back and hat views: 0 facing down, 1 up, 2 sideways.
std::uint32_t view_of(core::Dir d) { return d == core::Dir::Down ? 0 : d == core::Dir::Up ? 1 : 2; }

}  // namespace

// Slots cycle through the four races, so slot 5 gets race 1, Goblin.
Race default_race(std::size_t slot) { return static_cast<Race>(slot % 4); }

// Relies on the numeric order of Race: Goblin is 1, so its block starts at 9803 + 161 = 9964.
std::uint32_t race_block(Race race) { return kRaces + kRaceStride * static_cast<std::uint32_t>(race); }

// Each sheet spans 68 ids, so index 2 starts at 4963 + 136 = 5099. A row outside the catalogue
// falls back to the first sheet, and an index past 67 is held at the last one, which keeps the
// result below the race blocks.
std::uint32_t outfit_sheet(WornOutfit o) {
    return o.row >= kCatalogueRows ? kOutfits : kOutfits + 68 * std::min<std::uint32_t>(o.index, 67);
}

// An outfit replaces the race's body altogether; the same frame number works in either sheet
// because both are laid out alike.
std::uint32_t body_sprite(std::uint32_t frame, std::optional<WornOutfit> outfit, Race race) {
    return (outfit ? outfit_sheet(*outfit) : race_block(race) + kBody) + frame;
}

std::array<float, 3> player_color(const core::Game& game, std::size_t slot) {
    if (game.mode == core::Mode::BattleRoyale) {
        std::size_t i = slot;
        // In team matches the palette is indexed by team, so team mates share a colour. A slot
        // without a player keeps its own number as the index.
        if (game.rules.team_size > 1 && slot < game.players.size()) i = game.players[slot].team;
        return ui::palette_rgb(i);
    }
    return ui::slot_rgb(slot);
}

// Depth offsets stack the layers around the body at 0: back behind it, then clothing, face and hat
// in front. Dead players are treated as facing down, and the layers leave at different times: the
// face after dead step 17, the back and hat after 29, while clothing stays as long as the pose is
// visible.
LayerLook layer_look(Layer layer, Race race, const core::Player& p, bool visible, Face face, std::uint32_t frame) {
    const std::uint32_t r = race_block(race);
    const std::uint32_t view = p.alive ? view_of(p.facing) : 0;
    const std::uint16_t dead = p.dead_steps;
    LayerLook look;
    switch (layer) {
        case Layer::Back:
            look.shown = visible && (p.alive || dead <= 29);
            look.sprite = r + view;
            // Seen from behind, the back layer moves to 0.00015, in front of the body and clothing
            // (0.0001) but still behind the hat (0.0003).
            look.dz = p.alive && p.facing == core::Dir::Up ? -0.0001f + 0.00025f : -0.0001f;
            break;
        case Layer::Clothing:
            look.shown = visible;
            look.sprite = r + kClothing + frame;
            look.dz = 0.0001f;
            break;
        case Layer::Face: {
            look.shown = visible && (p.alive ? p.facing != core::Dir::Up : dead <= 17);
            const bool side = p.alive && (p.facing == core::Dir::Left || p.facing == core::Dir::Right);
            // Faces come in pairs, front then side: face number 2 seen from the side is offset 2 *
            // 2 + 1 = 5.
            look.sprite = r + kFaces + 2 * static_cast<std::uint32_t>(face) + (side ? 1 : 0);
            look.dz = 0.0002f;
            break;
        }
        case Layer::Hat:
            look.shown = visible && (p.alive || dead < 30);
            // A cheering player gets the raised hat whichever way they face.
            look.sprite = r + kHat + (face == Face::Cheer ? kHatRaised : view);
            look.dz = 0.0003f;
            break;
    }
    return look;
}

// The shadow shrinks with both the pose's lift and the flight height, down to 0.72 at the least.
// Lift 1 at height 14 gives 0.91 * 0.9 = 0.819; lift 0 at height 70 would give 0.5 and is held at
// 0.72.
ShadowPlace shadow_place(const session::Interp& interp, std::size_t slot, const core::Player& p, float lift) {
    ShadowPlace s;
    s.shown = p.alive && figure_present(p);
    const auto pt = figure_point(interp, slot, p);
    const float h = flight_height(interp, slot, p);
    s.x = snap(pt[0]);
    s.y = snap(pt[1] - 4) + 1;
    // In flight the shadow moves from ground depth up to 20.6, so it is drawn over what lies
    // between.
    s.z = h > 0 ? 20.6f : 2.5f;
    s.scale = std::max((1 - 0.09f * lift) * (1 - h / 140.0f), 0.72f);
    return s;
}

}  // namespace kestrova::client::render

namespace kestrova::client::render {

namespace {

namespace er = engine::render;

// The pose says whether its tint is already linear; picking the wrong constructor would shift the
// colour.
er::Color tint_color(const PlayerPose& pose) {
    const auto& c = pose.tint.rgb;
    return pose.tint.linear ? er::linear(c[0], c[1], c[2], pose.alpha) : er::srgb(c[0], c[1], c[2], pose.alpha);
}

// Holds references into the world's resources, so it must not be kept beyond the system call that
// built it.
struct FigureFrame {
    const core::Game& game;
    const session::Interp& interp;
    const PlayerMoods& moods;
    WornLooks looks;
    settings::EffectsLevel effects;
    float now;
};

// Interpolation data is optional. The caller passes an empty stand-by that lives as long as the
// frame, since the frame may refer to it.
FigureFrame figure_frame(const engine::World& world, const session::Interp& none) {
    const auto* interp = world.get_resource<session::Interp>();
    return {world.resource<session::Match>().game, interp ? *interp : none, world.resource<PlayerMoods>(),
            worn_looks(world), effects_level(world), real_now(world)};
}

void apply_pose(const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
                const core::Player& p, const PlayerPose& pose, float z, const er::Color& color) {
    // Sideways frames are shared by left and right, and left is the mirrored one. The dead are
    // never mirrored.
    set_flip(sprite, p.alive && p.facing == core::Dir::Left);
    set_tint(sprite, color);
    set_placement(tf, {pose.x, pose.y, z, pose.rotation, pose.scale_x, pose.scale_y});
}

// One body serves all four layers; the marker type selects the entities and carries their slot.
template <typename Marker>
void draw_layer(engine::World& world, const FigureFrame& f, Layer layer) {
    world.query<const Marker, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Marker& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // An outfit is a whole body sheet: the race layers stay hidden under it.
            if (m.slot >= f.game.players.size() || m.slot >= kMoodSlots || slot_outfit(f.looks, m.slot)) {
                return set_shown(vis, false);
            }
            const core::Player& p = f.game.players[m.slot];
            const PlayerPose pose = player_pose(f.game, f.effects, f.interp, f.moods, f.now, m.slot, p);
            const std::uint32_t frame = player_frame(f.game, f.moods, m.slot, p);
            const auto face = static_cast<Face>(f.moods.face[m.slot]);
            const LayerLook look = layer_look(layer, slot_race(f.looks, m.slot), p, pose.visible, face, frame);
            if (!look.shown) return set_shown(vis, false);
            set_sprite(sprite, look.sprite);
            er::Color color = tint_color(pose);
            // Clothing alone takes the player's colour. It is sRGB, so it is decoded before being
            // multiplied by the pose tint: a channel of 0.5 becomes about 0.214.
            if (layer == Layer::Clothing) {
                const auto pc = player_color(f.game, m.slot);
                const er::Color tint = color;
                color = er::linear(er::srgb_to_linear(pc[0]) * tint.r, er::srgb_to_linear(pc[1]) * tint.g,
                                   er::srgb_to_linear(pc[2]) * tint.b, tint.a);
            }
            apply_pose(sprite, tf, p, pose, pose.z + look.dz, color);
            set_shown(vis, true);
        });
}

// Bodies go first because that pass records each slot's lift, which the shadow pass then reads. A
// slot without a body sprite keeps lift 0.
void draw_player_bodies(engine::World& world) {
    const session::Interp none;
    const FigureFrame f = figure_frame(world, none);
    std::array<float, kMoodSlots> lift{};
    world.query<const PlayerSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const PlayerSprite& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // The second bound protects the lift array here, which has kMoodSlots entries.
            if (m.slot >= f.game.players.size() || m.slot >= kMoodSlots) return set_shown(vis, false);
            const core::Player& p = f.game.players[m.slot];
            const PlayerPose pose = player_pose(f.game, f.effects, f.interp, f.moods, f.now, m.slot, p);
            set_sprite(sprite, body_sprite(player_frame(f.game, f.moods, m.slot, p),
                                                          slot_outfit(f.looks, m.slot), slot_race(f.looks, m.slot)));
            apply_pose(sprite, tf, p, pose, pose.z, tint_color(pose));
            set_shown(vis, pose.visible);
            // Recorded even when the pose is hidden, as the shadow decides its own visibility.
            lift[m.slot] = pose.lift;
        });
    world.query<const PlayerShadow, er::Transform, er::Visibility>().each(
        [&](const PlayerShadow& m, const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= f.game.players.size() || m.slot >= kMoodSlots) return set_shown(vis, false);
            const ShadowPlace s = shadow_place(f.interp, m.slot, f.game.players[m.slot], lift[m.slot]);
            if (!s.shown) return set_shown(vis, false);
            const er::Transform& t = tf.get();
            // Compared through get() first, so a shadow at rest is not written.
            if (t.translation[0] != s.x || t.translation[1] != s.y || t.translation[2] != s.z) {
                tf->translation[0] = s.x;
                tf->translation[1] = s.y;
                tf->translation[2] = s.z;
            }
            // Changes of scale up to 0.002 are ignored. The comparison is with the scale last
            // written, so small steps add up until they pass the limit instead of being lost.
            if (std::abs(t.scale[0] - s.scale) > 0.002f) {
                tf->scale[0] = s.scale;
                tf->scale[1] = s.scale;
            }
            set_shown(vis, true);
        });
}

// One frame serves all four layers. Their stacking comes from the depth offsets, not from the
// order of these calls.
void draw_race_layers(engine::World& world) {
    const session::Interp none;
    const FigureFrame f = figure_frame(world, none);
    draw_layer<RaceBack>(world, f, Layer::Back);
    draw_layer<RaceOutfit>(world, f, Layer::Clothing);
    draw_layer<RaceFace>(world, f, Layer::Face);
    draw_layer<RaceHat>(world, f, Layer::Hat);
}

}  // namespace

engine::SystemConfigs figure_systems() { return engine::chain(draw_player_bodies, draw_race_layers); }

}  // namespace kestrova::client::render
