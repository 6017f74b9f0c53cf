// What a campaign level shows of what just happened: every hit, death,
// door, miner and boss cue of the frame's steps puffs, throws a ring of
// particles, pops up a short animation or shakes the screen.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render_campaign/bits.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/session/session.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/app/app.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::render_campaign {

namespace {

namespace er = engine::render;
namespace ev = core::ev;

struct Rgb {
    float r = 1, g = 1, b = 1;  // sRGB
};
constexpr Rgb kWhite{};

// `sprite` is the first of a run of neighbouring pictures that the particles take in turn, and
// `speed` is a top value: each particle gets between 0.7 and 1.0 of it.
struct Ring {
    std::uint32_t count = 0;
    float speed = 0;
    std::uint32_t sprite = 0;
    Rgb colour;
};

struct DeathRing {
    std::string_view key;
    Ring ring;
};

// Each row reads key, particle count, speed, first sprite, colour. The order of rows is free,
// because each key appears once and the lookup compares whole keys.
constexpr DeathRing kDeathRings[] = {
    {"eco", {7, 40, 3607, {0.8f, 0.95f, 1.0f}}},      {"cao", {7, 50, 2649, {1.0f, 0.85f, 0.4f}}},
    {"olho", {7, 50, 2649, {0.65f, 0.85f, 1.0f}}},    {"roda", {9, 60, 2657, {1.0f, 0.75f, 0.4f}}},
    {"alma", {7, 34, 3271, {0.75f, 0.9f, 1.0f}}},     {"cabo", {8, 52, 2657, {0.85f, 0.95f, 1.0f}}},
    {"sapo", {7, 38, 2652, {0.7f, 0.9f, 1.0f}}},      {"lasca", {7, 50, 2649, {0.65f, 0.85f, 1.0f}}},
    {"lesma", {7, 38, 2652, {0.85f, 0.8f, 0.75f}}},   {"cupim", {7, 40, 3085, kWhite}},
    {"freio", {8, 52, 2657, {0.85f, 0.95f, 1.0f}}},   {"falso", {7, 50, 2649, {1.0f, 0.85f, 0.4f}}},
    {"nuvem", {4, 24, 2652, kWhite}},                 {"ninho", {9, 54, 2649, {0.9f, 0.7f, 1.0f}}},
    {"aranha", {7, 38, 2652, {0.85f, 0.8f, 0.75f}}},  {"enguia", {7, 38, 2652, {0.7f, 0.9f, 1.0f}}},
    {"sapador", {7, 38, 2652, {0.85f, 0.8f, 0.75f}}}, {"vagalume", {8, 52, 2657, {1.0f, 0.9f, 0.45f}}},
    {"lasquinha", {7, 50, 2649, {0.65f, 0.85f, 1.0f}}}, {"clandestino", {7, 50, 2649, {1.0f, 0.85f, 0.4f}}},
    {"salamandrinha", {9, 56, 2657, {1.0f, 0.6f, 0.3f}}},
};
constexpr Ring kDefaultDeathRing{7, 46, 2649, kWhite};

// A kind without a row, or the empty key of a missing definition, gets the default ring, so a new
// kind works before it has its own entry.
Ring death_ring(std::string_view key) {
    for (const DeathRing& d : kDeathRings)
        if (d.key == key) return d.ring;
    return kDefaultDeathRing;
}

// A world point, where y grows upwards; grid rows and the positions of players and bosses grow
// downwards, so conversions negate y.
struct At {
    float x = 0, y = 0;
};
// Cells are 16 units wide: cell (2, 3) has its centre at (40, -56), and `up` lifts the point from
// there.
At centre(std::int32_t x, std::int32_t y, float up = 0) {
    return {16.0f * static_cast<float>(x) + 8, -(16.0f * static_cast<float>(y) + 8) + up};
}
// The middle of the cell's lower edge, where things standing on the floor touch it: cell (2, 3)
// gives (40, -64).
At bottom(std::int32_t x, std::int32_t y, float up = 0) {
    return {16.0f * static_cast<float>(x) + 8, -16.0f * static_cast<float>(y + 1) + up};
}

// Everything one frame's events spawn goes through here.
struct Effects {
    // Holds references into the world and to the command queue, so an Effects lives only for the
    // one system call that builds it.
    engine::Commands& commands;
    const assets::GameAssets& assets;
    const core::Game& game;
    std::span<const core::EnemyDef> defs;
    engine::World& world;
    // One time for all the frame's events, stamped as the birth of each bit, so effects from the
    // same frame start together.
    float now = 0;
    // Only ring reads this flag; puff, animation and add_shake make their calls whatever its
    // value.
    bool on = true;  // effects above Minimal

