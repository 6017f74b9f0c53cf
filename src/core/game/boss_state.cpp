#include "core/game/boss_state.hpp"

#include <array>

namespace kestrova::core {

namespace {
constexpr std::uint8_t T = kPhaseTicks;
constexpr std::uint8_t TT = kPhaseTicks | kPhaseTotal;

// Per phase kind, in kind order.
constexpr std::array<std::uint8_t, kBossPhaseCount> kFields = {
    T,                                       // Intro
    T | kPhaseTarget,                        // Aim
    TT | kPhaseDir | kPhaseSpeed,            // Warn
    kPhaseDir | kPhaseSpeed,                 // Charge
    TT | kPhaseRear,                         // Stunned
    TT, TT, T, T, 0,                         // Rain, Summon, Pause, Dying, Roam
    T, T, T, TT, TT, T, TT, TT, TT, TT,      // Plant .. Spin
    TT, TT, TT, 0, TT, TT, TT, TT, TT, TT,   // Gape .. Whistle
    0, TT, TT, TT, TT, TT, TT, TT, TT, TT,   // Run .. Leap
    T, TT, TT, TT, T, 0, TT, TT, TT, TT,     // Land .. Beached
    TT, TT, TT, TT, TT, TT, TT, TT, TT, TT,  // Dive .. Core
    TT, TT, TT, TT, TT, TT,                  // Kegs .. Arm
};

constexpr std::array<const char*, kBossPhaseCount> kPhaseNames = {
    "Intro", "Aim", "Warn", "Charge", "Stunned", "Rain", "Summon", "Pause", "Dying", "Roam",
    "Plant", "Laugh", "Dizzy", "Vanish", "Claw", "Slam", "Rest", "Shards", "SpinWarn", "Spin",
    "Gape", "Maw", "Bite", "Burrow", "Bulge", "Surface", "Crushed", "Gnaw", "Dock", "Whistle",
    "Run", "Vent", "Boiler", "Stir", "Eye", "Swap", "Grab", "Sweep", "Crouch", "Leap",
    "Land", "Cold", "Breath", "Steam", "Heat", "Swim", "Listen", "Surge", "Pounce", "Beached",
    "Dive", "Swell", "Flood", "Beat", "Opening", "Ventricle", "Shift", "Molt", "Crack", "Core",
    "Kegs", "Carts", "Jet", "Tentacle", "Shots", "Arm",
};

constexpr std::array<const char*, kBossKindCount> kBossKindNames = {
    "Perfuratriz", "Estopim", "Drusa", "Mandibula", "CupimRei", "MariaFumaca",
    "MaoDoPoco", "Salamandra", "Bagre", "FalsoCoracao", "MaeKelmita",
};
}  // namespace

std::uint8_t boss_phase_fields(BossPhaseKind kind) {
    const auto i = static_cast<unsigned>(kind);
    return i < kFields.size() ? kFields[i] : 0;
}

const char* boss_phase_name(BossPhaseKind kind) {
    const auto i = static_cast<unsigned>(kind);
    return i < kPhaseNames.size() ? kPhaseNames[i] : "?";
}

const char* boss_kind_name(BossKind kind) {
    const auto i = static_cast<unsigned>(kind);
    return i < kBossKindNames.size() ? kBossKindNames[i] : "?";
}

}  // namespace kestrova::core
