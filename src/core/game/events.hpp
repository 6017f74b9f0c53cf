#pragma once
// What happened during one step. The simulation appends events as things
// happen and never reads them back; the owner of the match empties the list
// before each step and consumes it after (sounds, effects, kill feed, HUD,
// the online layer). The variant index is the event kind number, which
// consumers test and the wire carries, so the order below is fixed.
//
// Each record describes itself once, beside its fields: its `name`, its field
// `names` and `fields(v)`, a tie of the fields in declaration order. The
// readable text and the online wire both read that description, so a new
// field is one edit here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

#include "core/game/boss_kind.hpp"
#include "core/game/dir.hpp"
#include "core/game/item.hpp"
#include "core/game/record_fields.hpp"

namespace kestrova::core {

enum class DeathCauseKind : std::uint8_t { Flame, Wall, Gas, Quit, Collapse, Trolley, Enemy, BossMove };
inline constexpr int kDeathCauseCount = 8;

// Why a miner was downed or died. Only Flame reports its owner; while the
// match runs, Collapse keeps the slot credited for it in the same byte.
struct DeathCause {
    DeathCauseKind kind = DeathCauseKind::Flame;
    std::uint8_t owner = 0;
    friend bool operator==(const DeathCause&, const DeathCause&) = default;
};

// Events whose fields are x and y (or from_x, ax ...) carry cells, not
// positions in 1/256 of a cell.
namespace ev {
// 0: the countdown ends; pushed by the outer step of the match
struct RoundStart {
    std::uint16_t round{};
    static constexpr std::string_view name = "RoundStart";
    static constexpr FieldNames<1> names{"round"};
    static constexpr auto fields(auto& v) { return std::tie(v.round); }
    friend bool operator==(const RoundStart&, const RoundStart&) = default;
};
// 1: a player places a bomb
struct BombPlaced {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BombPlaced";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BombPlaced&, const BombPlaced&) = default;
};
// 2: a player kicks a bomb
struct BombKicked {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BombKicked";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BombKicked&, const BombKicked&) = default;
};
// 3: a player lifts a bomb with the glove
struct BombLifted {
    std::uint8_t player{};
    static constexpr std::string_view name = "BombLifted";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const BombLifted&, const BombLifted&) = default;
};
// 4: a player throws the lifted bomb
struct BombThrown {
    std::uint8_t player{};
    static constexpr std::string_view name = "BombThrown";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const BombThrown&, const BombThrown&) = default;
};
// 5: a flying bomb lands
struct BombLanded {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BombLanded";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BombLanded&, const BombLanded&) = default;
};
// 6: a player is stunned
struct PlayerStunned {
    std::uint8_t player{};
    static constexpr std::string_view name = "PlayerStunned";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const PlayerStunned&, const PlayerStunned&) = default;
};
// 7: a player pauses
struct Paused {
    std::uint8_t player{};
    static constexpr std::string_view name = "Paused";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const Paused&, const Paused&) = default;
};
// 8: a player resumes
struct Resumed {
    std::uint8_t player{};
    static constexpr std::string_view name = "Resumed";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const Resumed&, const Resumed&) = default;
};
// 9: a bomb explodes, at its cell
struct Explosion {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "Explosion";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const Explosion&, const Explosion&) = default;
};
// 10: a crate breaks: blast, pickaxe, boss moves
struct BlockDestroyed {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BlockDestroyed";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BlockDestroyed&, const BlockDestroyed&) = default;
};
// 11: a blast burns a lying item
struct ItemDestroyed {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "ItemDestroyed";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const ItemDestroyed&, const ItemDestroyed&) = default;
};
// 12: a player picks an item up
struct ItemPicked {
    std::uint8_t player{};
    Item item{};
    static constexpr std::string_view name = "ItemPicked";
    static constexpr FieldNames<2> names{"player", "item"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.item); }
    friend bool operator==(const ItemPicked&, const ItemPicked&) = default;
};
// 13: a pickaxe blow at a crate; done on the blow that breaks it
struct PickaxeHit {
    std::uint8_t player{};
    std::int32_t x{};
    std::int32_t y{};
    bool done{};
    static constexpr std::string_view name = "PickaxeHit";
    static constexpr FieldNames<4> names{"player", "x", "y", "done"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.x, v.y, v.done); }
    friend bool operator==(const PickaxeHit&, const PickaxeHit&) = default;
};
// 14: a hit is absorbed by the helmet
struct HelmetBroken {
    std::uint8_t player{};
    static constexpr std::string_view name = "HelmetBroken";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const HelmetBroken&, const HelmetBroken&) = default;
};
// 15: a player catches a curse
struct Cursed {
    std::uint8_t player{};
    Curse curse{};
    static constexpr std::string_view name = "Cursed";
    static constexpr FieldNames<2> names{"player", "curse"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.curse); }
    friend bool operator==(const Cursed&, const Cursed&) = default;
};
// 16: a player dies
struct PlayerDied {
    std::uint8_t player{};
    DeathCause cause{};
    static constexpr std::string_view name = "PlayerDied";
    static constexpr FieldNames<2> names{"player", "cause"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.cause); }
    friend bool operator==(const PlayerDied&, const PlayerDied&) = default;
};
// 17: a dead player comes back
struct PlayerRespawned {
    std::uint8_t player{};
    static constexpr std::string_view name = "PlayerRespawned";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const PlayerRespawned&, const PlayerRespawned&) = default;
};
// 18: paint mode: a kill splashes the killer's colour round the victim's cell; player is the killer
struct Splashed {
    std::uint8_t player{};
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "Splashed";
    static constexpr FieldNames<3> names{"player", "x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.x, v.y); }
    friend bool operator==(const Splashed&, const Splashed&) = default;
};
// 19: deathmatch: a kill scores +1, a self-kill −1
struct Scored {
    std::uint8_t player{};
    std::int32_t points{};
    static constexpr std::string_view name = "Scored";
    static constexpr FieldNames<2> names{"player", "points"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.points); }
    friend bool operator==(const Scored&, const Scored&) = default;
};
// 20: two or more kills credited to one slot in one step's flame damage or in one collapse
struct MultiKill {
    std::uint8_t player{};
    std::uint8_t count{};
    static constexpr std::string_view name = "MultiKill";
    static constexpr FieldNames<2> names{"player", "count"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.count); }
    friend bool operator==(const MultiKill&, const MultiKill&) = default;
};
// 21: a dead player's power-ups are scattered; also a key level's key thrown
// clear of the rubble or the wall that fell on its cell
struct ItemDropped {
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t from_x{};
    std::int32_t from_y{};
    Item item{};
    static constexpr std::string_view name = "ItemDropped";
    static constexpr FieldNames<5> names{"x", "y", "from_x", "from_y", "item"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y, v.from_x, v.from_y, v.item); }
    friend bool operator==(const ItemDropped&, const ItemDropped&) = default;
};
// 22: gold rush: a player picks gold up
struct GoldPicked {
    std::uint8_t player{};
    std::uint8_t amount{};
    std::uint8_t bag{};
    static constexpr std::string_view name = "GoldPicked";
    static constexpr FieldNames<3> names{"player", "amount", "bag"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.amount, v.bag); }
    friend bool operator==(const GoldPicked&, const GoldPicked&) = default;
};
// 23: one unit of carried gold is banked: gold rush, the campaign's gold objective
struct GoldBanked {
    std::uint8_t player{};
    std::uint8_t run{};
    static constexpr std::string_view name = "GoldBanked";
    static constexpr FieldNames<2> names{"player", "run"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.run); }
    friend bool operator==(const GoldBanked&, const GoldBanked&) = default;
};
// 24: a deposit run ends
struct DepositDone {
    std::uint8_t player{};
    std::uint8_t amount{};
    static constexpr std::string_view name = "DepositDone";
    static constexpr FieldNames<2> names{"player", "amount"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.amount); }
    friend bool operator==(const DepositDone&, const DepositDone&) = default;
};
// 25: gold is put on a cell
struct GoldDropped {
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t from_x{};
    std::int32_t from_y{};
    std::uint8_t amount{};
    static constexpr std::string_view name = "GoldDropped";
    static constexpr FieldNames<5> names{"x", "y", "from_x", "from_y", "amount"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y, v.from_x, v.from_y, v.amount); }
    friend bool operator==(const GoldDropped&, const GoldDropped&) = default;
};
// 26: gold rush: a cave-in drops gold on the cell
struct CaveIn {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "CaveIn";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const CaveIn&, const CaveIn&) = default;
};
// 27: gold rush: gold starts to appear
struct GoldRushStarted {
    static constexpr std::string_view name = "GoldRushStarted";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const GoldRushStarted&, const GoldRushStarted&) = default;
};
// 28: sudden death begins
struct SuddenDeathStarted {
    static constexpr std::string_view name = "SuddenDeathStarted";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const SuddenDeathStarted&, const SuddenDeathStarted&) = default;
};
// 29: battle royale: the next zone is shown
struct ZoneRevealed {
    static constexpr std::string_view name = "ZoneRevealed";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const ZoneRevealed&, const ZoneRevealed&) = default;
};
// 30: battle royale: the gas starts to close in; campaign escape objective: the gas starts
struct GasAdvancing {
    static constexpr std::string_view name = "GasAdvancing";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const GasAdvancing&, const GasAdvancing&) = default;
};
// 31: battle royale: the last zone
struct FinalZone {
    static constexpr std::string_view name = "FinalZone";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const FinalZone&, const FinalZone&) = default;
};
// 32: battle royale: the radar moment
struct Radar {
    static constexpr std::string_view name = "Radar";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const Radar&, const Radar&) = default;
};
// 33: sudden death drops a wall on a cell
struct WallDropped {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "WallDropped";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const WallDropped&, const WallDropped&) = default;
};
// 34: a blast lights a barrel
struct BarrelLit {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BarrelLit";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BarrelLit&, const BarrelLit&) = default;
};
// 35: a blast arm is turned by a crystal
struct CrystalHit {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "CrystalHit";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const CrystalHit&, const CrystalHit&) = default;
};
// 36: a lever reverses the belts; a boss
struct BeltsReversed {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BeltsReversed";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BeltsReversed&, const BeltsReversed&) = default;
};
// 37: a blast cracks a prop or an enemy hits one
struct PropHit {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "PropHit";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const PropHit&, const PropHit&) = default;
};
// 38: a hit prop gives way
struct Collapse {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "Collapse";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const Collapse&, const Collapse&) = default;
};
// 39: a fallen prop stands again
struct PropRebuilt {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "PropRebuilt";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const PropRebuilt&, const PropRebuilt&) = default;
};
// 40: a trolley leaves
struct TrolleyDeparts {
    std::uint8_t trolley{};
    static constexpr std::string_view name = "TrolleyDeparts";
    static constexpr FieldNames<1> names{"trolley"};
    static constexpr auto fields(auto& v) { return std::tie(v.trolley); }
    friend bool operator==(const TrolleyDeparts&, const TrolleyDeparts&) = default;
};
// 41: a bomb rides a trolley
struct BombBoarded {
    std::uint8_t trolley{};
    static constexpr std::string_view name = "BombBoarded";
    static constexpr FieldNames<1> names{"trolley"};
    static constexpr auto fields(auto& v) { return std::tie(v.trolley); }
    friend bool operator==(const BombBoarded&, const BombBoarded&) = default;
};
// 42: a cage closes on a miner or a bomb; the cell is the cage cell entered
struct CageClosed {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "CageClosed";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const CageClosed&, const CageClosed&) = default;
};
// 43: a cage lets its rider out; the cell is the arrival cell
struct CageArrived {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "CageArrived";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const CageArrived&, const CageArrived&) = default;
};
// 44: a vent is about to erupt
struct VentWarning {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "VentWarning";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const VentWarning&, const VentWarning&) = default;
};
// 45: a vent erupts
struct VentErupted {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "VentErupted";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const VentErupted&, const VentErupted&) = default;
};
// 46: a vent throws a player
struct PlayerLaunched {
    std::uint8_t player{};
    static constexpr std::string_view name = "PlayerLaunched";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const PlayerLaunched&, const PlayerLaunched&) = default;
};
// 47: a bomb comes to rest on shallow water and is wetted: longer fuse, shorter range
struct BombWetted {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BombWetted";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BombWetted&, const BombWetted&) = default;
};
// 48: a round ends
struct RoundOver {
    std::optional<std::uint8_t> winner{};
    static constexpr std::string_view name = "RoundOver";
    static constexpr FieldNames<1> names{"winner"};
    static constexpr auto fields(auto& v) { return std::tie(v.winner); }
    friend bool operator==(const RoundOver&, const RoundOver&) = default;
};
// 49: overtime begins
struct Overtime {
    static constexpr std::string_view name = "Overtime";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const Overtime&, const Overtime&) = default;
};
// 50: time runs out
struct TimeUp {
    static constexpr std::string_view name = "TimeUp";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const TimeUp&, const TimeUp&) = default;
};
// 51: the match ends
struct MatchOver {
    std::optional<std::uint8_t> winner{};
    static constexpr std::string_view name = "MatchOver";
    static constexpr FieldNames<1> names{"winner"};
    static constexpr auto fields(auto& v) { return std::tie(v.winner); }
    friend bool operator==(const MatchOver&, const MatchOver&) = default;
};
// 52: a player is downed instead of killed
struct PlayerDowned {
    std::uint8_t player{};
    std::optional<std::uint8_t> by{};
    static constexpr std::string_view name = "PlayerDowned";
    static constexpr FieldNames<2> names{"player", "by"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.by); }
    friend bool operator==(const PlayerDowned&, const PlayerDowned&) = default;
};
// 53: a teammate stood by a downed player long enough
struct PlayerRescued {
    std::uint8_t player{};
    std::uint8_t by{};
    static constexpr std::string_view name = "PlayerRescued";
    static constexpr FieldNames<2> names{"player", "by"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.by); }
    friend bool operator==(const PlayerRescued&, const PlayerRescued&) = default;
};
// 54: not produced by the simulation; arrives with the events of the online protocol and names a player whose connection dropped
struct ConnectionLost {
    std::uint8_t player{};
    static constexpr std::string_view name = "ConnectionLost";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const ConnectionLost&, const ConnectionLost&) = default;
};
// 55: not produced by the simulation; arrives with the events of the online protocol and names a player whose connection came back
struct ConnectionBack {
    std::uint8_t player{};
    static constexpr std::string_view name = "ConnectionBack";
    static constexpr FieldNames<1> names{"player"};
    static constexpr auto fields(auto& v) { return std::tie(v.player); }
    friend bool operator==(const ConnectionBack&, const ConnectionBack&) = default;
};
// 56: a campaign enemy is hurt by a blast or by the flames on its cell
struct EnemyHurt {
    std::int32_t x{};
    std::int32_t y{};
    std::uint8_t kind{};
    static constexpr std::string_view name = "EnemyHurt";
    static constexpr FieldNames<3> names{"x", "y", "kind"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y, v.kind); }
    friend bool operator==(const EnemyHurt&, const EnemyHurt&) = default;
};
// 57: a campaign enemy dies; by is the slot credited, 31 for none
struct EnemyDied {
    std::int32_t x{};
    std::int32_t y{};
    std::uint8_t kind{};
    std::uint8_t by{};
    static constexpr std::string_view name = "EnemyDied";
    static constexpr FieldNames<4> names{"x", "y", "kind", "by"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y, v.kind, v.by); }
    friend bool operator==(const EnemyDied&, const EnemyDied&) = default;
};
// 58: an enemy bumps
struct EnemyBump {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EnemyBump";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EnemyBump&, const EnemyBump&) = default;
};
// 59: campaign: a door receives power
struct DoorPowered {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "DoorPowered";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const DoorPowered&, const DoorPowered&) = default;
};
// 60: an enemy enters the level: waves, boss moves
struct EnemySpawned {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EnemySpawned";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EnemySpawned&, const EnemySpawned&) = default;
};
// 61: campaign: the exits open
struct ExitOpened {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "ExitOpened";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const ExitOpened&, const ExitOpened&) = default;
};
// 62: campaign: an alternate exit is revealed, by a door opening on it or when the burning crate over it expires
struct ExitRevealed {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "ExitRevealed";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const ExitRevealed&, const ExitRevealed&) = default;
};
// 63: campaign: the exit countdown starts
struct ExitCountdown {
    static constexpr std::string_view name = "ExitCountdown";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const ExitCountdown&, const ExitCountdown&) = default;
};
// 64: a switch is pressed by a blast or springs back
struct SwitchHit {
    std::int32_t x{};
    std::int32_t y{};
    bool on{};
    static constexpr std::string_view name = "SwitchHit";
    static constexpr FieldNames<3> names{"x", "y", "on"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y, v.on); }
    friend bool operator==(const SwitchHit&, const SwitchHit&) = default;
};
// 65: a door opens
struct DoorOpened {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "DoorOpened";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const DoorOpened&, const DoorOpened&) = default;
};
// 66: campaign: a player out of lives is revived by a teammate
struct PlayerRevived {
    std::uint8_t player{};
    std::uint8_t by{};
    static constexpr std::string_view name = "PlayerRevived";
    static constexpr FieldNames<2> names{"player", "by"};
    static constexpr auto fields(auto& v) { return std::tie(v.player, v.by); }
    friend bool operator==(const PlayerRevived&, const PlayerRevived&) = default;
};
// 67: campaign level won
struct LevelCleared {
    static constexpr std::string_view name = "LevelCleared";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const LevelCleared&, const LevelCleared&) = default;
};
// 68: campaign level lost
struct LevelFailed {
    static constexpr std::string_view name = "LevelFailed";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const LevelFailed&, const LevelFailed&) = default;
};
// 69: a boss enters a stage
struct BossStage {
    std::uint8_t stage{};
    static constexpr std::string_view name = "BossStage";
    static constexpr FieldNames<1> names{"stage"};
    static constexpr auto fields(auto& v) { return std::tie(v.stage); }
    friend bool operator==(const BossStage&, const BossStage&) = default;
};
// 70: a boss move is announced
struct BossWarning {
    static constexpr std::string_view name = "BossWarning";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const BossWarning&, const BossWarning&) = default;
};
// 71: a boss notices
struct BossAlert {
    static constexpr std::string_view name = "BossAlert";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const BossAlert&, const BossAlert&) = default;
};
// 72: a boss charges
struct BossCharge {
    Dir dir{};
    static constexpr std::string_view name = "BossCharge";
    static constexpr FieldNames<1> names{"dir"};
    static constexpr auto fields(auto& v) { return std::tie(v.dir); }
    friend bool operator==(const BossCharge&, const BossCharge&) = default;
};
// 73: a charging boss hits something
struct BossBump {
    static constexpr std::string_view name = "BossBump";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const BossBump&, const BossBump&) = default;
};
// 74: a boss shows its weak point
struct BossExposed {
    static constexpr std::string_view name = "BossExposed";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const BossExposed&, const BossExposed&) = default;
};
// 75: a boss loses health; hp is what is left
struct BossHit {
    std::uint8_t hp{};
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BossHit";
    static constexpr FieldNames<3> names{"hp", "x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.hp, v.x, v.y); }
    friend bool operator==(const BossHit&, const BossHit&) = default;
};
// 76: a blast reaches a boss that takes no damage
struct BossImmune {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BossImmune";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BossImmune&, const BossImmune&) = default;
};
// 77: a boss drops or throws a rock
struct BossRock {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BossRock";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const BossRock&, const BossRock&) = default;
};
// 78: a boss is defeated
struct BossDied {
    static constexpr std::string_view name = "BossDied";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const BossDied&, const BossDied&) = default;
};
// 79: a stranded miner is freed
struct MinerFreed {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "MinerFreed";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const MinerFreed&, const MinerFreed&) = default;
};
// 80: a freed miner is stunned by flames
struct MinerStunned {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "MinerStunned";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const MinerStunned&, const MinerStunned&) = default;
};
// 81: a miner reaches safety
struct MinerDelivered {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "MinerDelivered";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const MinerDelivered&, const MinerDelivered&) = default;
};
// 82: a crate standing on a Target cell breaks
struct TargetDestroyed {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "TargetDestroyed";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const TargetDestroyed&, const TargetDestroyed&) = default;
};
// 83: an enemy wave is announced
struct WaveWarning {
    static constexpr std::string_view name = "WaveWarning";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const WaveWarning&, const WaveWarning&) = default;
};
// 84: an enemy wave arrives
struct WaveArrived {
    static constexpr std::string_view name = "WaveArrived";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const WaveArrived&, const WaveArrived&) = default;
};
// 85: the elevator comes
struct ElevatorArriving {
    static constexpr std::string_view name = "ElevatorArriving";
    static constexpr FieldNames<0> names{};
    static constexpr auto fields(auto&) { return std::tie(); }
    friend bool operator==(const ElevatorArriving&, const ElevatorArriving&) = default;
};
// 86: enemy behaviour
struct EnemyIgnited {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EnemyIgnited";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EnemyIgnited&, const EnemyIgnited&) = default;
};
// 87: an enemy or a boss plants dynamite
struct EnemyPlanted {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EnemyPlanted";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EnemyPlanted&, const EnemyPlanted&) = default;
};
// 88: an enemy splits in two
struct EnemySplit {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EnemySplit";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EnemySplit&, const EnemySplit&) = default;
};
// 89: a tower aims its ray
struct RayAiming {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "RayAiming";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const RayAiming&, const RayAiming&) = default;
};
// 90: a tower fires
struct RayFired {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "RayFired";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const RayFired&, const RayFired&) = default;
};
// 91: enemy behaviour
struct GreaseLaid {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "GreaseLaid";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const GreaseLaid&, const GreaseLaid&) = default;
};
// 92: enemy behaviour
struct TermiteEating {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "TermiteEating";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const TermiteEating&, const TermiteEating&) = default;
};
// 93: enemy behaviour
struct TermiteAte {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "TermiteAte";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const TermiteAte&, const TermiteAte&) = default;
};
// 94: enemy behaviour
struct SpiderShadow {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "SpiderShadow";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const SpiderShadow&, const SpiderShadow&) = default;
};
// 95: enemy behaviour
struct SpiderLanded {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "SpiderLanded";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const SpiderLanded&, const SpiderLanded&) = default;
};
// 96: enemy behaviour
struct RailWhistle {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "RailWhistle";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const RailWhistle&, const RailWhistle&) = default;
};
// 97: enemy behaviour
struct StowawayBoarded {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "StowawayBoarded";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const StowawayBoarded&, const StowawayBoarded&) = default;
};
// 98: enemy behaviour
struct StowawayJumped {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "StowawayJumped";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const StowawayJumped&, const StowawayJumped&) = default;
};
// 99: enemy behaviour
struct GhostVanished {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "GhostVanished";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const GhostVanished&, const GhostVanished&) = default;
};
// 100: enemy behaviour
struct GhostAppeared {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "GhostAppeared";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const GhostAppeared&, const GhostAppeared&) = default;
};
// 101: enemy behaviour
struct WhipCracked {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "WhipCracked";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const WhipCracked&, const WhipCracked&) = default;
};
// 102: enemy behaviour
struct EnemyHeated {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EnemyHeated";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EnemyHeated&, const EnemyHeated&) = default;
};
// 103: flames reach a shielded enemy
struct EnemyImmune {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EnemyImmune";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EnemyImmune&, const EnemyImmune&) = default;
};
// 104: enemy behaviour
struct CloudHisses {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "CloudHisses";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const CloudHisses&, const CloudHisses&) = default;
};
// 105: enemy behaviour
struct EelSurfaced {
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t ax{};
    std::int32_t ay{};
    static constexpr std::string_view name = "EelSurfaced";
    static constexpr FieldNames<4> names{"x", "y", "ax", "ay"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y, v.ax, v.ay); }
    friend bool operator==(const EelSurfaced&, const EelSurfaced&) = default;
};
// 106: enemy behaviour
struct EelBit {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EelBit";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EelBit&, const EelBit&) = default;
};
// 107: enemy behaviour
struct FrogLeaped {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "FrogLeaped";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const FrogLeaped&, const FrogLeaped&) = default;
};
// 108: enemy behaviour
struct FrogSplash {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "FrogSplash";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const FrogSplash&, const FrogSplash&) = default;
};
// 109: a mimic wakes, also when hit
struct MimicWoke {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "MimicWoke";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const MimicWoke&, const MimicWoke&) = default;
};
// 110: enemy behaviour
struct EchoAppeared {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EchoAppeared";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EchoAppeared&, const EchoAppeared&) = default;
};
// 111: enemy behaviour
struct EchoStep {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "EchoStep";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const EchoStep&, const EchoStep&) = default;
};
// 112: enemy behaviour
struct HoundGrowled {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "HoundGrowled";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const HoundGrowled&, const HoundGrowled&) = default;
};
// 113: a nest is about to release enemies
struct NestSpawning {
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "NestSpawning";
    static constexpr FieldNames<2> names{"x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.x, v.y); }
    friend bool operator==(const NestSpawning&, const NestSpawning&) = default;
};
// 114: a boss signals a scripted moment of its own
struct BossCue {
    BossKind brain{};
    std::uint8_t cue{};
    std::int32_t x{};
    std::int32_t y{};
    static constexpr std::string_view name = "BossCue";
    static constexpr FieldNames<4> names{"brain", "cue", "x", "y"};
    static constexpr auto fields(auto& v) { return std::tie(v.brain, v.cue, v.x, v.y); }
    friend bool operator==(const BossCue&, const BossCue&) = default;
};
}  // namespace ev

