#pragma once
// The compact binary encoding shared by every message to and from the game
// server: no names, no tags, no padding; integers wider than a byte as
// variable-length integers, signed ones zig-zag mapped first.
//
// Writing goes straight into one growing byte vector. Reading is strict and
// never trusts the input: a `Reader` keeps the first fault it meets and from
// then on yields zero values without moving, so a record decoder reads its
// fields one after another and the caller looks at the outcome once. A value
// read from a failed reader is never handed out (see `decode`).
//
// `Wire<T>` says how one C++ type is written and read. The primitives and the
// standard containers are given here; records and enumerations of the
// protocol specialise it beside their declarations.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/result.hpp"

namespace kestrova::protocol {

// The bytes of one message as a reader sees them.
using ByteSpan = std::span<const std::uint8_t>;

// The faults a decoder reports. The numbers are the codes the protocol's
// readers agree on (and that log lines show).
enum class DecodeError : std::uint8_t {
    UnexpectedEnd = 4,    // the input ended inside a value
    BadInteger = 5,       // a variable-length integer longer than its type allows
    BadBool = 6,          // a boolean byte other than 0 or 1
    BadText = 7,          // text bytes that are not UTF-8
    BadOption = 9,        // an optional tag other than 0 or 1
    UnknownVariant = 14,  // an enumeration index at or above its number of variants
    // Ours alone: a whole match state that reads but carries a slot, a cell
    // or an index outside its own counts, so stepping it would fail.
    UnsafeState = 32,
    // Ours alone: bytes left over after a whole message.
    TrailingBytes = 33,
};

// The message a log line shows for a fault.
std::string_view decode_error_text(DecodeError error);

// Longest forms of a variable-length integer, and the largest last byte each
// may carry without overflowing its width.
inline constexpr unsigned kVarint16Bytes = 3, kVarint32Bytes = 5, kVarint64Bytes = 10;
inline constexpr std::uint8_t kVarint16Last = 3, kVarint32Last = 15, kVarint64Last = 1;

// A list read from the wire reserves room up front for at most this many
// bytes' worth of elements, and only when its count could fit in the input.
inline constexpr std::size_t kReserveLimitBytes = std::size_t{1} << 20;

// Writes a variable-length integer at `p` (at most kVarint64Bytes) and
// returns the end.
[[gnu::always_inline]] inline std::uint8_t* put_varint(std::uint8_t* p, std::uint64_t value) {
    while (value >= 0x80) {
        *p++ = std::uint8_t(value | 0x80);
        value >>= 7;
    }
    *p++ = std::uint8_t(value);
    return p;
}

class Writer {
  public:
    explicit Writer(std::vector<std::uint8_t>& out) noexcept : out_(out) {}

    void byte(std::uint8_t value) { out_.push_back(value); }
    void boolean(bool value) { out_.push_back(value ? 1 : 0); }
    // Most integers of a message fit one byte: those are written here,
    // without a call.
    [[gnu::always_inline]] void varint(std::uint64_t value) {
        if (value < 0x80) out_.push_back(std::uint8_t(value));
        else varint_long(value);
    }
    void zigzag16(std::int16_t value) {
        varint(std::uint16_t((std::uint16_t(value) << 1) ^ std::uint16_t(value >> 15)));
    }
    void zigzag32(std::int32_t value) { varint((std::uint32_t(value) << 1) ^ std::uint32_t(value >> 31)); }
    void zigzag64(std::int64_t value) { varint((std::uint64_t(value) << 1) ^ std::uint64_t(value >> 63)); }
    // Every enumeration of the protocol has fewer than 128 variants, so this
    // is always exactly one byte.
    void variant_index(std::uint32_t index) { varint(index); }
    void count(std::size_t n) { varint(n); }
    void text(std::string_view s);
    // Raw bytes with no count in front (fixed arrays, map identifiers).
    void raw(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

    // Room for a value of about `more` bytes, taken once before a long one.
    void reserve(std::size_t more) { out_.reserve(out_.size() + more); }
    // Up to `most` bytes written through a plain pointer instead of one call
    // each: `open` gives the room, zero-filled, so a zero byte need only be
    // passed over, and `close` keeps what was written up to `end`.
    std::uint8_t* open(std::size_t most) {
        const std::size_t at = out_.size();
        out_.resize(at + most);
        return out_.data() + at;
    }
    void close(const std::uint8_t* end) { out_.resize(std::size_t(end - out_.data())); }

  private:
    void varint_long(std::uint64_t value);
    std::vector<std::uint8_t>& out_;
};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> input) noexcept
        : pos_(input.data()), end_(input.data() + input.size()) {}

