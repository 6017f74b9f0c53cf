/*
 * Turns one frame's game events into particles, camera shake and punch, a screen flash and at most
 * one callout. event_effects visits the events with a single EventFx, whose overloads emit through
 * one FxSpawner and compete for one pending callout. After that loop it adds the frame's blasts to
 * the chain kept in CalloutTrack, which may replace the pending callout, and then applies the rate
 * limit. gimmick_effects walks the same events on its own for the stage devices and trolleys, and
 * offers no callouts. Particle counts pass through scaled_count, so the effects level thins both.
 */
#include "client/fx/events.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "client/camera/resources.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::fx {

namespace {

using settings::EffectsLevel;
namespace ev = core::ev;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

struct Point {
    float x = 0, y = 0;
};

// Grid rows grow downwards but world y grows upwards, hence the minus signs. A cell is 16 units
// wide: column 2, row 3 has its centre at (40, -56).
Point centre(std::int32_t col, std::int32_t row) {
    return {16.0f * static_cast<float>(col) + 8, -16.0f * static_cast<float>(row) - 8};
}
// The bottom edge of the row, 8 below its centre: row 3 gives -64. Dust and debris are placed
// relative to it.
float floor_line(std::int32_t row) { return -16.0f * static_cast<float>(row) - 16; }
Point player_point(const core::Player& p) {
    return {static_cast<float>(p.x) / 16.0f, -static_cast<float>(p.y) / 16.0f - 4};
}

Rgba player_colour(std::uint32_t slot) {
    static constexpr std::array<std::array<float, 3>, 4> kSrgb{{
        {0.95f, 0.08f, 0.14f}, {0.02f, 0.56f, 1.0f}, {0.04f, 0.8f, 0.32f}, {0.76f, 0.12f, 0.96f}}};
    // Slots beyond the fourth share the last colour instead of reading past the table.
    const auto& c = kSrgb[std::min<std::uint32_t>(slot, 3)];
    namespace er = engine::render;
    return {er::srgb_to_linear(c[0]), er::srgb_to_linear(c[1]), er::srgb_to_linear(c[2]), 1.0f};
}

constexpr std::array<Rgba, 6> kConfetti{{{1.0f, 0.3f, 0.3f, 1.0f},
                                         {1.0f, 0.85f, 0.2f, 1.0f},
                                         {0.3f, 0.9f, 0.4f, 1.0f},
                                         {0.3f, 0.6f, 1.0f, 1.0f},
                                         {0.9f, 0.4f, 1.0f, 1.0f},
                                         {1.0f, 1.0f, 1.0f, 1.0f}}};

// Shakes add up within a frame, to 1 at most: four cave-ins of 0.3 reach the cap.
void add_shake(CameraKick& kick, float a) {
    kick.shake = std::min(kick.shake + a, 1.0f);
    kick.shake_changed = true;
}

// Unlike shake, punch does not add up. A call only lifts it to at least the given floor, so
// several kills in one frame kick no harder than one, and 0.06 is the ceiling.
void raise_punch(CameraKick& kick, float floor) {
    kick.punch = std::min(std::max(kick.punch, floor), 0.06f);
    kick.punch_changed = true;
}

struct Pending {
    Point at;
    std::uint32_t sprite = 0;
    int priority = 0;
};

// A tie keeps the earlier offer. A death (3) replaces a stun (2), but a second death in the same
// frame leaves the first one's callout in place.
void offer(std::optional<Pending>& pending, Point at, std::uint32_t sprite, int priority) {
    if (pending && pending->priority >= priority) return;
    pending = Pending{at, sprite, priority};
}

bool player_cell_in_view(const camera::View& view, const core::Player& p) {
    return cell_in_view(view, core::cell_of(p.x), core::cell_of(p.y));
}

// Which of a cell's broken blocks were shoring rubble.
bool rubble_marked(const core::Game& game, std::int32_t col, std::int32_t row) {
    // Tested before the index is formed, since a negative column or row would turn into a huge
    // unsigned index.
    if (!core::in_grid(game, col, row)) return false;
    const auto index = static_cast<std::uint32_t>(col + row * game.width);
    // A game carries two trick states and the rubble may belong to either. The first one that
    // holds Escorada answers, even when its bit is not set.
    if (const auto* s = std::get_if<core::trick_state::Escorada>(&game.trick_state)) return s->rubble.test(index);
    if (const auto* s = std::get_if<core::trick_state::Escorada>(&game.second_trick_state)) return s->rubble.test(index);
    return false;
}

// The pointer refers into the game's own state, so it must not outlive it. Null means that neither
// trick state is a Ramal.
const std::vector<core::Trolley>* trolleys(const core::Game& game) {
    if (const auto* s = std::get_if<core::trick_state::Ramal>(&game.trick_state)) return &s->trolleys;
    if (const auto* s = std::get_if<core::trick_state::Ramal>(&game.second_trick_state)) return &s->trolleys;
    return nullptr;
}

// Null tells the caller to leave the event without effect: the slot has no player or, unless
// always is set, the player's cell is out of view. Respawns and winners set always.
const core::Player* shown_player(const FxInputs& in, std::uint8_t slot, bool always) {
    if (slot >= in.game->players.size()) return nullptr;
    const core::Player& p = in.game->players[slot];
    if (!always && !player_cell_in_view(*in.view, p)) return nullptr;
    return &p;
}

}  // namespace

