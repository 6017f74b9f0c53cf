#include "engine/gpu/sort.hpp"

#include <array>
#include <cmath>
#include <cstring>

namespace kestrova::engine::gpu {

uint32_t depth_key(float z) {
    if (std::isnan(z)) return 0xFFFFFFFFu;
    if (z == 0.0f) z = 0.0f;  // -0 and +0 are one depth
    uint32_t bits = 0;
    std::memcpy(&bits, &z, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

void DepthSorter::sort(std::span<const float> depths, std::vector<uint32_t>& order) {
    const size_t n = depths.size();
    order.resize(n);
    keys.resize(n);
    bool sorted = true;
    for (size_t i = 0; i < n; ++i) {
        order[i] = uint32_t(i);
        keys[i] = depth_key(depths[i]);
        if (i > 0 && keys[i] < keys[i - 1]) sorted = false;
    }
    if (sorted) return;  // the usual case for scenes built in depth order

    keys_tmp.resize(n);
    order_tmp.resize(n);
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<uint32_t, 257> count{};
        for (size_t i = 0; i < n; ++i) ++count[((keys[i] >> shift) & 0xFF) + 1];
        if (count[((keys[0] >> shift) & 0xFF) + 1] == n) continue;  // every key shares this byte
        for (size_t b = 1; b < count.size(); ++b) count[b] += count[b - 1];
        for (size_t i = 0; i < n; ++i) {
            const uint32_t dst = count[(keys[i] >> shift) & 0xFF]++;
            keys_tmp[dst] = keys[i];
            order_tmp[dst] = order[i];
        }
        keys.swap(keys_tmp);
        order.swap(order_tmp);
    }
}

}  // namespace kestrova::engine::gpu