using GameEvent = std::variant<
    ev::RoundStart,
    ev::BombPlaced,
    ev::BombKicked,
    ev::BombLifted,
    ev::BombThrown,
    ev::BombLanded,
    ev::PlayerStunned,
    ev::Paused,
    ev::Resumed,
    ev::Explosion,
    ev::BlockDestroyed,
    ev::ItemDestroyed,
    ev::ItemPicked,
    ev::PickaxeHit,
    ev::HelmetBroken,
    ev::Cursed,
    ev::PlayerDied,
    ev::PlayerRespawned,
    ev::Splashed,
    ev::Scored,
    ev::MultiKill,
    ev::ItemDropped,
    ev::GoldPicked,
    ev::GoldBanked,
    ev::DepositDone,
    ev::GoldDropped,
    ev::CaveIn,
    ev::GoldRushStarted,
    ev::SuddenDeathStarted,
    ev::ZoneRevealed,
    ev::GasAdvancing,
    ev::FinalZone,
    ev::Radar,
    ev::WallDropped,
    ev::BarrelLit,
    ev::CrystalHit,
    ev::BeltsReversed,
    ev::PropHit,
    ev::Collapse,
    ev::PropRebuilt,
    ev::TrolleyDeparts,
    ev::BombBoarded,
    ev::CageClosed,
    ev::CageArrived,
    ev::VentWarning,
    ev::VentErupted,
    ev::PlayerLaunched,
    ev::BombWetted,
    ev::RoundOver,
    ev::Overtime,
    ev::TimeUp,
    ev::MatchOver,
    ev::PlayerDowned,
    ev::PlayerRescued,
    ev::ConnectionLost,
    ev::ConnectionBack,
    ev::EnemyHurt,
    ev::EnemyDied,
    ev::EnemyBump,
    ev::DoorPowered,
    ev::EnemySpawned,
    ev::ExitOpened,
    ev::ExitRevealed,
    ev::ExitCountdown,
    ev::SwitchHit,
    ev::DoorOpened,
    ev::PlayerRevived,
    ev::LevelCleared,
    ev::LevelFailed,
    ev::BossStage,
    ev::BossWarning,
    ev::BossAlert,
    ev::BossCharge,
    ev::BossBump,
    ev::BossExposed,
    ev::BossHit,
    ev::BossImmune,
    ev::BossRock,
    ev::BossDied,
    ev::MinerFreed,
    ev::MinerStunned,
    ev::MinerDelivered,
    ev::TargetDestroyed,
    ev::WaveWarning,
    ev::WaveArrived,
    ev::ElevatorArriving,
    ev::EnemyIgnited,
    ev::EnemyPlanted,
    ev::EnemySplit,
    ev::RayAiming,
    ev::RayFired,
    ev::GreaseLaid,
    ev::TermiteEating,
    ev::TermiteAte,
    ev::SpiderShadow,
    ev::SpiderLanded,
    ev::RailWhistle,
    ev::StowawayBoarded,
    ev::StowawayJumped,
    ev::GhostVanished,
    ev::GhostAppeared,
    ev::WhipCracked,
    ev::EnemyHeated,
    ev::EnemyImmune,
    ev::CloudHisses,
    ev::EelSurfaced,
    ev::EelBit,
    ev::FrogLeaped,
    ev::FrogSplash,
    ev::MimicWoke,
    ev::EchoAppeared,
    ev::EchoStep,
    ev::HoundGrowled,
    ev::NestSpawning,
    ev::BossCue>;