bool cell_in_view(const camera::View& view, std::int32_t col, std::int32_t row) {
    // Works in scroll space, where y grows downwards, unlike centre. Any overlap counts but a
    // shared edge does not: with scroll 0 and 10 columns, column 10 starts at 160 and is out, and
    // so is column -1, which ends at 0.
    const float c = 16.0f * static_cast<float>(col), r = 16.0f * static_cast<float>(row);
    return c + 16 > view.scroll[0] && r + 16 > view.scroll[1] && c < view.scroll[0] + 16.0f * static_cast<float>(view.cols) &&
           r < view.scroll[1] + 16.0f * static_cast<float>(view.rows);
}

namespace {

// One frame's events as particles, camera kicks and the callout they offer;
// the blasts are counted for the chain the frame ends with.
struct EventFx {
    // event_effects fills these members by position, so a change to their order has to be made
    // there too.
    const FxInputs& in;
    const core::Game& game;
    const camera::View& view;
    EffectsLevel level;
    bool high = false;
    bool minimal = false;
    FxSpawner& fx;
    CameraKick& kick;
    float& flash;
    std::optional<Pending> pending;
    std::uint32_t explosions = 0;
    // Holds a real place only once explosions is above zero.
    Point last_blast;

    std::uint32_t n(std::uint32_t k) const { return scaled_count(k, level); }

    template <class E>
    void operator()(const E& e) {
        // A plain overload of on wins over the template that does nothing, so an event type gains
        // an effect by gaining an overload. A type without one compiles and stays silent.
        on(e);
    }
    // Events that leave no effect here.
    template <class E>
    void on(const E&) {}

