/*
 * Turns spaced hex text into bytes and back, so that tests can state expected wire bytes as text
 * and print a mismatch readably.
 */
#pragma once
// Byte vectors written the way the wire tables show them: "80 01".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::protocol::test {

// Characters that are no hex digit are skipped, even inside a pair: "8 001" gives 0x80 and 0x01. A
// last digit without a partner adds no byte.
inline std::vector<std::uint8_t> hex(std::string_view text) {
    std::vector<std::uint8_t> out;
    int high = -1;
    for (char c : text) {
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(std::uint8_t(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline std::string to_hex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace kestrova::protocol::test
