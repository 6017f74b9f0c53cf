// The locomotive: an engine pulling up to four cars round its rails, the
// couplings between them, smoke from its stack, the signals at the junctions
// of a coming run, steam blown beside it and the boiler glowing open; the
// cars burn once it is angry, or the one carrying a swallowed bomb does.

#include <array>
#include <cstdlib>

#include "client/render_chefes/look_rules.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::client::render_chefes {

namespace {
namespace train {  // its own names, beside the other looks' in one unity batch

using core::BossPhaseKind;

// By direction: Up, Down, Left, Right; the side pictures are mirrored for Left.
constexpr std::array<std::uint64_t, 4> kEngine{4245, 4241, 4249, 4249};
// Indexed by core::Dir like the other tables, so their order must match its values. The boiler and
// car entries each start a run of two pictures, the engine's a run of four.
constexpr std::array<std::uint64_t, 4> kBoiler{4287, 4285, 4289, 4289};
constexpr std::array<std::uint64_t, 4> kCar{4255, 4253, 4257, 4257};
constexpr std::array<std::uint64_t, 4> kBurning{4261, 4259, 4263, 4263};
constexpr std::uint64_t kCouplingAcross = 4265;
constexpr std::uint64_t kCouplingAlong = 4266;
constexpr std::uint64_t kSmoke = 4267;
constexpr std::uint64_t kSignalClear = 4277;
constexpr std::uint64_t kSignalTurn = 4280;
constexpr std::uint64_t kSteam = 2460;
constexpr std::uint64_t kBombMarker = 51;
// Slot 0 is the engine and the cars follow by their number. Couplings have 5 to 8, smoke 9 and 10,
// the bomb marker 11, signals 12 to 15 and steam 16 to 21.
constexpr std::size_t kFirstCouplingSlot = 5;
constexpr std::size_t kFirstSmokeSlot = 9;
constexpr std::size_t kMarkerSlot = 11;
constexpr std::size_t kFirstSignalSlot = 12;
constexpr std::size_t kSignals = 4;
constexpr std::size_t kFirstSteamSlot = 16;
constexpr std::size_t kSteamSlots = 6;
// The sixth marker rides while a swallowed bomb does: col the car, timer its steps.
constexpr std::size_t kBombPiece = 5;

bool side(core::Dir d) { return d == core::Dir::Left || d == core::Dir::Right; }

// A piece that is lost keeps its index with here left false, so the remaining cars do not change
// slots; test here before using the position.
struct Place {
    float x = 0, y = 0;
    core::Dir dir = core::Dir::Down;
    bool here = false;
};

// The train's places in world units, moved with the body's smoothing.
std::array<Place, core::kTrainPieces> places_of(const BossView& view) {
    const core::TrainPlacements at = core::train_car_positions(view.boss);
    // The gap between the smoothed body and its true position, added to every piece so the train
    // moves as one. With boss.x 2560, which is 160 units, and a view at 158.5, each piece shifts
    // by -1.5.
    const float ox = view.pos[0] - static_cast<float>(view.boss.x) / 16.0f;
    const float oy = view.pos[1] + static_cast<float>(view.boss.y) / 16.0f;
    std::array<Place, core::kTrainPieces> out{};
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (at[i].facing == core::kNoPiece) continue;
        // Only the low two bits of facing are kept, so the direction always fits the four-entry
        // tables.
        out[i] = {static_cast<float>(at[i].x) / 16.0f + ox, oy - static_cast<float>(at[i].y) / 16.0f,
                  static_cast<core::Dir>(at[i].facing & 3), true};
    }
    return out;
}

// Gives the number of the car with the bomb, or nothing when the sixth marker is absent. The
// number is not checked against the train's length here; draw_frame does that before indexing.
std::optional<std::size_t> bomb_car(const core::BossState& boss) {
    if (boss.markers.size() <= kBombPiece) return std::nullopt;
    return static_cast<std::size_t>(boss.markers[kBombPiece].col);
}

// A signal shows the way is set through a junction's straight rail.
std::uint64_t signal_sprite(const core::Game& game, core::GridCell at, std::uint32_t q) {
    bool straight = false;
    // In the Escorada trick the rail is not consulted and the turn signal is shown.
    if (game.trick != core::Trick::Escorada) {
        const core::TrickCell cell = core::trick_cell(game, at.col, at.row);
        // Both bits of 0x0c must be set: 0x0d passes, 0x04 does not.
        straight = cell.tag == core::TrickTag::Rail && (cell.first & 0x0c) == 0x0c;
    }
    return (straight ? kSignalClear : kSignalTurn) + q;
}

struct MariaFumacaLook final : BossLook {
    void draw_frame(const BossView& view, BossParts& parts) const override {
        const core::BossState& boss = view.boss;
        const std::array<Place, core::kTrainPieces> at = places_of(view);
        // Everything below takes its depth or position from the engine, so without it nothing is
        // drawn.
        if (!at[0].here) return;
        const std::uint32_t s = step_of(view);
        const std::uint16_t ticks = boss.phase.ticks;
        const std::uint32_t total = phase_total(boss);
        const bool run = is(boss, BossPhaseKind::Run);
        const Place& engine = at[0];
        const bool engine_side = side(engine.dir);
        const float engine_dy = engine_side ? -6.0f : -24.0f;
        const auto d = static_cast<std::size_t>(engine.dir);

        if (is(boss, BossPhaseKind::Dying)) {
            const std::uint16_t e = dying_step(boss);
            std::uint64_t sprite = 4291;
            // Checked from the latest step down: step 110 fails 139 and gives 4295. Steps 0 to 17
            // keep 4291, and the shudder ends after 41.
            if (e > 139) sprite = 4296;
            else if (e > 107) sprite = 4295;
            else if (e > 71) sprite = 4294;
            else if (e > 41) sprite = 4293;
            else if (e >= 18) sprite = 4292;
            parts[0] = part(sprite, engine.x + (e <= 41 ? shudder(s) : 0.0f), engine.y + engine_dy,
                            depth_at(engine.y) + 0.0008f);
            // Cars, couplings and smoke are skipped from the first dying step, as slot 0 is the
            // only one written.
            return;
        }

        // The engine's picture follows distance, not time: 64 position units are a quarter cell,
        // so a full cell runs through all four. A coordinate sum of 3840 gives 60 and frame 0;
        // 3904 gives 61 and frame 1.
        const std::uint32_t f = run ? ((std::abs(boss.x) + std::abs(boss.y)) / 64) % 4 : 0;
        const std::uint64_t sprite =
            is(boss, BossPhaseKind::Boiler) ? kBoiler[d] + (s / 10) % 2 : kEngine[d] + f;
        // The angry shake moves the engine and the smoke tied to it, while the couplings keep to
        // the unshaken position.
        const float engine_x = engine.x + (enraged(boss) ? shudder(s) : 0.0f);
        parts[0] = part(sprite, engine_x, engine.y + engine_dy, depth_at(engine.y) + 0.001f, body_tint(view),
                        engine.dir == core::Dir::Left);

        const std::optional<std::size_t> carrying = bomb_car(boss);
        for (std::size_t n = 1; n < at.size(); ++n) {
            if (!at[n].here) continue;
            const auto cd = static_cast<std::size_t>(at[n].dir);
            // Neighbouring cars show opposite pictures and swap every half cell. At f 0 car 1 has
            // picture 1 and car 2 has 0; at f 2 it is the reverse.
            const std::uint64_t p = (n + f / 2) % 2;
            // An empty carrying compares unequal to any car number, so without a bomb only the
            // stage decides.
            const bool burning = boss.stage > 0 || carrying == n;
            parts[n] = part((burning ? kBurning[cd] : kCar[cd]) + p, at[n].x, at[n].y + (side(at[n].dir) ? -6.0f : -16.0f),
                            depth_at(at[n].y) + 0.0002f * static_cast<float>(5 - n), kPlainTint,
                            at[n].dir == core::Dir::Left);
        }

        // The couplings between neighbours in the train, skipping lost cars.
        std::size_t pair = 0;
        // Here a is the last piece still present and moves on only when b is present too. With car
        // 2 lost, the links are engine to 1, 1 to 3 and 3 to 4, in slots 5, 6 and 7 without a gap.
        for (std::size_t a = 0, b = 1; b < at.size(); ++b) {
            if (!at[b].here) continue;
            const float dx = at[b].x - at[a].x, dy = at[b].y - at[a].y;
            const bool along = std::abs(dy) > std::abs(dx);
            const float mx = (at[a].x + at[b].x) / 2, my = (at[a].y + at[b].y) / 2;
            float raise = along ? -8.0f : 3.0f;
            // Each coupling hops one unit every 3 steps, with neighbours out of step so the train
            // seems to rattle.
            if (run && ((s / 3) + pair) % 2 == 1) raise += 1;
            parts[kFirstCouplingSlot + pair] =
                part(along ? kCouplingAlong : kCouplingAcross, mx, my + raise, depth_at(my) + 0.0009f);
            ++pair;
            a = b;
        }

        // Smoke from the stack, faster while it runs.
        const std::uint32_t k = run ? s / 4 : s / 9;
        // Offset of the stack by direction; the Left and Right entries mirror each other, as the
        // engine's picture does.
        static constexpr std::array<std::array<float, 2>, 4> kStack{{{0, 16}, {0, 9}, {-14, 36}, {14, 36}}};
        const float sx = engine_x + kStack[d][0], sy = engine.y + kStack[d][1];
        const float smoke_z = depth_at(engine.y) + 0.001f;
        parts[kFirstSmokeSlot] = part(kSmoke + k % 5, sx, sy, smoke_z);
        // A second puff on the same spot, two frames ahead: when the first is at frame 4, this one
        // is at 1.
        parts[kFirstSmokeSlot + 1] = part(kSmoke + (k + 2) % 5, sx, sy, smoke_z);

        if (carrying && *carrying < at.size() && at[*carrying].here) {
            const Place& c = at[*carrying];
            // With more than 39 steps left the marker keeps the plain tint; after that it flashes
            // every 3 steps as a warning.
            const bool steady = (s / 3) % 2 == 1 || boss.markers[kBombPiece].timer > 39;
            parts[kMarkerSlot] = part(kBombMarker + (s / 6) % 3, c.x, c.y + (side(c.dir) ? 14.0f : -4.0f),
                                      depth_at(c.y) + 0.0012f, steady ? kPlainTint : srgb_tint(1.6f, 0.8f, 0.6f, 1.0f));
        }

        const bool whistle = is(boss, BossPhaseKind::Whistle);
        if (whistle || run) {
            std::array<core::GridCell, kSignals> junctions{};
            const std::size_t count = core::route_junction_turns(view.game, core::cell_of(boss.x),
                                                                 core::cell_of(boss.y), boss.cells, junctions);
            // The signal advances by thirds of the whistle: with a total of 90, ticks 90 gives 0,
            // 60 gives 1 and 30 gives 2. The cap covers the 3 reached at zero, and a run holds the
            // last picture.
            const std::uint32_t q = whistle ? std::min<std::uint32_t>(3 * (total > ticks ? total - ticks : 0) / total, 2) : 2;
            for (std::size_t i = 0; i < count; ++i)
                parts[kFirstSignalSlot + i] = part(signal_sprite(view.game, junctions[i], q), cell_x(junctions[i].col),
                                                   cell_floor_y(junctions[i].row), depth_at(engine.y) + 0.0004f);
        }

        // Steam is drawn for the last part of Vent, once 30 ticks or fewer remain.
        if (is(boss, BossPhaseKind::Vent) && ticks <= 30) {
            std::array<core::GridCell, core::kSteamCells> cells{};
            // Cut to the six steam slots whatever number of cells comes back.
            const std::size_t count = std::min(core::locomotive_side_cells(view.game, boss, cells), kSteamSlots);
            for (std::size_t i = 0; i < count; ++i)
                parts[kFirstSteamSlot + i] = part(kSteam + (s / 5 + i) % 3, cell_x(cells[i].col),
                                                  cell_floor_y(cells[i].row), depth_at(engine.y) + 0.0006f);
        }
    }
    std::uint64_t portrait_sprite() const override { return 4297; }
    std::uint64_t portrait_frames() const override { return 2; }
    CueLook event_cue(std::uint8_t code) const override {
        CueLook cue;
        const CueLook::Popup pop{2652, 3, 0.35f, 0.0f};
        // The same picture run as the stack's smoke, played as a popup; case 4 uses another run of
        // its own.
        const CueLook::Popup steam{4267, 5, 0.6f, 26.0f};
        const auto sparks = [](float r, float g, float b, float speed, std::uint64_t count) {
            return CueLook::Burst{2657, 3, {r, g, b, 1.0f}, speed, count};
        };
        const auto gold = [](float speed, std::uint64_t count) {
            return CueLook::Burst{2649, 3, {1.0f, 0.82f, 0.3f, 1.0f}, speed, count};
        };
        switch (code) {
            case 0: cue.sound = 128, cue.shake = 0.1f, cue.popup = steam; break;
            case 1: cue.sound = 129, cue.shake = 0.25f, cue.popup = pop; break;
            case 2: cue.sound = 129, cue.shake = 0.2f, cue.popup = pop; break;
            case 3: cue.sound = 129, cue.shake = 0.15f, cue.burst = sparks(1, 0.8f, 0.4f, 60, 6); break;
            case 4:
                cue.sound = 130, cue.shake = 0.6f, cue.popup = CueLook::Popup{4272, 5, 0.6f, -6.0f};
                cue.burst = gold(90, 12);
                break;
            case 5: cue.burst = sparks(0.8f, 0.8f, 0.8f, 40, 4); break;
            case 6: cue.sound = 46; break;
            case 7: cue.sound = 47, cue.shake = 0.15f; break;
            case 8: cue.sound = 112, cue.shake = 0.2f, cue.popup = steam; break;
            case 9: cue.sound = 112; break;
            case 10: cue.sound = 128, cue.shake = 0.5f, cue.popup = steam, cue.burst = gold(100, 10); break;
            case 11: cue.sound = 128, cue.shake = 0.3f, cue.popup = steam; break;
            case 12: cue.sound = 70, cue.shake = 0.5f, cue.burst = gold(100, 12); break;
            case 13: cue.sound = 66, cue.shake = 0.45f, cue.popup = steam, cue.burst = gold(90, 8); break;
            default: break;
        }
        return cue;
    }
    std::optional<BossLight> boss_light(const core::Game&, const core::BossState& boss) const override {
        // Read from the state without the view's smoothing, so the light can sit slightly apart
        // from the drawn engine while it moves.
        const core::TrainPlacements at = core::train_car_positions(boss);
        if (at[0].facing == core::kNoPiece) return std::nullopt;
        const float x = static_cast<float>(at[0].x) / 16.0f, y = -static_cast<float>(at[0].y) / 16.0f;
        if (is(boss, BossPhaseKind::Whistle) || is(boss, BossPhaseKind::Run)) {
            // Puts the light 22 units ahead of the engine, in the same direction order as the
            // picture tables; y grows upward, so Up is positive.
            static constexpr std::array<std::array<float, 2>, 4> kAhead{{{0, 22}, {0, -22}, {-22, 0}, {22, 0}}};
            const auto& a = kAhead[at[0].facing & 3];
            return BossLight{x + a[0], y + a[1], 40.0f, 0.8f, 1.0f, 0.85f, 0.45f};
        }
        if (is(boss, BossPhaseKind::Boiler)) return BossLight{x, y, 56.0f, 0.95f, 1.0f, 0.5f, 0.15f};
        return std::nullopt;
    }
};

}  // namespace train
}  // namespace

const BossLook& maria_fumaca_look() {
    // Created once, on the first call, and shared by all callers; the look has no fields, so
    // nothing carries over between fights.
    static const train::MariaFumacaLook look;
    return look;
}

}  // namespace kestrova::client::render_chefes
