#pragma once
// Sparse-set component storage: a paged sparse array from entity index to a
// slot of the dense arrays (entities, values, ticks). Iteration walks the dense
// arrays; removal swaps the last slot into the hole.
//
// A storage does not know its value type: it holds the values as raw bytes
// and moves and ends them through a small table of functions (ComponentOps).
// Everything that grows, shrinks or looks up is compiled once, in
// storage.cpp, instead of once per component type in every file that inserts
// one; only constructing and assigning the value stay with the caller, who
// knows its type.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/app/entity.hpp"
#include "engine/app/support.hpp"
#include "engine/app/type_info.hpp"

namespace kestrova::engine {

class World;
using LifecycleHook = Fn<void(World&, Entity)>;

// How to move and end values of a type known only to whoever made the table.
struct ComponentOps {
    std::size_t size = 0;
    std::size_t align = 1;
    // Moves `n` values from `from` into the raw memory at `to`, ending those
    // at `from`; null when copying the bytes does it.
    void (*relocate)(void* to, void* from, std::size_t n) = nullptr;
    // Ends `n` values; null when there is nothing to end.
    void (*destroy)(void* values, std::size_t n) = nullptr;
    // Move-assigns the value at `from` to the one at `to`, then ends the one
    // at `from`; null when copying the bytes does it.
    void (*assign)(void* to, void* from) = nullptr;
};

namespace detail {
template <typename T>
void relocate_values(void* to, void* from, std::size_t n) {
    T* out = static_cast<T*>(to);
    T* in = static_cast<T*>(from);
    for (std::size_t i = 0; i < n; ++i) {
        ::new (static_cast<void*>(out + i)) T(std::move(in[i]));
        in[i].~T();
    }
}
template <typename T>
void destroy_values(void* values, std::size_t n) {
    T* v = static_cast<T*>(values);
    for (std::size_t i = 0; i < n; ++i) v[i].~T();
}
template <typename T>
void assign_value(void* to, void* from) {
    T* in = static_cast<T*>(from);
    *static_cast<T*>(to) = std::move(*in);
    in->~T();
}
}  // namespace detail

template <typename T>
inline constexpr ComponentOps component_ops{
    sizeof(T), alignof(T), std::is_trivially_copyable_v<T> ? nullptr : &detail::relocate_values<T>,
    std::is_trivially_destructible_v<T> ? nullptr : &detail::destroy_values<T>,
    std::is_trivially_copyable_v<T> ? nullptr : &detail::assign_value<T>};

class Storage {
public:
    static constexpr std::uint32_t npos = UINT32_MAX;
    static constexpr std::uint32_t page_bits = 12;
    static constexpr std::uint32_t page_size = 1u << page_bits;

    Storage(TypeId type, const ComponentOps& ops) : type_(type), ops_(ops) {}
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    TypeId type() const { return type_; }
    std::size_t size() const { return dense_.size(); }
    const std::vector<Entity>& entities() const { return dense_; }

    std::uint32_t slot_of(std::uint32_t index) const {
        const std::uint32_t page = index >> page_bits;
        if (page >= pages_.size() || !pages_[page]) return npos;
        return pages_[page][index & (page_size - 1)];
    }
    bool contains(Entity e) const {
        const std::uint32_t slot = slot_of(e.index);
        return slot != npos && dense_[slot] == e;
    }

    // The values, `size()` of them, in slot order; valid while no component
    // of this type is inserted or removed.
    void* values() const { return values_; }
    void* value_at(std::uint32_t slot) const { return values_ + std::size_t(slot) * ops_.size; }
    // The value of `e`, or null.
    void* find(Entity e) const {
        const std::uint32_t slot = slot_of(e.index);
        return slot != npos && dense_[slot] == e ? value_at(slot) : nullptr;
    }

    Tick added_tick(std::uint32_t slot) const { return added_[slot]; }
    Tick changed_tick(std::uint32_t slot) const { return changed_[slot]; }
    Tick* changed_ptr(std::uint32_t slot) { return &changed_[slot]; }
    const Tick* added_ptr(std::uint32_t slot) const { return &added_[slot]; }
    // Raw arrays, valid while no component of this type is inserted or removed.
    const Entity* dense_data() const { return dense_.data(); }
    Tick* changed_data() { return changed_.data(); }
    const Tick* added_data() const { return added_.data(); }
    void set_changed(std::uint32_t slot, Tick t) { changed_[slot] = t; }

    // How many components of this type were taken from entities that live on
    // (`World::remove`, `World::remove_parent`); values that go with their
    // entity's despawn, or are replaced, are not counted. A system keeping
    // values worked out from these components tells by it that one went
    // away, which no change tick can show.
    std::uint64_t removals() const { return removals_; }
    void note_removal() { ++removals_; }

    // Inserting is two steps around the caller's construction of the value,
    // so that a value whose construction throws leaves nothing behind.
    // `claim` finds `e`'s value (stamping it changed at `now`) or makes room
    // for a new one past the end; when `added`, the caller constructs the
    // value at `value` and then calls `commit`.
    struct Claim {
        void* value;
        std::uint32_t* sparse;
        bool added;
    };
    Claim claim(Entity e, Tick now);
    void commit(Entity e, std::uint32_t* sparse, Tick now);

    // Removes the component of `e`, if any. Hooks are the caller's business.
    bool erase(Entity e);

    // How many leading slots hold the same entities here and in `other`.
    // Entities given the same components in the same order line up, and a
    // query walks that prefix without looking anything up. Cached until
    // either storage gains or loses an entity.
    std::size_t aligned_prefix(const Storage& other);

    // Guards against structural changes while a query walks the arrays.
    int iterating = 0;
    std::vector<LifecycleHook> on_add, on_insert, on_remove;

private:
    std::uint32_t& sparse_ref(std::uint32_t index);
    // The sparse entry of an index known to be stored, whose page therefore exists.
    std::uint32_t& sparse_at(std::uint32_t index) { return pages_[index >> page_bits][index & (page_size - 1)]; }
    void grow();

    struct Alignment {
        const Storage* other;
        std::uint64_t version, other_version;
        std::size_t prefix;
    };

    TypeId type_;
    ComponentOps ops_;
    std::uint64_t version_ = 0;  // bumped whenever an entity is added or removed
    std::uint64_t removals_ = 0;
    std::vector<Alignment> align_cache_;
    std::vector<Entity> dense_;
    std::vector<Tick> added_;
    std::vector<Tick> changed_;
    std::vector<std::uint32_t*> pages_;  // owned; null where no index of the page has the type
    unsigned char* values_ = nullptr;    // room for `capacity_` values, the first `size()` alive
    std::size_t capacity_ = 0;
};

}  // namespace kestrova::engine