    bool ok() const noexcept { return !failed_; }
    std::optional<DecodeError> error() const noexcept {
        return failed_ ? std::optional<DecodeError>(error_) : std::nullopt;
    }
    // Keeps the first fault; the rest of the input is then out of reach.
    void fail(DecodeError error) noexcept {
        if (!failed_) error_ = error, failed_ = true;
        pos_ = end_;
    }

    std::size_t remaining() const noexcept { return std::size_t(end_ - pos_); }
    const std::uint8_t* position() const noexcept { return pos_; }

    [[gnu::always_inline]] std::uint8_t byte() {
        if (pos_ == end_) {
            fail(DecodeError::UnexpectedEnd);
            return 0;
        }
        return *pos_++;
    }
    // A boolean byte and an optional value's tag (whether the value follows)
    // are 0 or 1: those are read here, without a call.
    [[gnu::always_inline]] bool boolean() {
        if (pos_ != end_ && *pos_ <= 1) [[likely]] return *pos_++ == 1;
        fail(pos_ == end_ ? DecodeError::UnexpectedEnd : DecodeError::BadBool);
        return false;
    }
    [[gnu::always_inline]] bool tag() {
        if (pos_ != end_ && *pos_ <= 1) [[likely]] return *pos_++ == 1;
        fail(pos_ == end_ ? DecodeError::UnexpectedEnd : DecodeError::BadOption);
        return false;
    }
    // Most integers of a state fit one byte: those are read here, without a
    // call (every width allows at least two bytes, so a lone byte below 0x80
    // is always whole and valid). The compiler is told to keep these small
    // readers in line: in a large unit it otherwise calls some of them, and
    // a state's decode pays a call for each of its thousands of fields.
    // The longer forms are read out of line, by a function that is handed
    // the position and gives back the new one, not the reader itself: so a
    // reader copied into a record's decoder can live in registers there.
    [[gnu::always_inline]] std::uint64_t varint(unsigned max_bytes, std::uint8_t last_max) {
        if (pos_ != end_ && *pos_ < 0x80 && max_bytes >= 2) [[likely]] return *pos_++;
        const VarintTail tail = varint_tail(pos_, end_, max_bytes, last_max);
        if (!tail.end) [[unlikely]] {
            fail(DecodeError(tail.value));
            return 0;
        }
        pos_ = tail.end;
        return tail.value;
    }
    [[gnu::always_inline]] std::uint16_t u16() { return std::uint16_t(varint(kVarint16Bytes, kVarint16Last)); }
    [[gnu::always_inline]] std::uint32_t u32() { return std::uint32_t(varint(kVarint32Bytes, kVarint32Last)); }
    [[gnu::always_inline]] std::uint64_t u64() { return varint(kVarint64Bytes, kVarint64Last); }
    [[gnu::always_inline]] std::int16_t zigzag16() {
        const std::uint16_t u = u16();
        return std::int16_t(std::uint16_t(u >> 1) ^ std::uint16_t(-std::int32_t(u & 1)));
    }
    [[gnu::always_inline]] std::int32_t zigzag32() {
        const std::uint32_t u = u32();
        return std::int32_t((u >> 1) ^ (0u - (u & 1u)));
    }
    [[gnu::always_inline]] std::int64_t zigzag64() {
        const std::uint64_t u = u64();
        return std::int64_t((u >> 1) ^ (0ull - (u & 1ull)));
    }
    [[gnu::always_inline]] std::uint64_t count() { return u64(); }
    // A variant index, refused unless below `variants`.
    [[gnu::always_inline]] std::uint32_t variant_index(std::uint32_t variants) {
        const std::uint32_t index = u32();
        if (ok() && index >= variants) {
            fail(DecodeError::UnknownVariant);
            return 0;
        }
        return index;
    }
    std::string text();
    // Takes the next byte when it is b.
    bool take_if(std::uint8_t b) {
        if (pos_ == end_ || *pos_ != b) return false;
        ++pos_;
        return true;
    }
    // Takes the next n bytes when all of them are zero.
    bool take_zeros(std::size_t n) {
        if (remaining() < n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (pos_[i] != 0) return false;
        }
        pos_ += n;
        return true;
    }
    // The next n bytes, or an unexpected end.
    std::span<const std::uint8_t> raw(std::size_t n);
    // Moves past bytes a caller has looked at through `position()`; never
    // past the end.
    void skip(std::size_t n) noexcept { pos_ += std::min(n, remaining()); }