    // Shakes add up over the events of a frame but stop at 1: a level of 0.35 plus 0.8 ends at 1,
    // not 1.15. Without the resource nothing happens.
    void add_shake(float a) const {
        if (auto shake = world.get_resource_mut<camera::Shake>()) shake->level = std::min(shake->level + a, 1.0f);
    }
    void puff(At p) const { spawn_poof(commands, assets, now, p.x, p.y); }

    // Particle i of n flies out at its own angle and speed and rises.
    void ring(const Ring& r, At p, std::uint32_t variants = 3, const er::Color* linear = nullptr) const {
        if (!on) return;
        // `linear` is for a caller that has already converted its colour; it replaces the ring's
        // own sRGB colour, which would otherwise be converted here.
        const er::Color tint = linear ? *linear : er::srgb(r.colour.r, r.colour.g, r.colour.b);
        for (std::uint32_t i = 0; i < r.count; ++i) {
            // Gives lifetimes of 0.45, 0.53 and 0.61 in turn, so the ring thins out instead of
            // vanishing at once. It is separate from `variants`, which only cycles the picture.
            const std::uint32_t v = i % 3;
            // Spreads the particles evenly, with 0.3 of a gap as offset so that none starts
            // exactly to the right: five particles leave at 21.6, 93.6, 165.6 degrees and so on. A
            // count of zero never reaches this division.
            const float angle = (static_cast<float>(i) + 0.3f) * 2 * std::numbers::pi_v<float> / static_cast<float>(r.count);
            // Multiplying by 7 before the remainder mixes the speeds: particles 0 to 4 get factors
            // 0.7, 0.85, 1.0, 0.775 and 0.925, so neighbours don't form a smooth spiral.
            const float speed = r.speed * (0.7f + 0.075f * static_cast<float>((7 * i) % 5));
            BitSpawn b;
            // `variants` must be at least 1, or the remainder divides by zero.
            b.sprite = r.sprite + i % variants;
            b.at = {p.x, p.y, 21.98f};
            b.rgb = {tint.r, tint.g, tint.b};
            b.bit.vel[0] = speed * std::cos(angle);
            // Flattens the circle and lifts it: the vertical speed runs from -0.1 to 1.5 times
            // `speed`, so even the lowest particles hardly start downwards.
            b.bit.vel[1] = speed * (0.8f * std::sin(angle) + 0.7f);
            b.bit.life = 0.45f + 0.08f * static_cast<float>(v);
            b.bit.gravity = 150, b.bit.alpha = 1, b.bit.born = now;
            spawn_bit(commands, assets, b);
        }
    }
    // Spawns a single bit that plays `frames` pictures from `first` on. Callers pair a bottom
    // anchor with a point from bottom() and a centred one with centre(); mixing them would shift
    // the picture against its cell.
    void animation(std::uint32_t first, std::uint64_t frames, float life, bool bottom_anchor, At p, float z,
                   float vx = 0, float vy = 0) const {
        BitSpawn b;
        b.sprite = first, b.bottom = bottom_anchor;
        b.at = {p.x, p.y, z};
        b.bit.frames = Bit::Frames{first, frames};
        b.bit.vel[0] = vx, b.bit.vel[1] = vy;
        b.bit.life = life, b.bit.alpha = 1, b.bit.born = now;
        spawn_bit(commands, assets, b);
    }