    void on(const ev::BombPlaced& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        fx.spawn_dust(centre(e.x, e.y).x, floor_line(e.y) + 4, n(4), 30);
    }
    void on(const ev::BombKicked& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        const Point c = centre(e.x, e.y);
        fx.spawn_dust(c.x, floor_line(e.y) + 4, n(6), 50);
        add_shake(kick, 0.05f);
        // A kick takes the callout only while nothing is pending, and at priority 1 it yields to a
        // later stun, death or multi-kill.
        if (high && !pending) pending = Pending{{c.x, c.y + 10}, kCalloutKick, 1};
    }
    void on(const ev::BombLanded& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        fx.spawn_dust(centre(e.x, e.y).x, floor_line(e.y) + 4, n(6), 45);
        add_shake(kick, 0.06f);
    }
    void on(const ev::PlayerStunned& e) {
        const core::Player* p = shown_player(in, e.player, false);
        if (!p) return;
        const Point q = player_point(*p);
        if (high) offer(pending, {q.x, q.y + 22}, kCalloutStun, 2);
    }
    void on(const ev::Explosion& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        const Point c = centre(e.x, e.y);
        fx.spawn_sparks(c.x, c.y, n(14), 120, kBlastOrange);
        if (high) fx.ring(c.x, c.y, {1.3f, 1.0f, 0.7f, 0.55f}, 0.2f, 1.25f, 0.3f);
        fx.spawn_smoke(c.x, c.y, n(5), 6, true);
        // Counted after the view test, so blasts off screen neither shake the camera nor lengthen
        // the chain.
        ++explosions;
        last_blast = c;
    }
    void on(const ev::BlockDestroyed& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        const Point c = centre(e.x, e.y);
        const float f = floor_line(e.y);
        // The last argument is false for blocks that rubble_marked finds in the Escorada state and
        // true for the others.
        fx.spawn_debris(c.x, c.y + 4, f + 2, n(7), !rubble_marked(game, e.x, e.y));
        fx.spawn_dust(c.x, f + 4, n(4), 40);
        fx.spawn_smoke(c.x, c.y, n(2), 4, false);
    }
    void on(const ev::ItemDestroyed& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        const Point c = centre(e.x, e.y);
        fx.spawn_smoke(c.x, c.y, n(3), 3, true);
        fx.spawn_sparks(c.x, c.y, n(6), 60, kBlastOrange);
    }
    void on(const ev::ItemPicked& e) {
        const core::Player* p = shown_player(in, e.player, false);
        if (!p) return;
        const Point q = player_point(*p);
        const Rgba c = e.item == core::Item::FullFire ? kGold
                       : e.item == core::Item::Curse  ? Rgba{1.6f, 0.6f, 2.2f, 1.0f}
                                                      : Rgba{1.2f, 2.0f, 2.4f, 1.0f};
        fx.ring(q.x, q.y + 10, c, 0.2f, 0.8125f, 0.3f);
        fx.spawn_sparks(q.x, q.y + 10, n(8), 70, c);
    }
    void on(const ev::PickaxeHit& e) {
        // The hit that finishes the job leaves no chips here; only the hits before it do.
        if (e.done || !cell_in_view(view, e.x, e.y)) return;
        const Point c = centre(e.x, e.y);
        const float f = floor_line(e.y);
        fx.spawn_debris(c.x, c.y + 2, f + 2, n(2), true);
        fx.spawn_dust(c.x, f + 4, n(2), 25);
    }
    void on(const ev::HelmetBroken& e) {
        const core::Player* p = shown_player(in, e.player, false);
        if (!p) return;
        const Point q = player_point(*p);
        const Rgba steel{1.5f, 1.6f, 1.8f, 1.0f};
        fx.spawn_sparks(q.x, q.y + 18, n(10), 90, steel);
        fx.spawn_debris(q.x, q.y + 18, q.y + 2, n(4), false);
        if (high) fx.ring(q.x, q.y + 18, {1.5f, 1.6f, 1.8f, 0.6f}, 0.2f, 0.75f, 0.25f);
        // Shares the stun's sprite and priority, so when both fall in one frame whichever event
        // comes first keeps its callout.
        if (high) offer(pending, {q.x, q.y + 26}, kCalloutStun, 2);
        add_shake(kick, 0.08f);
    }
    void on(const ev::PlayerDied& e) {
        const core::Player* p = shown_player(in, e.player, false);
        if (!p) return;
        const Point q = player_point(*p);
        fx.spawn_sparks(q.x, q.y + 10, n(16), 100, {3.0f, 3.0f, 3.0f, 1.0f});
        if (high) fx.ring(q.x, q.y + 10, {1.3f, 1.3f, 1.3f, 0.6f}, 0.2f, 1.0f, 0.3f);
        fx.spawn_smoke(q.x, q.y + 10, n(4), 5, false);
        add_shake(kick, 0.2f);
        if (!minimal) offer(pending, {q.x, q.y + 22}, kCalloutDeath, 3);
        // Takes the larger value rather than adding, so two deaths together flash no brighter than
        // one. At a loss of 1.6 per second, 0.12 is gone after 0.075 seconds.
        flash = std::max(flash, 0.12f);
    }
    void on(const ev::PlayerRespawned& e) {
        const core::Player* p = shown_player(in, e.player, true);
        if (!p) return;
        const Point q = player_point(*p);
        fx.glow(q.x, q.y + 10, {1.0f, 0.95f, 0.7f, 0.45f}, 1.2f, 2.0f, 0.45f);
        fx.ring(q.x, q.y + 4, {2.0f, 1.8f, 1.0f, 1.0f}, 0.2f, 0.9375f, 0.4f);
    }
    void on(const ev::Splashed& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        const Point c = centre(e.x, e.y);
        const float f = floor_line(e.y);
        const Rgba colour = player_colour(e.player);
        const float sx = snap(c.x), sy = snap(c.y);
        // Drops fly out in random directions with an upward push of 40 and are pulled down at 260.
        // For draws from 0 to 1 the speed runs from 30 to 80, and the floor varies by up to 12, so
        // the drops do not all land on one line.
        for (std::uint32_t i = 0, count = n(8); i < count; ++i) {
            // Separate declarators are evaluated from left to right, so the order of the draws is
            // fixed and the same seed gives the same spray.
            const float u1 = fx.rng.draw(), u2 = fx.rng.draw(), u3 = fx.rng.draw();
            const float theta = kTau * u1, s = 30 + 50 * u2;
            Particle pt;
            pt.pos = {c.x, c.y};
            pt.vel = {s * std::cos(theta), s * std::sin(theta) + 40};
            pt.acc = {0, -260};
            pt.floor = f + 12 * u3;
            pt.color_from = colour;
            // Fades to the same colour at zero alpha, so the drop does not darken on its way out.
            pt.color_to = {colour[0], colour[1], colour[2], 0};
            pt.life = 0.6f;
            fx.emit(pt, 118, sx, sy, kChipZ);
        }
    }
    void on(const ev::MultiKill& e) {
        if (minimal) return;
        const core::Player* p = shown_player(in, e.player, false);
        if (!p) return;
        const Point q = player_point(*p);
        raise_punch(kick, 0.038f);
        // Priority 6 is the highest offered, so no later event or chain replaces it, and being
        // above 4 it also passes the rate limit.
        offer(pending, {q.x, q.y + 24}, kCalloutMulti, 6);
    }
    void on(const ev::GoldPicked& e) {
        const core::Player* p = shown_player(in, e.player, false);
        if (!p) return;
        const Point q = player_point(*p);
        fx.spawn_sparks(q.x, q.y + 6, n(6), 50, kGold);
    }
    void on(const ev::GoldBanked&) {
        if (game.mode != core::Mode::GoldRush) return;
        // The sparks appear at a fixed point of the world, with no view test, and only in
        // GoldRush.
        fx.spawn_sparks(120, -98, n(4), 45, kGold);
    }
    void on(const ev::CaveIn& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        const Point c = centre(e.x, e.y);
        const float f = floor_line(e.y);
        fx.spawn_dust(c.x, f + 2, n(10), 80);
        fx.spawn_debris(c.x, c.y + 10, f + 2, n(6), false);
        fx.spawn_smoke(c.x, c.y, n(3), 6, false);
        add_shake(kick, 0.3f);
    }
    void on(const ev::WallDropped& e) {
        if (!cell_in_view(view, e.x, e.y)) return;
        const Point c = centre(e.x, e.y);
        const float f = floor_line(e.y);
        fx.spawn_dust(c.x, f + 2, n(8), 70);
        fx.spawn_debris(c.x, c.y, f + 2, n(4), false);
        add_shake(kick, 0.12f);
    }
    void on(const ev::RoundOver& e) { confetti(e.winner); }
    void on(const ev::MatchOver& e) { confetti(e.winner); }
    void on(const ev::PlayerRevived& e) {
        const core::Player* p = shown_player(in, e.player, false);
        if (!p) return;
        const Point q = player_point(*p);
        fx.spawn_smoke(q.x, q.y + 10, n(8), 8, false);
        fx.spawn_sparks(q.x, q.y + 14, n(10), 80, kGold);
        // Priority 4 outlasts a chain of two or three but gives way to one of four or more, and it
        // still has to pass the rate limit.
        if (!minimal) offer(pending, {q.x, q.y + 22}, kCalloutRevive, 4);
    }