    // Whether a list of `n` elements of `element_size` bytes is made at once:
    // the input could hold it, and it is within the reserve limit.
    bool makes_at_once(std::uint64_t n, std::size_t element_size) const noexcept {
        return n <= remaining() && n <= kReserveLimitBytes / std::max<std::size_t>(element_size, 1);
    }
    // How many elements of `element_size` bytes a list of `n` may reserve.
    std::size_t reserve_for(std::uint64_t n, std::size_t element_size) const noexcept {
        if (n > remaining()) return 0;
        return std::size_t(
            std::min<std::uint64_t>(n, kReserveLimitBytes / std::max<std::size_t>(element_size, 1)));
    }

  private:
    // A varint's value and the byte after it; on a fault no byte, and the
    // fault in place of the value.
    struct VarintTail {
        std::uint64_t value;
        const std::uint8_t* end;
    };
    static VarintTail varint_tail(const std::uint8_t* pos, const std::uint8_t* end, unsigned max_bytes,
                                  std::uint8_t last_max) noexcept;
    const std::uint8_t* pos_;
    const std::uint8_t* end_;
    // A flag and a plain value rather than an optional: GCC 12 takes an
    // optional's payload for uninitialised wherever the reader is inlined
    // deep enough (a false -Wmaybe-uninitialized).
    DecodeError error_{};
    bool failed_ = false;
};

// How a type is written and read. Specialised for every type that travels.
template <typename T, typename = void>
struct Wire;

template <typename T>
void write_value(Writer& w, const T& value) {
    Wire<T>::write(w, value);
}
template <typename T>
[[gnu::always_inline]] inline void read_value(Reader& r, T& value) {
    Wire<T>::read(r, value);
}

// ---- primitives ----

template <>
struct Wire<bool> {
    static void write(Writer& w, bool v) { w.boolean(v); }
    [[gnu::always_inline]] static void read(Reader& r, bool& v) { v = r.boolean(); }
};
template <>
struct Wire<std::uint8_t> {
    static void write(Writer& w, std::uint8_t v) { w.byte(v); }
    [[gnu::always_inline]] static void read(Reader& r, std::uint8_t& v) { v = r.byte(); }
};
template <>
struct Wire<std::int8_t> {
    static void write(Writer& w, std::int8_t v) { w.byte(std::uint8_t(v)); }
    [[gnu::always_inline]] static void read(Reader& r, std::int8_t& v) { v = std::int8_t(r.byte()); }
};
template <>
struct Wire<std::uint16_t> {
    static void write(Writer& w, std::uint16_t v) { w.varint(v); }
    [[gnu::always_inline]] static void read(Reader& r, std::uint16_t& v) { v = r.u16(); }
};
template <>
struct Wire<std::uint32_t> {
    static void write(Writer& w, std::uint32_t v) { w.varint(v); }
    [[gnu::always_inline]] static void read(Reader& r, std::uint32_t& v) { v = r.u32(); }
};
template <>
struct Wire<std::uint64_t> {
    static void write(Writer& w, std::uint64_t v) { w.varint(v); }
    [[gnu::always_inline]] static void read(Reader& r, std::uint64_t& v) { v = r.u64(); }
};
template <>
struct Wire<std::int16_t> {
    static void write(Writer& w, std::int16_t v) { w.zigzag16(v); }
    [[gnu::always_inline]] static void read(Reader& r, std::int16_t& v) { v = r.zigzag16(); }
};
template <>
struct Wire<std::int32_t> {
    static void write(Writer& w, std::int32_t v) { w.zigzag32(v); }
    [[gnu::always_inline]] static void read(Reader& r, std::int32_t& v) { v = r.zigzag32(); }
};
template <>
struct Wire<std::int64_t> {
    static void write(Writer& w, std::int64_t v) { w.zigzag64(v); }
    [[gnu::always_inline]] static void read(Reader& r, std::int64_t& v) { v = r.zigzag64(); }
};
template <>
struct Wire<std::string> {
    static void write(Writer& w, const std::string& v) { w.text(v); }
    static void read(Reader& r, std::string& v) { v = r.text(); }
};