    // The event's kind is an index into the loaded definitions. One past the end gives null, and
    // the handlers then fall back to their general look.
    const core::EnemyDef* def(std::uint8_t kind) const { return kind < defs.size() ? &defs[kind] : nullptr; }
    // Null outside a campaign level or when the level has no boss, so callers that need its
    // position must test the result.
    const core::BossState* boss() const {
        const auto* level = core::mode_as<core::LevelState>(game);
        return level && level->boss ? &*level->boss : nullptr;
    }

    // Sends a splash outwards from each water cell among the eight neighbours of (x, y); the
    // middle cell is left out.
    void splash(std::int32_t x, std::int32_t y) const {
        if (game.mode == core::Mode::BattleRoyale) return;
        const core::MapLayout& layout = core::trick_grid(game);
        for (std::int32_t dy = -1; dy <= 1; ++dy)
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                const std::int32_t cx = x + dx, cy = y + dy;
                // The game's size and the layout's are checked separately because the index below
                // is built with the layout's width: in a layout 20 wide, column 20 would land on
                // the first cell of the next row.
                if ((dx == 0 && dy == 0) || cx < 0 || cy < 0 || cx >= game.width || cy >= game.height) continue;
                if (cx >= layout.width || cy >= layout.height) continue;
                const auto i = static_cast<std::size_t>(cy) * static_cast<std::size_t>(layout.width) +
                               static_cast<std::size_t>(cx);
                // The index is tested before the read, so a cell list shorter than width times
                // height simply gives no splash there.
                if (i >= layout.trick_cells.size() || layout.trick_cells[i].tag != core::TrickTag::Water) continue;
                // The drift follows the neighbour's direction with y turned round: the cell up and
                // to the right (dx 1, dy -1) moves at (6, 6).
                animation(3544, 3, 0.55f, true, bottom(cx, cy), 2.6f, 6.0f * static_cast<float>(dx),
                          -6.0f * static_cast<float>(dy));
            }
    }

    // The boss's brain selects the look and the cue selects an entry in it. Popup and burst are
    // optional and independent, so a cue may show either, both or just a shake.
    void cue(const ev::BossCue& e) const {
        const render_chefes::CueLook look = render_chefes::boss_look(e.brain).event_cue(e.cue);
        add_shake(look.shake);
        if (look.popup && look.popup->frames > 0)
            animation(static_cast<std::uint32_t>(look.popup->sprite), look.popup->frames, look.popup->life, true,
                      bottom(e.x, e.y, look.popup->dy), 21.98f);
        if (look.burst && look.burst->count > 0) {
            const auto& b = *look.burst;
            // Converted here and handed to ring by address, which is why the ring's own colour is
            // only a white filler. The pointer is used just during that call.
            const er::Color tint = er::srgb(b.colour[0], b.colour[1], b.colour[2]);
            ring({static_cast<std::uint32_t>(b.count), b.speed, static_cast<std::uint32_t>(b.sprite), kWhite},
                 centre(e.x, e.y), static_cast<std::uint32_t>(std::max<std::uint64_t>(b.variants, 1)), &tint);
        }
    }

    // Unpacks the variant so that handle is instantiated with the concrete event type.
    void operator()(const core::GameEvent& event) const {
        std::visit([&](const auto& e) { handle(e); }, event);
    }

