/*
 * Walks an already parsed Value tree, or a bare span of members, with a cursor and a stack of
 * frames. begin_object and begin_array push a frame, next_key and next_item move the cursor to the
 * next child, and the scalar reads copy from where the cursor stands. Frames and cursor are
 * pointers into the caller's data, which must outlive the reader. The first failure sticks, and
 * later reads stop at it.
 */
#include "protocol/json/tree_read.hpp"

namespace kestrova::protocol::json {

TreeRead::TreeRead(const Value& root) : cur_(&root) {}

TreeRead::TreeRead(std::span<const Member> members, Position at)
    : loose_(members), loose_pending_(true), loose_at_(at) {}

Position TreeRead::position(At at) const {
    switch (at) {
        case At::Key: return key_at_;
        case At::Close: return close_at_;
        case At::Value:
        case At::Here: break;
    }
    if (cur_ != nullptr) return cur_->at;
    return loose_at_;
}

bool TreeRead::fail(ReadErrorKind kind, std::string detail, At at) {
    // Keeps the first error: a later call changes nothing, and the constant false lets a caller
    // return the result of fail directly.
    if (failed_) return false;
    failed_ = true;
    error_ = ReadError{};
    error_.kind = kind;
    error_.detail = std::move(detail);
    error_.at = position(at);
    return false;
}

bool TreeRead::peek(Kind& kind) {
    if (failed_) return false;
    // While the bare members wait to be opened cur_ is still null, so this answer must come before
    // cur_ is read.
    if (loose_pending_) {
        kind = Kind::Object;
        return true;
    }
    kind = cur_->kind;
    return true;
}

// A reader of this folder asks for a value only after peeking at it; a
// mismatch here is a reader's fault, answered as malformed rather than
// trusted.
bool TreeRead::expect(Kind kind) {
    Kind k;
    if (!peek(k)) return false;
    if (k != kind) return fail(ReadErrorKind::Malformed, "a value read as another kind");
    return true;
}

bool TreeRead::null() { return expect(Kind::Null); }

bool TreeRead::boolean(bool& out) {
    if (!expect(Kind::Bool)) return false;
    out = cur_->boolean;
    return true;
}

bool TreeRead::string(std::string& out) {
    if (!expect(Kind::String)) return false;
    out = cur_->text;
    return true;
}

bool TreeRead::number(Number& out) {
    if (!expect(Kind::Number)) return false;
    out = Number{cur_->integer, cur_->negative, cur_->overflow, cur_->magnitude, cur_->text};
    return true;
}

bool TreeRead::begin_object() {
    if (!expect(Kind::Object)) return false;
    if (loose_pending_) {
        // Cleared so that the next peek looks at cur_, which next_key sets to the first member's
        // value.
        loose_pending_ = false;
        frames_.push_back(Frame{loose_.data(), nullptr, loose_.size(), 0, loose_at_});
    } else {
        frames_.push_back(Frame{cur_->members.data(), nullptr, cur_->members.size(), 0, cur_->at});
    }
    return true;
}

Step TreeRead::next_key(std::string_view& key) {
    if (failed_) return Step::Failed;
    Frame& f = frames_.back();
    if (f.next == f.size) {
        // Copied before the pop, which destroys the frame that f refers to.
        close_at_ = f.at;
        frames_.pop_back();
        return Step::End;
    }
    const Member& m = f.members[f.next++];
    key = m.key;
    key_at_ = m.at;
    cur_ = &m.value;
    return Step::Item;
}

bool TreeRead::begin_array() {
    if (!expect(Kind::Array)) return false;
    frames_.push_back(Frame{nullptr, cur_->items.data(), cur_->items.size(), 0, cur_->at});
    return true;
}

Step TreeRead::next_item() {
    if (failed_) return Step::Failed;
    Frame& f = frames_.back();
    if (f.next == f.size) {
        close_at_ = f.at;
        frames_.pop_back();
        return Step::End;
    }
    cur_ = &f.items[f.next++];
    return Step::Item;
}

bool buffer_value(TreeRead& in, Value& out) {
    Kind kind;
    if (!in.peek(kind)) return false;
    // Bare members not yet opened have no Value to copy, although peek reports them as an object.
    if (in.current() == nullptr) return in.fail(ReadErrorKind::Malformed, "a value read as another kind");
    out = *in.current();
    return true;
}

}  // namespace kestrova::protocol::json
