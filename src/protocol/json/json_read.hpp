#pragma once
// The strict pull reader of the web service's JSON: one pass over the bytes
// of a body, straight into the record, without a document tree. A reader
// hands out one token at a time (what the next value is, then that value, or
// the members of an object and the items of an array one by one) and keeps
// the first error it met; once an error is kept nothing more is read.
//
// Positions are kept as byte offsets and turned into line and column only
// when an error is described or a value is buffered, so reading costs no
// bookkeeping per byte.
//
// The same reader builds the buffered values of json_value.hpp (`buffer_value`),
// for the program's own files and for the members of records tagged by a
// member, so there is one lexer for every JSON text the program reads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/json/json_value.hpp"

namespace kestrova::protocol::json {

enum class ReadErrorKind : std::uint8_t {
    MissingMember,   // `key`: the first required member not seen
    RepeatedMember,  // `key`: the member seen twice
    ArrayLength,     // `record` takes `wanted` values, the array held `count`
    WrongType,       // `detail`: the JSON type met and the one expected
    OutOfRange,      // `detail`: the integer met and the range expected
    UnlistedValue,   // `detail`: the string met (cut short) and the accepted strings in order
    TrailingText,    // text after the value, or more items than the record has members
    EndsEarly,       // the body ends inside a value
    TooDeep,         // arrays and objects opened past `wanted` levels
    Malformed,       // not JSON: a bad byte, escape, number or UTF-8 sequence
};

// The first error of a read. `key` and `record` name the innermost member
// whose value failed and its record; `detail` never holds a text of the body
// except an unlisted enumeration value, cut to 32 characters, so a token, a
// ticket or an e-mail address never reaches a log line through it.
struct ReadError {
    ReadErrorKind kind = ReadErrorKind::Malformed;
    Position at;
    std::string key;
    std::string record;
    std::string detail;
    std::uint32_t count = 0;
    std::uint32_t wanted = 0;
    friend bool operator==(const ReadError&, const ReadError&) = default;
};

// One line naming the kind, the record or key, and the line and column.
std::string describe(const ReadError& error);

// A number as written: `integer` when it has neither fraction nor exponent;
// then `negative` and `magnitude` hold it exactly unless `overflow` (a
// magnitude past 64 bits). `text` views the body.
struct Number {
    bool integer = false;
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    std::string_view text;
};

// What next_key and next_item found.
enum class Step : std::uint8_t { Item, End, Failed };

// Where an error is placed: the value last peeked, the key last read, the
// bracket that closed the last object or array, or the byte the reader is at.
enum class At : std::uint8_t { Value, Key, Close, Here };

class JsonRead {
public:
    static constexpr std::uint32_t kMaxDepth = 127;

    // The reader views the body, which must outlive it.
    explicit JsonRead(std::string_view body, std::uint32_t max_depth = kMaxDepth);
    explicit JsonRead(const char* body, std::uint32_t max_depth = kMaxDepth)
        : JsonRead(std::string_view(body), max_depth) {}
    explicit JsonRead(std::string&& body, std::uint32_t max_depth = kMaxDepth) = delete;

    // The kind of the next value, after white space (space, tab, line feed,
    // carriage return). Every value read peeks first, so this stays inline.
    bool peek(Kind& kind) {
        if (failed_) return false;
        skip_ws();
        value_ = i_;
        if (i_ >= body_.size()) {
            peek_failed();
            return false;
        }
        switch (body_[i_]) {
            case 'n': kind = Kind::Null; return true;
            case 't':
            case 'f': kind = Kind::Bool; return true;
            case '"': kind = Kind::String; return true;
            case '[': kind = Kind::Array; return true;
            case '{': kind = Kind::Object; return true;
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9': kind = Kind::Number; return true;
            default: peek_failed(); return false;
        }
    }
    bool null();
    bool boolean(bool& out);
    bool string(std::string& out);
    bool number(Number& out);

    // An object: begin_object(), then next_key() until End; after each Item
    // the member's value is read or skipped. The key is decoded and stays
    // valid until the next key is read.
    bool begin_object();
    Step next_key(std::string_view& key);
    // An array: begin_array(), then next_item() until End, reading or
    // skipping one value after each Item.
    bool begin_array();
    Step next_item();

    // Passes over one well-formed value of any depth without counting its
    // nesting and without recursion.
    bool skip();
    // Only white space may follow the value read.
    bool finish();

    // Keeps the error (the first one only) and gives false.
    bool fail(ReadErrorKind kind, std::string detail, At at = At::Value);
    ReadError& error() { return error_; }
    bool failed() const { return failed_; }

    std::uint32_t depth() const { return depth_; }
    std::uint32_t max_depth() const { return max_depth_; }
    Position position(At at);

private:
    bool open(char bracket);
    bool literal(std::string_view word);
    bool scan_string(std::string* out);
    bool escape(std::string* out);
    bool hex4(std::uint32_t& out);
    bool scan_number(Number* out);
    bool digits();
    void peek_failed();
    void skip_ws() {
        // Every white-space byte is at most a space; most tokens follow none.
        while (i_ < body_.size() && static_cast<unsigned char>(body_[i_]) <= ' ' &&
               (body_[i_] == ' ' || body_[i_] == '\n' || body_[i_] == '\r' || body_[i_] == '\t'))
            ++i_;
    }
    Position position_of(std::size_t offset);

    std::string_view body_;
    std::size_t i_ = 0;
    std::uint32_t depth_ = 0;
    std::uint32_t max_depth_;
    bool first_ = false;  // the open object or array has given no member yet
    bool failed_ = false;
    std::size_t value_ = 0;
    std::size_t key_ = 0;
    std::size_t close_ = 0;
    std::string key_text_;
    std::string skip_stack_;
    std::size_t pos_offset_ = 0;  // the last offset turned into a position, and that position
    Position pos_;
    ReadError error_;
};

// Reads the next value whole into a buffered value, positions included;
// its arrays and objects count towards the reader's nesting limit.
bool buffer_value(JsonRead& in, Value& out);

}  // namespace kestrova::protocol::json
