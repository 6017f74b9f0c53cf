#pragma once
// Buffered JSON values: the program's own files are read into them whole,
// and so are the members of a web-service record that must be held until
// its tag is known. They keep what a typed decoder needs and a general
// library hides: members in file order with repeats intact (so a repeated
// key can be refused), the exact form of each number (integer or not, and
// its full value), and the line and column of every value for error
// descriptions. Nesting is bounded. The one lexer underneath is the web
// service's pull reader (json_read.hpp beside it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"

namespace kestrova::protocol::json {

struct Position {
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    friend bool operator==(const Position&, const Position&) = default;
};

enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

struct Value;
struct Member;

struct Value {
    Kind kind = Kind::Null;
    Position at;
    bool boolean = false;
    // Numbers: the text as written; `integer` when it has no fraction and no
    // exponent; then `negative` and `magnitude` hold it exactly unless
    // `overflow` (more than 64 bits of magnitude).
    std::string text;  // also the decoded string of a String
    bool integer = false;
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    std::vector<Value> items;
    std::vector<Member> members;
};

struct Member {
    std::string key;
    Position at;  // of the key
    Value value;
};

struct Error {
    std::string message;  // "<what> at line L column C"
    friend bool operator==(const Error&, const Error&) = default;
};

inline constexpr std::uint32_t kMaxDepth = 128;

// The whole text must be one JSON value with only white space after it.
Result<Value, Error> parse(std::string_view text);

// "<what> at line L column C"
Error error_at(std::string_view what, Position at);

// How a value is named in a type error: `string "x"`, `integer `3``, `null` ...
std::string describe(const Value& value);

}  // namespace kestrova::protocol::json
