#include "protocol/encoding.hpp"

#include <unicode/utf8.h>

namespace kestrova::protocol {

std::string_view decode_error_text(DecodeError error) {
    switch (error) {
        case DecodeError::UnexpectedEnd:
            return "the input ended where more data was expected";
        case DecodeError::BadInteger:
            return "a varint did not terminate";
        case DecodeError::BadBool:
            return "a bool was neither 0 nor 1";
        case DecodeError::BadText:
            return "a text was not valid UTF-8";
        case DecodeError::BadOption:
            return "an option tag was neither 0 nor 1";
        case DecodeError::UnknownVariant:
            return "an invalid value was found";
        case DecodeError::UnsafeState:
            return "the state carries a slot or an index outside its own counts";
        case DecodeError::TrailingBytes:
            return "bytes were left over after the message";
    }
    return "an invalid value was found";
}

void Writer::varint_long(std::uint64_t value) { close(put_varint(open(kVarint64Bytes), value)); }

void Writer::text(std::string_view s) {
    varint(s.size());
    out_.insert(out_.end(), reinterpret_cast<const std::uint8_t*>(s.data()),
                reinterpret_cast<const std::uint8_t*>(s.data()) + s.size());
}

Reader::VarintTail Reader::varint_tail(const std::uint8_t* pos, const std::uint8_t* end, unsigned max_bytes,
                                       std::uint8_t last_max) noexcept {
    // Two bytes, most of the longer forms (a cell's position, a step count),
    // before the walk whose length no branch predicts; with three or more
    // bytes allowed the second is never the last.
    if (max_bytes > 2 && end - pos >= 2 && pos[1] < 0x80) [[likely]]
        return {std::uint64_t(pos[0] & 0x7F) | std::uint64_t(pos[1]) << 7, pos + 2};
    std::uint64_t value = 0;
    for (unsigned i = 0; i < max_bytes; ++i) {
        if (pos == end) return {std::uint64_t(DecodeError::UnexpectedEnd), nullptr};
        const std::uint8_t b = *pos++;
        if (i + 1 == max_bytes) {
            // The last byte a width allows must fit the bits that remain,
            // which also leaves it without a continuation bit.
            if (b > last_max) return {std::uint64_t(DecodeError::BadInteger), nullptr};
            return {value | (std::uint64_t(b) << (7 * i)), pos};
        }
        value |= std::uint64_t(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) return {value, pos};
    }
    return {value, pos};  // max_bytes == 0 never happens
}

std::span<const std::uint8_t> Reader::raw(std::size_t n) {
    if (n > remaining()) {
        fail(DecodeError::UnexpectedEnd);
        return {};
    }
    const std::uint8_t* start = pos_;
    pos_ += n;
    return {start, n};
}

std::string Reader::text() {
    const std::uint64_t n = count();
    if (!ok()) return {};
    if (n > remaining()) {
        fail(DecodeError::UnexpectedEnd);
        return {};
    }
    // Texts longer than the int range of the checker cannot arrive in one
    // websocket message; refuse them rather than check them in parts.
    if (n > std::uint64_t(INT32_MAX)) {
        fail(DecodeError::BadText);
        return {};
    }
    const std::uint8_t* s = pos_;
    const auto length = std::int32_t(n);
    std::int32_t i = 0;
    while (i < length) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) {
            fail(DecodeError::BadText);
            return {};
        }
    }
    pos_ += n;
    return std::string(reinterpret_cast<const char*>(s), std::size_t(n));
}

}  // namespace kestrova::protocol