    // Over the winner of a round or the match.
    template <class Winner>
    void confetti(const Winner& winner) {
        // A round or match without a winner gets no confetti.
        if (!winner) return;
        const core::Player* p = shown_player(in, *winner, true);
        if (!p) return;
        const Point q = player_point(*p);
        const Point w{q.x, q.y + 24};
        const float sx = snap(w.x), sy = snap(w.y);
        for (std::uint32_t i = 0, count = n(40); i < count; ++i) {
            const float u1 = fx.rng.draw(), u2 = fx.rng.draw(), u3 = fx.rng.draw(), u4 = fx.rng.draw(),
                        u5 = fx.rng.draw();
            // A draw of 0.5 gives 3. Should the draw ever be exactly 1, floor gives 6 and the
            // remainder brings it back to 0.
            const Rgba& c = kConfetti[static_cast<std::size_t>(std::floor(6 * u1)) % 6];
            Particle pt;
            pt.pos = {w.x, w.y};
            pt.vel = {-70 + 140 * u2, 60 + 90 * u3};
            pt.life = 1.2f + 1.0f * u4;
            pt.acc = {0, -120};
            pt.color_from = c;
            pt.color_to = {c[0], c[1], c[2], 0};
            pt.drag = 1.6f;
            fx.emit(pt, u5 < 0.5f ? 118 : 117, sx, sy, kSparkZ);
        }
    }
};

}  // namespace

