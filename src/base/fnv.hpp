#pragma once
// FNV-1a 64, fed piece by piece: a stable hash for signatures the program
// keeps for itself (what a screen last showed), never for anything stored
// or sent.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrova::base {

struct Fnv1a64 {
    std::uint64_t value = 0xCBF29CE484222325ull;

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001B3ull;
    }
    void u8(std::uint8_t v) { bytes(&v, 1); }
    // Integers go in little-endian order whatever the machine's.
    void u32(std::uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        bytes(b, 4);
    }
    void u64(std::uint64_t v) {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32));
    }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    // A text's bytes and then 0xFF, which no UTF-8 text holds, so that
    // ("ab", "c") and ("a", "bc") differ.
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        u8(0xFF);
    }
    // Whether an optional value is there, as its own 64-bit word.
    void present(bool there) { u64(there ? 1 : 0); }
};

}  // namespace kestrova::base