inline constexpr int kGameEventKindCount = 115;

namespace ev {
// Two events compare equal when they are the same kind with equal fields.
// Declared beside the records so that lookup finds it for the variant, and
// defined in events_compare.cpp: comparing 115 kinds is built once there,
// not in every file that compares events.
bool operator==(const GameEvent& a, const GameEvent& b);
}  // namespace ev

template <typename E, typename Variant>
struct IsAlternative : std::false_type {};
template <typename E, typename... Ts>
struct IsAlternative<E, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<E, Ts> || ...)> {};
// One of the event records of GameEvent.
template <typename E>
concept GameEventRecord = IsAlternative<E, GameEvent>::value;

// The event's kind number. Out of line, like every look inside the variant,
// so that a file including this one does not build the 115-way variant.
std::uint8_t event_kind(const GameEvent& e);
// The name of an event kind ("BombPlaced"); empty past the last kind.
std::string_view event_kind_name(std::uint8_t kind);

// The readable form: the kind's name, then its fields by name and value in
// braces ("PickaxeHit { player: 1, x: 3, y: 4, done: true }"); kinds without
// fields print their bare name. Optional slots print as Some(n) or None.
std::string event_text(const GameEvent& e);
std::string death_cause_text(const DeathCause& cause);
const char* death_cause_name(DeathCauseKind kind);

}  // namespace kestrova::core
