#pragma once
// Messages: double-buffered queues. A message stays readable until two buffer
// swaps have passed; each reader keeps its own cursor, so it sees every message
// once. Swaps happen at the start of a frame, and only after at least one fixed
// step has run since the previous swap, so fixed-step readers never miss one.

#include <cstdint>
#include <vector>

namespace kestrova::engine {

template <typename M>
class Messages {
public:
    void write(M message) { newer_.push_back(std::move(message)); }

    // Drops the older buffer; what was new becomes old.
    void swap_buffers() {
        older_start_ += older_.size();
        older_.swap(newer_);
        newer_.clear();
    }
    void clear() {
        older_start_ += older_.size() + newer_.size();
        older_.clear();
        newer_.clear();
    }

    std::uint64_t next_id() const { return older_start_ + older_.size() + newer_.size(); }
    std::uint64_t first_id() const { return older_start_; }
    std::size_t size() const { return older_.size() + newer_.size(); }

    const M& by_id(std::uint64_t id) const {
        const std::uint64_t rel = id - older_start_;
        return rel < older_.size() ? older_[rel] : newer_[rel - older_.size()];
    }

private:
    std::vector<M> older_, newer_;
    std::uint64_t older_start_ = 0;  // id of older_[0]
};

// The messages a reader has not seen yet, in the order they were written.
template <typename M>
class MessageView {
public:
    MessageView(const Messages<M>* messages, std::uint64_t from, std::uint64_t to)
        : messages_(messages), from_(from), to_(to) {}

    class iterator {
    public:
        iterator(const Messages<M>* m, std::uint64_t id) : m_(m), id_(id) {}
        const M& operator*() const { return m_->by_id(id_); }
        const M* operator->() const { return &m_->by_id(id_); }
        iterator& operator++() { ++id_; return *this; }
        bool operator!=(const iterator& o) const { return id_ != o.id_; }
        bool operator==(const iterator& o) const { return id_ == o.id_; }
    private:
        const Messages<M>* m_;
        std::uint64_t id_;
    };

    iterator begin() const { return {messages_, from_}; }
    iterator end() const { return {messages_, to_}; }
    std::size_t size() const { return static_cast<std::size_t>(to_ - from_); }
    bool empty() const { return from_ == to_; }
    const M& operator[](std::size_t i) const { return messages_->by_id(from_ + i); }

private:
    const Messages<M>* messages_;
    std::uint64_t from_, to_;
};

// A reader's position. Systems get one each through `World::read_messages`;
// tests and other code may keep their own.
template <typename M>
struct MessageCursor {
    std::uint64_t next = 0;

    MessageView<M> read(const Messages<M>& messages) {
        const std::uint64_t from = next < messages.first_id() ? messages.first_id() : next;
        next = messages.next_id();
        return MessageView<M>(&messages, from, next);
    }
};

}  // namespace kestrova::engine
