// The scene tests. Several read a record field by the role the moment's name
// gives it; each role is bound here to the field of the match that plays it:
//
//   role                         field
//   ---------------------------  -------------------------------------------------------------
//   collapsing cell countdown    trick_state::Escorada::props_hit[].timer (a cracked prop)
//   barrel flag                  Bomb::barrel
//   crystal's cell counter       Game::flames[cell].timer on a layout Crystal cell
//   reversal timer               trick_state::Britagem::lever_cooldown (60 when the belts turn)
//   trolley counter, stop flag   trick_state::Ramal::trolleys[].wait, .stopped
//   riding a trolley (state 9)   BombState bomb_state::Boarded
//   movement state 0/1/2         PlayerBody body::Riding / body::Launched / body::OnFoot
//   cage counter                 body::Riding::closing (the door shutting on the miner)
//   flight counters a, b, s      body::Launched::hops_left, ::arc, ::progress
//   wet counter                  Bomb::age, of a bomb in trick_state::Alagada::wetted
//   downed record                Player::downed_cause, bleed_timer, rescue_steps, protect_timer
//   exit-open flag               LevelState::exits_open
//   timed elements (a, b)        LevelState::doors[] (.delay, .count): a door's spark, then its gate
//   miners (state, first, timer) LevelState::miners[] (.state, .stun, .walked)
//   waves (elapsed a, total b)   LevelState::pending_waves[]: b = .spare (the notice), a = b - .countdown
//   elevator flag and counter    LevelState::elevator_steps (set, and its value)
//   cart counter                 LevelState::bank_progress[], the greatest of the four
//   grease spots                 LevelState::grease
//   slow-down counter            LevelState::greased[0], player 0's
//   surfacing flag               !BossState::hidden while the catfish swims or comes up to leap
//                                (Surge): its back above the water
//   boss parts (state, timer)    BossState::markers[0..1] (.tag, .timer; position .col, .row)
//   return point                 BossState::spot
//   bomb on a cell (4, 5, 8)     is_live(Bomb::state)
//
// The moments of one boss's own record, by the boss that plays them:
//
//   moment      boss          test
//   ----------  ------------  ------------------------------------------------------------------
//   ferido      any           hit within the last 14 steps (invulnerable > 76), not dying
//   sombra      Mão do Poço   a grabbing hand warning (tag 1), its clock (counters 0, 1) 6..29
//   agarrao     Mão do Poço   a hand slammed (tag 2), its clock from its rest (.timer) - 36 to - 9
//   recua       Mão do Poço   a hand recoiling (tag 4) 6..23 steps into its recoil (counters 5)
//   varredura   Mão do Poço   the sweeping hand (markers[2]) sweeping (tag 2) in columns 5..9
//   alavanca    Mandíbula     a lever throw under way, over 20 steps to go (counters 0)
//   engole      Mandíbula     a swallowed bomb 9..25 steps from hurting (markers[0].timer)
//   dentes      Mandíbula     a bite shown (cells) with over 20 steps to stay (counters 3)
//   brotou      Drusa         a crystal burst shown (cells) with over 20 steps to stay (counters 5)
//   curva       Maria-Fumaça  running, its pieces facing more than one way: the train on a bend
//   vagao       Maria-Fumaça  a car just lost (a car's tag 0, the locomotive not docked by the hit)
//                             within 12 steps (invulnerable > 78), in the first two stages
//   agulha      Maria-Fumaça  whistling for a run that turns at a junction (counters 2 bit 0)
//   carona      Maria-Fumaça  a swallowed bomb riding a car (markers[5]) under 60 steps from going off
//   gejser      Mãe-Kelmita   the vent module in force and a bomb its geysers threw in the air
//   anel        Falso Coração beating, a ring struck within the last 7 steps (counters 3)

#include "client/autoshot/moments.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/campaign/bosses/boss_body.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/falso_coracao.hpp"
#include "core/campaign/bosses/mae_kelmita/mae_kelmita.hpp"
#include "core/campaign/bosses/mao_do_poco.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "core/tricks/trick_common.hpp"
#include "core/tricks/trick_queries.hpp"
#include "core/tricks/vent_queries.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::autoshot {

