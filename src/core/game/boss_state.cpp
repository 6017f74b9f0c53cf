/*
 * Looks up boss phases and kinds in constant tables and gives BossSlot its ownership of one
 * heap-held BossState. The tables are indexed by the numeric value of their enum, so their order
 * must follow the enum's. A slot's pointer is either null or its own record, never shared, and the
 * copy, move and reset operations below keep it so.
 */
#include "core/game/boss_state.hpp"

#include <array>

#include "core/game/boss_slot.hpp"

namespace kestrova::core {

namespace {
constexpr std::uint8_t T = kPhaseTicks;
// Combined with the other bits this gives, for Warn, 3 | 8 | 16 = 27.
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

// One name too many fails to compile, but one too few leaves a null pointer at the end, so a new
// kind needs its name here at the same position.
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

// A value past the table gives 0. Roam, Burrow, Run and Swim also give 0, so the result does not
// tell a bad kind from one without fields.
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

BossSlot::BossSlot(const BossState& boss) : boss_(new BossState(boss)) {}
BossSlot::BossSlot(BossState&& boss) : boss_(new BossState(std::move(boss))) {}
BossSlot::BossSlot(const BossSlot& other) : boss_(other.boss_ ? new BossState(*other.boss_) : nullptr) {}

BossSlot& BossSlot::operator=(const BossSlot& other) {
    if (this == &other) return *this;
    // Both outcomes go to the overloads below: nullopt frees the record, and a record is assigned
    // in place if this slot already holds one.
    if (!other.boss_) return *this = std::nullopt;
    return *this = *other.boss_;
}

BossSlot& BossSlot::operator=(BossSlot&& other) noexcept {
    // Without this test, reset() would delete the very record about to be taken over.
    if (this == &other) return *this;
    reset();
    boss_ = other.boss_;
    other.boss_ = nullptr;
    return *this;
}

// A record already held is assigned in place, so the fight's step, which
// takes the record out and puts it back, keeps one allocation.
BossSlot& BossSlot::operator=(const BossState& boss) {
    if (boss_)
        *boss_ = boss;
    else
        boss_ = new BossState(boss);
    return *this;
}

BossSlot& BossSlot::operator=(BossState&& boss) {
    if (boss_)
        *boss_ = std::move(boss);
    else
        boss_ = new BossState(std::move(boss));
    return *this;
}

BossSlot& BossSlot::operator=(std::nullopt_t) noexcept {
    reset();
    return *this;
}

BossSlot::~BossSlot() { delete boss_; }

void BossSlot::reset() noexcept {
    delete boss_;
    // The destructor and has_value() both read this pointer, so it must not keep the freed
    // address.
    boss_ = nullptr;
}

bool operator==(const BossSlot& a, const BossSlot& b) {
    // With either side empty the pointers are equal only if both are null. Two filled slots
    // compare by content, as their addresses always differ.
    if (!a.boss_ || !b.boss_) return a.boss_ == b.boss_;
    return *a.boss_ == *b.boss_;
}

}  // namespace kestrova::core