// ---- enumerations without payload ----

// An enumeration that travels by index specialises this beside its
// declaration: `variants` (the number of variants) and `name` (the variant's
// name in debug text).
template <typename E>
struct WireEnum;

template <typename E>
concept WireEnumeration = std::is_enum_v<E> && requires {
    WireEnum<E>::variants;
};

template <typename E>
requires WireEnumeration<E>
struct Wire<E, void> {
    static void write(Writer& w, E v) { w.variant_index(std::uint32_t(v)); }
    static void read(Reader& r, E& v) { v = E(r.variant_index(WireEnum<E>::variants)); }
};

// A name from a table of variant names, for the `name` of a `WireEnum`.
template <typename E, std::size_t N>
constexpr std::string_view enum_name(const std::array<std::string_view, N>& names, E value) {
    const auto i = std::size_t(value);
    return i < N ? names[i] : std::string_view("?");
}

// ---- containers ----

template <typename T>
struct Wire<std::optional<T>> {
    static void write(Writer& w, const std::optional<T>& v) {
        w.boolean(v.has_value());
        if (v) write_value(w, *v);
    }
    static void read(Reader& r, std::optional<T>& v) {
        v.reset();
        if (r.tag()) read_value(r, v.emplace());
        if (!r.ok()) v.reset();
    }
};

// Fixed arrays carry no count.
template <typename T, std::size_t N>
struct Wire<std::array<T, N>> {
    static void write(Writer& w, const std::array<T, N>& v) {
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            w.raw(v);
        } else {
            for (const auto& e : v) write_value(w, e);
        }
    }
    static void read(Reader& r, std::array<T, N>& v) {
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            const auto bytes = r.raw(N);
            if (bytes.size() == N) std::copy(bytes.begin(), bytes.end(), v.begin());
        } else {
            for (auto& e : v) read_value(r, e);
        }
    }
};

template <typename T>
struct Wire<std::vector<T>> {
    static void write(Writer& w, const std::vector<T>& v) {
        w.count(v.size());
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            w.raw(v);
        } else if constexpr (requires { Wire<T>::write_many(w, std::span<const T>(v)); }) {
            // A type whose lists run long writes them in one go.
            Wire<T>::write_many(w, std::span<const T>(v));
        } else {
            for (const auto& e : v) write_value(w, e);
        }
    }
    static void read(Reader& r, std::vector<T>& v) {
        v.clear();
        const std::uint64_t n = r.count();
        if (!r.ok()) return;
        // A count the input and the reserve limit both allow is made at
        // once and read in place: the elements start as the value-made ones
        // a read into a fresh element starts from. (A type that appends its
        // long lists itself gets the room reserved instead.)
        if (!std::is_same_v<T, bool> && r.makes_at_once(n, sizeof(T))) {
            if constexpr (!std::is_same_v<T, bool>) {  // a bit list has no elements to read into
                if constexpr (requires { Wire<T>::read_many(r, v, std::size_t(n)); }) {
                    // A type whose lists run long appends them in one go,
                    // each element made once, as it is read.
                    v.reserve(std::size_t(n));
                    Wire<T>::read_many(r, v, std::size_t(n));
                } else {
                    v.resize(std::size_t(n));
                    for (auto& element : v) {
                        read_value(r, element);
                        if (!r.ok()) break;
                    }
                }
                if (!r.ok()) v.clear();
                return;
            }
        }
        v.reserve(r.reserve_for(n, sizeof(T)));
        for (std::uint64_t i = 0; i < n && r.ok(); ++i) {
            T element{};
            read_value(r, element);
            v.push_back(std::move(element));
        }
        if (!r.ok()) v.clear();
    }
};

