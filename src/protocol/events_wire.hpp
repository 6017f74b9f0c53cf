#pragma once
// How the match events travel with the match state: the event's kind number,
// then its fields in declaration order. The events themselves are the core's
// records; this only describes their wire form.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/game/boss_state.hpp"
#include "core/game/dir.hpp"
#include "core/game/events.hpp"
#include "core/game/item.hpp"
#include "protocol/encoding.hpp"

namespace kestrova::protocol {

template <>
struct WireEnum<core::Item> {
    static constexpr std::uint32_t variants = core::kItemCount;
    static std::string_view name(core::Item v) { return core::item_name(v); }
};
template <>
struct WireEnum<core::Curse> {
    static constexpr std::uint32_t variants = core::kCurseCount;
    static std::string_view name(core::Curse v) { return core::curse_name(v); }
};
template <>
struct WireEnum<core::Dir> {
    static constexpr std::uint32_t variants = 4;
    static std::string_view name(core::Dir v) { return core::dir_name(v); }
};
template <>
struct WireEnum<core::BossKind> {
    static constexpr std::array<std::string_view, core::kBossKindCount> names{
        "Perfuratriz", "Estopim", "Drusa",  "Mandibula",    "CupimRei",  "MariaFumaca",
        "MaoDoPoco",   "Salamandra", "Bagre", "FalsoCoracao", "MaeKelmita"};
    static constexpr std::uint32_t variants = names.size();
    static constexpr std::string_view name(core::BossKind v) { return enum_name(names, v); }
};

// The cause's kind, then the owner byte for the two kinds that credit a
// slot: a blast (Flame) and a collapse.
constexpr bool death_cause_has_owner(core::DeathCauseKind kind) {
    return kind == core::DeathCauseKind::Flame || kind == core::DeathCauseKind::Collapse;
}
template <>
struct Wire<core::DeathCause> {
    static void write(Writer& w, const core::DeathCause& v) {
        w.variant_index(std::uint32_t(v.kind));
        if (death_cause_has_owner(v.kind)) w.byte(v.owner);
    }
    static void read(Reader& r, core::DeathCause& v) {
        v.kind = core::DeathCauseKind(r.variant_index(core::kDeathCauseCount));
        v.owner = death_cause_has_owner(v.kind) ? r.byte() : 0;
    }
};

template <>
struct Wire<core::ev::RoundStart> : RecordWire<Wire<core::ev::RoundStart>> {
    static auto fields(auto& v) { return std::tie(v.round); }
};
template <>
struct Wire<core::ev::BombPlaced> : RecordWire<Wire<core::ev::BombPlaced>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::BombKicked> : RecordWire<Wire<core::ev::BombKicked>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::BombLifted> : RecordWire<Wire<core::ev::BombLifted>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::BombThrown> : RecordWire<Wire<core::ev::BombThrown>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::BombLanded> : RecordWire<Wire<core::ev::BombLanded>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::PlayerStunned> : RecordWire<Wire<core::ev::PlayerStunned>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::Paused> : RecordWire<Wire<core::ev::Paused>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::Resumed> : RecordWire<Wire<core::ev::Resumed>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::Explosion> : RecordWire<Wire<core::ev::Explosion>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::BlockDestroyed> : RecordWire<Wire<core::ev::BlockDestroyed>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::ItemDestroyed> : RecordWire<Wire<core::ev::ItemDestroyed>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::ItemPicked> : RecordWire<Wire<core::ev::ItemPicked>> {
    static auto fields(auto& v) { return std::tie(v.player, v.item); }
};
template <>
struct Wire<core::ev::PickaxeHit> : RecordWire<Wire<core::ev::PickaxeHit>> {
    static auto fields(auto& v) { return std::tie(v.player, v.x, v.y, v.done); }
};
template <>
struct Wire<core::ev::HelmetBroken> : RecordWire<Wire<core::ev::HelmetBroken>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::Cursed> : RecordWire<Wire<core::ev::Cursed>> {
    static auto fields(auto& v) { return std::tie(v.player, v.curse); }
};
template <>
struct Wire<core::ev::PlayerDied> : RecordWire<Wire<core::ev::PlayerDied>> {
    static auto fields(auto& v) { return std::tie(v.player, v.cause); }
};
template <>
struct Wire<core::ev::PlayerRespawned> : RecordWire<Wire<core::ev::PlayerRespawned>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::Splashed> : RecordWire<Wire<core::ev::Splashed>> {
    static auto fields(auto& v) { return std::tie(v.player, v.x, v.y); }
};
template <>
struct Wire<core::ev::Scored> : RecordWire<Wire<core::ev::Scored>> {
    static auto fields(auto& v) { return std::tie(v.player, v.points); }
};
template <>
struct Wire<core::ev::MultiKill> : RecordWire<Wire<core::ev::MultiKill>> {
    static auto fields(auto& v) { return std::tie(v.player, v.count); }
};
template <>
struct Wire<core::ev::ItemDropped> : RecordWire<Wire<core::ev::ItemDropped>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y, v.from_x, v.from_y, v.item); }
};
template <>
struct Wire<core::ev::GoldPicked> : RecordWire<Wire<core::ev::GoldPicked>> {
    static auto fields(auto& v) { return std::tie(v.player, v.amount, v.bag); }
};
template <>
struct Wire<core::ev::GoldBanked> : RecordWire<Wire<core::ev::GoldBanked>> {
    static auto fields(auto& v) { return std::tie(v.player, v.run); }
};
template <>
struct Wire<core::ev::DepositDone> : RecordWire<Wire<core::ev::DepositDone>> {
    static auto fields(auto& v) { return std::tie(v.player, v.amount); }
};
template <>
struct Wire<core::ev::GoldDropped> : RecordWire<Wire<core::ev::GoldDropped>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y, v.from_x, v.from_y, v.amount); }
};
template <>
struct Wire<core::ev::CaveIn> : RecordWire<Wire<core::ev::CaveIn>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::GoldRushStarted> : RecordWire<Wire<core::ev::GoldRushStarted>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::SuddenDeathStarted> : RecordWire<Wire<core::ev::SuddenDeathStarted>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::ZoneRevealed> : RecordWire<Wire<core::ev::ZoneRevealed>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::GasAdvancing> : RecordWire<Wire<core::ev::GasAdvancing>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::FinalZone> : RecordWire<Wire<core::ev::FinalZone>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::Radar> : RecordWire<Wire<core::ev::Radar>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::WallDropped> : RecordWire<Wire<core::ev::WallDropped>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::BarrelLit> : RecordWire<Wire<core::ev::BarrelLit>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::CrystalHit> : RecordWire<Wire<core::ev::CrystalHit>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::BeltsReversed> : RecordWire<Wire<core::ev::BeltsReversed>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::PropHit> : RecordWire<Wire<core::ev::PropHit>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::Collapse> : RecordWire<Wire<core::ev::Collapse>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::PropRebuilt> : RecordWire<Wire<core::ev::PropRebuilt>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::TrolleyDeparts> : RecordWire<Wire<core::ev::TrolleyDeparts>> {
    static auto fields(auto& v) { return std::tie(v.trolley); }
};
template <>
struct Wire<core::ev::BombBoarded> : RecordWire<Wire<core::ev::BombBoarded>> {
    static auto fields(auto& v) { return std::tie(v.trolley); }
};
template <>
struct Wire<core::ev::CageClosed> : RecordWire<Wire<core::ev::CageClosed>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::CageArrived> : RecordWire<Wire<core::ev::CageArrived>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::VentWarning> : RecordWire<Wire<core::ev::VentWarning>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::VentErupted> : RecordWire<Wire<core::ev::VentErupted>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::PlayerLaunched> : RecordWire<Wire<core::ev::PlayerLaunched>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::BombWetted> : RecordWire<Wire<core::ev::BombWetted>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::RoundOver> : RecordWire<Wire<core::ev::RoundOver>> {
    static auto fields(auto& v) { return std::tie(v.winner); }
};
template <>
struct Wire<core::ev::Overtime> : RecordWire<Wire<core::ev::Overtime>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::TimeUp> : RecordWire<Wire<core::ev::TimeUp>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::MatchOver> : RecordWire<Wire<core::ev::MatchOver>> {
    static auto fields(auto& v) { return std::tie(v.winner); }
};
template <>
struct Wire<core::ev::PlayerDowned> : RecordWire<Wire<core::ev::PlayerDowned>> {
    static auto fields(auto& v) { return std::tie(v.player, v.by); }
};
template <>
struct Wire<core::ev::PlayerRescued> : RecordWire<Wire<core::ev::PlayerRescued>> {
    static auto fields(auto& v) { return std::tie(v.player, v.by); }
};
template <>
struct Wire<core::ev::ConnectionLost> : RecordWire<Wire<core::ev::ConnectionLost>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::ConnectionBack> : RecordWire<Wire<core::ev::ConnectionBack>> {
    static auto fields(auto& v) { return std::tie(v.player); }
};
template <>
struct Wire<core::ev::EnemyHurt> : RecordWire<Wire<core::ev::EnemyHurt>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y, v.kind); }
};
template <>
struct Wire<core::ev::EnemyDied> : RecordWire<Wire<core::ev::EnemyDied>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y, v.kind, v.by); }
};
template <>
struct Wire<core::ev::EnemyBump> : RecordWire<Wire<core::ev::EnemyBump>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::DoorPowered> : RecordWire<Wire<core::ev::DoorPowered>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::EnemySpawned> : RecordWire<Wire<core::ev::EnemySpawned>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::ExitOpened> : RecordWire<Wire<core::ev::ExitOpened>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::ExitRevealed> : RecordWire<Wire<core::ev::ExitRevealed>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::ExitCountdown> : RecordWire<Wire<core::ev::ExitCountdown>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::SwitchHit> : RecordWire<Wire<core::ev::SwitchHit>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y, v.on); }
};
template <>
struct Wire<core::ev::DoorOpened> : RecordWire<Wire<core::ev::DoorOpened>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::PlayerRevived> : RecordWire<Wire<core::ev::PlayerRevived>> {
    static auto fields(auto& v) { return std::tie(v.player, v.by); }
};
template <>
struct Wire<core::ev::LevelCleared> : RecordWire<Wire<core::ev::LevelCleared>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::LevelFailed> : RecordWire<Wire<core::ev::LevelFailed>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::BossStage> : RecordWire<Wire<core::ev::BossStage>> {
    static auto fields(auto& v) { return std::tie(v.stage); }
};
template <>
struct Wire<core::ev::BossWarning> : RecordWire<Wire<core::ev::BossWarning>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::BossAlert> : RecordWire<Wire<core::ev::BossAlert>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::BossCharge> : RecordWire<Wire<core::ev::BossCharge>> {
    static auto fields(auto& v) { return std::tie(v.dir); }
};
template <>
struct Wire<core::ev::BossBump> : RecordWire<Wire<core::ev::BossBump>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::BossExposed> : RecordWire<Wire<core::ev::BossExposed>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::BossHit> : RecordWire<Wire<core::ev::BossHit>> {
    static auto fields(auto& v) { return std::tie(v.hp, v.x, v.y); }
};
template <>
struct Wire<core::ev::BossImmune> : RecordWire<Wire<core::ev::BossImmune>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::BossRock> : RecordWire<Wire<core::ev::BossRock>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::BossDied> : RecordWire<Wire<core::ev::BossDied>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::MinerFreed> : RecordWire<Wire<core::ev::MinerFreed>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::MinerStunned> : RecordWire<Wire<core::ev::MinerStunned>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::MinerDelivered> : RecordWire<Wire<core::ev::MinerDelivered>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::TargetDestroyed> : RecordWire<Wire<core::ev::TargetDestroyed>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::WaveWarning> : RecordWire<Wire<core::ev::WaveWarning>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::WaveArrived> : RecordWire<Wire<core::ev::WaveArrived>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::ElevatorArriving> : RecordWire<Wire<core::ev::ElevatorArriving>> {
    static auto fields(auto&) { return std::tie(); }
};
template <>
struct Wire<core::ev::EnemyIgnited> : RecordWire<Wire<core::ev::EnemyIgnited>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::EnemyPlanted> : RecordWire<Wire<core::ev::EnemyPlanted>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::EnemySplit> : RecordWire<Wire<core::ev::EnemySplit>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::RayAiming> : RecordWire<Wire<core::ev::RayAiming>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::RayFired> : RecordWire<Wire<core::ev::RayFired>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::GreaseLaid> : RecordWire<Wire<core::ev::GreaseLaid>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::TermiteEating> : RecordWire<Wire<core::ev::TermiteEating>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::TermiteAte> : RecordWire<Wire<core::ev::TermiteAte>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::SpiderShadow> : RecordWire<Wire<core::ev::SpiderShadow>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::SpiderLanded> : RecordWire<Wire<core::ev::SpiderLanded>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::RailWhistle> : RecordWire<Wire<core::ev::RailWhistle>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::StowawayBoarded> : RecordWire<Wire<core::ev::StowawayBoarded>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::StowawayJumped> : RecordWire<Wire<core::ev::StowawayJumped>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::GhostVanished> : RecordWire<Wire<core::ev::GhostVanished>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::GhostAppeared> : RecordWire<Wire<core::ev::GhostAppeared>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::WhipCracked> : RecordWire<Wire<core::ev::WhipCracked>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::EnemyHeated> : RecordWire<Wire<core::ev::EnemyHeated>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::EnemyImmune> : RecordWire<Wire<core::ev::EnemyImmune>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::CloudHisses> : RecordWire<Wire<core::ev::CloudHisses>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::EelSurfaced> : RecordWire<Wire<core::ev::EelSurfaced>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y, v.ax, v.ay); }
};
template <>
struct Wire<core::ev::EelBit> : RecordWire<Wire<core::ev::EelBit>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::FrogLeaped> : RecordWire<Wire<core::ev::FrogLeaped>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::FrogSplash> : RecordWire<Wire<core::ev::FrogSplash>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::MimicWoke> : RecordWire<Wire<core::ev::MimicWoke>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::EchoAppeared> : RecordWire<Wire<core::ev::EchoAppeared>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::EchoStep> : RecordWire<Wire<core::ev::EchoStep>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::HoundGrowled> : RecordWire<Wire<core::ev::HoundGrowled>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::NestSpawning> : RecordWire<Wire<core::ev::NestSpawning>> {
    static auto fields(auto& v) { return std::tie(v.x, v.y); }
};
template <>
struct Wire<core::ev::BossCue> : RecordWire<Wire<core::ev::BossCue>> {
    static auto fields(auto& v) { return std::tie(v.brain, v.cue, v.x, v.y); }
};

// Every event is at least its kind byte, so a count is trusted for reserving
// only when that many bytes are left, and never for more than this many.
inline constexpr std::size_t kEventReserveLimit = 52'428;

// Reads `count` events from the reader (the count itself has been read by
// the caller). On a fault the reader keeps it and the list comes back empty.
std::vector<core::GameEvent> decode_events(Reader& r, std::uint64_t count);
// The count, then the events.
void encode_events(Writer& w, std::span<const core::GameEvent> events);

// An event list travels as a count with the events after it.
struct EventList {
    std::vector<core::GameEvent> events;
    friend bool operator==(const EventList&, const EventList&) = default;
};
template <>
struct Wire<EventList> {
    static void write(Writer& w, const EventList& v) { encode_events(w, v.events); }
    static void read(Reader& r, EventList& v) {
        const std::uint64_t n = r.count();
        v.events = r.ok() ? decode_events(r, n) : std::vector<core::GameEvent>{};
    }
};

}  // namespace kestrova::protocol
