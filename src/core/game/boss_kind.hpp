#pragma once
// Which brain drives a boss, by the kind byte the boss files name and the
// match state, the events and the wire carry.

#include <cstdint>

namespace kestrova::core {

enum class BossKind : std::uint8_t {
    Perfuratriz,
    Estopim,
    Drusa,
    Mandibula,
    CupimRei,
    MariaFumaca,
    MaoDoPoco,
    Salamandra,
    Bagre,
    FalsoCoracao,
    MaeKelmita,
};
inline constexpr int kBossKindCount = 11;

const char* boss_kind_name(BossKind kind);

}  // namespace kestrova::core