void event_effects(const FxInputs& in, CalloutTrack& track, float& flash, CameraKick& kick, EventOutput& out) {
    const EffectsLevel level = in.level;
    const bool high = level == EffectsLevel::High;
    const bool minimal = level == EffectsLevel::Minimal;
    FxSpawner fx(out.particles, particle_cap(level), in.live, seed_of(in.game->total_steps, kEventSeed));
    EventFx frame{in, *in.game, *in.view, level, high, minimal, fx, kick, flash, {}, 0, {}};
    // The visitor is passed as an lvalue, so the pending callout, the blast count and the last
    // blast carry over from one event to the next.
    for (const core::GameEvent& event : in.events) std::visit(frame, event);
    std::optional<Pending>& pending = frame.pending;
    const std::uint32_t explosions = frame.explosions;

    // The explosion chain: counted across frames while blasts keep coming.
    bool spawn_now = false;
    if (explosions > 0) {
        // One blast adds 0.19 and four add 0.34; from five on the sum is held at 0.35.
        add_shake(kick, std::min(0.05f * static_cast<float>(explosions) + 0.14f, 0.35f));
        // Must read until before the next line moves it. Two blasts at 1.0 set it to 1.45, so one
        // more at 1.3 makes a chain of 3 and moves it to 1.75; a blast at 2.0 then starts again
        // from its own count.
        track.chain = track.until < in.now ? explosions : track.chain + explosions;
        track.until = in.now + 0.45f;
        if (!minimal && track.chain >= 2)
            raise_punch(kick, std::min(0.022f + 0.008f * static_cast<float>(std::min<std::uint32_t>(track.chain - 1, 3)), 0.04f));
        const Point e = frame.last_blast;
        if (!minimal && track.chain >= 4) {
            // Only a pending multi-kill survives a chain this long. spawn_now lets the callout
            // skip the rate limit on each frame that brings more blasts.
            if (!(pending && pending->priority >= 5)) pending = Pending{{e.x, e.y + 14}, kCalloutMulti, 6};
            spawn_now = true;
        } else if (!minimal && (track.chain == 3 || track.chain == 2)) {
            // The longer chain pushes aside more: at 3 it replaces a pending death (3), at 2 only
            // priorities below that, such as a stun or a kick.
            const int keep = track.chain == 3 ? 4 : 3;
            // A chain callout of its own only passes the rate limit.
            if (!(pending && pending->priority >= keep))
                pending = Pending{{e.x, e.y + 14}, track.chain == 3 ? kCalloutChain3 : kCalloutChain2, 0};
        } else if (high && track.chain == 1) {
            // A lone blast is the weakest claim: it needs the High level, an empty slot and more
            // than 0.85 since the last callout.
            if (!pending && in.now - track.last > 0.85f) pending = Pending{{e.x, e.y + 12}, kCalloutBlast, 1};
        }
    }
    // pending lives for this frame only, so a callout held back by the limit is dropped, not shown
    // later.
    if (!minimal && pending && (spawn_now || pending->priority > 4 || in.now - track.last >= 0.35f)) {
        track.last = in.now;
        const float u = fx.rng.draw();
        out.callouts.push_back({pending->sprite, {pending->at.x, pending->at.y}, -0.14f + 0.28f * u});
    }

    // Written before the decay below, so the frame of a death shows the full 0.12. The stored
    // flash fades even when the setting or level keeps it off the screen.
    out.flash = {1.0f, 0.92f, 0.8f, in.flashes && high ? flash : 0.0f};
    flash = std::max(flash - 1.6f * in.dt, 0.0f);
}

