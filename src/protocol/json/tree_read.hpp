#pragma once
// Reading a buffered value by the pull reader's interface (peek, the
// scalars, next_key and next_item), so every record reader of this folder
// reads a buffered value by the same code and the same rules as the body
// text. The records that are read this way are those held before they can
// be read: the members of a record tagged by a member, and what a record
// embedding another one sets aside for it. For this folder's readers only.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/json/json_read.hpp"

namespace kestrova::protocol::json {

class TreeRead {
public:
    // Positioned at `root`.
    explicit TreeRead(const Value& root);
    // Positioned at an object of these members; what concerns that object as
    // a whole (a member missing) is placed at `at`, its closing brace.
    TreeRead(std::span<const Member> members, Position at);

    bool peek(Kind& kind);
    bool null();
    bool boolean(bool& out);
    bool string(std::string& out);
    bool number(Number& out);
    bool begin_object();
    Step next_key(std::string_view& key);
    bool begin_array();
    Step next_item();
    bool skip() { return !failed_; }

    bool fail(ReadErrorKind kind, std::string detail, At at = At::Value);
    ReadError& error() { return error_; }
    bool failed() const { return failed_; }
    Position position(At at) const;
    // The value peeked, for buffering it again.
    const Value* current() const { return cur_; }

private:
    struct Frame {
        const Member* members = nullptr;
        const Value* items = nullptr;
        std::size_t size = 0;
        std::size_t next = 0;
        Position at;
    };
    bool expect(Kind kind);

    std::vector<Frame> frames_;
    const Value* cur_ = nullptr;
    std::span<const Member> loose_;  // the members of the object positioned at, when not a value
    bool loose_pending_ = false;
    Position loose_at_;
    Position key_at_;
    Position close_at_;
    bool failed_ = false;
    ReadError error_;
};

bool buffer_value(TreeRead& in, Value& out);

}  // namespace kestrova::protocol::json
