// The battle-royale zone inside the step: the zone events, the radar pulse
// and the gas that takes breath from every miner outside the zone.

#include <algorithm>

#include "core/game/deaths.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/modes/br_zone.hpp"

namespace kestrova::core {

namespace {

// A miner back in the zone catches its breath only after a second inside.
constexpr std::uint16_t kBreathReturnsAfter = 61;
constexpr std::uint16_t kBreathPerStep = 30;

// The rooms first pings' lists take, put aside as matches are set up for
// this thread: the match holds no list before its first ping. A thread may
// step several battle royales by turns (a server's), so each match sized here
// before its first ping puts one room aside; a few are kept at most, for
// matches that end before they ping.
constexpr std::size_t kSpareRadarRooms = 64;
std::vector<std::vector<RadarBlip>>& radar_rooms() {
    thread_local std::vector<std::vector<RadarBlip>> rooms;
    return rooms;
}

void zone_events(Game& game, BrState& br, std::uint32_t t) {
    const auto any_stage = [&](std::uint32_t ZoneStage::*field) {
        return std::any_of(br.stages.begin(), br.stages.end(), [&](const ZoneStage& s) { return s.*field == t; });
    };
    if (t != 0 && any_stage(&ZoneStage::reveal)) game.events.push_back(ev::ZoneRevealed{});
    if (any_stage(&ZoneStage::shrink_start)) game.events.push_back(ev::GasAdvancing{});
    if (!br.stages.empty() && br.stages.back().shrink_end == t) game.events.push_back(ev::FinalZone{});

    const auto current = std::find_if(br.stages.begin(), br.stages.end(),
                                      [t](const ZoneStage& s) { return t < s.shrink_end; });
    if (current == br.stages.end() || current->start >= t) return;
    if ((t - current->start) % std::max<std::uint32_t>(current->period, 1) != 0) return;
    // The last ping's list is written over, so a ping keeps its room.
    if (!br.radar) {
        auto& rooms = radar_rooms();
        br.radar.emplace();
        if (!rooms.empty()) {
            br.radar->swap(rooms.back());
            rooms.pop_back();
        }
    }
    std::vector<RadarBlip>& blips = *br.radar;
    blips.clear();
    for (const Player& p : game.players)
        if (p.alive) blips.push_back({p.slot, cell_of(p.x), cell_of(p.y)});
    br.radar_step = t;
    game.events.push_back(ev::Radar{});
}

}  // namespace

void size_radar_room(const Game& game) {
    const auto* br = mode_as<BrState>(game);
    if (br == nullptr || br->radar) return;
    auto& rooms = radar_rooms();
    if (rooms.size() >= kSpareRadarRooms) return;
    if (rooms.capacity() < kSpareRadarRooms) rooms.reserve(kSpareRadarRooms);
    rooms.emplace_back().reserve(std::max<std::size_t>(game.players.size(), 32));
}

void royale_zone_and_gas(Game& game) {
    auto* br = mode_as<BrState>(game);
    if (!br) return;
    const std::uint32_t t = game.round_steps;
    zone_events(game, *br, t);

    const CellRect zone = br_zone_at(*br, t);
    const std::uint16_t damage = br_gas_damage(*br, t);
    for (std::size_t i = 0; i < game.players.size(); ++i) {
        Player& p = game.players[i];
        if (!p.alive) continue;
        const std::int32_t col = cell_of(p.x), row = cell_of(p.y);
        const bool inside = zone.x <= col && col <= zone.x + zone.w - 1 && zone.y <= row && row <= zone.y + zone.h - 1;
        if (inside) {
            if (p.safe_steps < 65535) ++p.safe_steps;
            if (p.safe_steps >= kBreathReturnsAfter)
                p.health = static_cast<std::uint16_t>(std::min<std::uint32_t>(p.health + kBreathPerStep, kFullHealth));
            continue;
        }
        p.safe_steps = 0;
        const std::uint16_t before = p.health;
        p.health = static_cast<std::uint16_t>(before > damage ? before - damage : 0);
        if (damage >= before) hit_player(game, static_cast<std::uint8_t>(i), DeathCauseKind::Gas, p.slot);
    }
}

}  // namespace kestrova::core