void gimmick_effects(const FxInputs& in, CameraKick& kick, std::vector<ParticleSpawn>& out) {
    const core::Game& game = *in.game;
    const camera::View& view = *in.view;
    const EffectsLevel level = in.level;
    const bool high = level == EffectsLevel::High;
    // A seed constant of its own keeps these draws apart from those event_effects makes for the
    // same step.
    FxSpawner fx(out, particle_cap(level), in.live, seed_of(game.total_steps, kGimmickSeed));
    auto n = [&](std::uint32_t k) { return scaled_count(k, level); };
    const auto* carts = trolleys(game);
    auto trolley_point = [&](std::uint8_t index) -> std::optional<Point> {
        // An index past the list, or a game without trolleys, gives no point, and the event is
        // then skipped like one out of view.
        if (!carts || index >= carts->size()) return std::nullopt;
        const core::Trolley& t = (*carts)[index];
        if (!cell_in_view(view, core::cell_of(t.x), core::cell_of(t.y))) return std::nullopt;
        return Point{static_cast<float>(t.x) / 16.0f, -static_cast<float>(t.y) / 16.0f};
    };

    for (const core::GameEvent& event : in.events) {
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                // These types carry a cell in x and y, which the shared view test and the points
                // below need. The inner chain ends in a plain else meant for BombWetted, so a type
                // added to this list without a branch of its own would spawn droplets.
                if constexpr (std::is_same_v<E, ev::BarrelLit> || std::is_same_v<E, ev::CrystalHit> ||
                              std::is_same_v<E, ev::BeltsReversed> || std::is_same_v<E, ev::PropHit> ||
                              std::is_same_v<E, ev::Collapse> || std::is_same_v<E, ev::PropRebuilt> ||
                              std::is_same_v<E, ev::CageClosed> || std::is_same_v<E, ev::CageArrived> ||
                              std::is_same_v<E, ev::VentErupted> || std::is_same_v<E, ev::BombWetted>) {
                    if (!cell_in_view(view, e.x, e.y)) return;
                    const Point c = centre(e.x, e.y);
                    const float f = floor_line(e.y);
                    if constexpr (std::is_same_v<E, ev::BarrelLit>) {
                        fx.spawn_sparks(c.x + 1, f + 19, n(10), 70, kBlastOrange);
                        if (high) fx.ring(c.x, c.y + 4, {1.4f, 0.9f, 0.5f, 0.5f}, 0.2f, 0.8125f, 0.25f);
                    } else if constexpr (std::is_same_v<E, ev::CrystalHit>) {
                        fx.spawn_sparks(c.x, c.y + 6, n(5), 50, {1.4f, 2.4f, 2.8f, 1.0f});
                    } else if constexpr (std::is_same_v<E, ev::BeltsReversed>) {
                        fx.spawn_sparks(c.x, f + 12, n(8), 60, kBlastOrange);
                        fx.spawn_dust(c.x, f + 4, n(4), 30);
                        add_shake(kick, 0.06f);
                    } else if constexpr (std::is_same_v<E, ev::PropHit>) {
                        fx.spawn_debris(c.x, c.y + 6, f + 2, n(4), true);
                        fx.spawn_sparks(c.x, c.y + 8, n(6), 60, kBlastOrange);
                    } else if constexpr (std::is_same_v<E, ev::Collapse>) {
                        // Dust and debris go to the open cells around the collapse, while the
                        // smoke rises from the cell itself. The view test covers only the
                        // collapsed cell, not each neighbour.
                        for (const core::GridCell& cell : core::open_neighbours(core::trick_grid(game), e.x, e.y)) {
                            const Point c2 = centre(cell.col, cell.row);
                            const float f2 = floor_line(cell.row);
                            fx.spawn_dust(c2.x, f2 + 2, n(5), 70);
                            fx.spawn_debris(c2.x, c2.y + 14, f2 + 2, n(3), false);
                        }
                        fx.spawn_smoke(c.x, c.y, n(4), 10, false);
                        add_shake(kick, 0.35f);
                    } else if constexpr (std::is_same_v<E, ev::PropRebuilt>) {
                        fx.spawn_dust(c.x, f + 2, n(6), 40);
                    } else if constexpr (std::is_same_v<E, ev::CageClosed>) {
                        fx.spawn_dust(c.x, f + 3, n(4), 30);
                    } else if constexpr (std::is_same_v<E, ev::CageArrived>) {
                        fx.spawn_dust(c.x, f + 3, n(6), 40);
                        fx.glow(c.x, c.y + 4, {0.8f, 1.0f, 0.8f, 0.35f}, 0.9f, 1.5f, 0.35f);
                    } else if constexpr (std::is_same_v<E, ev::VentErupted>) {
                        const core::TrickCell cell = core::trick_cell(game, e.x, e.y);
                        // The direction is read from the cell as it is now, so steam appears only
                        // if it still is a vent; the shake comes either way.
                        if (cell.tag == core::TrickTag::Vent) {
                            static constexpr std::array<std::array<float, 2>, 4> kDirs{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
                            // The mask keeps the index within the four directions, which are up,
                            // down, left and right: a second of 6 gives 2, left.
                            const auto& d = kDirs[cell.second & 3u];
                            fx.spawn_steam(c.x, c.y, d[0], d[1], n(12), 110);
                        }
                        add_shake(kick, 0.04f);
                    } else {
                        fx.spawn_droplets(c.x, c.y, f + 4, n(6));
                    }
                } else if constexpr (std::is_same_v<E, ev::TrolleyDeparts>) {
                    const auto t = trolley_point(e.trolley);
                    if (!t) return;
                    // Both rings start at the same size, and the one added at High grows wider and
                    // lasts longer.
                    fx.ring(t->x, t->y + 10, {1.6f, 1.4f, 0.8f, 0.8f}, 0.2f, 0.6875f, 0.35f);
                    if (high) fx.ring(t->x, t->y + 10, {1.4f, 1.2f, 0.7f, 0.5f}, 0.2f, 1.0625f, 0.5f);
                } else if constexpr (std::is_same_v<E, ev::BombBoarded>) {
                    const auto t = trolley_point(e.trolley);
                    if (!t) return;
                    fx.spawn_dust(t->x, t->y - 4, n(4), 35);
                } else if constexpr (std::is_same_v<E, ev::PlayerLaunched>) {
                    const core::Player* p = shown_player(in, e.player, false);
                    if (!p) return;
                    // Uses the player's position in the current state; the event is asked only for
                    // the slot.
                    const Point q = player_point(*p);
                    fx.spawn_dust(q.x, q.y + 2, n(6), 45);
                }
            },
            event);
    }
}

}  // namespace kestrova::client::fx
