#pragma once
// Stable ordering of draw items by depth. A frame's items usually lie on a
// few dozen depths: then a counting sort over those depths orders them in two
// passes; with more, a radix sort on the depth's bits. Both keep the order of
// equal depths and do no allocation once their buffers have grown to the
// frame's size.

#include <cstdint>
#include <span>
#include <vector>

namespace kestrova::engine::gpu {

struct DepthSorter {
    std::vector<uint32_t> keys, keys_tmp;
    std::vector<uint32_t> order_tmp;
    std::vector<uint8_t> buckets;  // each item's depth, numbered as first met

    // Fills `order` with 0..depths.size()-1 sorted by ascending depth; equal
    // depths keep their index order. NaN sorts after every number.
    void sort(std::span<const float> depths, std::vector<uint32_t>& order);

private:
    // The counting sort; false (leaving `order` as it was) past kFewDepths depths.
    bool sort_few(std::vector<uint32_t>& order);
    static constexpr size_t kFewDepths = 64;
};

// Maps a float to an unsigned key with the same order (negative below positive).
uint32_t depth_key(float z);

}  // namespace kestrova::engine::gpu
