/*
 * Inserts, removes and compares entities in a component storage whose value type is unknown here.
 * The entity, tick and value arrays share slot numbers, and the sparse pages map an entity index
 * back to its slot, so each structural change has to update them together. Insertion runs through
 * `claim`, construction by the caller, then `commit`, with no other change to the storage in
 * between, because `claim` hands out raw pointers. `version_` counts changes of membership and
 * tells when a cached prefix is stale.
 */
#include "engine/app/storage.hpp"

#include <cstring>

#include "base/check.hpp"

namespace kestrova::engine {

namespace {
unsigned char* allocate_values(const ComponentOps& ops, std::size_t n) {
    return static_cast<unsigned char*>(::operator new(n * ops.size, std::align_val_t(ops.align)));
}
void free_values(const ComponentOps& ops, unsigned char* values) {
    if (values) ::operator delete(values, std::align_val_t(ops.align));
}
void relocate(const ComponentOps& ops, void* to, void* from, std::size_t n) {
    // The first growth arrives here with a null `from` and zero values; `memcpy` must not be given
    // a null pointer even for zero bytes.
    if (ops.relocate)
        ops.relocate(to, from, n);
    else if (n)
        std::memcpy(to, from, n * ops.size);
}
}  // namespace

Storage::~Storage() {
    if (ops_.destroy) ops_.destroy(values_, dense_.size());
    free_values(ops_, values_);
    for (std::uint32_t* page : pages_) delete[] page;
}

std::uint32_t& Storage::sparse_ref(std::uint32_t index) {
    // Index 5000 falls in page 1 at offset 904. Growing `pages_` moves only the page pointers, so
    // references into a page stay valid.
    const std::uint32_t page = index >> page_bits;
    if (page >= pages_.size()) pages_.resize(page + 1, nullptr);
    if (!pages_[page]) {
        pages_[page] = new std::uint32_t[page_size];
        for (std::uint32_t i = 0; i < page_size; ++i) pages_[page][i] = npos;
    }
    return pages_[page][index & (page_size - 1)];
}

// Doubles the room, as a vector would, moving the live values across. The
// entity and tick arrays get the same room here, so that `commit` cannot fail
// once a value is constructed.
void Storage::grow() {
    const std::size_t room = capacity_ ? capacity_ * 2 : 1;
    dense_.reserve(room);
    added_.reserve(room);
    changed_.reserve(room);
    unsigned char* fresh = allocate_values(ops_, room);
    relocate(ops_, fresh, values_, dense_.size());
    free_values(ops_, values_);
    values_ = fresh;
    capacity_ = room;
}

Storage::Claim Storage::claim(Entity e, Tick now) {
    KESTROVA_CHECK(iterating == 0, "component inserted while a query iterates it; queue a command instead");
    std::uint32_t& s = sparse_ref(e.index);
    if (s != npos && dense_[s] == e) {
        changed_[s] = now;
        return {value_at(s), &s, false};
    }
    if (dense_.size() == capacity_) grow();
    // The size is not raised yet, so if construction throws, the destructor ignores this slot.
    return {values_ + dense_.size() * ops_.size, &s, true};
}

void Storage::commit(Entity e, std::uint32_t* sparse, Tick now) {
    *sparse = static_cast<std::uint32_t>(dense_.size());
    ++version_;
    dense_.push_back(e);
    added_.push_back(now);
    changed_.push_back(now);
}

bool Storage::erase(Entity e) {
    const std::uint32_t slot = slot_of(e.index);
    if (slot == npos || !(dense_[slot] == e)) return false;
    KESTROVA_CHECK(iterating == 0, "component removed while a query iterates it; queue a command instead");
    ++version_;
    // Erasing A from [A, B, C] ends A's value, moves C into slot 0 and leaves [C, B]. C's sparse
    // entry must follow it to slot 0.
    const std::uint32_t last = static_cast<std::uint32_t>(dense_.size() - 1);
    if (ops_.destroy) ops_.destroy(value_at(slot), 1);
    if (slot != last) {
        relocate(ops_, value_at(slot), value_at(last), 1);
        dense_[slot] = dense_[last];
        added_[slot] = added_[last];
        changed_[slot] = changed_[last];
        sparse_at(dense_[slot].index) = slot;
    }
    dense_.pop_back();
    added_.pop_back();
    changed_.pop_back();
    sparse_at(e.index) = npos;
    return true;
}

std::size_t Storage::aligned_prefix(const Storage& other) {
    // Both versions must match, as a change in either storage can shorten or lengthen the prefix.
    // For [A, B, C] and [A, B, D, E] it is 2.
    for (auto& c : align_cache_)
        if (c.other == &other && c.version == version_ && c.other_version == other.version_) return c.prefix;
    const std::size_t n = size() < other.size() ? size() : other.size();
    std::size_t i = 0;
    while (i < n && dense_[i] == other.dense_[i]) ++i;
    for (auto& c : align_cache_)
        if (c.other == &other) {
            // Overwriting the stale record keeps one per compared storage.
            c = {&other, version_, other.version_, i};
            return i;
        }
    align_cache_.push_back({&other, version_, other.version_, i});
    return i;
}

}  // namespace kestrova::engine
