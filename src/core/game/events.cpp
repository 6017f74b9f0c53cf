#include "core/game/events.hpp"

#include <array>
#include <iterator>

namespace kestrova::core {

namespace {

constexpr std::array<std::string_view, kGameEventKindCount> kKindNames = {
"RoundStart",
    "BombPlaced",
    "BombKicked",
    "BombLifted",
    "BombThrown",
    "BombLanded",
    "PlayerStunned",
    "Paused",
    "Resumed",
    "Explosion",
    "BlockDestroyed",
    "ItemDestroyed",
    "ItemPicked",
    "PickaxeHit",
    "HelmetBroken",
    "Cursed",
    "PlayerDied",
    "PlayerRespawned",
    "Splashed",
    "Scored",
    "MultiKill",
    "ItemDropped",
    "GoldPicked",
    "GoldBanked",
    "DepositDone",
    "GoldDropped",
    "CaveIn",
    "GoldRushStarted",
    "SuddenDeathStarted",
    "ZoneRevealed",
    "GasAdvancing",
    "FinalZone",
    "Radar",
    "WallDropped",
    "BarrelLit",
    "CrystalHit",
    "BeltsReversed",
    "PropHit",
    "Collapse",
    "PropRebuilt",
    "TrolleyDeparts",
    "BombBoarded",
    "CageClosed",
    "CageArrived",
    "VentWarning",
    "VentErupted",
    "PlayerLaunched",
    "BombWetted",
    "RoundOver",
    "Overtime",
    "TimeUp",
    "MatchOver",
    "PlayerDowned",
    "PlayerRescued",
    "ConnectionLost",
    "ConnectionBack",
    "EnemyHurt",
    "EnemyDied",
    "EnemyBump",
    "DoorPowered",
    "EnemySpawned",
    "ExitOpened",
    "ExitRevealed",
    "ExitCountdown",
    "SwitchHit",
    "DoorOpened",
    "PlayerRevived",
    "LevelCleared",
    "LevelFailed",
    "BossStage",
    "BossWarning",
    "BossAlert",
    "BossCharge",
    "BossBump",
    "BossExposed",
    "BossHit",
    "BossImmune",
    "BossRock",
    "BossDied",
    "MinerFreed",
    "MinerStunned",
    "MinerDelivered",
    "TargetDestroyed",
    "WaveWarning",
    "WaveArrived",
    "ElevatorArriving",
    "EnemyIgnited",
    "EnemyPlanted",
    "EnemySplit",
    "RayAiming",
    "RayFired",
    "GreaseLaid",
    "TermiteEating",
    "TermiteAte",
    "SpiderShadow",
    "SpiderLanded",
    "RailWhistle",
    "StowawayBoarded",
    "StowawayJumped",
    "GhostVanished",
    "GhostAppeared",
    "WhipCracked",
    "EnemyHeated",
    "EnemyImmune",
    "CloudHisses",
    "EelSurfaced",
    "EelBit",
    "FrogLeaped",
    "FrogSplash",
    "MimicWoke",
    "EchoAppeared",
    "EchoStep",
    "HoundGrowled",
    "NestSpawning",
    "BossCue"
};

void value(std::string& out, std::uint8_t v) { out += std::to_string(unsigned{v}); }
void value(std::string& out, std::uint16_t v) { out += std::to_string(unsigned{v}); }
void value(std::string& out, std::int32_t v) { out += std::to_string(v); }
void value(std::string& out, bool v) { out += v ? "true" : "false"; }
void value(std::string& out, Item v) { out += item_name(v); }
void value(std::string& out, Curse v) { out += curse_name(v); }
void value(std::string& out, Dir v) { out += dir_name(v); }
void value(std::string& out, BossKind v) { out += boss_kind_name(v); }
void value(std::string& out, const DeathCause& v) { out += death_cause_text(v); }
void value(std::string& out, const std::optional<std::uint8_t>& v) {
    if (!v) {
        out += "None";
        return;
    }
    out += "Some(";
    value(out, *v);
    out += ")";
}

template <typename T>
void field(std::string& out, const char* label, const T& v) {
    out += label;
    value(out, v);
}

void write(std::string& out, const ev::RoundStart& e) {
    out += "RoundStart { ";
    field(out, "round: ", e.round);
    out += " }";
}
void write(std::string& out, const ev::BombPlaced& e) {
    out += "BombPlaced { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BombKicked& e) {
    out += "BombKicked { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BombLifted& e) {
    out += "BombLifted { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::BombThrown& e) {
    out += "BombThrown { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::BombLanded& e) {
    out += "BombLanded { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::PlayerStunned& e) {
    out += "PlayerStunned { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::Paused& e) {
    out += "Paused { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::Resumed& e) {
    out += "Resumed { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::Explosion& e) {
    out += "Explosion { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BlockDestroyed& e) {
    out += "BlockDestroyed { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::ItemDestroyed& e) {
    out += "ItemDestroyed { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::ItemPicked& e) {
    out += "ItemPicked { ";
    field(out, "player: ", e.player);
    field(out, ", item: ", e.item);
    out += " }";
}
void write(std::string& out, const ev::PickaxeHit& e) {
    out += "PickaxeHit { ";
    field(out, "player: ", e.player);
    field(out, ", x: ", e.x);
    field(out, ", y: ", e.y);
    field(out, ", done: ", e.done);
    out += " }";
}
void write(std::string& out, const ev::HelmetBroken& e) {
    out += "HelmetBroken { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::Cursed& e) {
    out += "Cursed { ";
    field(out, "player: ", e.player);
    field(out, ", curse: ", e.curse);
    out += " }";
}
void write(std::string& out, const ev::PlayerDied& e) {
    out += "PlayerDied { ";
    field(out, "player: ", e.player);
    field(out, ", cause: ", e.cause);
    out += " }";
}
void write(std::string& out, const ev::PlayerRespawned& e) {
    out += "PlayerRespawned { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::Splashed& e) {
    out += "Splashed { ";
    field(out, "player: ", e.player);
    field(out, ", x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::Scored& e) {
    out += "Scored { ";
    field(out, "player: ", e.player);
    field(out, ", points: ", e.points);
    out += " }";
}
void write(std::string& out, const ev::MultiKill& e) {
    out += "MultiKill { ";
    field(out, "player: ", e.player);
    field(out, ", count: ", e.count);
    out += " }";
}
void write(std::string& out, const ev::ItemDropped& e) {
    out += "ItemDropped { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    field(out, ", from_x: ", e.from_x);
    field(out, ", from_y: ", e.from_y);
    field(out, ", item: ", e.item);
    out += " }";
}
void write(std::string& out, const ev::GoldPicked& e) {
    out += "GoldPicked { ";
    field(out, "player: ", e.player);
    field(out, ", amount: ", e.amount);
    field(out, ", bag: ", e.bag);
    out += " }";
}
void write(std::string& out, const ev::GoldBanked& e) {
    out += "GoldBanked { ";
    field(out, "player: ", e.player);
    field(out, ", run: ", e.run);
    out += " }";
}
void write(std::string& out, const ev::DepositDone& e) {
    out += "DepositDone { ";
    field(out, "player: ", e.player);
    field(out, ", amount: ", e.amount);
    out += " }";
}
void write(std::string& out, const ev::GoldDropped& e) {
    out += "GoldDropped { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    field(out, ", from_x: ", e.from_x);
    field(out, ", from_y: ", e.from_y);
    field(out, ", amount: ", e.amount);
    out += " }";
}
void write(std::string& out, const ev::CaveIn& e) {
    out += "CaveIn { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::GoldRushStarted&) { out += "GoldRushStarted"; }
void write(std::string& out, const ev::SuddenDeathStarted&) { out += "SuddenDeathStarted"; }
void write(std::string& out, const ev::ZoneRevealed&) { out += "ZoneRevealed"; }
void write(std::string& out, const ev::GasAdvancing&) { out += "GasAdvancing"; }
void write(std::string& out, const ev::FinalZone&) { out += "FinalZone"; }
void write(std::string& out, const ev::Radar&) { out += "Radar"; }
void write(std::string& out, const ev::WallDropped& e) {
    out += "WallDropped { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BarrelLit& e) {
    out += "BarrelLit { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::CrystalHit& e) {
    out += "CrystalHit { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BeltsReversed& e) {
    out += "BeltsReversed { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::PropHit& e) {
    out += "PropHit { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::Collapse& e) {
    out += "Collapse { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::PropRebuilt& e) {
    out += "PropRebuilt { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::TrolleyDeparts& e) {
    out += "TrolleyDeparts { ";
    field(out, "trolley: ", e.trolley);
    out += " }";
}
void write(std::string& out, const ev::BombBoarded& e) {
    out += "BombBoarded { ";
    field(out, "trolley: ", e.trolley);
    out += " }";
}
void write(std::string& out, const ev::CageClosed& e) {
    out += "CageClosed { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::CageArrived& e) {
    out += "CageArrived { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::VentWarning& e) {
    out += "VentWarning { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::VentErupted& e) {
    out += "VentErupted { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::PlayerLaunched& e) {
    out += "PlayerLaunched { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::BombWetted& e) {
    out += "BombWetted { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::RoundOver& e) {
    out += "RoundOver { ";
    field(out, "winner: ", e.winner);
    out += " }";
}
void write(std::string& out, const ev::Overtime&) { out += "Overtime"; }
void write(std::string& out, const ev::TimeUp&) { out += "TimeUp"; }
void write(std::string& out, const ev::MatchOver& e) {
    out += "MatchOver { ";
    field(out, "winner: ", e.winner);
    out += " }";
}
void write(std::string& out, const ev::PlayerDowned& e) {
    out += "PlayerDowned { ";
    field(out, "player: ", e.player);
    field(out, ", by: ", e.by);
    out += " }";
}
void write(std::string& out, const ev::PlayerRescued& e) {
    out += "PlayerRescued { ";
    field(out, "player: ", e.player);
    field(out, ", by: ", e.by);
    out += " }";
}
void write(std::string& out, const ev::ConnectionLost& e) {
    out += "ConnectionLost { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::ConnectionBack& e) {
    out += "ConnectionBack { ";
    field(out, "player: ", e.player);
    out += " }";
}
void write(std::string& out, const ev::EnemyHurt& e) {
    out += "EnemyHurt { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    field(out, ", kind: ", e.kind);
    out += " }";
}
void write(std::string& out, const ev::EnemyDied& e) {
    out += "EnemyDied { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    field(out, ", kind: ", e.kind);
    field(out, ", by: ", e.by);
    out += " }";
}
void write(std::string& out, const ev::EnemyBump& e) {
    out += "EnemyBump { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::DoorPowered& e) {
    out += "DoorPowered { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::EnemySpawned& e) {
    out += "EnemySpawned { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::ExitOpened& e) {
    out += "ExitOpened { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::ExitRevealed& e) {
    out += "ExitRevealed { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::ExitCountdown&) { out += "ExitCountdown"; }
void write(std::string& out, const ev::SwitchHit& e) {
    out += "SwitchHit { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    field(out, ", on: ", e.on);
    out += " }";
}
void write(std::string& out, const ev::DoorOpened& e) {
    out += "DoorOpened { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::PlayerRevived& e) {
    out += "PlayerRevived { ";
    field(out, "player: ", e.player);
    field(out, ", by: ", e.by);
    out += " }";
}
void write(std::string& out, const ev::LevelCleared&) { out += "LevelCleared"; }
void write(std::string& out, const ev::LevelFailed&) { out += "LevelFailed"; }
void write(std::string& out, const ev::BossStage& e) {
    out += "BossStage { ";
    field(out, "stage: ", e.stage);
    out += " }";
}
void write(std::string& out, const ev::BossWarning&) { out += "BossWarning"; }
void write(std::string& out, const ev::BossAlert&) { out += "BossAlert"; }
void write(std::string& out, const ev::BossCharge& e) {
    out += "BossCharge { ";
    field(out, "dir: ", e.dir);
    out += " }";
}
void write(std::string& out, const ev::BossBump&) { out += "BossBump"; }
void write(std::string& out, const ev::BossExposed&) { out += "BossExposed"; }
void write(std::string& out, const ev::BossHit& e) {
    out += "BossHit { ";
    field(out, "hp: ", e.hp);
    field(out, ", x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BossImmune& e) {
    out += "BossImmune { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BossRock& e) {
    out += "BossRock { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BossDied&) { out += "BossDied"; }
void write(std::string& out, const ev::MinerFreed& e) {
    out += "MinerFreed { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::MinerStunned& e) {
    out += "MinerStunned { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::MinerDelivered& e) {
    out += "MinerDelivered { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::TargetDestroyed& e) {
    out += "TargetDestroyed { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::WaveWarning&) { out += "WaveWarning"; }
void write(std::string& out, const ev::WaveArrived&) { out += "WaveArrived"; }
void write(std::string& out, const ev::ElevatorArriving&) { out += "ElevatorArriving"; }
void write(std::string& out, const ev::EnemyIgnited& e) {
    out += "EnemyIgnited { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::EnemyPlanted& e) {
    out += "EnemyPlanted { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::EnemySplit& e) {
    out += "EnemySplit { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::RayAiming& e) {
    out += "RayAiming { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::RayFired& e) {
    out += "RayFired { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::GreaseLaid& e) {
    out += "GreaseLaid { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::TermiteEating& e) {
    out += "TermiteEating { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::TermiteAte& e) {
    out += "TermiteAte { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::SpiderShadow& e) {
    out += "SpiderShadow { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::SpiderLanded& e) {
    out += "SpiderLanded { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::RailWhistle& e) {
    out += "RailWhistle { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::StowawayBoarded& e) {
    out += "StowawayBoarded { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::StowawayJumped& e) {
    out += "StowawayJumped { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::GhostVanished& e) {
    out += "GhostVanished { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::GhostAppeared& e) {
    out += "GhostAppeared { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::WhipCracked& e) {
    out += "WhipCracked { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::EnemyHeated& e) {
    out += "EnemyHeated { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::EnemyImmune& e) {
    out += "EnemyImmune { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::CloudHisses& e) {
    out += "CloudHisses { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::EelSurfaced& e) {
    out += "EelSurfaced { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    field(out, ", ax: ", e.ax);
    field(out, ", ay: ", e.ay);
    out += " }";
}
void write(std::string& out, const ev::EelBit& e) {
    out += "EelBit { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::FrogLeaped& e) {
    out += "FrogLeaped { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::FrogSplash& e) {
    out += "FrogSplash { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::MimicWoke& e) {
    out += "MimicWoke { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::EchoAppeared& e) {
    out += "EchoAppeared { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::EchoStep& e) {
    out += "EchoStep { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::HoundGrowled& e) {
    out += "HoundGrowled { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::NestSpawning& e) {
    out += "NestSpawning { ";
    field(out, "x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}
void write(std::string& out, const ev::BossCue& e) {
    out += "BossCue { ";
    field(out, "brain: ", e.brain);
    field(out, ", cue: ", e.cue);
    field(out, ", x: ", e.x);
    field(out, ", y: ", e.y);
    out += " }";
}

}  // namespace

std::string_view event_kind_name(std::uint8_t kind) {
    return kind < kKindNames.size() ? kKindNames[kind] : std::string_view{};
}

const char* death_cause_name(DeathCauseKind kind) {
    static constexpr const char* kNames[] = {"Flame", "Wall", "Gas", "Quit", "Collapse", "Trolley", "Enemy", "BossMove"};
    static_assert(std::size(kNames) == kDeathCauseCount);
    const auto i = static_cast<unsigned>(kind);
    return i < std::size(kNames) ? kNames[i] : "?";
}

std::string death_cause_text(const DeathCause& cause) {
    if (cause.kind != DeathCauseKind::Flame) return death_cause_name(cause.kind);
    return "Flame { owner: " + std::to_string(unsigned{cause.owner}) + " }";
}

std::string event_text(const GameEvent& e) {
    std::string out;
    std::visit([&](const auto& ev) { write(out, ev); }, e);
    return out;
}

}  // namespace kestrova::core
