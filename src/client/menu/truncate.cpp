/*
 * Counts UTF-8 characters by their non-continuation bytes and cuts an over-long text at a
 * character boundary. truncate_chars takes the count first, returns a copy when the text already
 * fits, and otherwise turns the number of kept characters into a byte offset for the cut. The
 * bytes are not checked for validity: count and offset just follow the same continuation test.
 */
#include "client/menu/truncate.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace kestrova::client::menu {

namespace {

constexpr std::string_view kEllipsis = "…";

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Continuation bytes are 10xxxxxx: bit 7 set and bit 6 clear.
std::size_t continuation_bytes_wide(const char* p, std::size_t n) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::size_t count = 0, i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        // Shifting left by one brings each byte's bit 6 under its own bit 7, and the mask drops
        // what crosses into a neighbour: 0xA9 counts, 0xC3 does not.
        count += static_cast<std::size_t>(std::popcount(w & ~(w << 1) & kHigh));
    }
    for (; i < n; ++i) count += continuation(static_cast<unsigned char>(p[i]));
    return count;
}

// The byte offset where character `k` starts (or the end).
std::size_t offset_of_char(std::string_view text, std::size_t k) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if (continuation(static_cast<unsigned char>(text[i]))) continue;
        if (seen == k) return i;
        ++seen;
    }
    return text.size();
}

}  // namespace

std::size_t char_count(std::string_view text) {
    if (text.size() >= 32) return text.size() - continuation_bytes_wide(text.data(), text.size());
    std::size_t n = 0;
    for (const char c : text) n += !continuation(static_cast<unsigned char>(c));
    return n;
}

std::string truncate_chars(std::string_view text, std::size_t limit, bool keep_end) {
    const std::size_t count = char_count(text);
    if (count <= limit) return std::string(text);
    // Limit 0 must not wrap below zero, so it gives the ellipsis alone. With limit 4, "abcdef"
    // keeps 3: "abc…", or "…def" from offset 6 - 3 = 3.
    const std::size_t kept = limit == 0 ? 0 : limit - 1;
    std::string out;
    out.reserve(kept + text.size() / 4 + kEllipsis.size() + 1);
    if (keep_end) {
        out += kEllipsis;
        out += text.substr(offset_of_char(text, count - kept));
    } else {
        out += text.substr(0, offset_of_char(text, kept));
        out += kEllipsis;
    }
    return out;
}

}  // namespace kestrova::client::menu
