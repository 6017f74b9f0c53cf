#include "client/boss_look.hpp"

#include <array>

namespace kestrova::client {
namespace {

// Until the bosses' own drawing exists every kind has the neutral look.
struct NeutralLook final : BossLook {};

}  // namespace

const BossLook& boss_look(core::BossKind kind) {
    static const NeutralLook neutral;
    static const std::array<const BossLook*, core::kBossKindCount> table = [] {
        std::array<const BossLook*, core::kBossKindCount> t{};
        t.fill(&neutral);
        return t;
    }();
    const auto index = static_cast<std::size_t>(kind);
    return index < table.size() ? *table[index] : neutral;
}

}  // namespace kestrova::client
