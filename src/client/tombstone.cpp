/*
 * Shows a stone sprite for each player slot whose player is down. Entering the match spawns the
 * whole pool hidden, and every frame in InGame, after the draw set, the update asks stone_look
 * about each slot and copies the answer onto that slot's sprite or hides it. stone_look only reads
 * the game and the worn looks and keeps nothing between frames, so a stone disappears on the first
 * update after its slot stops qualifying.
 */
#include "client/tombstone.hpp"

#include "client/assets/assets.hpp"
#include "client/looks.hpp"
#include "client/records/app_state.hpp"
#include "client/render/render.hpp"
#include "client/render/writes.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::tombstone {

namespace {

namespace er = engine::render;

// A player record whose x is this is not on the arena.
inline constexpr std::int32_t kOffArena = -1000000;
inline constexpr float kStoneZ = 1.6f;

void spawn_tombstones(engine::World& world, engine::Commands& commands) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!assets) return;
    for (std::uint64_t s = 0; s < kStones; ++s) {
        // Sprite and position only matter once the update shows the stone, and it writes both
        // first.
        sprites::Sprite sprite = sprites::world_sprite(*assets, 9799);
        sprite.color = er::linear(1, 1, 1, 1);
        sprite.anchor = er::Anchor::bottom_center();
        commands.spawn(std::move(sprite), er::Transform::from_xyz(0, 0, kStoneZ), er::Visibility::Hidden,
                       TombstoneSprite{s}, engine::StateScoped<AppState>{AppState::InGame});
    }
}

void update_tombstones(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    if (!match) return;
    const core::Game& game = match->game;
    const auto* worn = world.get_resource<looks::Worn>();
    world.query<const TombstoneSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const TombstoneSprite& stone, const engine::Mut<sprites::Sprite>& sprite,
            const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            const auto look = stone_look(game, worn, stone.slot);
            if (!look) return render::set_shown(vis, false);
            render::set_sprite(sprite, look->sprite);
            render::move_to(tf, look->x, look->y, kStoneZ);
            render::set_tint(sprite, er::linear(1, 1, 1, look->alpha));
            render::set_shown(vis, true);
        });
}

// Arithmetic shift: positions left of or above the arena fall in negative cells.
float floor_cell(std::int32_t position) { return static_cast<float>(position >> 8); }

}  // namespace

std::optional<StoneLook> stone_look(const core::Game& game, const looks::Worn* worn, std::uint64_t slot) {
    if (game.mode == core::Mode::Campaign || core::mode_as<core::LevelState>(game)) return std::nullopt;
    // The pool has 32 stones whatever the number of players, so slots past the end must be turned
    // away before indexing.
    if (slot >= game.players.size() || !worn) return std::nullopt;
    const core::Player& p = game.players[slot];
    if (p.alive || p.x == kOffArena) return std::nullopt;
    if (p.death_cause && p.death_cause->kind == core::DeathCauseKind::Quit) return std::nullopt;
    const auto item = looks::worn_item(*worn, looks::kTombstoneKind, slot);
    if (!item) return std::nullopt;
    StoneLook look;
    // An item outside the catalogue gets style 0, and styles above 3 share the last stone, so
    // style 5 draws 9802.
    const std::uint8_t style = *item < protocol::kCosmeticCount ? protocol::cosmetic_kind_index(*item) : 0;
    look.sprite = 9799 + std::min<sprites::SpriteId>(style, 3);
    // Positions have 256 steps to a cell and a cell is 16 units wide: x 896 is cell 3, drawn at
    // 56, its middle. World y grows upwards while rows count down, so y 512 is row 2 and its
    // bottom edge lies at -48.
    look.x = 16.0f * floor_cell(p.x) + 8.0f;
    look.y = -16.0f * (floor_cell(p.y) + 1.0f);
    look.alpha = game.mode == core::Mode::Paint ? 0.5f : 1.0f;
    return look;
}

engine::SystemConfigs stone_frame() { return update_tombstones; }

void plugin(engine::App& app) {
    app.on_enter(AppState::InGame, spawn_tombstones);
    app.add_systems(engine::Update,
                    stone_frame()
                        .run_if(engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>())
                        .after(render::RenderSet::Draw));
}

}  // namespace kestrova::client::tombstone
