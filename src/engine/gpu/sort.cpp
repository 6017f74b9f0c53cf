/*
 * Depths become unsigned integer keys, and only indices are sorted by them, so the items
 * themselves never move. A list already in order gets plain ascending indices; otherwise the
 * bucket count is tried first, and byte-wise radix passes take over when it meets too many
 * distinct keys. The scratch vectors belong to the sorter, so one sorter cannot serve two calls at
 * the same time.
 */
#include "engine/gpu/sort.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace kestrova::engine::gpu {

// Setting the sign bit lifts positives above negatives, and inverting a negative makes larger
// magnitudes smaller: -1.0f (0xBF800000) gives 0x407FFFFF, 1.0f gives 0xBF800000.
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
        keys[i] = depth_key(depths[i]);
        if (i > 0 && keys[i] < keys[i - 1]) sorted = false;
    }
    // A failed attempt has not touched keys or order, so the radix sort can start from them.
    if (!sorted && sort_few(order)) return;
    for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
    // Empty input also leaves here, which keeps keys[0] below valid.
    if (sorted) return;  // the usual case for scenes built in depth order

    keys_tmp.resize(n);
    order_tmp.resize(n);
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<uint32_t, 257> count{};
        for (size_t i = 0; i < n; ++i) ++count[((keys[i] >> shift) & 0xFF) + 1];
        if (count[((keys[0] >> shift) & 0xFF) + 1] == n) continue;  // every key shares this byte
        // Counts sit one place up, so after this sum count[b] is the first position for byte b.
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

bool DepthSorter::sort_few(std::vector<uint32_t>& order) {
    const size_t n = keys.size();
    // The depths met, in a small open-addressed table (twice the most kept,
    // so probes stay short); runs of one depth skip the table.
    constexpr size_t kSlots = kFewDepths * 2;
    std::array<uint32_t, kSlots> slot_key;
    std::array<uint8_t, kSlots> slot_bucket;
    slot_bucket.fill(0xFF);
    std::array<uint32_t, kFewDepths> bucket_key;
    size_t distinct = 0;
    buckets.resize(n);
    std::array<uint32_t, kFewDepths> count{};
    uint32_t last_key = 0;
    uint8_t last_bucket = 0xFF;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t key = keys[i];
        if (key != last_key || last_bucket == 0xFF) {
            size_t s = (key * 2654435761u) >> 25;  // 7 bits: kSlots is 128
            while (slot_bucket[s] != 0xFF && slot_key[s] != key) s = (s + 1) & (kSlots - 1);
            if (slot_bucket[s] == 0xFF) {
                if (distinct == kFewDepths) return false;
                slot_key[s] = key;
                slot_bucket[s] = uint8_t(distinct);
                bucket_key[distinct++] = key;
            }
            last_key = key;
            last_bucket = slot_bucket[s];
        }
        buckets[i] = last_bucket;
        ++count[last_bucket];
    }
    // Each bucket's place among the depths, then where its items start.
    std::array<uint8_t, kFewDepths> by_depth;
    for (size_t b = 0; b < distinct; ++b) by_depth[b] = uint8_t(b);
    std::sort(by_depth.begin(), by_depth.begin() + ptrdiff_t(distinct),
              [&](uint8_t a, uint8_t b) { return bucket_key[a] < bucket_key[b]; });
    std::array<uint32_t, kFewDepths> start{};
    uint32_t at = 0;
    for (size_t r = 0; r < distinct; ++r) {
        start[by_depth[r]] = at;
        at += count[by_depth[r]];
    }
    // Depths {5, 1, 5} get buckets {0, 1, 0} and starts {1, 0}, so order becomes {1, 0, 2};
    // walking i upwards keeps ties in index order.
    for (size_t i = 0; i < n; ++i) order[start[buckets[i]]++] = uint32_t(i);
    return true;
}

}  // namespace kestrova::engine::gpu
