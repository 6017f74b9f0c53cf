#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <string>

#include "base/check.hpp"
#include "server/accounts.hpp"
#include "server/state.hpp"

namespace kestrova::server {

namespace detail {

void random_bytes(std::uint8_t* out, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::getrandom(out, n, 0);
        if (got < 0 && errno == EINTR) continue;
        KESTROVA_CHECK(got > 0, "the system's random source failed");
        out += got;
        n -= static_cast<std::size_t>(got);
    }
}

}  // namespace detail

std::string new_token() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::uint8_t bytes[32];
    detail::random_bytes(bytes, sizeof bytes);
    std::string out;
    out.reserve(43);
    // Three bytes give four characters; the last two bytes give three.
    for (std::size_t i = 0; i < sizeof bytes; i += 3) {
        const std::size_t left = sizeof bytes - i;
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (left > 1) v |= std::uint32_t(bytes[i + 1]) << 8;
        if (left > 2) v |= bytes[i + 2];
        const std::size_t chars = left >= 3 ? 4 : left + 1;
        for (std::size_t k = 0; k < chars; ++k) out += kAlphabet[(v >> (18 - 6 * k)) & 63];
    }
    return out;
}

std::string token_hash(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * sizeof digest);
    for (unsigned char b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace kestrova::server