// Sets and maps are written in ascending key order; a key read twice counts
// once (a repeated map key replaces the earlier value).
template <typename T>
struct Wire<std::set<T>> {
    static void write(Writer& w, const std::set<T>& v) {
        w.count(v.size());
        for (const auto& e : v) write_value(w, e);
    }
    static void read(Reader& r, std::set<T>& v) {
        v.clear();
        const std::uint64_t n = r.count();
        for (std::uint64_t i = 0; i < n && r.ok(); ++i) {
            T element{};
            read_value(r, element);
            if (r.ok()) v.insert(std::move(element));
        }
        if (!r.ok()) v.clear();
    }
};

template <typename K, typename V>
struct Wire<std::map<K, V>> {
    static void write(Writer& w, const std::map<K, V>& v) {
        w.count(v.size());
        for (const auto& [key, value] : v) {
            write_value(w, key);
            write_value(w, value);
        }
    }
    static void read(Reader& r, std::map<K, V>& v) {
        v.clear();
        const std::uint64_t n = r.count();
        for (std::uint64_t i = 0; i < n && r.ok(); ++i) {
            K key{};
            V value{};
            read_value(r, key);
            read_value(r, value);
            if (r.ok()) v.insert_or_assign(std::move(key), std::move(value));
        }
        if (!r.ok()) v.clear();
    }
};

// An enumeration whose variants carry data: the index, then the payload.
template <typename... Ts>
struct Wire<std::variant<Ts...>> {
    using V = std::variant<Ts...>;
    static void write(Writer& w, const V& v) {
        w.variant_index(std::uint32_t(v.index()));
        std::visit([&](const auto& payload) { write_value(w, payload); }, v);
    }
    static void read(Reader& r, V& v) {
        const std::uint32_t index = r.variant_index(sizeof...(Ts));
        if (!r.ok()) return;
        read_at(r, v, index, std::index_sequence_for<Ts...>{});
    }

  private:
    // Past a few variants (the match events have over a hundred) the index
    // picks its reader from a table instead of being compared with each.
    static constexpr std::size_t kTableFrom = 9;
    template <std::size_t I>
    static void read_variant(Reader& r, V& v) {
        read_value(r, v.template emplace<I>());
    }
    template <std::size_t... I>
    static void read_at(Reader& r, V& v, std::uint32_t index, std::index_sequence<I...>) {
        if constexpr (sizeof...(I) >= kTableFrom) {
            static constexpr std::array<void (*)(Reader&, V&), sizeof...(I)> kReaders{&read_variant<I>...};
            kReaders[index](r, v);
        } else {
            (void)((index == I ? (read_value(r, v.template emplace<I>()), true) : false) || ...);
        }
    }
};

// ---- records ----

// A record written as its fields in declaration order. A specialisation
// derives from this and gives `static auto fields(auto& record)`, a tie of
// the fields in wire order, so that writing and reading cannot drift apart;
// it also gives the record's `name` and its field `names` for debug text.
template <typename Self>
struct RecordWire {
    template <typename T>
    static void write(Writer& w, const T& v) {
        std::apply([&](const auto&... field) { (write_value(w, field), ...); }, Self::fields(v));
    }
    template <typename T>
    static void read(Reader& r, T& v) {
        std::apply([&](auto&... field) { (read_value(r, field), ...); }, Self::fields(v));
    }
};

// ---- whole values ----

template <typename T>
void encode(const T& value, std::vector<std::uint8_t>& out) {
    Writer w(out);
    write_value(w, value);
}

template <typename T>
std::vector<std::uint8_t> encode(const T& value) {
    std::vector<std::uint8_t> out;
    encode(value, out);
    return out;
}

// Reads one value from the front of `input` and, on success, advances
// `input` past it; bytes after the value are left for the caller. On a fault
// nothing of the value survives and `input` is left as it was.
template <typename T>
Result<T, DecodeError> decode(std::span<const std::uint8_t>& input) {
    Reader r(input);
    T value{};
    read_value(r, value);
    if (!r.ok()) return Err{*r.error()};
    input = input.subspan(std::size_t(r.position() - input.data()));
    return value;
}

template <typename T>
Result<T, DecodeError> decode_front(std::span<const std::uint8_t> input) {
    return decode<T>(input);
}

}  // namespace kestrova::protocol
