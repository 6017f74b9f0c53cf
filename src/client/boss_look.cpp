#include "client/boss_look.hpp"

#include <array>

namespace kestrova::client {
namespace {

// Until the bosses' own drawing exists every kind has a neutral look that
// knows only where its portrait frames lie.
struct NeutralLook final : BossLook {
    std::uint64_t portrait = 0;
    std::uint64_t portraits = 1;
    NeutralLook(std::uint64_t first, std::uint64_t frames) : portrait(first), portraits(frames) {}
    std::uint64_t sprite_base(std::uint8_t set) const override { return set == kPortraitSet ? portrait : 0; }
    std::uint64_t frame_count(std::uint8_t set) const override { return set == kPortraitSet ? portraits : 1; }
};

}  // namespace

const BossLook& boss_look(core::BossKind kind) {
    // By kind, in the kinds' order: the first portrait frame and the count.
    static const std::array<NeutralLook, core::kBossKindCount> table{{
        {2710, 1}, {4096, 2}, {4154, 2}, {4185, 2}, {4239, 2}, {4297, 2},
        {4340, 2}, {4404, 2}, {4451, 2}, {4480, 1}, {4540, 3},
    }};
    static const NeutralLook none{0, 1};
    const auto index = static_cast<std::size_t>(kind);
    return index < table.size() ? table[index] : none;
}

}  // namespace kestrova::client
