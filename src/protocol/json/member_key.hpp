#pragma once
// What a record's table says of a member beside its value's type: whether
// it may be absent, and, where a description names it by json::Key, the
// range a whole number is taken in, whether it is defaulted when absent,
// whether an empty one is written at all, and whether a record member's own
// members stand in its owner's object. Light, so a description can say it
// beside its record.

#include <cstdint>
#include <limits>
#include <string_view>

namespace kestrova::protocol::json {

enum class Need : std::uint8_t {
    Required,           // absent: the missing-member error
    Optional,           // absent or null: none; the array form must still hold it
    Defaulted,          // absent, or past the end of the array form: its default; null refused
    OptionalDefaulted,  // optional, and may also be missing at the end of the array form
};

// One member's key in a described body, answer or message. An optional
// member may be absent or null whatever the key says (its type says it is
// optional).
struct Key {
    std::string_view key;
    // A whole number's least and greatest value (those of its width when
    // not narrowed); of a list or an optional, those of its items.
    std::int64_t least = std::numeric_limits<std::int64_t>::min();
    std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    bool defaulted = false;  // absent: the member's default; null refused
    bool left_out = false;   // an empty optional is not written, rather than written as null
    bool flattened = false;  // a record whose members stand among the owner's own, under no key of its own

    constexpr Key(const char* k) : key(k) {}
    constexpr explicit Key(std::string_view k) : key(k) {}
    // A description's names read as plain keys where only the key matters
    // (debug text).
    constexpr operator std::string_view() const { return key; }
    constexpr Key within(std::int64_t lo, std::uint64_t hi) const {
        Key out = *this;
        out.least = lo;
        out.most = hi;
        return out;
    }
    constexpr Key at_most(std::uint64_t n) const { return within(0, n); }
    constexpr Key or_default() const {
        Key out = *this;
        out.defaulted = true;
        return out;
    }
    constexpr Key unsent_when_empty() const {
        Key out = *this;
        out.left_out = true;
        return out;
    }
    constexpr Key flattened_in() const {
        Key out = *this;
        out.flattened = true;
        return out;
    }
};

// A description names a member by its plain key where nothing else is said.
constexpr Key as_key(std::string_view key) { return Key(key); }
constexpr const Key& as_key(const Key& key) { return key; }

}  // namespace kestrova::protocol::json
