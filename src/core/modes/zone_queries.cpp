#include "core/modes/zone_queries.hpp"

#include <algorithm>

namespace kestrova::core {

std::optional<std::uint32_t> next_scheduled(std::span<const ZoneStage> stages, std::uint32_t t) {
    for (const ZoneStage& s : stages) {
        if (t >= s.shrink_end) continue;
        // Wide arithmetic: a tick past 2^32 is simply not before the end.
        const std::uint64_t p = std::max<std::uint32_t>(s.period, 1);
        const std::uint64_t tick = t < s.start ? s.start + p : s.start + p * ((t - s.start) / p + 1);
        if (tick < s.shrink_end) return static_cast<std::uint32_t>(tick);
    }
    return std::nullopt;
}

}  // namespace kestrova::core