namespace {

using core::BossPhaseKind;
using core::EnemyState;

const core::LevelState* campaign(const core::Game& game) { return core::mode_as<core::LevelState>(game); }

const core::BossState* boss_of(const core::Game& game) {
    const core::LevelState* level = campaign(game);
    return level && level->boss ? &*level->boss : nullptr;
}

// The index of the campaign's enemy kind with the name, if it has one.
std::optional<std::uint8_t> enemy_kind(std::string_view name) {
    const std::span<const core::EnemyDef> defs = core::loaded_enemies(core::campaign_data());
    for (std::size_t i = 0; i < defs.size() && i < 256; ++i)
        if (defs[i].id == name) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

template <typename Test>
bool some_foe(const core::Game& game, std::string_view kind, Test&& test) {
    const core::LevelState* level = campaign(game);
    if (!level || level->enemies.empty()) return false;
    const std::optional<std::uint8_t> k = enemy_kind(kind);
    if (!k) return false;
    return std::any_of(level->enemies.begin(), level->enemies.end(),
                       [&](const core::Enemy& e) { return e.kind == *k && test(e); });
}

bool rat_in(const core::Game& game, EnemyState state, std::optional<core::Dir> facing = std::nullopt) {
    return some_foe(game, "rato", [&](const core::Enemy& e) {
        return e.state == core::code(state) && (!facing || e.dir == *facing);
    });
}

// The smallest known eruption countdown over the vents of the layout.
std::optional<std::uint32_t> soonest_vent(const core::Game& game) { return core::next_vent_eruption(game); }

bool some_vent_countdown(const core::Game& game, std::uint32_t low, std::uint32_t high) {
    bool found = false;
    core::for_each_cell_of(core::trick_grid(game), core::CellKind::Vent, [&](std::int32_t c, std::int32_t r) {
        if (found) return;
        const std::optional<std::uint32_t> n = core::vent_countdown(game, c, r);
        found = n && *n >= low && *n <= high;
    });
    return found;
}

bool vent_below(const core::Game& game, std::uint32_t n) {
    const std::optional<std::uint32_t> soonest = soonest_vent(game);
    return soonest && *soonest < n;
}

bool collapse_below(const core::Game& game, std::uint32_t n) {
    const auto* props = core::trick_state_as<core::trick_state::Escorada>(game);
    return props && std::any_of(props->props_hit.begin(), props->props_hit.end(),
                                [&](const core::CrackedProp& p) { return p.timer < n; });
}

bool some_barrel(const core::Game& game, std::uint32_t fuse_below) {
    return std::any_of(game.bombs.begin(), game.bombs.end(),
                       [&](const core::Bomb& b) { return b.barrel && b.fuse < fuse_below; });
}

bool crystal_above(const core::Game& game, std::uint16_t n) { return core::crystal_fire_above(game, n); }

std::uint16_t reversal_timer(const core::Game& game) {
    const auto* belts = core::trick_state_as<core::trick_state::Britagem>(game);
    return belts ? belts->lever_cooldown : 0;
}

bool trolley_within(const core::Game& game, std::uint16_t high) {
    const auto* rails = core::trick_state_as<core::trick_state::Ramal>(game);
    return rails && std::any_of(rails->trolleys.begin(), rails->trolleys.end(), [&](const core::Trolley& t) {
               return t.wait >= 1 && t.wait <= high && !t.stopped;
           });
}

bool some_riding_bomb(const core::Game& game) {
    return std::any_of(game.bombs.begin(), game.bombs.end(), [](const core::Bomb& b) {
        return std::holds_alternative<core::bomb_state::Boarded>(b.state);
    });
}

// The peak of a vent's throw: 512 (b - a)+ + 2 s >= 256 b.
bool launched_past_peak(const core::Player& p) {
    const auto* f = std::get_if<core::body::Launched>(&p.body);
    if (!p.alive || !f) return false;
    const std::int64_t a = f->hops_left, b = f->arc, s = f->progress;
    return 512 * std::max<std::int64_t>(0, b - a) + 2 * s >= 256 * b;
}

bool some_launched(const core::Game& game) {
    return std::any_of(game.players.begin(), game.players.end(),
                       [](const core::Player& p) { return std::holds_alternative<core::body::Launched>(p.body); });
}

bool some_caged(const core::Game& game) {
    return std::any_of(game.players.begin(), game.players.end(), [](const core::Player& p) {
        const auto* ride = std::get_if<core::body::Riding>(&p.body);
        return ride && ride->closing >= 4 && ride->closing <= 8;
    });
}

bool some_wet(const core::Game& game) {
    return std::any_of(game.bombs.begin(), game.bombs.end(),
                       [&](const core::Bomb& b) { return b.age > 20 && core::bomb_wetted(game, b.id); });
}

bool target_burning(const core::Game& game) {
    bool found = false;
    core::for_each_cell_of(core::trick_grid(game), core::CellKind::Target, [&](std::int32_t c, std::int32_t r) {
        if (found || !core::in_grid(game, c, r)) return;
        const core::Tile t = game.tiles[core::cell_index(game, c, r)];
        const auto kind = static_cast<std::int8_t>(t.kind);
        found = kind >= 0 && kind <= 2 && t.count >= 14 && t.count <= 27;
    });
    return found;
}

bool bat_over_crate(const core::Game& game) {
    return some_foe(game, "morcego", [&](const core::Enemy& e) {
        return core::tile_at(game, core::cell_of(e.x), core::cell_of(e.y)).kind == core::TileKind::Crate;
    });
}

bool campaign_moment(const core::Game& game, const core::LevelState& level, std::uint8_t code) {
    const core::BossState* boss = level.boss ? &*level.boss : nullptr;
    const auto boss_in = [&](BossPhaseKind kind, std::uint16_t below) {
        return boss && boss->phase.kind == kind && boss->phase.ticks < below;
    };
    switch (code) {
        case 15: return boss_in(BossPhaseKind::Warn, 60);
        case 16: return boss_in(BossPhaseKind::Stunned, 200);
        case 17: return boss && boss->stage != 0 && boss_in(BossPhaseKind::Warn, 60);
        case 18: return level.exits_open;
        case 19:
            return std::any_of(level.doors.begin(), level.doors.end(), [](const core::DoorOpening& d) {
                const std::int32_t over = std::int32_t{d.count} - std::int32_t{d.delay};
                return over >= 9 && over <= 21;
            });
        case 20:
            return std::any_of(level.doors.begin(), level.doors.end(), [](const core::DoorOpening& d) {
                return d.delay > d.count && std::uint32_t{d.delay} < 2u * d.count;
            });
        case 21: return rat_in(game, EnemyState::Charging);
        case 22: return rat_in(game, EnemyState::Charging, core::Dir::Up);
        case 23: return rat_in(game, EnemyState::Charging, core::Dir::Down);
        case 24: return rat_in(game, EnemyState::Warning);
        case 25: return rat_in(game, EnemyState::Dazed);
        case 26: return bat_over_crate(game);
        case 27:
            return std::any_of(level.miners.begin(), level.miners.end(), [](const core::StrandedMiner& m) {
                return m.state == 1 && m.walked >= 8 && m.walked <= 13;
            });
        case 28:
            return std::count_if(level.miners.begin(), level.miners.end(), [](const core::StrandedMiner& m) {
                       return m.state == 1 && m.stun == 0 && m.walked > 120;
                   }) >= 2;
        case 29:
            return std::any_of(level.miners.begin(), level.miners.end(),
                               [](const core::StrandedMiner& m) { return m.state == 1 && m.stun > 80; });
        case 30:
            return std::any_of(level.pending_waves.begin(), level.pending_waves.end(), [](const core::PendingWave& w) {
                const std::int64_t b = w.spare, a = b - std::int64_t{w.countdown};
                return 2 * a < b && a > 20;
            });
        case 31: return level.elevator_steps && *level.elevator_steps >= 130 && *level.elevator_steps <= 169;
        case 34: return *std::max_element(level.bank_progress.begin(), level.bank_progress.end()) > 2;
        case 36: return level.grease.size() > 3;
        case 37: return level.greased[0] >= 21 && !game.players.empty() && game.players[0].alive;
        case 38: return some_foe(game, "lasquinha", [](const core::Enemy& e) { return e.age < 8; });
        default: return false;
    }
}

}  // namespace

bool moment_reached(const Autoshot& plan, const core::Game& game) {
    const std::uint8_t code = plan.moment;
    switch (code) {
        case 0: return collapse_below(game, 29);
        case 1: return some_barrel(game, 13);
        case 2: return crystal_above(game, 20);
        case 3: {
            const std::uint16_t t = reversal_timer(game);
            return t >= 1 && t <= 39;
        }
        case 4: return vent_below(game, 23);
        case 5: return some_vent_countdown(game, 473, 477);
        case 6: return std::any_of(game.players.begin(), game.players.end(), launched_past_peak);
        case 7: return trolley_within(game, 39);
        case 8: return some_riding_bomb(game);
        case 9: return some_caged(game);
        case 10: return some_wet(game);
        case 11: return !game.players.empty() && game.players[0].downed();
        case 12: return game.players.size() >= 2 && game.players[1].downed();
        case 13:
        case 14: return true;
        case 32: {
            const core::EscapeGas gas = core::escape_collapse(game);
            return gas.side != core::kNoEscape && gas.columns > 5;
        }
        case 33: return target_burning(game);
        case kMomentFoe: return foe_moment_reached(plan, game);
        case kMomentBoss: return boss_moment_reached(plan, game);
        default: break;
    }
    const core::LevelState* level = campaign(game);
    return level && code >= 15 && code <= 38 && campaign_moment(game, *level, code);
}

namespace {

// The state's window on the foe's state timer t and age g.
bool foe_window(std::uint8_t state, std::string_view kind, std::uint32_t t, std::uint32_t g) {
    switch (state) {
        case 0:
            if (kind == "eco") return g >= 125;
            if (kind == "cao") return g >= 701;
            if (kind == "lasquinha") return g < 4;
            return true;
        case 5: return t >= 9;
        case 6: return t < 14;
        case 7: return t >= 101;
        case 8: return t < 45;
        case 9: return t >= 13;
        case 10: return t < 70;
        case 12: return t < 36;
        case 13: return t >= 4 && t < 11;
        case 14: return t >= 15;
        case 15: return t < 30;
        case 16: return t < 200;
        case 18: return t < 22;
        case 19: return t >= 60 && t < 150;
        case 20: return t < 30;
        case 21: return t >= 40 && t < 70;
        case 23: return t < 24;
        case 24: return t >= 9;
        case 25: return t < 14;
        case 26: return t >= 10 && t < 22;
        case 27: return g >= 9;
        case 28: return t >= 10 && t < 24;
        case 30: return t < 24;
        case 31: return t >= 10 && t < 26;
        default: return true;  // warn, charge, idle, dizzy, hidden, ride, swim, dormant
    }
}

// The boss moments with a test of their own. Those after "dinamite" read
// one boss's own record (the table at the top); "tonto", "ferido" and "teto"
// need only what every boss has.
constexpr std::array<std::string_view, 28> kNamedBossMoments{
    "entrada", "morte",  "racha",  "casco", "rebenta", "sobe",    "aviso",  "sumido", "invertida", "subiu",
    "dinamite", "tonto", "curva",  "vagao", "recua",   "ferido",  "gejser", "brotou", "engole",    "dentes",
    "carona",  "agulha", "sombra", "agarrao", "alavanca", "varredura", "teto", "anel",
};

bool phase_between(const core::BossPhase& p, BossPhaseKind kind, std::uint32_t low, std::uint32_t high) {
    return p.kind == kind && p.ticks >= low && p.ticks < high;
}

// Mão do Poço's hands: 0 and 1 grab, 2 sweeps; a grabbing hand's clock is
// its counter.
bool well_hand_moment(std::string_view name, const core::BossState& boss) {
    namespace hand = core::mao_do_poco;
    if (name == "varredura")
        return boss.markers.size() >= 3 && boss.markers[2].tag == hand::kSweeping &&
               core::cell_of(boss.markers[2].col) >= 5 && core::cell_of(boss.markers[2].col) <= 9;
    for (std::size_t i = 0; i < 2 && i < boss.markers.size(); ++i) {
        const core::BossMarker& h = boss.markers[i];
        const std::int32_t clock = boss.counters[i == 0 ? hand::kHand0 : hand::kHand1];
        if (name == "sombra" && h.tag == hand::kWarning && clock >= 6 && clock <= 29) return true;
        if (name == "agarrao" && h.tag == hand::kSlammed && clock >= h.timer - 36 && clock <= h.timer - 9) return true;
        if (name == "recua" && h.tag == hand::kRecoiling) {
            const std::int32_t into = boss.counters[hand::kRecoil] - clock;
            if (into >= 6 && into <= 23) return true;
        }
    }
    return false;
}

// Mandíbula: counters 0 the lever's throw, 3 the bite shown; markers[0] the
// swallowed bomb.
bool jaw_moment(std::string_view name, const core::BossState& boss) {
    if (name == "alavanca") return boss.counters[0] > 20;
    if (name == "dentes") return boss.counters[3] > 20 && !boss.cells.empty();
    if (name == "engole") return !boss.markers.empty() && boss.markers[0].timer >= 9 && boss.markers[0].timer <= 25;
    return false;
}

bool train_moment(std::string_view name, const core::BossState& boss) {
    const core::BossPhase& p = boss.phase;
    // A hit on the locomotive docks it; one that leaves it running took a car.
    if (name == "vagao") {
        const bool car_lost = std::any_of(boss.markers.begin() + std::min<std::size_t>(1, boss.markers.size()),
                                          boss.markers.begin() + std::min(core::kTrainPieces, boss.markers.size()),
                                          [](const core::BossMarker& car) { return car.tag == 0; });
        return boss.invulnerable > 78 && boss.stage < 2 && p.kind != BossPhaseKind::Dock && car_lost;
    }
    if (name == "agulha")
        return p.kind == BossPhaseKind::Whistle && (boss.counters[core::kTrainFlags] & core::kTurnsAtJunction) != 0;
    if (name == "carona") return boss.markers.size() > core::kTrainPieces && boss.markers[core::kTrainPieces].timer < 60;
    if (name == "curva" && p.kind == BossPhaseKind::Run) {
        std::optional<std::uint8_t> first;
        for (const core::TrainPlacement& piece : core::train_car_positions(boss)) {
            if (piece.facing == core::kNoPiece) continue;
            if (first && *first != piece.facing) return true;
            first = piece.facing;
        }
    }
    return false;
}

// The vent module in force and a bomb it tracks as moved (the ones its
// geysers deliver) up in the air.
bool geyser_moment(const core::Game& game, const core::BossState& boss) {
    if (core::mae_trick_in_force(boss) != core::Trick::Termal) return false;
    return std::any_of(boss.markers.begin(), boss.markers.end(), [&](const core::BossMarker& m) {
        if (m.timer != static_cast<std::uint8_t>(core::MaePartKind::MovedBomb)) return false;
        return std::any_of(game.bombs.begin(), game.bombs.end(), [&](const core::Bomb& b) {
            return b.id == static_cast<std::uint32_t>(m.col) && std::holds_alternative<core::bomb_state::Flying>(b.state);
        });
    });
}

bool named_moment_test(std::string_view name, const core::Game& game, const core::BossState& boss) {
    const core::BossPhase& p = boss.phase;
    if (name == "entrada") return phase_between(p, BossPhaseKind::Intro, 40, 110);
    if (name == "morte") return p.kind == BossPhaseKind::Dying && p.ticks > 100;
    if (name == "racha") return phase_between(p, BossPhaseKind::Dying, 50, 80);
    if (name == "casco") return p.kind == BossPhaseKind::Dying && p.ticks < 20;
    if (name == "rebenta") return phase_between(p, BossPhaseKind::Swell, 6, 22);
    if (name == "sobe")
        return p.kind == BossPhaseKind::Surface && p.total > 99 && p.ticks >= 41 && p.ticks + 24 < p.total;
    if (name == "aviso") return p.kind == BossPhaseKind::Vanish && boss.spot.has_value();
    if (name == "sumido") return p.kind == BossPhaseKind::Vanish && !boss.spot.has_value();
    if (name == "invertida") {
        const auto* belts = core::trick_state_as<core::trick_state::Britagem>(game);
        return p.kind == BossPhaseKind::Maw && belts && belts->reversed;
    }
    if (name == "subiu") return (p.kind == BossPhaseKind::Swim || p.kind == BossPhaseKind::Surge) && !boss.hidden;
    if (name == "dinamite")
        return std::any_of(game.bombs.begin(), game.bombs.end(), [](const core::Bomb& b) {
            return core::is_live(b.state) && core::cell_of(b.y) <= 3 && b.fuse > 110;
        });
    if (name == "tonto") return p.kind == BossPhaseKind::Dizzy && boss.invulnerable < 76;
    if (name == "teto") {
        const auto* props = core::trick_state_as<core::trick_state::Escorada>(game);
        const std::int32_t bc = core::cell_of(boss.x), br = core::cell_of(boss.y);
        return props && std::any_of(props->props_hit.begin(), props->props_hit.end(), [&](const core::CrackedProp& c) {
                   return c.timer >= 6 && c.timer <= 24 && std::abs(c.column - bc) <= 2 && std::abs(c.row - br) <= 2;
               });
    }
    if (name == "ferido") return boss.invulnerable > 76 && p.kind != BossPhaseKind::Dying;
    switch (boss.kind) {
        case core::BossKind::MaoDoPoco: return well_hand_moment(name, boss);
        case core::BossKind::Mandibula: return jaw_moment(name, boss);
        case core::BossKind::Drusa:
            return name == "brotou" && boss.counters[5] > 20 && !boss.cells.empty();
        case core::BossKind::MariaFumaca: return train_moment(name, boss);
        case core::BossKind::MaeKelmita: return name == "gejser" && geyser_moment(game, boss);
        case core::BossKind::FalsoCoracao:
            return name == "anel" && p.kind == BossPhaseKind::Beat &&
                   boss.counters[core::kHeartSinceStrike] <= 7 &&
                   std::any_of(boss.markers.begin(), boss.markers.end(), [](const core::BossMarker& r) { return r.tag == 0; });
        default: return false;
    }
}

}  // namespace

bool named_boss_moment(std::string_view name) {
    return std::find(kNamedBossMoments.begin(), kNamedBossMoments.end(), name) != kNamedBossMoments.end();
}

bool foe_moment_reached(const Autoshot& plan, const core::Game& game) {
    return some_foe(game, plan.moment_name, [&](const core::Enemy& e) {
        return e.state == plan.moment_arg && foe_window(e.state, plan.moment_name, e.timer, e.age);
    });
}

bool boss_moment_reached(const Autoshot& plan, const core::Game& game) {
    const core::BossState* boss = boss_of(game);
    if (!boss) return false;
    if (std::uint32_t{boss->stage} + 1 < std::max<std::uint32_t>(plan.moment_arg, 1)) return false;
    if (named_boss_moment(plan.moment_name)) return named_moment_test(plan.moment_name, game, *boss);
    return core::pose_name(boss->phase) == plan.moment_name;
}

bool moment_near(const Autoshot& plan, const core::Game& game) {
    switch (plan.moment) {
        case 0: {
            const auto* props = core::trick_state_as<core::trick_state::Escorada>(game);
            return props && !props->props_hit.empty();
        }
        case 1:
            return std::any_of(game.bombs.begin(), game.bombs.end(), [](const core::Bomb& b) { return b.barrel; });
        case 2: return crystal_above(game, 0);
        case 3: return reversal_timer(game) != 0;
        case 4: return vent_below(game, 61);
        case 5:
        case 6: return vent_below(game, 21) || some_launched(game) || some_vent_countdown(game, 470, 0xFFFFFFFFu);
        case 7: return trolley_within(game, 60);
        case 8: return some_riding_bomb(game);
        case 9:
        case 11:
        case 12:
        case 13:
        case kMomentAt: return true;
        case 10: {
            const auto* flood = core::trick_state_as<core::trick_state::Alagada>(game);
            return flood && std::any_of(game.bombs.begin(), game.bombs.end(),
                                        [&](const core::Bomb& b) { return core::bomb_wetted(game, b.id); });
        }
        case 38: {
            if (!some_foe(game, "lasca", [](const core::Enemy&) { return true; }) &&
                !some_foe(game, "lasquinha", [](const core::Enemy&) { return true; }))
                return moment_reached(plan, game);
            return some_foe(game, "lasca", [&](const core::Enemy& e) {
                const std::int32_t c = core::cell_of(e.x), r = core::cell_of(e.y);
                return std::any_of(game.bombs.begin(), game.bombs.end(), [&](const core::Bomb& b) {
                    return std::abs(core::cell_of(b.x) - c) + std::abs(core::cell_of(b.y) - r) < 4;
                });
            });
        }
        default: return moment_reached(plan, game);
    }
}

namespace {

std::string cell_text(const core::GridCell& c) {
    return fmt::format("GridCell {{ col: {}, row: {} }}", c.col, c.row);
}

std::string phase_text(const core::BossPhase& p) {
    const std::uint8_t fields = core::boss_phase_fields(p.kind);
    std::string out = core::boss_phase_name(p.kind);
    std::vector<std::string> parts;
    if (fields & core::kPhaseTicks) parts.push_back(fmt::format("ticks: {}", p.ticks));
    if (fields & core::kPhaseTotal) parts.push_back(fmt::format("total: {}", p.total));
    if (fields & core::kPhaseTarget) parts.push_back(fmt::format("target: {}", p.target));
    if (fields & core::kPhaseDir) parts.push_back(fmt::format("dir: {}", core::dir_name(p.dir)));
    if (fields & core::kPhaseSpeed) parts.push_back(fmt::format("speed: {}", p.speed));
    if (fields & core::kPhaseRear) parts.push_back(fmt::format("rear: {}", core::dir_name(p.rear)));
    if (!parts.empty()) out += fmt::format(" {{ {} }}", fmt::join(parts, ", "));
    return out;
}

std::string warning_text(const std::optional<core::WarningCells>& w) {
    if (!w) return "None";
    std::vector<std::string> cells;
    cells.reserve(w->cells.size());
    for (const core::GridCell& c : w->cells) cells.push_back(cell_text(c));
    return fmt::format("Some(WarningCells {{ cells: [{}], ticks: {}, total: {} }})", fmt::join(cells, ", "), w->ticks,
                       w->total);
}

}  // namespace

std::string boss_capture_line(const core::Game& game) {
    const core::BossState* boss = boss_of(game);
    if (!boss) return {};
    return fmt::format("chefe: {} {} (etapa {}, vida {}/{}) em ({}, {}), volta em {}, aviso {}",
                       core::pose_name(boss->phase), phase_text(boss->phase), unsigned{boss->stage} + 1,
                       unsigned{boss->hp}, unsigned{boss->hp_max}, core::cell_of(boss->x), core::cell_of(boss->y),
                       boss->spot ? "Some(" + cell_text(*boss->spot) + ")" : std::string("None"),
                       warning_text(core::boss_warning_cells(game)));
}

bool room_ready(const Autoshot& plan, const protocol::RoomView& room) {
    if (room.members.size() < plan.members) return false;
    if (room.members.empty()) return plan.members == 0;
    for (std::size_t i = 0; i < room.members.size(); ++i) {
        if (i == room.host || i == room.you) continue;
        if (!room.members[i].ready) return false;
    }
    return true;
}

}  // namespace kestrova::client::autoshot
