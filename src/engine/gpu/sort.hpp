#pragma once
// Stable ordering of draw items by depth. A radix sort on the depth's bits
// keeps the order of equal depths and does no allocation once its buffers
// have grown to the frame's size.

#include <cstdint>
#include <span>
#include <vector>

namespace kestrova::engine::gpu {

struct DepthSorter {
    std::vector<uint32_t> keys, keys_tmp;
    std::vector<uint32_t> order_tmp;

    // Fills `order` with 0..depths.size()-1 sorted by ascending depth; equal
    // depths keep their index order. NaN sorts after every number.
    void sort(std::span<const float> depths, std::vector<uint32_t>& order);
};

// Maps a float to an unsigned key with the same order (negative below positive).
uint32_t depth_key(float z);

}  // namespace kestrova::engine::gpu