    // The chain is settled at compile time, so each branch may use fields that only its own event
    // type has. There is no final else: a type without a branch shows nothing, and a newly added
    // one compiles without any notice.
    template <typename E>
    void handle(const E& e) const {
        using T = std::decay_t<E>;
        if constexpr (std::is_same_v<T, ev::EnemyHurt>) {
            puff(bottom(e.x, e.y));
            const core::EnemyDef* d = def(e.kind);
            if (d && d->id == "roda") ring({7, 50, 2657, {1.0f, 0.75f, 0.4f}}, centre(e.x, e.y));
            else ring({5, 40, 2649, {0.4f, 0.95f, 0.75f}}, centre(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::EnemyDied>) {
            puff(bottom(e.x, e.y));
            const core::EnemyDef* d = def(e.kind);
            // The view points into the definition's id, which outlives this call; without a
            // definition it is empty and leads to the default ring.
            const std::string_view key = d ? std::string_view(d->id) : std::string_view{};
            ring(death_ring(key), centre(e.x, e.y));
            // These two kinds add their own animation on top of the ring above, drifting slowly
            // upwards.
            if (key == "nuvem") animation(3424, 6, 0.55f, true, bottom(e.x, e.y, 8), 21.98f, 0, 4);
            if (key == "ninho") {
                add_shake(0.25f);
                animation(3702, 4, 0.7f, true, bottom(e.x, e.y), 21.98f, 0, 4);
            }
        } else if constexpr (std::is_same_v<T, ev::EnemyBump>) {
            add_shake(0.1f), puff(bottom(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::DoorPowered>) {
            add_shake(0.08f), ring({5, 34, 2657, kWhite}, centre(e.x, e.y, 12));
        } else if constexpr (std::is_same_v<T, ev::EnemySpawned>) {
            puff(bottom(e.x, e.y)), ring({6, 36, 2652, kWhite}, centre(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::SwitchHit>) {
            // Switching off gives no particles.
            if (e.on) ring({6, 42, 2657, kWhite}, centre(e.x, e.y, 10));
        } else if constexpr (std::is_same_v<T, ev::DoorOpened>) {
            puff(bottom(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::PlayerRevived>) {
            // The index comes from the event, so it is checked before it is used on the player
            // list.
            if (e.player >= game.players.size()) return;
            const core::Player& p = game.players[e.player];
            // Positions count sixteenths of a world unit: a player x of 640 is 40 units, the
            // middle of column 2.
            const At at{static_cast<float>(p.x) / 16, -static_cast<float>(p.y) / 16};
            puff({at.x, at.y - 4});
            ring({9, 54, 2652, {0.95f, 0.93f, 0.88f}}, at);
        } else if constexpr (std::is_same_v<T, ev::BossStage>) {
            // Entering stage 0 doesn't shake the screen; any other stage does.
            if (e.stage != 0) add_shake(0.3f);
        } else if constexpr (std::is_same_v<T, ev::BossBump>) {
            add_shake(0.5f);
            // Uses the boss's position in the current state, so if the level no longer holds a
            // boss only the shake remains.
            if (const core::BossState* b = boss()) {
                const At o{static_cast<float>(b->x) / 16, -static_cast<float>(b->y) / 16};
                puff(o), ring({8, 60, 2652, kWhite}, o);
            }
        } else if constexpr (std::is_same_v<T, ev::BossHit>) {
            add_shake(0.35f), puff(bottom(e.x, e.y)), ring({8, 70, 2657, kWhite}, centre(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::BossRock>) {
            add_shake(0.12f), puff(bottom(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::BossDied>) {
            add_shake(0.8f);
            // Takes the place from the boss state as well, and skips the ring when there is none.
            if (const core::BossState* b = boss())
                ring({16, 90, 2657, kWhite}, {static_cast<float>(b->x) / 16, -static_cast<float>(b->y) / 16});
        } else if constexpr (std::is_same_v<T, ev::MinerFreed>) {
            puff(bottom(e.x, e.y)), add_shake(0.05f), ring({6, 40, 2769, kWhite}, centre(e.x, e.y, 6));
        } else if constexpr (std::is_same_v<T, ev::MinerStunned>) {
            puff(bottom(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::MinerDelivered>) {
            puff(bottom(e.x, e.y)), ring({7, 48, 2657, {0.55f, 1.0f, 0.7f}}, centre(e.x, e.y, 8));
        } else if constexpr (std::is_same_v<T, ev::TargetDestroyed>) {
            add_shake(0.2f), puff(bottom(e.x, e.y)), ring({9, 56, 2649, {1.0f, 0.8f, 0.55f}}, centre(e.x, e.y, 6));
        } else if constexpr (std::is_same_v<T, ev::WaveArrived>) {
            add_shake(0.15f);
        } else if constexpr (std::is_same_v<T, ev::ElevatorArriving>) {
            add_shake(0.25f);
        } else if constexpr (std::is_same_v<T, ev::EnemyIgnited>) {
            ring({6, 38, 2657, {1.0f, 0.85f, 0.4f}}, centre(e.x, e.y, 11));
        } else if constexpr (std::is_same_v<T, ev::EnemyPlanted>) {
            puff(bottom(e.x, e.y)), ring({5, 30, 2652, kWhite}, centre(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::EnemySplit>) {
            // Set at 21.97, a hair off the 21.98 of the ring's particles, so the two never share a
            // depth.
            animation(2853, 3, 0.4f, false, centre(e.x, e.y), 21.97f);
            ring({5, 44, 2649, {0.65f, 0.85f, 1.0f}}, centre(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::RayAiming>) {
            add_shake(0.04f);
        } else if constexpr (std::is_same_v<T, ev::RayFired>) {
            add_shake(0.18f), ring({6, 56, 2657, {0.7f, 0.9f, 1.0f}}, centre(e.x, e.y, 8));
        } else if constexpr (std::is_same_v<T, ev::TermiteAte>) {
            puff(bottom(e.x, e.y)), ring({7, 36, 3085, kWhite}, centre(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::SpiderLanded>) {
            add_shake(0.1f), puff(bottom(e.x, e.y)), ring({6, 40, 2652, kWhite}, centre(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::StowawayJumped> || std::is_same_v<T, ev::MimicWoke>) {
            add_shake(0.06f), puff(bottom(e.x, e.y)), ring({5, 34, 2652, kWhite}, centre(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::GhostVanished> || std::is_same_v<T, ev::GhostAppeared>) {
            ring({5, 26, 3271, {0.75f, 0.9f, 1.0f}}, centre(e.x, e.y, 4));
        } else if constexpr (std::is_same_v<T, ev::WhipCracked>) {
            add_shake(0.12f), ring({5, 48, 2657, {0.85f, 0.95f, 1.0f}}, centre(e.x, e.y, 8));
        } else if constexpr (std::is_same_v<T, ev::EnemyHeated> || std::is_same_v<T, ev::EnemyImmune>) {
            ring({5, 36, 2657, {1.0f, 0.65f, 0.3f}}, centre(e.x, e.y, 6));
        } else if constexpr (std::is_same_v<T, ev::CloudHisses>) {
            puff(bottom(e.x, e.y));
        } else if constexpr (std::is_same_v<T, ev::EelSurfaced> || std::is_same_v<T, ev::EelBit>) {
            puff(bottom(e.x, e.y)), ring({5, 32, 2652, {0.7f, 0.9f, 1.0f}}, centre(e.x, e.y, 4));
        } else if constexpr (std::is_same_v<T, ev::FrogSplash>) {
            add_shake(0.08f), puff(bottom(e.x, e.y)), splash(e.x, e.y);
        } else if constexpr (std::is_same_v<T, ev::BossCue>) {
            cue(e);
        }
    }
};

// Leaves before fetching any other resource when the frame brought no events. Otherwise it handles
// them in list order, which the shake cap makes harmless: the sum ends the same whichever comes
// first.
void event_effects(engine::World& world, engine::Commands& commands) {
    const auto* frame = world.get_resource<session::FrameEvents>();
    if (!frame || frame->events.empty()) return;
    // The values are given by position, so they must follow the order in which Effects declares
    // its members.
    const Effects fx{commands,
                     world.resource<assets::GameAssets>(),
                     world.resource<session::Match>().game,
                     core::loaded_enemies(core::campaign_data()),
                     world,
                     render::real_now(world),
                     render::effects_level(world) != settings::EffectsLevel::Minimal};
    for (const core::GameEvent& e : frame->events) fx(e);
}

}  // namespace

engine::SystemConfigs event_effect_systems() { return event_effects; }

}  // namespace kestrova::client::render_campaign
